# Runs bus-sim with ARGS (a ;-list) and checks its exit status EXIT and that its output
# contains OUTPUT. With BROKEN, first makes an assets folder there whose menu scene has a
# syntax error (the splash is the real one, so the log is off when the menu fails). With
# EMPTY_LAST, an empty argument follows ARGS.
if(BROKEN)
  file(REMOVE_RECURSE ${BROKEN})
  file(COPY ${ASSETS}/scenes/Splash.json DESTINATION ${BROKEN}/scenes)
  file(WRITE ${BROKEN}/scenes/GameScene.json "{\"name\": \"GameScene\", \"objects\": [,]}")
  set(ENV{BUS_ASSETS} ${BROKEN})
endif()
if(LONG_LINE)
  string(REPEAT "a " 40000 words)
  file(WRITE ${LONG_LINE} "boot ${words}\n")
endif()
# With EMPTY_LAST, one empty argument goes last (a list cannot carry it).
if(EMPTY_LAST)
  execute_process(COMMAND ${SIM} ${ARGS} "" RESULT_VARIABLE rc OUTPUT_VARIABLE out
                  ERROR_VARIABLE err INPUT_FILE /dev/null)
else()
  execute_process(COMMAND ${SIM} ${ARGS} RESULT_VARIABLE rc OUTPUT_VARIABLE out
                  ERROR_VARIABLE err INPUT_FILE /dev/null)
endif()
set(all "${out}${err}")
if(NOT rc EQUAL EXIT)
  message(FATAL_ERROR "exit ${rc}, wanted ${EXIT}\n${all}")
endif()
string(FIND "${all}" "${OUTPUT}" pos)
if(pos EQUAL -1)
  message(FATAL_ERROR "output lacks \"${OUTPUT}\"\n${all}")
endif()
