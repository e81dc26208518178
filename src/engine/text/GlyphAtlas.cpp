/*
 * Renders glyphs on demand and packs them into square texture pages. Get looks in the cache and
 * otherwise calls Render, which draws the cell with SDL_ttf, trims it to its ink, scales it if the
 * face asks for that and has Place find a spot. Place fills the current page in shelves, left to
 * right and downwards, and moves on to another page when it is full. Clear empties the cache and
 * rewinds the pages, which ends the life of every Glyph reference Get has returned.
 */
#include "engine/text/GlyphAtlas.h"

#include <algorithm>
#include <cmath>

#include <SDL.h>
#include <SDL_ttf.h>

#include "engine/Log.h"
#include "engine/gfx/Texture.h"
#include "engine/text/Font.h"

namespace engine {
namespace {

constexpr int kPadding = 1;

// The rows and columns that hold any ink, so empty cell space is neither stored nor drawn.
SDL_Rect InkBounds(SDL_Surface* s) {
    SDL_LockSurface(s);
    int minX = s->w, minY = s->h, maxX = -1, maxY = -1;
    for (int y = 0; y < s->h; ++y) {
        auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; ++x) {
            // Alpha is the top byte in ARGB8888, so the surface must have passed through ToArgb.
            if ((row[x] >> 24) == 0) continue;
            minX = std::min(minX, x);
            maxX = std::max(maxX, x);
            minY = std::min(minY, y);
            maxY = std::max(maxY, y);
        }
    }
    SDL_UnlockSurface(s);
    if (maxX < 0) return {0, 0, 0, 0};
    return {minX, minY, maxX - minX + 1, maxY - minY + 1};
}

// Takes over the surface: it is freed when a conversion is needed, and the caller frees the
// result. Null input or a failed conversion gives null.
SDL_Surface* ToArgb(SDL_Surface* s) {
    if (!s || s->format->format == SDL_PIXELFORMAT_ARGB8888) return s;
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(s);
    return converted;
}

}  // namespace

GlyphAtlas& GlyphAtlas::Shared() {
    static GlyphAtlas atlas;
    return atlas;
}

const Glyph& GlyphAtlas::Get(FontFace& face, uint32_t codepoint) {
    // The face id fills the upper half and the codepoint the lower, so one character at two sizes
    // gets two entries. References into an unordered_map survive its growth, which lets a layout
    // hold many glyphs while adding more.
    uint64_t key = (uint64_t(uint32_t(face.Id())) << 32) | codepoint;
    auto it = glyphs_.find(key);
    if (it != glyphs_.end()) return it->second;
    return glyphs_.emplace(key, Render(face, codepoint)).first->second;
}

Texture* GlyphAtlas::Page(int index) const {
    return index >= 0 && index < PageCount() ? pages_[size_t(index)].texture.get() : nullptr;
}

void GlyphAtlas::Clear() {
    glyphs_.clear();
    for (AtlasPage& page : pages_) {
        if (page.texture->Pixels()) {
            SDL_Surface* blank = SDL_CreateRGBSurfaceWithFormat(0, kPageSize, kPageSize, 32, SDL_PIXELFORMAT_ARGB8888);
            if (blank) {
                // Transparent white rather than transparent black, so that filtering at a glyph's
                // edge does not mix in a dark colour.
                SDL_FillRect(blank, nullptr, 0x00FFFFFF);
                page.texture->Update(0, 0, blank);
                SDL_FreeSurface(blank);
            }
        }
        page.shelfX = page.shelfY = page.shelfHeight = 0;
    }
    usedPages_ = pages_.empty() ? 0 : 1;
    ++generation_;
}

