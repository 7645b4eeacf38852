#pragma once
// Small guards for service tests: a fresh temporary folder, and the global data root,
// user folder and log echo restored afterwards.

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/files.h"
#include "engine/log.h"
#include "support/temp_dir.h"

namespace test_support {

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
    std::ifstream in(eng::native::to_path(path), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

inline void write_bytes(const std::string& path, const std::string& bytes) {
    std::ofstream out(eng::native::to_path(path), std::ios::binary | std::ios::trunc);
    out << bytes;
}

}  // namespace test_support
