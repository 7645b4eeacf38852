// The seam scripts skip: SDL's own mouse, touch and key events, pushed into SDL's queue, go
// through the app's event handling into the tree as one pointer stream in design coordinates,
// letterboxed in windows that are not 16:9, and a press reaches the control under it once.
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/app.h"
#include "engine/button.h"
#include "engine/input.h"
#include "support/headless_app.h"

namespace {

// Sees every event in the input-before-UI phase and lets it go on to the controls.
class InputRecorder : public eng::Node {
public:
    InputRecorder() : eng::Node("InputRecorder") { set_process_input(true); }
    void input(eng::InputEvent& event) override { events.push_back(event); }
    std::vector<eng::InputEvent> events;

    size_t count(eng::InputType type) const {
        size_t n = 0;
        for (const eng::InputEvent& e : events) n += e.type == type ? 1 : 0;
        return n;
    }
};

struct Window {
    int width, height;
};

// A headless app in a window of the given shape with an empty scene holding the recorder and a
// button whose centre is the design point (960, 540).
class SeamApp : public test_support::HeadlessApp {
public:
    explicit SeamApp(Window w) : HeadlessApp(options(w)), window_(w) {
        // Under a plain node the button stands in design coordinates, whatever area is visible.
        show_empty_scene("InputSeam");
        eng::Node& scene = *services().scene->current_scene();
        recorder = scene.make_child<InputRecorder>();
        button = scene.make_child<eng::Button>("Target");
        button->set_position({910, 500});
        button->set_size({100, 80});
        button->pressed.connect(button->lifetime(), [this] { ++presses; });
        frames(2);
        recorder->events.clear();
    }

    void push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }
    void mouse_button(Uint32 type, int x, int y, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        e.button.which = which;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.button.clicks = 1;
        e.button.x = x;
        e.button.y = y;
        push(e);
    }
    void mouse_motion(int x, int y, Uint32 which = 0) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.which = which;
        e.motion.x = x;
        e.motion.y = y;
        push(e);
    }
    // A finger at a window pixel (SDL gives fingers as fractions of the window).
    void finger(Uint32 type, int x, int y, SDL_FingerID id = 1, SDL_TouchID touch = 7) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = touch;
        e.tfinger.fingerId = id;
        e.tfinger.x = static_cast<float>(x) / static_cast<float>(window_.width);
        e.tfinger.y = static_cast<float>(y) / static_cast<float>(window_.height);
        e.tfinger.pressure = type == SDL_FINGERUP ? 0.0f : 1.0f;
        push(e);
    }
    void key(Uint32 type, SDL_Keycode sym, Uint16 mod = KMOD_NONE) {
        SDL_Event e{};
        e.type = type;
        e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.key.keysym.sym = sym;
        e.key.keysym.scancode = SDL_GetScancodeFromKey(sym);
        e.key.keysym.mod = mod;
        push(e);
    }

    InputRecorder* recorder = nullptr;
    eng::Button* button = nullptr;
    int presses = 0;

private:
    static Options options(Window w) {
        Options o = test_support::headless_options("input_seam");
        o.window_width = w.width;
        o.window_height = w.height;
        o.window_given = true;
        return o;
    }
    Window window_;
};

// Window pixels and the design points they show: 1280x1024 shows the 1920x1080 design at 2/3
// with bars of 152 pixels above and below; 2400x1080 at 1:1 with 240 pixels left and right.
struct Point {
    Window window;
    int x, y;
    float design_x, design_y;
};
const Point POINTS[] = {
    {{1280, 1024}, 640, 512, 960, 540},    {{1280, 1024}, 0, 152, 0, 0},
    {{1280, 1024}, 1280, 872, 1920, 1080}, {{1280, 1024}, 640, 0, 960, -228},
    {{2400, 1080}, 240, 0, 0, 0},          {{2400, 1080}, 1200, 540, 960, 540},
    {{2400, 1080}, 0, 1080, -240, 1080},   {{1920, 1080}, 960, 540, 960, 540},
};

std::string where(const Point& p) {
    return std::to_string(p.window.width) + "x" + std::to_string(p.window.height) + " at " +
           std::to_string(p.x) + "," + std::to_string(p.y);
}

}  // namespace

