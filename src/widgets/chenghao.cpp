#include "widgets/chenghao.h"

std::string Chenghao::title_image_path(int title_level) {
    return TITLE_IMAGE_PATH_PREFIX + std::to_string(title_level) + TITLE_IMAGE_PATH_SUFFIX;
}

void Chenghao::set_title_image(int title_level) {
    set_texture_path(title_image_path(title_level));
}

bool Chenghao::call_method(std::string_view method, const std::vector<eng::Variant>& args) {
    if (method == "set_title_image") {
        set_title_image(args.empty() ? 0 : eng::to_int(args[0]));
        return true;
    }
    return eng::TextureRect::call_method(method, args);
}

bool Chenghao::has_method(std::string_view method) const {
    return method == "set_title_image" || eng::TextureRect::has_method(method);
}
