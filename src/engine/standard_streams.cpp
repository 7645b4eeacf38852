#include "engine/standard_streams.h"

#ifdef _WIN32
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
// io.h and fcntl.h after windows.h, as the runtime's own headers expect.
#include <fcntl.h>
#include <io.h>

#include <cstdio>
#endif

namespace eng {

void use_binary_standard_streams() {
#ifdef _WIN32
    ::_setmode(::_fileno(stdout), _O_BINARY);
    ::_setmode(::_fileno(stderr), _O_BINARY);
    // A console shows the UTF-8 bytes as text.
    ::SetConsoleOutputCP(CP_UTF8);
#endif
}

}  // namespace eng
