# Run by CTest before it runs anything (the test program's include file sets the variables below):
# registers one CTest test per GoogleTest suite of TARN_SUITES_PROGRAM, named "<label>:<suite>" (two
# programs may hold suites of one name) and running all the suite's cases in one process. A process per case spent most of a sanitizer run starting
# programs; suites still run apart from one another, so one suite's leftovers never reach another.
#   TARN_SUITES_PROGRAM  the test program
#   TARN_SUITES_LABEL    the CTest label of its tests
#   TARN_SUITES_LIST     the file that caches the registrations, remade when the program is newer
if(NOT EXISTS "${TARN_SUITES_PROGRAM}")
  get_filename_component(name "${TARN_SUITES_PROGRAM}" NAME)
  add_test("${name}_NOT_BUILT" "${TARN_SUITES_PROGRAM}")
  return()
endif()
if(NOT EXISTS "${TARN_SUITES_LIST}" OR "${TARN_SUITES_PROGRAM}" IS_NEWER_THAN "${TARN_SUITES_LIST}")
  execute_process(COMMAND "${TARN_SUITES_PROGRAM}" --gtest_list_tests
                  OUTPUT_VARIABLE listing RESULT_VARIABLE result TIMEOUT 60)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "${TARN_SUITES_PROGRAM} --gtest_list_tests failed (${result}):\n${listing}")
  endif()
  get_filename_component(folder "${TARN_SUITES_PROGRAM}" DIRECTORY)
  # A suite line starts in the first column ("Suite." or "Prefix/Suite.  # TypeParam = ..."); its
  # cases follow indented.
  set(suites "")
  string(REPLACE "\n" ";" lines "${listing}")
  foreach(line IN LISTS lines)
    if(line MATCHES "^([^ #][^ ]*)\\.")
      set(suite "${CMAKE_MATCH_1}")
      list(APPEND suites "${suite}")
      set(cases_${suite} 0)
    elseif(line MATCHES "^  [^ ]" AND suites)
      math(EXPR cases_${suite} "${cases_${suite}} + 1")
    endif()
  endforeach()
  # A suite of many cases is started first (CTest runs the costliest first), so that no long suite
  # begins last and runs on alone.
  set(registrations "")
  foreach(suite IN LISTS suites)
    set(test "${TARN_SUITES_LABEL}:${suite}")
    # A case of a program suite ("Tarn...") starts the game itself and plays for seconds, under the
    # sanitizers for minutes: it weighs as much as many unit cases, so that such suites start first
    # instead of running on alone at the end.
    set(cost ${cases_${suite}})
    if(suite MATCHES "(^|/)Tarn")
      math(EXPR cost "${cost} * 100")
    endif()
    string(APPEND registrations
           "add_test([==[${test}]==] [==[${TARN_SUITES_PROGRAM}]==] [==[--gtest_filter=${suite}.*]==])\n"
           "set_tests_properties([==[${test}]==] PROPERTIES LABELS ${TARN_SUITES_LABEL}"
           " COST ${cost} WORKING_DIRECTORY [==[${folder}]==])\n")
  endforeach()
  file(WRITE "${TARN_SUITES_LIST}" "${registrations}")
endif()
include("${TARN_SUITES_LIST}")