Glyph GlyphAtlas::Render(FontFace& face, uint32_t codepoint) {
    Glyph glyph;
    glyph.colour = face.IsColour();
    int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
    if (TTF_GlyphMetrics32(face.Ttf(), codepoint, &minx, &maxx, &miny, &maxy, &advance) == 0)
        glyph.advance = advance * face.Scale();
    if (codepoint == ' ' || codepoint == '\t' || codepoint == 0xA0 || codepoint == 0x3000) return glyph;
    SDL_Surface* cell = ToArgb(TTF_RenderGlyph32_Blended(face.Ttf(), codepoint, SDL_Color{255, 255, 255, 255}));
    if (!cell) return glyph;
    SDL_Rect ink = InkBounds(cell);
    if (ink.w == 0) {
        SDL_FreeSurface(cell);
        return glyph;
    }
    float scale = face.Scale();
    int w = std::max(1, int(std::lround(ink.w * scale)));
    int h = std::max(1, int(std::lround(ink.h * scale)));
    SDL_Surface* bitmap = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    // Copies alpha as it is; blending onto the empty bitmap would darken the colour of
    // half-transparent edges.
    SDL_SetSurfaceBlendMode(cell, SDL_BLENDMODE_NONE);
    if (scale == 1.0f) {
        SDL_BlitSurface(cell, &ink, bitmap, nullptr);
    } else {
        SDL_Rect to{0, 0, w, h};
        SDL_SoftStretchLinear(cell, &ink, bitmap, &to);
    }
    int page = 0, x = 0, y = 0;
    // Without a spot the glyph keeps page -1 and its advance: nothing is drawn, but the text
    // around it keeps its spacing. Get caches that outcome too.
    if (Place(w, h, page, x, y)) {
        pages_[size_t(page)].texture->Update(x, y, bitmap);
        glyph.page = page;
        glyph.u0 = float(x) / kPageSize;
        glyph.v0 = float(y) / kPageSize;
        glyph.u1 = float(x + w) / kPageSize;
        glyph.v1 = float(y + h) / kPageSize;
        glyph.width = float(w);
        glyph.height = float(h);
        // The cell's top is the face's ascent above the baseline.
        glyph.offsetX = ink.x * scale;
        // With the ink starting 5 pixels down the cell and an ascent of 20, the offset is -15: the
        // bitmap's top lies 15 pixels above the baseline.
        glyph.offsetY = ink.y * scale - face.Ascent();
    }
    SDL_FreeSurface(bitmap);
    SDL_FreeSurface(cell);
    return glyph;
}

bool GlyphAtlas::Place(int w, int h, int& page, int& x, int& y) {
    if (w + kPadding > kPageSize || h + kPadding > kPageSize) {
        Log::Error("Text: a glyph of {}x{} pixels does not fit the atlas", w, h);
        return false;
    }
    // The first attempt tries the current page and, if that is full, makes another one current;
    // the second attempt then places the glyph there. It finds room because the size was checked
    // against an empty page above.
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (usedPages_ > 0) {
            AtlasPage& p = pages_[size_t(usedPages_ - 1)];
            // With shelfX at 1000, a glyph 40 wide would need 1041 columns, so a new shelf starts
            // below the tallest glyph of this one.
            if (p.shelfX + w + kPadding > kPageSize) {
                p.shelfY += p.shelfHeight + kPadding;
                p.shelfX = 0;
                p.shelfHeight = 0;
            }
            if (p.shelfY + h + kPadding <= kPageSize) {
                page = usedPages_ - 1;
                x = p.shelfX;
                y = p.shelfY;
                p.shelfX += w + kPadding;
                p.shelfHeight = std::max(p.shelfHeight, h);
                return true;
            }
        }
        if (usedPages_ < PageCount()) {  // a page kept from before the last Clear
            ++usedPages_;
            continue;
        }
        SDL_Surface* pixels = SDL_CreateRGBSurfaceWithFormat(0, kPageSize, kPageSize, 32, SDL_PIXELFORMAT_ARGB8888);
        if (!pixels) return false;
        SDL_FillRect(pixels, nullptr, 0x00FFFFFF);
        pages_.push_back({Texture::FromSurface(pixels, "GlyphAtlas/" + std::to_string(PageCount())), 0, 0, 0});
        usedPages_ = PageCount();
    }
    return false;
}

}  // namespace engine
