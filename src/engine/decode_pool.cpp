/*
 * Decodes PNG bytes on a few background threads and lets the consumer do the work itself when no
 * worker has begun. The pool's queue only hands jobs out; each job's own state, read under its
 * lock, decides whether a worker or the taker decodes it. A job may therefore sit in the queue
 * after it was taken, and the worker that pops it later just moves on.
 */
#include "engine/decode_pool.h"

#include <algorithm>
#include <exception>

#if defined(_WIN32)
#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
#elif defined(__linux__)
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

namespace eng {
namespace {

// A worker gives way to the main thread: a frame must not wait on a decode that can.
void lower_this_thread_priority() {
#if defined(_WIN32)
    SetThreadPriority(GetCurrentThread(), THREAD_PRIORITY_BELOW_NORMAL);
#elif defined(__linux__)  // Android too; a thread id there names one thread
    setpriority(PRIO_PROCESS, static_cast<id_t>(syscall(SYS_gettid)), 10);
#endif
}

}  // namespace

void DecodeJob::decode(std::unique_lock<std::mutex>& lock) {
    // Set before the lock is released, so no other thread starts the same decode. The caller moves
    // the state on afterwards.
    state_ = State::RUNNING;
    const std::string bytes = std::move(bytes_);
    lock.unlock();
    std::string error;
    PngPixels pixels = decode_png_pixels(bytes, error);
    lock.lock();
    pixels_ = std::move(pixels);
    error_ = std::move(error);
}

PngPixels DecodeJob::take(std::string& error) {
    std::unique_lock lock(mutex_);
    if (state_ == State::QUEUED) {
        decode(lock);
        state_ = State::DONE;
    }
    // A job just decoded above is DONE and passes straight through, as does a cancelled one, which
    // is TAKEN and gets the error below.
    done_.wait(lock, [this] { return state_ != State::RUNNING; });
    if (state_ == State::TAKEN) {
        error = "taken already";
        return {};
    }
    state_ = State::TAKEN;
    error = std::move(error_);
    return std::move(pixels_);
}

void DecodeJob::run() {
    std::unique_lock lock(mutex_);
    if (state_ != State::QUEUED) return;
    decode(lock);
    state_ = State::DONE;
    done_.notify_all();
}

void DecodeJob::cancel() {
    std::lock_guard lock(mutex_);
    if (state_ != State::QUEUED) return;
    state_ = State::TAKEN;
    bytes_.clear();
    bytes_.shrink_to_fit();
}

int DecodePool::default_workers() {
    // The count may be 0 when unknown; that gives -1, which the clamp raises to 1. Eight cores
    // give 3.
    const int cores = static_cast<int>(std::thread::hardware_concurrency());
    return std::clamp(cores - 1, 1, 3);
}

DecodePool::DecodePool(int workers) : workers_(std::max(workers, 1)) {}

DecodePool::~DecodePool() {
    std::deque<std::shared_ptr<DecodeJob>> left;
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        left.swap(queue_);
    }
    wake_.notify_all();
    // A later take of these returns the error. A decode already running is not interrupted, so the
    // joins wait for it.
    for (const auto& job : left) job->cancel();
    for (std::thread& t : threads_) t.join();
}

void DecodePool::submit(std::shared_ptr<DecodeJob> job) {
    if (!job) return;
    if (threads_.empty() && !no_threads_) {
        try {
            threads_.reserve(static_cast<size_t>(workers_));
            for (int i = 0; i < workers_; ++i) threads_.emplace_back([this] { work(); });
        } catch (const std::exception&) {
            // Whatever started works; with none, each job decodes when it is taken.
            no_threads_ = threads_.empty();
        }
    }
    if (threads_.empty()) return;
    {
        std::lock_guard lock(mutex_);
        queue_.push_back(std::move(job));
    }
    wake_.notify_one();
}

void DecodePool::work() {
    lower_this_thread_priority();
    for (;;) {
        std::shared_ptr<DecodeJob> job;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
            if (queue_.empty()) return;  // stopping
            job = std::move(queue_.front());
            queue_.pop_front();
        }
        // Runs outside the pool's lock, so other workers can fetch jobs meanwhile.
        job->run();
    }
}

}  // namespace eng
