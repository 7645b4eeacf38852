/*
 * Shows text with BBCode colours and waves. parse_bbcode strips the tags and yields the plain text
 * plus one style per character; the label gives the text to a text block for layout and keeps the
 * styles. Each laid-out glyph carries the index of its character, which leads back to its style,
 * so drawing can build one colour and one offset per glyph. Text and styles must therefore change
 * together, which reparse sees to. Width, wrapping and alignment are passed to the block just
 * before a layout is read.
 */
#include "engine/rich_text_label.h"

#include <charconv>
#include <cmath>

#include "engine/canvas.h"
#include "engine/scene_tree.h"

namespace eng {
namespace {

constexpr size_t MAX_TAG_LENGTH = 64;  // a "[" with no "]" soon after is just a bracket

// Names match exactly, lower case only. "Red" is not found here and then fails as hex too, because
// R is no hex digit.
std::optional<Color> named_color(std::string_view name) {
    struct Named {
        const char* name;
        Color color;
    };
    static const Named NAMES[] = {
        {"white", {1, 1, 1}},          {"black", {0, 0, 0}},         {"red", {1, 0, 0}},
        {"green", {0, 1, 0}},          {"blue", {0, 0, 1}},          {"yellow", {1, 1, 0}},
        {"gray", {0.5f, 0.5f, 0.5f}},  {"grey", {0.5f, 0.5f, 0.5f}}, {"orange", {1, 0.65f, 0}},
        {"transparent", {0, 0, 0, 0}},
    };
    for (const Named& n : NAMES)
        if (name == n.name) return n.color;
    return std::nullopt;
}

int hex_digit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// "#rgb", "#rrggbb", "#rrggbbaa" (the "#" may be left out), or a colour name.
std::optional<Color> parse_color(std::string_view s) {
    if (auto named = named_color(s)) return named;
    if (!s.empty() && s[0] == '#') s.remove_prefix(1);
    if (s.size() != 3 && s.size() != 6 && s.size() != 8) return std::nullopt;
    // With all digits checked here, channel() never meets the -1 that hex_digit returns for other
    // characters.
    for (char c : s)
        if (hex_digit(c) < 0) return std::nullopt;
    // In the short form one digit stands for two equal ones, which is a multiplication by 17: "8"
    // gives 136, the same as "88".
    auto channel = [&](size_t i) {
        if (s.size() == 3) return static_cast<float>(hex_digit(s[i]) * 17) / 255.0f;
        return static_cast<float>(hex_digit(s[2 * i]) * 16 + hex_digit(s[2 * i + 1])) / 255.0f;
    };
    // channel(3) is evaluated just for eight digits; with fewer it would read past the end. An
    // alpha of "80" gives 128 / 255, about 0.5.
    return Color(channel(0), channel(1), channel(2), s.size() == 8 ? channel(3) : 1.0f);
}

// The whole string must be a finite number, so "", "5x" and "inf" are refused, and `out` then
// keeps its value. from_chars ignores the locale, so the decimal sign is always a point.
bool parse_number(std::string_view s, float& out) {
    const char* end = s.data() + s.size();
    float v = 0.0f;
    auto [ptr, ec] = std::from_chars(s.data(), end, v);
    if (ec != std::errc() || ptr != end || !std::isfinite(v)) return false;
    out = v;
    return true;
}

enum class TagKind { NONE, WAVE, COLOR, IGNORED, LEFT_BRACKET, RIGHT_BRACKET };

// amp and freq start at the values a plain "[wave]" uses; parse_tag overwrites just those it can
// read.
struct Tag {
    TagKind kind = TagKind::NONE;
    bool closing = false;
    std::string name;
    float amp = 20.0f, freq = 5.0f;
    std::optional<Color> color;
};

// Reads the inside of "[...]"; kind NONE means the text is not a tag we know.
Tag parse_tag(std::string_view inner) {
    Tag tag;
    if (inner.empty()) return tag;
    if (inner[0] == '/') {
        tag.closing = true;
        inner.remove_prefix(1);
    }
    // The separator stays at the front of `rest`, so the branches can tell the forms apart:
    // "color=#f00" splits into "color" and "=#f00", "wave amp=50" into "wave" and " amp=50".
    const size_t name_end = inner.find_first_of(" =");
    const std::string_view name = inner.substr(0, name_end);
    std::string_view rest = name_end == std::string_view::npos ? std::string_view() : inner.substr(name_end);
    tag.name = std::string(name);
    // These tags are recognised, opening or closing, only to be left out of the text; they set no
    // style. With anything after the name, as in "[b x]", the tag counts as unknown and is shown.
    if (name == "b" || name == "i" || name == "u" || name == "s") {
        if (rest.empty()) tag.kind = TagKind::IGNORED;
        return tag;
    }
    // "[/lb]" and "[lb x]" do not match here and end up as unknown tags.
    if (!tag.closing && rest.empty() && (name == "lb" || name == "rb")) {
        tag.kind = name == "lb" ? TagKind::LEFT_BRACKET : TagKind::RIGHT_BRACKET;
        return tag;
    }
    if (name == "color") {
        if (tag.closing) {
            if (rest.empty()) tag.kind = TagKind::COLOR;
            return tag;
        }
        // "[color]" and "[color=]" name no colour at all, so they stay unknown and appear as
        // written.
        if (rest.size() < 2 || rest[0] != '=') return tag;
        tag.color = parse_color(rest.substr(1));
        tag.kind = TagKind::COLOR;  // a colour we cannot read keeps the current one
        return tag;
    }
    if (name == "wave") {
        tag.kind = TagKind::WAVE;
        // The kind is already WAVE at this point, so a closing tag with extra text has to return a
        // fresh Tag to count as unknown.
        if (tag.closing) return rest.empty() ? tag : Tag{};
        // Parameters "amp=N freq=N"; unknown ones (Godot's "connected") are skipped.
        while (!rest.empty()) {
            while (!rest.empty() && rest[0] == ' ') rest.remove_prefix(1);
            if (rest.empty()) break;
            const size_t end = rest.find(' ');
            const std::string_view param = rest.substr(0, end);
            rest = end == std::string_view::npos ? std::string_view() : rest.substr(end);
            const size_t eq = param.find('=');
            if (eq == std::string_view::npos) continue;
            const std::string_view key = param.substr(0, eq);
            float v = 0.0f;
            // A parameter that cannot be read is skipped and its default stays: "amp=50 freq=x"
            // gives amp 50 and freq 5.
            if (!parse_number(param.substr(eq + 1), v)) continue;
            if (key == "amp")
                tag.amp = v;
            else if (key == "freq")
                tag.freq = v;
        }
        return tag;
    }
    return tag;
}

}  // namespace

// Colours and waves have separate stacks, so their tags may overlap. In
// "[color=red]a[wave]b[/color]c" the a is red, the b is red and waving, and the c waves in the
// default colour. Tags left open apply to the end of the text. Working in UTF-32 makes one index
// one character.
RichText parse_bbcode(std::string_view source) {
    const std::u32string in = utf8_to_u32(source);
    RichText out;
    out.text.reserve(in.size());
    out.styles.reserve(in.size());
    std::vector<std::optional<Color>> colors;
    std::vector<std::pair<float, float>> waves;
    auto emit = [&](char32_t c) {
        RichCharStyle style;
        // The innermost open tag wins. Without one the style has no colour, and the label's
        // default is filled in when glyph colours are built.
        if (!colors.empty()) style.color = colors.back();
        if (!waves.empty()) {
            style.wave = true;
            style.wave_amp = waves.back().first;
            style.wave_freq = waves.back().second;
        }
        // Text and styles grow only here, in step, so they have the same length and share their
        // indices.
        out.text.push_back(c);
        out.styles.push_back(style);
    };
    for (size_t i = 0; i < in.size(); ++i) {
        if (in[i] != U'[') {
            emit(in[i]);
            continue;
        }
        // Looks for the "]" at most 64 characters of content away, and stops at another "[" too.
        // In "[[b]" the first bracket is therefore plain text and the second starts the tag.
        size_t close = i + 1;
        while (close < in.size() && close - i <= MAX_TAG_LENGTH && in[close] != U']' && in[close] != U'[')
            ++close;
        if (close >= in.size() || in[close] != U']') {
            emit(in[i]);
            continue;
        }
        const Tag tag = parse_tag(u32_to_utf8(std::u32string_view(in).substr(i + 1, close - i - 1)));
        // `continue` in this switch belongs to the loop and skips the jump to `close` below, while
        // `break` leaves just the switch and reaches it. A new case for a known tag must use
        // break, or the tag's inside would be shown.
        switch (tag.kind) {
            case TagKind::NONE:
                emit(in[i]);  // unknown: the bracket and what follows show as written
                continue;
            case TagKind::LEFT_BRACKET:
                emit(U'[');
                break;
            case TagKind::RIGHT_BRACKET:
                emit(U']');
                break;
            case TagKind::IGNORED:
                break;
            case TagKind::COLOR:
                if (tag.closing) {
                    // A closing tag with nothing open is swallowed without a trace; the check
                    // keeps pop_back off an empty vector.
                    if (!colors.empty()) colors.pop_back();
                } else {
                    // An unreadable colour repeats the one in force, so its closing tag stays paired.
                    colors.push_back(tag.color ? tag.color : (colors.empty() ? std::nullopt : colors.back()));
                }
                break;
            case TagKind::WAVE:
                if (tag.closing) {
                    if (!waves.empty()) waves.pop_back();
                } else {
                    waves.emplace_back(tag.amp, tag.freq);
                }
                break;
        }
        // Lands on the "]", and the loop's own increment steps past it.
        i = close;
    }
    return out;
}

RichTextLabel::RichTextLabel() : RichTextLabel(std::string()) {}

RichTextLabel::RichTextLabel(std::string name) : Control(std::move(name)) {
    // No links or selection here, so the text never takes clicks from what lies below.
    set_mouse_filter(MouseFilter::IGNORE);
}

void RichTextLabel::set_text(std::string_view bbcode) {
    if (bbcode == source_) return;
    source_ = std::string(bbcode);
    reparse();
}

void RichTextLabel::set_bbcode_enabled(bool enabled) {
    if (enabled == bbcode_enabled_) return;
    bbcode_enabled_ = enabled;
    reparse();
}

// Rebuilds everything derived from source_, so it has to run whenever the source or the BBCode
// switch changes. With BBCode off the brackets stay in the text and each character gets a default
// style.
void RichTextLabel::reparse() {
    if (bbcode_enabled_) {
        rich_ = parse_bbcode(source_);
    } else {
        rich_.text = utf8_to_u32(source_);
        rich_.styles.assign(rich_.text.size(), RichCharStyle{});
    }
    // Computed once per parse, so that drawing a label without waves need not look through its
    // styles.
    has_wave_ = false;
    for (const RichCharStyle& s : rich_.styles) has_wave_ = has_wave_ || s.wave;
    block_.set_text(u32_to_utf8(rich_.text));
}

std::string RichTextLabel::get_parsed_text() const {
    return block_.text();
}

// Const, yet it updates block_: the width, wrapping and alignment may have changed since the last
// read, so they are pulled in here instead of being pushed by each setter.
void RichTextLabel::sync_layout() const {
    const float width = size().x;
    // Wrapping is also off while the label has no width yet, since there is nothing to wrap
    // against.
    block_.set_wrap_width(autowrap_ && width > 0 ? width : 0.0f);
    // Left-aligned text does not depend on the width, so 0 is passed and resizing an unwrapped
    // left-aligned label gives the block the same values again.
    block_.set_align(halign_, halign_ == HAlign::LEFT ? 0.0f : width);
}

const TextLayout& RichTextLabel::text_layout() const {
    sync_layout();
    return block_.layout();
}

std::vector<Color> RichTextLabel::glyph_colors() const {
    const TextLayout& laid = text_layout();
    const Color base = default_color();
    std::vector<Color> colors;
    colors.reserve(laid.glyphs.size());
    for (const LaidGlyph& g : laid.glyphs) {
        // Glyphs are matched to styles by character, not by their own position in the list. An
        // index past the styles falls back to the default colour.
        const RichCharStyle* s = g.char_index < rich_.styles.size() ? &rich_.styles[g.char_index] : nullptr;
        colors.push_back(s && s->color ? *s->color : base);
    }
    return colors;
}

void RichTextLabel::wave_offsets(double time, std::vector<Vec2>& out) const {
    const TextLayout& laid = text_layout();
    // Sized to the glyphs even when nothing waves, so `out` can be indexed by glyph in either
    // case; glyphs without a wave keep a zero offset.
    out.assign(laid.glyphs.size(), Vec2());
    if (!has_wave_) return;
    for (size_t i = 0; i < laid.glyphs.size(); ++i) {
        const LaidGlyph& g = laid.glyphs[i];
        if (g.char_index >= rich_.styles.size()) continue;
        const RichCharStyle& s = rich_.styles[g.char_index];
        if (!s.wave) continue;
        // Godot's wave: the phase runs along the line, so the text ripples rather than bobs.
        const double phase = s.wave_freq * time + g.pen.x / 50.0;
        // The defaults, amp 20 and freq 5, move a glyph up to 2 units either way and repeat every
        // 2 pi / 5, about 1.26, units of time. Along the line one full ripple spans 2 pi * 50,
        // about 314 units.
        out[i].y = static_cast<float>(std::sin(phase)) * (s.wave_amp / 10.0f);
    }
}

Vec2 RichTextLabel::content_minimum_size() const {
    if (!fit_content_ || rich_.text.empty()) return {};
    const Vec2 s = text_layout().size;
    // When wrapping, the layout's width follows from the label's own, so reporting it as a minimum
    // would keep the label from ever getting narrower. The height is the one at the current width.
    return autowrap_ ? Vec2(0.0f, s.y) : s;
}

void RichTextLabel::draw(Canvas& canvas) {
    const TextLayout& laid = text_layout();
    if (laid.glyphs.empty()) return;
    colors_scratch_ = glyph_colors();
    // Outside a scene tree the time is 0, so a wave is drawn as a still ripple.
    wave_offsets(tree() ? tree()->time() : 0.0, offsets_scratch_);
    // Both vectors hold one entry per glyph of the layout read above. They are members so that the
    // offsets can reuse their memory from one draw to the next.
    block_.draw(canvas, {}, Color::white(), 0, {}, has_wave_ ? &offsets_scratch_ : nullptr, &colors_scratch_);
}

// Built once, on the first call, and shared by all labels. Text and the BBCode switch go through
// their setters because they need a reparse; the other properties write their field or the block
// directly, and wrapping and alignment reach the block at the next sync_layout.
const ClassInfo& RichTextLabel::static_class_info() {
    static const ClassInfo info =
        ClassBuilder<RichTextLabel>("RichTextLabel", &Control::static_class_info())
            .property(
                "text", [](const RichTextLabel& self) { return self.source_; },
                [](RichTextLabel& self, const Variant& value) { self.set_text(to_string(value)); })
            .property(
                "bbcode_enabled", [](const RichTextLabel& self) { return self.bbcode_enabled_; },
                [](RichTextLabel& self, const Variant& value) {
                    self.set_bbcode_enabled(to_bool(value, self.bbcode_enabled_));
                })
            .property(
                "font_size", [](const RichTextLabel& self) { return self.block_.font_size(); },
                [](RichTextLabel& self, const Variant& value) {
                    self.block_.set_font_size(to_int(value, self.block_.font_size()));
                })
            .property(
                "font", [](const RichTextLabel& self) { return self.block_.font_path(); },
                [](RichTextLabel& self, const Variant& value) {
                    self.block_.set_font_path(to_string(value));
                })
            .property(
                "default_color", [](const RichTextLabel& self) { return self.default_color_; },
                [](RichTextLabel& self, const Variant& value) {
                    self.default_color_ = to_color(value, self.default_color_);
                })
            .property(
                "default_color_override", PropertyKind::COLOR,
                [](const RichTextLabel& self) {
                    // An unset override reads as nil, and writing nil removes it again, so a value
                    // that was read can be written back unchanged.
                    return self.color_override_ ? Variant(*self.color_override_) : Variant();
                },
                [](RichTextLabel& self, const Variant& value) {
                    if (is_nil(value))
                        self.color_override_.reset();
                    else
                        self.color_override_ = to_color(value, self.default_color());
                })
            .property(
                "horizontal_alignment",
                [](const RichTextLabel& self) { return static_cast<int>(self.halign_); },
                [](RichTextLabel& self, const Variant& value) {
                    self.halign_ = halign_from(value, self.halign_);
                })
            .property(
                "autowrap", [](const RichTextLabel& self) { return self.autowrap_; },
                [](RichTextLabel& self, const Variant& value) {
                    self.autowrap_ = to_bool(value, self.autowrap_);
                })
            .property(
                "autowrap_mode", [](const RichTextLabel& self) { return self.autowrap_ ? 1 : 0; },
                [](RichTextLabel& self, const Variant& value) {
                    // Shares its flag with "autowrap". Any mode but 0 turns wrapping on and the
                    // number itself is not kept: writing 3 reads back as 1.
                    self.autowrap_ = to_int(value, self.autowrap_ ? 1 : 0) != 0;
                })
            .property(
                "fit_content", [](const RichTextLabel& self) { return self.fit_content_; },
                [](RichTextLabel& self, const Variant& value) {
                    self.fit_content_ = to_bool(value, self.fit_content_);
                })
            .property(
                "line_spacing", [](const RichTextLabel& self) { return self.block_.line_spacing(); },
                [](RichTextLabel& self, const Variant& value) {
                    self.block_.set_line_spacing(to_float(value, self.block_.line_spacing()));
                })
            .build();
    return info;
}

}  // namespace eng
