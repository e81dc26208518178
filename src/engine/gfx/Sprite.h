#pragma once
// A sprite: a region of a texture with an optional nine-slice border.
//
// Slicing convention: a picture "Image/UI/panel.png" may have a sidecar
// "Image/UI/panel.slice.json" next to it:
//   {"left": 24, "right": 24, "top": 30, "bottom": 30, "pixelsPerUnit": 1}
// Borders are in the picture's pixels; every key is optional (0, and 1 for pixelsPerUnit).
// pixelsPerUnit 2 marks art drawn at double resolution: its native size is half its pixels.

#include <memory>
#include <string>
#include <string_view>

#include "engine/Math.h"

namespace engine {

class Texture;

struct SpriteBorder {
    float left = 0, bottom = 0, right = 0, top = 0;
    bool IsZero() const { return left == 0 && bottom == 0 && right == 0 && top == 0; }
    friend bool operator==(SpriteBorder, SpriteBorder) = default;
};

class Sprite {
public:
    // Loads "path.png" and its "path.slice.json"; cached by path. Null (one error logged) when absent.
    static std::shared_ptr<Sprite> Load(std::string_view resourcePath);
    // A sprite over a whole texture or a region of it (pixels, y down from the top).
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture, Rect region = {}, SpriteBorder border = {},
                                          float pixelsPerUnit = 1, std::string name = {});
    static void ClearCache();
    // For SpriteAtlas: a picture's sprite on a page (the sidecar read as Load reads it),
    // which Load then gives for the path; and whether Load has one for a path already.
    static std::shared_ptr<Sprite> Adopt(std::string_view resourcePath, std::shared_ptr<Texture> page, Rect region);
    static bool IsCached(std::string_view resourcePath);

    Texture* GetTexture() const { return texture_.get(); }
    const std::shared_ptr<Texture>& SharedTexture() const { return texture_; }
    Rect Region() const { return region_; }
    SpriteBorder Border() const { return border_; }
    float PixelsPerUnit() const { return pixelsPerUnit_; }
    const std::string& Name() const { return name_; }
    // Native size in reference units.
    Vec2 Size() const { return {region_.width / pixelsPerUnit_, region_.height / pixelsPerUnit_}; }
    // Texture coordinates of the region: u0,v0 top-left, u1,v1 bottom-right.
    float U0() const;
    float V0() const;
    float U1() const;
    float V1() const;

    Sprite(std::shared_ptr<Texture> texture, Rect region, SpriteBorder border, float pixelsPerUnit, std::string name);

private:
    std::shared_ptr<Texture> texture_;
    Rect region_;
    SpriteBorder border_;
    float pixelsPerUnit_ = 1;
    std::string name_;
};

// Reads a slice sidecar's text; logs (naming the path) and yields zeros for malformed text.
SpriteBorder ParseSliceJson(std::string_view text, std::string_view path, float* pixelsPerUnit);

}  // namespace engine
