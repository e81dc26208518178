#pragma once
// Rendered glyphs packed into texture pages (white with alpha, so vertex colours tint
// them; emoji keep their colours). A glyph is rendered once per face and pixel size.

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace engine {

class FontFace;
class Texture;

struct Glyph {
    int page = -1;           // -1: nothing to draw (spaces)
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
    float offsetX = 0;       // pixels from the pen to the bitmap's left edge
    float offsetY = 0;       // pixels from the baseline down to the bitmap's top edge (negative: above)
    float width = 0, height = 0;  // bitmap size in pixels at the face's size
    float advance = 0;
    bool colour = false;     // emoji: drawn untinted
};

class GlyphAtlas {
public:
    static GlyphAtlas& Shared();
    static constexpr int kPageSize = 1024;

    const Glyph& Get(FontFace& face, uint32_t codepoint);
    Texture* Page(int index) const;
    int PageCount() const { return static_cast<int>(pages_.size()); }
    // Past this many pages (many sizes after resizing a window) the widget system starts
    // the atlas afresh between frames and lays every text out again.
    static constexpr int kMaxPages = 6;
    bool Crowded() const { return usedPages_ > kMaxPages; }
    // Forgets every glyph; pages stay allocated (and valid for old meshes) and are reused.
    void Clear();
    // Changes with every Clear: a text laid out in an older generation must be laid out again.
    int Generation() const { return generation_; }

private:
    struct AtlasPage {
        std::shared_ptr<Texture> texture;
        int shelfX = 0, shelfY = 0, shelfHeight = 0;
    };
    Glyph Render(FontFace& face, uint32_t codepoint);
    bool Place(int w, int h, int& page, int& x, int& y);

    std::unordered_map<uint64_t, Glyph> glyphs_;
    std::vector<AtlasPage> pages_;
    int usedPages_ = 0;
    int generation_ = 0;
};

}  // namespace engine
