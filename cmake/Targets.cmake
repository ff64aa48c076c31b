# The kinds of target in this project. PUBLIC and PRIVATE name the targets that one depends on.
# A folder `include` beside the calling CMakeLists.txt holds the target's public headers; private
# headers are included by their path from the repository root.

# Adds those of the named folders that have a CMakeLists.txt, or all such folders if none is named.
function(kx_add_components)
  set(patterns ${ARGN})
  if(NOT patterns)
    set(patterns *)
  endif()
  foreach(pattern IN LISTS patterns)
    file(GLOB lists CONFIGURE_DEPENDS ${pattern}/CMakeLists.txt)
    foreach(list IN LISTS lists)
      cmake_path(GET list PARENT_PATH folder)
      add_subdirectory(${folder})
    endforeach()
  endforeach()
endfunction()

# kx_add_layer(name [OUTPUT_NAME stem] SOURCES ... [PUBLIC ...] [PRIVATE ...])
#
# A shared library of the platform layer with a C++ interface. Its file is libkxos-<name>.so unless
# OUTPUT_NAME gives another stem.
function(kx_add_layer name)
  cmake_parse_arguments(arg "" "OUTPUT_NAME" "SOURCES;PUBLIC;PRIVATE" ${ARGN})
  if(NOT arg_OUTPUT_NAME)
    set(arg_OUTPUT_NAME kxos-${name})
  endif()
  add_library(${name} SHARED ${arg_SOURCES})
  set_target_properties(${name} PROPERTIES OUTPUT_NAME ${arg_OUTPUT_NAME})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${arg_PUBLIC} PRIVATE ${arg_PRIVATE})
  # Its calls to its own functions are bound when it is linked, not looked up when it is loaded.
  target_link_options(${name} PRIVATE LINKER:-Bsymbolic-functions)
  kx_hide_linker_markers(${name})
  _kx_publish(${name})
endfunction()

# kx_add_layer_part(name INTO module SOURCES ... [PUBLIC ...] [PRIVATE ...])
#
# A part of the layer whose code is built into another layer library, `module`, defined before it:
# each library mapped at start costs every process its mappings, relocations and search, which a
# small part does not repay. The part keeps its folder, headers and namespace, and `name` stays its
# target, in the package too: an interface that gives its headers and links `module`.
function(kx_add_layer_part name)
  cmake_parse_arguments(arg "" "INTO" "SOURCES;PUBLIC;PRIVATE" ${ARGN})
  target_sources(${arg_INTO} PRIVATE ${arg_SOURCES})
  target_include_directories(${arg_INTO} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/include)
  target_link_libraries(${arg_INTO} PRIVATE ${arg_PUBLIC} ${arg_PRIVATE})
  add_library(${name} INTERFACE)
  target_link_libraries(${name} INTERFACE ${arg_INTO} ${arg_PUBLIC})
  _kx_publish(${name})
endfunction()

# Keeps the linker's own markers out of the dynamic symbols of a shared library that has no export
# list of its own.
function(kx_hide_linker_markers name)
  set(map ${PROJECT_SOURCE_DIR}/cmake/linker_markers.map)
  target_link_options(${name} PRIVATE LINKER:--version-script=${map})
  set_property(TARGET ${name} APPEND PROPERTY LINK_DEPENDS ${map})
endfunction()

