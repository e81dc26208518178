#include "engine/gfx/SoftwareRaster.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <SDL.h>

#include "engine/gfx/Renderer.h"

namespace engine {
namespace {

constexpr int kBilinearMaxArea = 96 * 96;

// Source-over of straight-alpha colours, red with blue and alpha with green in one
// multiply each (every lane stays below 2^16, so lanes never carry into each other).
inline uint32_t BlendPacked(uint32_t dst, uint32_t src, uint32_t sa) {
    if (sa == 0) return dst;
    if (sa == 255) return src | 0xFF000000u;
    uint32_t inv = 255 - sa;
    uint32_t rb = (src & 0x00FF00FFu) * sa + (dst & 0x00FF00FFu) * inv;
    rb = ((rb + 0x00800080u + ((rb >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
    uint32_t g = ((src >> 8) & 0xFFu) * sa + ((dst >> 8) & 0xFFu) * inv;
    g = (g + 0x80u + (g >> 8)) >> 8;
    uint32_t da = dst >> 24;
    uint32_t a = sa + ((da * inv + 0x80u + ((da * inv) >> 8)) >> 8);
    return (a << 24) | rb | (g << 8);
}

inline uint32_t Blend(uint32_t dst, uint32_t sr, uint32_t sg, uint32_t sb, uint32_t sa) {
    return BlendPacked(dst, (sr << 16) | (sg << 8) | sb, sa);
}

inline void Modulate(uint32_t texel, const RasterQuad& q, bool tinted, uint32_t& r, uint32_t& g, uint32_t& b,
                     uint32_t& a) {
    r = (texel >> 16) & 0xFF;
    g = (texel >> 8) & 0xFF;
    b = texel & 0xFF;
    a = texel >> 24;
    if (tinted) {
        r = (r * q.r + 127) / 255;
        g = (g * q.g + 127) / 255;
        b = (b * q.b + 127) / 255;
        a = (a * q.a + 127) / 255;
    }
}

// Two 16-bit lanes of a 32-bit word as the two 32-bit lanes of a 64-bit one.
inline uint64_t Spread(uint32_t lanes) { return uint64_t(lanes & 0xFFFFu) | (uint64_t(lanes >> 16) << 32); }

uint32_t Bilinear(const SDL_Surface* s, float x, float y) {
    x = std::clamp(x - 0.5f, 0.0f, float(s->w - 1));
    y = std::clamp(y - 0.5f, 0.0f, float(s->h - 1));
    int x0 = int(x), y0 = int(y), x1 = std::min(x0 + 1, s->w - 1), y1 = std::min(y0 + 1, s->h - 1);
    uint32_t fx = uint32_t((x - x0) * 256), fy = uint32_t((y - y0) * 256);
    auto px = [&](int xx, int yy) {
        return reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + yy * s->pitch)[xx];
    };
    uint32_t p00 = px(x0, y0), p10 = px(x1, y0), p01 = px(x0, y1), p11 = px(x1, y1);
    // Across in red/blue and alpha/green pairs (16-bit lanes), then down in 32-bit lanes:
    // each channel is (top * (256 - fy) + bottom * fy) >> 16 exactly, two channels a multiply.
    const uint32_t ix = 256 - fx, iy = 256 - fy, lanes = 0x00FF00FFu;
    const uint32_t rbTop = (p00 & lanes) * ix + (p10 & lanes) * fx, rbBottom = (p01 & lanes) * ix + (p11 & lanes) * fx;
    const uint32_t agTop = ((p00 >> 8) & lanes) * ix + ((p10 >> 8) & lanes) * fx;
    const uint32_t agBottom = ((p01 >> 8) & lanes) * ix + ((p11 >> 8) & lanes) * fx;
    const uint64_t rb = Spread(rbTop) * iy + Spread(rbBottom) * fy, ag = Spread(agTop) * iy + Spread(agBottom) * fy;
    return uint32_t((ag >> 48) & 0xFF) << 24 | uint32_t((rb >> 48) & 0xFF) << 16 | uint32_t((ag >> 16) & 0xFF) << 8 |
           uint32_t((rb >> 16) & 0xFF);
}

// A row of bilinear samples at v, pixel x reading baseU + (x + 0.5) * su: the same texels and
// weights as Bilinear at each pixel, the row pair and its weight found once for the row.
void BilinearRow(const SDL_Surface* s, uint32_t* row, int x0, int x1, float baseU, float su, float v,
                 const RasterQuad& q, bool tinted) {
    const float y = std::clamp(v - 0.5f, 0.0f, float(s->h - 1));
    const int ty0 = int(y), ty1 = std::min(ty0 + 1, s->h - 1);
    const uint32_t fy = uint32_t((y - float(ty0)) * 256), iy = 256 - fy;
    const auto* top = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + ty0 * s->pitch);
    const auto* bottom = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + ty1 * s->pitch);
    const float maxX = float(s->w - 1);
    const int lastX = s->w - 1;
    const uint32_t lanes = 0x00FF00FFu;
    uint32_t r, g, b, a;
    for (int x = x0; x < x1; ++x) {
        const float fxu = std::clamp(baseU + (float(x) + 0.5f) * su - 0.5f, 0.0f, maxX);
        const int tx0 = int(fxu), tx1 = std::min(tx0 + 1, lastX);
        const uint32_t fx = uint32_t((fxu - float(tx0)) * 256), ix = 256 - fx;
        const uint32_t p00 = top[tx0], p10 = top[tx1], p01 = bottom[tx0], p11 = bottom[tx1];
        // Every lane holds one channel times 256 * 256 at most: no lane reaches the next.
        const uint32_t rbTop = (p00 & lanes) * ix + (p10 & lanes) * fx, rbBottom = (p01 & lanes) * ix + (p11 & lanes) * fx;
        const uint32_t agTop = ((p00 >> 8) & lanes) * ix + ((p10 >> 8) & lanes) * fx;
        const uint32_t agBottom = ((p01 >> 8) & lanes) * ix + ((p11 >> 8) & lanes) * fx;
        const uint64_t rb = Spread(rbTop) * iy + Spread(rbBottom) * fy, ag = Spread(agTop) * iy + Spread(agBottom) * fy;
        const uint32_t texel = uint32_t((ag >> 48) & 0xFF) << 24 | uint32_t((rb >> 48) & 0xFF) << 16 |
                               uint32_t((ag >> 16) & 0xFF) << 8 | uint32_t((rb >> 16) & 0xFF);
        if (!tinted) {
            const uint32_t ta = texel >> 24;
            if (ta == 255) row[x] = texel;
            else if (ta) row[x] = BlendPacked(row[x], texel & 0x00FFFFFFu, ta);
            continue;
        }
        Modulate(texel, q, true, r, g, b, a);
        row[x] = Blend(row[x], r, g, b, a);
    }
}

// The pixels of dst a draw may write: the surface within the clip, as x0, y0, x1, y1.
std::array<int, 4> Writable(const SDL_Surface* dst, const ClipRect* clip) {
    if (!clip) return {0, 0, dst->w, dst->h};
    return {std::max(0, clip->x), std::max(0, clip->y), std::min(dst->w, clip->x + clip->w),
            std::min(dst->h, clip->y + clip->h)};
}

}  // namespace

SDL_Surface* HalveSurface(SDL_Surface* src) {
    if (!src || src->w % 2 || src->h % 2 || src->w < 2 || src->h < 2) return nullptr;
    SDL_Surface* half = SDL_CreateRGBSurfaceWithFormat(0, src->w / 2, src->h / 2, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!half) return nullptr;
    for (int y = 0; y < half->h; ++y) {
        auto* top = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(src->pixels) + 2 * y * src->pitch);
        auto* bottom = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(src->pixels) + (2 * y + 1) * src->pitch);
        auto* out = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(half->pixels) + y * half->pitch);
        for (int x = 0; x < half->w; ++x) {
            uint32_t p[4] = {top[2 * x], top[2 * x + 1], bottom[2 * x], bottom[2 * x + 1]}, texel = 0;
            for (int shift = 0; shift < 32; shift += 8) {
                uint32_t sum = 0;
                for (uint32_t v : p) sum += (v >> shift) & 0xFF;
                texel |= ((sum + 2) / 4) << shift;
            }
            out[x] = texel;
        }
    }
    return half;
}

