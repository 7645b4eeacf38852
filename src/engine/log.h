#pragma once
// The game's log: SDL_Log priorities (logcat on Android, stderr on desktop) plus an
// in-process capture that tests and scripted runs read.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

enum class LogLevel { INFO, WARN, ERROR };

struct LogLine {
    LogLevel level;
    std::string text;
};

void log_info(std::string_view text);
void log_warn(std::string_view text);
void log_error(std::string_view text);
void log_line(LogLevel level, std::string_view text);

// Silences the SDL_Log output (the capture still sees every line); tests use it to keep output short.
void set_log_echo(bool echo);

// Receives every line while alive. Captures nest; each sees every line written during its life.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogLine>& lines() const { return lines_; }
    bool contains(std::string_view fragment) const;
    bool contains(LogLevel level, std::string_view fragment) const;
    int count(std::string_view fragment) const;
    void clear() { lines_.clear(); }

private:
    friend void log_line(LogLevel, std::string_view);
    std::vector<LogLine> lines_;
};

}  // namespace eng
