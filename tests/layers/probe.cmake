# Builds one layer probe and passes only when the compiler rejects it for not finding HEADER.
if(NOT EXISTS ${SOURCE_DIR}/${HEADER})
  message(FATAL_ERROR "probe header ${HEADER} is gone from src/: name another header of its layer")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} --build ${BUILD_DIR} --target ${TARGET}
  RESULT_VARIABLE _rc OUTPUT_VARIABLE _out ERROR_VARIABLE _out)
if(_rc EQUAL 0)
  message(FATAL_ERROR "${TARGET} compiled: ${HEADER} is visible to a layer that must not see it")
endif()
string(REPLACE "." "\\." _escaped "${HEADER}")
if(NOT _out MATCHES "${_escaped}'?:? *(No such file or directory|file not found)")
  message(FATAL_ERROR "${TARGET} failed for another reason than a hidden ${HEADER}:\n${_out}")
endif()
message(STATUS "${HEADER} is out of reach, as it should be")
