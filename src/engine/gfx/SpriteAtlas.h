#pragma once
// Pictures of one folder packed into shared textures (pages), so that the quads of a
// screen that draws from that folder come from one texture and batch into few draw
// calls. A folder named here is packed the first time one of its pictures is loaded;
// from then on Sprite::Load gives that picture's sprite on its page (the same object
// every time), with the borders and pixels per unit of its sidecar.
//
//   SpriteAtlas::PackOnFirstUse("Image/UI");
//   Sprite::Load("Image/UI/btn_green");   // packs Image/UI, then a region of its page
//
// Pictures larger than kLargestPicture on a side (backgrounds) and pictures loaded alone
// before the folder was packed keep their own texture. Each picture is framed by a copy
// of its edge pixels, so filtering at a region's edge reads the picture's own colours, as
// it does at a single texture's clamped edge.

#include <string>
#include <string_view>
#include <vector>

namespace engine {

class SpriteAtlas {
public:
    static constexpr int kPageSide = 2048;
    static constexpr int kLargestPicture = 512;
    static constexpr int kPadding = 2;  // even: pictures start on even texels, so halving keeps them apart

    // `folder` is a resource folder without a trailing slash ("Image/Skins/0").
    static void PackOnFirstUse(std::string folder);
    // Called by Sprite::Load before it loads a picture alone: packs the picture's folder if
    // it is named above and not packed yet. True when it packed something.
    static bool PackFolderOf(std::string_view resourcePath);
    // Forgets which folders were packed (Sprite::ClearCache), so they pack again on use.
    static void ForgetPacked();
    // Forgets the folders named too: their pictures load alone again (tests).
    static void ForgetFolders();

    struct Size {
        int width = 0, height = 0;
        friend bool operator==(Size, Size) = default;
    };
    struct Placement {
        int page = -1;
        int x = 0, y = 0;  // the picture's own top-left corner, inside its padding
    };
    // Shelf packing, tallest first: where each picture goes (with kPadding around it), page
    // by page; `pages` gets each page's size, no larger than its content. A picture that
    // does not fit an empty page gets page -1.
    static std::vector<Placement> Place(const std::vector<Size>& pictures, std::vector<Size>& pages);
};

}  // namespace engine
