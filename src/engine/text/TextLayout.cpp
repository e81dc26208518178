/*
 * Turns text with optional markup into positioned glyph quads, in the rect's units with y up.
 * Layout runs a chain over shared buffers: Parse resolves the tags into a style per character,
 * Place looks up glyphs and advances, BreakLines cuts the lines, and Emit aligns them and writes
 * quads and caret positions. With best fit the first three run for each trial size and once more
 * at the chosen one. Characters, placements and carets share one index, so Place keeps an entry
 * even for a newline.
 */
#include "engine/text/TextLayout.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include <SDL_ttf.h>

#include "engine/Log.h"
#include "engine/text/GlyphAtlas.h"

namespace engine {
namespace {

struct StyledChar {
    uint32_t codepoint = 0;
    Color32 color;
    FontWeight weight = FontWeight::Regular;
    float size = 0;
};

struct Placed {
    FontFace* face = nullptr;
    const Glyph* glyph = nullptr;
    float advance = 0;  // reference units, kerning included
};

struct LineSpan {
    int begin = 0, end = 0;  // [begin, end) into the styled characters
    float width = 0, height = 0, ascent = 0;
};

// Kept between calls so that the capacity is reused. One set serves every layout, so two layouts
// must not run at the same time.
struct Scratch {
    std::vector<Color32> colors;  // tag stacks
    std::vector<float> sizes;
    std::vector<StyledChar> chars;
    std::vector<Placed> placed;
    std::vector<LineSpan> lines;
};

Scratch& Buffers() {
    static Scratch scratch;
    return scratch;
}

// Marks the characters a line may break on either side of. Besides ideographs and kana it covers
// fullwidth forms and emoji from U+1F300 on, but not Hangul syllables, which therefore wrap as
// Latin words do.
bool IsCjk(uint32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFFEF) ||
           (c >= 0x20000 && c <= 0x2FA1F) || (c >= 0x1F300 && c <= 0x1FAFF);
}

bool ParseHexColor(std::string_view hex, Color32& out) {
    if (hex.size() != 6 && hex.size() != 8) return false;
    uint32_t value = 0;
    auto [end, error] = std::from_chars(hex.data(), hex.data() + hex.size(), value, 16);
    if (error != std::errc() || end != hex.data() + hex.size()) return false;
    if (hex.size() == 6) value = (value << 8) | 0xFF;
    out = {uint8_t(value >> 24), uint8_t(value >> 16), uint8_t(value >> 8), uint8_t(value)};
    return true;
}

bool ParseColorValue(std::string_view v, Color32& out) {
    if (!v.empty() && v.front() == '"' && v.back() == '"' && v.size() >= 2) v = v.substr(1, v.size() - 2);
    if (!v.empty() && v.front() == '#') return ParseHexColor(v.substr(1), out);
    struct Named {
        std::string_view name;
        Color32 color;
    };
    static constexpr Named kNames[] = {
        {"red", {255, 0, 0, 255}},       {"green", {0, 128, 0, 255}},     {"blue", {0, 0, 255, 255}},
        {"white", {255, 255, 255, 255}}, {"black", {0, 0, 0, 255}},       {"yellow", {255, 255, 0, 255}},
        {"orange", {255, 165, 0, 255}},  {"grey", {128, 128, 128, 255}},  {"gray", {128, 128, 128, 255}},
        {"cyan", {0, 255, 255, 255}},    {"magenta", {255, 0, 255, 255}}, {"purple", {128, 0, 128, 255}},
        {"brown", {165, 42, 42, 255}},   {"lime", {0, 255, 0, 255}},      {"navy", {0, 0, 128, 255}},
    };
    for (const auto& n : kNames)
        if (n.name == v) {
            out = n.color;
            return true;
        }
    return false;
}

// Reads one tag at text[i] == '<'; applies it and returns its length, or 0 when it is not a tag.
size_t ApplyTag(std::string_view text, size_t i, std::vector<Color32>& colors, std::vector<float>& sizes, int& bold) {
    size_t length = MarkupLength(text, i);
    if (length == 0) return 0;
    std::string_view tag = text.substr(i + 1, length - 2);
    // A counter, not a flag, so closing an inner bold tag leaves the outer one in force. A stray
    // closing tag cannot push it below zero.
    if (tag == "b") return ++bold, length;
    if (tag == "/b") return bold = std::max(0, bold - 1), length;
    if (tag == "i" || tag == "/i") return length;
    if (tag == "/color") {
        if (colors.size() > 1) colors.pop_back();
        return length;
    }
    if (tag == "/size") {
        if (sizes.size() > 1) sizes.pop_back();
        return length;
    }
    if (tag.starts_with("color=")) {
        Color32 c;
        // The result needs no check, because MarkupLength accepts a colour tag only after parsing
        // the same value.
        ParseColorValue(tag.substr(6), c);
        // The tag's alpha is multiplied by the text's own, so a faded text fades its coloured
        // parts too: 128 over 128 gives 128 * 128 / 255 = 64.
        c.a = uint8_t(c.a * colors.front().a / 255);
        colors.push_back(c);
        return length;
    }
    if (tag.starts_with("size=")) {
        float size = 0;
        auto value = tag.substr(5);
        std::from_chars(value.data(), value.data() + value.size(), size);
        sizes.push_back(size);
        return length;
    }
    return length;  // a link: markup without a look of its own
}

void Parse(std::string_view text, const TextSettings& s, float size, Scratch& b) {
    std::vector<StyledChar>& out = b.chars;
    out.clear();
    std::vector<Color32>& colors = b.colors;
    std::vector<float>& sizes = b.sizes;
    colors.assign(1, Color32::From(s.color));
    sizes.assign(1, size);
    int bold = 0;
    for (size_t i = 0; i < text.size();) {
        if (s.richText && text[i] == '<') {
            if (size_t used = ApplyTag(text, i, colors, sizes, bold)) {
                i += used;
                continue;
            }
        }
        uint32_t cp = NextCodepoint(text, i);
        if (cp == '\r') continue;
        FontWeight weight = bold > 0 ? FontWeight::Bold : s.weight;
        // Tag sizes are meant relative to fontSize and scale along in a best-fit trial: with
        // fontSize 40 and a trial at 20, a size tag of 60 gives 60 * (20 / 40) = 30.
        float charSize = sizes.size() > 1 ? sizes.back() * (size / std::max(s.fontSize, 1.0f)) : size;
        out.push_back({cp, colors.back(), weight, charSize});
    }
}

int PixelSize(float size, float ppu) { return std::max(1, int(std::lround(size * ppu))); }

void Place(const std::vector<StyledChar>& chars, float ppu, std::vector<Placed>& out) {
    out.resize(chars.size());
    GlyphAtlas& atlas = GlyphAtlas::Shared();
    for (size_t i = 0; i < chars.size(); ++i) {
        const StyledChar& c = chars[i];
        Placed& p = out[i];
        p = {};
        if (c.codepoint == '\n') continue;
        p.face = FontLibrary::FaceFor(c.codepoint, c.weight, PixelSize(c.size, ppu));
        if (!p.face) continue;
        // The pointer stays good while further glyphs are added, until the atlas is cleared, so
        // Emit can still read it after the lines are broken.
        p.glyph = &atlas.Get(*p.face, c.codepoint);
        float advance = p.glyph->advance;
        if (i > 0 && out[i - 1].face == p.face && !p.face->IsColour())
            advance += TTF_GetFontKerningSizeGlyphs32(p.face->Ttf(), chars[i - 1].codepoint, c.codepoint);
        p.advance = advance / ppu;
    }
}

// Metrics come from the weight's primary face, not from the face that draws the character, so an
// emoji or a Chinese character does not change the line's height. Without any face the size itself
// stands in.
float LineMetric(const StyledChar& c, float ppu, bool ascent) {
    FontFace* face = FontLibrary::Primary(c.weight, PixelSize(c.size, ppu));
    if (!face) return c.size;
    return (ascent ? face->Ascent() : face->LineSkip()) / ppu;
}

void FinishLine(LineSpan& line, const std::vector<StyledChar>& chars, const std::vector<Placed>& placed, float ppu,
                float fallbackSize, const TextSettings& s, std::vector<LineSpan>& lines) {
    float width = 0, trailing = 0;
    float height = 0, ascent = 0;
    for (int i = line.begin; i < line.end; ++i) {
        width += placed[size_t(i)].advance;
        // Adds up a run of spaces and starts again at any other character, so only the spaces at
        // the line's end are left out of its width and cannot disturb the alignment.
        trailing = (chars[size_t(i)].codepoint == ' ') ? trailing + placed[size_t(i)].advance : 0;
        height = std::max(height, LineMetric(chars[size_t(i)], ppu, false));
        ascent = std::max(ascent, LineMetric(chars[size_t(i)], ppu, true));
    }
    // An empty line has no characters to measure, so a space in the base style gives it its
    // height.
    if (line.begin == line.end) {
        StyledChar plain{' ', {}, s.weight, fallbackSize};
        height = LineMetric(plain, ppu, false);
        ascent = LineMetric(plain, ppu, true);
    }
    line.width = width - trailing;
    line.height = height * s.lineSpacing;
    line.ascent = ascent;
    lines.push_back(line);
}

// Greedy breaking: after spaces and hyphens, around CJK characters, else inside a word too long for a line.
void BreakLines(const std::vector<StyledChar>& chars, const std::vector<Placed>& placed, float maxWidth, bool wrap,
                float ppu, float size, const TextSettings& s, std::vector<LineSpan>& lines) {
    lines.clear();
    LineSpan line;
    float width = 0;
    // Index of the last character after which the line may be cut; below line.begin there is none.
    int lastBreak = -1;
    for (int i = 0; i < int(chars.size()); ++i) {
        uint32_t cp = chars[size_t(i)].codepoint;
        if (cp == '\n') {
            line.end = i;
            FinishLine(line, chars, placed, ppu, size, s, lines);
            line = {i + 1, i + 1};
            width = 0;
            lastBreak = -1;
            continue;
        }
        float advance = placed[size_t(i)].advance;
        if (IsCjk(cp) && i > line.begin) lastBreak = i - 1;
        // A space does not cause a wrap: it hangs past the edge and FinishLine trims it. The test
        // against line.begin gives each wrapped line at least one character, however narrow the
        // rect is.
        if (wrap && cp != ' ' && width + advance > maxWidth + 0.01f && i > line.begin) {
            // Take "ab cd" with advances of 10 and a width of 40: d would reach 50, the last break
            // is the space at index 2, so the line becomes [0, 3) and c moves down with d. With no
            // break the word is cut at i.
            int cut = lastBreak >= line.begin ? lastBreak + 1 : i;
            line.end = cut;
            FinishLine(line, chars, placed, ppu, size, s, lines);
            line = {cut, cut};
            width = 0;
            for (int k = cut; k < i; ++k) width += placed[size_t(k)].advance;
            lastBreak = -1;
        }
        width += advance;
        if (cp == ' ' || cp == '-' || IsCjk(cp)) lastBreak = i;
    }
    line.end = int(chars.size());
    FinishLine(line, chars, placed, ppu, size, s, lines);
}

float TotalHeight(const std::vector<LineSpan>& lines) {
    float h = 0;
    for (const auto& l : lines) h += l.height;
    return h;
}

bool Fits(const std::vector<LineSpan>& lines, Rect rect) {
    // Emit allows the same half unit before it drops a line, so a size accepted here is not cut
    // there.
    if (TotalHeight(lines) > rect.height + 0.5f) return false;
    for (const auto& l : lines)
        if (l.width > rect.width + 0.5f) return false;
    return true;
}

void LayoutAt(std::string_view text, const TextSettings& s, float size, Rect rect, Scratch& b) {
    Parse(text, s, size, b);
    Place(b.chars, s.pixelsPerUnit, b.placed);
    bool wrap = s.horizontalOverflow == HorizontalOverflow::Wrap || s.bestFit;
    BreakLines(b.chars, b.placed, rect.width, wrap, s.pixelsPerUnit, size, s, b.lines);
}

void Emit(const TextSettings& s, Rect rect, const Scratch& b, TextLayoutResult& r) {
    float total = TotalHeight(b.lines);
    // The anchors run row by row, three to a row: MiddleCenter is 4, which gives column 1 and row
    // 1.
    int column = int(s.alignment) % 3, row = int(s.alignment) / 3;
    float top = rect.y + rect.height;
    // In a rect at y 0 with height 100 and 40 units of text, top is 100 for the upper row, 70 for
    // the middle one and 40 for the lower one.
    if (row == 1) top -= (rect.height - total) / 2;
    if (row == 2) top = rect.y + total;
    bool truncate = s.verticalOverflow == VerticalOverflow::Truncate || s.bestFit;
    float ppu = s.pixelsPerUnit;
    r.caretX.assign(b.chars.size() + 1, rect.x);
    r.caretLine.assign(b.chars.size() + 1, 0);
    float used = 0, maxWidth = 0;
    for (size_t li = 0; li < b.lines.size(); ++li) {
        const LineSpan& line = b.lines[li];
        if (truncate && used + line.height > rect.height + 0.5f) break;
        float x = rect.x;
        if (column == 1) x += (rect.width - line.width) / 2;
        if (column == 2) x += rect.width - line.width;
        float baseline = top - used - line.ascent;
        TextLine out{int(r.quads.size()), 0, line.width, baseline};
        for (int i = line.begin; i < line.end; ++i) {
            const Placed& p = b.placed[size_t(i)];
            r.caretX[size_t(i)] = x;
            r.caretLine[size_t(i)] = int(li);
            if (p.glyph && p.glyph->page >= 0) {
                const Glyph& g = *p.glyph;
                // offsetY is negative above the baseline, so subtracting it moves up: -15 pixels
                // at 2 pixels per unit puts the top 7.5 units above the baseline.
                float left = x + g.offsetX / ppu, glyphTop = baseline - g.offsetY / ppu;
                Color32 color = b.chars[size_t(i)].color;
                if (g.colour) color = {255, 255, 255, color.a};
                r.quads.push_back({{left, glyphTop - g.height / ppu},
                                   {left + g.width / ppu, glyphTop},
                                   {g.u0, g.v1},
                                   {g.u1, g.v0},
                                   color,
                                   g.page,
                                   i,
                                   int(li)});
            }
            x += p.advance;
            // At a wrap the next line's first character overwrites this entry, so a caret between
            // the two lines shows at the start of the lower one.
            r.caretX[size_t(i) + 1] = x;
            r.caretLine[size_t(i) + 1] = int(li);
        }
        r.visibleChars = line.end;
        out.quadCount = int(r.quads.size()) - out.firstQuad;
        r.lines.push_back(out);
        used += line.height;
        maxWidth = std::max(maxWidth, line.width);
    }
    r.preferredSize = {maxWidth, used};
}

}  // namespace

