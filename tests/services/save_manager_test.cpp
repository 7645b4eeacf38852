/*
 * Runs SaveManager against real files in a temporary user folder. Saving collects the state of the
 * sound, level and guide managers, or takes a given record, and writes the same bytes to the main
 * file and then to the backup; loading tries the main file, then the backup, then the defaults,
 * and start() hands the result to the managers. The helpers build file bytes by hand, so damaged
 * or unusual contents can be put in place. Substitutes for FileOps make single operations fail or
 * end a save at a chosen step.
 */
#include "services/save_manager.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <set>
#include <system_error>
#include <vector>

#include "build_config.h"
#include "service_test_support.h"
#include "services/aes_cbc.h"
#include "services/atomic_file.h"
#include "services/guide_manager.h"
#include "services/level_manager.h"
#include "services/save_codec.h"
#include "services/sound_manager.h"

using nlohmann::json;
using test_support::read_bytes;
using test_support::write_bytes;

namespace {

constexpr const char* MAIN = "save_game.dat";
constexpr const char* BACKUP = "save_backup.dat";

// One app's worth of the services the save talks to.
struct Services {
    SoundManager sound;
    LevelManager level;
    GuideManager guide;
    // Uses the three managers above, so it has to come after them: members are built in this order
    // and destroyed in reverse.
    SaveManager save{sound, level, guide};
};

// Builds a record in the form load_game() returns it, without a check code. With three zeros and
// the default switches it equals the default save data.
json record_with(int highest, int star, int title, bool bgm = true, bool tutorial = false) {
    return json{
        {"save_version", "1.0"},
        {"progress",
         {{"highest_level_index", highest}, {"current_star_level", star}, {"current_title_level", title}}},
        {"settings", {{"bgm_volume_switch", bgm}, {"sfx_volume_switch", true}}},
        {"other", {{"first_launch", true}, {"new_user_tutorial", tutorial}}}};
}

// File bytes for an arbitrary plain text under the build's key.
std::string encrypt_plain(const std::string& plain) {
    aes_cbc::Iv iv{};
    iv[0] = 7;
    // The IV stands unencrypted in front of the ciphertext, as the reader takes the first 16 bytes
    // of the file for it.
    std::string bytes(reinterpret_cast<const char*>(iv.data()), iv.size());
    bytes += *aes_cbc::encrypt_padded(save_codec::normalise_key(build_config::SAVE_KEY), iv, plain);
    return bytes;
}

// A record text with a check code that matches it.
std::string signed_text(json record) {
    // Since C++17 the right side of an assignment is evaluated first, so the code is computed
    // before operator[] adds the "check_code" key.
    record["check_code"] = save_codec::check_code(record, build_config::SAVE_SALT);
    return save_codec::serialise(record);
}

// The user folder is declared before the services, so it is set up first and outlives them. Each
// test starts with new services.
class SaveManagerTest : public ::testing::Test {
protected:
    test_support::UserDir user;
    test_support::QuietLog quiet;
    Services app;

    std::string main_path() const { return user.file(MAIN); }
    std::string backup_path() const { return user.file(BACKUP); }
};

}  // namespace

// With neither file present, start() goes through both fallbacks, logs one warning for each and
// passes the defaults on to the managers.
TEST_F(SaveManagerTest, FirstStartUsesDefaultsAndHandsThemOver) {
    eng::LogCapture log;
    // These three calls set values that differ from the defaults, so the checks below show that
    // start() really overwrote them.
    app.level.set_current_star_level(5);
    app.sound.set_bgm_volume_switch(false);
    app.guide.set_is_new_user_tutorial(true);
    app.save.start();
    EXPECT_TRUE(log.contains("SaveManager"));
    EXPECT_TRUE(log.contains("加密初始化完成"));
    EXPECT_TRUE(log.contains(eng::LogLevel::WARN, "主存档异常，尝试加载备份"));
    EXPECT_TRUE(log.contains(eng::LogLevel::WARN, "存档全部损坏，使用默认数据"));
    EXPECT_EQ(app.level.get_current_star_level(), 0);
    EXPECT_TRUE(app.sound.get_bgm_volume_switch());
    EXPECT_TRUE(app.sound.get_sfx_volume_switch());
    EXPECT_FALSE(app.guide.get_is_new_user_tutorial());
    EXPECT_EQ(SaveManager::get_default_save_data(), record_with(0, 0, 0));
    EXPECT_FALSE(std::filesystem::exists(main_path()));  // defaults are not written until a save
    // Neither the key nor the salt may turn up in any line that start() logs.
    for (const auto& line : log.lines()) {
        EXPECT_EQ(line.text.find(build_config::SAVE_KEY), std::string::npos);
        EXPECT_EQ(line.text.find(build_config::SAVE_SALT), std::string::npos);
    }
}

