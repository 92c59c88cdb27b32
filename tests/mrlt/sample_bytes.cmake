# mrlt sample makes the same bytes for the same options, whatever version of the tool: tests and
# benchmarks rely on its samples. The checksums were taken from files the tool made when it still
# built the whole collection in memory before writing it. Covers are left out: their bytes come
# from the system's JPEG library, whose output may differ from one version to the next.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})

# options | size in bytes | SHA-256
set(cases
  "--artists 3 --albums 0 --cover-size 0|674|d827e1e0295fb51a921ea967a52ce5bdcb8f0ee6cdb9036d9810298de3749d37"
  "--artists 5 --albums 400 --seed 7 --cover-size 0|711349|78bffb57a1d53507fd90c0853e350536883adbd5e3e6571e9fc9e0b3c0a86243"
  # Past 16 MiB, where the file is written while the albums are still being made.
  "--artists 3000 --albums 10000 --seed 11 --cover-size 0|17763745|98aac6c7958d9c766f2c7e93d335756799c570e24f117ce5451d1400309d0ca2")

foreach(case IN LISTS cases)
  string(REPLACE "|" ";" fields "${case}")
  list(GET fields 0 options)
  list(GET fields 1 size)
  list(GET fields 2 checksum)
  separate_arguments(options)
  execute_process(COMMAND ${MRLT} sample ${WORK}/s.mrlt ${options} RESULT_VARIABLE status ERROR_VARIABLE err)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "mrlt sample ${options}: status ${status}\n${err}")
  endif()
  file(SIZE ${WORK}/s.mrlt actual_size)
  file(SHA256 ${WORK}/s.mrlt actual)
  if(NOT actual_size EQUAL size OR NOT actual STREQUAL checksum)
    message(FATAL_ERROR "mrlt sample ${options}: ${actual_size} bytes, ${actual}; expected ${size} bytes, ${checksum}")
  endif()
endforeach()
file(REMOVE_RECURSE ${WORK})
