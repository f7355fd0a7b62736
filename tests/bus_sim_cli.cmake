# bus-sim's own edges: what it refuses and how it says so. Each case: a name, the exit status,
# a text the output must hold, then the arguments.
set(scratch ${CMAKE_CURRENT_BINARY_DIR}/cli-scratch)
file(MAKE_DIRECTORY ${scratch})
function(bus_sim_cli name exit output)
  add_test(NAME bus-sim-cli/${name}
    COMMAND ${CMAKE_COMMAND} -DSIM=$<TARGET_FILE:bus-sim> "-DARGS=${ARGN}" -DEXIT=${exit}
            "-DOUTPUT=${output}" -DASSETS=${CMAKE_SOURCE_DIR}/assets ${cli_extra}
            -P ${CMAKE_CURRENT_SOURCE_DIR}/expect_cli.cmake)
  set_tests_properties(bus-sim-cli/${name} PROPERTIES
    ENVIRONMENT "BUS_ASSETS=${cli_assets}")
endfunction()

set(cli_assets ${CMAKE_SOURCE_DIR}/assets)
set(cli_extra "")
bus_sim_cli(data-dir-uncreatable 2 "cannot create the data directory /proc/bus-sim"
            boot --seconds 0.1 --data-dir /proc/bus-sim/data)
set(cli_extra -DEMPTY_LAST=1)
bus_sim_cli(data-dir-empty 2 "--data-dir needs a directory name, not an empty one"
            run ${CMAKE_CURRENT_SOURCE_DIR}/fixtures/cli/w.scn --data-dir)
set(cli_extra "")
bus_sim_cli(folder-as-script 2 "is a folder, not a scenario file" run ${scratch})
bus_sim_cli(step-overflows-float 2 "--step needs a positive number" boot --step 1e39)
bus_sim_cli(step-underflows-float 2 "--step needs a positive number" boot --step 1e-50)
bus_sim_cli(trace-unwritable 2 "autoplay: cannot write ${scratch}/none/run.csv"
            autoplay --level 0 --bus 0 --trace ${scratch}/none/run.csv)
bus_sim_cli(seed-out-of-range 2 "--seed must be at most" boot --seed 18446744073709551616)
set(cli_extra -DLONG_LINE=${scratch}/long.scn)
bus_sim_cli(line-too-long 2 "long.scn:1: the line is longer than" run ${scratch}/long.scn)

set(cli_assets ${scratch}/nowhere)
set(cli_extra "")
bus_sim_cli(assets-nowhere 2 "BUS_ASSETS=${scratch}/nowhere is not an assets folder"
            boot --seconds 0.1)

# A menu scene with a syntax error: the splash has switched the game's log off by then.
set(cli_assets "")
foreach(mode boot run autoplay)
  set(cli_extra -DBROKEN=${scratch}/broken-${mode})
  if(mode STREQUAL boot)
    set(args boot --seconds 4)
  elseif(mode STREQUAL run)
    set(args run ${CMAKE_CURRENT_SOURCE_DIR}/fixtures/cli/boot_to_menu.scn)
  else()
    set(args autoplay --level 0 --bus 0)
  endif()
  bus_sim_cli(scene-syntax-error-${mode} 3 "scenes/GameScene.json: /: expected valid JSON" ${args})
endforeach()

# A wait longer than the runner can count frames for is refused, not silently skipped.
set(cli_assets ${CMAKE_SOURCE_DIR}/assets)
set(cli_extra "")
bus_sim_cli(wait-too-long 2 "w.scn:2: the time to wait goes from 0 to 3600, not 1e30" run ${CMAKE_CURRENT_SOURCE_DIR}/fixtures/cli/w.scn)
bus_sim_cli(seconds-too-long 2 "cannot advance" boot --seconds 1e300)

# Without BUS_ASSETS, from a folder without assets, the runner finds the repository's assets
# above its executable.
set(cli_assets "")
bus_sim_cli(assets-above-the-executable 0 "scene Splash loaded" boot --seconds 0.1)

# One seed, the same bytes: boot and a level played through the menu, each run twice.
foreach(mode boot autoplay)
  if(mode STREQUAL boot)
    set(args boot --seconds 12 --seed 7)
  else()
    set(args autoplay --level 6 --bus 1 --weather 3 --seed 7)
  endif()
  add_test(NAME bus-sim-cli/same-seed-same-${mode}
    COMMAND ${CMAKE_COMMAND} -DSIM=$<TARGET_FILE:bus-sim> "-DARGS=${args}"
            -P ${CMAKE_CURRENT_SOURCE_DIR}/expect_same_output.cmake)
  set_tests_properties(bus-sim-cli/same-seed-same-${mode} PROPERTIES
    ENVIRONMENT "BUS_ASSETS=${CMAKE_SOURCE_DIR}/assets")
endforeach()