// Saves from one set of services and loads into another, so that only the files can carry the
// values across.
TEST_F(SaveManagerTest, RoundTripThroughANewAppStart) {
    app.level.set_highest_level_index(12);
    app.level.set_current_star_level(7);
    app.level.set_current_title_level(2);
    app.sound.set_sfx_volume_switch(false);
    app.guide.set_is_new_user_tutorial(true);
    eng::LogCapture log;
    // Without an argument save_game() builds the record from the current state of the managers.
    EXPECT_TRUE(app.save.save_game());
    EXPECT_TRUE(log.contains("存档成功"));
    EXPECT_EQ(app.save.get_current_game_data()["save_version"], "1.0");

    Services next;
    eng::LogCapture next_log;
    next.save.start();
    EXPECT_FALSE(next_log.contains("主存档异常"));
    EXPECT_EQ(next.level.get_highest_level_index(), 12);
    EXPECT_EQ(next.level.get_current_star_level(), 7);
    EXPECT_EQ(next.level.get_current_title_level(), 2);
    EXPECT_TRUE(next.sound.get_bgm_volume_switch());
    EXPECT_FALSE(next.sound.get_sfx_volume_switch());
    EXPECT_TRUE(next.guide.get_is_new_user_tutorial());
    // The check code belongs to the file format alone and is taken out before the record is
    // returned.
    const json loaded = next.save.load_game();
    EXPECT_FALSE(loaded.contains("check_code"));
    EXPECT_TRUE(loaded["progress"]["highest_level_index"].is_number_integer());
}

TEST_F(SaveManagerTest, FileLayoutIsIvPlusWholeBlocksAndEverySaveHasAFreshIv) {
    json record = record_with(3, 1, 0);
    ASSERT_TRUE(app.save.save_game(record));
    EXPECT_EQ(record["check_code"].get<std::string>().size(), 32u);  // added to the caller's record
    const std::string first = read_bytes(main_path());
    // Both files hold one and the same encoding. Had the record been encoded once per file, the
    // fresh IVs would make them differ.
    EXPECT_EQ(first, read_bytes(backup_path()));
    EXPECT_EQ(first.size() % 16, 0u);
    EXPECT_GE(first.size(), 32u);
    // Saving the very same object again (it now carries check_code) must still load.
    ASSERT_TRUE(app.save.save_game(record));
    const std::string second = read_bytes(main_path());
    EXPECT_EQ(second, read_bytes(backup_path()));
    // The first 16 bytes are the IV. In CBC a new IV changes the whole ciphertext, even for the
    // same record.
    EXPECT_NE(first.substr(0, 16), second.substr(0, 16));
    EXPECT_NE(first, second);
    EXPECT_EQ(app.save.load_game()["progress"]["highest_level_index"], 3);
    // A finished save leaves none of its temporary files in the folder.
    for (const auto& entry : std::filesystem::directory_iterator(user.dir().path()))
        EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos) << entry.path();
}

