#pragma once
// Pictures decoded on worker threads while the main thread goes on: a scene switch asks for the
// next scene's pictures as its cover starts, and the wipe hides the time they take. The bytes are
// read on the main thread (Android reads packaged files through JNI); workers run only the PNG
// decoder over them and touch neither SDL nor the log, so a job is all they share, under its lock.

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/png_codec.h"

namespace eng {

// One picture file's bytes on their way to pixels.
class DecodeJob {
public:
    explicit DecodeJob(std::string bytes) : bytes_(std::move(bytes)) {}
    DecodeJob(const DecodeJob&) = delete;
    DecodeJob& operator=(const DecodeJob&) = delete;

    // The pixels, once: decoded here when no worker has begun (no waiting on a queue), waited
    // for when one has. Empty with `error` set when the bytes are no picture or it was taken.
    PngPixels take(std::string& error);
    // A worker's turn: decodes unless the job was taken or cancelled meanwhile.
    void run();
    // No one wants the pixels any more: a worker that has not begun skips the job.
    void cancel();

private:
    enum class State { QUEUED, RUNNING, DONE, TAKEN };
    // Runs the decoder outside the lock, the state RUNNING meanwhile.
    void decode(std::unique_lock<std::mutex>& lock);

    std::mutex mutex_;
    std::condition_variable done_;
    State state_ = State::QUEUED;
    std::string bytes_;
    PngPixels pixels_;
    std::string error_;
};

// A few worker threads, started with the first job, joined when the pool goes. They run below
// the main thread's priority, so a frame is not slowed by the decodes that wait for it.
class DecodePool {
public:
    // At least one worker; by default one fewer than the cores, at most three (the main thread
    // keeps a core, and a switch rarely has more than three large pictures).
    explicit DecodePool(int workers = default_workers());
    ~DecodePool();
    DecodePool(const DecodePool&) = delete;
    DecodePool& operator=(const DecodePool&) = delete;

    // Queues the job for a worker. Where no thread can be started the job stays with its owner,
    // who decodes it on taking it.
    void submit(std::shared_ptr<DecodeJob> job);
    static int default_workers();

private:
    void work();

    const int workers_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::shared_ptr<DecodeJob>> queue_;
    bool stopping_ = false;
    // Touched by the owning thread only.
    std::vector<std::thread> threads_;
    bool no_threads_ = false;  // the system would not start one
};

}  // namespace eng
