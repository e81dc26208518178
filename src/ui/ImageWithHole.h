#pragma once
// An image drawn as a frame of eight quads around a rectangular hole: the sprite's
// border regions stretch from the image's edges to the hole.
//
// Template settings: "center" ([x, y], local space), "width", "height", plus Image's.

#include "engine/Math.h"
#include "engine/widgets/Image.h"

class ImageWithHole : public engine::Image {
public:
    engine::Vec2 Center{0, 0};
    float Width = 100;
    float Height = 200;

    void SetHole(engine::Vec2 center, float width, float height);
    void Configure(const nlohmann::json& settings, const engine::TemplateContext& context) override;

protected:
    void OnPopulateMesh(engine::Mesh& mesh, engine::Rect rect) override;

private:
    static engine::Vec2 s_VertScratch[4];
    static engine::Vec2 s_UVScratch[4];
};