# kx_add_library(name [STANDALONE] [LOADED] [EXPORTS lists...] SOURCES ... [PUBLIC ...]
#                [PRIVATE ...])
#
# A module, lib<name>.so, that can be linked or loaded by name. Only the functions of its export
# lists (default: exports.txt) are visible, and kernel::GetProcAddress finds them by name and by
# ordinal. A list has one "ordinal NAME" a line, with the linker's symbol as a third word where it
# differs from the name; "#" starts a comment. Exports are declared with default visibility (see
# KX_BEGIN_EXPORTS). The module depends on the kernel unless it is STANDALONE. A LOADED module is
# only loaded by name, never linked, and is installed apart from the libraries.
#
# Its code is also the object library <name>_objects, for tests that need its internals.
function(kx_add_library name)
  cmake_parse_arguments(arg "STANDALONE;LOADED" "" "EXPORTS;SOURCES;PUBLIC;PRIVATE" ${ARGN})
  if(NOT arg_EXPORTS)
    set(arg_EXPORTS exports.txt)
  endif()
  if(NOT arg_STANDALONE)
    list(APPEND arg_PUBLIC kernel)
  endif()

  add_library(${name}_objects OBJECT ${arg_SOURCES})
  set_target_properties(${name}_objects PROPERTIES CXX_VISIBILITY_PRESET hidden)
  target_include_directories(${name}_objects
    PUBLIC ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/include)
  target_link_libraries(${name}_objects PUBLIC ${arg_PUBLIC} ${arg_PRIVATE})

  add_library(${name} SHARED)
  target_link_libraries(${name} PUBLIC ${arg_PUBLIC} PRIVATE ${name}_objects)
  _kx_apply_export_lists(${name} ${arg_EXPORTS})
  if(arg_LOADED)
    set_target_properties(${name} PROPERTIES INSTALL_RPATH "$ORIGIN/..:$ORIGIN")
    _kx_publish(${name} ${KX_LOADED_DESTINATION})
  else()
    _kx_publish(${name} lib)
  endif()
endfunction()

# The folder of an installed package that holds what the layer loads by name and nothing links:
# modules, and the data files that they read (see kernel::ModuleFile). The build tree keeps them in
# lib/ with the libraries. A module installed there finds the libraries in the folder above.
set(KX_LOADED_DESTINATION lib/zorvan)

# kx_add_sources(name files...)
#
# Adds sources to a layer, library or program, usually from one of its subfolders.
function(kx_add_sources name)
  if(TARGET ${name}_objects)
    set(name ${name}_objects)
  endif()
  target_sources(${name} PRIVATE ${ARGN})
endfunction()

# kx_add_program(name [INSTALL] SOURCES ... [PRIVATE ...] [LOADS ...])
#
# LOADS names the targets that the program needs when it runs, without linking them.
function(kx_add_program name)
  cmake_parse_arguments(arg "INSTALL" "" "SOURCES;PRIVATE;LOADS" ${ARGN})
  add_executable(${name} ${arg_SOURCES})
  # A program's libraries are all in the folder beside its own.
  set_target_properties(${name} PROPERTIES INSTALL_RPATH "$ORIGIN/../lib")
  # The loader looks a symbol up in the program's libraries in the order that it lists them. The C++
  # runtime binds thousands of its own symbols at start, so it comes first rather than behind ours,
  # which define none of its names. The sanitizers' runtime must come first itself.
  if(NOT (KX_SANITIZE OR KX_FUZZ))
    target_link_options(${name} PRIVATE
      "LINKER:--push-state,--no-as-needed,-lstdc++,-lm,-lgcc_s,-lc,--pop-state")
  endif()
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE ${arg_PRIVATE})
  if(arg_LOADS)
    add_dependencies(${name} ${arg_LOADS})
  endif()
  if(KX_SANITIZE OR KX_FUZZ)
    target_sources(${name} PRIVATE ${PROJECT_SOURCE_DIR}/cmake/sanitizer_defaults.c)
  endif()
  if(arg_INSTALL)
    install(TARGETS ${name} RUNTIME DESTINATION bin)
  endif()
endfunction()

# kx_add_test(name SOURCES ... [PRIVATE ...] [LOADS ...])
#
# A GoogleTest program. It finds its own folder in KX_TEST_SOURCE_DIR, the programs in KX_BIN_DIR
# and the libraries in KX_LIB_DIR.
function(kx_add_test name)
  kx_add_program(${name} ${ARGN})
  target_link_libraries(${name} PRIVATE test_support)
  target_compile_definitions(${name} PRIVATE
    KX_TEST_SOURCE_DIR="${CMAKE_CURRENT_SOURCE_DIR}"
    KX_BIN_DIR="${CMAKE_RUNTIME_OUTPUT_DIRECTORY}"
    KX_LIB_DIR="${CMAKE_LIBRARY_OUTPUT_DIRECTORY}")
  target_compile_options(${name} PRIVATE -O0)  # test code is long to optimise and runs once
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
    TEST_PREFIX ${name}: NO_PRETTY_VALUES PROPERTIES TIMEOUT 300)
