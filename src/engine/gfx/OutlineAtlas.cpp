/*
 * Makes outlined glyph copies on the CPU and caches them by source, region, radius and colours.
 * Find drops copies of an outdated version, looks the key up and, on a miss, calls Make, which
 * reserves a slot through Place, composites the texels into a temporary surface and uploads it to
 * the page. Entries point at textures owned by pages_, so the two are emptied together.
 */
#include "engine/gfx/OutlineAtlas.h"

#include <algorithm>
#include <cmath>

#include <SDL.h>

#include "engine/gfx/Texture.h"

namespace engine {

OutlineAtlas& OutlineAtlas::Shared() {
    static OutlineAtlas atlas;
    return atlas;
}

size_t OutlineAtlas::KeyHash::operator()(const Key& k) const {
    // Multiplying before each xor makes field order count, so swapped width and height mix
    // differently.
    size_t h = std::hash<const void*>()(k.source);
    for (int v : {k.x, k.y, k.w, k.h, k.radius}) h = h * 1000003u ^ std::hash<int>()(v);
    for (uint32_t v : {k.fill, k.outline}) h = h * 1000003u ^ std::hash<uint32_t>()(v);
    return h;
}

void OutlineAtlas::Clear() {
    entries_.clear();
    versions_.clear();
    pages_.clear();
}

namespace {

uint32_t Packed(Color32 c) { return uint32_t(c.a) << 24 | uint32_t(c.r) << 16 | uint32_t(c.g) << 8 | c.b; }

// The glyph's texel in the fill colour over the outline of coverage `ring`, straight alpha.
uint32_t Composite(uint32_t texel, Color32 fill, Color32 outline, float ring) {
    float ga = float(texel >> 24) / 255.0f;
    float oa = float(outline.a) / 255.0f * ring;
    float a = ga + oa * (1 - ga);
    // Avoids dividing by zero, and clear white keeps bilinear filtering from darkening the rim.
    if (a <= 0) return 0x00FFFFFFu;
    auto channel = [&](int shift, uint8_t f, uint8_t o) {
        float g = float((texel >> shift) & 255) * float(f) / 255.0f;
        return uint32_t(std::lround((g * ga + float(o) * oa * (1 - ga)) / a));
    };
    return uint32_t(std::lround(a * 255)) << 24 | channel(16, fill.r, outline.r) << 16 | channel(8, fill.g, outline.g) << 8 |
           channel(0, fill.b, outline.b);
}

}  // namespace

OutlineAtlas::Entry OutlineAtlas::Find(Texture* source, int version, int x, int y, int w, int h, int radius,
                                       Color32 fill, Color32 outline) {
    // Glyph alpha is left out of the key and the copy, so a fading glyph reuses one entry.
    fill.a = 255;
    if (!source || !source->Pixels() || w <= 0 || h <= 0 || radius < 0) return {};
    // try_emplace keeps the stored version of a known source, so a differing one shows up in the
    // next test. Erased copies leave their page space occupied until the pages are dropped.
    auto [known, inserted] = versions_.try_emplace(source, version);
    if (!inserted && known->second != version) {
        std::erase_if(entries_, [source](const auto& e) { return e.first.source == source; });
        known->second = version;
    }
    Key key{source, x, y, w, h, radius, Packed(fill), Packed(outline)};
    if (auto it = entries_.find(key); it != entries_.end()) return it->second;
    Entry made = Make(source, x, y, w, h, radius, fill, outline);
    // Stored after Make, since Place may clear entries_ on the way. Failures are not cached, so a
    // later call tries again.
    if (made.texture) entries_.emplace(key, made);
    return made;
}

bool OutlineAtlas::Place(int w, int h, int& page, int& px, int& py) {
    if (w > kPageSize || h > kPageSize) return false;
    // The first pass tries the last page; the second uses the blank page added below, which fits
    // any size accepted above.
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (!pages_.empty()) {
            Page& p = pages_.back();
            // Slots fill shelves from left to right: at shelfX 500 a slot 20 wide would end at
            // 520, past 512, so it opens a shelf below the tallest slot of this one.
            if (p.shelfX + w > kPageSize) {  // the next shelf
                p.shelfY += p.shelfHeight;
                p.shelfX = 0;
                p.shelfHeight = 0;
            }
            if (p.shelfY + h <= kPageSize) {
                page = int(pages_.size()) - 1;
                px = p.shelfX;
                py = p.shelfY;
                p.shelfX += w;
                p.shelfHeight = std::max(p.shelfHeight, h);
                return true;
            }
        }
        if (int(pages_.size()) == kMaxPages) {
            // Full: start over; whatever is still shown is made again on its next rebuild.
            entries_.clear();
            // versions_ can stay, as it holds no reference to a page.
            pages_.clear();
        }
        SDL_Surface* blank = SDL_CreateRGBSurfaceWithFormat(0, kPageSize, kPageSize, 32, SDL_PIXELFORMAT_ARGB8888);
        if (!blank) return false;
        SDL_FillRect(blank, nullptr, 0x00FFFFFF);
        pages_.push_back({Texture::FromSurface(blank, "outline atlas"), 0, 0, 0});
    }
    return false;
}

