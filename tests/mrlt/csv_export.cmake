# mrlt csv on a fixture with awkward names: the albums and the track rows match the expected
# documents byte for byte (CR LF line ends, quoting, UTF-8), and misuse ends with status 1.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})

function(mrlt expected_status output)
  execute_process(COMMAND ${MRLT} ${ARGN} RESULT_VARIABLE status
                  OUTPUT_FILE ${output} ERROR_VARIABLE err)
  if(NOT status EQUAL expected_status)
    message(FATAL_ERROR "mrlt ${ARGN}: status ${status}, expected ${expected_status}\n${err}")
  endif()
endfunction()

include(${CMAKE_CURRENT_LIST_DIR}/compare_files.cmake)

mrlt(0 ${WORK}/pack.out pack ${FIXTURES}/awkward.json ${WORK}/awkward.mrlt)
mrlt(0 ${WORK}/albums.csv csv ${WORK}/awkward.mrlt)
same(${WORK}/albums.csv ${FIXTURES}/awkward-albums.csv)
mrlt(0 ${WORK}/tracks.csv csv ${WORK}/awkward.mrlt --tracks)
same(${WORK}/tracks.csv ${FIXTURES}/awkward-tracks.csv)

mrlt(1 ${WORK}/none.csv csv)
mrlt(1 ${WORK}/none.csv csv ${WORK}/awkward.mrlt --albums)
mrlt(1 ${WORK}/none.csv csv ${WORK}/missing.mrlt)
