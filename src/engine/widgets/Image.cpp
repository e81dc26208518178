/*
 * Turns a sprite and its drawing options into the mesh that Graphic's rebuild asks for. Setters
 * store an option and mark the mesh dirty, and OnPopulateMesh later picks the geometry builder for
 * the type. MainTexture supplies the texture for the single section the base class then makes.
 */
#include "engine/widgets/Image.h"

#include <algorithm>

#include "engine/Node.h"
#include "engine/gfx/Sprite.h"
#include "engine/SettingsReader.h"

namespace engine {

void Image::SetSprite(std::shared_ptr<Sprite> sprite) {
    // Sprites are compared by pointer, so setting the same one again costs no rebuild.
    if (sprite == sprite_) return;
    sprite_ = std::move(sprite);
    SetVerticesDirty();
}

void Image::SetType(ImageType type) {
    type_ = type;
    SetVerticesDirty();
}

void Image::SetFillAmount(float amount) {
    // Clamped before the comparison, so passing 1.5 to a full bar counts as no change.
    amount = std::clamp(amount, 0.0f, 1.0f);
    if (amount == fill_.amount) return;
    fill_.amount = amount;
    SetVerticesDirty();
}

void Image::SetFillMethod(FillMethod method, int origin, bool clockwise) {
    fill_.method = method;
    fill_.origin = origin;
    fill_.clockwise = clockwise;
    SetVerticesDirty();
}

void Image::SetPreserveAspect(bool preserve) {
    preserveAspect_ = preserve;
    SetVerticesDirty();
}

void Image::SetFillCenter(bool fill) {
    fillCenter_ = fill;
    SetVerticesDirty();
}

void Image::SetPixelsPerUnitMultiplier(float multiplier) {
    // The lower bound keeps zero and negative multipliers away from the sliced mesh.
    pixelsPerUnitMultiplier_ = std::max(multiplier, 0.01f);
    SetVerticesDirty();
}

void Image::SetNativeSize() {
    if (!sprite_) return;
    Node& node = GetNode();
    Vec2 size = sprite_->Size();
    // Stretched anchors keep their spread: only sizeDelta is the picture's size then.
    node.rect.anchorMax = node.rect.anchorMin;
    node.rect.sizeDelta = size;
    SetVerticesDirty();
}

// Without a sprite the wish is a zero size, not the -1 by which Graphic says it has none.
Vec2 Image::PreferredSize() const { return sprite_ ? sprite_->Size() : Vec2{0, 0}; }

// A null texture makes the section draw with vertex colours only.
Texture* Image::MainTexture() const { return sprite_ ? sprite_->GetTexture() : nullptr; }

void Image::OnPopulateMesh(Mesh& mesh, Rect rect) {
    // Only the base colour goes into the vertices; the cross-fade tint is kept apart, so fading
    // needs no new mesh.
    Color32 c = Color32::From(color);
    switch (type_) {
        case ImageType::Simple:
            BuildSimpleMesh(mesh, rect, sprite_.get(), c, preserveAspect_);
            break;
        case ImageType::Sliced:
        case ImageType::Tiled:
            BuildSlicedMesh(mesh, rect, sprite_.get(), c, fillCenter_, pixelsPerUnitMultiplier_);
            break;
        case ImageType::Filled:
            BuildFilledMesh(mesh, rect, sprite_.get(), c, fill_);
            break;
    }
}

void Image::Configure(const nlohmann::json& settings, const TemplateContext& context) {
    Graphic::Configure(settings, context);
    SettingsReader read(settings, context, GetNode(), "Image");
    std::string path;
    read.Read("sprite", path);
    if (!path.empty()) SetSprite(Sprite::Load(path));
    read.ReadEnum("imageType", type_,  // "type" names the component class
                  {{"Simple", ImageType::Simple}, {"Sliced", ImageType::Sliced}, {"Tiled", ImageType::Tiled},
                   {"Filled", ImageType::Filled}});
    read.ReadEnum("fillMethod", fill_.method,
                  {{"Horizontal", FillMethod::Horizontal}, {"Vertical", FillMethod::Vertical},
                   {"Radial90", FillMethod::Radial90}, {"Radial180", FillMethod::Radial180},
                   {"Radial360", FillMethod::Radial360}});
    read.Read("fillOrigin", fill_.origin);
    read.Read("fillAmount", fill_.amount);
    // The read bypasses SetFillAmount, so its range is enforced here.
    fill_.amount = std::clamp(fill_.amount, 0.0f, 1.0f);
    read.Read("fillClockwise", fill_.clockwise);
    read.Read("preserveAspect", preserveAspect_);
    read.Read("fillCenter", fillCenter_);
    read.Read("pixelsPerUnitMultiplier", pixelsPerUnitMultiplier_);
    bool native = false;
    read.Read("setNativeSize", native);
    // Must follow the sprite's loading: SetNativeSize takes the sprite's size and does nothing
    // without one.
    if (native) SetNativeSize();
    // Type, fill and the other options were read straight into their fields, so the mesh is marked
    // once for all of them.
    SetVerticesDirty();
}

}  // namespace engine
