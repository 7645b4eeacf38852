#include "engine/files.h"

#include <SDL.h>

#include <cerrno>

namespace eng {
namespace {

std::string& root_storage() {
    static std::string root;
    return root;
}

std::string& user_storage() {
    static std::string dir;
    return dir;
}

std::string strip_trailing_separator(std::string dir) {
    while (dir.size() > 1 && (dir.back() == '/' || dir.back() == '\\')) dir.pop_back();
    return dir;
}

}  // namespace

void set_data_root(std::string root) {
    root_storage() = strip_trailing_separator(std::move(root));
}
const std::string& data_root() {
    return root_storage();
}

std::string data_path(std::string_view relative) {
    if (root_storage().empty()) return std::string(relative);
    std::string path = root_storage();
    path += '/';
    path += relative;
    return path;
}

FileData read_file(const std::string& full_path) {
    FileData result;
    errno = 0;
    SDL_RWops* rw = SDL_RWFromFile(full_path.c_str(), "rb");
    if (!rw) {
        result.error_code = errno != 0 ? errno : ENOENT;
        return result;
    }
    const Sint64 size = SDL_RWsize(rw);
    if (size > 0) {
        result.bytes.resize(static_cast<size_t>(size));
        size_t done = 0;
        while (done < result.bytes.size()) {
            const size_t n = SDL_RWread(rw, result.bytes.data() + done, 1, result.bytes.size() - done);
            if (n == 0) break;
            done += n;
        }
        result.bytes.resize(done);
    } else {
        // Size unknown (a stream): read in chunks.
        char buffer[4096];
        size_t n = 0;
        while ((n = SDL_RWread(rw, buffer, 1, sizeof buffer)) > 0) result.bytes.append(buffer, n);
    }
    SDL_RWclose(rw);
    result.ok = true;
    return result;
}

FileData read_data_file(std::string_view relative_path) {
    return read_file(data_path(relative_path));
}

bool data_file_exists(std::string_view relative_path) {
    SDL_RWops* rw = SDL_RWFromFile(data_path(relative_path).c_str(), "rb");
    if (!rw) return false;
    SDL_RWclose(rw);
    return true;
}

void set_user_dir(std::string dir) {
    user_storage() = strip_trailing_separator(std::move(dir));
}

const std::string& user_dir() {
    if (user_storage().empty()) {
        if (char* pref = SDL_GetPrefPath("casenotes", "casenotes")) {
            std::string dir(pref);
            SDL_free(pref);
            user_storage() = strip_trailing_separator(std::move(dir));
        } else {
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
