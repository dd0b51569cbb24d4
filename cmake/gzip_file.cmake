# cmake -DIN=file -DOUT=file.gz -DGZIP=gzip -P gzip_file.cmake: compresses one file the way
# Debian wants it (best compression, no name or time inside, so every build is the same).
execute_process(COMMAND ${GZIP} -9 -n -c ${IN} OUTPUT_FILE ${OUT} RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  file(REMOVE ${OUT})
  message(FATAL_ERROR "gzip of ${IN} failed")
endif()
