#pragma once
// The font the text tests draw with: the shipped face, or the system one it is cut from.

#include <filesystem>
#include <string>

#include "engine/font.h"

namespace test_support {

// Empty when neither is installed.
inline std::string test_font() {
    for (const std::string& path : {std::string(CASENOTES_TEST_ASSETS) + "/" + eng::DEFAULT_FONT_PATH,
                                    std::string("/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc")}) {
        if (std::filesystem::exists(path)) return path;
    }
    return {};
}

}  // namespace test_support
