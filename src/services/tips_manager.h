#pragma once
// Toasts. The toast element comes with the case-play screens; until then a toast is a log line.

#include <string>

#include "engine/log.h"
#include "engine/node.h"

class TipsManager : public eng::Node {
public:
    TipsManager() : eng::Node("TipsManager") {}
    const char* type_name() const override { return "TipsManager"; }
    void start() {}
    void show_tips(const std::string& text) { eng::log_info("TipsManager: " + text); }
};
