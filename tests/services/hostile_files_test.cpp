// Every reader of the game against the files a careless user, a full disk or a broken install
// leave behind: each ends with its default and a line that names what happened, never a crash,
// an exhausted memory or a hang.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <thread>

#include "engine/audio.h"
#include "engine/files.h"
#include "engine/font.h"
#include "engine/layout.h"
#include "engine/log.h"
#include "engine/texture.h"
#include "service_test_support.h"
#include "services/answer_manager.h"
#include "services/guide_manager.h"
#include "services/level_manager.h"
#include "services/save_manager.h"
#include "services/sound_manager.h"

namespace fs = std::filesystem;

namespace {

// A hung open (a FIFO without a writer) would stop the suite without a word; this names the
// case and ends the run instead.
class HangGuard {
public:
    explicit HangGuard(std::string what) : what_(std::move(what)), thread_([this] { watch(); }) {}
    ~HangGuard() {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            done_ = true;
        }
        wake_.notify_one();
        thread_.join();
    }

private:
    void watch() {
        std::unique_lock<std::mutex> lock(mutex_);
        if (!wake_.wait_for(lock, std::chrono::seconds(20), [this] { return done_; })) {
            std::fprintf(stderr, "hung reading: %s\n", what_.c_str());
            std::_Exit(1);
        }
    }
    std::string what_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool done_ = false;
    std::thread thread_;
};

