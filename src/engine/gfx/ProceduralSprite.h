#pragma once
// Sprites drawn in code: white rounded rectangles (nine-sliced at their corner radius)
// and discs, tinted by the image colour. Widgets fall back to them when the art has
// none, and the widget demo builds its look from them.

#include <memory>

namespace engine {

class Sprite;

class ProceduralSprite {
public:
    // A filled rounded rectangle; cached per (radius, outline) pair. outline > 0 draws a ring of that width.
    static std::shared_ptr<Sprite> RoundedRect(int radius, int outline = 0);
    static std::shared_ptr<Sprite> Disc(int radius);
    // A soft shadow: a rounded rectangle whose edge fades out over `blur` pixels.
    static std::shared_ptr<Sprite> Shadow(int radius, int blur);
};

}  // namespace engine
