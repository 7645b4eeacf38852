#pragma once
// The save record: progress, the switches (sound, the board's auto cross-out) and the tutorial
// flag, kept in two files with the same bytes (save_game.dat and save_backup.dat in the per-user
// folder), each replaced atomically.

#include <chrono>
#include <nlohmann/json.hpp>
#include <string>

#include "services/crypto_random.h"

class FileOps;
class GuideManager;
class LevelManager;
class SoundManager;

class SaveManager {
public:
    static constexpr const char* SAVE_FILE_NAME = "save_game.dat";
    static constexpr const char* BACKUP_FILE_NAME = "save_backup.dat";

    // The receivers only need to exist; start() hands them the loaded record.
    SaveManager(SoundManager& sound, LevelManager& level, GuideManager& guide);
    // With another key text and salt (tests and tools); the build's values otherwise.
    SaveManager(SoundManager& sound, LevelManager& level, GuideManager& guide, std::string key_text,
                std::string salt);
    ~SaveManager();

    // A temporary save file this old is left over from a write that never finished.
    static constexpr std::chrono::seconds STALE_TEMPORARY_AGE{60};

    // Start-up: marker line, key ready, stale temporary files swept, then handle_save_data().
    void start();
    // Loads the record and passes it to the sound service, the level manager and the tutorial service.
    void handle_save_data();

    // Main file, else backup, else the default record.
    nlohmann::json load_game();
    // Writes the record of the current state; true when the main file was written.
    bool save_game();
    // Writes `record` (an empty one means the current state); check_code is added to it.
    bool save_game(nlohmann::json& record);

    static nlohmann::json get_default_save_data();
    nlohmann::json get_current_game_data() const;
    // Leaves both files in place with zero bytes.
    void delete_save_file();

    // Tests replace the file system to stop a save at any step.
    void set_file_ops(FileOps& ops) { ops_ = &ops; }

private:
    nlohmann::json read_save_file(const std::string& path) const;
    bool write_record(nlohmann::json& record);

    SoundManager& sound_;
    LevelManager& level_;
    GuideManager& guide_;
    std::string aes_key_;  // normalised once; never logged
    std::string salt_;     // never logged
    FileOps* ops_;
    CryptoRandom random_;
};
