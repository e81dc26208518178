#pragma once
// Our own text layout: lines, wrapping, alignment, overflow, best fit and simple tags
// (<color=#RRGGBB[AA]> or <color=red>, <b>, <i>, <size=N>, <a href=X>; unknown tags stay text).
// The result is one quad per visible glyph, in the rect's local space (reference units,
// y up), which widgets turn into a mesh and effects may move or recolour.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Math.h"
#include "engine/gfx/Mesh.h"
#include "engine/text/Font.h"

namespace engine {

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };
enum class HorizontalOverflow { Wrap, Overflow };
enum class VerticalOverflow { Truncate, Overflow };

TextAnchor ParseTextAnchor(std::string_view text);  // the names above; logs and yields UpperLeft otherwise

struct TextSettings {
    float fontSize = 28;  // reference units
    FontWeight weight = FontWeight::Regular;
    Color color{0.2f, 0.2f, 0.2f, 1};
    TextAnchor alignment = TextAnchor::UpperLeft;
    HorizontalOverflow horizontalOverflow = HorizontalOverflow::Wrap;
    VerticalOverflow verticalOverflow = VerticalOverflow::Truncate;
    float lineSpacing = 1;
    bool richText = true;
    bool bestFit = false;
    float minSize = 10, maxSize = 40;
    float pixelsPerUnit = 1;  // the canvas scale: glyphs are rendered for the screen's pixels
};

struct GlyphQuad {
    Vec2 lowerLeft, upperRight;  // local space
    Vec2 uvLowerLeft, uvUpperRight;
    Color32 color;
    int page = 0;        // glyph atlas page
    int charIndex = 0;   // index of the character in the text without tags
    int line = 0;
};

struct TextLine {
    int firstQuad = 0, quadCount = 0;
    float width = 0, baseline = 0;  // baseline: local y
};

struct TextLayoutResult {
    std::vector<GlyphQuad> quads;
    std::vector<TextLine> lines;
    Vec2 preferredSize;   // unwrapped width for Overflow / used width and height
    float usedFontSize = 0;
    int visibleChars = 0; // characters (without tags) that were laid out and fit
    // pen x after each character, local space, for carets: size visibleChars + 1 per laid-out text
    std::vector<float> caretX;
    std::vector<int> caretLine;
};

class TextLayout {
public:
    // Lays the text out in rect; reuses result's buffers.
    static void Layout(std::string_view text, const TextSettings& settings, Rect rect, TextLayoutResult& result);
    // The text's natural width and height on one line per paragraph.
    static Vec2 Measure(std::string_view text, const TextSettings& settings);
};

// The length of the tag at text[at] that the layout reads as markup (the tags above, and
// the link tags <a href=TARGET> and </a>, which have no look of their own); 0 when it is text.
size_t MarkupLength(std::string_view text, size_t at);

// Decodes the next UTF-8 code point; invalid bytes yield U+FFFD and advance one byte.
uint32_t NextCodepoint(std::string_view text, size_t& index);

}  // namespace engine
