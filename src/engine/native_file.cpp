/*
 * Wraps each system call twice, once for Windows and once for POSIX, behind the same functions,
 * with make_dirs() and from_path() shared below. On Windows every path goes through widen() first,
 * and text that isn't UTF-8 fails there before the system is asked. The POSIX side passes path
 * bytes on unchanged and repeats opens, reads and writes that a signal interrupted. Replacing a
 * file durably takes an order of calls: write, sync() and close() the new file, replace() the old
 * one, then sync_dir() on the folder.
 */
#include "engine/native_file.h"

#include <cerrno>
#include <system_error>

#ifdef _WIN32
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace eng::native {

#ifdef _WIN32

namespace {

// UTF-8 to UTF-16; false (errno EILSEQ) for bytes that are not UTF-8.
bool widen(std::string_view utf8, std::wstring& out) {
    out.clear();
    // MultiByteToWideChar treats a length of 0 as an error, so empty text is answered here.
    if (utf8.empty()) return true;
    const int size = static_cast<int>(utf8.size());
    // The first call only measures. Because the length is passed explicitly, no terminator is
    // counted, and the wstring supplies its own.
    const int needed = ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), size, nullptr, 0);
    if (needed <= 0) {
        errno = EILSEQ;
        return false;
    }
    out.resize(static_cast<std::size_t>(needed));
    ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), size, out.data(), needed);
    return true;
}

// The errno code of a failed Win32 call, so callers report every failure the same way.
void set_errno_from_last_error() {
    // Must run right after the failed call, since another Win32 call may replace the last error.
    // Codes not listed become EIO.
    switch (::GetLastError()) {
        case ERROR_FILE_NOT_FOUND:
        case ERROR_PATH_NOT_FOUND:
        case ERROR_INVALID_DRIVE:
            errno = ENOENT;
            break;
        case ERROR_ACCESS_DENIED:
        case ERROR_SHARING_VIOLATION:
        case ERROR_LOCK_VIOLATION:
            errno = EACCES;
            break;
        case ERROR_ALREADY_EXISTS:
        case ERROR_FILE_EXISTS:
            errno = EEXIST;
            break;
        case ERROR_DISK_FULL:
        case ERROR_HANDLE_DISK_FULL:
            errno = ENOSPC;
            break;
        case ERROR_NOT_SAME_DEVICE:
            errno = EXDEV;
            break;
        case ERROR_WRITE_PROTECT:
            errno = EROFS;
            break;
        case ERROR_FILENAME_EXCED_RANGE:
            errno = ENAMETOOLONG;
            break;
        default:
            errno = EIO;
            break;
    }
}

int open_wide(const std::string& path, int flags) {
    std::wstring wide;
    if (!widen(path, wide)) return -1;
    // Binary mode keeps the C runtime from translating line endings and from ending a read at
    // Ctrl-Z. _O_NOINHERIT keeps the handle out of child processes.
    return ::_wopen(wide.c_str(), flags | _O_BINARY | _O_NOINHERIT, _S_IREAD | _S_IWRITE);
}

FileStatus from_stat(const struct _stat64& st) {
    FileStatus result;
    result.exists = true;
    result.regular = (st.st_mode & _S_IFMT) == _S_IFREG;
    result.directory = (st.st_mode & _S_IFMT) == _S_IFDIR;
    result.size = static_cast<std::uint64_t>(st.st_size);
    return result;
}

}  // namespace

int open_read(const std::string& path) {
    return open_wide(path, _O_RDONLY);
}
int open_write(const std::string& path) {
    return open_wide(path, _O_WRONLY | _O_CREAT | _O_TRUNC);
}
int open_write_new(const std::string& path) {
    return open_wide(path, _O_WRONLY | _O_CREAT | _O_EXCL);
}

long read(int handle, char* data, std::size_t size) {
    // _read takes an unsigned int count and returns an int, so one call is capped at 0x40000000
    // bytes, which fits both. Larger requests come back short, and the caller has to loop.
    const unsigned int chunk = size > 0x40000000u ? 0x40000000u : static_cast<unsigned int>(size);
    return ::_read(handle, data, chunk);
}
long write(int handle, const char* data, std::size_t size) {
    // The same cap as in read(): a 3 GiB buffer needs at least three calls.
    const unsigned int chunk = size > 0x40000000u ? 0x40000000u : static_cast<unsigned int>(size);
    return ::_write(handle, data, chunk);
}
bool sync(int handle) {
    return ::_commit(handle) == 0;
}
bool close(int handle) {
    return ::_close(handle) == 0;
}

