/*
 * Builds a gallery page in code, showing the widgets in their various states on one canvas.
 * BuildWidgetDemo lays down the background and header, then calls one function per card, and each
 * card places its contents by fixed offsets from its own upper-left corner. Pictures come from the
 * art kit or from drawn shapes, so the page also works without the kit. Inputs hands back the
 * field that is to be focused, which is selected at the end if an event system exists.
 */
#include "engine/widgets/WidgetDemo.h"

#include <cmath>
#include <numbers>
#include <string>

#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/gfx/ProceduralSprite.h"
#include "engine/gfx/Sprite.h"
#include "engine/input/EventSystem.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Canvas.h"
#include "engine/widgets/CustomMesh.h"
#include "engine/widgets/Dropdown.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/InputField.h"
#include "engine/widgets/ContentSizeFitter.h"
#include "engine/widgets/LayoutElement.h"
#include "engine/widgets/UiKit.h"
#include "engine/widgets/VerticalLayoutGroup.h"
#include "engine/widgets/RectMask2D.h"
#include "engine/widgets/ScrollRect.h"
#include "engine/widgets/Slider.h"
#include "engine/widgets/Text.h"
#include "engine/widgets/Toggle.h"
#include "engine/widgets/ToggleGroup.h"

namespace engine {
namespace {

using namespace ui;

// The shadow is added before the card so that it lies behind it. It reaches 6 units past the card
// at the sides, 2 above and 12 below: for y = 100 and h = 150 it runs from 98 to 262 while the
// card runs from 100 to 250.
Node* Card(Node* canvas, const std::string& title, float y, float h) {
    Node* shadow = Box(*canvas, title + " Shadow", 18, y - 2, 684, h + 14);
    Picture(*shadow, {ProceduralSprite::Shadow(28, 10), {0.25f, 0.18f, 0.5f, 0.55f}});
    Node* card = Box(*canvas, title, 24, y, 672, h);
    Picture(*card, KitLook("Image/UI/card", ProceduralSprite::RoundedRect(28), Palette::White));
    Label(*Box(*card, "Title", 24, 12, 400, 36), title, 26, Palette::Ink, FontWeight::Bold);
    return card;
}

// The kit's buttons have a lip at the bottom: their captions sit a little higher.
Button* MakeButton(Node& parent, const std::string& name, float x, float y, float w, float h, const Look& look,
                   const std::string& caption) {
    Button* button = TextButton(parent, name, x, y, w, h, look, caption, 26);
    // Replaces the zero offset left by Stretch; y grows upward, so 3 lifts the caption. It depends
    // on TextButton naming its caption node "Text".
    button->GetNode().Find("Text")->rect.anchoredPosition = {0, 3};
    return button;
}

void Buttons(Node* canvas) {
    // Cards are stacked by hand with 14 units between them: this one ends at 100 + 150 = 250 and
    // the next starts at 264. Making a card taller means moving the ones below it.
    Node* card = Card(canvas, "Buttons", 100, 150);
    Look green = KitLook("Image/UI/btn_green", ProceduralSprite::RoundedRect(20), Palette::Green);
    Look purple = KitLook("Image/UI/btn_purple", ProceduralSprite::RoundedRect(20), Palette::Purple);
    Look orange = KitLook("Image/UI/btn_orange", ProceduralSprite::RoundedRect(20), {1.0f, 0.55f, 0.2f, 1});
    MakeButton(*card, "Normal", 24, 58, 148, 72, green, "Play");
    // The buttons step by 160, which is 148 of width and a gap of 12. previewState is set so that
    // the hover and pressed looks can be seen side by side with the normal one.
    MakeButton(*card, "Highlighted", 184, 58, 148, 72, purple, "Hover")->previewState = SelectionState::Highlighted;
    MakeButton(*card, "Pressed", 344, 58, 148, 72, orange, "Pressed")->previewState = SelectionState::Pressed;
    MakeButton(*card, "Disabled", 504, 58, 148, 72, green, "Locked")->SetInteractable(false);
}

// The "off" picture stays in place underneath, and the "on" picture covers it as the check
// graphic. Toggle fades just the upper one, so switching off uncovers the lower.
Toggle* Switch(Node* parent, const std::string& name, float x, float y, bool on) {
    Node* n = Box(*parent, name, x, y, 96, 52);
    Look off = KitLook("Image/UI/toggle_off", ProceduralSprite::RoundedRect(26), {0.82f, 0.81f, 0.88f, 1});
    Picture(*n, off, ImageType::Simple);
    Node* check = n->AddChild("Checkmark");
    Stretch(*check);
    Look onLook = KitLook("Image/UI/toggle_on", ProceduralSprite::RoundedRect(26), Palette::Green);
    Image* checkImage = Picture(*check, onLook, ImageType::Simple);
    auto* toggle = n->AddComponent<Toggle>();
    // The state is set before the graphic is attached, so SetCheckGraphic shows the right alpha at
    // once; the other way round a switch that starts off would begin with a fade.
    toggle->SetIsOnWithoutNotify(on);
    toggle->SetCheckGraphic(checkImage);
    Label(*Box(*parent, name + " Label", x + 110, y, 140, 52), name, 24, Palette::Ink, FontWeight::Regular);
    return toggle;
}

void Toggles(Node* canvas) {
    Node* card = Card(canvas, "Toggles", 264, 170);
    Switch(card, "Sound", 24, 56, true);
    Switch(card, "Music", 344, 56, false);
    Node* groupNode = card->AddChild("Difficulty");
    // The group sits on a node of its own, and the toggles are children of the card: membership
    // comes from SetGroup, not from the node tree.
    auto* group = groupNode->AddComponent<ToggleGroup>();
    const char* names[] = {"Easy", "Normal", "Hard"};
    for (int i = 0; i < 3; ++i) {
        // Columns start at 24, 240 and 456.
        float x = 24 + i * 216.0f;
        Node* n = Box(*card, names[i], x, 120, 40, 40);
        Picture(*n, {KitSprite("Image/UI/circle", ProceduralSprite::Disc(20)), {0.86f, 0.85f, 0.93f, 1}},
                ImageType::Simple);
        Node* check = n->AddChild("Checkmark");
        Stretch(*check, 2);
        Image* mark = Picture(*check, KitLook("Image/UI/check", ProceduralSprite::Disc(16), Palette::Purple),
                              ImageType::Simple);
        auto* toggle = n->AddComponent<Toggle>();
        // Must come before SetGroup. A Toggle starts on, and this group does not allow all to be
        // off, so once inside it an active "Easy" could be refused when switched off as the last
        // one on. This way just "Normal" joins while on.
        toggle->SetIsOnWithoutNotify(i == 1);
        toggle->SetCheckGraphic(mark);
        toggle->SetGroup(group);
        Label(*Box(*card, std::string(names[i]) + " Label", x + 52, 120, 150, 40), names[i], 24, Palette::Ink,
              FontWeight::Regular);
    }
}

// Follows the node structure Slider expects: the fill and the handle each have a parent area, and
// their anchors move within it. The handle's area is also what a drag is measured against.
Slider* MakeSlider(Node* parent, const std::string& name, float x, float y, float w, float value) {
    Node* n = Box(*parent, name, x, y, w, 36);
    Node* track = n->AddChild("Background");
    Stretch(*track);
    // Overrides the size from Stretch: full width, but 12 less in height, so the bar is 36 - 12 =
    // 24 thick inside the taller slider. The fill area uses the same size to cover the track
    // exactly.
    track->rect.sizeDelta = {0, -12};
    Picture(*track, KitLook("Image/UI/bar_bg", ProceduralSprite::RoundedRect(12), {0.85f, 0.84f, 0.91f, 1}));
    Node* area = n->AddChild("Fill Area");
    Stretch(*area);
    area->rect.sizeDelta = {0, -12};
    Node* fill = area->AddChild("Fill");
    Stretch(*fill);
    Picture(*fill, KitLook("Image/UI/bar_fill_green", ProceduralSprite::RoundedRect(12), Palette::Green));
    Node* slide = n->AddChild("Handle Slide Area");
    Stretch(*slide);
    // The handle's area is 36 narrower than the slider, which keeps the knob near the track's
    // ends. At a width of 420 it leaves 384 of travel, so the value 0.35 puts the knob's anchor at
    // 18 + 0.35 * 384 = 152.4. The fill ends at 0.35 * 420 = 147, hidden under the knob, which is
    // 40 wide.
    slide->rect.sizeDelta = {-36, 0};
    Node* handle = slide->AddChild("Handle");
    // Slider rewrites the x anchors as the value changes; the y anchors stay at 0.5 and keep the
    // knob on the middle line.
    handle->rect.anchorMin = handle->rect.anchorMax = {0, 0.5f};
    handle->rect.sizeDelta = {40, 40};
    Picture(*handle, KitLook("Image/UI/knob", ProceduralSprite::Disc(20), Palette::White), ImageType::Simple);
    auto* slider = n->AddComponent<Slider>();
    slider->SetFillRect(fill);
    slider->SetHandleRect(handle);
    // The knob is the target graphic, so Selectable's state colours go to it and not to the track.
    // Its Image has to exist by now, which the Picture call above ensures.
    slider->SetTargetGraphic(handle->GetComponent<Image>());
    slider->SetValueWithoutNotify(value);
    return slider;
}

void Sliders(Node* canvas) {
    Node* card = Card(canvas, "Sliders and fills", 448, 156);
    MakeSlider(card, "Volume", 24, 58, 420, 0.35f);
    MakeSlider(card, "Locked", 24, 108, 420, 0.8f)->SetInteractable(false);
    Node* ring = Box(*card, "Radial", 510, 24, 116, 116);
    Picture(*ring, {ProceduralSprite::Disc(58), {0.88f, 0.87f, 0.94f, 1}}, ImageType::Simple);
    Node* fill = ring->AddChild("Fill");
    Stretch(*fill);
    // The type must be Filled for the amount set below to cut the disc into a pie.
    Image* pie = Picture(*fill, {ProceduralSprite::Disc(58), {1.0f, 0.6f, 0.2f, 1}}, ImageType::Filled);
    pie->SetFillMethod(FillMethod::Radial360, 2, true);
    // This amount and the "70%" caption below are separate constants and have to be changed
    // together.
    pie->SetFillAmount(0.7f);
    Node* hole = ring->AddChild("Hole");
    // An inset of 18 in the 116-unit disc leaves a hole 80 across, matching the radius of 40 drawn
    // next. The white disc covers the middle of the pie, so what remains looks like a ring 18
    // thick.
    Stretch(*hole, 18);
    Picture(*hole, {ProceduralSprite::Disc(40), Palette::White}, ImageType::Simple);
    Label(*hole, "70%", 24, Palette::Ink, FontWeight::Bold, TextAnchor::MiddleCenter);
}

// The placeholder and the value are two labels over the same area, and InputField is given both.
InputField* Field(Node* parent, const std::string& name, float x, float y, float w, const std::string& placeholder,
                  const std::string& text) {
    Node* n = Box(*parent, name, x, y, w, 60);
    Picture(*n, KitLook("Image/UI/input", ProceduralSprite::RoundedRect(16), {0.96f, 0.96f, 0.99f, 1}));
    Node* hint = n->AddChild("Placeholder");
    Stretch(*hint);
    // Takes 40 off the width, so a field 400 wide has 360 for text. The value below uses the same
    // size, so typed text starts where the hint did.
    hint->rect.sizeDelta = {-40, 0};
    Text* hintText = Label(*hint, placeholder, 24, Palette::Muted, FontWeight::Regular);
    Node* value = n->AddChild("Text");
    Stretch(*value);
    value->rect.sizeDelta = {-40, 0};
    Text* valueText = Label(*value, "", 24, Palette::Ink, FontWeight::Regular);
    auto* field = n->AddComponent<InputField>();
    // Both labels are attached before the text is set, so the field already has them when it
    // receives its content.
    field->SetTextComponent(valueText);
    field->SetPlaceholder(hintText);
    field->SetTextWithoutNotify(text);
    // A white tint leaves the picture's colours as they are, so a focused field does not change
    // colour.
    field->colors.selectedColor = Palette::White;
    return field;
}

// options must not be empty and value must be a valid index into it, because it is used as a
// subscript without a check.
Dropdown* Choice(Node* parent, const std::string& name, float x, float y, float w, std::vector<Dropdown::OptionData> options,
                 int value) {
    Node* n = Box(*parent, name, x, y, w, 60);
    Picture(*n, KitLook("Image/UI/input", ProceduralSprite::RoundedRect(16), {0.96f, 0.96f, 0.99f, 1}));
    // Worked out before options is moved into the dropdown further down; after that the vector
    // here can no longer be relied on.
    bool withIcon = options[size_t(value)].image != nullptr;
    Node* icon = Box(*n, "Icon", 14, 12, 36, 36);
    Image* iconImage = Picture(*icon, {}, ImageType::Simple);
    iconImage->SetPreserveAspect(true);
    // With an icon the caption starts at 58, past the icon's 14 + 36 and a gap of 8. At w = 208 it
    // is 98 wide and ends at 156, short of the arrow at 208 - 46 = 162.
    Node* caption = Box(*n, "Label", withIcon ? 58 : 20, 0, w - 110, 60);
    Text* captionText = Label(*caption, "", 24, Palette::Ink, FontWeight::Regular);
    Node* arrow = Box(*n, "Arrow", w - 46, 18, 28, 24);
    if (HasKitPicture("Image/Icon/arrow_down")) {
        // KitLook gives a loaded picture a white tint, so the colour is set again afterwards to
        // make the arrow purple.
        Picture(*arrow, KitLook("Image/Icon/arrow_down", nullptr, Palette::Ink),
                ImageType::Simple)->color = Palette::Purple;
    } else {
        auto* tri = arrow->AddComponent<CustomMesh>();
        tri->color = Palette::Purple;
        // Without the kit the arrow is one triangle. Since y grows upward, the first two vertices
        // are the upper corners and the third is the middle of the lower edge, so it points down.
        tri->SetBuilder([](Mesh& m, Rect r, Color32 c) {
            int a = m.AddVertex({r.x, r.y + r.height}, c, {0, 0});
            int b = m.AddVertex({r.x + r.width, r.y + r.height}, c, {0, 0});
            int d = m.AddVertex({r.x + r.width / 2, r.y}, c, {0, 0});
            m.AddTriangle(a, b, d);
        });
    }
    auto* dropdown = n->AddComponent<Dropdown>();
    dropdown->SetCaptionText(captionText);
    if (withIcon) dropdown->SetCaptionImage(iconImage);
    else iconImage->SetEnabled(false);
    // Options go in before the value, since the value is an index into them.
    dropdown->SetOptions(std::move(options));
    dropdown->SetValueWithoutNotify(value);
    return dropdown;
}

void Inputs(Node* canvas, Node*& focused) {
    Node* card = Card(canvas, "Input and choices", 618, 196);
    Field(card, "Email", 24, 54, 400, "Enter your PayPal e-mail", "");
    InputField* selected = Field(card, "Name", 24, 122, 400, "Your name", "player@morvanta.io");
    // Passed out by reference because focusing waits until the whole page has been built.
    focused = &selected->GetNode();
    auto* password = Field(card, "Code", 440, 122, 208, "Code", "secret");
    password->contentType = InputField::ContentType::Password;
    // Set again after the content type changed, because Field put the text in while the field did
    // not yet have the password type.
    password->SetTextWithoutNotify("secret");
    std::shared_ptr<Sprite> coin = KitSprite("Image/Icon/coin", ProceduralSprite::Disc(18));
    std::shared_ptr<Sprite> gift = KitSprite("Image/Icon/gift", ProceduralSprite::Disc(18));
    Choice(card, "Reward", 440, 54, 208, {{"Coins", coin}, {"Gift", gift}}, 0);
}

void Texts(Node* canvas) {
    Node* card = Card(canvas, "Text", 828, 170);
    // Without rich text the tags would be laid out as ordinary characters, so it is switched on
    // below. Label has no parameter for it.
    auto* rich = Label(*Box(*card, "Rich", 24, 50, 624, 34),
                       "<b>Rich</b> text in <color=#7C5CF5>purple</color>, <color=#FF8A3D>orange</color> and "
                       "<color=#2FB36B>green</color>",
                       24, Palette::Ink, FontWeight::Regular);
    rich->MutableSettings().richText = true;
    // This line and the next put Chinese characters and emoji through the same label code as the
    // Latin text.
    Label(*Box(*card, "Chinese", 24, 90, 300, 34), "每日签到 · 幸运转盘", 24, Palette::Ink, FontWeight::Regular);
    Label(*Box(*card, "Emoji", 340, 90, 308, 34), "Pictures 🎁 🪙 ⭐ 🍀", 24, Palette::Ink, FontWeight::Regular);
    Text* wrapped = Label(*Box(*card, "Wrapped", 24, 128, 624, 30), "Choose and match three same blocks!", 22,
                          Palette::Muted, FontWeight::Bold, TextAnchor::MiddleCenter);
    // Label sets the horizontal overflow to Overflow, so wrapping has to be asked for after it
    // returns. MutableSettings marks the text dirty again, which makes the late change count.
    wrapped->MutableSettings().horizontalOverflow = HorizontalOverflow::Wrap;
}

// A fan of triangles around the centre, with ten rim points that alternate between the outer and
// inner radius. In a 96 by 96 rect these are 48 and 21.6.
void Star(Mesh& m, Rect r, Color32 c) {
    Vec2 centre{r.x + r.width / 2, r.y + r.height / 2};
    float outer = std::min(r.width, r.height) / 2, inner = outer * 0.45f;
    int middle = m.AddVertex(centre, c, {0, 0});
    int first = -1, previous = -1;
    for (int i = 0; i < 10; ++i) {
        // Starts at 90 degrees, which is straight up, and moves on 36 degrees per point, so the
        // even points become the five tips.
        float angle = std::numbers::pi_v<float> / 2 + i * std::numbers::pi_v<float> / 5;
        float radius = i % 2 == 0 ? outer : inner;
        int v = m.AddVertex({centre.x + std::cos(angle) * radius, centre.y + std::sin(angle) * radius}, c, {0, 0});
        // The first rim point has no neighbour yet, so it is just remembered. The other nine each
        // add a triangle with the point before.
        if (previous >= 0) m.AddTriangle(middle, previous, v);
        else first = v;
        previous = v;
    }
    // Joins the last rim point to the first; without this tenth triangle the star would have a gap
    // beside its top tip.
    m.AddTriangle(middle, previous, first);
}

// A dark veil with a round hole, as a guide highlights one control.
void Veil(Mesh& m, Rect r, Color32 c) {
    // The hole is simply left undrawn. The veil is a band of 32 slices between a circle and the
    // rect's edge, each made of two triangles; in a 96 by 96 rect the circle's radius is 96 * 0.32
    // = 30.72.
    Vec2 centre{r.x + r.width / 2, r.y + r.height / 2};
    float radius = std::min(r.width, r.height) * 0.32f;
    constexpr int kSteps = 32;
    for (int i = 0; i < kSteps; ++i) {
        float a0 = 2 * std::numbers::pi_v<float> * i / kSteps, a1 = 2 * std::numbers::pi_v<float> * (i + 1) / kSteps;
        auto onRect = [&](float a) {
            float dx = std::cos(a), dy = std::sin(a);
            float t = std::min(std::abs(dx) > 1e-6f ? (r.width / 2) / std::abs(dx) : 1e9f,
                               std::abs(dy) > 1e-6f ? (r.height / 2) / std::abs(dy) : 1e9f);
            return Vec2{centre.x + dx * t, centre.y + dy * t};
        };
        int p0 = m.AddVertex({centre.x + std::cos(a0) * radius, centre.y + std::sin(a0) * radius}, c, {0, 0});
        int p1 = m.AddVertex({centre.x + std::cos(a1) * radius, centre.y + std::sin(a1) * radius}, c, {0, 0});
        int q0 = m.AddVertex(onRect(a0), c, {0, 0});
        int q1 = m.AddVertex(onRect(a1), c, {0, 0});
        // Slices are 11.25 degrees wide, so in a square the fourth ray meets the corner exactly
        // and the straight outer edges cover the rect up to it.
        m.AddTriangle(p0, q0, q1);
        m.AddTriangle(p0, q1, p1);
    }
}

void ListAndMeshes(Node* canvas) {
    Node* card = Card(canvas, "Scroll list and meshes", 1012, 188);
    Node* view = Box(*card, "Viewport", 24, 52, 400, 124);
    Picture(*view, {ProceduralSprite::RoundedRect(14), {0.95f, 0.94f, 0.99f, 1}});
    // Clips the list to the viewport, which is 124 high while the content is far taller.
    view->AddComponent<RectMask2D>();
    Node* content = view->AddChild("Content");
    // Anchored across the viewport's top edge with the pivot at the top, so the content takes the
    // viewport's width and grows downward as its height is set.
    content->rect.anchorMin = {0, 1};
    content->rect.anchorMax = {1, 1};
    content->rect.pivot = {0.5f, 1};
    content->rect.sizeDelta = {0, 0};
    auto* layout = content->AddComponent<VerticalLayoutGroup>();
    layout->padding = {10, 10, 8, 8};
    layout->spacing = 8;
    layout->childControlWidth = layout->childControlHeight = true;
    // Rows keep their preferred height instead of being stretched to share spare room.
    layout->childForceExpandHeight = false;
    // Sets the content's height from its rows: ten of 48 and nine gaps of 8 make 552, plus the
    // padding. The height of 0 given above is just a start value.
    content->AddComponent<ContentSizeFitter>()->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    std::shared_ptr<Sprite> coin = KitSprite("Image/Icon/coin", ProceduralSprite::Disc(16));
    for (int i = 0; i < 10; ++i) {
        Node* row = content->AddChild("Row " + std::to_string(i + 1));
        // The row's height comes from this element, because the layout group controls the size of
        // its children.
        row->AddComponent<LayoutElement>()->preferredHeight = 48;
        Picture(*row, {ProceduralSprite::RoundedRect(12), i % 2 ? Color{0.98f, 0.97f, 1, 1} : Palette::White});
        Label(*Box(*row, "Label", 16, 0, 240, 48), "Daily task " + std::to_string(i + 1), 22, Palette::Ink,
              FontWeight::Regular);
        Node* icon = row->AddChild("Coin");
        // The coin and the amount hang from the row's right edge, so they stay there whatever
        // width the layout gives the row. The amount takes the space from 72 to 12 units in from
        // that edge, with the coin to its left.
        icon->rect.anchorMin = icon->rect.anchorMax = {1, 0.5f};
        icon->rect.sizeDelta = {30, 30};
        icon->rect.anchoredPosition = {-86, 0};
        Picture(*icon, {coin, Palette::White}, ImageType::Simple)->SetPreserveAspect(true);
        Node* amount = row->AddChild("Amount");
        amount->rect.anchorMin = amount->rect.anchorMax = {1, 0.5f};
        amount->rect.pivot = {1, 0.5f};
        amount->rect.sizeDelta = {60, 48};
        amount->rect.anchoredPosition = {-12, 0};
        Label(*amount, "+" + std::to_string(50 * (i + 1)), 22, {0.85f, 0.55f, 0.1f, 1}, FontWeight::Bold,
              TextAnchor::MiddleRight);
    }
    content->rect.anchoredPosition = {0, 30};  // scrolled a little: the clipped top row shows the mask
    auto* scroll = view->AddComponent<ScrollRect>();
    scroll->SetContent(content);
    // Leaves vertical scrolling alone; the content is as wide as the viewport, so there is nothing
    // to scroll sideways.
    scroll->horizontal = false;

    Node* star = Box(*card, "Star", 448, 50, 96, 96);
    auto* starMesh = star->AddComponent<CustomMesh>();
    starMesh->color = Palette::Gold;
    starMesh->SetBuilder(Star);
    Node* target = Box(*card, "Guide", 556, 50, 96, 96);
    Picture(*target, KitLook("Image/UI/btn_round_orange", ProceduralSprite::Disc(48), {1.0f, 0.55f, 0.2f, 1}),
            ImageType::Simple);
    target->SetLocalRotation(12);  // a turned picture, drawn alike by the raster and GL
    // A child of the picture, so the veil takes on its rotation and, being stretched, its size.
    // The round hole leaves the middle of the picture uncovered.
    Node* veil = target->AddChild("Veil");
    Stretch(*veil);
    auto* veilMesh = veil->AddComponent<CustomMesh>();
    veilMesh->color = {0.12f, 0.08f, 0.25f, 0.55f};
    veilMesh->SetBuilder(Veil);
    // Spans both meshes: from 448, where the star starts, to 652, where the guide ends.
    Label(*Box(*card, "Mesh Caption", 448, 150, 204, 30), "Triangle meshes", 20, Palette::Muted, FontWeight::Regular,
          TextAnchor::MiddleCenter);
}

}  // namespace

Node* BuildWidgetDemo(Scene& scene) {
    Node* canvas = scene.CreateNode("WidgetDemo");
    canvas->AddComponent<Canvas>();
    // Comes first so that it lies behind everything added to the canvas later.
    Node* background = canvas->AddChild("Background");
    Stretch(*background);
    background->AddComponent<Image>()->color = Palette::Background;
    Node* header = Box(*canvas, "Header", 0, 0, 720, 88);
    header->AddComponent<Image>()->color = Palette::Header;
    Node* title = header->AddChild("Title");
    Stretch(*title);
    Label(*title, "Widget gallery", 40, Palette::White, FontWeight::Bold, TextAnchor::MiddleCenter);
    Buttons(canvas);
    Toggles(canvas);
    Sliders(canvas);
    Node* focused = nullptr;
    Inputs(canvas, focused);
    Texts(canvas);
    ListAndMeshes(canvas);
    // The focused field shows its caret and a selection once the event system runs.
    if (EventSystem* events = EventSystem::Current(); events && focused) {
        events->SetSelected(focused);
        // Positions 7 and 15 fit the text that Inputs gives this field: they lie just after the at
        // sign and just before the dot. Changing that text means changing them too.
        if (auto* field = focused->GetComponent<InputField>()) field->SetSelection(7, 15);
    }
    return canvas;
}

}  // namespace engine