std::string file_bytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void write_file(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// Seeded, so a failure repeats.
std::string random_bytes(std::size_t size, std::uint32_t seed) {
    std::string bytes(size, '\0');
    for (char& b : bytes) {
        seed = seed * 1664525u + 1013904223u;
        b = static_cast<char>(seed >> 24);
    }
    return bytes;
}

struct Damage {
    const char* name;
    bool refused;  // the reader itself turns it away, by name, before parsing anything
    std::function<void(const fs::path& at, const std::string& good, std::size_t cap)> make;
};

const std::vector<Damage>& damages() {
    static const std::vector<Damage> all = {
        {"directory", true,
         [](const fs::path& at, const std::string&, std::size_t) { fs::create_directories(at); }},
#ifndef _WIN32  // Windows has no FIFOs
        {"fifo", true,
         [](const fs::path& at, const std::string&, std::size_t) {
             ASSERT_EQ(::mkfifo(at.c_str(), 0600), 0);
         }},
#endif
        {"empty", false, [](const fs::path& at, const std::string&, std::size_t) { write_file(at, ""); }},
        {"truncated", false,
         [](const fs::path& at, const std::string& good, std::size_t) {
             write_file(at, good.substr(0, good.size() / 2 + 1));
         }},
        {"random bytes", false,
         [](const fs::path& at, const std::string&, std::size_t) {
             write_file(at, random_bytes(4096 + 7, 20));
         }},
        {"huge", true,
         [](const fs::path& at, const std::string&, std::size_t cap) {
             write_file(at, "");
             fs::resize_file(at, cap + 1);  // sparse: costs no disk
         }},
#ifndef _WIN32  // nor /dev/zero
        {"link to /dev/zero", true,
         [](const fs::path& at, const std::string&, std::size_t) { fs::create_symlink("/dev/zero", at); }},
#endif
    };
    return all;
}

// One reader: where its file lies, what a good one holds, and a run that reports whether the
// reader ended with its default.
struct Reader {
    const char* name;
    std::string relative;  // under the data root, or the file name in the user folder
    bool user_file;
    eng::FileKind kind;
    std::function<std::string()> good;
    std::function<bool()> read_gives_default;
    const char* own_line;  // a part of the reader's own failure line, which names the file
};

std::string asset(const std::string& relative) {
    return file_bytes(fs::path(CASENOTES_TEST_ASSETS) / relative);
}

std::string a_good_save() {
    test_support::TempDir dir;
    eng::set_user_dir(dir.path());
    SoundManager sound;
    LevelManager level;
    GuideManager guide;
    SaveManager save(sound, level, guide);
    level.set_highest_level_index(3);
    save.save_game();
    const std::string bytes = file_bytes(dir.file(SaveManager::SAVE_FILE_NAME));
    eng::set_user_dir("");
    return bytes;
}

std::vector<Reader> readers() {
    return {
        {"save files", SaveManager::SAVE_FILE_NAME, true, eng::FileKind::SAVE, a_good_save,
         [] {
             SoundManager sound;
             LevelManager level;
             GuideManager guide;
             SaveManager save(sound, level, guide);
             return save.load_game() == SaveManager::get_default_save_data();
         },
         "存档"},
        {"case list", LevelManager::LEVEL_CONFIG_PATH, false, eng::FileKind::CONFIG,
         [] { return asset(LevelManager::LEVEL_CONFIG_PATH); },
         [] {
             LevelManager level;
             level.init_level_list();
             return level.get_max_level_index() == 0;
         },
         "关卡配置"},
        {"answer table", AnswerManager::ANSWER_CONFIG_PATH, false, eng::FileKind::CONFIG,
         [] { return asset(AnswerManager::ANSWER_CONFIG_PATH); },
         [] {
             AnswerManager answers;
             answers.start();
             return answers.answer_count() == 0;
         },
         "答案配置"},
        {"tutorial configuration", "Scripts/Config/GuideConfig.json", false, eng::FileKind::CONFIG,
         [] { return asset("Scripts/Config/GuideConfig.json"); },
         [] {
             GuideManager guide;
             guide.load_guide_config();
             return guide.get_guide_steps().empty();
         },
         "引导配置"},
        {"layout", "Scenes/ui/tips.json", false, eng::FileKind::LAYOUT,
         [] { return asset("Scenes/ui/tips.json"); },
         [] {
             eng::clear_layout_cache();
             return eng::instantiate_layout("Scenes/ui/tips") == nullptr;
         },
         "Layout Scenes/ui/tips"},
        {"picture", "Textures/Images/ZTCH_0.png", false, eng::FileKind::PICTURE,
         [] { return asset("Textures/Images/ZTCH_0.png"); },
         [] {
             eng::clear_texture_cache();
             // Pixels are decoded when first drawn: a damaged picture yields none then, if not at once.
             const eng::TextureRef picture = eng::load_texture("Textures/Images/ZTCH_0.png");
             return picture == nullptr || picture->surface() == nullptr;
         },
         "Textures/Images/ZTCH_0.png"},
        {"sound", "Music/Sfx/UIPress.wav", false, eng::FileKind::SOUND,
         [] { return asset("Music/Sfx/UIPress.wav"); },
         [] {
             eng::AudioServer audio;
             return audio.sound_length("Music/Sfx/UIPress.wav") < 0.0;
         },
         "Music/Sfx/UIPress.wav"},
        {"font", "Fonts/NotoSansSC-CaseNotes.otf", false, eng::FileKind::FONT,
         [] { return asset("Fonts/NotoSansSC-CaseNotes.otf"); },
         [] {
             eng::Font::clear_cache();
             return eng::Font::get(24, "Fonts/NotoSansSC-CaseNotes.otf") == nullptr;
         },
         "Fonts/NotoSansSC-CaseNotes.otf"},
    };
}

bool any_line_has(const eng::LogCapture& log, const std::string& text) {
    for (const auto& line : log.lines())
        if (line.level != eng::LogLevel::INFO && line.text.find(text) != std::string::npos) return true;
    return false;
}

}  // namespace

