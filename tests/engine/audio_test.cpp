/*
 * Checks sound playback from file to mixer: WAV files are written into a temporary data root, an
 * AudioServer decodes them, and players in a SceneTree start voices whose end is counted in tree
 * steps, not in real time. The fixture swaps the global data root and log echo and has to put both
 * back. A second server gets no backend while the first one lives, so each test's server is a
 * local that is gone before the next test. The decibel and Mixer tests need no fixture and work on
 * plain values and buffers.
 */
#include "engine/audio.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio_mixer.h"
#include "engine/audio_player.h"
#include "engine/files.h"
#include "engine/log.h"
#include "engine/native_file.h"
#include "engine/scene_tree.h"

namespace eng {
namespace {

namespace fs = std::filesystem;
namespace native = eng::native;

// A mono 16-bit 44.1 kHz tone of the given length, so its length is exact in samples.
void write_wav(const fs::path& path, double seconds) {
    // Rounding rather than cutting off keeps the count exact: 0.5 s gives 22050 samples.
    const uint32_t rate = 44100, samples = static_cast<uint32_t>(std::lround(seconds * rate));
    std::vector<int16_t> pcm(samples);
    // A peak of 3000 is far inside the 16-bit range, so the cast cannot overflow.
    for (uint32_t i = 0; i < samples; ++i) pcm[i] = static_cast<int16_t>(3000 * std::sin(i * 0.05));
    // Both helpers write the bytes in host order, which matches the little-endian WAV format on a
    // little-endian machine.
    auto u32 = [](std::ofstream& o, uint32_t v) { o.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [](std::ofstream& o, uint16_t v) { o.write(reinterpret_cast<const char*>(&v), 2); };
    // An ofstream creates the file but not its folders.
    fs::create_directories(path.parent_path());
    std::ofstream o(path, std::ios::binary);
    o.write("RIFF", 4);
    // The RIFF size counts everything after this field: 36 bytes of headers plus two bytes a
    // sample. For 0.5 s that is 36 + 44100 = 44136.
    u32(o, 36 + samples * 2);
    o.write("WAVEfmt ", 8);
    // A 16-byte format block follows: PCM, one channel, the rate, bytes a second (88200), bytes a
    // frame (2) and bits a sample (16). The byte figures must agree with the mono 16-bit data
    // written below.
    u32(o, 16);
    u16(o, 1);
    u16(o, 1);
    u32(o, rate);
    u32(o, rate * 2);
    u16(o, 2);
    u16(o, 16);
    o.write("data", 4);
    u32(o, samples * 2);
    o.write(reinterpret_cast<const char*>(pcm.data()), static_cast<std::streamsize>(pcm.size() * 2));
}

// Gives each test its own folder with a 0.5 s sound, a 3 s sound and a file that cannot be
// decoded, and makes it the data root, so the tests name sounds by relative path.
class Audio : public ::testing::Test {
protected:
    void SetUp() override {
        // The test name in the path keeps tests from sharing a folder, even when they run side by
        // side in separate processes.
        dir_ = fs::temp_directory_path() /
               ("casenotes_audio_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what a run that ended before its TearDown may have left behind.
        fs::remove_all(dir_);
        write_wav(dir_ / "Sfx/beep.wav", 0.5);
        write_wav(dir_ / "Sfx/long.wav", 3.0);
        std::ofstream(dir_ / "Sfx/broken.wav") << "not a sound at all";
        // Read before the new root is set, or TearDown would restore the temporary folder.
        saved_root_ = data_root();
        set_data_root(dir_.string());
        set_log_echo(false);
    }
    void TearDown() override {
        set_log_echo(true);
        set_data_root(saved_root_);
        fs::remove_all(dir_);
    }
    // Steps until the player stops; the number of steps taken (capped).
    static int steps_until_stopped(SceneTree& tree, const AudioPlayer& p, int cap = 600) {
        int n = 0;
        // The cap ends the loop for a player that does not stop, such as looping music; the caller
        // then sees 600 instead of a hang.
        while (p.is_playing() && n < cap) {
            tree.step();
            ++n;
        }
        return n;
    }

    fs::path dir_;
    std::string saved_root_;
};

TEST(AudioDb, LinearAndDecibelsConvertBothWays) {
    struct Case {
        float linear, db;
    };
    // Decibels are 20 x log10(linear): half gives -6.0206 and a tenth gives -20. Zero has no
    // finite logarithm, so it maps to SILENT_DB.
    const Case cases[] = {{1.0f, 0.0f}, {0.5f, -6.0206f}, {0.1f, -20.0f}, {2.0f, 6.0206f}, {0.0f, SILENT_DB}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.linear);
        EXPECT_NEAR(linear_to_db(c.linear), c.db, 1e-3f);
        EXPECT_NEAR(db_to_linear(c.db), c.linear, 1e-4f);
    }
    // Silence is exact both ways, so an "off" switch reads back as off.
    EXPECT_EQ(db_to_linear(SILENT_DB), 0.0f);
    // By the formula -200 dB would be a tiny gain of 1e-10; below the silent level the result must
    // be exactly 0.
    EXPECT_EQ(db_to_linear(-200.0f), 0.0f);
    // A negative gain has no logarithm either and counts as silence, while NaN is passed on rather
    // than turned into a volume.
    EXPECT_EQ(linear_to_db(-1.0f), SILENT_DB);
    EXPECT_TRUE(std::isnan(linear_to_db(NAN)));
}

TEST_F(Audio, BusVolumesAddUpInDecibelsAndMuteSilences) {
    AudioServer server;
    EXPECT_EQ(server.get_bus_index("Master"), BUS_MASTER);
    EXPECT_EQ(server.get_bus_index("Music"), BUS_MUSIC);
    EXPECT_EQ(server.get_bus_index("SFX"), BUS_SFX);
    // Bus names are matched by case, and an unknown name gives -1.
    EXPECT_EQ(server.get_bus_index("sfx"), -1);
    EXPECT_STREQ(server.get_bus_name(BUS_SFX), "SFX");

    server.set_bus_volume_db(BUS_MASTER, -6.0f);
    server.set_bus_volume_db(BUS_MUSIC, -6.0f);
    struct Case {
        int bus;
        float player_db, expected_db;
    };
    // Gains multiply along the chain from player to bus to Master, so their decibels add: -6 - 6 -
    // 6 = -18 for the first case.
    const Case cases[] = {
        {BUS_MUSIC, -6.0f, -18.0f},  // music + player + master
        {BUS_SFX, 0.0f, -6.0f},      // SFX at 0 dB: only master
        {BUS_MASTER, -3.0f, -9.0f},  // on Master itself: counted once
        {7, 0.0f, -6.0f},            // an unknown bus plays on Master
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bus);
        EXPECT_NEAR(server.effective_gain(c.bus, c.player_db), db_to_linear(c.expected_db), 1e-5f);
    }
    server.set_bus_mute(BUS_SFX, true);
    EXPECT_TRUE(server.is_bus_mute(BUS_SFX));
    // Compared exactly, not nearly: a muted bus has to give a true zero, not a very small gain.
    EXPECT_EQ(server.effective_gain(BUS_SFX, 0.0f), 0.0f);
    EXPECT_GT(server.effective_gain(BUS_MUSIC, 0.0f), 0.0f);
    server.set_bus_mute(BUS_SFX, false);
    server.set_bus_mute(BUS_MASTER, true);  // Master silences everything
    for (int bus : {BUS_MASTER, BUS_MUSIC, BUS_SFX}) EXPECT_EQ(server.effective_gain(bus, 0.0f), 0.0f);
    server.set_bus_mute(BUS_MASTER, false);

    // The sound switches: linear 0 and 1 read back exactly.
    server.set_bus_volume_linear(BUS_SFX, 0.0f);
    EXPECT_EQ(server.get_bus_volume_linear(BUS_SFX), 0.0f);
    EXPECT_EQ(server.get_bus_volume_db(BUS_SFX), SILENT_DB);
    EXPECT_EQ(server.effective_gain(BUS_SFX, 0.0f), 0.0f);
    server.set_bus_volume_linear(BUS_SFX, 1.0f);
    EXPECT_EQ(server.get_bus_volume_db(BUS_SFX), 0.0f);
    EXPECT_EQ(server.get_bus_volume_linear(BUS_SFX), 1.0f);

    LogCapture log;
    // Both calls are refused with one log line each: NaN is not a volume, and 3 is not a bus.
    // Music keeps the -6 dB set earlier.
    server.set_bus_volume_db(BUS_MUSIC, NAN);
    server.set_bus_volume_db(3, 0.0f);
    EXPECT_FLOAT_EQ(server.get_bus_volume_db(BUS_MUSIC), -6.0f);
    EXPECT_EQ(log.lines().size(), 2u);
}

// Runs the same sound on each backend. The step count must not depend on whether a device is open,
// except that without decoding the length is taken as zero.
TEST_F(Audio, SoundFinishesAfterItsLengthOnTheFixedClock) {
    struct Case {
        AudioServer::Mode mode;
        AudioServer::Backend backend;
        int steps;  // 0.5 s at 1/60 s a step; no decoding counts every sound as 0 s long
    };
    const Case cases[] = {{AudioServer::Mode::AUTO, AudioServer::Backend::DEVICE, 30},
                          {AudioServer::Mode::SILENT, AudioServer::Backend::SILENT, 30},
                          {AudioServer::Mode::NONE, AudioServer::Backend::NONE, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        AudioServer server(AudioServer::Options{c.mode});
        // Stops here if the wrong backend opened, since the expected step count depends on it.
        ASSERT_EQ(server.backend(), c.backend);  // SDL_AUDIODRIVER=dummy opens a device
        SceneTree tree;
        auto* p = tree.root()->make_child<SoundPlayer>("UIPress");
        p->set_audio_server(&server);
        p->set_stream("Sfx/beep.wav");
        p->set_bus("SFX");
        int finished = 0;
        p->finished.connect(p->lifetime(), [&] { ++finished; });
        p->play();
        EXPECT_TRUE(p->is_playing());
        EXPECT_EQ(steps_until_stopped(tree, *p), c.steps);
        EXPECT_EQ(finished, 1);
        // 40 more steps, longer than the whole sound, show that the signal is not raised again.
        for (int i = 0; i < 40; ++i) tree.step();
        EXPECT_EQ(finished, 1);
    }
}

TEST_F(Audio, ForcedSilentBackendLogsOneLineAndStillPlays) {
    LogCapture log;
    AudioServer server(AudioServer::Options{AudioServer::Mode::SILENT});
    EXPECT_EQ(server.backend(), AudioServer::Backend::SILENT);
    EXPECT_TRUE(server.is_silent());
    EXPECT_EQ(log.count("Audio:"), 1);
    EXPECT_NEAR(server.sound_length("Sfx/beep.wav"), 0.5, 1e-3);
    const VoiceId v = server.play_sound("Sfx/long.wav", 0.5f);
    EXPECT_NE(v, 0u);
    // Half gain on the mixer's scale of 0 to 128 is 64. The silent backend works this out as a
    // device would.
    EXPECT_EQ(server.voice_mix_volume(v), 64);
    server.stop_voice(v);
    EXPECT_FALSE(server.is_voice_playing(v));
}

// A sound that cannot be loaded behaves as one of zero length: its player starts, finishes on the
// next step and still raises its signal, so code waiting for the end is not left hanging.
TEST_F(Audio, MissingOrBrokenSoundLogsOncePerPathAndPlaysSilence) {
    AudioServer server;
    SceneTree tree;
    LogCapture log;
    std::vector<SoundPlayer*> players;
    // The missing path is used by two players, so a log line per player would show up as a second
    // one.
    for (const char* stream : {"Sfx/missing.wav", "Sfx/missing.wav", "Sfx/broken.wav"}) {
        auto* p = tree.root()->make_child<SoundPlayer>();
        p->set_audio_server(&server);
        p->set_stream(stream);
        players.push_back(p);
    }
    int finished = 0;
    for (SoundPlayer* p : players) p->finished.connect(p->lifetime(), [&] { ++finished; });
    // The second round plays the same paths again, which must add no log lines. Three players over
    // two rounds make the six finished signals.
    for (int round = 0; round < 2; ++round) {
        for (SoundPlayer* p : players) p->play();
        for (SoundPlayer* p : players) EXPECT_TRUE(p->is_playing());
        tree.step();
        for (SoundPlayer* p : players) EXPECT_FALSE(p->is_playing());
    }
    EXPECT_EQ(finished, 6);
    EXPECT_EQ(log.count("Sound not found: Sfx/missing.wav"), 1);
    EXPECT_EQ(log.count("Cannot decode sound Sfx/broken.wav"), 1);
    EXPECT_EQ(log.lines().size(), 2u);
}

// The number of files this process holds open, where the system tells it.
int open_handle_count() {
#ifdef __linux__
    int n = 0;
    // The iterator holds a descriptor of its own while it lists the folder. It is counted in each
    // call, so two results can still be compared.
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator("/proc/self/fd")) ++n;
    return n;
#else
    // With 0 every time, the comparison of handles passes by itself here; replacing the file is
    // then the check that counts.
    return 0;
#endif
}

// SDL_mixer 2.6 kept the stream of a sound it could not decode open when no decoder for its
// kind was available: a leaked handle, and on Windows a file that could not be replaced until the
// game quit. Each file starts like a different kind of audio.
TEST_F(Audio, UndecodableSoundLeavesItsFileClosed) {
    AudioServer server;
    LogCapture log;
    using namespace std::string_literals;  // the headers hold zero bytes
    const std::string headers[] = {"not a sound at all"s, "fLaC"s,
                                   "OggS\0\x02"s,         "ID3\x03\0\0\0\0\0\0"s,
                                   "FORM\0\0\0\x04AIFF"s, "RIFF\0\0\0\0WAVE"s};
    int index = 0;
    for (const std::string& header : headers) {
        // Each header gets its own file name, so nothing the server remembers about an earlier
        // path can answer for this one.
        const std::string name = "Sfx/bad" + std::to_string(++index) + ".wav";
        const std::string path = native::from_path(dir_ / name);
        // The temporary stream closes at the end of this statement, so its handle is not part of
        // the count taken next. The 64 filler bytes give a decoder something to read past the
        // header.
        std::ofstream(native::to_path(path), std::ios::binary) << header << std::string(64, '\x7f');
        const int before = open_handle_count();
        // A negative length means the sound could not be decoded; 0 would pass for a very short
        // one.
        EXPECT_LT(server.sound_length(name), 0.0) << header;
        EXPECT_EQ(open_handle_count(), before) << header;
        write_wav(dir_ / "Sfx/fixed.wav", 0.5);
        // Puts a good file over the bad one just tried. Where the system refuses to replace an
        // open file, this fails if a handle was left behind.
        EXPECT_TRUE(native::replace(native::from_path(dir_ / "Sfx/fixed.wav"), path)) << header;
        EXPECT_TRUE(native::remove(path)) << header;
    }
}

TEST_F(Audio, PlayRestartsFromTheStartAndStopRaisesNothing) {
    AudioServer server;
    SceneTree tree;
    auto* p = tree.root()->make_child<SoundPlayer>();
    p->set_audio_server(&server);
    p->set_stream("Sfx/beep.wav");
    int finished = 0;
    p->finished.connect(p->lifetime(), [&] { ++finished; });
    p->play();
    // 20 of the sound's 30 steps. After the restart it needs the full 30 again, not the 10 that
    // were left, and the cut-off first play raises no signal.
    for (int i = 0; i < 20; ++i) tree.step();
    p->play();  // a second press restarts the sound
    EXPECT_NEAR(p->playback_position(), 0.0, 1e-9);
    EXPECT_EQ(steps_until_stopped(tree, *p), 30);
    EXPECT_EQ(finished, 1);
    p->play();
    tree.step();
    // Stopped one step in. The 40 steps that follow run past the sound's natural end, so a late
    // finished signal would be counted.
    p->stop();
    EXPECT_FALSE(p->is_playing());
    for (int i = 0; i < 40; ++i) tree.step();
    EXPECT_EQ(finished, 1);
}

TEST_F(Audio, BusVolumeReachesTheMixerWhileASoundPlays) {
    AudioServer server;
    SceneTree tree;
    auto* p = tree.root()->make_child<SoundPlayer>();
    p->set_audio_server(&server);
    p->set_stream("Sfx/long.wav");
    p->set_bus("SFX");
    p->set_volume_db(-6.0206f);
    // Muted before play, so the voice must start at volume 0 rather than be turned down a frame
    // later.
    server.set_bus_mute(BUS_SFX, true);  // the sound switch off: the player runs, nothing is heard
    p->play();
    EXPECT_TRUE(p->is_playing());
    ASSERT_NE(p->voice(), 0u);
    EXPECT_EQ(server.voice_mix_volume(p->voice()), 0);
    server.set_bus_mute(BUS_SFX, false);
    tree.step();  // volumes follow the buses every frame, for sounds already playing too
    EXPECT_EQ(server.voice_mix_volume(p->voice()), 64);  // -6 dB of 128
    // Another halving on Master: 128 x 0.5 x 0.5 = 32.
    server.set_bus_volume_db(BUS_MASTER, -6.0206f);
    tree.step();
    EXPECT_EQ(server.voice_mix_volume(p->voice()), 32);
}

TEST_F(Audio, MusicLoopsUntilStoppedAndOneStreamPlaysAtATime) {
    AudioServer server;
    SceneTree tree;
    auto* bgm = tree.root()->make_child<MusicPlayer>("BGMPlayer");
    bgm->set_audio_server(&server);
    bgm->set_stream("Sfx/beep.wav");
    bgm->set_bus("Music");
    EXPECT_TRUE(bgm->loop());
    bgm->play();
    // 90 steps are 1.5 s, three times the length of the file.
    for (int i = 0; i < 90; ++i) tree.step();
    EXPECT_TRUE(bgm->is_playing());  // past its 0.5 s, still going round
    EXPECT_EQ(server.music_owner(), bgm);
    EXPECT_EQ(server.music_path(), "Sfx/beep.wav");
    server.set_bus_volume_db(BUS_MUSIC, -6.0206f);
    tree.step();
    EXPECT_EQ(server.music_mix_volume(), 64);

    auto* other = tree.root()->make_child<MusicPlayer>("Other");
    other->set_audio_server(&server);
    other->set_stream("Sfx/beep.wav");
    other->set_loop(false);
    int finished = 0;
    other->finished.connect(other->lifetime(), [&] { ++finished; });
    // Adds 100 instead of 1, so the single total also shows who finished: 1 means just the other
    // player, and 101 would mean that the one taken over had raised its signal too.
    bgm->finished.connect(bgm->lifetime(), [&] { finished += 100; });
    other->play();
    tree.step();
    EXPECT_FALSE(bgm->is_playing());  // taken over: stopped, not finished
    EXPECT_EQ(server.music_owner(), other);
    // 29 and not 30, because one step was already taken after play.
    EXPECT_EQ(steps_until_stopped(tree, *other), 29);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(server.music_owner(), nullptr);
}

TEST_F(Audio, ShippedSoundsAndMusicDecode) {
    // Switches from the temporary folder to the real assets; TearDown still restores the root
    // saved in SetUp.
    set_data_root(CASENOTES_TEST_ASSETS);
    AudioServer server;
    for (const char* name :
         {"UIPress", "UIFapai", "UILose", "UITielian", "UIWin", "UIOpenBook", "UIWuyajiao"}) {
        SCOPED_TRACE(name);
        const double length = server.sound_length(std::string("Music/Sfx/") + name + ".wav");
        // The lower bound also catches a sound that fails to decode, as its length is negative.
        EXPECT_GT(length, 0.02);
        EXPECT_LT(length, 5.0);
    }
    EXPECT_GT(server.music_length("Music/Bgm/bgm.mp3"), 10.0);
}

TEST_F(Audio, PlayersOutliveTheirServerSafely) {
    // Held by pointer so that it can be destroyed before the tree and its players, the reverse of
    // the usual order.
    auto server = std::make_unique<AudioServer>();
    SceneTree tree;
    auto* p = tree.root()->make_child<SoundPlayer>("UIPress");
    auto* m = tree.root()->make_child<MusicPlayer>("BGMPlayer");
    p->set_audio_server(server.get());
    m->set_audio_server(server.get());
    p->set_stream("Sfx/long.wav");
    m->set_stream("Sfx/long.wav");
    p->play();
    m->play();
    // Both players are in the middle of a sound here. The server's end must clear their pointers,
    // or the next step would use a destroyed object.
    server.reset();
    EXPECT_EQ(p->audio_server(), nullptr);
    LogCapture log;
    tree.step();
    // Without a server the sound counts as zero length: the player starts, ends on the next step
    // and logs one line.
    p->play();
    EXPECT_TRUE(p->is_playing());
    tree.step();
    EXPECT_FALSE(p->is_playing());
    EXPECT_EQ(log.count("no audio server"), 1);
}

TEST_F(Audio, OnlyOneServerHoldsTheMixer) {
    // Declared first, so it holds the mixer when the second server is built. The second must fall
    // back to no backend and leave the first one running.
    AudioServer first;
    LogCapture log;
    AudioServer second;
    EXPECT_EQ(second.backend(), AudioServer::Backend::NONE);
    EXPECT_TRUE(log.contains(LogLevel::WARN, "another audio server"));
    EXPECT_NE(first.backend(), AudioServer::Backend::NONE);
}

TEST_F(Audio, PlayerSettingsByName) {
    AudioServer server;
    SceneTree tree;
    auto* m = tree.root()->make_child<MusicPlayer>();
    m->set_audio_server(&server);
    EXPECT_TRUE(m->set_property("stream", std::string("Sfx/beep.wav")));
    EXPECT_TRUE(m->set_property("bus", std::string("Music")));
    EXPECT_TRUE(m->set_property("volume_db", -3.0f));
    EXPECT_TRUE(m->set_property("loop", false));
    EXPECT_EQ(m->get_property("stream"), Variant(std::string("Sfx/beep.wav")));
    EXPECT_EQ(m->get_property("bus"), Variant(std::string("Music")));
    EXPECT_EQ(m->get_property("volume_db"), Variant(-3.0f));
    EXPECT_EQ(m->get_property("loop"), Variant(false));
    // Setting this property starts playback, so it comes after the stream is set.
    EXPECT_TRUE(m->set_property("playing", true));
    EXPECT_EQ(m->get_property("playing"), Variant(true));

    LogCapture log;
    // An unknown bus gives a warning and leaves the volume alone: on Master at 0 dB the player's
    // -3 dB is the whole gain.
    m->set_bus("Voices");
    EXPECT_TRUE(log.contains(LogLevel::WARN, "unknown bus \"Voices\""));
    EXPECT_NEAR(server.effective_gain(BUS_MASTER, m->volume_db()), db_to_linear(-3.0f), 1e-5f);
}

// Works on the Mixer directly, with constant samples so that each sum can be worked out by hand.
TEST(AudioMixer, AddsVoicesAtTheirVolumesAndClipsTheSum) {
    auto tone = [](int16_t value, size_t frames) {
        auto pcm = std::make_shared<Pcm>();
        // Samples are interleaved, so a frame takes MIX_CHANNELS of them.
        pcm->samples.assign(frames * MIX_CHANNELS, value);
        return std::shared_ptr<const Pcm>(pcm);
    };
    Mixer mixer(2, 4);
    const int a = mixer.play(tone(1000, 4), MIX_MAX_VOLUME);
    // Half as loud and half as long as the first: 1000 + 500 = 1500 while both play, then 1000
    // alone.
    const int b = mixer.play(tone(1000, 2), MIX_MAX_VOLUME / 2);
    ASSERT_GE(a, 0);
    ASSERT_GE(b, 0);
    EXPECT_NE(a, b);
    std::vector<int16_t> out(3 * MIX_CHANNELS);
    mixer.mix(out.data(), 3);
    EXPECT_EQ(out[0], 1500);  // both
    // Index 4 opens the third stereo frame, just past the two frames that b lasts.
    EXPECT_EQ(out[4], 1000);  // the shorter one has ended
    EXPECT_FALSE(mixer.is_playing(b));
    EXPECT_TRUE(mixer.is_playing(a));
    // More voices than the pool: it grows up to its largest, then refuses.
    for (int i = 0; i < 3; ++i) EXPECT_GE(mixer.play(tone(30000, 8), MIX_MAX_VOLUME), 0);
    // The first voice and the three new ones fill the limit of four; the ended b no longer takes a
    // place. A full mixer answers -1 rather than cutting off a voice.
    EXPECT_EQ(mixer.play(tone(1, 8), MIX_MAX_VOLUME), -1);
    // One frame of the first voice is left, as it has played three of four, so it still joins this
    // sum of 91000.
    mixer.mix(out.data(), 1);
    EXPECT_EQ(out[0], 32767);  // 1000 + 3 x 30000, clipped
    mixer.stop_all();
    // With no voices left the mixer must write zeros, or the old 32767 would still be in the
    // buffer.
    mixer.mix(out.data(), 1);
    EXPECT_EQ(out[0], 0);
}

TEST_F(Audio, LaterModeIsSilentUntilTheDeviceOpensOffTheCallersThread) {
    LogCapture log;
    AudioServer server(AudioServer::Options{AudioServer::Mode::LATER});
    EXPECT_EQ(server.backend(), AudioServer::Backend::SILENT);
    EXPECT_EQ(log.count("Audio:"), 0);
    // Sounds decode and play silently before the device is there.
    EXPECT_NEAR(server.sound_length("Sfx/beep.wav"), 0.5, 1e-3);
    const VoiceId v = server.play_sound("Sfx/long.wav", 1.0f);
    EXPECT_TRUE(server.is_voice_playing(v));
    server.open_device();
    // Waits up to 2000 rounds of at least 1 ms, so a device that does not open fails the test
    // instead of blocking it. The poll call lets the server take over the opened device on this
    // thread.
    for (int i = 0; i < 2000 && server.backend() != AudioServer::Backend::DEVICE; ++i) {
        SDL_Delay(1);
        server.poll();
    }
    EXPECT_EQ(server.backend(), AudioServer::Backend::DEVICE);  // SDL_AUDIODRIVER=dummy opens one
    EXPECT_EQ(log.count("Audio:"), 0);
    // The voice was started on the silent backend; its id must still work after the switch to the
    // device.
    server.stop_voice(v);
    EXPECT_FALSE(server.is_voice_playing(v));
}

}  // namespace
}  // namespace eng
