# The installed CMake package: find_package(Zorvan) gives Zorvan::kxnumber, Zorvan::kxdata, ...

include(CMakePackageConfigHelpers)

install(EXPORT ZorvanTargets NAMESPACE Zorvan:: FILE ZorvanConfig.cmake DESTINATION lib/cmake/Zorvan)
write_basic_package_version_file(ZorvanConfigVersion.cmake COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/ZorvanConfigVersion.cmake DESTINATION lib/cmake/Zorvan)

# A pkg-config file for programs built without CMake: zorvan-<name>.pc, for the headers of the
# target `name`, which finds the package relative to itself, so that a moved prefix still serves. Its
# Cflags carry only -I, so that C and C++ alike can use it; a C++ program adds -std=c++20. REQUIRES
# names the other libraries whose functions the headers declare, without the prefix "zorvan-", and
# LIBS the targets among them that have no pkg-config file of their own.
function(kx_add_pkg_config name description)
  cmake_parse_arguments(arg "" "" "REQUIRES;LIBS" ${ARGN})
  list(TRANSFORM arg_REQUIRES PREPEND zorvan-)
  list(JOIN arg_REQUIRES " " requires)
  set(libs "")
  foreach(target IN ITEMS ${name} ${arg_LIBS})
    get_target_property(stem ${target} OUTPUT_NAME)
    if(NOT stem)
      set(stem ${target})
    endif()
    string(APPEND libs " -l${stem}")
  endforeach()
  set(file ${PROJECT_BINARY_DIR}/pkgconfig/zorvan-${name}.pc)
  configure_file(${PROJECT_SOURCE_DIR}/cmake/pkg_config.pc.in ${file} @ONLY)
  install(FILES ${file} DESTINATION lib/pkgconfig)
endfunction()

kx_add_pkg_config(kxnumber "Exact fixed-point decimals")
kx_add_pkg_config(kxcore "Storage managers, pools and lists of the Korbex services")
kx_add_pkg_config(kxdata "Database interface and data pipeline" REQUIRES kxcore kxnumber)
kx_add_pkg_config(kxscript "Compiler of the Korbex script language" REQUIRES kxdata kxcore kxnumber)
kx_add_pkg_config(kxchart "Business graphs and OLE objects" REQUIRES kxcore kxnumber)
kx_add_pkg_config(kxclient "DB-Library bridge")
kx_add_pkg_config(ole "Compound files, the registry and the objects of the platform layer"
  LIBS user gdi kernel)
