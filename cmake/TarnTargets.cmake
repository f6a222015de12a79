# Helpers that give every target of the tree the same flags and layout. Sources are picked up by
# folder, so adding a file never means editing a list.

add_library(tarn_options INTERFACE)
target_compile_options(tarn_options INTERFACE -Wall -Wextra -Wpedantic -Wno-missing-field-initializers)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  # GCC 12 reports false overlaps, overflows, over-reads and bounds inside std::string's own inlined
  # copies at -O2 and above (GCC bugs 105329, 105651 and 106199); these say nothing about our code,
  # and the sanitizer build checks real bounds at run time.
  target_compile_options(tarn_options INTERFACE -Wno-restrict -Wno-stringop-overflow -Wno-stringop-overread
                                                -Wno-array-bounds)
endif()
if(TARN_WARNINGS_AS_ERRORS)
  target_compile_options(tarn_options INTERFACE -Werror)
endif()
if(TARN_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()
if(TARN_FUZZ)
  # Coverage instrumentation for the code under test; the fuzzer programs add libFuzzer's main.
  # clang 14 cannot emit the function-type checks of coroutine frames under coverage ("Cannot
  # represent a difference across sections"), so that one check is left out.
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize=function -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()

# tarn_add_library(NAME name DIRS dir... [EXCLUDE regex] [DEPS target...] [PRIVATE_DEPS target...])
# A static library from every .cpp under the given folders (recursively, less what EXCLUDE matches).
# Headers are included by their path from the repository root ("engine/core/scene_object.h"), but a
# target does not see the whole tree: it sees its own headers through an include root of its own in
# the build tree, and other folders' headers only through the targets it links. An include of a folder
# the target may not use therefore fails to compile.
function(tarn_add_library)
  cmake_parse_arguments(ARG "" "NAME;EXCLUDE" "DIRS;DEPS;PRIVATE_DEPS" ${ARGN})
  set(sources "")
  set(headers "")
  foreach(dir IN LISTS ARG_DIRS)
    file(GLOB_RECURSE found_sources CONFIGURE_DEPENDS "${dir}/*.cpp")
    file(GLOB_RECURSE found_headers CONFIGURE_DEPENDS "${dir}/*.h")
    list(APPEND sources ${found_sources})
    list(APPEND headers ${found_headers})
  endforeach()
  if(ARG_EXCLUDE)
    list(FILTER sources EXCLUDE REGEX "${ARG_EXCLUDE}")
    list(FILTER headers EXCLUDE REGEX "${ARG_EXCLUDE}")
  endif()

  set(include_root "${PROJECT_BINARY_DIR}/include/${ARG_NAME}")
  file(REMOVE_RECURSE "${include_root}")
  foreach(header IN LISTS headers)
    file(RELATIVE_PATH relative "${PROJECT_SOURCE_DIR}" "${header}")
    get_filename_component(folder "${include_root}/${relative}" DIRECTORY)
    file(MAKE_DIRECTORY "${folder}")
    file(CREATE_LINK "${header}" "${include_root}/${relative}" SYMBOLIC)
  endforeach()
  file(MAKE_DIRECTORY "${include_root}")

  if(sources)
    add_library(${ARG_NAME} STATIC ${sources})
    target_include_directories(${ARG_NAME} PUBLIC "${include_root}")
    target_link_libraries(${ARG_NAME} PUBLIC ${ARG_DEPS} PRIVATE tarn_options ${ARG_PRIVATE_DEPS})
  else()
    add_library(${ARG_NAME} INTERFACE)
    target_include_directories(${ARG_NAME} INTERFACE "${include_root}")
    target_link_libraries(${ARG_NAME} INTERFACE ${ARG_DEPS} ${ARG_PRIVATE_DEPS})
  endif()
endfunction()

# tarn_add_tests(NAME name LABEL label DIRS dir... [DEPS target...])
# One GoogleTest program per folder of tests/, registered with CTest under its label.
function(tarn_add_tests)
  cmake_parse_arguments(ARG "" "NAME;LABEL" "DIRS;DEPS" ${ARGN})
  set(sources "")
  foreach(dir IN LISTS ARG_DIRS)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS "${dir}/*.cpp")
    list(APPEND sources ${found})
  endforeach()
  list(FILTER sources EXCLUDE REGEX "/fuzz/")
  if(NOT sources)
    return()
  endif()
  add_executable(${ARG_NAME} ${sources})
  target_include_directories(${ARG_NAME} PRIVATE "${PROJECT_SOURCE_DIR}")
  target_link_libraries(${ARG_NAME} PRIVATE tarn_options ${ARG_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
  # The first test program precompiles the test framework's headers and the others reuse them: one
  # precompiled header of some hundred megabytes per build instead of one per program.
  get_property(pch_owner GLOBAL PROPERTY TARN_TEST_PCH_OWNER)
  if(pch_owner)
    target_precompile_headers(${ARG_NAME} REUSE_FROM ${pch_owner})
  else()
    target_precompile_headers(${ARG_NAME} PRIVATE <gtest/gtest.h> <gmock/gmock.h>)
    set_property(GLOBAL PROPERTY TARN_TEST_PCH_OWNER ${ARG_NAME})
  endif()
  target_compile_definitions(${ARG_NAME} PRIVATE TARN_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
                                                 TARN_BINARY_DIR="${PROJECT_BINARY_DIR}")
  # One CTest test per suite (see TarnTestSuites.cmake), listed when CTest starts.
  set(include_file "${CMAKE_CURRENT_BINARY_DIR}/${ARG_NAME}_suites_include.cmake")
  file(GENERATE OUTPUT "${include_file}"
       CONTENT "set(TARN_SUITES_PROGRAM [==[$<TARGET_FILE:${ARG_NAME}>]==])
set(TARN_SUITES_LABEL ${ARG_LABEL})
set(TARN_SUITES_LIST [==[${CMAKE_CURRENT_BINARY_DIR}/${ARG_NAME}_suites.cmake]==])
include([==[${PROJECT_SOURCE_DIR}/cmake/TarnTestSuites.cmake]==])
")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${include_file}")
endfunction()

# tarn_add_benchmark(NAME name SOURCES file... [DEPS target...])
function(tarn_add_benchmark)
  cmake_parse_arguments(ARG "" "NAME" "SOURCES;DEPS" ${ARGN})
  add_executable(${ARG_NAME} ${ARG_SOURCES})
  target_include_directories(${ARG_NAME} PRIVATE "${PROJECT_SOURCE_DIR}")
  target_link_libraries(${ARG_NAME} PRIVATE tarn_options ${ARG_DEPS} benchmark::benchmark benchmark::benchmark_main)
endfunction()

# tarn_add_fuzzer(NAME name SOURCES file... [DEPS target...])
function(tarn_add_fuzzer)
  cmake_parse_arguments(ARG "" "NAME" "SOURCES;DEPS" ${ARGN})
  if(NOT TARN_FUZZ)
    return()
  endif()
  add_executable(${ARG_NAME} ${ARG_SOURCES})
  target_include_directories(${ARG_NAME} PRIVATE "${PROJECT_SOURCE_DIR}")
  target_compile_options(${ARG_NAME} PRIVATE -fsanitize=fuzzer,address,undefined -fno-sanitize=function)
  target_link_options(${ARG_NAME} PRIVATE -fsanitize=fuzzer,address,undefined)
  target_link_libraries(${ARG_NAME} PRIVATE tarn_options ${ARG_DEPS})
endfunction()
