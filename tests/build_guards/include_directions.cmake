# SPDX-License-Identifier: GPL-3.0-or-later
# The house reads one way: the engine (core/, at the bottom) includes nothing
# above it, persistence takes only core's value types, saving/ keeps the
# calculator's files through persistence, and the window reaches the files
# only through saving/. call_directions.sh holds the calls of the built
# objects to the same order. Run with -DSOURCE_DIR=<source tree>.
set(allowed_core "core")
set(allowed_persistence "core|persistence")
set(allowed_saving "core|persistence|saving")
set(allowed_ui "core|saving|ui")
set(allowed_app "core|persistence|saving|ui|app")
# Persistence gets and gives plain values; the calculator itself stays out.
set(forbidden_persistence "core/calculator\\.h|core/calculator_state\\.h")

set(faults "")
foreach(folder core persistence saving ui app)
  file(GLOB_RECURSE sources "${SOURCE_DIR}/${folder}/*.cpp" "${SOURCE_DIR}/${folder}/*.h")
  foreach(source ${sources})
    file(STRINGS "${source}" includes REGEX "^#include \"[a-z_]+/")
    foreach(line ${includes})
      string(REGEX REPLACE "^#include \"([^\"]+)\".*" "\\1" included "${line}")
      string(REGEX REPLACE "/.*" "" target_folder "${included}")
      if(NOT target_folder MATCHES "^(${allowed_${folder}})$")
        string(APPEND faults "\n  ${folder}/ includes ${included} (${source})")
      elseif(DEFINED forbidden_${folder} AND included MATCHES "^(${forbidden_${folder}})$")
        string(APPEND faults "\n  ${folder}/ includes ${included} (${source})")
      endif()
    endforeach()
  endforeach()
endforeach()

if(faults)
  message(FATAL_ERROR "includes against the direction of the layers:${faults}")
endif()
message(STATUS "every include follows the layers")
