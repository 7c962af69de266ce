# Runs the headless program on packaging/screenshots.txt (its SHOTS replaced by OUT) with a
# fresh record folder, and fails unless every picture the script asks for was written.
file(REMOVE_RECURSE "${OUT}/records")
file(MAKE_DIRECTORY "${OUT}/records")
file(READ "${SCRIPT}" script)
string(REGEX MATCHALL "\nscreenshot SHOTS/[^\n]+" shot_lines "${script}")
set(SHOTS "")
foreach(line ${shot_lines})
  string(REGEX REPLACE "^\nscreenshot SHOTS/" "${OUT}/" shot "${line}")
  list(APPEND SHOTS "${shot}")
endforeach()
string(REPLACE "SHOTS" "${OUT}" script "${script}")
file(WRITE "${OUT}/script.txt" "${script}")
foreach(shot ${SHOTS})
  file(REMOVE "${shot}")
endforeach()
execute_process(
  COMMAND "${PROGRAM}" --headless --automation --seed 1 --date 2024-05-17 --locale en_US
          --data-dir "${OUT}/records"
  INPUT_FILE "${OUT}/script.txt"
  OUTPUT_VARIABLE answers
  ERROR_VARIABLE console
  RESULT_VARIABLE rc)
if(NOT rc EQUAL 0 OR answers MATCHES "\"ok\":false")
  message(FATAL_ERROR "screenshots: the run failed (${rc}):\n${answers}\n${console}")
endif()
foreach(shot ${SHOTS})
  if(NOT EXISTS "${shot}")
    message(FATAL_ERROR "screenshots: ${shot} was not written:\n${answers}")
  endif()
endforeach()
file(REMOVE_RECURSE "${OUT}/records")
