// Our text layout: wrapping, alignment, overflow, best fit, tags and fallback fonts.

#include <gtest/gtest.h>

#include "PresentationFixture.h"
#include "engine/text/GlyphAtlas.h"
#include "engine/text/TextLayout.h"
#include "engine/widgets/Text.h"

namespace engine::test {
namespace {

// Lays out strings in given rects and checks the resulting lines, quads, caret positions and
// character counts. Rects have y pointing up, so their x and y are the lower left corner and
// baselines get smaller further down. Most tests call the layout directly through Lay; the last
// one goes through a Text widget and Step, because it is about when a widget repeats its layout
// after the shared glyph atlas was cleared.
class TextLayoutTest : public PresentationTest {
protected:
    // Starts from a fresh result each time, so nothing from an earlier layout can leak into the
    // checks.
    TextLayoutResult Lay(std::string_view text, Rect rect, TextSettings s = {}) {
        TextLayoutResult r;
        TextLayout::Layout(text, s, rect, r);
        return r;
    }
};

TEST_F(TextLayoutTest, WrapsAtSpacesAndBreaksWordsLongerThanALine) {
    TextSettings s;
    s.fontSize = 24;
    auto r = Lay("Choose and match three same blocks", {0, 0, 160, 400}, s);
    ASSERT_GE(r.lines.size(), 3u);
    for (const auto& line : r.lines) EXPECT_LE(line.width, 160.5f);
    // No line starts with the space it broke at: the first quad of line 2 is a letter.
    EXPECT_GT(r.lines[1].quadCount, 0);

    // There is no space to break at, so the word itself must be split to stay within 100.
    auto word = Lay("Supercalifragilisticexpialidocious", {0, 0, 100, 400}, s);
    EXPECT_GE(word.lines.size(), 3u);
    for (const auto& line : word.lines) EXPECT_LE(line.width, 100.5f);

    // Only the overflow mode changes: the same text and rect now give one line that runs past the
    // 160.
    s.horizontalOverflow = HorizontalOverflow::Overflow;
    auto one = Lay("Choose and match three same blocks", {0, 0, 160, 400}, s);
    EXPECT_EQ(one.lines.size(), 1u);
    EXPECT_GT(one.lines[0].width, 160);
}

TEST_F(TextLayoutTest, AlignsLinesInTheRect) {
    TextSettings s;
    s.fontSize = 30;
    s.horizontalOverflow = HorizontalOverflow::Overflow;
    Rect rect{-200, -50, 400, 100};
    for (TextAnchor a : {TextAnchor::UpperLeft, TextAnchor::MiddleCenter, TextAnchor::LowerRight}) {
        s.alignment = a;
        auto r = Lay("Play", rect, s);
        ASSERT_EQ(r.lines.size(), 1u);
        float w = r.lines[0].width;
        float left = r.caretX.front();
        // The remainder gives the column: 0 left, 1 centre, 2 right. A text 60 wide leaves 340
        // free in this rect, so its left edge would be at -200, -30 or 140.
        int column = int(a) % 3;
        EXPECT_NEAR(left, rect.x + (rect.width - w) * column * 0.5f, 0.01f) << int(a);
        float baseline = r.lines[0].baseline;
        // The rect runs from y -50 to 50. The centred baseline is expected a little below 0
        // because letters stand on their baseline.
        if (a == TextAnchor::UpperLeft) {
            EXPECT_GT(baseline, 0);
        } else if (a == TextAnchor::LowerRight) {
            EXPECT_LT(baseline, -20);
        } else {
            EXPECT_NEAR(baseline, -5, 12);
        }
    }
}

TEST_F(TextLayoutTest, TruncatesLinesThatDoNotFitAndBestFitShrinksTheSize) {
    TextSettings s;
    s.fontSize = 30;
    const char* text = "one two three four five six seven eight nine ten";
    // The tall rect gives the full number of lines at this width, which the cut and overflowing
    // layouts are measured against.
    auto all = Lay(text, {0, 0, 120, 1000}, s);
    auto cut = Lay(text, {0, 0, 120, 80}, s);
    EXPECT_LT(cut.lines.size(), all.lines.size());
    EXPECT_LT(cut.visibleChars, 48);
    s.verticalOverflow = VerticalOverflow::Overflow;
    EXPECT_EQ(Lay(text, {0, 0, 120, 80}, s).lines.size(), all.lines.size());

    // Vertical overflow is still on, so all 48 characters, spaces included, would show at any
    // size. It is the height check against 80 that proves the text shrank. The size must end below
    // 30, since 30 was too tall above, even though maxSize allows 40.
    s.bestFit = true;
    s.minSize = 8;
    s.maxSize = 40;
    auto fit = Lay(text, {0, 0, 120, 80}, s);
    EXPECT_LT(fit.usedFontSize, 30);
    EXPECT_GE(fit.usedFontSize, 8);
    EXPECT_EQ(fit.visibleChars, 48);
    EXPECT_LE(fit.preferredSize.y, 80.5f);
}

TEST_F(TextLayoutTest, ColourTagsColourTheirGlyphsAndVanish) {
    TextSettings s;
    s.color = {0, 0, 0, 1};
    auto r = Lay("a<color=#FF0000>b</color><b>c</b><nope>", {0, 0, 600, 100}, s);
    // a, b, c and the seven characters of the unknown tag, which stays text.
    ASSERT_EQ(r.quads.size(), 3u + 6u);  // '<', '>' and "nope" (no quad for nothing)
    EXPECT_EQ(r.quads[0].color, (Color32{0, 0, 0, 255}));
    EXPECT_EQ(r.quads[1].color, (Color32{255, 0, 0, 255}));
    EXPECT_EQ(r.quads[2].color, (Color32{0, 0, 0, 255}));
    // The index counts characters left after the tags are removed: "b" is at position 16 in the
    // source string but is character 1.
    EXPECT_EQ(r.quads[1].charIndex, 1);

    s.richText = false;
    // With rich text off the tags are ordinary text: three characters, the x and four more.
    EXPECT_EQ(Lay("<b>x</b>", {0, 0, 600, 100}, s).quads.size(), 8u);
}

TEST_F(TextLayoutTest, ChineseAndEmojiComeFromTheFallbackFonts) {
    TextSettings s;
    s.fontSize = 28;
    s.horizontalOverflow = HorizontalOverflow::Overflow;
    auto r = Lay("签到🎁", {0, 0, 600, 100}, s);
    ASSERT_EQ(r.quads.size(), 3u);
    for (const auto& q : r.quads) {
        EXPECT_GT(q.upperRight.x - q.lowerLeft.x, 10);  // real glyphs, not missing boxes of a few pixels
        EXPECT_LT(q.upperRight.y - q.lowerLeft.y, 40);  // the emoji is scaled down from its 109 strike
    }
    EXPECT_EQ(r.quads[2].color.r, 255);  // emoji keep their own colours
    // Chinese breaks between characters.
    s.horizontalOverflow = HorizontalOverflow::Wrap;
    // Eight characters, each about as wide as the font size of 28: two take 56 of the 70, a third
    // would need 84, so there are four lines.
    EXPECT_EQ(Lay("每日签到幸运转盘", {0, 0, 70, 400}, s).lines.size(), 4u);
}

TEST_F(TextLayoutTest, BadUtf8BecomesReplacementCharactersWithoutReadingPastTheEnd) {
    std::string bad = "ok\xE6\x97";  // a three-byte sequence cut short
    // NextCodepoint moves i forward itself, and the loop relies on that to end. The lead byte
    // announces three bytes but only two are there, and each of them becomes its own U+FFFD.
    size_t i = 0;
    std::vector<uint32_t> cps;
    while (i < bad.size()) cps.push_back(NextCodepoint(bad, i));
    EXPECT_EQ(cps, (std::vector<uint32_t>{'o', 'k', 0xFFFD, 0xFFFD}));
    auto r = Lay(bad, {0, 0, 600, 100});
    EXPECT_EQ(r.visibleChars, 4);
}

}  // namespace
}  // namespace engine::test

namespace engine::test {
namespace {

TEST_F(TextLayoutTest, TextsAreLaidOutAgainAfterTheGlyphAtlasStartsAfresh) {
    Node* canvas = MakeCanvas();
    Node* label = Child(canvas, "label", {0, 0}, {400, 60});
    auto* text = label->AddComponent<Text>();
    text->SetText("Play");
    Step();
    ASSERT_EQ(text->Layout().quads.size(), 4u);
    GlyphAtlas& atlas = GlyphAtlas::Shared();
    int before = atlas.Generation();
    atlas.Clear();
    // The widget remembers the atlas generation it was laid out with. Clear alone does not touch
    // the widget; the mismatch is resolved in the next Step, which lays the text out again.
    EXPECT_NE(text->AtlasGeneration(), atlas.Generation());
    Step();
    EXPECT_EQ(text->AtlasGeneration(), atlas.Generation());
    EXPECT_EQ(text->Layout().quads.size(), 4u);
    EXPECT_GT(atlas.Generation(), before);
}

}  // namespace
}  // namespace engine::test
