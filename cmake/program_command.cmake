# casenotes_program_command(VAR TARGET): how a test script starts one of the built programs.
# Natively the program itself; when cross-compiling, a small wrapper beside the build that runs
# it through the emulator (wine), so scripts call "$bin" the same way on both.
function(casenotes_program_command out target)
  if(CMAKE_CROSSCOMPILING_EMULATOR)
    set(_wrapper ${CMAKE_BINARY_DIR}/run/${target})
    get_property(_done GLOBAL PROPERTY CASENOTES_WRAPPED_${target})
    if(_done)
      set(${out} ${_wrapper} PARENT_SCOPE)
      return()
    endif()
    set_property(GLOBAL PROPERTY CASENOTES_WRAPPED_${target} ON)
    set(_emulator "")
    foreach(_word IN LISTS CMAKE_CROSSCOMPILING_EMULATOR)
      string(APPEND _emulator "'${_word}' ")
    endforeach()
    # SDL ends its log lines on Windows with CR LF; scripts compare lines, so the wrapper drops
    # the CRs from standard error (standard output passes untouched).
    file(GENERATE OUTPUT ${_wrapper}
      CONTENT "#!/usr/bin/env bash\nset -o pipefail\n{ ${_emulator}'$<TARGET_FILE:${target}>' \"$@\" 2>&1 1>&3 3>&- | tr -d '\\r' 1>&2; } 3>&1\n"
      FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
    set(${out} ${_wrapper} PARENT_SCOPE)
  else()
    set(${out} $<TARGET_FILE:${target}> PARENT_SCOPE)
  endif()
endfunction()
