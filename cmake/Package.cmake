# The installed CMake package: find_package(Zorvan) gives Zorvan::kxnumber, Zorvan::kxdata, ...

include(CMakePackageConfigHelpers)

install(EXPORT ZorvanTargets NAMESPACE Zorvan:: FILE ZorvanConfig.cmake DESTINATION lib/cmake/Zorvan)
write_basic_package_version_file(ZorvanConfigVersion.cmake COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/ZorvanConfigVersion.cmake DESTINATION lib/cmake/Zorvan)

# A pkg-config file for C programs built without CMake: zorvan-<library>.pc, which finds the package
# relative to itself, so that a moved prefix still serves. REQUIRES names the other libraries whose
# functions the library's headers declare, without the prefix "zorvan-".
function(kx_add_pkg_config library description)
  cmake_parse_arguments(arg "" "" "REQUIRES" ${ARGN})
  set(name ${library})
  list(TRANSFORM arg_REQUIRES PREPEND zorvan-)
  list(JOIN arg_REQUIRES " " requires)
  set(file ${PROJECT_BINARY_DIR}/pkgconfig/zorvan-${library}.pc)
  configure_file(${PROJECT_SOURCE_DIR}/cmake/pkg_config.pc.in ${file} @ONLY)
  install(FILES ${file} DESTINATION lib/pkgconfig)
endfunction()

kx_add_pkg_config(kxnumber "Exact fixed-point decimals")
kx_add_pkg_config(kxcore "Storage managers, pools and lists of the Korbex services")
kx_add_pkg_config(kxdata "Database interface and data pipeline" REQUIRES kxcore kxnumber)
kx_add_pkg_config(kxscript "Compiler of the Korbex script language" REQUIRES kxdata kxcore kxnumber)
kx_add_pkg_config(kxchart "Business graphs and OLE objects" REQUIRES kxcore kxnumber)
kx_add_pkg_config(kxclient "DB-Library bridge")
