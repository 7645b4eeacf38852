/*
 * Loads files by kind, each kind with its own size cap, and reports failures as a status, an errno
 * value and a readable reason. Reads from the file system pass through open_checked, which hands
 * over a verified handle; read_open_file or a MappedBytes object then owns that handle and closes
 * it. Views add readable padding after the text, from spare string capacity or from extra mapped
 * pages. On Android a relative path that is not found is tried again as a packaged asset. The data
 * root and user directory are shared statics without a lock, so set them before other threads
 * resolve paths.
 */
#include "engine/files.h"

#include <SDL.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/types.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>

#include "engine/native_file.h"

#ifdef _WIN32
#include <io.h>
#else
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace eng {
namespace {

constexpr std::size_t KIB = 1024;
constexpr std::size_t MIB = 1024 * KIB;
constexpr std::size_t READ_CHUNK = 64 * KIB;

// A function-local static is built on first use, so code that runs during static initialisation
// can already call this.
std::string& root_storage() {
    static std::string root;
    return root;
}

std::string& user_storage() {
    static std::string dir;
    return dir;
}

// Stops at one character so that the root "/" survives; "/data//" becomes "/data".
std::string strip_trailing_separator(std::string dir) {
    while (dir.size() > 1 && (dir.back() == '/' || dir.back() == '\\')) dir.pop_back();
    return dir;
}

std::string system_error(int code) {
    return std::strerror(code);
}

FileData failure(FileStatus status, int code, std::string reason) {
    FileData result;
    result.status = status;
    result.error_code = code;
    result.reason = std::move(reason);
    return result;
}

// A negative size means the total is unknown because reading stopped once past the cap; the
// message then gives no byte count.
FileData too_large(const std::string& path, FileKind kind, long long size) {
    std::string line = "拒绝读取 " + path + ": ";
    line += size >= 0 ? "有 " + std::to_string(size) + " 字节，" : std::string("内容");
    line += "超过" + std::string(file_kind_name(kind)) + "文件的上限 " + std::to_string(file_size_cap(kind)) +
            " 字节";
    return failure(FileStatus::TOO_LARGE, EFBIG, std::move(line));
}

FileData open_failure(const std::string& path, int code) {
    // Only these two codes become NOT_FOUND, the status that triggers the packaged-asset retry. A
    // permission error, for example, stays OPEN_FAILED and is reported as it is.
    if (code == ENOENT || code == ENOTDIR) return failure(FileStatus::NOT_FOUND, code, "文件不存在: " + path);
    return failure(FileStatus::OPEN_FAILED, code, "无法打开文件 " + path + ": " + system_error(code));
}

#ifdef _WIN32
using Stat = struct _stat64;
// Paths are UTF-8: the wide-character calls, never the ANSI ones.
int stat_path(const std::string& path, Stat* st) {
    const std::filesystem::path wide = native::to_path(path);
    if (wide.empty()) {
        // The converted path is empty either because the input was or because it could not be
        // converted. The second case gets EILSEQ, so open_failure does not report it as a missing
        // file.
        errno = path.empty() ? ENOENT : EILSEQ;
        return -1;
    }
    return ::_wstat64(wide.c_str(), st);
}
int fstat_handle(int fd, Stat* st) {
    return ::_fstat64(fd, st);
}
int open_read(const std::string& path) {
    return native::open_read(path);
}
long read_some(int fd, char* buffer, std::size_t size) {
    // Callers ask for at most READ_CHUNK bytes, so the narrowing cast loses nothing.
    return ::_read(fd, buffer, static_cast<unsigned int>(size));
}
void close_handle(int fd) {
    ::_close(fd);
}
bool is_regular(const Stat& st) {
    return (st.st_mode & _S_IFMT) == _S_IFREG;
}
const char* kind_of_special(const Stat& st) {
    if ((st.st_mode & _S_IFMT) == _S_IFDIR) return "目录";
    if ((st.st_mode & _S_IFMT) == _S_IFCHR) return "设备";
    return "特殊文件";
}
#else
using Stat = struct stat;
int stat_path(const std::string& path, Stat* st) {
    return ::stat(path.c_str(), st);
}
int fstat_handle(int fd, Stat* st) {
    return ::fstat(fd, st);
}
int open_read(const std::string& path) {
    // Non-blocking: opening a FIFO for reading would otherwise wait for a writer. The type is
    // checked on the open handle before the first read.
    int fd = -1;
    do {
        // O_NOCTTY keeps a terminal from becoming the controlling one, and O_CLOEXEC keeps the
        // handle out of programs started later. A signal can interrupt the call before it
        // finishes, hence the retry.
        fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    return fd;
}
long read_some(int fd, char* buffer, std::size_t size) {
    ssize_t n = -1;
    do {
        n = ::read(fd, buffer, size);
    } while (n < 0 && errno == EINTR);
    return static_cast<long>(n);
}
void close_handle(int fd) {
    ::close(fd);
}
bool is_regular(const Stat& st) {
    return S_ISREG(st.st_mode);
}
const char* kind_of_special(const Stat& st) {
    if (S_ISDIR(st.st_mode)) return "目录";
    if (S_ISFIFO(st.st_mode)) return "管道(FIFO)";
    if (S_ISCHR(st.st_mode)) return "字符设备";
    if (S_ISBLK(st.st_mode)) return "块设备";
    if (S_ISSOCK(st.st_mode)) return "套接字";
    return "特殊文件";
}
#endif

FileData not_regular(const std::string& path, const Stat& st) {
    return failure(FileStatus::NOT_REGULAR, EINVAL,
                   "拒绝读取 " + path + ": 它是" + kind_of_special(st) + "，不是普通文件");
}

// Looks before it opens (a device is never opened at all), then checks the open handle again,
// since the name may have been replaced in between. On success `fd` is open and `size` is the
// handle's size (-1 when it reports none).
FileData open_checked(const std::string& path, FileKind kind, int& fd, long long& size) {
    const std::size_t cap = file_size_cap(kind);
    Stat st{};
    if (stat_path(path, &st) != 0) return open_failure(path, errno);
    if (!is_regular(st)) return not_regular(path, st);
    if (st.st_size > static_cast<long long>(cap)) return too_large(path, kind, st.st_size);

    fd = open_read(path);
    if (fd < 0) return open_failure(path, errno);
    // After a refusal fd goes back to -1, so the caller is never left with the number of a closed
    // handle.
    if (fstat_handle(fd, &st) != 0 || !is_regular(st)) {
        FileData refused = not_regular(path, st);
        close_handle(fd);
        fd = -1;
        return refused;
    }
    // The cap is tested again on the handle because the file may have grown or been replaced since
    // the first look.
    if (st.st_size > static_cast<long long>(cap)) {
        close_handle(fd);
        fd = -1;
        return too_large(path, kind, st.st_size);
    }
    // Zero is reported as unknown, since some special file systems give length 0 for files that do
    // have content. Such files are read until the end instead of being mapped.
    size = st.st_size > 0 ? static_cast<long long>(st.st_size) : -1;
    FileData opened;
    opened.ok = true;
    opened.status = FileStatus::OK;
    return opened;
}

// Reads an open handle and closes it. At most `wanted` bytes are read (a picture's header); the
// cap is checked on the whole file all the same, so a file refused whole is refused when only
// its head is asked for.
FileData read_open_file(const std::string& path, FileKind kind, int fd, long long size, std::size_t wanted) {
    const std::size_t cap = file_size_cap(kind);
    FileData result;
    // A file may grow while it is read, or report no size at all: the cap holds either way.
    // One chunk of room past the size, so the read that finds the end does not regrow (and copy) it.
    const std::size_t chunk = std::min(READ_CHUNK, wanted);
    // For a 100,000-byte file read whole this reserves 165,536 bytes. The reads bring 65,536 and
    // 34,464 bytes, and the third, which finds the end, still fits in the reserved space.
    result.bytes.reserve(std::min(static_cast<std::size_t>(size > 0 ? size : 0), wanted) + chunk);
    std::size_t done = 0;
    while (done < wanted) {
        if (result.bytes.size() < done + chunk) result.bytes.resize(done + chunk);
        const long n = read_some(fd, result.bytes.data() + done, std::min(chunk, wanted - done));
        if (n < 0) {
            // errno is saved first because closing the handle may overwrite it.
            const int code = errno;
            close_handle(fd);
            return failure(FileStatus::READ_FAILED, code, "读取文件失败 " + path + ": " + system_error(code));
        }
        if (n == 0) break;
        done += static_cast<std::size_t>(n);
        // A file of exactly the cap's size passes; one byte more is refused.
        if (done > cap) {
            close_handle(fd);
            return too_large(path, kind, -1);
        }
    }
    close_handle(fd);
    // Cuts off the zero-filled room that the last resize added beyond the bytes really read.
    result.bytes.resize(done);
    result.ok = true;
    result.status = FileStatus::OK;
    return result;
}

FileData read_from_file_system(const std::string& path, FileKind kind, std::size_t wanted) {
    int fd = -1;
    long long size = -1;
    FileData opened = open_checked(path, kind, fd, size);
    if (!opened.ok) return opened;
    return read_open_file(path, kind, fd, size, wanted);
}

// Bytes read into memory: the string's spare capacity is the padding.
class ReadBytes final : public FileBytes {
public:
    static std::shared_ptr<const FileBytes> make(std::string bytes, std::size_t padding) {
        // Growing has to happen before the view is taken, because a reallocation would move the
        // characters.
        if (bytes.capacity() - bytes.size() < padding) bytes.reserve(bytes.size() + padding);
        // The string reaches its final place on the heap before FileBytes takes a view of it.
        // Short strings keep their characters inside the object, so moving it later would leave
        // the view pointing at the old place.
        auto owned = std::make_shared<std::string>(std::move(bytes));
        return std::shared_ptr<const FileBytes>(new ReadBytes(std::move(owned)));
    }

private:
    // The base class is initialised before bytes_, so the string is still reachable through the
    // parameter when its view and capacity are read; the move comes after.
    explicit ReadBytes(std::shared_ptr<std::string> bytes)
        : FileBytes(*bytes, bytes->capacity() - bytes->size()), bytes_(std::move(bytes)) {}
    std::shared_ptr<std::string> bytes_;
};

FileView view_of(FileData read, std::size_t padding) {
    FileView view;
    // Moves only the outcome part, so read.bytes is still intact for the next line. A failed read
    // leaves the view's bytes unset.
    static_cast<FileOutcome&>(view) = std::move(static_cast<FileOutcome&>(read));
    if (view.ok) view.bytes = ReadBytes::make(std::move(read.bytes), padding);
    return view;
}

#ifndef _WIN32
std::size_t page_size() {
    static const std::size_t size = [] {
        const long page = ::sysconf(_SC_PAGESIZE);
        return page > 0 ? static_cast<std::size_t>(page) : std::size_t{4096};
    }();
    return size;
}

// Integer rounding to a multiple: 5000 with pages of 4096 gives 8192.
std::size_t round_up(std::size_t n, std::size_t to) {
    return (n + to - 1) / to * to;
}

// A file mapped read-only into a reserved span of zero pages: the padding past its end is always
// mapped memory, even when the file ends exactly on a page boundary.
class MappedBytes final : public FileBytes {
public:
    // Takes the handle, kept open to watch the file's length.
    static std::shared_ptr<const FileBytes> map(int fd, std::size_t size, std::size_t padding) {
        // A 4096-byte file with 64 bytes of padding and 4096-byte pages reserves 8192. The file
        // then replaces the first page and the second stays zero-filled.
        const std::size_t span = round_up(size + padding, page_size());
        void* region = ::mmap(nullptr, span, PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        // On failure the handle stays open and still belongs to the caller, which goes on to read
        // the file through it. Ownership passes only when an object is returned.
        if (region == MAP_FAILED) return nullptr;
        if (::mmap(region, size, PROT_READ, MAP_PRIVATE | MAP_FIXED, fd, 0) == MAP_FAILED) {
            ::munmap(region, span);
            return nullptr;
        }
        return std::shared_ptr<const FileBytes>(new MappedBytes(fd, static_cast<char*>(region), size, span));
    }
    ~MappedBytes() override {
        ::munmap(region_, span_);
        close_handle(fd_);
    }
    // Touching a mapped page that lies wholly past the end of a shortened file raises SIGBUS. This
    // compares lengths only, so content changed in place goes unnoticed.
    bool intact() const override {
        Stat st{};
        return fstat_handle(fd_, &st) == 0 && st.st_size >= static_cast<long long>(text().size());
    }
    void release(std::size_t from, std::size_t to) const override {
        const std::size_t size = text().size();
        to = std::min(to, size);
        if (from >= to) return;
        // Rounds inward so that a page shared with text outside the range is kept. With 4096-byte
        // pages, releasing 5000 to 13000 in a longer file drops just 8192 to 12288.
        const std::size_t first = round_up(from, page_size());
        // The last page is let go whole once the text's end is reached: the rest is padding.
        const std::size_t last = to == size ? span_ : to / page_size() * page_size();
        if (first < last) ::madvise(region_ + first, last - first, MADV_DONTNEED);
    }

private:
    MappedBytes(int fd, char* region, std::size_t size, std::size_t span)
        : FileBytes(std::string_view(region, size), span - size), fd_(fd), region_(region), span_(span) {}
    int fd_;
    char* region_;
    std::size_t span_;
};
#endif

FileView view_from_file_system(const std::string& path, FileKind kind, std::size_t padding) {
    int fd = -1;
    long long size = -1;
    FileData opened = open_checked(path, kind, fd, size);
    if (!opened.ok) return view_of(std::move(opened), padding);
#ifndef _WIN32
    // A mapping of length zero is an error, so only a known, positive size is tried. If mapping
    // fails, control falls through to the plain read with the same open handle.
    if (size > 0) {
        if (auto mapped = MappedBytes::map(fd, static_cast<std::size_t>(size), padding)) {
            FileView view;
            view.ok = true;
            view.status = FileStatus::OK;
            view.bytes = std::move(mapped);
            return view;
        }
    }
#endif
    // Empty files, files that report no size and systems without mappings are read.
    return view_of(read_open_file(path, kind, fd, size, SIZE_MAX), padding);
}

#ifdef __ANDROID__
// Packaged data inside the APK is no file; SDL reads it through the asset manager. Assets are
// always plain data, so only the cap needs watching.
FileData read_packaged_asset(const std::string& path, FileKind kind, FileData not_found, std::size_t wanted) {
    SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
    // Returns the caller's original failure, so the reason still names the path that was first
    // looked for.
    if (!rw) return not_found;
    const std::size_t cap = file_size_cap(kind);
    const Sint64 size = SDL_RWsize(rw);
    // SDL gives a negative size when it cannot tell the length. That passes this test, and the
    // loop below enforces the cap on the bytes as they arrive.
    if (size > static_cast<Sint64>(cap)) {
        SDL_RWclose(rw);
        return too_large(path, kind, size);
    }
    FileData result;
    char buffer[4096];
    size_t n = 0;
    while (result.bytes.size() < wanted &&
           (n = SDL_RWread(rw, buffer, 1, std::min(sizeof buffer, wanted - result.bytes.size()))) > 0) {
        result.bytes.append(buffer, n);
        if (result.bytes.size() > cap) {
            SDL_RWclose(rw);
            return too_large(path, kind, -1);
        }
    }
    SDL_RWclose(rw);
    result.ok = true;
    result.status = FileStatus::OK;
    return result;
}

bool is_absolute(std::string_view path) {
    // A colon in second place marks a drive letter, as in "C:".
    return (!path.empty() && (path.front() == '/' || path.front() == '\\')) ||
           (path.size() > 1 && path[1] == ':');
}
#endif

}  // namespace

std::size_t file_size_cap(FileKind kind) {
    switch (kind) {
        case FileKind::SAVE:
            return 64 * KIB;
        case FileKind::CONFIG:
            return 16 * MIB;
        case FileKind::LAYOUT:
            return 4 * MIB;
        case FileKind::PICTURE:
            return 32 * MIB;
        case FileKind::SOUND:
            return 64 * MIB;
        case FileKind::FONT:
            return 64 * MIB;
        case FileKind::SCRIPT:
            return 4 * MIB;
    }
    // Reached only by a value outside the cases above; a cap of 0 then refuses any file with
    // content.
    return 0;
}

const char* file_kind_name(FileKind kind) {
    switch (kind) {
        case FileKind::SAVE:
            return "存档";
        case FileKind::CONFIG:
            return "配置";
        case FileKind::LAYOUT:
            return "布局";
        case FileKind::PICTURE:
            return "图片";
        case FileKind::SOUND:
            return "声音";
        case FileKind::FONT:
            return "字体";
        case FileKind::SCRIPT:
            return "脚本";
    }
    return "未知";
}

void set_data_root(std::string root) {
    root_storage() = strip_trailing_separator(std::move(root));
}
const std::string& data_root() {
    return root_storage();
}

std::string data_path(std::string_view relative) {
    // Without a root the path stays relative to the working directory. On Android that also keeps
    // it open to the packaged-asset lookup, which skips absolute paths.
    if (root_storage().empty()) return std::string(relative);
    std::string path = root_storage();
    path += '/';
    path += relative;
    return path;
}

FileData read_file(const std::string& full_path, FileKind kind) {
    return read_file_head(full_path, kind, SIZE_MAX);
}

// With at_most 0 the path is still opened and checked, and success comes back with no bytes.
FileData read_file_head(const std::string& full_path, FileKind kind, std::size_t at_most) {
    if (full_path.empty()) return failure(FileStatus::NOT_FOUND, ENOENT, "文件路径为空");
    FileData result = read_from_file_system(full_path, kind, at_most);
#ifdef __ANDROID__
    if (result.status == FileStatus::NOT_FOUND && !is_absolute(full_path))
        return read_packaged_asset(full_path, kind, std::move(result), at_most);
#endif
    return result;
}

// A no-op by default: bytes held in a string have no pages to give back one by one.
void FileBytes::release(std::size_t, std::size_t) const {}

// Bytes copied into memory no longer depend on the file, so a later change to it cannot affect
// them.
bool FileBytes::intact() const {
    return true;
}

std::shared_ptr<const FileBytes> bytes_in_memory(std::string bytes, std::size_t padding) {
    return ReadBytes::make(std::move(bytes), padding);
}

// Answers for the platform, not for a given view: even where this is true, empty files and failed
// mappings end up as bytes in memory.
bool files_can_be_mapped() {
#ifdef _WIN32
    return false;
#else
    return true;
#endif
}

FileView view_file(const std::string& full_path, FileKind kind, std::size_t padding) {
    if (full_path.empty()) return view_of(failure(FileStatus::NOT_FOUND, ENOENT, "文件路径为空"), padding);
    FileView result = view_from_file_system(full_path, kind, padding);
#ifdef __ANDROID__
    if (result.status == FileStatus::NOT_FOUND && !is_absolute(full_path)) {
        FileData not_found;
        // Copies only the outcome, because the asset reader returns a FileData and needs the first
        // failure in that form.
        static_cast<FileOutcome&>(not_found) = result;
        return view_of(read_packaged_asset(full_path, kind, std::move(not_found), SIZE_MAX), padding);
    }
#endif
    return result;
}

FileView view_data_file(std::string_view relative_path, FileKind kind, std::size_t padding) {
    return view_file(data_path(relative_path), kind, padding);
}

FileData read_data_file(std::string_view relative_path, FileKind kind) {
    return read_file(data_path(relative_path), kind);
}

FileData read_data_file_head(std::string_view relative_path, FileKind kind, std::size_t at_most) {
    return read_file_head(data_path(relative_path), kind, at_most);
}

bool data_file_exists(std::string_view relative_path) {
    const std::string path = data_path(relative_path);
    Stat st{};
    // A directory or device at this path counts as not existing, in line with the readers, which
    // refuse them. On Android a failed stat leads to a trial open as an asset.
    if (stat_path(path, &st) == 0) return is_regular(st);
#ifdef __ANDROID__
    if (!is_absolute(path)) {
        SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
        if (!rw) return false;
        SDL_RWclose(rw);
        return true;
    }
#endif
    return false;
}

void set_user_dir(std::string dir) {
    user_storage() = strip_trailing_separator(std::move(dir));
}

const std::string& user_dir() {
    // Resolved on first use and then cached. An earlier set_user_dir call avoids the SDL lookup,
    // and setting an empty string makes the next call look it up again.
    if (user_storage().empty()) {
        if (char* pref = SDL_GetPrefPath("casenotes", "casenotes")) {
            std::string dir(pref);
            // SDL allocates the returned string, so it is copied first and then released with
            // SDL's own function.
            SDL_free(pref);
            user_storage() = strip_trailing_separator(std::move(dir));
        } else {
            // With no preference directory available, the working directory is used and cached, so
            // later calls do not ask SDL again.
            user_storage() = ".";
        }
    }
    return user_storage();
}

std::string user_path(std::string_view file_name) {
    std::string path = user_dir();
    path += '/';
    path += file_name;
    return path;
}

}  // namespace eng
