#pragma once
// The app-wide services, reached by screens through the tree (never through globals), so every
// test can build a fresh app. The App fills one of these and hands it to its SceneTree.

#include <optional>
#include <string>

namespace eng {
class AudioServer;
class Node;
class SceneTree;
class Random;
}  // namespace eng

namespace platform {
class PluginRegistry;
}

class SaveManager;
class LevelManager;
class AnswerManager;
class SoundManager;
class SceneManager;
class PopupManager;
class TipsManager;
class GuideManager;
class AdsManager;
class GlobalCrypto;

// Developer settings given on the command line; they override the main scene's own.
struct DeveloperOverrides {
    std::optional<bool> quick_pass;
    std::optional<int> star_level;
    std::optional<int> title_level;
    std::optional<int> level_unlock;
    std::optional<bool> close_newbie_guide;
};

struct Services {
    SaveManager* save = nullptr;
    LevelManager* level = nullptr;
    AnswerManager* answer = nullptr;
    SoundManager* sound = nullptr;
    SceneManager* scene = nullptr;
    PopupManager* popup = nullptr;
    TipsManager* tips = nullptr;
    GuideManager* guide = nullptr;
    AdsManager* ads = nullptr;
    GlobalCrypto* crypto = nullptr;
    // The plugins the platform registered (the simulated ones on a desktop run as Android).
    platform::PluginRegistry* plugins = nullptr;

    // "Android", "Windows", "Linux", ... from SDL_GetPlatform() or --platform.
    std::string platform_name;
    DeveloperOverrides developer;
    // The app's sound output (buses, players); silent when no device opens.
    eng::AudioServer* audio = nullptr;
    // The app's general random source (crow timers, shuffles); seeded, injectable.
    eng::Random* random = nullptr;

    bool is_android() const { return platform_name == "Android"; }
};

// The services of the tree a node lives in; nullptr outside an app's tree.
Services* services_of(const eng::Node& node);
Services* services_of(const eng::SceneTree& tree);
