# Runs mrlt: same seed gives the same bytes; dump then pack gives the file back; every failure
# ends with a message and status 1.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})

function(mrlt expected_status)
  execute_process(COMMAND ${MRLT} ${ARGN} RESULT_VARIABLE status
                  OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT status EQUAL expected_status)
    message(FATAL_ERROR "mrlt ${ARGN}: status ${status}, expected ${expected_status}\n${err}")
  endif()
  if(NOT expected_status EQUAL 0 AND NOT err MATCHES "mrlt: |usage: ")
    message(FATAL_ERROR "mrlt ${ARGN}: no message on standard error")
  endif()
  set(out "${out}" PARENT_SCOPE)
endfunction()

include(${CMAKE_CURRENT_LIST_DIR}/compare_files.cmake)

set(options --artists 9 --albums 25 --seed 42 --cover-size 48)
mrlt(0 sample ${WORK}/a.mrlt ${options})
mrlt(0 sample ${WORK}/b.mrlt ${options})
same(${WORK}/a.mrlt ${WORK}/b.mrlt)

mrlt(0 dump ${WORK}/a.mrlt)
file(WRITE ${WORK}/a.json "${out}")
mrlt(0 pack ${WORK}/a.json ${WORK}/c.mrlt)
same(${WORK}/a.mrlt ${WORK}/c.mrlt)

mrlt(0 stat ${WORK}/a.mrlt)
if(NOT out MATCHES "albums: 25\nartists: 9\n")
  message(FATAL_ERROR "stat printed:\n${out}")
endif()

mrlt(0 dump ${WORK}/a.mrlt --no-art)
string(JSON art GET "${out}" Albums 0 Art)
if(NOT art MATCHES "^[1-9][0-9]*$")
  message(FATAL_ERROR "--no-art gave ${art}")
endif()

file(WRITE ${WORK}/bad.json "{\"Albums\": [{\"Position\": 1, \"Tracks\": [{\"Position\": 200}]}]}")
file(WRITE ${WORK}/garbage.mrlt "MIROLT-not-a-stream-251225")
file(WRITE ${WORK}/text.json "not json")
mrlt(1)
mrlt(1 frobnicate)
mrlt(1 dump ${WORK}/missing.mrlt)
mrlt(1 dump ${WORK}/garbage.mrlt)
mrlt(1 stat ${WORK}/a.json)
mrlt(1 stat ${WORK})
mrlt(1 pack ${WORK}/bad.json ${WORK}/out.mrlt)
mrlt(1 pack ${WORK}/text.json ${WORK}/out.mrlt)
mrlt(1 pack ${WORK}/a.json ${WORK}/no-such-dir/out.mrlt)
mrlt(1 sample ${WORK}/s.mrlt --albums many)
mrlt(1 sample ${WORK}/s.mrlt --seed)