TextAnchor ParseTextAnchor(std::string_view text) {
    static constexpr std::string_view kNames[] = {"UpperLeft", "UpperCenter", "UpperRight", "MiddleLeft", "MiddleCenter",
                                                  "MiddleRight", "LowerLeft", "LowerCenter", "LowerRight"};
    // The index is cast to the enum, so the names must stay in TextAnchor's order, on which the
    // row and column arithmetic in Emit depends as well.
    for (int i = 0; i < 9; ++i)
        if (kNames[i] == text) return TextAnchor(i);
    Log::Error("Text: unknown alignment \"{}\", using UpperLeft", text);
    return TextAnchor::UpperLeft;
}

// Decodes one UTF-8 character and moves i past it; i must be below t.size(). A malformed or
// cut-off sequence yields U+FFFD and moves by a single byte, so a loop over the text keeps
// advancing and picks up again at the next valid character.
uint32_t NextCodepoint(std::string_view t, size_t& i) {
    auto byte = [&](size_t k) { return static_cast<uint8_t>(t[k]); };
    uint8_t b0 = byte(i);
    int extra = b0 < 0x80 ? 0 : (b0 >> 5) == 6 ? 1 : (b0 >> 4) == 14 ? 2 : (b0 >> 3) == 30 ? 3 : -1;
    if (extra < 0 || i + size_t(extra) >= t.size() + (extra == 0 ? 1 : 0)) {
        ++i;
        return extra == 0 ? b0 : 0xFFFD;
    }
    uint32_t cp = extra == 0 ? b0 : b0 & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) {
        uint8_t b = byte(i + size_t(k));
        if ((b >> 6) != 2) {
            ++i;
            return 0xFFFD;
        }
        cp = (cp << 6) | (b & 0x3F);
    }
    i += size_t(extra) + 1;
    return cp;
}

