/*
 * Packs the pictures of named folders onto shared texture pages, the first time a picture of such
 * a folder is asked for. PackOnFirstUse only records a folder; Sprite::Load later calls
 * PackFolderOf, which runs Pack once: list the files, decode them, place them, compose each page
 * and hand its regions to Sprite::Adopt. Pictures that get no page are left for Load to read
 * alone. Folder names must be recorded before the first load from them, or the pictures loaded
 * until then stay off the pages.
 */
#include "engine/gfx/SpriteAtlas.h"

#include <algorithm>
#include <filesystem>
#include <numeric>
#include <set>
#include <utility>

#include <SDL.h>
#include <SDL_image.h>

#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/gfx/Sprite.h"
#include "engine/gfx/Texture.h"

namespace engine {
namespace {

// A folder stays in named when the sprite cache is cleared; packed holds those already tried since
// then, so that each is packed once.
struct Folders {
    std::set<std::string, std::less<>> named;
    std::set<std::string, std::less<>> packed;
};

Folders& State() {
    static Folders folders;
    return folders;
}

// Filled in stages by Pack: the paths from the directory, size once decoded, at once placed.
struct Picture {
    std::string resourcePath;  // "Image/UI/btn_green"
    std::string file;
    SpriteAtlas::Placement at;
    SpriteAtlas::Size size;
};

// The caller frees the result. The fixed 32-bit format lets Blit copy whole pixels as uint32_t.
SDL_Surface* LoadArgb(const std::string& file) {
    SDL_Surface* loaded = IMG_Load(file.c_str());
    if (!loaded) return nullptr;
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    return argb;
}

// Copies the picture with its edge pixels repeated into the padding around it.
void Blit(SDL_Surface* page, const SDL_Surface* picture, SpriteAtlas::Placement at) {
    // Smoothed sampling at a region's edge also reads the texel next to it; the repeated edge
    // keeps a neighbour's colours out. Column -1 copies column 0, and column w copies w - 1. Place
    // must have left kPadding free on each side.
    const int p = SpriteAtlas::kPadding;
    for (int y = -p; y < picture->h + p; ++y) {
        const int sy = std::clamp(y, 0, picture->h - 1);
        const auto* src = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(picture->pixels) + sy * picture->pitch);
        auto* dst = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(page->pixels) + (at.y + y) * page->pitch) + at.x;
        for (int x = -p; x < picture->w + p; ++x) dst[x] = src[std::clamp(x, 0, picture->w - 1)];
    }
}

// A page from its pictures; `decoded` holds the pictures already in memory (else each is read again).
SDL_Surface* ComposePage(SpriteAtlas::Size size, const std::vector<Picture>& pictures, int page,
                         const std::vector<SDL_Surface*>* decoded) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, size.width, size.height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) return nullptr;
    // Padding cells and gaps between pictures start as transparent black.
    SDL_FillRect(surface, nullptr, 0);
    for (size_t i = 0; i < pictures.size(); ++i) {
        if (pictures[i].at.page != page) continue;
        // Entry i of decoded belongs to picture i, so both lists must keep the same order and
        // length.
        SDL_Surface* picture = decoded ? (*decoded)[i] : LoadArgb(pictures[i].file);
        if (!picture) continue;  // gone since it was measured: its region stays clear
        // A file that changed size since it was measured would spill over its neighbours or past
        // the page.
        if (picture->w == pictures[i].size.width && picture->h == pictures[i].size.height)
            Blit(surface, picture, pictures[i].at);
        // Surfaces from decoded still belong to Pack, which needs them for further pages.
        if (!decoded) SDL_FreeSurface(picture);
    }
    return surface;
}

std::vector<Picture> PicturesIn(const std::string& folder) {
    std::vector<Picture> pictures;
    const auto dir = Application::AssetsPath() / "Resources" / folder;
    std::error_code error;
    // With an error code a missing folder gives an empty loop instead of an exception. Subfolders
    // are not entered.
    for (const auto& entry : std::filesystem::directory_iterator(dir, error)) {
        const auto ext = entry.path().extension();
        if (!entry.is_regular_file(error) || (ext != ".png" && ext != ".jpg")) continue;
        // The extension is dropped because Load asks for pictures without it, and the sprite cache
        // is keyed by that path.
        pictures.push_back({folder + "/" + entry.path().stem().string(), entry.path().string(), {}, {}});
    }
    // Directory order differs between machines: the packing must not.
    std::sort(pictures.begin(), pictures.end(), [](const Picture& a, const Picture& b) { return a.file < b.file; });
    return pictures;
}

