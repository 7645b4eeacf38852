#pragma once
// A private data root with an empty Textures folder and a fresh picture store, for one test; the
// previous root and the log's echo come back afterwards.

#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "engine/files.h"
#include "engine/log.h"
#include "engine/resource_store.h"

namespace eng {

class PictureFilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        previous_ = data_root();
        dir_ = std::filesystem::temp_directory_path() /
               ("casenotes_pictures_" + std::to_string(SDL_GetPerformanceCounter()));
        std::filesystem::create_directories(dir_ / "Textures");
        set_data_root(dir_.string());
        store_.emplace();
        set_log_echo(false);
    }
    void TearDown() override {
        store_.reset();
        set_data_root(previous_);
        set_log_echo(true);
        std::filesystem::remove_all(dir_);
    }
    std::filesystem::path dir_;
    std::string previous_;
    std::optional<ResourceStore> store_;
};

}  // namespace eng
