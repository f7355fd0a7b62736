# Runs bus-game's screenshot mode and checks that a PNG of the window's size came out.
file(REMOVE ${OUT})
execute_process(COMMAND ${XVFB} -a -s "-screen 0 1280x720x24" ${GAME} --script ${SCRIPT}
                        --screenshot ${OUT} --at 0.5 --size 640x360
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "bus-game exited ${rc}:\n${out}\n${err}")
endif()
if(NOT out MATCHES "screenshot .* at 0.5")
  message(FATAL_ERROR "no screenshot at 0.5 s:\n${out}")
endif()
file(READ ${OUT} head LIMIT 24 HEX)
# PNG signature, then the IHDR chunk with width 640 (0x280) and height 360 (0x168).
if(NOT head MATCHES "^89504e470d0a1a0a0000000d494844520000028000000168")
  message(FATAL_ERROR "not a 640x360 PNG: ${head}")
endif()
