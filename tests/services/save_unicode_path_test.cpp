// A per-user folder under a Chinese user name (C:\Users\张三\... on Windows): saving, loading,
// emptying and the reset tool all reach the same two files.

#include <gtest/gtest.h>

#include "engine/native_file.h"
#include "service_test_support.h"
#include "services/guide_manager.h"
#include "services/level_manager.h"
#include "services/save_manager.h"
#include "services/save_reset.h"
#include "services/sound_manager.h"

namespace {

struct Services {
    SoundManager sound;
    LevelManager level;
    GuideManager guide;
    // Declared last because it is built from the three members above, which must exist first and
    // are destroyed after it.
    SaveManager save{sound, level, guide};
};

// Makes `dir` the per-user folder while alive.
struct UserFolder {
    explicit UserFolder(const std::string& dir) { eng::set_user_dir(dir); }
    ~UserFolder() { eng::set_user_dir(""); }
};

}  // namespace

TEST(SaveInChineseFolder, SaveLoadEmptyAndResetReachTheSameFiles) {
    test_support::QuietLog quiet;
    test_support::TempDir home("张三");
    ASSERT_FALSE(home.path().empty());
    const std::string dir = home.file("谜案笔记 存档");
    ASSERT_TRUE(eng::native::make_dirs(dir));
    // Set before any services start, and declared before them so that the folder stays in force
    // until they are destroyed.
    UserFolder folder(dir);
    const std::string main_file = dir + "/" + SaveManager::SAVE_FILE_NAME;
    const std::string backup_file = dir + "/" + SaveManager::BACKUP_FILE_NAME;

    Services app;
    // Starting comes before the setters because start also loads, as the second set of services
    // below relies on.
    app.save.start();
    app.level.set_highest_level_index(3);
    app.level.set_current_star_level(2);
    app.guide.set_is_new_user_tutorial(true);
    eng::LogCapture log;
    ASSERT_TRUE(app.save.save_game());
    EXPECT_FALSE(log.contains("主存档写入失败"));
    EXPECT_TRUE(eng::native::is_regular_file(main_file));
    EXPECT_EQ(test_support::read_bytes(main_file), test_support::read_bytes(backup_file));

    // A second set of services shares no objects with the first, so the values 3, 2 and true have
    // to come back through the files.
    Services next;
    next.save.start();
    EXPECT_EQ(next.level.get_highest_level_index(), 3);
    EXPECT_EQ(next.level.get_current_star_level(), 2);
    EXPECT_TRUE(next.guide.get_is_new_user_tutorial());

    // This empties the main file rather than removing it, and leaves the backup alone.
    next.save.delete_save_file();
    EXPECT_EQ(eng::native::status(main_file).size, 0u);
    EXPECT_TRUE(eng::native::is_regular_file(backup_file));

    // The count is 2 because the emptied main file still exists and is removed along with the
    // backup.
    EXPECT_EQ(delete_save_files(dir), 2);
    EXPECT_TRUE(log.contains("✓ 主存档已删除: " + main_file));
    EXPECT_FALSE(eng::native::status(main_file).exists);
    EXPECT_FALSE(eng::native::status(backup_file).exists);
}
