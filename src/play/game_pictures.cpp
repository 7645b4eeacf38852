/*
 * Collects picture paths in two parts: those named by the card and cell layouts, then the case's
 * own category pictures, probed on disk by id.
 */
#include "play/game_pictures.h"

#include "board/card_node.h"
#include "board/category_image_paths.h"
#include "board/grid_node.h"
#include "engine/files.h"
#include "engine/layout.h"

namespace {

// More than any case has in one category; the search stops at the first missing id anyway.
constexpr int MAX_CATEGORY_PICTURES = 16;

void append(std::vector<std::string>& to, std::vector<std::string> more) {
    to.insert(to.end(), std::make_move_iterator(more.begin()), std::make_move_iterator(more.end()));
}

}  // namespace

std::vector<std::string> game_first_frame_pictures(int level_index) {
    // The temporary node is built just to read its layout path.
    std::vector<std::string> out = eng::layout_picture_paths(CardNode{}.card_resource_path);
    append(out, eng::layout_picture_paths(GridNode{}.grid_resource_path));
    // Cases count from 1, so without one the layouts' pictures are all there is.
    if (level_index <= 0) return out;
    const CategoryImagePaths paths;
    for (CardType type : {CardType::JUESE, CardType::DIDIAN, CardType::WUQI, CardType::DONGJI}) {
        for (int id = 1; id <= MAX_CATEGORY_PICTURES; ++id) {
            std::string path = paths.category_image_path(type, level_index, id);
            // With ids 1 to 3 present and 4 missing, three are added and 5 is not tried.
            if (!eng::data_file_exists(path)) break;
            out.push_back(std::move(path));
        }
    }
    return out;
}
