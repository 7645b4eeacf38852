// Runs the game binary as a child process for the start-up benchmarks: the time until it logs the
// end of its first frame (its teardown is not part of the start) and its peak resident memory.
#pragma once

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <vector>

struct ChildRun {
    double first_frame_ms = -1;  // -1: the binary never reported its first frame
    double rss_mib = 0;
    double cpu_ms = 0;  // user and system time of the whole run, teardown included
};

inline ChildRun run_game(const std::vector<std::string>& args) {
    int fds[2];
    if (pipe(fds) != 0) return {};
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(fds[1], 2);
        close(fds[0]);
        close(fds[1]);
        std::vector<char*> argv;
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    close(fds[1]);
    ChildRun run;
    std::string seen;
    char buf[4096];
    ssize_t n = 0;
    while ((n = read(fds[0], buf, sizeof buf)) > 0) {
        seen.append(buf, static_cast<size_t>(n));
        if (run.first_frame_ms < 0 && seen.find("App: first frame done") != std::string::npos)
            run.first_frame_ms =
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        if (seen.size() > 65536) seen.erase(0, seen.size() - 64);
    }
    close(fds[0]);
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    run.rss_mib = static_cast<double>(usage.ru_maxrss) / 1024.0;
    const auto ms = [](const timeval& t) {
        return static_cast<double>(t.tv_sec) * 1000.0 + t.tv_usec / 1000.0;
    };
    run.cpu_ms = ms(usage.ru_utime) + ms(usage.ru_stime);
    return run;
}
