# Cross-compiles for 64-bit Windows with Debian's mingw-w64 (GCC, posix threads) and runs the
# built programs under wine. scripts/build-windows passes the two folders below.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CASENOTES_MINGW_TRIPLE x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${CASENOTES_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${CASENOTES_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${CASENOTES_MINGW_TRIPLE}-windres)

set(CASENOTES_WINDOWS_PREFIX "" CACHE PATH "The libraries built for Windows (scripts/build-windows)")
set(CASENOTES_WINE_PREFIX "" CACHE PATH "WINEPREFIX in which the built programs run")
# try_compile projects read this file again and need the same folders.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES CASENOTES_WINDOWS_PREFIX CASENOTES_WINE_PREFIX)

set(CMAKE_FIND_ROOT_PATH /usr/${CASENOTES_MINGW_TRIPLE} ${CASENOTES_WINDOWS_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
set(CMAKE_PREFIX_PATH ${CASENOTES_WINDOWS_PREFIX})

# The host's pkg-config reads only the Windows libraries' files.
set(ENV{PKG_CONFIG_LIBDIR} "${CASENOTES_WINDOWS_PREFIX}/lib/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")

# The C++ and GCC runtimes go into every program; libwinpthread-1.dll ships beside SDL2.dll.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static-libgcc -static-libstdc++")

# Programs run under wine in a prefix of the build's own, finding the libraries' DLLs (and the
# mingw runtime DLLs copied beside them) on wine's search path.
if(CASENOTES_WINE_PREFIX)
  # A UTF-8 locale, so wine reads the arguments and writes the names of new files in UTF-8.
  set(CMAKE_CROSSCOMPILING_EMULATOR env LC_ALL=C.UTF-8 WINEPREFIX=${CASENOTES_WINE_PREFIX} WINEDEBUG=-all
      WINEDLLOVERRIDES=mscoree,mshtml= WINEPATH=Z:${CASENOTES_WINDOWS_PREFIX}/bin wine)
endif()
