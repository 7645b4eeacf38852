#include "app/app.h"

#include <SDL.h>

#include <algorithm>
#include <filesystem>

#include "app/register_classes.h"
#include "build_config.h"
#include "engine/audio.h"
#include "engine/files.h"
#include "engine/layout.h"
#include "engine/log.h"
#include "engine/native_file.h"
#include "engine/texture.h"
#include "platform/plugin_registry.h"
#include "platform/simulated_platform.h"
#include "play/game_pictures.h"
#include "services/ads_manager.h"
#include "services/answer_manager.h"
#include "services/global_crypto.h"
#include "services/guide_manager.h"
#include "services/level_manager.h"
#include "services/popup_manager.h"
#include "services/save_manager.h"
#include "services/scene_manager.h"
#include "services/sound_manager.h"
#include "services/tips_manager.h"

namespace {

constexpr const char* WINDOW_TITLE = "《谜案笔记》";

bool is_data_root(const std::filesystem::path& dir) {
    std::error_code ec;
    return !dir.empty() && std::filesystem::is_directory(dir / "Scripts", ec);
}

}  // namespace

App::App(Options options) : options_(std::move(options)) {}

App::~App() {
    // The tree (and every node service in it) goes before SDL.
    tree_.reset();
    save_.reset();
    // A window's audio is left to the process's end: closing it waits on its threads (the device's
    // drain, the driver's device watch), and an opening still asking the drivers is not waited for.
    bool audio_left_open = false;
    bool audio_still_opening = false;
    if (audio_ && !options_.headless) {
        audio_->abandon_device();
        audio_left_open = audio_->device_abandoned();
        audio_still_opening = audio_->still_opening();
    }
    audio_.reset();
    if (renderer_) {
        resources_.set_pixel_dropping_renderer(nullptr);
        eng::release_gpu_textures(renderer_);
        SDL_DestroyRenderer(renderer_);
    }
    if (window_) SDL_DestroyWindow(window_);
    // SDL's start and shut-down share counts that are not guarded: while the opening's thread may
    // still be inside SDL, nothing of it is shut down under it (the process is ending).
    if (sdl_ready_ && !audio_still_opening) {
        if (audio_left_open)
            SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER);
        else
            SDL_Quit();
    }
}

std::string App::find_data_root(const std::string& flag_value) {
    if (!flag_value.empty()) return flag_value;
    if (const char* env = SDL_getenv("CASENOTES_DATA_DIR"); env && *env) return env;
    std::filesystem::path base;
    if (char* b = SDL_GetBasePath()) {
        base = eng::native::to_path(b);
        SDL_free(b);
    }
    for (const std::filesystem::path& candidate :
         {base / build_config::INSTALLED_ASSETS_RELATIVE, base / "assets",
          std::filesystem::path(build_config::SOURCE_ASSETS_DIR)}) {
        if (is_data_root(candidate)) return eng::native::from_path(candidate.lexically_normal());
    }
    return build_config::SOURCE_ASSETS_DIR;
}