TEST(InputSeam, MouseAndFingersReachTheTreeAtTheDesignPointTheWindowShows) {
    for (const Point& p : POINTS) {
        SCOPED_TRACE(where(p));
        SeamApp app(p.window);
        const eng::Vec2 design{p.design_x, p.design_y};

        app.mouse_motion(p.x, p.y);
        app.frames(1);
        ASSERT_EQ(app.recorder->events.size(), 1u);
        EXPECT_EQ(app.recorder->events[0].type, eng::InputType::POINTER_MOTION);
        EXPECT_NEAR(app.recorder->events[0].position.x, design.x, 0.01f);
        EXPECT_NEAR(app.recorder->events[0].position.y, design.y, 0.01f);
        EXPECT_FALSE(app.recorder->events[0].touch);
        EXPECT_NEAR(app.tree().pointer_position().x, design.x, 0.01f);
        EXPECT_NEAR(app.tree().pointer_position().y, design.y, 0.01f);

        app.recorder->events.clear();
        app.finger(SDL_FINGERDOWN, p.x, p.y);
        app.finger(SDL_FINGERUP, p.x, p.y);
        app.frames(1);
        ASSERT_EQ(app.recorder->events.size(), 2u);
        for (const eng::InputEvent& e : app.recorder->events) {
            EXPECT_TRUE(e.touch);
            EXPECT_EQ(e.button, eng::BUTTON_LEFT);
            // Fingers come as fractions of the window, so a pixel's worth of rounding is allowed.
            EXPECT_NEAR(e.position.x, design.x, 1.0f);
            EXPECT_NEAR(e.position.y, design.y, 1.0f);
        }
        EXPECT_TRUE(app.recorder->events[0].is_primary_press());
        EXPECT_TRUE(app.recorder->events[1].is_primary_release());
        // Only the window's centre lies on the button.
        EXPECT_EQ(app.presses, design.x == 960 && design.y == 540 ? 1 : 0);
    }
}

