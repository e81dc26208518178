/*
 * Holds a string and its look, turns them into glyph quads when the mesh is rebuilt, and answers
 * how much room the text would like. Changes mark the vertices dirty for the next rebuild and
 * raise version_, which makes the cached preferred size stale. Colour and canvas scale are not
 * kept in settings_ but copied in at layout time. A new setter that affects layout must do both
 * the marking and the raising.
 */
#include "engine/widgets/Text.h"

#include "engine/Node.h"
#include "engine/text/GlyphAtlas.h"
#include "engine/SettingsReader.h"

namespace engine {

Text::Text() {
    // Labels let the pointer through by default, so a caption does not take the click meant for
    // the button under it.
    raycastTarget = false;
    AddKind(kKind);
}

void Text::SetText(std::string_view text) {
    // Setting the same string again costs no rebuild and keeps the cached size.
    if (text == text_) return;
    text_ = std::string(text);
    SetVerticesDirty();
    ++version_;
}

void Text::SetFontSize(float size) {
    settings_.fontSize = size;
    SetVerticesDirty();
    ++version_;
}

void Text::SetAlignment(TextAnchor anchor) {
    settings_.alignment = anchor;
    SetVerticesDirty();
    ++version_;
}

void Text::LayoutNow() { Rebuild(); }

Vec2 Text::PreferredSize() const {
    Rect rect = GetNode().LocalRect();
    // The cache holds for one combination of version, rect width and canvas scale. The stored
    // version starts at -1 and version_ at 0, so the first call computes.
    if (preferredVersion_ == version_ && preferredWidth_ == rect.width && preferredScale_ == CanvasScale())
        return preferred_;
    TextSettings s = settings_;
    s.pixelsPerUnit = CanvasScale();
    Vec2 natural = TextLayout::Measure(text_, s);
    preferred_ = natural;
    // A second layout is needed just when the line is wider than the rect. With a natural width of
    // 500 in a rect 200 wide, the result is still 500 wide, but its height is that of the text
    // wrapped at 200.
    if (s.horizontalOverflow == HorizontalOverflow::Wrap && rect.width > 0 && natural.x > rect.width) {
        TextLayoutResult wrapped;
        // The trial rect has height 0, so truncation must be off or lines could be dropped from
        // the measured height.
        s.verticalOverflow = VerticalOverflow::Overflow;
        TextLayout::Layout(text_, s, {0, 0, rect.width, 0}, wrapped);
        preferred_ = {natural.x, wrapped.preferredSize.y};
    }
    preferredVersion_ = version_;
    preferredWidth_ = rect.width;
    preferredScale_ = CanvasScale();
    return preferred_;
}

void Text::OnPopulateMesh(Mesh& mesh, Rect rect) {
    TextSettings s = settings_;
    s.color = color;
    s.pixelsPerUnit = CanvasScale();
    // Layout must run first: the quads read below come from it, and the atlas generation is
    // recorded after it.
    TextLayout::Layout(text_, s, rect, layout_);
    GlyphAtlas& atlas = GlyphAtlas::Shared();
    atlasGeneration_ = atlas.Generation();
    auto& sections = MutableSections();
    int page = -1;
    for (const GlyphQuad& q : layout_.quads) {
        // A section draws from one atlas page, so a change of page opens a new one at the current
        // index count. Quads on pages 0, 0, 1 give sections starting at index 0 with 12 indices
        // and at 12 with 6. A page met again later opens another section, which keeps the quads in
        // order.
        if (q.page != page) {
            sections.push_back({atlas.Page(q.page), static_cast<int>(mesh.indices.size()), 0});
            page = q.page;
        }
        mesh.AddQuad(q.lowerLeft, q.upperRight, q.color, q.uvLowerLeft, q.uvUpperRight);
        sections.back().indexCount += 6;
    }
}

void Text::Configure(const nlohmann::json& settings, const TemplateContext& context) {
    Graphic::Configure(settings, context);
    SettingsReader read(settings, context, GetNode(), "Text");
    read.Read("text", text_);
    read.Read("fontSize", settings_.fontSize);
    std::string font;
    read.Read("font", font);
    // An empty string means the key was absent, so the present weight stays; alignment below
    // follows the same rule.
    if (!font.empty()) settings_.weight = ParseFontWeight(font);
    std::string alignment;
    read.Read("alignment", alignment);
    if (!alignment.empty()) settings_.alignment = ParseTextAnchor(alignment);
    read.ReadEnum("horizontalOverflow", settings_.horizontalOverflow,
                  {{"Wrap", HorizontalOverflow::Wrap}, {"Overflow", HorizontalOverflow::Overflow}});
    read.ReadEnum("verticalOverflow", settings_.verticalOverflow,
                  {{"Truncate", VerticalOverflow::Truncate}, {"Overflow", VerticalOverflow::Overflow}});
    read.Read("lineSpacing", settings_.lineSpacing);
    read.Read("richText", settings_.richText);
    read.Read("bestFit", settings_.bestFit);
    read.Read("minSize", settings_.minSize);
    read.Read("maxSize", settings_.maxSize);
    SetVerticesDirty();
    ++version_;
}

}  // namespace engine
