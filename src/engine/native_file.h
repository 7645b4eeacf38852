#pragma once
// The operating system's file calls with UTF-8 paths on every system: the wide-character calls
// on Windows (its narrow calls read paths in the ANSI code page, so a user folder under a Chinese
// user name would be garbled), POSIX elsewhere. Handles are plain file descriptors. A failed
// call returns -1 or false and leaves an errno code in errno.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace eng::native {

// Opens for reading. The open does not block on a FIFO or a device under the name; check
// status(handle).regular before reading.
int open_read(const std::string& path);
// Creates or truncates for writing (owner read and write only).
int open_write(const std::string& path);
// Creates for writing; fails with EEXIST when the name is taken.
int open_write_new(const std::string& path);

// Bytes moved (possibly fewer than asked), 0 at the end of the file, or -1.
long read(int handle, char* data, std::size_t size);
long write(int handle, const char* data, std::size_t size);
// Flushes the file's bytes to the disk.
bool sync(int handle);
bool close(int handle);

// Puts `from` in the place of `to`, replacing it; on Windows written through to the disk.
bool replace(const std::string& from, const std::string& to);
bool remove(const std::string& path);
// Makes a rename inside the folder durable; true where the system has no such call.
bool sync_dir(const std::string& dir);
// Creates one folder; true when it exists afterwards as a folder.
bool make_dir(const std::string& path);
// Creates a folder and its missing parents.
bool make_dirs(const std::string& path);

struct FileStatus {
    bool exists = false;
    bool regular = false;
    bool directory = false;
    std::uint64_t size = 0;
};
// Follows a link at the name, as opening it would.
FileStatus status(const std::string& path);
FileStatus status(int handle);
inline bool is_regular_file(const std::string& path) {
    return status(path).regular;
}
inline bool is_directory(const std::string& path) {
    return status(path).directory;
}

// std::filesystem::path from and to UTF-8, since its narrow constructor reads the ANSI code page
// on Windows.
std::filesystem::path to_path(std::string_view utf8);
std::string from_path(const std::filesystem::path& path);

}  // namespace eng::native
