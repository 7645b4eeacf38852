#pragma once
// A fresh, empty folder under the system's temp folder, removed with everything in it at the end
// of its scope. Portable: unique by a random name taken with create_directory, not mkdtemp.

#include <filesystem>
#include <random>
#include <string>
#include <system_error>

#include "engine/native_file.h"

namespace test_support {

class TempDir {
public:
    // `tag` becomes part of the name; it may hold any UTF-8 text.
    explicit TempDir(const std::string& tag = "test") {
        std::error_code ec;
        const std::filesystem::path base = std::filesystem::temp_directory_path(ec);
        std::random_device seed;
        std::mt19937_64 pick(seed());
        for (int attempt = 0; attempt < 100 && path_.empty(); ++attempt) {
            const std::filesystem::path candidate =
                base / eng::native::to_path("casenotes-" + tag + "-" + std::to_string(pick() % 1000000000u));
            if (std::filesystem::create_directory(candidate, ec)) path_ = eng::native::from_path(candidate);
        }
    }
    ~TempDir() {
        std::error_code ec;
        if (!path_.empty()) std::filesystem::remove_all(eng::native::to_path(path_), ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    // The folder as UTF-8, with '/' before the names added by file().
    const std::string& path() const { return path_; }
    std::string file(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

}  // namespace test_support