TEST(HostileFiles, EveryReaderEndsWithItsDefaultAndSaysWhy) {
    test_support::QuietLog quiet;
    for (const Reader& reader : readers()) {
        const std::string good = reader.good();
        ASSERT_FALSE(good.empty()) << reader.name;
        for (const Damage& damage : damages()) {
            SCOPED_TRACE(std::string(reader.name) + " / " + damage.name);
            test_support::TempDir root;
            test_support::DataRoot data(root.path() + "/data");
            eng::set_user_dir(root.path() + "/user");
            fs::create_directories(root.path() + "/user");
            const fs::path at = reader.user_file ? fs::path(eng::user_path(reader.relative))
                                                 : fs::path(eng::data_path(reader.relative));
            fs::create_directories(at.parent_path());
            damage.make(at, good, eng::file_size_cap(reader.kind));
            if (reader.user_file)
                damage.make(eng::user_path(SaveManager::BACKUP_FILE_NAME), good,
                            eng::file_size_cap(reader.kind));

            eng::LogCapture log;
            bool gave_default = false;
            {
                HangGuard guard(std::string(reader.name) + " / " + damage.name);
                gave_default = reader.read_gives_default();
            }
            EXPECT_TRUE(gave_default);
            EXPECT_TRUE(any_line_has(log, reader.own_line)) << "no line of the reader's own";
            if (damage.refused) {
                EXPECT_TRUE(any_line_has(log, "拒绝读取 " + at.string())) << "no line naming the path";
            }
            eng::set_user_dir("");
        }
    }
    eng::clear_texture_cache();
    eng::clear_layout_cache();
    eng::Font::clear_cache();
}

// A view is the file's bytes with readable padding past the end whatever the file's length: the
// sizes around page ends (4 KiB and 16 KiB pages) are where a mapping's tail could run out.
TEST(HostileFiles, AViewIsTheWholeFileWithPaddingPastItsEnd) {
    test_support::TempDir dir;
    const std::string path = dir.file("config.json");
    constexpr std::size_t PADDING = 64;
    for (const std::size_t size : {std::size_t{0}, std::size_t{1}, std::size_t{4096 - PADDING},
                                   std::size_t{4096 - 1}, std::size_t{4096}, std::size_t{4096 + 1},
                                   std::size_t{3 * 4096}, std::size_t{16384}, std::size_t{65536 + 100}}) {
        SCOPED_TRACE(size);
        const std::string bytes = random_bytes(size, static_cast<std::uint32_t>(size));
        write_file(path, bytes);
        const eng::FileView view = eng::view_file(path, eng::FileKind::CONFIG, PADDING);
        ASSERT_TRUE(view.ok) << view.reason;
        EXPECT_TRUE(view.reason.empty());
        ASSERT_TRUE(view.bytes);
        ASSERT_GE(view.bytes->readable_past_end(), PADDING);
        EXPECT_EQ(view.text(), bytes);
        // Every padding byte can be read (a fault here would end the run).
        const char* end = view.text().data() + view.text().size();
        volatile char sink = 0;
        for (std::size_t i = 0; i < PADDING; ++i) sink = end[i];
        (void)sink;
        // Letting pages go never changes the bytes: they come back from the file.
        view.bytes->release(0, size);
        view.bytes->release(size / 3, size);
        EXPECT_EQ(view.text(), bytes);
    }
    // The view outlives the name it was made from.
    write_file(path, "[1, 2]");
    const eng::FileView kept = eng::view_file(path, eng::FileKind::CONFIG, PADDING);
    fs::remove(path);
    EXPECT_EQ(kept.text(), "[1, 2]");

    // Refused as a read is refused, with the same lines.
    const eng::FileView missing = eng::view_file(dir.file("none"), eng::FileKind::CONFIG, PADDING);
    EXPECT_EQ(missing.status, eng::FileStatus::NOT_FOUND);
    EXPECT_FALSE(missing.refused());
    EXPECT_FALSE(missing.bytes);
    write_file(path, "");
    fs::resize_file(path, eng::file_size_cap(eng::FileKind::CONFIG) + 1);
    const eng::FileView over = eng::view_file(path, eng::FileKind::CONFIG, PADDING);
    EXPECT_EQ(over.status, eng::FileStatus::TOO_LARGE);
    EXPECT_EQ(over.reason, eng::read_file(path, eng::FileKind::CONFIG).reason);
    EXPECT_FALSE(over.bytes);
    fs::create_directories(dir.file("folder"));
    const eng::FileView folder = eng::view_file(dir.file("folder"), eng::FileKind::CONFIG, PADDING);
    EXPECT_EQ(folder.status, eng::FileStatus::NOT_REGULAR);
    EXPECT_TRUE(folder.refused());
}

