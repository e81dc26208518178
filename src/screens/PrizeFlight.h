#pragma once
// What the wheel's two prize pop-ups do alike: the box pops in, and collecting shrinks the
// box while the prize icon shrinks on its way to its counter, over the screen manager's
// animation time.

#include <functional>
#include <memory>

#include "engine/Math.h"

namespace engine {
class Image;
class Node;
class Sprite;
}  // namespace engine

namespace PrizeFlight {

float AnimatorTime();  // the screen manager's, or 0.3 s without one
// The box scaled from 0 to 1; the icon hidden at the middle at full size, showing `sprite`.
void Open(engine::Node* box, engine::Image* icon, std::shared_ptr<engine::Sprite> sprite);
// `arrived` runs when the icon reaches `target` (a local position), or at once without an icon.
void Fly(engine::Node* box, engine::Image* icon, engine::Vec3 target, std::function<void()> arrived);

}  // namespace PrizeFlight
