/*
 * Keeps a list of options and a chosen index, mirrors the choice in an optional caption text and
 * image, and builds a popup list on demand. Show creates the popup under the topmost canvas, with
 * a full-size blocker behind a scrolling column of item buttons; picking an item sets the value
 * and hides the list, and pressing the blocker only hides it. Changes to options or value end in
 * RefreshShownValue, so the caption follows them. The popup lives outside the dropdown's own
 * branch, so disabling or destroying the dropdown has to remove it explicitly.
 */
#include "engine/widgets/Dropdown.h"

#include <algorithm>

#include "engine/Node.h"
#include "engine/Template.h"
#include "engine/gfx/Sprite.h"
#include "engine/widgets/Canvas.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/ContentSizeFitter.h"
#include "engine/widgets/LayoutElement.h"
#include "engine/widgets/VerticalLayoutGroup.h"
#include "engine/widgets/RectMask2D.h"
#include "engine/widgets/ScrollRect.h"
#include "engine/SettingsReader.h"
#include "engine/widgets/Text.h"
#include "engine/widgets/WidgetSystem.h"

namespace engine {
namespace {

constexpr int kListSortingOrder = 30000;
constexpr int kMaxVisibleItems = 6;

// Makes the node fill its parent. Callers then set a negative sizeDelta to inset it.
void Stretch(Node& n) {
    n.rect.anchorMin = {0, 0};
    n.rect.anchorMax = {1, 1};
    n.rect.sizeDelta = {0, 0};
    n.rect.anchoredPosition = {0, 0};
}

// Keeps overwriting root while climbing, so the outermost canvas wins over nested ones; null when
// there is none.
Node* RootCanvasNode(Node& from) {
    Node* root = nullptr;
    for (Node* n = &from; n; n = n->Parent())
        if (n->GetComponent<Canvas>()) root = n;
    return root;
}

}  // namespace

void Dropdown::SetOptions(std::vector<OptionData> options) {
    options_ = std::move(options);
    // Clamps the old index to the new list without raising the event: index 5 with three options
    // becomes 2.
    Set(value_, false);
    RefreshShownValue();
}

// Leaves value_ alone, but the caption may still change: on an empty list, where value_ is 0, the
// first added text becomes the shown one.
void Dropdown::AddOptions(const std::vector<std::string>& texts) {
    for (auto& t : texts) options_.push_back({t, nullptr});
    RefreshShownValue();
}

void Dropdown::ClearOptions() {
    options_.clear();
    value_ = 0;
    RefreshShownValue();
}

// An empty list forces index 0. The caption is refreshed even when the index stays the same,
// because the option behind it may have changed. Listeners run last, so they see the new value and
// caption, and only when the clamped index differs from the old one.
void Dropdown::Set(int value, bool notify) {
    int v = options_.empty() ? 0 : std::clamp(value, 0, int(options_.size()) - 1);
    bool changed = v != value_;
    value_ = v;
    RefreshShownValue();
    if (changed && notify) onValueChanged_.Invoke(value_);
}

void Dropdown::SetValue(int value) { Set(value, true); }
void Dropdown::SetValueWithoutNotify(int value) { Set(value, false); }

void Dropdown::SetCaptionText(Text* text) {
    caption_ = text ? text->SelfRef<Text>() : Ref<Text>();
    RefreshShownValue();
}

void Dropdown::SetCaptionImage(Image* image) {
    captionImage_ = image ? image->SelfRef<Image>() : Ref<Image>();
    RefreshShownValue();
}

void Dropdown::RefreshShownValue() {
    // The range check covers the empty list, where index 0 has no option and the caption is
    // blanked.
    const OptionData* option = value_ >= 0 && value_ < int(options_.size()) ? &options_[size_t(value_)] : nullptr;
    if (Text* t = caption_.Get()) t->SetText(option ? option->text : "");
    if (Image* i = captionImage_.Get()) {
        i->SetSprite(option ? option->image : nullptr);
        // An option without a picture switches the image off, so no empty graphic is left in the
        // caption.
        i->SetEnabled(option && option->image);
    }
}

Node* Dropdown::BuildItem(Node& content, int index, const Text* caption) {
    const OptionData& option = options_[size_t(index)];
    Node* item = content.AddChild("Item " + std::to_string(index) + ": " + option.text);
    item->rect.sizeDelta = {0, itemHeight};
    auto* background = item->AddComponent<Image>();
    background->color = index == value_ ? selectedItemColor : itemColor;
    auto* element = item->AddComponent<LayoutElement>();
    element->preferredHeight = itemHeight;
    auto* button = item->AddComponent<Button>();
    button->colors.highlightedColor = {0.94f, 0.96f, 1.0f, 1};
    button->colors.pressedColor = {0.80f, 0.86f, 0.95f, 1};
    // The index is captured by value, so each row keeps its own. The value is set first, so
    // listeners run before the list is hidden.
    button->onClick().AddListener([this, index] {
        SetValue(index);
        Hide();
    });
    float left = 20;
    if (option.image) {
        Node* icon = item->AddChild("Item Image");
        icon->rect.anchorMin = icon->rect.anchorMax = {0, 0.5f};
        icon->rect.pivot = {0, 0.5f};
        icon->rect.sizeDelta = {itemHeight - 16, itemHeight - 16};
        icon->rect.anchoredPosition = {left, 0};
        auto* image = icon->AddComponent<Image>();
        image->SetSprite(option.image);
        image->SetPreserveAspect(true);
        image->raycastTarget = false;
        // The icon is itemHeight - 16 wide, so advancing by itemHeight - 4 leaves a gap of 12
        // before the label.
        left += itemHeight - 4;
    }
    Node* label = item->AddChild("Item Label");
    Stretch(*label);
    // The stretched label is narrowed by both margins, then shifted by half their difference. With
    // left = 20 it is 36 narrower and moved 2 to the right, leaving 20 on the left and 16 on the
    // right.
    label->rect.sizeDelta = {-left - 16, 0};
    label->rect.anchoredPosition = {(left - 16) / 2, 0};
    auto* text = label->AddComponent<Text>();
    text->SetText(option.text);
    TextSettings& s = text->MutableSettings();
    // Copies all of the caption's settings, so it must come before the overrides below, which then
    // affect only this label.
    if (caption) s = caption->Settings();
    s.alignment = TextAnchor::MiddleLeft;
    s.horizontalOverflow = HorizontalOverflow::Overflow;
    text->color = itemTextColor;
    return item;
}

void Dropdown::Show() {
    if (IsExpanded() || !IsActiveAndEnabled() || !IsInteractable() || options_.empty()) return;
    Node* root = RootCanvasNode(GetNode());
    if (!root) return;
    Node* popup = root->AddChild("Dropdown List");
    Stretch(*popup);
    auto* canvas = popup->AddComponent<Canvas>();
    // Own sorting lifts the popup above canvases with a lower order, wherever they sit in the
    // tree.
    canvas->overrideSorting = true;
    canvas->sortingOrder = kListSortingOrder;
    list_ = popup->Ref();

    Node* blocker = popup->AddChild("Blocker");
    Stretch(*blocker);
    // Fully transparent, it gives the blocker's button an area to be hit without dimming the
    // screen.
    blocker->AddComponent<Image>()->color = {0, 0, 0, 0};
    blocker->AddComponent<Button>()->onClick().AddListener([this] { Hide(); });

    // The dropdown's bounds are taken in the root's space, so they can be compared with the canvas
    // rect. With y up, own.y is the bottom edge.
    Rect own = WidgetSystem::BoundsInSpaceOf(GetNode(), *root);
    Rect canvasRect = root->LocalRect();
    int visible = std::min(int(options_.size()), kMaxVisibleItems);
    // The extra 16 pays for the viewport's inset of 8 on each side. Ten options at itemHeight 40
    // show six rows: 6 * 40 + 16 = 256.
    float height = visible * itemHeight + 16;
    float top = own.y - 6;
    // Opens upwards only if the list overflows below and fits above; otherwise it stays below. On
    // a canvas from -640 to 640, a 60 high dropdown at -500 with a 256 high list would reach -762,
    // so top becomes -178 and the list spans -434 to -178, 6 above the dropdown.
    if (top - height < canvasRect.y && own.y + own.height + 6 + height <= canvasRect.y + canvasRect.height)
        top = own.y + own.height + 6 + height;  // no room below: open upwards

    Node* list = popup->AddChild("List");
    list->rect.anchorMin = list->rect.anchorMax = {0.5f, 0.5f};
    list->rect.pivot = {0.5f, 1};
    list->rect.sizeDelta = {own.width, height};
    // The list is anchored to the canvas centre with its pivot at the top middle, so the centre is
    // subtracted from the wanted point.
    list->rect.anchoredPosition = {own.x + own.width / 2 - (canvasRect.x + canvasRect.width / 2),
                                   top - (canvasRect.y + canvasRect.height / 2)};
    auto* background = list->AddComponent<Image>();
    background->color = listColor;
    std::shared_ptr<Sprite> sprite = listSprite;
    if (!sprite)
        if (auto* ownImage = GetNode().GetComponent<Image>()) sprite = ownImage->GetSprite();
    background->SetSprite(sprite);
    background->SetType(ImageType::Sliced);

    Node* viewport = list->AddChild("Viewport");
    Stretch(*viewport);
    viewport->rect.sizeDelta = {-16, -16};
    viewport->AddComponent<RectMask2D>();
    Node* content = viewport->AddChild("Content");
    // Pinned to the viewport's top edge with a top pivot, the content grows downwards and starts
    // at the first option.
    content->rect.anchorMin = {0, 1};
    content->rect.anchorMax = {1, 1};
    content->rect.pivot = {0.5f, 1};
    content->rect.sizeDelta = {0, options_.size() * itemHeight};
    auto* layout = content->AddComponent<VerticalLayoutGroup>();
    layout->childControlWidth = layout->childControlHeight = true;
    // Rows keep their preferred itemHeight instead of sharing out spare height.
    layout->childForceExpandHeight = false;
    content->AddComponent<ContentSizeFitter>()->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    auto* scroll = list->AddComponent<ScrollRect>();
    scroll->SetContent(content);
    scroll->SetViewport(viewport);
    scroll->horizontal = false;
    scroll->movementType = ScrollRect::MovementType::Clamped;
    for (int i = 0; i < int(options_.size()); ++i) BuildItem(*content, i, caption_.Get());
}

// With no list open there is nothing to destroy, so it may be called repeatedly.
void Dropdown::Hide() {
    if (Node* list = list_.Get()) list->Destroy();
    list_.Reset();
}

void Dropdown::OnPointerClick(PointerEventData& e) {
    if (e.button != PointerButton::Left) return;
    Show();
}

void Dropdown::OnSubmit(BaseEventData&) { Show(); }

void Dropdown::OnDisable() {
    Hide();
    Selectable::OnDisable();
}

// The popup's listeners capture this, so the popup must not outlive the dropdown.
void Dropdown::OnDestroy() { Hide(); }

void Dropdown::Configure(const nlohmann::json& settings, const TemplateContext& context) {
    Selectable::Configure(settings, context);
    SettingsReader read(settings, context, GetNode(), "Dropdown");
    read.Read("itemHeight", itemHeight);
    read.Read("listColor", listColor);
    read.Read("itemColor", itemColor);
    read.Read("selectedItemColor", selectedItemColor);
    read.Read("itemTextColor", itemTextColor);
    std::string spritePath;
    read.Read("listSprite", spritePath);
    if (!spritePath.empty()) listSprite = Sprite::Load(spritePath);
    // A missing key keeps the current caption; a key whose node is missing or has no Text clears
    // it.
    if (read.Has("captionText")) {
        Node* n = read.FindNode("captionText");
        caption_ = n && n->GetComponent<Text>() ? n->GetComponent<Text>()->SelfRef<Text>() : Ref<Text>();
    }
    if (read.Has("captionImage")) {
        Node* n = read.FindNode("captionImage");
        captionImage_ = n && n->GetComponent<Image>() ? n->GetComponent<Image>()->SelfRef<Image>() : Ref<Image>();
    }
    if (auto* list = read.Find("options")) {
        if (!list->is_array()) {
            read.Bad("options", "a list of {\"text\", \"image\"}");
        } else {
            // Cleared only once the setting proves to be a list, so a malformed one leaves the
            // existing options in place.
            options_.clear();
            for (auto& entry : *list) {
                OptionData option;
                if (entry.is_string()) option.text = entry.get<std::string>();
                else if (entry.is_object()) {
                    SettingsReader item(entry, context, GetNode(), "Dropdown option");
                    item.Read("text", option.text);
                    std::string image;
                    item.Read("image", image);
                    if (!image.empty()) option.image = Sprite::Load(image);
                }
                // An entry that is neither string nor object still adds a blank option, which
                // keeps later indices in step with the template.
                options_.push_back(std::move(option));
            }
        }
    }
    // Read after the options, so the clamp in Set uses the new list. No event is raised while
    // configuring.
    read.Read("value", value_);
    Set(value_, false);
}

}  // namespace engine
