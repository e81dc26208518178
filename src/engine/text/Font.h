#pragma once
// The game's fonts, opened once per pixel size: Quicksand (Medium for body text, Bold for
// titles and buttons), Noto Sans CJK SC for Chinese, Noto Color Emoji for pictures. A
// character the first face lacks is taken from the next one in that order.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct _TTF_Font;
typedef struct _TTF_Font TTF_Font;

namespace engine {

enum class FontWeight { Regular, Bold };

// Parses "Regular"/"Bold" (template settings); logs and yields Regular for other texts.
FontWeight ParseFontWeight(std::string_view text);

// One font file opened at one pixel size.
class FontFace {
public:
    FontFace(TTF_Font* font, int id, int pixelSize, bool colour, int nativePixelSize);
    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    TTF_Font* Ttf() const { return font_; }
    int Id() const { return id_; }               // unique per (file, size)
    int PixelSize() const { return pixelSize_; }  // the size asked for
    // Colour bitmap fonts render at one native size and are scaled to the asked one.
    bool IsColour() const { return colour_; }
    float Scale() const { return float(pixelSize_) / float(nativePixelSize_); }
    float Ascent() const { return ascent_; }     // pixels at the asked size
    float LineSkip() const { return lineSkip_; }
    bool Has(uint32_t codepoint) const;

private:
    TTF_Font* font_;
    int id_, pixelSize_, nativePixelSize_;
    bool colour_;
    float ascent_ = 0, lineSkip_ = 0;
};

class FontLibrary {
public:
    // The face that draws the character at the size: the weight's face, else the fallbacks.
    static FontFace* FaceFor(uint32_t codepoint, FontWeight weight, int pixelSize);
    // The first face of the chain, whose metrics set the lines.
    static FontFace* Primary(FontWeight weight, int pixelSize);
    // Where fonts are looked for (tests may point elsewhere); default the Debian folders.
    static void SetFontFiles(std::string regular, std::string bold, std::string cjk, std::string emoji);
    static void CloseAll();
};

}  // namespace engine