bool App::init() {
    if (options_.headless) {
        SDL_setenv("SDL_VIDEODRIVER", "offscreen", 1);
        SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    }
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
        eng::log_error(std::string("SDL_Init failed: ") + SDL_GetError());
        return false;
    }
    sdl_ready_ = true;

    eng::set_data_root(find_data_root(options_.data_dir));
    if (!options_.user_dir.empty()) {
        eng::native::make_dirs(options_.user_dir);
        eng::set_user_dir(options_.user_dir);
    }
    if (options_.window_given || options_.headless)
        output_size_ = {static_cast<float>(options_.window_width),
                        static_cast<float>(options_.window_height)};
    if (options_.headless && !options_.window_given) output_size_ = {eng::DESIGN_WIDTH, eng::DESIGN_HEIGHT};

    if (!options_.headless) {
        window_ = SDL_CreateWindow(WINDOW_TITLE, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                   static_cast<int>(output_size_.x), static_cast<int>(output_size_.y),
                                   SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        if (!window_) {
            eng::log_error(std::string("Cannot open a window: ") + SDL_GetError());
            return false;
        }
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
        if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
        if (!renderer_) {
            eng::log_error(std::string("Cannot create a renderer: ") + SDL_GetError());
            return false;
        }
        // The window's renderer holds every picture it drew, so their decoded copies can go.
        resources_.set_pixel_dropping_renderer(renderer_);
        // Every frame is drawn: a switch's next pictures decode while its cover plays.
        resources_.set_decode_ahead(true);
        SDL_StartTextInput();
    }

    services_.platform_name = options_.platform.empty() ? SDL_GetPlatform() : options_.platform;
    services_.developer = options_.developer;
    services_.random = &random_;
    // Headless runs open no device; a window opens its device after the first frame.
    eng::AudioServer::Options audio;
    audio.mode = options_.headless ? eng::AudioServer::Mode::SILENT : eng::AudioServer::Mode::LATER;
    audio.announce = false;
    audio_ = std::make_unique<eng::AudioServer>(audio);
    services_.audio = audio_.get();
    // Logged, so a player's bug report can be replayed with --seed.
    const uint64_t seed = options_.seed ? *options_.seed : static_cast<uint64_t>(SDL_GetPerformanceCounter());
    random_.seed(seed);
    eng::log_info("随机种子：" + std::to_string(seed));

    tree_ = std::make_unique<eng::SceneTree>();
    tree_->set_context(&services_);
    update_viewport();
    register_classes();
    create_services();
    install_simulated_plugins();
    start_services();
    show_start_scene();
    return true;
}

void App::create_services() {
    // Created together, before the first screen; a service may hand values to one that has not
    // finished its own start-up yet.
    crypto_ = std::make_unique<GlobalCrypto>();
    plugins_ = std::make_unique<platform::PluginRegistry>();
    services_.plugins = plugins_.get();
    level_ = std::make_unique<LevelManager>();
    answer_ = std::make_unique<AnswerManager>();
    eng::Node* root = tree_->root();
    auto* sound = root->make_child<SoundManager>(audio_.get());
    auto* guide = root->make_child<GuideManager>();
    save_ = std::make_unique<SaveManager>(*sound, *level_, *guide);
    services_.save = save_.get();
    services_.level = level_.get();
    services_.answer = answer_.get();
    services_.sound = sound;
    services_.scene = root->make_child<SceneManager>();
    services_.scene->set_pictures_ahead(Scene_Type::GAME, [level = level_.get()] {
        return game_first_frame_pictures(level->get_current_level_index());
    });
    services_.popup = root->make_child<PopupManager>();
    services_.tips = root->make_child<TipsManager>();
    services_.guide = guide;
    services_.ads = root->make_child<AdsManager>();
    services_.crypto = crypto_.get();
}

void App::install_simulated_plugins() {
    // A phone's platform glue registers the real plugins; a desktop pretending to be Android
    // gets simulated ones, so the whole Android path can be played and tested here.
    const bool pretending = services_.is_android() && std::string(SDL_GetPlatform()) != "Android";
    if (!pretending) {
        if (!options_.plugins_file.empty())
            eng::log_warn("Plugins: --plugins applies only with --platform Android");
        return;
    }
    auto* simulation = tree_->root()->make_child<platform::SimulatedPlatform>(
        *plugins_, platform::SimulatedPlatform::load_script(options_.plugins_file));
    simulation->install();
}

void App::start_services() {
    services_.save->start();
    services_.level->start();
    services_.answer->start();
    services_.guide->start();
    services_.sound->start();
    services_.scene->start();
    services_.popup->start();
    services_.tips->start();
    services_.ads->start();
}

void App::show_start_scene() {
    std::string path = SceneManager::get_scene_path(Scene_Type::MAIN);
    if (options_.scene == "crypto") path = "crypto/crypto_screen";
    if (options_.scene == "board") path = "Scenes/dev/board";
    std::unique_ptr<eng::Node> scene = eng::instantiate_layout(path);
    if (!scene) scene = std::make_unique<eng::Node>("EmptyScene");
    services_.scene->set_current_scene(std::move(scene));
    if (options_.open_case) {
        const int n = *options_.open_case;
        const int count = services_.level->get_max_level_index();
        if (n > count) {
            eng::log_error("--case " + std::to_string(n) + ": there are only " + std::to_string(count) +
                           " cases");
            return;
        }
        services_.level->set_current_level_index(n);
        if (options_.scene == "board") return;
        // After the scene service's own start-up requests (its transition layer, then its request
        // for the main scene), so the main scene does not replace the case again.
        SceneManager* scene_manager = services_.scene;
        scene_manager->call_deferred(
            [scene_manager] { scene_manager->switch_to_scene_type(Scene_Type::GAME); });
    }
}

