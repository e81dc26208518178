/*
 * Builds common pieces of UI by adding nodes and components and filling in their rects, sprites
 * and text settings. Placement comes from Box or Stretch, pictures from KitLook or KitSprite with
 * a drawn fallback, and TextButton combines these with a Label.
 */
#include "engine/widgets/UiKit.h"

#include <filesystem>
#include <system_error>

#include "engine/Node.h"
#include "engine/Resources.h"
#include "engine/gfx/ProceduralSprite.h"
#include "engine/gfx/Sprite.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Text.h"

namespace engine::ui {

Node* Box(Node& parent, const std::string& name, float x, float y, float w, float h) {
    Node* n = parent.AddChild(name);
    // Anchors and pivot all sit at the upper-left corner, and rect y grows upward, so a distance
    // measured down is negated: y = 100 is stored as -100.
    n->rect.anchorMin = n->rect.anchorMax = {0, 1};
    n->rect.pivot = {0, 1};
    n->rect.sizeDelta = {w, h};
    n->rect.anchoredPosition = {x, -y};
    return n;
}

void Stretch(Node& n, float inset) {
    n.rect.anchorMin = {0, 0};
    n.rect.anchorMax = {1, 1};
    // With anchors on the parent's corners, sizeDelta is the difference from the parent's size: an
    // inset of 18 in a parent 116 wide leaves 116 - 36 = 80.
    n.rect.sizeDelta = {-2 * inset, -2 * inset};
    n.rect.anchoredPosition = {0, 0};
}

Node* Stretched(Node& parent, const std::string& name, float inset) {
    Node* n = parent.AddChild(name);
    Stretch(*n, inset);
    return n;
}

bool HasKitPicture(const std::string& path) {
    std::error_code error;
    // The error_code overload reports a failed lookup as false instead of throwing, so such a
    // failure counts as a missing picture.
    return !path.empty() && std::filesystem::exists(Resources::Root() / (path + ".png"), error);
}

std::shared_ptr<Sprite> KitSprite(const std::string& path, std::shared_ptr<Sprite> fallback) {
    if (HasKitPicture(path))
        if (auto sprite = Sprite::Load(path)) return sprite;
    // Reached when the file is missing and also when it exists but does not load.
    return fallback;
}

Look KitLook(const std::string& path, std::shared_ptr<Sprite> fallback, Color fallbackTint) {
    // A kit picture carries its own colours, so it gets a white tint; fallbackTint is just for the
    // drawn shape, which would otherwise have no colour of its own.
    if (HasKitPicture(path))
        if (auto sprite = Sprite::Load(path)) return {sprite, Palette::White};
    return {std::move(fallback), fallbackTint};
}

Image* Picture(Node& n, const Look& look, ImageType type) {
    auto* image = n.AddComponent<Image>();
    image->SetSprite(look.sprite);
    image->color = look.color;
    image->SetType(type);
    return image;
}

Image* Fill(Node& n, Color color) {
    return Picture(n, {KitSprite("Image/UI/white", ProceduralSprite::RoundedRect(8)), color}, ImageType::Simple);
}

Text* Label(Node& n, const std::string& text, float size, Color color, FontWeight weight, TextAnchor anchor) {
    auto* label = n.AddComponent<Text>();
    label->SetText(text);
    // The reference is taken after SetText and written at once; MutableSettings has already marked
    // the text for a new layout.
    TextSettings& s = label->MutableSettings();
    s.fontSize = size;
    s.weight = weight;
    s.alignment = anchor;
    s.horizontalOverflow = HorizontalOverflow::Overflow;
    label->color = color;
    return label;
}

Button* TextButton(Node& parent, const std::string& name, float x, float y, float w, float h, const Look& look,
                   const std::string& caption, float captionSize) {
    Node* n = Box(parent, name, x, y, w, h);
    Picture(*n, look);
    auto* button = n->AddComponent<Button>();
    // The child's name is relied on elsewhere: the widget gallery finds the caption with
    // Find("Text") to shift it.
    Label(*Stretched(*n, "Text"), caption, captionSize, Palette::White, FontWeight::Bold, TextAnchor::MiddleCenter);
    return button;
}

}  // namespace engine::ui
