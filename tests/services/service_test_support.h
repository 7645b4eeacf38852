#pragma once
// Small guards for service tests: a fresh temporary folder, and the global data root,
// user folder and log echo restored afterwards.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/files.h"
#include "engine/log.h"

namespace test_support {

class TempDir {
public:
    TempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "casenotes-test-XXXXXX").string();
        if (char* made = ::mkdtemp(pattern.data())) path_ = made;
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::string& path() const { return path_; }
    std::string file(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

// Uses a fresh temporary folder as the per-user folder.
class UserDir {
public:
    UserDir() { eng::set_user_dir(dir_.path()); }
    ~UserDir() { eng::set_user_dir(""); }
    const TempDir& dir() const { return dir_; }
    std::string file(const std::string& name) const { return dir_.file(name); }

private:
    TempDir dir_;
};

class DataRoot {
public:
    explicit DataRoot(const std::string& root) : saved_(eng::data_root()) { eng::set_data_root(root); }
    ~DataRoot() { eng::set_data_root(saved_); }

private:
    std::string saved_;
};

struct QuietLog {
    QuietLog() { eng::set_log_echo(false); }
    ~QuietLog() { eng::set_log_echo(true); }
};

inline std::string read_bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

inline void write_bytes(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

}  // namespace test_support