// Puts each kind of damage into the main file and expects the backup to be loaded, then puts it
// into both files and expects the defaults. Each case also fixes which lines are logged and in
// which order.
TEST_F(SaveManagerTest, UnusableMainFilesFallBackToTheBackup) {
    ASSERT_TRUE(app.save.save_game());
    json good = record_with(4, 2, 1);
    ASSERT_TRUE(app.save.save_game(good));
    const std::string valid = read_bytes(main_path());

    // The parsed text keeps the check code made for 2 stars, so it no longer matches once the
    // counter is 99.
    json tampered = json::parse(signed_text(record_with(4, 2, 1)));
    tampered["progress"]["current_star_level"] = 99;  // changed by hand after signing
    json no_code = record_with(4, 2, 1);

    struct Case {
        const char* name;
        std::string main_bytes;
        const char* line;  // the main file's own line, or "" when it has none
        const char* why;   // part of the line after it that says why
    };
    // Makes a well-formed file with a second manager that has another key. Its bytes are read
    // before the temporary folder goes out of scope.
    const std::string wrong_key_file = [] {
        SoundManager s;
        LevelManager l;
        GuideManager g;
        test_support::TempDir other;
        eng::set_user_dir(other.path());
        SaveManager other_save(s, l, g, "AnotherKeyOfSixt", build_config::SAVE_SALT);
        other_save.save_game();
        return read_bytes(other.file(MAIN));
    }();
    // set_user_dir() acts on the whole process, so the lambda's folder has to be replaced before
    // this test uses its own paths again.
    eng::set_user_dir(user.dir().path());
    const std::vector<Case> cases = {
        {"empty", "", "", "只有 0 字节"},
        {"short", valid.substr(0, 15), "", "只有 15 字节，不足 16 字节的初始向量"},
        {"iv only", valid.substr(0, 16), "", "没有密文"},
        {"not whole blocks", valid.substr(0, valid.size() - 1), "", "不是 16 字节的整数倍"},
        {"only padding", encrypt_plain(""), "", "填充后没有数据"},
        {"wrong key", wrong_key_file, "存档JSON解析失败", "不是 JSON"},
        {"not json", encrypt_plain("hello, world"), "存档JSON解析失败",
         "不是 JSON: parse error at line 1, column 1"},
        {"not an object", encrypt_plain("[1,2,3]"), "存档数据格式错误", "顶层是数组，应为对象"},
        {"tampered", encrypt_plain(save_codec::serialise(tampered)), "存档校验失败", "校验码不符"},
        {"no check code", encrypt_plain(save_codec::serialise(no_code)), "存档校验失败", "没有校验码"},
        {"check code not text", encrypt_plain(R"({"check_code":5})"), "存档校验失败", "校验码不是文本"},
    };
    for (const Case& c : cases) {
        write_bytes(main_path(), c.main_bytes);
        // Written anew for each case, since the end of the previous round left the damaged bytes
        // in the backup.
        write_bytes(backup_path(), valid);
        eng::LogCapture log;
        const json loaded = app.save.load_game();
        EXPECT_EQ(loaded, record_with(4, 2, 1)) << c.name;
        EXPECT_FALSE(log.contains("存档全部损坏")) << c.name;
        // [the format's own line,] the reason naming the file, then the fallback line.
        const auto& lines = log.lines();
        // Damage found before the text is parsed has no line of its own, so the reason comes first
        // and there are two lines. From parsing on, the format's line stands at index 0, the
        // reason at 1 and the fallback at 2.
        const size_t own = *c.line ? 1 : 0;
        ASSERT_EQ(lines.size(), own + 2) << c.name;
        if (own) {
            EXPECT_EQ(lines[0].level, eng::LogLevel::ERROR) << c.name;
            EXPECT_EQ(lines[0].text, c.line) << c.name;
        }
        EXPECT_NE(lines[own].text.find(main_path()), std::string::npos) << lines[own].text;
        EXPECT_NE(lines[own].text.find(c.why), std::string::npos) << c.name << ": " << lines[own].text;
        EXPECT_EQ(lines[own + 1].text, "主存档异常，尝试加载备份") << c.name;

        // The same damage in both files: the defaults, after both lines.
        write_bytes(backup_path(), c.main_bytes);
        eng::LogCapture both;
        // Damage in both files must not surface as a partly read record; the result is exactly the
        // default data.
        EXPECT_EQ(app.save.load_game(), SaveManager::get_default_save_data()) << c.name;
        EXPECT_TRUE(both.contains("存档全部损坏，使用默认数据")) << c.name;
        // The reason for the backup names the backup's path, so the two reports can be told apart.
        EXPECT_TRUE(both.contains(backup_path())) << c.name;
    }
}

