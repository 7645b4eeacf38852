#pragma once
// The start of every command-line tool: its arguments as UTF-8 on every system (on Windows read
// again from the wide-character command line, since argv there holds the ANSI code page), and
// standard output and error in binary mode, so the bytes a tool prints are the bytes it means.

#include <string>
#include <vector>

namespace eng {

// The arguments without the program's name.
std::vector<std::string> tool_entry(int argc, char** argv);

}  // namespace eng