void App::update_viewport() {
    if (renderer_) {
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(renderer_, &w, &h);
        if (w > 0 && h > 0) output_size_ = {static_cast<float>(w), static_cast<float>(h)};
    }
    mapping_ = eng::ViewportMapping::fit(output_size_);
    if (tree_) {
        tree_->set_visible_rect(eng::Rect2(mapping_.visible_origin, mapping_.visible_size));
        tree_->set_pixel_grid(mapping_.design_to_output());
    }
}

eng::Vec2 App::window_to_design(float x, float y) const {
    // Window coordinates are points; the renderer's output may have more pixels (high DPI).
    int ww = 0, wh = 0;
    if (window_) SDL_GetWindowSize(window_, &ww, &wh);
    const float sx = ww > 0 ? output_size_.x / static_cast<float>(ww) : 1.0f;
    const float sy = wh > 0 ? output_size_.y / static_cast<float>(wh) : 1.0f;
    return mapping_.to_design({x * sx, y * sy});
}

void App::handle_event(const SDL_Event& e) {
    eng::InputEvent ev;
    switch (e.type) {
        case SDL_QUIT:
            quit_ = true;
            return;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_RESIZED)
                update_viewport();
            // A lift the app never saw (it lost the screen) must not leave the next finger ignored.
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) pointer_finger_.reset();
            return;
        case SDL_APP_WILLENTERBACKGROUND:
        case SDL_APP_DIDENTERFOREGROUND:
            pointer_finger_.reset();
            return;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID) return;  // touch arrives as finger events
            ev.type =
                e.type == SDL_MOUSEBUTTONDOWN ? eng::InputType::POINTER_DOWN : eng::InputType::POINTER_UP;
            ev.pressed = e.type == SDL_MOUSEBUTTONDOWN;
            ev.button = e.button.button == SDL_BUTTON_LEFT    ? eng::BUTTON_LEFT
                        : e.button.button == SDL_BUTTON_RIGHT ? eng::BUTTON_RIGHT
                                                              : eng::BUTTON_MIDDLE;
            ev.position = window_to_design(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) return;
            ev.type = eng::InputType::POINTER_MOTION;
            ev.position = window_to_design(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
            ev.relative = ev.position - tree_->pointer_position();
            ev.button = (e.motion.state & SDL_BUTTON_LMASK) ? eng::BUTTON_LEFT : eng::BUTTON_NONE;
            break;
        case SDL_MOUSEWHEEL:
            ev.type = eng::InputType::WHEEL;
            ev.position = tree_->pointer_position();
            ev.wheel = {static_cast<float>(e.wheel.x), static_cast<float>(e.wheel.y)};
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION: {
            // Where mice make touches too (phones), the mouse's own events already carry the press.
            if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) return;
            // One pointer: the first finger down leads until it lifts.
            if (e.type == SDL_FINGERDOWN) {
                if (pointer_finger_ && *pointer_finger_ != e.tfinger.fingerId) return;
                pointer_finger_ = e.tfinger.fingerId;
            } else if (pointer_finger_ != e.tfinger.fingerId) {
                return;
            } else if (e.type == SDL_FINGERUP) {
                pointer_finger_.reset();
            }
            ev.type = e.type == SDL_FINGERDOWN ? eng::InputType::POINTER_DOWN
                      : e.type == SDL_FINGERUP ? eng::InputType::POINTER_UP
                                               : eng::InputType::POINTER_MOTION;
            ev.touch = true;
            ev.button = eng::BUTTON_LEFT;
            ev.pressed = e.type != SDL_FINGERUP;
            ev.position = mapping_.to_design({e.tfinger.x * output_size_.x, e.tfinger.y * output_size_.y});
            ev.relative = ev.position - tree_->pointer_position();
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_F11 && window_) {
                fullscreen_ = !fullscreen_;
                SDL_SetWindowFullscreen(window_, fullscreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
                return;
            }
            ev.type = e.type == SDL_KEYDOWN ? eng::InputType::KEY_DOWN : eng::InputType::KEY_UP;
            ev.pressed = e.type == SDL_KEYDOWN;
            ev.keycode = e.key.keysym.sym;
            ev.key_name = SDL_GetKeyName(e.key.keysym.sym);
            ev.ctrl = (e.key.keysym.mod & KMOD_CTRL) != 0;
            ev.shift = (e.key.keysym.mod & KMOD_SHIFT) != 0;
            break;
        case SDL_TEXTINPUT:
            ev.type = eng::InputType::TEXT;
            ev.text = e.text.text;
            break;
        default:
            return;
    }
    tree_->dispatch_input(std::move(ev));
}