void TextLayout::Layout(std::string_view text, const TextSettings& settings, Rect rect, TextLayoutResult& result) {
    result.quads.clear();
    result.lines.clear();
    result.visibleChars = 0;
    Scratch& b = Buffers();
    float size = settings.fontSize;
    if (settings.bestFit) {
        int low = int(std::ceil(settings.minSize)), high = int(std::floor(settings.maxSize));
        int best = low;
        // Binary search for the largest whole size that fits, on the premise that sizes below a
        // fitting one fit too. From 10 to 40 with 30 as the answer it tries 25, 33, 29, 31 and 30.
        // When no size fits, the smallest is used.
        while (low <= high) {
            int mid = (low + high) / 2;
            LayoutAt(text, settings, float(mid), rect, b);
            if (Fits(b.lines, rect)) {
                best = mid;
                low = mid + 1;
            } else {
                high = mid - 1;
            }
        }
        size = float(best);
    }
    // The buffers hold the last trial, which need not be the best one, so the chosen size is laid
    // out again.
    LayoutAt(text, settings, size, rect, b);
    result.usedFontSize = size;
    Emit(settings, rect, b, result);
}

// With overflow both ways and no best fit, the empty rect neither wraps nor drops a line: only
// newlines end lines, and the size is that of the text at fontSize.
Vec2 TextLayout::Measure(std::string_view text, const TextSettings& settings) {
    TextSettings s = settings;
    s.horizontalOverflow = HorizontalOverflow::Overflow;
    s.verticalOverflow = VerticalOverflow::Overflow;
    s.bestFit = false;
    TextLayoutResult result;
    Layout(text, s, {0, 0, 0, 0}, result);
    return result.preferredSize;
}