// Covers records that are valid though not in the form the writer gives them: a missing title
// level, a whole number written as a float, no progress at all, and a plain text without padding.
TEST_F(SaveManagerTest, ReaderAcceptsWhatTheFormatAllows) {
    struct Case {
        const char* name;
        std::string plain;
        json expected;
    };
    json no_title = json::parse(R"({"progress": {"highest_level_index": 1, "current_star_level": 1}})");
    json whole_as_float = record_with(12, 3, 0);
    std::string float_text = signed_text(whole_as_float);
    const std::string from = "\"highest_level_index\":12";
    // Replaced after signing, so the check code still belongs to the text with 12. It can match
    // only if the reader turns 12.0 back into an integer before it computes the code.
    float_text.replace(float_text.find(from), from.size(), "\"highest_level_index\":12.0");
    // Trailing spaces give a last decrypted byte of 32: the data is kept whole and parses.
    std::string spaced = signed_text(record_with(5, 0, 0));
    // Adds 1 to 16 spaces. A text that already fills its blocks gets 16 more, so the last byte is
    // a space in each case.
    spaced.append(16 - spaced.size() % 16, ' ');
    // Even without a "progress" entry the reader adds one that holds a title level of 0.
    json no_progress = json{{"save_version", "1.0"}};

    const std::vector<Case> cases = {
        {"no title level", signed_text(no_title),
         json::parse(
             R"({"progress": {"highest_level_index": 1, "current_star_level": 1, "current_title_level": 0}})")},
        {"whole number written as 12.0", float_text, record_with(12, 3, 0)},
        {"no progress", signed_text(no_progress),
         json{{"save_version", "1.0"}, {"progress", {{"current_title_level", 0}}}}},
    };
    for (const Case& c : cases) {
        write_bytes(main_path(), encrypt_plain(c.plain));
        eng::LogCapture log;
        const json loaded = app.save.load_game();
        EXPECT_EQ(loaded, c.expected) << c.name;
        EXPECT_FALSE(log.contains("主存档异常")) << c.name;
    }
    // Comparing JSON values treats 0 and 0.0 as equal, so the integer type of the added title
    // level needs a check of its own.
    EXPECT_TRUE(app.save.load_game()["progress"]["current_title_level"].is_number_integer());

    // Raw blocks without padding, last byte ' ': kept whole. The pad block is cut off the file;
    // in CBC the leading blocks do not depend on it.
    write_bytes(main_path(), encrypt_plain(spaced).substr(0, aes_cbc::BLOCK + spaced.size()));
    // A padding length lies between 1 and 16, so the 32 of a space cannot be one and nothing is
    // cut off.
    EXPECT_EQ(app.save.load_game()["progress"]["highest_level_index"], 5);
}

// Deleting empties both files instead of removing them. The next start then treats them like any
// other unusable file, with both warnings and the default data.
TEST_F(SaveManagerTest, DeleteLeavesZeroByteFilesAndTheNextStartUsesDefaults) {
    json record = record_with(6, 6, 6);
    ASSERT_TRUE(app.save.save_game(record));
    app.save.delete_save_file();
    EXPECT_TRUE(std::filesystem::exists(main_path()));
    EXPECT_EQ(std::filesystem::file_size(main_path()), 0u);
    EXPECT_EQ(std::filesystem::file_size(backup_path()), 0u);
    Services next;
    eng::LogCapture log;
    next.save.start();
    EXPECT_TRUE(log.contains("主存档异常，尝试加载备份"));
    EXPECT_TRUE(log.contains("存档全部损坏，使用默认数据"));
    EXPECT_EQ(next.level.get_highest_level_index(), 0);
}

namespace {

// Refuses to create the temporary file of one target; everything else passes through.
class RefuseOpen final : public FileOps {
public:
    explicit RefuseOpen(std::string refused) : refused_(std::move(refused)) {}
    int create_new(const std::string& path) override {
        // The temporary file's path contains the name of its target, so a substring search finds
        // it. Neither of the two save file names contains the other, so refusing one leaves the
        // other alone. A negative handle reports the failure.
        return path.find(refused_) != std::string::npos ? -1 : real().create_new(path);
    }
    long write(int h, const char* d, std::size_t n) override { return real().write(h, d, n); }
    bool sync(int h) override { return real().sync(h); }
    bool close(int h) override { return real().close(h); }
    bool rename(const std::string& a, const std::string& b) override { return real().rename(a, b); }
    bool sync_dir(const std::string& d) override { return real().sync_dir(d); }
    void remove(const std::string& p) override { real().remove(p); }

private:
    static FileOps& real() { return system_file_ops(); }
    std::string refused_;
};

}  // namespace

