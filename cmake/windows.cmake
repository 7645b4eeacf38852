# Windows builds (mingw-w64): the game takes SDL2main's entry point, which hands it the command
# line in UTF-8, and is a GUI program unless asked otherwise; every other program keeps its own
# main. sdl2.pc hands SDL2main, -mwindows and -Dmain=SDL_main to everything that links SDL, so
# they are taken off the SDL target here and given to the game alone.
option(CASENOTES_WINDOWS_CONSOLE "Build the game as a console program (log lines in the console)" OFF)

get_target_property(_sdl_compile PkgConfig::SDL2 INTERFACE_COMPILE_OPTIONS)
if(_sdl_compile)
  list(REMOVE_ITEM _sdl_compile -Dmain=SDL_main)
  set_target_properties(PkgConfig::SDL2 PROPERTIES INTERFACE_COMPILE_OPTIONS "${_sdl_compile}")
endif()
get_target_property(_sdl_link_options PkgConfig::SDL2 INTERFACE_LINK_OPTIONS)
if(_sdl_link_options)
  list(REMOVE_ITEM _sdl_link_options -mwindows)
  set_target_properties(PkgConfig::SDL2 PROPERTIES INTERFACE_LINK_OPTIONS "${_sdl_link_options}")
endif()
get_target_property(_sdl_libs PkgConfig::SDL2 INTERFACE_LINK_LIBRARIES)
if(_sdl_libs)
  list(FILTER _sdl_libs EXCLUDE REGEX "(^|/|lib)(SDL2main|mingw32)(\\.a|\\.lib)?$")
  set_target_properties(PkgConfig::SDL2 PROPERTIES INTERFACE_LINK_LIBRARIES "${_sdl_libs}")
endif()
# Without this, SDL_main.h renames main in every file that includes SDL.h.
target_compile_definitions(PkgConfig::SDL2 INTERFACE SDL_MAIN_HANDLED)
# libmpg123 is built with 64-bit file offsets (its *_64 functions); with an off_t of the same
# size, its header picks those names.
target_compile_definitions(PkgConfig::SDL2 INTERFACE _FILE_OFFSET_BITS=64)

find_library(SDL2MAIN_LIBRARY SDL2main REQUIRED)

# mbedTLS's entropy source asks the system's random generator.
set(MBEDCRYPTO_LIB ${MBEDCRYPTO_LIB} bcrypt advapi32)

function(casenotes_windows_game target)
  # libmingw32's main calls WinMain in a console build; SDL2main's WinMain calls SDL_main.
  target_link_libraries(${target} PRIVATE mingw32 ${SDL2MAIN_LIBRARY} PkgConfig::SDL2)
  if(NOT CASENOTES_WINDOWS_CONSOLE)
    set_target_properties(${target} PROPERTIES WIN32_EXECUTABLE ON)
  endif()
endfunction()
