#pragma once
// A small kit for building UI in code (the widget gallery, the desktop SDK's panels, tool
// screens): nodes placed by their upper-left corner, pictures from the art kit with a drawn
// stand-in when the kit lacks one, one-line labels, text buttons, and the shared palette.
//
//   Node* card = ui::Box(*canvas, "Card", 24, 100, 672, 150);
//   ui::Picture(*card, ui::KitLook("Image/UI/card", ProceduralSprite::RoundedRect(28)));
//   ui::Label(*ui::Box(*card, "Title", 24, 12, 400, 36), "Buttons", 26, ui::Palette::Ink, FontWeight::Bold);
//   ui::TextButton(*card, "Play", 24, 58, 148, 72, ui::KitLook("Image/UI/btn_green", fallback, ui::Palette::Green),
//                  "Play", 26)->onClick().AddListener(play);

#include <memory>
#include <string>

#include "engine/Math.h"
#include "engine/text/TextLayout.h"
#include "engine/widgets/Image.h"

namespace engine {

class Button;
class Node;
class Sprite;
class Text;

namespace ui {

struct Palette {
    static constexpr Color Background{0.93f, 0.92f, 0.98f, 1};  // a page
    static constexpr Color Header{0.42f, 0.31f, 0.88f, 1};
    static constexpr Color Ink{0.23f, 0.19f, 0.39f, 1};  // text on light ground
    static constexpr Color Muted{0.55f, 0.53f, 0.66f, 1};
    static constexpr Color White{1, 1, 1, 1};
    static constexpr Color Purple{0.49f, 0.36f, 0.96f, 1};  // the primary action
    static constexpr Color Green{0.33f, 0.75f, 0.33f, 1};
    static constexpr Color Gold{1.0f, 0.78f, 0.24f, 1};
    static constexpr Color Grey{0.62f, 0.6f, 0.7f, 1};
    static constexpr Color Shade{0.07f, 0.05f, 0.16f, 0.93f};  // behind a full-screen panel
    static constexpr Color Dim{0.05f, 0.03f, 0.12f, 0.6f};     // behind a dialog
};

// A child of `parent` placed by its upper-left corner, y measured down from the parent's top.
Node* Box(Node& parent, const std::string& name, float x, float y, float w, float h);
// Fills its parent, `inset` in from every edge.
void Stretch(Node& n, float inset = 0);
Node* Stretched(Node& parent, const std::string& name, float inset = 0);

// Kit pictures are named by resource path ("Image/UI/btn_green"); the kit may be absent.
bool HasKitPicture(const std::string& path);
std::shared_ptr<Sprite> KitSprite(const std::string& path, std::shared_ptr<Sprite> fallback);

struct Look {
    std::shared_ptr<Sprite> sprite;
    Color color = Palette::White;
};
// The kit picture as it is drawn, or the stand-in tinted `fallbackTint`.
Look KitLook(const std::string& path, std::shared_ptr<Sprite> fallback, Color fallbackTint = Palette::White);

Image* Picture(Node& n, const Look& look, ImageType type = ImageType::Sliced);
// A flat colour: the kit's white picture stretched, or a drawn rectangle without the kit.
Image* Fill(Node& n, Color color);

// A one-line label: a text longer than its box runs over the edge rather than dropping out
// of sight on a second line (set the overflow to Wrap for a paragraph).
Text* Label(Node& n, const std::string& text, float size, Color color, FontWeight weight = FontWeight::Regular,
            TextAnchor anchor = TextAnchor::MiddleLeft);

// A button with a picture and a centred bold white caption on a child "Text" that fills it.
Button* TextButton(Node& parent, const std::string& name, float x, float y, float w, float h, const Look& look,
                   const std::string& caption, float captionSize);

}  // namespace ui
}  // namespace engine
