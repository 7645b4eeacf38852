/*
 * Builds the picture path for a title level, checks on disk which pictures exist, and gives the
 * resulting path to the texture base class. The class table makes the same setter callable by
 * name.
 */
#include "widgets/chenghao.h"

#include <algorithm>

#include "engine/log.h"
#include "engine/texture.h"

namespace {

// Past any title a player can reach: the pictures are counted up to here at most.
constexpr int MOST_TITLE_PICTURES = 1000;

}  // namespace

std::string Chenghao::title_image_path(int title_level) {
    return TITLE_IMAGE_PATH_PREFIX + std::to_string(title_level) + TITLE_IMAGE_PATH_SUFFIX;
}

int Chenghao::shown_title_level(int title_level) {
    // Negative levels count as 0.
    const int level = std::max(0, title_level);
    if (eng::texture_exists(title_image_path(level))) return level;
    // Counts upward from 0 and stops at the first missing number: pictures 0 to 4 give 5, so level
    // 9 falls back to 4.
    int pictures = 0;
    while (pictures < MOST_TITLE_PICTURES && eng::texture_exists(title_image_path(pictures))) ++pictures;
    if (pictures == 0 || level < pictures) return level;  // the loader names the missing picture
    const int shown = pictures - 1;
    eng::log_warn("Chenghao: 称号等级 " + std::to_string(title_level) + " 没有图片，显示 " +
                  title_image_path(shown));
    return shown;
}

void Chenghao::set_title_image(int title_level) {
    set_texture_path(title_image_path(shown_title_level(title_level)));
}

const eng::ClassInfo& Chenghao::static_class_info() {
    static const eng::ClassInfo info =
        eng::ClassBuilder<Chenghao>("Chenghao", &eng::TextureRect::static_class_info())
            .method("set_title_image",
                    [](Chenghao& self, const eng::MethodArgs& args) {
                        // A call without arguments shows level 0.
                        self.set_title_image(args.empty() ? 0 : eng::to_int(args[0]));
                    })
            .build();
    return info;
}
