/*
 * Supplies the sprite's texture for drawing, or null without a sprite.
 */
#include "engine/widgets/CustomMesh.h"

#include "engine/gfx/Sprite.h"

namespace engine {

Texture* CustomMesh::MainTexture() const { return sprite_ ? sprite_->GetTexture() : nullptr; }

}  // namespace engine
