#pragma once
// Packaged data read through SDL_RWops (works inside an Android APK) from the data root,
// and the per-user data folder. Paths given to read_data_file are relative to the data root.

#include <optional>
#include <string>
#include <string_view>

namespace eng {

struct FileData {
    bool ok = false;
    std::string bytes;
    int error_code = 0;  // errno-style code of a failed open, 0 on success
};

void set_data_root(std::string root);
const std::string& data_root();
// Joins the data root and a relative path.
std::string data_path(std::string_view relative);

FileData read_data_file(std::string_view relative_path);
bool data_file_exists(std::string_view relative_path);
// Reads any file by its full path through SDL_RWops.
FileData read_file(const std::string& full_path);

// The per-user folder, ending without a separator. Defaults to SDL_GetPrefPath("casenotes", "casenotes").
void set_user_dir(std::string dir);
const std::string& user_dir();
std::string user_path(std::string_view file_name);

}  // namespace eng