TEST(InputSeam, APressIsCountedOnceWhateverSDLSynthesisesBesideIt) {
    // At the button's centre in a letterboxed window.
    const Window window{1280, 1024};
    struct Case {
        const char* name;
        void (*press)(SeamApp&);
    };
    const Case cases[] = {
        {"mouse",
         [](SeamApp& a) {
             a.mouse_button(SDL_MOUSEBUTTONDOWN, 640, 512);
             a.mouse_button(SDL_MOUSEBUTTONUP, 640, 512);
         }},
        {"finger",
         [](SeamApp& a) {
             a.finger(SDL_FINGERDOWN, 640, 512);
             a.finger(SDL_FINGERUP, 640, 512);
         }},
        // SDL turns a touch into a mouse press too, marked as coming from touch.
        {"finger with its mouse copy",
         [](SeamApp& a) {
             a.finger(SDL_FINGERDOWN, 640, 512);
             a.mouse_motion(640, 512, SDL_TOUCH_MOUSEID);
             a.mouse_button(SDL_MOUSEBUTTONDOWN, 640, 512, SDL_TOUCH_MOUSEID);
             a.finger(SDL_FINGERUP, 640, 512);
             a.mouse_button(SDL_MOUSEBUTTONUP, 640, 512, SDL_TOUCH_MOUSEID);
         }},
        // Where mice make touches (the default on phones), a click comes with a finger copy.
        {"mouse with its finger copy",
         [](SeamApp& a) {
             a.mouse_button(SDL_MOUSEBUTTONDOWN, 640, 512);
             a.finger(SDL_FINGERDOWN, 640, 512, 0, SDL_MOUSE_TOUCHID);
             a.mouse_button(SDL_MOUSEBUTTONUP, 640, 512);
             a.finger(SDL_FINGERUP, 640, 512, 0, SDL_MOUSE_TOUCHID);
         }},
        // A second finger on the glass while the first is down is not a second pointer.
        {"two fingers",
         [](SeamApp& a) {
             a.finger(SDL_FINGERDOWN, 640, 512, 1);
             a.finger(SDL_FINGERDOWN, 100, 900, 2);
             a.finger(SDL_FINGERMOTION, 120, 880, 2);
             a.finger(SDL_FINGERUP, 100, 900, 2);
             a.finger(SDL_FINGERUP, 640, 512, 1);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SeamApp app(window);
        c.press(app);
        app.frames(1);
        EXPECT_EQ(app.presses, 1);
        EXPECT_EQ(app.recorder->count(eng::InputType::POINTER_DOWN), 1u);
        EXPECT_EQ(app.recorder->count(eng::InputType::POINTER_UP), 1u);
        for (const eng::InputEvent& e : app.recorder->events) {
            EXPECT_NEAR(e.position.x, 960.0f, 1.0f);
            EXPECT_NEAR(e.position.y, 540.0f, 1.0f);
        }
    }
}

TEST(InputSeam, KeysReachTheTreeByNameAndTheBackKeysCancel) {
    SeamApp app({1280, 1024});
    const struct {
        SDL_Keycode sym;
        const char* name;
        bool cancel;
    } keys[] = {{SDLK_ESCAPE, "Escape", true},
                {SDLK_AC_BACK, "AC Back", true},
                {SDLK_z, "Z", false},
                {SDLK_PAGEUP, "PageUp", false}};
    for (const auto& k : keys) {
        SCOPED_TRACE(k.name);
        app.recorder->events.clear();
        app.key(SDL_KEYDOWN, k.sym);
        app.key(SDL_KEYUP, k.sym);
        app.frames(1);
        ASSERT_EQ(app.recorder->events.size(), 2u);
        EXPECT_EQ(app.recorder->events[0].type, eng::InputType::KEY_DOWN);
        EXPECT_EQ(app.recorder->events[1].type, eng::InputType::KEY_UP);
        EXPECT_EQ(app.recorder->events[0].key_name, k.name);
        EXPECT_EQ(app.recorder->events[0].keycode, k.sym);
        EXPECT_EQ(app.recorder->events[0].is_cancel(), k.cancel);
        EXPECT_FALSE(app.recorder->events[1].is_cancel());
    }
}

TEST(InputSeam, AKeyCarriesTheModifiersOfItsOwnPressThoughTheyAreUpWhenTheBatchIsRead) {
    SeamApp app({1280, 1024});
    // Shift+Tab and Ctrl+Z typed fast: the modifier is let go before the frame reads the queue.
    const struct {
        SDL_Keycode modifier;
        Uint16 mod;
        SDL_Keycode sym;
        bool ctrl, shift;
    } presses[] = {{SDLK_LSHIFT, KMOD_LSHIFT, SDLK_TAB, false, true},
                   {SDLK_LCTRL, KMOD_LCTRL, SDLK_z, true, false},
                   {SDLK_RCTRL, KMOD_RCTRL | KMOD_LSHIFT, SDLK_z, true, true}};
    for (const auto& p : presses) {
        app.recorder->events.clear();
        app.key(SDL_KEYDOWN, p.modifier, p.mod);
        app.key(SDL_KEYDOWN, p.sym, p.mod);
        app.key(SDL_KEYUP, p.modifier, KMOD_NONE);
        app.key(SDL_KEYUP, p.sym, KMOD_NONE);
        app.frames(1);
        ASSERT_EQ(app.recorder->events.size(), 4u);
        const eng::InputEvent& down = app.recorder->events[1];
        EXPECT_EQ(down.keycode, p.sym);
        EXPECT_EQ(down.ctrl, p.ctrl) << down.key_name;
        EXPECT_EQ(down.shift, p.shift) << down.key_name;
    }
}

TEST(InputSeam, AFingerWhoseLiftWasLostWithTheScreenDoesNotHoldBackTheNextOne) {
    for (const Uint32 lost : {Uint32{SDL_WINDOWEVENT}, Uint32{SDL_APP_WILLENTERBACKGROUND}}) {
        SCOPED_TRACE(lost);
        SeamApp app({1280, 1024});
        app.finger(SDL_FINGERDOWN, 100, 900, 1);
        SDL_Event e{};
        e.type = lost;
        e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
        app.push(e);
        app.finger(SDL_FINGERDOWN, 640, 512, 2);
        app.finger(SDL_FINGERUP, 640, 512, 2);
        app.frames(1);
        EXPECT_EQ(app.presses, 1);
    }
}
