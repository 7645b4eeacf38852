/*
 * Removes the main and the backup save from one folder and logs every outcome. The folder is
 * trimmed once, then each file gets its own pass through the helper with its own set of messages.
 * A pass that finds nothing or fails does not stop the other, and the passes that removed a file
 * are summed into the result.
 */
#include "services/save_reset.h"

#include <filesystem>
#include <system_error>

#include "engine/log.h"
#include "engine/native_file.h"
#include "services/save_manager.h"

namespace {

struct FileTexts {
    const char* name;
    const char* deleted;
    const char* failed;
    const char* missing;
};

bool remove_one(const std::string& dir, const FileTexts& texts) {
    // Joined as the game joins user paths, so the lines name the files it reads.
    const std::string path = dir + "/" + texts.name;
    if (!eng::native::status(path).exists) {
        eng::log_info(std::string(texts.missing) + path);
        return false;
    }
    std::error_code ec;
    // Opened only to learn whether the folder can be read; the error_code form reports through ec
    // instead of throwing.
    std::filesystem::directory_iterator opened(eng::native::to_path(dir), ec);
    if (ec) {
        eng::log_error("✗ 无法打开用户目录");
        return false;
    }
    if (!eng::native::remove(path)) {
        eng::log_error(std::string(texts.failed) + path);
        return false;
    }
    eng::log_info(std::string(texts.deleted) + path);
    return true;
}

}  // namespace

int delete_save_files(const std::string& user_dir) {
    eng::log_info("开始删除存档文件...");
    // Trailing separators go, so "saves//" joins as "saves/name"; a lone "/" is kept.
    std::string dir = user_dir;
    while (dir.size() > 1 && (dir.back() == '/' || dir.back() == '\\')) dir.pop_back();
    int deleted = 0;
    deleted += remove_one(
        dir, {SaveManager::SAVE_FILE_NAME, "✓ 主存档已删除: ", "✗ 删除主存档失败: ", "- 主存档不存在: "});
    deleted += remove_one(dir, {SaveManager::BACKUP_FILE_NAME,
                                "✓ 备份存档已删除: ", "✗ 删除备份存档失败: ", "- 备份存档不存在: "});
    if (deleted > 0)
        eng::log_info("存档删除完成！共删除 " + std::to_string(deleted) + " 个文件");
    else
        eng::log_info("没有找到需要删除的存档文件");
    return deleted;
}
