#pragma once
// Developer reset: removes both save files from a per-user folder so the next start uses the
// default record. Unlike SaveManager::delete_save_file, the files are gone afterwards.

#include <string>

// Logs each step; returns the number of files removed.
int delete_save_files(const std::string& user_dir);
