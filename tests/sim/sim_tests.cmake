# bus-sim as a person uses it: the shell over a pipe and on a terminal, and the pictures of
# an autoplay run. Each driver prints "N passed, M failed" and exits 77 when it cannot run.
find_package(Python3 COMPONENTS Interpreter QUIET)
if(Python3_FOUND)
  foreach(driver play_to_level line_editing run_pictures)
    add_test(NAME bus-sim-person/${driver}
             COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_LIST_DIR}/${driver}.py $<TARGET_FILE:bus-sim>)
    set_tests_properties(bus-sim-person/${driver} PROPERTIES
      ENVIRONMENT "BUS_ASSETS=${CMAKE_SOURCE_DIR}/assets" SKIP_RETURN_CODE 77 TIMEOUT 300)
  endforeach()
endif()
# Every command and expectation kind has its shell help and its entry in the reference.
if(Python3_FOUND)
  add_test(NAME bus-sim-person/help_and_reference
           COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_LIST_DIR}/help_and_reference.py
                   $<TARGET_FILE:bus-sim> ${CMAKE_SOURCE_DIR}/docs/scenario-language.md)
  set_tests_properties(bus-sim-person/help_and_reference PROPERTIES
    ENVIRONMENT "BUS_ASSETS=${CMAKE_SOURCE_DIR}/assets" TIMEOUT 300)
endif()
# Every scenario prints the same bytes on a second run: nothing depends on the wall clock,
# the machine or the order of threads. Two runs at a time; the sanitizer builds leave it to
# the optimised one (the bytes do not depend on the instrumentation, the time does).
if(Python3_FOUND AND NOT BUS_SANITIZE AND NOT BUS_TSAN)
  add_test(NAME scenario-same-bytes
           COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_LIST_DIR}/same_bytes_twice.py
                   $<TARGET_FILE:bus-sim> ${CMAKE_SOURCE_DIR}/tests/scenarios 2)
  set_tests_properties(scenario-same-bytes PROPERTIES
    ENVIRONMENT "BUS_ASSETS=${CMAKE_SOURCE_DIR}/assets" PROCESSORS 2 TIMEOUT 900)
endif()

# Under ThreadSanitizer (BUS_TSAN): the scenarios that drive the threads — the region check's
# web request to the geolocation stand-in, the analytics writer and uploader, the ad networks.
if(BUS_TSAN)
  file(GLOB_RECURSE threaded CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/scenarios/ads/*.scn
       ${CMAKE_SOURCE_DIR}/tests/scenarios/services/*.scn)
  foreach(scn ${threaded})
    file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR}/tests/scenarios ${scn})
    add_test(NAME tsan-scenario/${rel} COMMAND bus-sim run ${scn})
    set_tests_properties(tsan-scenario/${rel} PROPERTIES LABELS threads
      ENVIRONMENT "BUS_ASSETS=${CMAKE_SOURCE_DIR}/assets;TSAN_OPTIONS=halt_on_error=1")
  endforeach()
endif()
