/*
 * Keeps one process-wide table of opened fonts and picks a face for a character by walking a chain
 * of files. Open is the single way in: it reuses a cached face, or starts SDL_ttf if needed, opens
 * the file and caches the new face. FaceFor and Primary hand out plain pointers to faces the table
 * owns, so SetFontFiles and CloseAll leave earlier pointers dangling.
 */
#include "engine/text/Font.h"

#include <array>
#include <unordered_map>

#include <SDL_ttf.h>

#include "engine/Log.h"

namespace engine {
namespace {

constexpr int kEmojiNativeSize = 109;  // Noto Color Emoji's bitmap strike
#ifdef __EMSCRIPTEN__
constexpr int kCjkIndex = 0;  // the browser build ships the SC face alone, subset to the game's texts
#else
constexpr int kCjkIndex = 2;  // Noto Sans CJK SC within the collection
#endif

enum FileSlot { kRegular, kBold, kCjk, kCjkBold, kEmoji, kSlotCount };

struct Library {
    std::array<std::string, kSlotCount> files = {
        "/usr/share/fonts/truetype/quicksand/Quicksand-Medium.ttf",
        "/usr/share/fonts/truetype/quicksand/Quicksand-Bold.ttf",
        "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc",
        "/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc",
        "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf",
    };
    // A file that failed once is not tried or logged again, at any size, until CloseAll resets its
    // flag.
    std::array<bool, kSlotCount> failed{};
    // key: slot * 4096 + pixel size; null entries remember a failed open
    std::unordered_map<int, std::unique_ptr<FontFace>> faces;
    // Counts on through CloseAll, so glyphs cached under an old face's id are not taken for those
    // of a new face.
    int nextId = 1;
};

Library& Lib() {
    static Library library;
    return library;
}

bool EnsureTtf() {
    if (TTF_WasInit()) return true;
    if (TTF_Init() != 0) {
        Log::Error("Text: cannot start SDL_ttf: {}", TTF_GetError());
        return false;
    }
    return true;
}

FontFace* Open(FileSlot slot, int pixelSize) {
    // The clamp keeps a size from spilling into the next slot's keys: slot 1 at 32 pixels is 4096
    // + 32 = 4128.
    pixelSize = std::clamp(pixelSize, 1, 4095);
    Library& lib = Lib();
    int key = slot * 4096 + pixelSize;
    if (auto it = lib.faces.find(key); it != lib.faces.end()) return it->second.get();
    if (lib.failed[slot] || !EnsureTtf()) return nullptr;
    bool colour = slot == kEmoji;
    // A colour face opens at its native size and is scaled: asked for 32 pixels, its Scale() is 32
    // / 109, about 0.29. The others open at the asked size, which makes their scale 1.
    int openSize = colour ? kEmojiNativeSize : pixelSize;
    int index = (slot == kCjk || slot == kCjkBold) ? kCjkIndex : 0;
    TTF_Font* font = TTF_OpenFontIndex(lib.files[slot].c_str(), openSize, index);
    if (!font) {
        Log::Error("Text: cannot open the font \"{}\": {}", lib.files[slot], TTF_GetError());
        lib.failed[slot] = true;
        return nullptr;
    }
    if (!colour) TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    auto face = std::make_unique<FontFace>(font, lib.nextId++, pixelSize, colour, openSize);
    FontFace* result = face.get();
    lib.faces[key] = std::move(face);
    return result;
}

}  // namespace

FontWeight ParseFontWeight(std::string_view text) {
    if (text == "Bold" || text == "bold") return FontWeight::Bold;
    if (text != "Regular" && text != "regular" && !text.empty())
        Log::Error("Text: unknown font weight \"{}\", using Regular", text);
    return FontWeight::Regular;
}

FontFace::FontFace(TTF_Font* font, int id, int pixelSize, bool colour, int nativePixelSize)
    : font_(font), id_(id), pixelSize_(pixelSize), nativePixelSize_(nativePixelSize), colour_(colour) {
    ascent_ = TTF_FontAscent(font_) * Scale();
    lineSkip_ = TTF_FontLineSkip(font_) * Scale();
}

FontFace::~FontFace() {
    // The table is a static and may be destroyed after SDL_ttf has shut down, when a font can no
    // longer be closed.
    if (TTF_WasInit()) TTF_CloseFont(font_);
}

bool FontFace::Has(uint32_t codepoint) const { return TTF_GlyphIsProvided32(font_, codepoint) != 0; }

FontFace* FontLibrary::Primary(FontWeight weight, int pixelSize) {
    FontFace* face = Open(weight == FontWeight::Bold ? kBold : kRegular, pixelSize);
    return face ? face : Open(weight == FontWeight::Bold ? kCjkBold : kCjk, pixelSize);
}

// A file that does not open is passed over like one that lacks the character. The result is null
// only when no face has the character and neither text font of that weight opens.
FontFace* FontLibrary::FaceFor(uint32_t codepoint, FontWeight weight, int pixelSize) {
    const FileSlot chain[] = {weight == FontWeight::Bold ? kBold : kRegular,
                              weight == FontWeight::Bold ? kCjkBold : kCjk, kEmoji};
    for (FileSlot slot : chain) {
        FontFace* face = Open(slot, pixelSize);
        if (face && face->Has(codepoint)) return face;
    }
    return Primary(weight, pixelSize);  // draws the font's missing-glyph box
}

void FontLibrary::SetFontFiles(std::string regular, std::string bold, std::string cjk, std::string emoji) {
    CloseAll();
    // The one CJK file serves both weights, so cjk is copied into two slots rather than moved.
    Lib().files = {std::move(regular), std::move(bold), cjk, cjk, std::move(emoji)};
}

void FontLibrary::CloseAll() {
    Lib().faces.clear();
    Lib().failed = {};
}

}  // namespace engine
