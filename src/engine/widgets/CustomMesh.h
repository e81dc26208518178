#pragma once
// A graphic whose triangles come from a function (or a subclass): guide masks, outlines,
// carets. The function gets the mesh to fill and the node's rect in local space; call
// SetVerticesDirty when what it draws changes.

#include <functional>
#include <memory>

#include "engine/widgets/Graphic.h"

namespace engine {

class Sprite;

class CustomMesh : public Graphic {
public:
    using Builder = std::function<void(Mesh& mesh, Rect rect, Color32 color)>;

    void SetBuilder(Builder builder) {
        builder_ = std::move(builder);
        SetVerticesDirty();
    }
    // The texture the triangles' uvs refer to; none draws vertex colours only.
    void SetSprite(std::shared_ptr<Sprite> sprite) {
        sprite_ = std::move(sprite);
        SetVerticesDirty();
    }
    const std::shared_ptr<Sprite>& GetSprite() const { return sprite_; }

protected:
    void OnPopulateMesh(Mesh& mesh, Rect rect) override {
        if (builder_) builder_(mesh, rect, Color32::From(color));
    }
    Texture* MainTexture() const override;

private:
    Builder builder_;
    std::shared_ptr<Sprite> sprite_;
};

}  // namespace engine
