# The installed CMake package: find_package(Zorvan) gives Zorvan::kxnumber, Zorvan::kxdata, ...

include(CMakePackageConfigHelpers)

install(EXPORT ZorvanTargets NAMESPACE Zorvan:: FILE ZorvanConfig.cmake DESTINATION lib/cmake/Zorvan)
write_basic_package_version_file(ZorvanConfigVersion.cmake COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/ZorvanConfigVersion.cmake DESTINATION lib/cmake/Zorvan)
