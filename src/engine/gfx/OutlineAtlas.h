#pragma once
// Outlined copies of texture regions: a glyph's region grown by a radius, the glyph in its
// fill colour over its outline, whose alpha is the widest of the glyph's within that radius
// (anti-aliased at the rim), in the outline colour; what an outline shader would draw in the
// grown quad. Each copy is made once, on pages of its own; later frames find it without
// allocating. Pages are dropped all together when they are full, and a source's copies when
// its version changes.

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/Math.h"
#include "engine/gfx/Mesh.h"

namespace engine {

class Texture;

class OutlineAtlas {
public:
    // A page (1 MB) holds the outlined copies of a few hundred title glyphs.
    static constexpr int kPageSize = 512;
    static constexpr int kMaxPages = 8;

    struct Entry {
        Texture* texture = nullptr;  // null: the source has no pixels to read
        Vec2 uvTopLeft, uvBottomRight;
    };

    static OutlineAtlas& Shared();

    // The copy of source's region (pixels, y down) grown by `radius` pixels on every side,
    // its texels tinted by `fill` (opaque) over `outline`. `version` names the source's
    // content: another version drops the source's copies.
    Entry Find(Texture* source, int version, int x, int y, int w, int h, int radius, Color32 fill, Color32 outline);
    void Clear();
    int PageCount() const { return int(pages_.size()); }

private:
    struct Key {
        const Texture* source;
        int x, y, w, h, radius;
        uint32_t fill, outline;
        friend bool operator==(const Key&, const Key&) = default;
    };
    struct KeyHash {
        size_t operator()(const Key& k) const;
    };
    struct Page {
        std::shared_ptr<Texture> texture;
        int shelfX = 0, shelfY = 0, shelfHeight = 0;
    };

    Entry Make(Texture* source, int x, int y, int w, int h, int radius, Color32 fill, Color32 outline);
    bool Place(int w, int h, int& page, int& px, int& py);

    std::unordered_map<Key, Entry, KeyHash> entries_;
    std::unordered_map<const Texture*, int> versions_;
    std::vector<Page> pages_;
};

}  // namespace engine