// The main file decides the result. If it cannot be written the save fails before the backup is
// touched; if only the backup fails the save still counts as done.
TEST_F(SaveManagerTest, WriteFailures) {
    json old_record = record_with(1, 1, 1);
    ASSERT_TRUE(app.save.save_game(old_record));
    const std::string old_bytes = read_bytes(main_path());

    RefuseOpen no_main(MAIN);
    app.save.set_file_ops(no_main);
    {
        eng::LogCapture log;
        json record = record_with(2, 2, 2);
        EXPECT_FALSE(app.save.save_game(record));
        EXPECT_TRUE(log.contains(eng::LogLevel::ERROR, "主存档写入失败"));
        EXPECT_FALSE(log.contains("存档成功"));
        // The failure comes at the temporary file, before anything takes the place of the old
        // save.
        EXPECT_EQ(read_bytes(main_path()), old_bytes);
        EXPECT_EQ(read_bytes(backup_path()), old_bytes);  // backup untouched
    }
    RefuseOpen no_backup(BACKUP);
    app.save.set_file_ops(no_backup);
    {
        eng::LogCapture log;
        json record = record_with(3, 3, 3);
        EXPECT_TRUE(app.save.save_game(record));
        EXPECT_TRUE(log.contains("存档成功"));
        // The single line is the success message, so the skipped backup leaves no trace in the
        // log.
        EXPECT_EQ(log.lines().size(), 1u);  // skipped without a line
        // The backup may now be older than the main file, here 1 against 3, and a later fallback
        // would return the older record.
        EXPECT_EQ(read_bytes(backup_path()), old_bytes);
        EXPECT_EQ(app.save.load_game()["progress"]["highest_level_index"], 3);
    }
    // Back to the real file operations, so that the next failure comes from the record itself.
    app.save.set_file_ops(system_file_ops());
    {
        eng::LogCapture log;
        json not_a_record = json::array({1, 2});
        // An array cannot be encoded, so the files are left as they are, but it is reported with
        // the same line as a failed write.
        EXPECT_FALSE(app.save.save_game(not_a_record));
        EXPECT_TRUE(log.contains("主存档写入失败"));
        EXPECT_EQ(app.save.load_game()["progress"]["highest_level_index"], 3);
    }
}

namespace {

// Counts every step of a save (each byte written, each open, sync, close, rename and folder
// sync) and, from a chosen step on, acts as if the process had died: nothing more reaches disk.
class CrashingFileOps final : public FileOps {
public:
    // Takes the number of steps that still succeed. With 0 the very first operation fails, with -1
    // nothing ever does.
    explicit CrashingFileOps(long crash_at) : budget_(crash_at) {}
    ~CrashingFileOps() override {
        // Handles that a simulated death left open are released here, so the many rounds of the
        // crash test do not pile them up.
        for (int h : open_) system_file_ops().close(h);  // what the system does for a dead process
    }

    long steps() const { return steps_; }
    bool crashed() const { return dead_; }

    int create_new(const std::string& path) override {
        if (!step()) return -1;
        const int h = system_file_ops().create_new(path);
        // Remembered until close() succeeds in passing step(), so the destructor knows what is
        // still open.
        if (h >= 0) open_.insert(h);
        return h;
    }
    // Each byte is a step, so a save can end in the middle of a write. With a budget of 10 and 7
    // steps done, a write of 5 bytes puts 3 on disk, returns 3 and marks the process dead; the
    // next call returns -1.
    long write(int h, const char* data, std::size_t size) override {
        if (dead_) return -1;
        std::size_t allowed = size;
        // A negative budget skips the limit. Otherwise the write is shortened to the steps that
        // are left, which may be none.
        if (budget_ >= 0 && static_cast<long>(size) > budget_ - steps_) {
            allowed = static_cast<std::size_t>(std::max(0L, budget_ - steps_));
        }
        long written = 0;
        if (allowed > 0) written = system_file_ops().write(h, data, allowed);
        steps_ += written;
        if (allowed < size) dead_ = true;
        return written > 0 ? written : -1;
    }
    // The && matters here and in rename() and sync_dir(): once step() refuses, the real operation
    // is not reached.
    bool sync(int h) override { return step() && system_file_ops().sync(h); }
    bool close(int h) override {
        // A dead process closes nothing itself, so the handle stays in open_ for the destructor.
        if (!step()) return false;
        open_.erase(h);
        return system_file_ops().close(h);
    }
    bool rename(const std::string& a, const std::string& b) override {
        return step() && system_file_ops().rename(a, b);
    }
    bool sync_dir(const std::string& d) override { return step() && system_file_ops().sync_dir(d); }
    void remove(const std::string& p) override {
        // After the crash no cleanup happens either, so a half-written temporary file stays in the
        // folder as it would after a real one.
        if (step()) system_file_ops().remove(p);
    }

private:
    // Uses up one step and tells whether the operation may run. With a budget of 2, two calls
    // succeed and the third sets dead_, after which each further call fails.
    bool step() {
        if (dead_ || (budget_ >= 0 && steps_ >= budget_)) {
            dead_ = true;
            return false;
        }
        ++steps_;
        return true;
    }

