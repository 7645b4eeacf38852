// The pictures and the font that the shipped data needs.
#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>

#include "case_check.h"
#include "engine/native_file.h"
#include "engine/text_layout.h"

namespace casecheck {

namespace fs = std::filesystem;

namespace {

struct PictureGroup {
    std::string folder;  // relative to the data root
    std::vector<std::string> files;
    std::string owner;  // for the report
};

void check_group(const std::string& data_dir, const PictureGroup& group, PictureMode mode, Report& report) {
    const fs::path folder = eng::native::to_path(data_dir) / group.folder;
    std::vector<std::string> missing;
    for (const auto& file : group.files) {
        if (!fs::is_regular_file(folder / file)) {
            missing.push_back(file);
        }
    }
    if (missing.empty()) {
        return;
    }
    std::string list;
    for (const auto& m : missing) {
        list += (list.empty() ? "" : ", ") + m;
    }
    // Until the art for a folder exists, its pictures are reported but do not fail.
    if (mode == PictureMode::AUTO && !fs::is_directory(folder)) {
        report.notes.push_back(group.owner + ": no pictures yet in " + group.folder + " (" +
                               std::to_string(missing.size()) + " needed)");
        return;
    }
    report.fail(group.owner, "missing pictures in " + group.folder + ": " + list);
}

std::string file_bytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Every card of a case shows its own picture: two card files with the same content are one
// picture serving two cards.
void check_distinct_cards(const std::string& data_dir, const PictureGroup& group, Report& report) {
    const fs::path folder = fs::path(data_dir) / group.folder;
    std::map<std::string, std::string> first_with;  // content -> file
    for (const auto& file : group.files) {
        if (file == "sizhe.png" || file == "win_juese.png" || !fs::is_regular_file(folder / file)) {
            continue;
        }
        const auto [at, fresh] = first_with.emplace(file_bytes(folder / file), file);
        if (!fresh) {
            report.fail(group.owner, at->second + " and " + file + " in " + group.folder +
                                         " are the same picture; every card needs its own");
        }
    }
}

// The first characters of a text, cut at a character boundary.
std::string sample_of(const std::string& text) {
    size_t end = 0;
    int chars = 0;
    while (end < text.size() && chars < 30) {
        ++end;
        while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) {
            ++end;
        }
        ++chars;
    }
    return text.substr(0, end) + (end < text.size() ? "…" : "");
}

void collect_texts(const nlohmann::json& value, std::vector<std::string>& texts) {
    if (value.is_string()) {
        texts.push_back(value.get<std::string>());
    } else if (value.is_array() || value.is_object()) {
        for (const auto& child : value) {
            collect_texts(child, texts);
        }
    }
}

}  // namespace

void check_pictures(const std::string& data_dir, PictureMode mode, Report& report) {
    if (mode == PictureMode::OFF) {
        report.notes.push_back("pictures not checked (--pictures=off)");
        return;
    }
    for (const auto& c : report.cases) {
        if (c.d != 3 && c.d != 4) {
            continue;
        }
        PictureGroup group{"Textures/level/" + std::to_string(c.position),
                           {},
                           "case " + std::to_string(c.position) + " 《" + c.title + "》 · pictures"};
        static const char* const CARD_PARTS[] = {"juese_", "didian_", "wuqi_", "dongji_"};
        for (int cat = 0; cat < c.d; ++cat) {
            for (int k = 1; k <= c.d; ++k) {
                group.files.push_back(std::string(CARD_PARTS[cat]) + std::to_string(k) + ".png");
            }
        }
        group.files.push_back("sizhe.png");
        group.files.push_back("win_juese.png");
        check_group(data_dir, group, mode, report);
        check_distinct_cards(data_dir, group, report);
    }
    // Evidence kinds in use (the three character kinds share picture 4) and the title badges
    // that the stars of every case can earn (ten stars make one title level).
    std::set<int> used_kinds{0, 1, 2, 3, 4};
    PictureGroup images{"Textures/Images", {}, "shared pictures"};
    for (int kind : used_kinds) {
        images.files.push_back("ZJLX_" + std::to_string(kind) + ".png");
    }
    const int max_title = static_cast<int>(report.cases.size()) / 10;
    for (int t = 0; t <= max_title; ++t) {
        images.files.push_back("ZTCH_" + std::to_string(t) + ".png");
    }
    check_group(data_dir, images, mode, report);
}

void check_font(const std::string& data_dir, const std::vector<nlohmann::json>& documents, Report& report) {
    const fs::path fonts = eng::native::to_path(data_dir) / "Fonts";
    std::vector<fs::path> files;
    if (fs::is_directory(fonts)) {
        for (const auto& entry : fs::directory_iterator(fonts)) {
            auto ext = entry.path().extension().string();
            if (ext == ".otf" || ext == ".ttf") {
                files.push_back(entry.path());
            }
        }
    }
    if (files.empty()) {
        report.notes.push_back("no font in " + fonts.string() + " yet; glyph coverage not checked");
        return;
    }
    std::sort(files.begin(), files.end());
    if (TTF_Init() != 0) {
        report.fail("font", std::string("SDL_ttf cannot start: ") + TTF_GetError());
        return;
    }
    TTF_Font* font = TTF_OpenFont(files.front().string().c_str(), 24);
    if (!font) {
        report.fail("font", "cannot open " + files.front().string() + ": " + TTF_GetError());
        TTF_Quit();
        return;
    }
    std::vector<std::string> texts;
    for (const auto& doc : documents) {
        collect_texts(doc, texts);
    }
    std::map<char32_t, std::string> missing;  // code point -> first text using it
    for (const auto& text : texts) {
        // Decoded as the game decodes it: what it would draw as U+FFFD is reported too.
        for (char32_t cp : eng::utf8_to_u32(text)) {
            if (cp < 0x20 || missing.count(cp)) {
                continue;  // line breaks are layout, not glyphs
            }
            if (cp == 0xFFFD || !TTF_GlyphIsProvided32(font, static_cast<Uint32>(cp))) {
                missing[cp] = text;
            }
        }
    }
    for (const auto& [cp, text] : missing) {
        const std::string sample = sample_of(text);
        report.fail("font " + files.front().filename().string(),
                    (cp == 0xFFFD ? std::string("invalid UTF-8")
                                  : "no glyph for '" + eng::u32_to_utf8(std::u32string(1, cp)) + "'") +
                        " used in \"" + sample + "\"");
    }
    TTF_CloseFont(font);
    TTF_Quit();
}

}  // namespace casecheck