bool replace(const std::string& from, const std::string& to) {
    std::wstring wide_from, wide_to;
    if (!widen(from, wide_from) || !widen(to, wide_to)) return false;
    // Without MOVEFILE_COPY_ALLOWED a move to another volume fails, as rename() does on POSIX,
    // rather than turning into a copy that could stop halfway.
    if (::MoveFileExW(wide_from.c_str(), wide_to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return true;
    set_errno_from_last_error();
    return false;
}

bool remove(const std::string& path) {
    std::wstring wide;
    return widen(path, wide) && ::_wunlink(wide.c_str()) == 0;
}

bool sync_dir(const std::string&) {
    return true;  // MOVEFILE_WRITE_THROUGH already made the rename durable
}

bool make_dir(const std::string& path) {
    std::wstring wide;
    if (!widen(path, wide)) return false;
    if (::_wmkdir(wide.c_str()) == 0) return true;
    // is_directory() makes a system call of its own that may overwrite errno, so the code from the
    // failed creation is kept and put back. If a plain file holds the name, the caller sees
    // EEXIST.
    const int code = errno;
    if (is_directory(path)) return true;
    errno = code;
    return false;
}

// Any failure gives a default FileStatus with exists false, not just a missing file; errno tells
// the cases apart.
FileStatus status(const std::string& path) {
    std::wstring wide;
    struct _stat64 st {};
    if (!widen(path, wide) || ::_wstat64(wide.c_str(), &st) != 0) return {};
    return from_stat(st);
}

FileStatus status(int handle) {
    struct _stat64 st {};
    if (::_fstat64(handle, &st) != 0) return {};
    return from_stat(st);
}

// Text that isn't UTF-8 gives an empty path with errno set to EILSEQ, which make_dirs() relies on.
std::filesystem::path to_path(std::string_view utf8) {
    std::wstring wide;
    if (!widen(utf8, wide)) return {};
    return std::filesystem::path(wide);
}

#else

namespace {

FileStatus from_stat(const struct stat& st) {
    FileStatus result;
    result.exists = true;
    result.regular = S_ISREG(st.st_mode);
    result.directory = S_ISDIR(st.st_mode);
    result.size = static_cast<std::uint64_t>(st.st_size);
    return result;
}

int open_retrying(const std::string& path, int flags) {
    int fd = -1;
    do {
        // O_CLOEXEC keeps the descriptor out of programs started later. Mode 0600 matters only
        // when O_CREAT makes a new file.
        fd = ::open(path.c_str(), flags | O_CLOEXEC, 0600);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

}  // namespace

int open_read(const std::string& path) {
    // Opening a FIFO that has no writer would otherwise wait until one appears.
    const int fd = open_retrying(path, O_RDONLY | O_NONBLOCK);
    // Reads of a regular file then behave as usual; the flag only kept the open from waiting.
    if (fd >= 0) ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}
int open_write(const std::string& path) {
    return open_retrying(path, O_WRONLY | O_CREAT | O_TRUNC);
}
int open_write_new(const std::string& path) {
    return open_retrying(path, O_WRONLY | O_CREAT | O_EXCL);
}

// Only an interrupted call is repeated. A short count goes back to the caller as it is, and 0
// means the end of the file.
long read(int handle, char* data, std::size_t size) {
    ssize_t n = -1;
    do {
        n = ::read(handle, data, size);
    } while (n < 0 && errno == EINTR);
    return static_cast<long>(n);
}
long write(int handle, const char* data, std::size_t size) {
    ssize_t n = -1;
    do {
        n = ::write(handle, data, size);
    } while (n < 0 && errno == EINTR);
    return static_cast<long>(n);
}
bool sync(int handle) {
    return ::fsync(handle) == 0;
}
// Not repeated on EINTR, unlike read() and write(): Linux has already released the descriptor, so
// a second close could hit one opened in the meantime.
bool close(int handle) {
    return ::close(handle) == 0;
}

// rename() swaps the name in one step, so other processes find either the old file or the new one.
// Both paths must be on the same file system.
bool replace(const std::string& from, const std::string& to) {
    return ::rename(from.c_str(), to.c_str()) == 0;
}

bool remove(const std::string& path) {
    return ::unlink(path.c_str()) == 0;
}

// A rename changes the folder's own data, so the folder is what gets flushed. O_DIRECTORY makes
// the open fail for anything else.
bool sync_dir(const std::string& dir) {
    const int fd = open_retrying(dir, O_RDONLY | O_DIRECTORY);
    if (fd < 0) return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

bool make_dir(const std::string& path) {
    if (::mkdir(path.c_str(), 0700) == 0) return true;
    // Saved for the same reason as in the Windows branch: the check below may change errno.
    const int code = errno;
    if (is_directory(path)) return true;
    errno = code;
    return false;
}

FileStatus status(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return {};
    return from_stat(st);
}

FileStatus status(int handle) {
    struct stat st {};
    if (::fstat(handle, &st) != 0) return {};
    return from_stat(st);
}

std::filesystem::path to_path(std::string_view utf8) {
    return std::filesystem::path(utf8);
}

#endif

bool make_dirs(const std::string& path) {
    if (path.empty()) {
        errno = ENOENT;
        return false;
    }
    const std::filesystem::path native = to_path(path);
    // An empty result here means the conversion failed and has already set errno.
    if (native.empty()) return false;
    std::error_code ec;
    std::filesystem::create_directories(native, ec);
    // The outcome is judged by what exists now, because create_directories() also returns false
    // when the folder was already there.
    if (is_directory(path)) return true;
    // default_error_condition() maps a system code, such as a Win32 one, to its portable errno
    // value where it knows one.
    errno = ec ? ec.default_error_condition().value() : ENOTDIR;
    return false;
}

std::string from_path(const std::filesystem::path& path) {
    // u8string() is UTF-8 on every system but holds char8_t, so the bytes are copied into a plain
    // string.
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

}  // namespace eng::native
