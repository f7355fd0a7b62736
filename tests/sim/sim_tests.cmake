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
# Every scenario prints the same bytes on a second run: nothing depends on the wall clock,
# the machine or the order of threads. Two runs at a time.
if(Python3_FOUND)
  add_test(NAME scenario-same-bytes
           COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_LIST_DIR}/same_bytes_twice.py
                   $<TARGET_FILE:bus-sim> ${CMAKE_SOURCE_DIR}/tests/scenarios 2)
  set_tests_properties(scenario-same-bytes PROPERTIES
    ENVIRONMENT "BUS_ASSETS=${CMAKE_SOURCE_DIR}/assets" PROCESSORS 2 TIMEOUT 900)
endif()