    long budget_;  // -1: never crash
    long steps_ = 0;
    bool dead_ = false;
    std::set<int> open_;
};

}  // namespace

// First counts the steps of a complete save, then repeats that save once for each possible crash
// point. After each one, a new set of services must load the old record or the new one whole,
// never a mixture and never the defaults.
TEST_F(SaveManagerTest, CrashAtAnyStepOfASaveKeepsTheOldOrTheNewRecord) {
    // The two records differ in all three counters and in two switches, so a mixture would equal
    // neither.
    const json old_record = record_with(4, 4, 0, true, false);
    const json new_record = record_with(5, 5, 1, false, true);
    json first = old_record;
    ASSERT_TRUE(app.save.save_game(first));
    const std::string old_bytes = read_bytes(main_path());

    long total = 0;
    {
        // Without a budget this only counts, and the number of steps becomes the upper end of the
        // loop.
        CrashingFileOps counter(-1);
        app.save.set_file_ops(counter);
        json record = new_record;
        ASSERT_TRUE(app.save.save_game(record));
        total = counter.steps();
        // The counter is gone after this block, so the manager is switched back to the real
        // operations first.
        app.save.set_file_ops(system_file_ops());
    }
    // Bytes count as steps, so writing two files must take more steps than twice the size of one.
    // A lower total would mean that some writes went past the counter.
    ASSERT_GT(total, 2L * static_cast<long>(old_bytes.size()));

    int saw_old = 0, saw_new = 0;
    // The end is included: with a budget equal to the total the save just completes, which gives
    // one round without a crash.
    for (long crash_at = 0; crash_at <= total; ++crash_at) {
        // Each round starts from two intact old files, whatever the round before did to them.
        write_bytes(main_path(), old_bytes);
        write_bytes(backup_path(), old_bytes);
        {
            CrashingFileOps crashing(crash_at);
            Services dying;
            dying.save.set_file_ops(crashing);
            json record = new_record;
            // The result is ignored, since a process that died would not have received it.
            dying.save.save_game(record);
            EXPECT_EQ(crashing.crashed(), crash_at < total) << crash_at;
        }
        // The next start, with whatever is on disk (stray temporary files included).
        Services next;
        eng::LogCapture log;
        const json loaded = next.save.load_game();
        EXPECT_FALSE(log.contains("存档全部损坏")) << "crash after step " << crash_at;
        // Compares whole records, so a single field from the other save is enough to fail.
        if (loaded == old_record)
            ++saw_old;
        else if (loaded == new_record)
            ++saw_new;
        else
            ADD_FAILURE() << "crash after step " << crash_at << " loaded " << loaded.dump();
    }
    // Both outcomes have to occur. If one were missing, the loop would not have crossed the moment
    // at which the new file takes the old one's place.
    EXPECT_GT(saw_old, 0);
    EXPECT_GT(saw_new, 0);
}