void RasterizeQuad(SDL_Surface* dst, const ClipRect* clip, SDL_Surface* src, const RasterQuad& q, SDL_Surface* half,
                   SDL_Surface* quarter) {
    const auto [cx0, cy0, cx1, cy1] = Writable(dst, clip);
    float fx0 = std::min(q.x0, q.x1), fx1 = std::max(q.x0, q.x1), fy0 = std::min(q.y0, q.y1), fy1 = std::max(q.y0, q.y1);
    // Pixels whose centres lie inside the quad, as the SDL rasteriser picks them. Every pixel's
    // colour depends on the quad alone, never on the clip, so a region drawn again under a
    // clip matches the whole picture.
    const int qx0 = int(std::ceil(fx0 - 0.5f)), qx1 = int(std::ceil(fx1 - 0.5f));
    const int qy0 = int(std::ceil(fy0 - 0.5f)), qy1 = int(std::ceil(fy1 - 0.5f));
    int x0 = std::max(cx0, qx0), x1 = std::min(cx1, qx1);
    int y0 = std::max(cy0, qy0), y1 = std::min(cy1, qy1);
    if (x0 >= x1 || y0 >= y1 || q.a == 0) return;
    float w = q.x1 - q.x0, h = q.y1 - q.y0;
    bool tinted = q.r != 255 || q.g != 255 || q.b != 255 || q.a != 255;
    // Only faded (white times an alpha): the texel's colour stays, its alpha scales.
    const bool faded = tinted && q.r == 255 && q.g == 255 && q.b == 255;
    auto* dstRow0 = static_cast<uint8_t*>(dst->pixels);
    if (!src) {
        for (int y = y0; y < y1; ++y) {
            auto* row = reinterpret_cast<uint32_t*>(dstRow0 + y * dst->pitch);
            for (int x = x0; x < x1; ++x) row[x] = Blend(row[x], q.r, q.g, q.b, q.a);
        }
        return;
    }
    if (half) {
        // At half size the copy is read 1:1 (nearest); further down it is the smaller level.
        const float sx = std::abs(w / ((q.u1 - q.u0) * src->w)), sy = std::abs(h / ((q.v1 - q.v0) * src->h));
        if (quarter && sx < kQuarterCopyBelow && sy < kQuarterCopyBelow) src = quarter;
        else if (sx < kHalfCopyBelow && sy < kHalfCopyBelow) src = half;
    }
    // Texel coordinates as a function of the destination pixel centre.
    float su = (q.u1 - q.u0) * src->w / w, sv = (q.v1 - q.v0) * src->h / h;
    float baseU = q.u0 * src->w - q.x0 * su, baseV = q.v0 * src->h - q.y0 * sv;
    float scaleX = std::abs(w / ((q.u1 - q.u0) * src->w)), scaleY = std::abs(h / ((q.v1 - q.v0) * src->h));
    // Near 1:1 and for stretched slices the nearest texel is right; shrunk or grown icons are smoothed.
    auto far = [](float scale) { return scale < 0.7f || scale > 1.45f; };
    // Evenly scaled: a picture; unevenly, a stretched slice, whose texels repeat anyway.
    bool even = std::abs(scaleX / scaleY - 1) < 0.25f;
    bool smooth = even && far(scaleX) && (qx1 - qx0) * (qy1 - qy0) <= kBilinearMaxArea;
    const auto* srcPixels = static_cast<const uint8_t*>(src->pixels);
    uint32_t r, g, b, a;
    for (int y = y0; y < y1; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(dstRow0 + y * dst->pitch);
        float v = baseV + (y + 0.5f) * sv;
        if (smooth) {
            BilinearRow(src, row, x0, x1, baseU, su, v, q, tinted);
            continue;
        }
        int ty = std::clamp(int(v), 0, src->h - 1);
        auto* srcRow = reinterpret_cast<const uint32_t*>(srcPixels + ty * src->pitch);
        // 16.16 fixed point along the row, stepped from the quad's first column.
        const int64_t du = int64_t(su * 65536.0f);
        int64_t u = int64_t((baseU + (qx0 + 0.5f) * su) * 65536.0f) + du * (x0 - qx0);
        int maxX = src->w - 1;
        int64_t uLast = u + du * (x1 - 1 - x0);
        bool inside = std::min(u, uLast) >= 0 && std::max(u, uLast) >> 16 <= maxX;
        for (int x = x0; x < x1; ++x, u += du) {
            int tx = inside ? int(u >> 16) : std::clamp(int(u >> 16), 0, maxX);
            uint32_t texel = srcRow[tx];
            if (!tinted || faded) {
                uint32_t ta = texel >> 24;
                if (faded) ta = (ta * q.a + 127) / 255;
                if (ta == 255) row[x] = texel;
                else if (ta) row[x] = BlendPacked(row[x], texel & 0x00FFFFFFu, ta);
                continue;
            }
            Modulate(texel, q, true, r, g, b, a);
            row[x] = Blend(row[x], r, g, b, a);
        }
    }
}

