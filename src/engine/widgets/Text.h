#pragma once
// A label laid out by our own text layout. The per-glyph quads stay reachable through
// Layout(): quad i is drawn by mesh vertices 4i..4i+3 (lower left, lower right, upper
// right, upper left), so effects can move or recolour single characters.
//
// Template settings: "text", "fontSize", "font" ("Regular" or "Bold"), "alignment"
// ("UpperLeft" ... "LowerRight"), "horizontalOverflow" ("Wrap", "Overflow"),
// "verticalOverflow" ("Truncate", "Overflow"), "lineSpacing", "richText", "bestFit",
// "minSize", "maxSize", plus Graphic's "color" and "raycastTarget" (default false).

#include <string>
#include <string_view>

#include "engine/text/TextLayout.h"
#include "engine/widgets/Graphic.h"

namespace engine {

class Text : public Graphic {
public:
    static constexpr unsigned kKind = ComponentKind::Text;
    using KindOf = Text;
    Text();
    const std::string& GetText() const { return text_; }
    void SetText(std::string_view text);
    const TextSettings& Settings() const { return settings_; }
    // Changes the look; the text is laid out again before the next draw.
    TextSettings& MutableSettings() {
        SetVerticesDirty();
        ++version_;
        return settings_;
    }
    void SetFontSize(float size);
    void SetAlignment(TextAnchor anchor);

    // The last layout (after the widget system's rebuild step or LayoutNow).
    const TextLayoutResult& Layout() const { return layout_; }
    void LayoutNow();
    // The glyph atlas generation its mesh was built in.
    int AtlasGeneration() const { return atlasGeneration_; }
    Vec2 PreferredSize() const override;  // unwrapped width; height wrapped at the current width
    void Configure(const nlohmann::json& settings, const TemplateContext& context) override;

protected:
    void OnPopulateMesh(Mesh& mesh, Rect rect) override;

private:
    std::string text_;
    TextSettings settings_;
    TextLayoutResult layout_;
    // Layout groups ask every frame: the answer is kept until the text, look, width or scale changes.
    int version_ = 0;
    int atlasGeneration_ = -1;
    mutable int preferredVersion_ = -1;
    mutable float preferredWidth_ = -1, preferredScale_ = -1;
    mutable Vec2 preferred_;
};

}  // namespace engine