// Leftovers with names like those of temporary files must not stop a save. When a write does fail,
// the log names the file and the system's reason.
TEST_F(SaveManagerTest, StaleEntriesBesideTheFileNeverBlockASaveAndAFailedWriteSaysWhy) {
    // What a crash or a user leaves behind: a folder and a file where older builds put the
    // temporary copy, and a stale temporary file of this build.
    std::filesystem::create_directories(main_path() + ".tmp");
    std::filesystem::create_directories(backup_path() + ".tmp");
    write_bytes(main_path() + ".tmp-0000000000000000", "stale");
    json record = record_with(2, 3, 1);
    EXPECT_TRUE(app.save.save_game(record));
    EXPECT_EQ(app.save.load_game(), record_with(2, 3, 1));
    EXPECT_EQ(read_bytes(main_path()), read_bytes(backup_path()));

    // A folder in the file's own place cannot be replaced: the format's line, then one that names
    // the file and the system's error; the temporary copy is gone again.
    std::filesystem::remove(main_path());
    std::filesystem::create_directories(main_path());
    eng::LogCapture log;
    EXPECT_FALSE(app.save.save_game());
    ASSERT_EQ(log.lines().size(), 2u);
    EXPECT_EQ(log.lines()[0].text, "主存档写入失败");
    EXPECT_EQ(log.lines()[1].level, eng::LogLevel::ERROR);
    EXPECT_NE(log.lines()[1].text.find(main_path()), std::string::npos) << log.lines()[1].text;
#ifdef _WIN32
    const int folder_in_place = EACCES;  // Windows refuses it as a denied access
#else
    // On POSIX systems rename() gives this error when a file is to replace a folder.
    const int folder_in_place = EISDIR;
#endif
    // Compared with the system's own text for the error, which may differ between platforms.
    EXPECT_NE(log.lines()[1].text.find(std::strerror(folder_in_place)), std::string::npos)
        << log.lines()[1].text;
    int temporaries = 0;
    // Counts names with ".tmp-" only, so the two folders ending in plain ".tmp" are left out.
    for (const auto& entry : std::filesystem::directory_iterator(user.dir().path()))
        temporaries += entry.path().filename().string().find(".tmp-") != std::string::npos;
    EXPECT_EQ(temporaries, 1) << "only the stale one from before";
    EXPECT_EQ(app.save.load_game(), record_with(2, 3, 1)) << "the backup still holds the last save";
}

// start() deletes leftover temporary files, but only if the name fits one of the two save files,
// the entry is a regular file and it is old enough. Each entry set up here to survive breaks one
// of these conditions.
TEST_F(SaveManagerTest, StartSweepsOnlyItsOwnStaleTemporaryFiles) {
    json record = record_with(3, 2, 1);
    ASSERT_TRUE(app.save.save_game(record));
    const std::string saved = read_bytes(main_path());
    namespace fs = std::filesystem;
    // Taken from the clock of the file system, since file times cannot be compared with those of
    // another clock without conversion.
    const auto hours_ago = fs::file_time_type::clock::now() - std::chrono::hours(2);
    auto stale_file = [&](const std::string& path) {
        write_bytes(path, "half a save");
        // Has to follow the write, which sets the time to now.
        fs::last_write_time(path, hours_ago);
    };
    // Left by interrupted writes of either file: swept.
    const std::vector<std::string> swept = {main_path() + ".tmp-0123456789abcdef",
                                            backup_path() + ".tmp-fedcba9876543210"};
    for (const std::string& path : swept) stale_file(path);
    // Kept: a temporary file written a moment ago (another running copy may be saving), names of
    // another form, and entries of another kind.
    write_bytes(main_path() + ".tmp-00000000000000aa", "being written");
    // All of these are old enough, so their names alone must keep them: digits that are too few or
    // in capitals, no digits at all, something after the digits, the name of another file, or
    // another ending.
    const std::vector<std::string> other_names = {main_path() + ".tmp-0123",
                                                  main_path() + ".tmp-FEDCBA9876543210",
                                                  main_path() + ".tmp",
                                                  main_path() + ".tmp-0123456789abcdef.keep",
                                                  user.file("notes.txt.tmp-0123456789abcdef"),
                                                  user.file("save_game.dat.old")};
    for (const std::string& path : other_names) stale_file(path);
    // The name has the right form, so what must keep this entry is that it is a folder.
    fs::create_directories(main_path() + ".tmp-1111111111111111");
    // Windows' runtime sets the times of files only; there the folder is a fresh one.
    std::error_code folder_time;
    // The overload with an error_code does not throw, so the test goes on where the time of a
    // folder cannot be set.
    fs::last_write_time(main_path() + ".tmp-1111111111111111", hours_ago, folder_time);
#ifndef _WIN32
    // The link's target is old as well, so the age seen through the link would allow deletion.
    // Only the check for the kind of entry can keep it.
    stale_file(user.file("elsewhere"));
    fs::create_symlink(user.file("elsewhere"), backup_path() + ".tmp-2222222222222222");
#endif

    Services next;
    eng::LogCapture log;
    next.save.start();
    for (const std::string& path : swept) EXPECT_FALSE(fs::exists(path)) << path;
    // One line for each deleted file, so nothing else was removed under this message.
    EXPECT_EQ(log.count("清理中断写入留下的临时文件"), 2);
    EXPECT_TRUE(fs::exists(main_path() + ".tmp-00000000000000aa"));
    for (const std::string& path : other_names) EXPECT_TRUE(fs::exists(path)) << path;
    EXPECT_TRUE(fs::is_directory(main_path() + ".tmp-1111111111111111"));
#ifndef _WIN32
    EXPECT_TRUE(fs::is_symlink(backup_path() + ".tmp-2222222222222222"));
    // Following the link would have deleted a file that has nothing to do with the saves.
    EXPECT_TRUE(fs::exists(user.file("elsewhere")));
#endif
    // The save and its backup are never touched, and the record loads.
    EXPECT_EQ(read_bytes(main_path()), saved);
    EXPECT_EQ(read_bytes(backup_path()), saved);
    EXPECT_EQ(next.level.get_highest_level_index(), 3);
    EXPECT_EQ(next.level.get_current_star_level(), 2);
}