void Pack(const std::string& folder) {
    std::vector<Picture> pictures = PicturesIn(folder);
    std::vector<SDL_Surface*> decoded;
    // A path that already has a sprite keeps it; adopting it again would replace the cached one.
    std::erase_if(pictures, [](const Picture& p) { return Sprite::IsCached(p.resourcePath); });
    for (auto it = pictures.begin(); it != pictures.end();) {
        SDL_Surface* surface = LoadArgb(it->file);
        if (!surface || surface->w > SpriteAtlas::kLargestPicture || surface->h > SpriteAtlas::kLargestPicture) {
            // Unreadable ones say why when they are loaded alone.
            if (surface) SDL_FreeSurface(surface);
            // Nothing is pushed to decoded for a dropped picture, so the two lists stay in step.
            it = pictures.erase(it);
            continue;
        }
        it->size = {surface->w, surface->h};
        decoded.push_back(surface);
        ++it;
    }
    std::vector<SpriteAtlas::Size> sizes, pages;
    for (const Picture& p : pictures) sizes.push_back(p.size);
    const auto placements = SpriteAtlas::Place(sizes, pages);
    for (size_t i = 0; i < pictures.size(); ++i) pictures[i].at = placements[i];
    for (int page = 0; page < int(pages.size()); ++page) {
        const SpriteAtlas::Size size = pages[size_t(page)];
        // The first copy is made now, while the decoded pictures are still in memory.
        SDL_Surface* first = ComposePage(size, pictures, page, &decoded);
        auto texture = Texture::FromSource(
            [first, size, pictures, page]() mutable {
                // The pictures just read make the first copy; a later renderer reads them again.
                if (SDL_Surface* made = std::exchange(first, nullptr)) return made;
                // Runs after Pack has freed the decoded surfaces, so it reads the files again from
                // the lambda's own list, at the same placements.
                return ComposePage(size, pictures, page, nullptr);
            },
            folder + " (atlas page " + std::to_string(page + 1) + ")");
        if (!texture) {
            Log::Error("SpriteAtlas: cannot make page {} of \"{}\" ({}x{}): its pictures load alone", page + 1, folder,
                       size.width, size.height);
            // Without Adopt these paths stay out of the cache, so Load goes on to read each
            // picture by itself.
            continue;
        }
        for (const Picture& p : pictures)
            if (p.at.page == page)
                Sprite::Adopt(p.resourcePath, texture,
                              {float(p.at.x), float(p.at.y), float(p.size.width), float(p.size.height)});
    }
    for (SDL_Surface* s : decoded) SDL_FreeSurface(s);
    Log::Info("SpriteAtlas: \"{}\": {} pictures on {} pages", folder, pictures.size(), pages.size());
}

}  // namespace

void SpriteAtlas::PackOnFirstUse(std::string folder) {
    while (!folder.empty() && folder.back() == '/') folder.pop_back();
    // PackFolderOf looks folders up without a trailing slash, so "Image/UI/" has to be stored as
    // "Image/UI".
    State().named.insert(std::move(folder));
}

bool SpriteAtlas::PackFolderOf(std::string_view resourcePath) {
    const auto slash = resourcePath.rfind('/');
    if (slash == std::string_view::npos) return false;
    const std::string folder(resourcePath.substr(0, slash));
    Folders& state = State();
    // The match is exact: naming "Image" does not cover "Image/UI/panel", whose folder is
    // "Image/UI".
    if (!state.named.contains(folder) || state.packed.contains(folder)) return false;
    // Marked before packing, so a folder that yields no pages is not scanned again on every load.
    state.packed.insert(folder);
    Pack(folder);
    return true;
}

// The names stay, so each folder is packed anew at its next load.
void SpriteAtlas::ForgetPacked() { State().packed.clear(); }

void SpriteAtlas::ForgetFolders() {
    State().named.clear();
    State().packed.clear();
}

// Fills shelves from left to right and stacks them down the page. The result follows the order of
// pictures, not the order of placing; a picture that cannot fit keeps a default Placement.
std::vector<SpriteAtlas::Placement> SpriteAtlas::Place(const std::vector<Size>& pictures, std::vector<Size>& pages) {
    std::vector<Placement> placements(pictures.size());
    pages.clear();
    std::vector<size_t> order(pictures.size());
    std::iota(order.begin(), order.end(), 0);
    // Tallest first, so the first picture on a shelf sets its height and later ones fit under it.
    // Equal sizes keep their input order, which makes the layout repeatable.
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        return pictures[a].height != pictures[b].height ? pictures[a].height > pictures[b].height
                                                         : pictures[a].width > pictures[b].width;
    });
    int shelfX = 0, shelfY = 0, shelfHeight = 0;
    // With a padding of 1, a picture 31 wide takes (31 + 2 + 1) / 2 * 2 = 34 pixels, and one 32
    // wide also takes 34.
    for (size_t i : order) {
        // Even cells: a halved page's texels each cover one picture (see Texture::HalfPixels).
        const int w = (pictures[i].width + 2 * kPadding + 1) / 2 * 2, h = (pictures[i].height + 2 * kPadding + 1) / 2 * 2;
        if (pictures[i].width <= 0 || pictures[i].height <= 0 || w > kPageSide || h > kPageSide) continue;
        if (pages.empty() || shelfX + w > kPageSide) {  // a new shelf
            shelfY += shelfHeight;
            shelfX = shelfHeight = 0;
        }
        // A cell is no larger than a page, so it fits at the corner of a new one. Earlier pages
        // are not revisited for leftover room.
        if (pages.empty() || shelfY + h > kPageSide) {  // a new page
            pages.push_back({0, 0});
            shelfX = shelfY = shelfHeight = 0;
        }
        Size& page = pages.back();
        placements[i] = {int(pages.size()) - 1, shelfX + kPadding, shelfY + kPadding};
        shelfX += w;
        shelfHeight = std::max(shelfHeight, h);
        // A page grows only as far as its cells reach, and even cells keep both sides even, as
        // HalveSurface requires.
        page.width = std::max(page.width, shelfX);
        page.height = std::max(page.height, shelfY + shelfHeight);
    }
    return placements;
}

}  // namespace engine
