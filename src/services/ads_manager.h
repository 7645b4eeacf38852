#pragma once
// Rewarded advertisements. Off Android the screens complete rewarded actions at once and never
// ask; the Android bridge comes with the platform work.

#include <string>

#include "engine/node.h"
#include "engine/signal.h"

class AdsManager : public eng::Node {
public:
    AdsManager() : eng::Node("AdsManager") {}
    const char* type_name() const override { return "AdsManager"; }
    void start() {}
    void show_ads(const std::string& context = {}) { (void)context; }

    eng::Signal<const std::string&> ad_reward_verify;
    eng::Signal<const std::string&> ad_get_fail;
};
