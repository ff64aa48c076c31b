# Compiler and linker settings that hold for every target.

set(CMAKE_C_STANDARD 11)
set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
set(CMAKE_VISIBILITY_INLINES_HIDDEN ON)
set(CMAKE_LINK_DEPENDS_NO_SHARED ON)
set(CMAKE_OPTIMIZE_DEPENDENCIES ON)

# Modules are loaded from the kernel's own directory, so all libraries share one.
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin)
set(CMAKE_LIBRARY_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/lib)
# Every library lies in lib/ beside the others, so it finds them in its own folder; a program finds
# them in ../lib (see kx_add_program). One spelling of the folder each is searched once.
set(CMAKE_INSTALL_RPATH "$ORIGIN")
# The build tree has the installed layout, so its programs find the libraries the same way. A build
# path that the install rewrites would be padded with empty entries, which the loader takes for the
# current directory.
set(CMAKE_BUILD_WITH_INSTALL_RPATH ON)

find_program(CCACHE_PROGRAM ccache)
if(CCACHE_PROGRAM AND NOT DEFINED CMAKE_CXX_COMPILER_LAUNCHER)
  set(CMAKE_CXX_COMPILER_LAUNCHER ${CCACHE_PROGRAM})
endif()

# Designated initialisers leave fields at their defaults on purpose.
add_compile_options(-Wall -Wextra -Wno-missing-field-initializers)
add_compile_options(-ffp-contract=off -fno-semantic-interposition)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  # These misfire inside std::string and std::variant (GCC bugs 105651 and 80635).
  add_compile_options(-Wno-restrict -Wno-maybe-uninitialized)
endif()
if(KX_WERROR)
  add_compile_options(-Werror)
endif()
add_link_options(LINKER:-z,defs LINKER:--as-needed)

# The sanitize and fuzz builds share their sanitizers. The fuzz build takes them from clang's shared
# runtime, which the layer's shared libraries need because they are linked with -z defs, and adds
# libFuzzer's coverage to every target; only the fuzz targets link libFuzzer itself (tests/fuzz).
if(KX_SANITIZE OR KX_FUZZ)
  set(sanitizers -fsanitize=address,undefined,float-cast-overflow -fno-sanitize-recover=all)
  set(runtime_path "")
  if(KX_FUZZ)
    if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
      message(FATAL_ERROR "The fuzz build needs clang")
    endif()
    list(APPEND sanitizers -shared-libsan)
    add_compile_options(-fsanitize=fuzzer-no-link)
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-runtime-dir
      OUTPUT_VARIABLE runtime_dir OUTPUT_STRIP_TRAILING_WHITESPACE)
    set(runtime_path LINKER:-rpath,${runtime_dir})
  endif()
  add_compile_options(${sanitizers} -fno-omit-frame-pointer)
  add_compile_definitions(_GLIBCXX_ASSERTIONS)
  add_link_options(${sanitizers} ${runtime_path})
endif()
