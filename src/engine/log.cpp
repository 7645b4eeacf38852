/*
 * Sends each line to SDL's log while echo is on and, whatever the echo setting, appends a copy to
 * every live LogCapture. Captures add themselves to a shared list when constructed and leave it
 * when destroyed; log_line() walks that list.
 */
#include "engine/log.h"

#include <SDL.h>

#include <algorithm>

namespace eng {
namespace {

// A function-local static is built on first use, so logging works even during the start-up of
// other static objects.
std::vector<LogCapture*>& captures() {
    static std::vector<LogCapture*> list;
    return list;
}

bool& echo_enabled() {
    static bool echo = true;
    return echo;
}

}  // namespace

void log_line(LogLevel level, std::string_view text) {
    if (echo_enabled()) {
        // The copy supplies the terminating zero that "%s" needs and a string_view may lack.
        // Passing the text as an argument keeps percent signs in it literal.
        const std::string line(text);
        switch (level) {
            case LogLevel::INFO:
                SDL_LogInfo(SDL_LOG_CATEGORY_APPLICATION, "%s", line.c_str());
                break;
            case LogLevel::WARN:
                SDL_LogWarn(SDL_LOG_CATEGORY_APPLICATION, "%s", line.c_str());
                break;
            case LogLevel::ERROR:
                SDL_LogError(SDL_LOG_CATEGORY_APPLICATION, "%s", line.c_str());
                break;
        }
    }
    for (LogCapture* capture : captures()) capture->lines_.push_back({level, std::string(text)});
}

void log_info(std::string_view text) {
    log_line(LogLevel::INFO, text);
}
void log_warn(std::string_view text) {
    log_line(LogLevel::WARN, text);
}
void log_error(std::string_view text) {
    log_line(LogLevel::ERROR, text);
}
void set_log_echo(bool echo) {
    echo_enabled() = echo;
}

LogCapture::LogCapture() {
    captures().push_back(this);
}

// Removal goes by address, so captures may end in any order.
LogCapture::~LogCapture() {
    auto& list = captures();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

bool LogCapture::contains(std::string_view fragment) const {
    return count(fragment) > 0;
}

bool LogCapture::contains(LogLevel level, std::string_view fragment) const {
    return std::any_of(lines_.begin(), lines_.end(), [&](const LogLine& l) {
        return l.level == level && l.text.find(fragment) != std::string::npos;
    });
}

// Counts matching lines, not occurrences; an empty fragment matches every line.
int LogCapture::count(std::string_view fragment) const {
    return static_cast<int>(std::count_if(lines_.begin(), lines_.end(), [&](const LogLine& l) {
        return l.text.find(fragment) != std::string::npos;
    }));
}

}  // namespace eng
