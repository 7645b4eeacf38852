#include "services/atomic_file.h"

#include <cerrno>
#include <cstdio>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

std::string parent_dir(const std::string& path) {
    const auto slash = path.find_last_of("/\\");
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

class SystemFileOps final : public FileOps {
public:
#ifdef _WIN32
    int open_write(const std::string& path) override {
        return ::_open(path.c_str(), _O_WRONLY | _O_CREAT | _O_TRUNC | _O_BINARY, _S_IREAD | _S_IWRITE);
    }
    long write(int handle, const char* data, std::size_t size) override {
        return ::_write(handle, data, static_cast<unsigned int>(size));
    }
    bool sync(int handle) override {
        return ::_commit(handle) == 0;
    }
    bool close(int handle) override {
        return ::_close(handle) == 0;
    }
    bool rename(const std::string& from, const std::string& to) override {
        return ::MoveFileExA(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) !=
               0;
    }
    bool sync_dir(const std::string&) override {
        return true;
    }  // MOVEFILE_WRITE_THROUGH covers it
    void remove(const std::string& path) override {
        ::_unlink(path.c_str());
    }
#else
    int open_write(const std::string& path) override {
        int fd = -1;
        do {
            fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        } while (fd < 0 && errno == EINTR);
        return fd;
    }
    long write(int handle, const char* data, std::size_t size) override {
        ssize_t n = -1;
        do {
            n = ::write(handle, data, size);
        } while (n < 0 && errno == EINTR);
        return static_cast<long>(n);
    }
    bool sync(int handle) override {
        return ::fsync(handle) == 0;
    }
    bool close(int handle) override {
        return ::close(handle) == 0;
    }
    bool rename(const std::string& from, const std::string& to) override {
        return ::rename(from.c_str(), to.c_str()) == 0;
    }
    bool sync_dir(const std::string& dir) override {
        const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd < 0) return false;
        const bool ok = ::fsync(fd) == 0;
        ::close(fd);
        return ok;
    }
    void remove(const std::string& path) override {
        ::unlink(path.c_str());
    }
#endif
};

}  // namespace

FileOps& system_file_ops() {
    static SystemFileOps ops;
    return ops;
}

std::string atomic_temp_path(const std::string& path) {
    return path + ".tmp";
}

AtomicWriteResult write_file_atomically(FileOps& ops, const std::string& path, std::string_view bytes) {
    const std::string temp = atomic_temp_path(path);
    const int handle = ops.open_write(temp);
    if (handle < 0) return AtomicWriteResult::OPEN_FAILED;

    bool ok = true;
    std::size_t done = 0;
    while (ok && done < bytes.size()) {
        const long n = ops.write(handle, bytes.data() + done, bytes.size() - done);
        if (n <= 0)
            ok = false;
        else
            done += static_cast<std::size_t>(n);
    }
    ok = ok && ops.sync(handle);
    ok = ops.close(handle) && ok;  // close even after a failure
    if (ok && !ops.rename(temp, path)) ok = false;
    if (!ok) {
        ops.remove(temp);
        return AtomicWriteResult::WRITE_FAILED;
    }
    // The new name is in place; syncing the folder makes it survive a power loss. A folder that
    // cannot be synced (some file systems refuse) leaves the file itself durable already.
    ops.sync_dir(parent_dir(path));
    return AtomicWriteResult::OK;
}
