#pragma once
// The one reader of files under the data root and the per-user folder. It takes only regular
// files (a directory, a FIFO or a device is refused by name), never blocks in open (a FIFO with
// no writer would hang the start for ever), and reads at most the cap of the file's kind, so a
// damaged install or a link to /dev/zero can never make the game read until memory runs out.
// Packaged data falls back to SDL_RWops where the data is no file (inside an Android APK).
// Large data files can be viewed instead of read: mapped where the system allows, so a start
// reads only the pages it touches and copies nothing.

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

namespace eng {

// Every file the game reads is of one of these kinds; the caps below are the only place the
// limits are written. Each is generous (tens to thousands of times what we ship) but bounded.
enum class FileKind {
    SAVE,     // save_game.dat, save_backup.dat: a few hundred bytes         cap 64 KiB
    CONFIG,   // case list, answer table, tutorial configuration (JSON)      cap 16 MiB
    LAYOUT,   // scene layouts and skeleton rigs (JSON)                      cap 4 MiB
    PICTURE,  // PNG and JPEG pictures, before decoding                      cap 32 MiB
    SOUND,    // sound effects and music                                     cap 64 MiB
    FONT,     // OpenType fonts                                              cap 64 MiB
    SCRIPT,   // scripted runs (--script)                                    cap 4 MiB
};

std::size_t file_size_cap(FileKind kind);
// The kind's name for log lines ("存档", "配置", ...).
const char* file_kind_name(FileKind kind);

enum class FileStatus {
    OK,
    NOT_FOUND,    // no such file
    OPEN_FAILED,  // it exists but cannot be opened (permissions, too many open files, ...)
    NOT_REGULAR,  // a directory, FIFO, socket or device
    TOO_LARGE,    // more bytes than the kind's cap
    READ_FAILED,  // an error while reading
};

struct FileOutcome {
    bool ok = false;
    FileStatus status = FileStatus::NOT_FOUND;
    int error_code = 0;  // errno-style code of a failed open or read, 0 otherwise
    // One line naming the path and what went wrong; empty on success.
    std::string reason;
    // Anything but a plainly absent file: callers that stay silent about a missing file
    // (the save files on a first start) still log `reason` for these.
    bool refused() const { return !ok && status != FileStatus::NOT_FOUND; }
};

struct FileData : FileOutcome {
    std::string bytes;
};

// A whole file's bytes, read-only, alive while anyone holds them, followed by at least the
// padding asked for of readable bytes (parsers such as simdjson read ahead of their input).
// A mapped file's pages come from the system's file cache, so a file cut short while it is held
// would fault on the lost pages: readers ask intact() before they touch bytes again after a
// while (the user folder is always read, never viewed).
class FileBytes {
public:
    virtual ~FileBytes() = default;
    std::string_view text() const { return text_; }
    std::size_t readable_past_end() const { return readable_past_end_; }
    // Hands the resident memory of text()[from, to) back to the system where it can come back
    // from the file (whole pages of a mapping), so a pass over a large file need not hold it
    // all. The bytes never change; those read into memory stay.
    virtual void release(std::size_t from, std::size_t to) const;
    // False once the file behind a mapping is shorter than the text; bytes in memory always are.
    virtual bool intact() const;

protected:
    FileBytes(std::string_view text, std::size_t readable_past_end)
        : text_(text), readable_past_end_(readable_past_end) {}

private:
    std::string_view text_;
    std::size_t readable_past_end_;
};

struct FileView : FileOutcome {
    std::shared_ptr<const FileBytes> bytes;  // set when ok
    std::string_view text() const { return bytes ? bytes->text() : std::string_view(); }
};

void set_data_root(std::string root);
const std::string& data_root();
// Joins the data root and a relative path.
std::string data_path(std::string_view relative);

FileData read_data_file(std::string_view relative_path, FileKind kind);
// The first `at_most` bytes only (fewer when the file is shorter); refused as the whole file is.
FileData read_data_file_head(std::string_view relative_path, FileKind kind, std::size_t at_most);
// True for a regular file (or a packaged asset) at the relative path; never opens a FIFO.
bool data_file_exists(std::string_view relative_path);
// Reads any file by its full path.
FileData read_file(const std::string& full_path, FileKind kind);
FileData read_file_head(const std::string& full_path, FileKind kind, std::size_t at_most);
// The whole file as a view with `padding` readable bytes past its end, refused as a read is.
// Mapped where possible; read into memory otherwise (Windows, packaged assets, a failed map).
FileView view_data_file(std::string_view relative_path, FileKind kind, std::size_t padding);
FileView view_file(const std::string& full_path, FileKind kind, std::size_t padding);
// False where view_file always reads into memory.
bool files_can_be_mapped();
// Bytes already in memory as file bytes, for readers that take either.
std::shared_ptr<const FileBytes> bytes_in_memory(std::string bytes, std::size_t padding);

// The per-user folder, ending without a separator. Defaults to SDL_GetPrefPath("casenotes", "casenotes").
void set_user_dir(std::string dir);
const std::string& user_dir();
std::string user_path(std::string_view file_name);

}  // namespace eng
