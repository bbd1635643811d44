# cmake -DPROGRAM=FILE -DOPTION=--man-page -DOUTPUT=FILE [-DGZIP=ON] -P WriteProgramText.cmake
# Writes what PROGRAM prints for OPTION (its manual page, nbx3's completion) into OUTPUT, whole
# or not at all; with GZIP compressed as Debian installs manual pages (gzip -9n: no name, no time).
set(partial "${OUTPUT}.partial")
execute_process(COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0 "${PROGRAM}" ${OPTION}
  OUTPUT_FILE "${partial}" RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  file(REMOVE "${partial}")
  message(FATAL_ERROR "${PROGRAM} ${OPTION} failed: ${status}")
endif()
if(GZIP)
  execute_process(COMMAND gzip -9n -c INPUT_FILE "${partial}" OUTPUT_FILE "${partial}.gz" RESULT_VARIABLE status)
  file(REMOVE "${partial}")
  set(partial "${partial}.gz")
  if(NOT status EQUAL 0)
    file(REMOVE "${partial}")
    message(FATAL_ERROR "gzip failed on ${OUTPUT}: ${status}")
  endif()
endif()
file(RENAME "${partial}" "${OUTPUT}")