OutlineAtlas::Entry OutlineAtlas::Make(Texture* source, int x, int y, int w, int h, int radius, Color32 fill,
                                       Color32 outline) {
    const int ow = w + 2 * radius, oh = h + 2 * radius;
    int page = 0, px = 0, py = 0;
    // One pixel of clear border keeps a neighbour's rim out of bilinear sampling.
    if (!Place(ow + 2, oh + 2, page, px, py)) return {};
    SDL_Surface* src = source->Pixels();
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, ow + 2, oh + 2, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!out) return {};
    SDL_FillRect(out, nullptr, 0x00FFFFFF);
    SDL_LockSurface(src);
    SDL_LockSurface(out);
    // Reads 32-bit texels with alpha in the top byte. Anything outside the region counts as clear,
    // so neighbouring glyphs in the source do not add to the outline.
    auto texelAt = [&](int sx, int sy) -> uint32_t {
        if (sx < x || sy < y || sx >= x + w || sy >= y + h || sx >= src->w || sy >= src->h || sx < 0 || sy < 0) return 0;
        return reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(src->pixels) + sy * src->pitch)[sx];
    };
    auto alphaAt = [&](int sx, int sy) -> int { return int(texelAt(sx, sy) >> 24); };
    // Coverage falls from 1 to 0 over one pixel around the radius: with radius 2, a distance of
    // 1.5 gives 1, 2 gives 0.5 and 2.5 gives 0.
    const float reach = float(radius) + 0.5f;
    for (int oy = 0; oy < oh; ++oy) {
        // The extra row and column step over the clear border.
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(out->pixels) + (oy + 1) * out->pitch) + 1;
        for (int ox = 0; ox < ow; ++ox) {
            float best = 0;
            int cx = x + ox - radius, cy = y + oy - radius;
            for (int dy = -radius; dy <= radius; ++dy)
                for (int dx = -radius; dx <= radius; ++dx) {
                    float cover = std::clamp(reach - std::sqrt(float(dx * dx + dy * dy)), 0.0f, 1.0f);
                    if (cover <= 0) continue;
                    best = std::max(best, float(alphaAt(cx + dx, cy + dy)) * cover);
                }
            row[ox] = Composite(texelAt(cx, cy), fill, outline, best / 255.0f);
        }
    }
    SDL_UnlockSurface(out);
    SDL_UnlockSurface(src);
    Texture* texture = pages_[size_t(page)].texture.get();
    texture->Update(px, py, out);
    SDL_FreeSurface(out);
    const float size = float(kPageSize);
    // The uvs leave the border out: a copy 14 wide at px 0 spans 1/512 to 15/512.
    return {texture, {float(px + 1) / size, float(py + 1) / size}, {float(px + 1 + ow) / size, float(py + 1 + oh) / size}};
}

}  // namespace engine
