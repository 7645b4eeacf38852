#pragma once
// Standard output and error carry the bytes a program writes, on every system. Windows' C runtime
// opens them in text mode, which writes every "\n" as "\r\n": log lines and printed results would
// differ from the other systems' byte for byte, and a console would show UTF-8 as the ANSI code
// page. SDL2.dll shares the runtime, so its log lines follow too.

namespace eng {

// Call first thing in main, before anything is written.
void use_binary_standard_streams();

}  // namespace eng
