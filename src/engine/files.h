#pragma once
// The one reader of files under the data root and the per-user folder. It takes only regular
// files (a directory, a FIFO or a device is refused by name), never blocks in open (a FIFO with
// no writer would hang the start for ever), and reads at most the cap of the file's kind, so a
// damaged install or a link to /dev/zero can never make the game read until memory runs out.
// Packaged data falls back to SDL_RWops where the data is no file (inside an Android APK).

#include <cstddef>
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

struct FileData {
    bool ok = false;
    FileStatus status = FileStatus::NOT_FOUND;
    std::string bytes;
    int error_code = 0;  // errno-style code of a failed open or read, 0 otherwise
    // One line naming the path and what went wrong; empty on success.
    std::string reason;
    // Anything but a plainly absent file: callers that stay silent about a missing file
    // (the save files on a first start) still log `reason` for these.
    bool refused() const { return !ok && status != FileStatus::NOT_FOUND; }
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

// The per-user folder, ending without a separator. Defaults to SDL_GetPrefPath("casenotes", "casenotes").
void set_user_dir(std::string dir);
const std::string& user_dir();
std::string user_path(std::string_view file_name);

}  // namespace eng
