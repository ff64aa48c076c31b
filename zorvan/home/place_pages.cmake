# Copies the welcome pages into DESTINATION. A home page that is there already is the user's.
file(COPY ${CMAKE_CURRENT_LIST_DIR}/welcome DESTINATION $ENV{DESTDIR}${DESTINATION})
if(NOT EXISTS $ENV{DESTDIR}${DESTINATION}/homepage.htm)
  file(COPY ${CMAKE_CURRENT_LIST_DIR}/homepage.htm DESTINATION $ENV{DESTDIR}${DESTINATION})
endif()
