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
    # The program's own standard streams, untouched: the programs write them in binary mode, so
    # they hold what the native build writes, and a filter between would re-block the lines
    # (a pipe's reader writes in its own chunks, which split lines against the other stream).
    file(GENERATE OUTPUT ${_wrapper}
      CONTENT "#!/usr/bin/env bash\nexec ${_emulator}'$<TARGET_FILE:${target}>' \"$@\"\n"
      FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
    set(${out} ${_wrapper} PARENT_SCOPE)
  else()
    set(${out} $<TARGET_FILE:${target}> PARENT_SCOPE)
  endif()
endfunction()
