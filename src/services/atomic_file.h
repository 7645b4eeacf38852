#pragma once
// Crash-safe file replacement: write a temporary file beside the target, flush and fsync it,
// rename it over the target, then fsync the folder. At every moment the target holds either
// its old bytes or the new ones.

#include <string>
#include <string_view>

// The file-system calls the replacement needs, behind an interface so tests can stop a write
// at any single step, as a crash or power loss would.
class FileOps {
public:
    virtual ~FileOps() = default;
    // Creates or truncates for writing; a handle >= 0, or -1.
    virtual int open_write(const std::string& path) = 0;
    // Bytes written (possibly fewer than asked), or -1.
    virtual long write(int handle, const char* data, std::size_t size) = 0;
    virtual bool sync(int handle) = 0;
    virtual bool close(int handle) = 0;
    virtual bool rename(const std::string& from, const std::string& to) = 0;
    // Makes a rename in the folder durable; true where the system has no such call.
    virtual bool sync_dir(const std::string& dir) = 0;
    virtual void remove(const std::string& path) = 0;
};

// The real file system.
FileOps& system_file_ops();

enum class AtomicWriteResult {
    OK,
    OPEN_FAILED,   // the temporary file could not be created; nothing changed
    WRITE_FAILED,  // writing, syncing or renaming failed; the target is unchanged
};

AtomicWriteResult write_file_atomically(FileOps& ops, const std::string& path, std::string_view bytes);

// The temporary name used beside `path`.
std::string atomic_temp_path(const std::string& path);
