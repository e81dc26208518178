#pragma once
// A picture: a sprite drawn simple (stretched), sliced (nine-patch) or filled (a bar or a
// clock hand), tinted by its colour. Without a sprite it draws its rect in the colour.
//
// Template settings: "sprite" (resource path), "imageType" ("Simple", "Sliced", "Filled"),
// "preserveAspect", "fillCenter", "fillMethod" ("Horizontal", "Vertical", "Radial90",
// "Radial180", "Radial360"), "fillOrigin" (int), "fillAmount", "fillClockwise",
// "pixelsPerUnitMultiplier", "setNativeSize", plus Graphic's "color" and "raycastTarget".

#include <memory>

#include "engine/gfx/ImageGeometry.h"
#include "engine/widgets/Graphic.h"

namespace engine {

class Sprite;

enum class ImageType { Simple, Sliced, Tiled, Filled };  // Tiled draws as Sliced

class Image : public Graphic {
public:
    const std::shared_ptr<Sprite>& GetSprite() const { return sprite_; }
    void SetSprite(std::shared_ptr<Sprite> sprite);
    ImageType Type() const { return type_; }
    void SetType(ImageType type);
    float FillAmount() const { return fill_.amount; }
    void SetFillAmount(float amount);
    void SetFillMethod(FillMethod method, int origin = 0, bool clockwise = true);
    const FillSettings& Fill() const { return fill_; }
    bool PreserveAspect() const { return preserveAspect_; }
    void SetPreserveAspect(bool preserve);
    void SetFillCenter(bool fill);
    void SetPixelsPerUnitMultiplier(float multiplier);
    // Sizes the node to the sprite's native size.
    void SetNativeSize();

    Vec2 PreferredSize() const override;
    void Configure(const nlohmann::json& settings, const TemplateContext& context) override;

protected:
    void OnPopulateMesh(Mesh& mesh, Rect rect) override;
    Texture* MainTexture() const override;

private:
    std::shared_ptr<Sprite> sprite_;
    ImageType type_ = ImageType::Simple;
    FillSettings fill_;
    bool preserveAspect_ = false;
    bool fillCenter_ = true;
    float pixelsPerUnitMultiplier_ = 1;
};

}  // namespace engine