void App::step_frame(double dt) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) handle_event(e);
    tree_->step(dt);
    ++frames_run_;
    if (renderer_) render_window();
    // Start-up time is measured up to this line (bench/engine_bench.cpp waits for it).
    if (frames_run_ == 1) {
        eng::log_info("App: first frame done");
        audio_->open_device();  // off the start path: asking the drivers takes a while
    }
    audio_->poll();
}

void App::render_window() {
    tree_->build_draw_list(draw_list_);
    eng::raster_draw_list(renderer_, draw_list_, mapping_, eng::Color(0.05f, 0.04f, 0.04f, 1.0f));
    SDL_RenderPresent(renderer_);
}

bool App::screenshot(const std::string& path) {
    tree_->build_draw_list(draw_list_);
    SDL_Surface* surface =
        eng::raster_to_surface(draw_list_, static_cast<int>(output_size_.x), static_cast<int>(output_size_.y),
                               eng::Color(0.05f, 0.04f, 0.04f, 1.0f));
    if (!surface) {
        eng::log_error("screenshot: cannot raster the frame");
        return false;
    }
    const bool ok = eng::save_png(surface, path);
    SDL_FreeSurface(surface);
    return ok;
}

double App::frame_interval() const {
    // The display's refresh rate, 60 Hz where it is not known.
    SDL_DisplayMode mode{};
    const int display = window_ ? SDL_GetWindowDisplayIndex(window_) : 0;
    const int hz = SDL_GetCurrentDisplayMode(display < 0 ? 0 : display, &mode) == 0 ? mode.refresh_rate : 0;
    return 1.0 / static_cast<double>(hz > 0 ? std::min(hz, MAX_REFRESH_HZ) : DEFAULT_REFRESH_HZ);
}

void App::pace_frame(uint64_t frame_start, double freq) {
    // Where vsync holds, the present has already waited out the frame and nothing sleeps here;
    // where it does not (software GL), the loop would spin at full speed on an idle screen.
    if (frames_run_ % PACE_RECHECK_FRAMES == 1) interval_ = frame_interval();
    const double spent = static_cast<double>(SDL_GetPerformanceCounter() - frame_start) / freq;
    const double left = interval_ - spent;
    if (left >= 0.001) SDL_Delay(static_cast<Uint32>(left * 1000.0));
}

int App::run() {
    if (options_.headless) {
        // Frames run as fast as they can on the fixed clock; only a screenshot rasterises.
        const long long limit = options_.frames ? *options_.frames : -1;
        while (!quit_ && (limit < 0 || static_cast<long long>(frames_run_) < limit))
            step_frame(eng::FIXED_STEP);
    } else {
        uint64_t last = SDL_GetPerformanceCounter();
        const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
        while (!quit_) {
            const uint64_t now = SDL_GetPerformanceCounter();
            const double dt = std::clamp(static_cast<double>(now - last) / freq, 0.0, 0.1);
            last = now;
            step_frame(dt);
            if (options_.frames && static_cast<long long>(frames_run_) >= *options_.frames) break;
            pace_frame(now, freq);
        }
    }
    if (!options_.screenshot.empty() && !screenshot(options_.screenshot)) return 1;
    return 0;
}
