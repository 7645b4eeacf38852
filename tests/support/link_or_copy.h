#pragma once
// Puts a file or folder of the shipped data into a test's own data root: a symbolic link where
// the system makes one (Windows asks a privilege for it), else a copy.

#include <filesystem>
#include <system_error>

namespace test_support {

inline void link_or_copy(const std::filesystem::path& from, const std::filesystem::path& to) {
    std::error_code ec;
    if (std::filesystem::is_directory(from))
        std::filesystem::create_directory_symlink(from, to, ec);
    else
        std::filesystem::create_symlink(from, to, ec);
    if (ec) std::filesystem::copy(from, to, std::filesystem::copy_options::recursive);
}

}  // namespace test_support
