/*
 * Turns resource paths into sprites and keeps one shared sprite per path in a process-wide cache.
 * Load looks in the cache, then lets SpriteAtlas pack the path's folder, which fills the same
 * cache through Adopt, and failing that reads the picture as a texture of its own. Both routes end
 * in Adopt, so the sidecar's border and scale apply alike on a page or alone. Create makes sprites
 * that stay out of the cache.
 */
#include "engine/gfx/Sprite.h"

#include <optional>
#include <unordered_map>

#include <nlohmann/json.hpp>

#include "engine/Application.h"
#include "engine/File.h"
#include "engine/Log.h"
#include "engine/gfx/SpriteAtlas.h"
#include "engine/gfx/Texture.h"

namespace engine {
namespace {

std::unordered_map<std::string, std::shared_ptr<Sprite>>& Cache() {
    static std::unordered_map<std::string, std::shared_ptr<Sprite>> cache;
    return cache;
}

std::optional<std::string> ReadSidecar(std::string_view resourcePath) {
    auto file = Application::AssetsPath() / "Resources" / (std::string(resourcePath) + ".slice.json");
    return ReadFile(file).bytes;
}

}  // namespace

SpriteBorder ParseSliceJson(std::string_view text, std::string_view path, float* pixelsPerUnit) {
    SpriteBorder border;
    // With exceptions off, broken text parses to a discarded value, which is not an object and so
    // takes the error path below.
    auto json = nlohmann::json::parse(text, nullptr, false);
    if (!json.is_object()) {
        Log::Error("Sprite: malformed slice file \"{}.slice.json\": not a JSON object", path);
        return border;
    }
    auto read = [&](const char* key, float fallback) {
        auto it = json.find(key);
        if (it == json.end()) return fallback;
        if (!it->is_number() || it->get<float>() < 0) {
            Log::Error("Sprite: malformed slice file \"{}.slice.json\": \"{}\" is not a number >= 0", path, key);
            return fallback;
        }
        return it->get<float>();
    };
    border = {read("left", 0), read("bottom", 0), read("right", 0), read("top", 0)};
    if (pixelsPerUnit) {
        // The check in read lets 0 through, but Size divides by this number, so 0 becomes 1.
        float ppu = read("pixelsPerUnit", 1);
        *pixelsPerUnit = ppu > 0 ? ppu : 1;
    }
    return border;
}

Sprite::Sprite(std::shared_ptr<Texture> texture, Rect region, SpriteBorder border, float pixelsPerUnit,
               std::string name)
    : texture_(std::move(texture)), region_(region), border_(border),
      pixelsPerUnit_(pixelsPerUnit > 0 ? pixelsPerUnit : 1), name_(std::move(name)) {
    // A region without width stands for the whole texture; the borders below are checked against
    // the size set here.
    if (texture_ && region_.width <= 0) region_ = {0, 0, float(texture_->Width()), float(texture_->Height())};
    // A border wider than the picture would fold the slices over each other.
    if (border_.left + border_.right > region_.width) border_.left = border_.right = region_.width / 2;
    // Top 30 and bottom 30 on a picture 40 high add up to 60, so both become 20 and meet in the
    // middle.
    if (border_.top + border_.bottom > region_.height) border_.top = border_.bottom = region_.height / 2;
}

std::shared_ptr<Sprite> Sprite::Load(std::string_view resourcePath) {
    std::string key(resourcePath);
    if (auto it = Cache().find(key); it != Cache().end()) return it->second;
    // Packing may have left this picture out, for instance as too large; it then loads alone
    // below.
    if (SpriteAtlas::PackFolderOf(key))
        if (auto it = Cache().find(key); it != Cache().end()) return it->second;
    auto texture = Texture::Load(resourcePath);
    if (!texture) return nullptr;
    return Adopt(key, std::move(texture), Rect{});
}

std::shared_ptr<Sprite> Sprite::Adopt(std::string_view resourcePath, std::shared_ptr<Texture> page, Rect region) {
    std::string key(resourcePath);
    float ppu = 1;
    SpriteBorder border;
    if (auto sidecar = ReadSidecar(resourcePath)) border = ParseSliceJson(*sidecar, resourcePath, &ppu);
    // Without a slash, npos + 1 wraps to 0 and the whole key is the name.
    auto name = key.substr(key.find_last_of('/') + 1);
    auto sprite = std::make_shared<Sprite>(std::move(page), region, border, ppu, name);
    Cache()[key] = sprite;
    return sprite;
}

bool Sprite::IsCached(std::string_view resourcePath) { return Cache().contains(std::string(resourcePath)); }

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture, Rect region, SpriteBorder border,
                                       float pixelsPerUnit, std::string name) {
    if (!texture) return nullptr;
    return std::make_shared<Sprite>(std::move(texture), region, border, pixelsPerUnit, std::move(name));
}

void Sprite::ClearCache() {
    Cache().clear();
    // A folder still marked as packed would not be packed again, and its pictures would load one
    // by one.
    SpriteAtlas::ForgetPacked();
}

float Sprite::U0() const { return texture_ ? region_.x / texture_->Width() : 0; }
float Sprite::V0() const { return texture_ ? region_.y / texture_->Height() : 0; }
float Sprite::U1() const { return texture_ ? (region_.x + region_.width) / texture_->Width() : 1; }
float Sprite::V1() const { return texture_ ? (region_.y + region_.height) / texture_->Height() : 1; }

}  // namespace engine
