/*
 * Gathers a tool's arguments as UTF-8 strings, from the system's wide command line on Windows and
 * from argv elsewhere.
 */
#include "engine/tool_entry.h"

#include "engine/standard_streams.h"

#ifdef _WIN32
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
// shellapi.h needs windows.h first.
#include <shellapi.h>
#endif

namespace eng {

#ifdef _WIN32

namespace {

std::string narrow(const wchar_t* wide) {
    const int needed = ::WideCharToMultiByte(CP_UTF8, 0, wide, -1, nullptr, 0, nullptr, nullptr);
    // The length of -1 makes the count include the ending zero: "ab" needs 3, an empty string 1,
    // and a failed call gives 0.
    if (needed <= 1) return {};
    std::string out(static_cast<std::size_t>(needed), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, wide, -1, out.data(), needed, nullptr, nullptr);
    out.pop_back();  // the terminating zero
    return out;
}

}  // namespace

std::vector<std::string> tool_entry(int, char**) {
    use_binary_standard_streams();
    std::vector<std::string> args;
    int count = 0;
    if (wchar_t** wide = ::CommandLineToArgvW(::GetCommandLineW(), &count)) {
        // Index 0 is the program's name.
        for (int i = 1; i < count; ++i) args.push_back(narrow(wide[i]));
        ::LocalFree(wide);
    }
    return args;
}

#else

std::vector<std::string> tool_entry(int argc, char** argv) {
    // With argc 0 there is no name to skip, and the range stays empty.
    return std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc);
}

#endif

}  // namespace eng