endfunction()

# kx_add_benchmark(name SOURCES ... [PRIVATE ...] [LOADS ...])
#
# A Google Benchmark program, named <something>_bench, that declares its ratios with
# bench/support/ratio.h. It is built by the target `benchmarks` and run by scripts/bench.
function(kx_add_benchmark name)
  kx_add_program(${name} ${ARGN})
  set_target_properties(${name} PROPERTIES EXCLUDE_FROM_ALL ON)
  target_link_libraries(${name} PRIVATE bench_support)
  target_compile_definitions(${name} PRIVATE KX_BIN_DIR="${CMAKE_RUNTIME_OUTPUT_DIRECTORY}")
  add_dependencies(benchmarks ${name})
endfunction()

# The installed headers lie in one folder of the package's own, which its targets carry, so that
# they keep their names (<kxnumber/decimal.h>) without meeting those of other packages.
set(KX_INCLUDE_DESTINATION include/zorvan)

# _kx_publish(name [destination])
#
# Gives a shared library (or a part of one) its public headers and what they need, and installs
# both into `destination` (default lib) as part of the CMake package, unless it only serves tests
# or examples.
function(_kx_publish name)
  set(destination lib)
  if(ARGC GREATER 1)
    set(destination ${ARGV1})
  endif()
  get_target_property(type ${name} TYPE)
  set(scope PUBLIC)
  if(type STREQUAL "INTERFACE_LIBRARY")
    set(scope INTERFACE)
  endif()
  target_include_directories(${name} ${scope}
    $<BUILD_INTERFACE:${CMAKE_CURRENT_SOURCE_DIR}/include>
    $<INSTALL_INTERFACE:${KX_INCLUDE_DESTINATION}>)
  # The C++ headers need C++20, so a C++ user of the target is built as C++20 whatever its own
  # default; C sources are left as their project builds them.
  target_compile_features(${name} ${scope} cxx_std_20)
  file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  if(folder MATCHES "^(tests|bench|examples)/")
    return()
  endif()
  install(TARGETS ${name} EXPORT ZorvanTargets LIBRARY DESTINATION ${destination})
  if(IS_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/include)
    install(DIRECTORY include/ DESTINATION ${KX_INCLUDE_DESTINATION})
  endif()
endfunction()

# Turns export lists into the linker's version script and the table that the kernel reads.
function(_kx_apply_export_lists name)
  set(table "")
  set(symbols "")
  foreach(list IN LISTS ARGN)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${list})
    file(STRINGS ${list} lines REGEX "^ *[^# ]")
    foreach(line IN LISTS lines)
      if(NOT line MATCHES "^ *([0-9]+) +([^ #]+) *([^ #]*) *(#.*)?$")
        message(FATAL_ERROR "${list}: not an export: ${line}")
      endif()
      set(symbol "${CMAKE_MATCH_3}")
      if(symbol STREQUAL "")
        set(symbol ${CMAKE_MATCH_2})
      endif()
      string(APPEND table "    \"${CMAKE_MATCH_1} ${CMAKE_MATCH_2} ${symbol}\\n\"\n")
      string(APPEND symbols "    ${symbol};\n")
    endforeach()
  endforeach()

  # The table is named for its module (see kernel::GetProcAddress), so that no two libraries
  # define the same data symbol.
  string(MAKE_C_IDENTIFIER "kx_export_table_${name}" table_symbol)
  set(stem ${CMAKE_CURRENT_BINARY_DIR}/${name}_exports)
  file(CONFIGURE OUTPUT ${stem}.c CONTENT "const char ${table_symbol}[] = \"\"\n${table};\n")
  file(CONFIGURE OUTPUT ${stem}.map
    CONTENT "{\n  global:\n    ${table_symbol};\n    LibMain*;\n${symbols}  local: *;\n};\n")
  target_sources(${name} PRIVATE ${stem}.c)
  target_link_options(${name} PRIVATE
    LINKER:--version-script=${stem}.map LINKER:--no-undefined-version LINKER:-Bsymbolic-functions)
  set_property(TARGET ${name} APPEND PROPERTY LINK_DEPENDS ${stem}.map)
endfunction()
