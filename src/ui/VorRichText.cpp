/*
 * Makes link tags in a text clickable. Each mesh build lays the text out, parses the links from
 * the raw text and gathers the glyph quads of each into boxes; a click is turned into a local
 * point and tested against those boxes. Parsing and layout meet in the character numbers firstChar
 * and lastChar, so Count must number characters just as the layout does.
 */
#include "ui/VorRichText.h"

#include <algorithm>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/Application.h"
#include "engine/Node.h"
#include "engine/Random.h"
#include "engine/SettingsReader.h"
#include "engine/text/TextLayout.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/WidgetSystem.h"

namespace {

using engine::MarkupLength;
using engine::NextCodepoint;

bool IsSpace(uint32_t c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

// One match of <a href=TARGET>SHOWN</a> (TARGET without '>' or white space, SHOWN the
// shortest run up to the first </a>) at or after `from`.
struct LinkMatch {
    // Byte offsets into the searched text; the views below point into that text and last only as
    // long as it does.
    size_t begin = 0, end = 0;  // the whole match
    std::string_view target, shown;
};

// For "<a href=u>go</a>" the match has begin 0, end 16, target "u" and shown "go".
bool FindTag(std::string_view text, size_t from, std::string_view open, std::string_view close, LinkMatch& m) {
    for (size_t at = text.find(open, from); at != std::string_view::npos; at = text.find(open, at + 1)) {
        size_t targetBegin = at + open.size();
        size_t targetEnd = targetBegin;
        while (targetEnd < text.size() && text[targetEnd] != '>' && !IsSpace(uint8_t(text[targetEnd]))) ++targetEnd;
        // An empty target, or one cut off by white space or the end of the text, is no link; the
        // search goes on from the next opening.
        if (targetEnd == targetBegin || targetEnd >= text.size() || text[targetEnd] != '>') continue;
        size_t closing = text.find(close, targetEnd + 1);
        if (closing == std::string_view::npos) return false;  // no later opening can close either
        m = {at, closing + close.size(), text.substr(targetBegin, targetEnd - targetBegin),
             text.substr(targetEnd + 1, closing - targetEnd - 1)};
        return true;
    }
    return false;
}

// Walks text[from, to): `counted` gains each character the mesh draws (no markup, no white
// space), `chars` each character of the text without tags (what glyph quads are numbered by).
void Count(std::string_view text, size_t from, size_t to, int& counted, int& chars) {
    for (size_t i = from; i < to;) {
        // The text is cut at `to`, so no tag is measured past the range; offsets stay those of the
        // whole text.
        if (size_t markup = MarkupLength(text.substr(0, to), i)) {
            i += markup;
            continue;
        }
        uint32_t c = NextCodepoint(text, i);
        if (c == '\r') continue;  // the layout drops it
        ++chars;
        if (!IsSpace(c)) ++counted;
    }
}

int CodepointCount(std::string_view text) {
    int n = 0;
    // NextCodepoint moves i on by the bytes of one character, so the loop has no step of its own.
    for (size_t i = 0; i < text.size(); ++n) NextCodepoint(text, i);
    return n;
}

}  // namespace

// The widget must be hit by pointer raycasts to receive clicks.
VorRichText::VorRichText() { raycastTarget = true; }

void VorRichText::Configure(const nlohmann::json& settings, const engine::TemplateContext& context) {
    Text::Configure(settings, context);
    engine::SettingsReader read(settings, context, GetNode(), "VorRichText");
    read.Read("_showTestBound", showTestBound);
}

// Keeps two running numbers over the text. For "Hi <a href=u>go on</a>" the part before the link
// gives counted 2 and chars 3, so StartIndex is 2, EndIndex 2 + 5 = 7, firstChar 3 and lastChar 8.
// Afterwards counted is 6, as the space inside the link is not carried on.
size_t VorRichText::ParseLinks(std::string_view text, std::vector<LinkInfo>& links) {
    size_t count = 0, read = 0;
    int counted = 0, chars = 0;
    LinkMatch m;
    while (FindTag(text, read, "<a href=", "</a>", m)) {
        Count(text, read, m.begin, counted, chars);
        std::string_view shown = m.shown;
        LinkMatch colour;
        // A colour tag inside the link narrows only what EndIndex counts; the clickable range
        // still covers all the shown text.
        if (FindTag(shown, 0, "<color=", "</color>", colour)) shown = colour.shown;
        // Old entries are overwritten in place, so the vector can be longer than the returned
        // count, and callers must not read past it.
        if (count == links.size()) links.emplace_back();
        LinkInfo& link = links[count++];
        link.StartIndex = counted;
        link.EndIndex = counted + CodepointCount(shown);  // white space inside the link counts
        link.Name.assign(m.target);
        // The boxes cover the whole shown text as the layout numbers it.
        link.firstChar = chars;
        // Takes the link's characters without white space, which are added to counted below; the
        // tags themselves count for nothing.
        int ignored = 0;
        Count(text, m.begin, m.end, ignored, chars);
        link.lastChar = chars;
        counted += ignored;
        read = m.end;
    }
    return count;
}

void VorRichText::ComputeBoxes(std::span<LinkInfo> links, const engine::TextLayoutResult& layout) {
    for (LinkInfo& link : links) {
        // Entries are reused between layouts, so the boxes of the last one must go first.
        link.BoxList.clear();
        bool open = false;
        engine::Vec2 lo, hi;
        int line = 0;
        for (const engine::GlyphQuad& q : layout.quads) {
            // The range is half open: lastChar is the first character after the link.
            if (q.charIndex < link.firstChar || q.charIndex >= link.lastChar) continue;
            // A quad left of the box, or on another line, starts a new box: the text wrapped.
            if (open && (q.line != line || q.lowerLeft.x < lo.x)) {
                link.BoxList.push_back({lo.x, lo.y, hi.x - lo.x, hi.y - lo.y});
                open = false;
            }
            if (!open) {
                lo = q.lowerLeft;
                hi = q.upperRight;
                line = q.line;
                open = true;
            }
            // Grows the box to the union of its quads. Quads from x 0 to 10 and 10 to 20 on one
            // line, then 0 to 8 on the next, give two boxes, 20 and 8 wide.
            lo = {std::min(lo.x, q.lowerLeft.x), std::min(lo.y, q.lowerLeft.y)};
            hi = {std::max(hi.x, q.upperRight.x), std::max(hi.y, q.upperRight.y)};
        }
        // The last run has no following quad to close it. A link without quads gets no box and
        // cannot be clicked.
        if (open) link.BoxList.push_back({lo.x, lo.y, hi.x - lo.x, hi.y - lo.y});
    }
}

void VorRichText::OnPopulateMesh(engine::Mesh& mesh, engine::Rect rect) {
    // The base call comes first, as Layout() is read below and must belong to the present text.
    Text::OnPopulateMesh(mesh, rect);
    linkCount_ = ParseLinks(GetText(), links_);
    ComputeBoxes({links_.data(), linkCount_}, Layout());
}

bool VorRichText::ClickLocal(engine::Vec2 local) {
    // Links are tried in text order, so where boxes overlap the earlier link wins and only one
    // target opens.
    for (const LinkInfo& link : Links())
        for (const engine::Rect& box : link.BoxList)
            if (box.Contains(local)) {
                engine::Application::OpenURL(link.Name);
                return true;
            }
    return false;
}

void VorRichText::OnPointerClick(engine::PointerEventData& e) {
    engine::WidgetSystem* widgets = engine::WidgetSystem::Current();
    engine::Vec2 local;
    if (widgets && widgets->ScreenPointToLocal(GetNode(), e.position, local)) ClickLocal(local);
}

void VorRichText::Start() {
    // Drawn once, from the links known at this moment; later layouts do not move these boxes.
    if (showTestBound) ShowBounds();
}

void VorRichText::ShowBounds() {
    auto& random = engine::Random::Shared();
    for (const LinkInfo& link : Links()) {
        // One colour for each link, so the boxes of a wrapped link can be told to belong together.
        engine::Color colour{random.Value(), random.Value(), random.Value(), 0.2f};
        for (const engine::Rect& box : link.BoxList) {
            engine::Node* child = GetNode().AddChild(fmt::format("GOBoundBox[{}]", link.Name));
            child->rect.anchorMin = child->rect.anchorMax = {0.5f, 0.5f};
            child->rect.sizeDelta = {box.width, box.height};
            // The boxes are in this widget's space, whose origin is its pivot.
            engine::Vec2 pivot = GetNode().rect.pivot;
            engine::Vec2 size = GetNode().Size();
            // Moves the box's centre from the pivot's space to the parent's centre, where the
            // anchors sit. With pivot x 0, width 200 and a box at x 20 that is 60 wide, it is 20 +
            // 30 - 100 = -50.
            child->rect.anchoredPosition = {box.x + box.width / 2 - (0.5f - pivot.x) * size.x,
                                            box.y + box.height / 2 - (0.5f - pivot.y) * size.y};
            auto* image = child->AddComponent<engine::Image>();
            image->color = colour;
            // Otherwise the overlay could take the clicks meant for the link beneath it.
            image->raycastTarget = false;
        }
    }
}