void RasterizeParallelogram(SDL_Surface* dst, const ClipRect* clip, SDL_Surface* src, const RasterParallelogram& p) {
    const float det = p.abx * p.ady - p.aby * p.adx;
    if (std::abs(det) < 1e-6f || p.a == 0) return;
    const auto [cx0, cy0, cx1, cy1] = Writable(dst, clip);
    const float xs[4] = {p.ax, p.ax + p.abx, p.ax + p.abx + p.adx, p.ax + p.adx};
    const float ys[4] = {p.ay, p.ay + p.aby, p.ay + p.aby + p.ady, p.ay + p.ady};
    const int x0 = std::max(cx0, int(std::floor(*std::min_element(xs, xs + 4))));
    const int x1 = std::min(cx1, int(std::ceil(*std::max_element(xs, xs + 4))));
    const int y0 = std::max(cy0, int(std::floor(*std::min_element(ys, ys + 4))));
    const int y1 = std::min(cy1, int(std::ceil(*std::max_element(ys, ys + 4))));
    if (x0 >= x1 || y0 >= y1) return;
    // (s, t): the pixel centre's place along a -> b and a -> d, each 0..1 inside.
    const float sx = p.ady / det, sy = -p.adx / det, tx = -p.aby / det, ty = p.abx / det;
    const bool tinted = p.r != 255 || p.g != 255 || p.b != 255 || p.a != 255;
    const RasterQuad tint{0, 0, 0, 0, 0, 0, 0, 0, p.r, p.g, p.b, p.a};
    auto* dstRow0 = static_cast<uint8_t*>(dst->pixels);
    uint32_t r, g, b, a;
    for (int y = y0; y < y1; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(dstRow0 + y * dst->pitch);
        const float py = y + 0.5f - p.ay;
        for (int x = x0; x < x1; ++x) {
            const float px = x + 0.5f - p.ax;
            const float s = px * sx + py * sy, t = px * tx + py * ty;
            if (s < 0 || s >= 1 || t < 0 || t >= 1) continue;
            if (!src) {
                row[x] = Blend(row[x], p.r, p.g, p.b, p.a);
                continue;
            }
            const float u = p.u + s * p.ux + t * p.vx, v = p.v + s * p.uy + t * p.vy;
            Modulate(Bilinear(src, u * src->w, v * src->h), tint, tinted, r, g, b, a);
            row[x] = Blend(row[x], r, g, b, a);
        }
    }
}