// The case list is viewed, not copied: a file cut short while the game runs costs the cases not
// opened yet their contents, with a line, never a fault on the lost pages.
TEST(HostileFiles, ACaseListCutShortWhileTheGameRunsReadsAsEmpty) {
    test_support::QuietLog quiet;
    test_support::TempDir root;
    test_support::DataRoot data(root.path());
    const std::string path = eng::data_path(LevelManager::LEVEL_CONFIG_PATH);
    fs::create_directories(fs::path(path).parent_path());
    write_file(path, R"([{"id": 1, "title": "一"}, {"id": 2, "title": "二"}])");
    LevelManager levels;
    levels.init_level_list();
    ASSERT_EQ(levels.get_max_level_index(), 2);
    levels.set_current_level_index(1);
    EXPECT_EQ(levels.get_current_level_title(), "一");
    fs::resize_file(path, 0);
    eng::LogCapture log;
    levels.set_current_level_index(2);
    if (eng::files_can_be_mapped()) {
        EXPECT_EQ(levels.get_current_level_title(), "");
        EXPECT_TRUE(log.contains(eng::LogLevel::ERROR, "关卡数据解析失败: 第 2 关"));
    } else {
        EXPECT_EQ(levels.get_current_level_title(), "二");  // read whole into memory at start
    }
    levels.set_current_level_index(1);
    EXPECT_EQ(levels.get_current_level_title(), "一");  // an opened case keeps what it read
}

TEST(HostileFiles, TheReaderTakesRegularFilesUpToTheCapOfTheirKind) {
    test_support::TempDir dir;
    const std::string path = dir.file("file");
    for (eng::FileKind kind :
         {eng::FileKind::SAVE, eng::FileKind::CONFIG, eng::FileKind::LAYOUT, eng::FileKind::PICTURE,
          eng::FileKind::SOUND, eng::FileKind::FONT, eng::FileKind::SCRIPT}) {
        const std::size_t cap = eng::file_size_cap(kind);
        SCOPED_TRACE(eng::file_kind_name(kind));
        write_file(path, "");
        fs::resize_file(path, cap);
        eng::FileData at_cap = eng::read_file(path, kind);
        EXPECT_TRUE(at_cap.ok);
        EXPECT_EQ(at_cap.bytes.size(), cap);
        fs::resize_file(path, cap + 1);
        const eng::FileData over = eng::read_file(path, kind);
        EXPECT_FALSE(over.ok);
        EXPECT_EQ(over.status, eng::FileStatus::TOO_LARGE);
        EXPECT_TRUE(over.refused());
        EXPECT_NE(over.reason.find(path), std::string::npos) << over.reason;
        EXPECT_NE(over.reason.find(std::to_string(cap)), std::string::npos) << over.reason;
    }
    write_file(path, "case notes");
    const eng::FileData small = eng::read_file(path, eng::FileKind::SAVE);
    EXPECT_TRUE(small.ok);
    EXPECT_EQ(small.bytes, "case notes");
    EXPECT_TRUE(small.reason.empty());

    const eng::FileData missing = eng::read_file(dir.file("none"), eng::FileKind::SAVE);
    EXPECT_EQ(missing.status, eng::FileStatus::NOT_FOUND);
    EXPECT_FALSE(missing.refused());  // a first start says nothing about absent saves

    // A link to a regular file is read through (where the system lets a test make one).
    std::error_code linked;
    fs::create_symlink(path, dir.file("link"), linked);
    if (!linked) {
        EXPECT_EQ(eng::read_file(dir.file("link"), eng::FileKind::SAVE).bytes, "case notes");
    }

#ifndef _WIN32
    ASSERT_EQ(::mkfifo(dir.file("fifo").c_str(), 0600), 0);
#endif
    fs::create_directories(dir.file("folder"));
    test_support::DataRoot root(dir.path());
    EXPECT_TRUE(eng::data_file_exists("file"));
    EXPECT_FALSE(eng::data_file_exists("fifo"));  // never opened, so it cannot block
    EXPECT_FALSE(eng::data_file_exists("folder"));
    EXPECT_FALSE(eng::data_file_exists("none"));
}
