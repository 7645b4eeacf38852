#pragma once
// Crash-safe file replacement: write a temporary file beside the target, flush and fsync it,
// rename it over the target, then fsync the folder. At every moment the target holds either
// its old bytes or the new ones. The temporary file has a name of its own for every write, made
// exclusively, so a stale entry of any kind (a file or a folder left by a crash or a user)
// can never block a save.

#include <chrono>
#include <string>
#include <string_view>

// The file-system calls the replacement needs, behind an interface so tests can stop a write
// at any single step, as a crash or power loss would.
class FileOps {
public:
    virtual ~FileOps() = default;
    // Creates `path` for writing only when nothing has that name yet; a handle >= 0, or -1.
    virtual int create_new(const std::string& path) = 0;
    // Bytes written (possibly fewer than asked), or -1.
    virtual long write(int handle, const char* data, std::size_t size) = 0;
    virtual bool sync(int handle) = 0;
    virtual bool close(int handle) = 0;
    virtual bool rename(const std::string& from, const std::string& to) = 0;
    // Makes a rename in the folder durable; true where the system has no such call.
    virtual bool sync_dir(const std::string& dir) = 0;
    virtual void remove(const std::string& path) = 0;
    // The system's error code (errno) of the last call that failed; 0 when there is none to tell.
    virtual int last_error() const { return 0; }
};

// The real file system.
FileOps& system_file_ops();

enum class AtomicWriteStatus {
    OK,
    OPEN_FAILED,   // no temporary file could be created; nothing changed
    WRITE_FAILED,  // writing, syncing or renaming failed; the target is unchanged
};

struct AtomicWriteResult {
    AtomicWriteStatus status = AtomicWriteStatus::OK;
    int error_code = 0;  // the system's error code of the failed step, 0 when unknown
    // One line naming the target, the step that failed and the system's error; empty when OK.
    std::string reason;
    bool ok() const { return status == AtomicWriteStatus::OK; }
};

AtomicWriteResult write_file_atomically(FileOps& ops, const std::string& path, std::string_view bytes);

// The prefix of every temporary name used beside `path` (the name goes on with a unique part).
std::string atomic_temp_prefix(const std::string& path);

// Removes the temporary files that interrupted writes of `path` left behind: regular files
// named by atomic_temp_prefix(path) and a unique part, unchanged for at least `min_age` (a
// younger one may belong to a write of another running copy of the game). Never `path` itself,
// a folder, a link or a name of any other form. Logs one line per file removed or refused;
// returns how many were removed.
int sweep_stale_temporaries(const std::string& path, std::chrono::seconds min_age);
