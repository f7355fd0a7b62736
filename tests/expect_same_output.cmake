# Runs bus-sim with ARGS (a ;-list) twice and fails when the two outputs differ: a run is
# a function of its seed.
foreach(run a b)
  execute_process(COMMAND ${SIM} ${ARGS} RESULT_VARIABLE rc OUTPUT_VARIABLE out_${run}
                  ERROR_VARIABLE err INPUT_FILE /dev/null)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "exit ${rc}\n${out_${run}}${err}")
  endif()
endforeach()
if(NOT out_a STREQUAL out_b)
  file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/same-output-a.txt "${out_a}")
  file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/same-output-b.txt "${out_b}")
  message(FATAL_ERROR "two runs with one seed differ: compare same-output-a.txt and -b.txt")
endif()
