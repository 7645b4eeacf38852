// The sound service: switches as bus volumes, the music that does not restart, named sounds and
// the press sound wired once per button.
#include "services/sound_manager.h"

#include <gtest/gtest.h>

#include "engine/audio.h"
#include "engine/audio_player.h"
#include "engine/button.h"
#include "engine/files.h"
#include "engine/log.h"
#include "engine/scene_tree.h"

namespace {
eng::AudioServer::Options silent() {
    eng::AudioServer::Options o;
    o.mode = eng::AudioServer::Mode::SILENT;
    return o;
}
}  // namespace

TEST(SoundManagerTest, SwitchesAreBusVolumesFromTheSaveRecord) {
    eng::AudioServer audio(silent());
    SoundManager sound(&audio);
    struct Case {
        nlohmann::json record;
        bool bgm, sfx;
    };
    // One service takes these records in turn, so state carries over: the second turns music off,
    // and the third must turn it back on.
    const Case cases[] = {
        {nlohmann::json::object(), true, true},
        {{{"settings", {{"bgm_volume_switch", false}}}}, false, true},
        {{{"settings", {{"bgm_volume_switch", true}, {"sfx_volume_switch", false}}}}, true, false},
    };
    for (const Case& c : cases) {
        sound.apply_save_data_to_volume_switch(c.record);
        EXPECT_EQ(sound.get_bgm_volume_switch(), c.bgm) << c.record.dump();
        EXPECT_EQ(sound.get_sfx_volume_switch(), c.sfx) << c.record.dump();
        // A switch that is on reads as 0 dB on its bus, and one that is off as SILENT_DB.
        EXPECT_FLOAT_EQ(audio.get_bus_volume_db(static_cast<int>(BusName::Music)),
                        c.bgm ? 0.0f : eng::SILENT_DB);
    }
    // The last record left the effects switch off, so reading it as on here shows that it follows
    // the bus volume, even at a level other than 0 dB.
    sound.set_bus_volume(static_cast<int>(BusName::SFX), 1.0f);
    EXPECT_TRUE(sound.get_sfx_volume_switch());
    EXPECT_FLOAT_EQ(sound.get_bus_volume(static_cast<int>(BusName::SFX)), 1.0f);
}

TEST(SoundManagerTest, MusicDoesNotRestartAndNamedSoundsPlayFromTheirStart) {
    eng::set_data_root(CASENOTES_TEST_ASSETS);
    // Declared before the tree so that it outlives the sound node, which is given a pointer to it.
    eng::AudioServer audio(silent());
    eng::SceneTree tree;
    auto* sound = tree.root()->make_child<SoundManager>(&audio);
    sound->start();
    // Nothing here has asked for music yet, so the position can only advance if start began it.
    for (int i = 0; i < 30; ++i) tree.step();
    const double played = sound->bgm_player()->playback_position();
    EXPECT_GT(played, 0.4);
    // Asking for the track already playing must leave the position exactly where it was.
    sound->play_bgm(SoundManager::BGM_PATH);
    EXPECT_DOUBLE_EQ(sound->bgm_player()->playback_position(), played);

    sound->play_sfx("UIPress");
    // These steps give the first press time to move off zero, otherwise the check for 0.0 could
    // pass without a restart.
    for (int i = 0; i < 3; ++i) tree.step();
    sound->play_sfx("UIPress");  // a quick second press restarts it
    EXPECT_DOUBLE_EQ(sound->sfx_player("UIPress")->playback_position(), 0.0);
    // An unknown name is ignored: it gets no player and leaves the count for the known sound
    // alone.
    sound->play_sfx("NoSuchSound");
    EXPECT_EQ(sound->sfx_player("NoSuchSound"), nullptr);
    EXPECT_EQ(sound->get_sfx_play_count("UIPress"), 2);
}

TEST(SoundManagerTest, EveryButtonGetsThePressSoundOnce) {
    eng::AudioServer audio(silent());
    eng::SceneTree tree;
    auto* sound = tree.root()->make_child<SoundManager>(&audio);
    auto* scene = tree.root()->make_child<eng::Node>("Scene");
    auto* a = scene->make_child<eng::Button>("A");
    auto* box = scene->make_child<eng::Control>("Box");
    // B sits inside a plain control, so the setup has to search below the scene's direct children.
    auto* b = box->make_child<eng::Button>("B");
    sound->setup_ui_sounds(scene);
    sound->setup_ui_sounds(scene);  // passed twice: still wired once
    // A button can also be passed as the starting node. If every call added a connection, A would
    // have two and B three, and the two presses would count 5 instead of 2.
    sound->setup_ui_sounds(b);
    a->pressed.emit();
    b->pressed.emit();
    EXPECT_EQ(sound->get_sfx_play_count("UIPress"), 2);
    // Setup covers the buttons present at the time of the call, so a button added afterwards needs
    // another call to get the sound.
    auto* later = scene->make_child<eng::Button>("Later");
    later->pressed.emit();  // added after the call: not covered
    EXPECT_EQ(sound->get_sfx_play_count("UIPress"), 2);
}