// Follows one switch through saves from before it existed, saves of the present form, and saves
// that hold more fields than the reader knows. None of them may be refused for its set of fields.
TEST_F(SaveManagerTest, TheAutoCrossSwitchTravelsWithTheOtherSwitchesAndSavesOfEitherAgeLoad) {
    // Written by the game before the switch existed: music off, 3 stars, title 1, tutorial done.
    write_bytes(main_path(),
                read_bytes(std::string(CASENOTES_TEST_FIXTURES) + "/saves/save_before_auto_cross.dat"));
    {
        Services old;
        eng::LogCapture log;
        old.save.start();
        EXPECT_FALSE(log.contains("主存档异常"));
        // A missing switch is normal for an older save, so it reads as off without a warning; only
        // a value of the wrong type earns one.
        EXPECT_FALSE(log.contains(eng::LogLevel::WARN, "auto_cross_switch"));
        EXPECT_EQ(old.level.get_current_star_level(), 3);
        EXPECT_EQ(old.level.get_current_title_level(), 1);
        EXPECT_FALSE(old.sound.get_bgm_volume_switch());
        EXPECT_TRUE(old.guide.get_is_new_user_tutorial());
        EXPECT_FALSE(old.level.get_is_auto_cross());
    }

    // Saved on, read back on by a new start.
    app.level.switch_is_auto_cross();
    app.sound.set_bgm_volume_switch(false);
    // Takes the switch from the level manager, though the record files it under "settings" with
    // the sound switches.
    ASSERT_TRUE(app.save.save_game());
    {
        Services next;
        next.save.start();
        EXPECT_TRUE(next.level.get_is_auto_cross());
        EXPECT_FALSE(next.sound.get_bgm_volume_switch());
    }

    // A reader that knows no such field still takes the file: the check code covers whatever the
    // record holds, and each service reads only its own entries. Here the same for a field of a
    // later game than this one.
    const save_codec::ReadResult saved = save_codec::decode(
        read_bytes(main_path()), save_codec::normalise_key(build_config::SAVE_KEY), build_config::SAVE_SALT);
    ASSERT_EQ(saved.status, save_codec::ReadStatus::OK);
    EXPECT_EQ(saved.record["settings"]["auto_cross_switch"], true);
    // decode() has already removed the check code, so the copy can be extended and then signed
    // anew.
    json later = saved.record;
    // Adds an unknown entry inside a known section and then a whole unknown section. Both are
    // covered by the new code and have to be ignored by the managers.
    later["settings"]["a_later_switch"] = 7;
    later["later_section"] = {{"x", "y"}};
    write_bytes(main_path(), encrypt_plain(signed_text(later)));
    {
        Services next;
        eng::LogCapture log;
        next.save.start();
        EXPECT_FALSE(log.contains("主存档异常"));
        EXPECT_TRUE(next.level.get_is_auto_cross());
        EXPECT_FALSE(next.sound.get_bgm_volume_switch());
    }

    // A switch of the wrong type reads as off, with one warning naming it.
    json wrong = record_with(0, 0, 0);
    // The record is signed with this value in it, so the check code matches and only the type of
    // the entry is wrong.
    wrong["settings"]["auto_cross_switch"] = "yes";
    write_bytes(main_path(), encrypt_plain(signed_text(wrong)));
    {
        Services next;
        eng::LogCapture log;
        next.save.start();
        EXPECT_TRUE(log.contains(eng::LogLevel::WARN, "auto_cross_switch"));
        // The faulty entry costs only itself: the file is still accepted and the switch falls back
        // to off.
        EXPECT_FALSE(next.level.get_is_auto_cross());
    }
}