namespace {

// Twice the signed area of (a, b, p): positive on one side of a -> b.
inline float Edge(float ax, float ay, float bx, float by, float px, float py) {
    return (bx - ax) * (py - ay) - (by - ay) * (px - ax);
}

// A pixel centre exactly on an edge belongs to one of the two triangles sharing it: the one
// that walks the edge downwards, or leftwards when it is level.
inline bool OwnsEdge(float ax, float ay, float bx, float by) { return by > ay || (by == ay && bx < ax); }

}  // namespace

void RasterizeTriangle(SDL_Surface* dst, const ClipRect* clip, SDL_Surface* src, const RasterVertex& a0,
                       const RasterVertex& b0, const RasterVertex& c0) {
    const RasterVertex* p[3] = {&a0, &b0, &c0};
    float area = Edge(a0.x, a0.y, b0.x, b0.y, c0.x, c0.y);
    if (area < 0) {
        std::swap(p[1], p[2]);
        area = -area;
    }
    if (area < 1e-6f) return;
    const RasterVertex &a = *p[0], &b = *p[1], &c = *p[2];
    const auto [cx0, cy0, cx1, cy1] = Writable(dst, clip);
    const int x0 = std::max(cx0, int(std::floor(std::min({a.x, b.x, c.x}))));
    const int x1 = std::min(cx1, int(std::ceil(std::max({a.x, b.x, c.x}))));
    const int y0 = std::max(cy0, int(std::floor(std::min({a.y, b.y, c.y}))));
    const int y1 = std::min(cy1, int(std::ceil(std::max({a.y, b.y, c.y}))));
    if (x0 >= x1 || y0 >= y1) return;
    const bool ownsBC = OwnsEdge(b.x, b.y, c.x, c.y), ownsCA = OwnsEdge(c.x, c.y, a.x, a.y),
               ownsAB = OwnsEdge(a.x, a.y, b.x, b.y);
    auto inside = [](float w, bool owns) { return w > 0 || (w == 0 && owns); };
    const bool flat = a.r == b.r && a.r == c.r && a.g == b.g && a.g == c.g && a.b == b.b && a.b == c.b &&
                      a.a == b.a && a.a == c.a;
    const float inv = 1 / area;
    auto* dstRow0 = static_cast<uint8_t*>(dst->pixels);
    for (int y = y0; y < y1; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(dstRow0 + y * dst->pitch);
        const float py = y + 0.5f;
        for (int x = x0; x < x1; ++x) {
            const float px = x + 0.5f;
            const float wa = Edge(b.x, b.y, c.x, c.y, px, py), wb = Edge(c.x, c.y, a.x, a.y, px, py),
                        wc = Edge(a.x, a.y, b.x, b.y, px, py);
            if (!inside(wa, ownsBC) || !inside(wb, ownsCA) || !inside(wc, ownsAB)) continue;
            const float la = wa * inv, lb = wb * inv, lc = wc * inv;
            uint32_t r = a.r, g = a.g, bl = a.b, al = a.a;
            if (!flat) {
                auto mix = [&](uint8_t va, uint8_t vb, uint8_t vc) {
                    return uint32_t(std::clamp(va * la + vb * lb + vc * lc + 0.5f, 0.0f, 255.0f));
                };
                r = mix(a.r, b.r, c.r);
                g = mix(a.g, b.g, c.g);
                bl = mix(a.b, b.b, c.b);
                al = mix(a.a, b.a, c.a);
            }
            if (src) {
                const float u = a.u * la + b.u * lb + c.u * lc, v = a.v * la + b.v * lb + c.v * lc;
                const uint32_t texel = Bilinear(src, u * src->w, v * src->h);
                r = (((texel >> 16) & 0xFF) * r + 127) / 255;
                g = (((texel >> 8) & 0xFF) * g + 127) / 255;
                bl = ((texel & 0xFF) * bl + 127) / 255;
                al = ((texel >> 24) * al + 127) / 255;
            }
            row[x] = Blend(row[x], r, g, bl, al);
        }
    }
}

}  // namespace engine