// Decides what counts as a tag and returns its length with both brackets, or 0 for plain text.
// Values are checked as well, so a tag with an unknown colour or a size of 0 is shown as typed,
// and ApplyTag can rely on the values it reads.
size_t MarkupLength(std::string_view text, size_t at) {
    if (at >= text.size() || text[at] != '<') return 0;
    size_t close = text.find('>', at);
    if (close == std::string_view::npos) return 0;
    std::string_view tag = text.substr(at + 1, close - at - 1);
    size_t length = close - at + 1;
    if (tag == "b" || tag == "/b" || tag == "i" || tag == "/i" || tag == "/color" || tag == "/size" || tag == "/a")
        return length;
    if (tag.starts_with("color=")) {
        Color32 c;
        return ParseColorValue(tag.substr(6), c) ? length : 0;
    }
    if (tag.starts_with("size=")) {
        float size = 0;
        auto value = tag.substr(5);
        auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), size);
        return error == std::errc() && end == value.data() + value.size() && size > 0 ? length : 0;
    }
    if (tag.starts_with("a href=")) {
        std::string_view target = tag.substr(7);
        return !target.empty() && target.find_first_of(" \t\n\r\f\v") == std::string_view::npos ? length : 0;
    }
    return 0;
}

}  // namespace engine
