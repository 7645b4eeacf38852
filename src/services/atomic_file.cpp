#include "services/atomic_file.h"

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

#ifdef _WIN32
#include <process.h>
#else
#include <unistd.h>
#endif

#include "engine/log.h"
#include "engine/native_file.h"

namespace {

std::string parent_dir(const std::string& path) {
    const auto slash = path.find_last_of("/\\");
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

// UTF-8 paths on every system (wide-character calls on Windows).
class SystemFileOps final : public FileOps {
public:
    int last_error() const override { return error_; }

    int create_new(const std::string& path) override { return keep(eng::native::open_write_new(path)); }
    long write(int handle, const char* data, std::size_t size) override {
        const long n = eng::native::write(handle, data, size);
        // A write that takes nothing (a full disk) reports no errno; name it.
        if (n == 0 && size > 0) error_ = ENOSPC;
        return keep(n);
    }
    bool sync(int handle) override { return keep_ok(eng::native::sync(handle)); }
    bool close(int handle) override { return keep_ok(eng::native::close(handle)); }
    bool rename(const std::string& from, const std::string& to) override {
        return keep_ok(eng::native::replace(from, to));
    }
    bool sync_dir(const std::string& dir) override { return eng::native::sync_dir(dir); }
    void remove(const std::string& path) override { eng::native::remove(path); }

private:
    // Remembers errno when a call failed, before anything else can overwrite it.
    template <typename T>
    T keep(T result) {
        if (result < 0) error_ = errno;
        return result;
    }
    bool keep_ok(bool ok) {
        if (!ok) error_ = errno;
        return ok;
    }
    int error_ = 0;
};

constexpr std::size_t UNIQUE_SUFFIX_LENGTH = 16;

// A name part that no earlier write of this process used, and unlikely for another process:
// the process id, a counter and the clock.
std::string unique_suffix(unsigned attempt) {
    static std::atomic<std::uint32_t> counter{0};
#ifdef _WIN32
    const auto pid = static_cast<std::uint32_t>(::_getpid());
#else
    const auto pid = static_cast<std::uint32_t>(::getpid());
#endif
    const auto now = static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    std::uint64_t mixed = (static_cast<std::uint64_t>(pid) << 32) ^ now ^
                          (counter++ * 0x9E3779B97F4A7C15ull) ^ (static_cast<std::uint64_t>(attempt) << 48);
    mixed ^= mixed >> 29;
    mixed *= 0xBF58476D1CE4E5B9ull;
    mixed ^= mixed >> 32;
    char text[UNIQUE_SUFFIX_LENGTH + 1];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(mixed));
    return text;
}

bool is_unique_suffix(std::string_view text) {
    if (text.size() != UNIQUE_SUFFIX_LENGTH) return false;
    for (const char c : text)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

std::string with_error(std::string line, int code) {
    line += ": ";
    line += code != 0 ? std::strerror(code) : "系统未给出原因";
    return line;
}

}  // namespace

FileOps& system_file_ops() {
    static SystemFileOps ops;
    return ops;
}

std::string atomic_temp_prefix(const std::string& path) {
    return path + ".tmp-";
}

AtomicWriteResult write_file_atomically(FileOps& ops, const std::string& path, std::string_view bytes) {
    // A name taken already (a stale temporary file, a folder, anything) is passed over for the next.
    constexpr unsigned ATTEMPTS = 8;
    std::string temp;
    int handle = -1;
    int open_error = 0;
    for (unsigned attempt = 0; attempt < ATTEMPTS && handle < 0; ++attempt) {
        temp = atomic_temp_prefix(path) + unique_suffix(attempt);
        handle = ops.create_new(temp);
        if (handle < 0) {
            open_error = ops.last_error();
            if (open_error != EEXIST) break;
        }
    }
    AtomicWriteResult result;
    if (handle < 0) {
        result.status = AtomicWriteStatus::OPEN_FAILED;
        result.error_code = open_error;
        result.reason = with_error("写入 " + path + " 失败(无法创建临时文件 " + temp + ")", open_error);
        return result;
    }

    const char* failed_step = nullptr;
    int error = 0;
    std::size_t done = 0;
    while (!failed_step && done < bytes.size()) {
        const long n = ops.write(handle, bytes.data() + done, bytes.size() - done);
        if (n <= 0) {
            failed_step = "写入";
            error = ops.last_error();
        } else {
            done += static_cast<std::size_t>(n);
        }
    }
    if (!failed_step && !ops.sync(handle)) {
        failed_step = "同步到磁盘";
        error = ops.last_error();
    }
    // Closed even after a failure.
    if (!ops.close(handle) && !failed_step) {
        failed_step = "关闭";
        error = ops.last_error();
    }
    if (!failed_step && !ops.rename(temp, path)) {
        failed_step = "改名替换";
        error = ops.last_error();
    }
    if (failed_step) {
        ops.remove(temp);
        result.status = AtomicWriteStatus::WRITE_FAILED;
        result.error_code = error;
        result.reason =
            with_error("写入 " + path + " 失败(" + failed_step + "临时文件 " + temp + " 时)", error);
        return result;
    }
    // The new name is in place; syncing the folder makes it survive a power loss. A folder that
    // cannot be synced (some file systems refuse) leaves the file itself durable already.
    ops.sync_dir(parent_dir(path));
    return result;
}

int sweep_stale_temporaries(const std::string& path, std::chrono::seconds min_age) {
    namespace fs = std::filesystem;
    const fs::path target = eng::native::to_path(path);
    const std::string prefix =
        eng::native::from_path(eng::native::to_path(atomic_temp_prefix(path)).filename());
    std::error_code ec;
    fs::directory_iterator it(target.parent_path().empty() ? fs::path(".") : target.parent_path(), ec);
    if (ec) return 0;  // no folder yet: nothing was ever written there
    const auto now = fs::file_time_type::clock::now();
    int removed = 0;
    for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
        const std::string name = eng::native::from_path(it->path().filename());
        if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) continue;
        if (!is_unique_suffix(std::string_view(name).substr(prefix.size()))) continue;
        std::error_code entry_ec;
        // The entry itself, not what a link points to.
        if (!fs::is_regular_file(it->symlink_status(entry_ec)) || entry_ec) continue;
        const auto changed = fs::last_write_time(it->path(), entry_ec);
        if (entry_ec || now - changed < min_age) continue;
        const std::string temp = eng::native::from_path(it->path());
        if (eng::native::remove(temp)) {
            ++removed;
            eng::log_info("清理中断写入留下的临时文件 " + temp);
        } else {
            eng::log_warn(with_error("无法删除中断写入留下的临时文件 " + temp, errno));
        }
    }
    return removed;
}
