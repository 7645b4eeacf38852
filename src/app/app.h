#pragma once
// The app: creates the app-wide services, starts them in order, shows the start scene and runs
// the frame loop — in a window on the real clock, or headless on the fixed clock.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "app/command_line.h"
#include "engine/draw_list.h"
#include "engine/log.h"
#include "engine/random.h"
#include "engine/renderer.h"
#include "engine/resource_store.h"
#include "engine/scene_tree.h"
#include "services/services.h"

struct SDL_Window;
struct SDL_Renderer;
union SDL_Event;

class SaveManager;
class LevelManager;
class AnswerManager;
class SoundManager;
class GlobalCrypto;

namespace eng {
class AudioServer;
}
namespace platform {
class PluginRegistry;
}

class App {
public:
    explicit App(Options options);
    ~App();
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    // SDL, data root, user folder, services, start scene. False when the app cannot run.
    bool init();
    // Runs until quit (window) or until the frame limit / script end (headless). Exit code.
    int run();

    // One frame on the given clock step: platform events, then the tree.
    void step_frame(double dt = eng::FIXED_STEP);
    // PNG of the current frame at the output size. False (logged) on failure.
    bool screenshot(const std::string& path);
    bool quit_requested() const { return quit_; }

    eng::SceneTree& tree() { return *tree_; }
    Services& services() { return services_; }
    const Options& options() const { return options_; }
    eng::Vec2 output_size() const { return output_size_; }
    // Every log line since the app was made (scripts look for lines from the start).
    const eng::LogCapture& log_history() const { return log_history_; }

    // Where the data root is found: flag, environment, installed, next to the binary, source tree.
    static std::string find_data_root(const std::string& flag_value);

private:
    void create_services();
    void install_simulated_plugins();
    void start_services();
    void show_start_scene();
    void handle_event(const SDL_Event& event);
    void update_viewport();
    void render_window();
    eng::Vec2 window_to_design(float x, float y) const;
    // The window loop caps itself at the display's refresh rate with a sleep when vsync does not.
    double frame_interval() const;
    void pace_frame(uint64_t frame_start, double freq);

    static constexpr int DEFAULT_REFRESH_HZ = 60;
    static constexpr int MAX_REFRESH_HZ = 240;
    // The window may move to another display; its rate is read again now and then.
    static constexpr uint64_t PACE_RECHECK_FRAMES = 300;

    Options options_;
    eng::LogCapture log_history_;
    // Outlives the tree, whose nodes hold its pictures.
    eng::ResourceStore resources_;
    std::unique_ptr<eng::AudioServer> audio_;
    std::unique_ptr<eng::SceneTree> tree_;
    Services services_;
    eng::Random random_;
    std::unique_ptr<GlobalCrypto> crypto_;
    // Outlives the tree: the bridge in the tree holds on to registered plugins.
    std::unique_ptr<platform::PluginRegistry> plugins_;
    std::unique_ptr<LevelManager> level_;
    std::unique_ptr<AnswerManager> answer_;
    std::unique_ptr<SaveManager> save_;

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    bool sdl_ready_ = false;
    bool quit_ = false;
    bool fullscreen_ = false;
    // The finger that is the pointer while it is down; other fingers on the glass are ignored.
    std::optional<int64_t> pointer_finger_;
    uint64_t frames_run_ = 0;
    double interval_ = 1.0 / DEFAULT_REFRESH_HZ;
    eng::Vec2 output_size_{1280, 720};
    eng::ViewportMapping mapping_;
    eng::DrawList draw_list_;
};
