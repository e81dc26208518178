#pragma once
// A text whose link tags, <a href=TARGET>shown text</a>, open TARGET when the shown text
// is clicked. The text is laid out by the engine's text layout like any label (the link
// tags are markup there); each layout finds the links again and the boxes their
// characters cover, one per line. A target opens only through Application::OpenURL,
// which refuses everything but plain http and https.
//
// Template settings: Text's, and "_showTestBound" (default true: translucent boxes over
// the links when the widget starts, for checking a layout by eye).

#include <span>
#include <string_view>
#include <vector>

#include "engine/input/PointerHandlers.h"
#include "engine/widgets/Text.h"
#include "ui/LinkInfo.h"

class VorRichText : public engine::Text, public engine::PointerClickHandler {
public:
    VorRichText();

    bool showTestBound = true;  // _showTestBound

    // The links of the last layout.
    std::span<const LinkInfo> Links() const { return {links_.data(), linkCount_}; }
    // Opens the first link whose box holds the local point; false when none does.
    bool ClickLocal(engine::Vec2 local);
    void OnPointerClick(engine::PointerEventData& e) override;

    void Configure(const nlohmann::json& settings, const engine::TemplateContext& context) override;

    // Finds the links of `text` into `links` (reusing its entries), returns their number.
    static size_t ParseLinks(std::string_view text, std::vector<LinkInfo>& links);
    // Fills each link's boxes from the glyph quads of a layout of its text.
    static void ComputeBoxes(std::span<LinkInfo> links, const engine::TextLayoutResult& layout);

protected:
    void OnPopulateMesh(engine::Mesh& mesh, engine::Rect rect) override;
    void Start() override;

private:
    void ShowBounds();

    std::vector<LinkInfo> links_;  // entries past linkCount_ keep their buffers for the next layout
    size_t linkCount_ = 0;
};
