/*
 * Decodes UTF-8, splits the text into lines and gives its glyphs pen positions that can be drawn
 * later at some origin. Layout first asks libunibreak where breaks may fall, then fills lines
 * greedily, evens out a very short paragraph ending, and finally aligns the lines and places the
 * glyphs. Lines are half-open index ranges over the code points, and their widths come from one
 * table of running advances. Measuring runs the same layout and keeps the size, so it agrees with
 * what is drawn.
 */
#include "engine/text_layout.h"

#include <linebreak.h>

#include <algorithm>
#include <mutex>

#include "engine/font.h"

namespace eng {
namespace {

constexpr char32_t REPLACEMENT = 0xFFFD;
// Marks the lack of a break; zero would not do, since it is a valid index.
constexpr size_t NONE = static_cast<size_t>(-1);
// A last line with this many characters or fewer is balanced with the line before it.
constexpr size_t SHORT_LAST_LINE = 2;

bool is_newline(char32_t c) {
    return c == U'\n' || c == U'\r' || c == 0x0B || c == 0x0C || c == 0x85 || c == 0x2028 || c == 0x2029;
}

bool is_space(char32_t c) {
    // The no-break space counts here too, so it can hang past the edge and is trimmed from line
    // widths like an ordinary space.
    return c == U' ' || c == U'\t' || c == 0x3000 || c == 0xA0;
}

void append_utf8(std::string& out, char32_t c) {
    // Surrogates and values above U+10FFFF have no valid UTF-8 form.
    if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = REPLACEMENT;
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        // U+4E00, for example, splits into 4, 0x38 and 0 and is written as E4 B8 80.
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// Marks that ride with the character before them; they do not count as a character of their own.
bool is_punctuation(char32_t c) {
    static constexpr std::u32string_view marks = U"，。！？；：、）」』》〉】”’…—·,.!?;:)]}\"'";
    return marks.find(c) != std::u32string_view::npos;
}

// How many characters a line shows, not counting punctuation, spaces and line breaks.
size_t visible_characters(std::u32string_view text, size_t start, size_t end) {
    size_t count = 0;
    for (size_t i = start; i < end; ++i)
        if (!is_newline(text[i]) && !is_space(text[i]) && !is_punctuation(text[i])) ++count;
    return count;
}

}  // namespace

std::u32string utf8_to_u32(std::string_view s) {
    std::u32string out;
    // Each code point put out uses up at least one byte, so this is always enough room.
    out.reserve(s.size());
    size_t i = 0;
    while (i < s.size()) {
        const auto b0 = static_cast<unsigned char>(s[i]);
        if (b0 < 0x80) {
            out += static_cast<char32_t>(b0);
            ++i;
            continue;
        }
        int len = 0;
        char32_t cp = 0, min = 0;
        // The lead byte's high bits give the length, and min is the smallest code point that needs
        // that length. A stray continuation byte matches no branch and leaves len at 0, which is
        // rejected below.
        if ((b0 & 0xE0) == 0xC0) {
            len = 2, cp = b0 & 0x1F, min = 0x80;
        } else if ((b0 & 0xF0) == 0xE0) {
            len = 3, cp = b0 & 0x0F, min = 0x800;
        } else if ((b0 & 0xF8) == 0xF0) {
            len = 4, cp = b0 & 0x07, min = 0x10000;
        }
        // A sequence cut off by the end of the string is refused before its missing bytes are
        // read.
        bool ok = len > 0 && i + static_cast<size_t>(len) <= s.size();
        for (int k = 1; ok && k < len; ++k) {
            const auto b = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
            if ((b & 0xC0) != 0x80) {
                ok = false;
            } else {
                cp = (cp << 6) | (b & 0x3F);
            }
        }
        // Refuses overlong forms, surrogates and values out of range. C0 80 decodes to 0, below
        // its minimum of 0x80, and so yields two replacement characters.
        if (ok && (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))) ok = false;
        if (ok) {
            out += cp;
            i += static_cast<size_t>(len);
        } else {
            out += REPLACEMENT;  // one per bad byte, then resynchronise
            ++i;
        }
    }
    return out;
}

std::string u32_to_utf8(std::u32string_view text) {
    std::string out;
    out.reserve(text.size() * 3);
    for (char32_t c : text) append_utf8(out, c);
    return out;
}

std::vector<char> line_break_opportunities(std::u32string_view text, std::vector<char>* mandatory) {
    static std::once_flag init;
    // The library's setup has to come before its first use, and call_once keeps threads from
    // running it twice.
    std::call_once(init, init_linebreak);
    std::vector<char> brks(text.size());
    if (!text.empty()) {
        static_assert(sizeof(utf32_t) == sizeof(char32_t));
        // "zh": quotation marks pair as opening/closing punctuation, as Chinese text uses them.
        set_linebreaks_utf32(reinterpret_cast<const utf32_t*>(text.data()), text.size(), "zh", brks.data());
    }
    std::vector<char> allowed(text.size());
    if (mandatory) mandatory->assign(text.size(), 0);
    for (size_t i = 0; i < text.size(); ++i) {
        allowed[i] = brks[i] == LINEBREAK_ALLOWBREAK || brks[i] == LINEBREAK_MUSTBREAK;
        // libunibreak reports a must-break at the very end of any text; only a real line break counts.
        if (mandatory) (*mandatory)[i] = brks[i] == LINEBREAK_MUSTBREAK && is_newline(text[i]);
    }
    return allowed;
}

TextLayout layout_text(Font* font, std::u32string_view text, const TextStyle& style) {
    TextLayout layout;
    if (!font || text.empty()) return layout;
    const size_t n = text.size();
    std::vector<char> mandatory;
    const std::vector<char> allowed = line_break_opportunities(text, &mandatory);

    // The extra entry makes the width of [a, b) simply prefix[b] - prefix[a]: advances 10, 10, 12
    // give 0, 10, 20, 32, so [1, 3) is 22 wide.
    std::vector<float> prefix(n + 1, 0.0f);  // pen x at each code point from the text's start
    for (size_t i = 0; i < n; ++i) {
        prefix[i + 1] = prefix[i] + (is_newline(text[i]) ? 0.0f : font->glyph(text[i]).advance);
    }

    struct Line {
        size_t start, end;  // code points [start, end)
    };
    std::vector<Line> lines;
    const bool wrap = style.max_width > 0.0f;
    size_t line_start = 0;
    size_t last_break = NONE;  // break allowed after this index, on the current line
    for (size_t i = 0; i < n; ++i) {
        const char32_t c = text[i];
        if (is_newline(c)) {
            // In a CR LF pair the break is reported after the LF, so the pair ends one line, not
            // two.
            if (mandatory[i]) {
                lines.push_back({line_start, i + 1});
                line_start = i + 1;
                last_break = NONE;
            }
            continue;
        }
        // Spaces may hang past the edge; they are not counted in the line's width.
        if (wrap && i > line_start && !is_space(c) && prefix[i + 1] - prefix[line_start] > style.max_width) {
            // With advances of 10 and a limit of 50, "abc defg" overflows at "e"; the last break
            // was after the space, so the cut is 4 and "d" moves down as well. The i > line_start
            // test above keeps a lone character wider than the limit from producing an empty line.
            const size_t cut = last_break != NONE ? last_break + 1 : i;  // else break between characters
            lines.push_back({line_start, cut});
            line_start = cut;
            last_break = NONE;
        }
        // Recorded after the width test, so a break following the overflowing character cannot be
        // chosen to make room for it.
        if (allowed[i]) last_break = i;
    }
    // A text that ends in a line break gets an empty last line: "ab" plus a newline gives two
    // lines.
    if (line_start < n || mandatory[n - 1]) lines.push_back({line_start, n});

    // A paragraph must not end on a lone character or two ("…一条/缝", "…打得/飞快"): where
    // the box allows it, the last two lines share the text as evenly as the breaks permit.
    auto width_of = [&](size_t start, size_t end) {
        while (end > start && (is_space(text[end - 1]) || is_newline(text[end - 1]))) --end;
        return prefix[end] - prefix[start];
    };
    for (size_t k = 1; wrap && k < lines.size(); ++k) {
        Line& prev = lines[k - 1];
        Line& last = lines[k];
        const bool paragraph_end = k + 1 == lines.size() || mandatory[lines[k].end - 1];
        // If the line above ends in a real line break, this line is a short paragraph of its own
        // and must not take text from it.
        if (!paragraph_end || mandatory[prev.end - 1]) continue;
        if (visible_characters(text, last.start, last.end) > SHORT_LAST_LINE) continue;
        // A cut after punctuation reads better than an even one inside a phrase.
        const float phrase_bonus = 1.5f * font->glyph(U'\u4e00').advance;
        // Starts from the greedy cut, which stands if no candidate does at least as well.
        size_t best = prev.end;
        float best_score = std::max(width_of(prev.start, prev.end), width_of(last.start, last.end));
        // Candidates lie before the present cut, so text moves down, never up. The first line must
        // keep more than two visible characters, or the short line would just change places.
        for (size_t b = prev.start; b + 1 < prev.end; ++b) {
            if (!allowed[b] || visible_characters(text, prev.start, b + 1) <= SHORT_LAST_LINE) continue;
            const float tail = width_of(b + 1, last.end);
            if (tail > style.max_width) continue;
            // The score is the wider of the two lines, and lower is better. With advances of 20,
            // ten characters cut 8/2 score 160 and 5/5 score 100, but 6/4 after a comma scores 120
            // - 30 = 90 and wins.
            const float score =
                std::max(width_of(prev.start, b + 1), tail) - (is_punctuation(text[b]) ? phrase_bonus : 0.0f);
            // Equal scores replace the earlier choice, so a tie goes to the longer first line.
            if (score <= best_score) {
                best = b + 1;
                best_score = score;
            }
        }
        // Both ends move to the same index, so no code point is lost or placed twice.
        prev.end = best;
        last.start = best;
    }

    // Widths without trailing spaces and line breaks.
    layout.line_widths.reserve(lines.size());
    float widest = 0.0f;
    for (const Line& line : lines) {
        size_t end = line.end;
        while (end > line.start && (is_space(text[end - 1]) || is_newline(text[end - 1]))) --end;
        const float w = prefix[end] - prefix[line.start];
        layout.line_widths.push_back(w);
        widest = std::max(widest, w);
    }

    const float box = style.box_width > 0.0f ? style.box_width : (wrap ? style.max_width : widest);
    const float step = font->line_height() + style.line_spacing;
    layout.glyphs.reserve(n);
    for (size_t k = 0; k < lines.size(); ++k) {
        const float w = layout.line_widths[k];
        float x = 0.0f;
        // In a box of 200, a line of 120 starts at 40 when centred and at 80 when right-aligned. A
        // line wider than the box gets a negative start and sticks out on the left.
        if (style.align == HAlign::CENTER) x = (box - w) * 0.5f;
        if (style.align == HAlign::RIGHT) x = box - w;
        // With an ascent of 15, a line height of 20 and spacing of 4, the third line's baseline is
        // at 2 * 24 + 15 = 63.
        const float baseline = static_cast<float>(k) * step + font->ascent();
        for (size_t i = lines[k].start; i < lines[k].end; ++i) {
            if (is_newline(text[i])) continue;
            // The source index is stored because skipped line breaks make the two counts differ:
            // in "a", newline, "b", the "b" is glyph 1 but character 2.
            layout.glyphs.push_back(
                {text[i], i, Vec2(x + prefix[i] - prefix[lines[k].start], baseline), static_cast<int>(k)});
        }
    }
    const auto count = static_cast<float>(lines.size());
    // Spacing goes between lines, not after the last: three lines of 20 with spacing 4 are 68
    // high.
    layout.size = Vec2(widest, count * font->line_height() + (count - 1.0f) * style.line_spacing);
    return layout;
}

TextLayout layout_text(Font* font, std::string_view utf8, const TextStyle& style) {
    // The decoded string lasts until the call returns, which is enough because the layout copies
    // its code points.
    return layout_text(font, std::u32string_view(utf8_to_u32(utf8)), style);
}

Vec2 measure_text(Font* font, std::string_view utf8, const TextStyle& style) {
    return layout_text(font, utf8, style).size;
}

void draw_text_layout(Canvas& canvas, Font* font, const TextLayout& layout, Vec2 origin, Color color,
                      const std::vector<Vec2>* glyph_offsets, const std::vector<Color>* glyph_colors) {
    if (!font) return;
    for (size_t i = 0; i < layout.glyphs.size(); ++i) {
        const LaidGlyph& lg = layout.glyphs[i];
        const Glyph& g = font->glyph(lg.code_point);
        // A glyph with no page has nothing to draw, but i still advances, so offsets and colours
        // stay matched to their glyphs.
        if (!g.page) continue;
        Vec2 pos = origin + lg.pen + g.offset;
        if (glyph_offsets && i < glyph_offsets->size()) pos += (*glyph_offsets)[i];
        // Per-glyph colours multiply the base colour; glyphs beyond the end of a shorter list use
        // the base colour alone.
        const Color c = glyph_colors && i < glyph_colors->size() ? color * (*glyph_colors)[i] : color;
        canvas.draw_texture(g.page, Rect2(pos, g.src.size), c, g.src);
    }
}

}  // namespace eng
