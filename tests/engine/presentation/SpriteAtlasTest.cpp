// Pictures packed into atlas pages: where they go, that they draw exactly as they do alone
// (edges, slices, scaling, rotation through SDL's geometry), and that they batch.

#include <SDL.h>
#include <SDL_image.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "../../TempFolder.h"
#include "../EngineFixture.h"
#include "PresentationFixture.h"
#include "engine/gfx/Sprite.h"
#include "engine/gfx/SpriteAtlas.h"
#include "engine/gfx/Texture.h"
#include "engine/widgets/Image.h"

namespace engine::test {
namespace {

namespace fs = std::filesystem;
using Size = SpriteAtlas::Size;

// Tests the packer as plain geometry first, then through real drawing. The drawing tests write
// generated pictures to a temporary assets folder, load them as sprites, register the folder with
// PackOnFirstUse and load them again. Loaded sprites are cached, so the cache has to be emptied
// before packing can affect a picture that was already used. Packing is then judged by the pixels,
// by which sprites share a texture and by the number of batches.
TEST(SpriteAtlasPlace, PicturesLandInsidePagesWithoutOverlapAndOversizedOnesStayOut) {
    const int side = SpriteAtlas::kPageSide, pad = SpriteAtlas::kPadding;
    struct Case {
        const char* what;
        std::vector<Size> pictures;
        size_t pages;
    };
    // In the last row only {40, 40} can land: a padding of at least one pixel on both sides pushes
    // the first two past the page side, and the third has no width. Those three must come back
    // with page -1, and the page count is still 1.
    const Case cases[] = {
        {"one picture, a page its size", {{176, 192}}, 1},
        {"a skin's tiles on one page", std::vector<Size>(31, {176, 192}), 1},
        {"mixed sizes", {{8, 8}, {600, 120}, {96, 96}, {72, 40}, {300, 300}, {1, 1}}, 1},
        {"more than a page holds", std::vector<Size>(13, {1000, 600}), 3},
        {"too wide, too tall, empty", {{side, 10}, {10, side - 1}, {0, 5}, {40, 40}}, 1},
    };
    for (const Case& c : cases) {
        std::vector<Size> pages;
        // Place answers with one slot per input, in input order, so at[i] belongs to pictures[i];
        // it fills pages with the page sizes.
        const auto at = SpriteAtlas::Place(c.pictures, pages);
        ASSERT_EQ(at.size(), c.pictures.size()) << c.what;
        EXPECT_EQ(pages.size(), c.pages) << c.what;
        for (size_t i = 0; i < at.size(); ++i) {
            const Size s = c.pictures[i];
            const bool fits = s.width > 0 && s.height > 0 && s.width + 2 * pad <= side && s.height + 2 * pad <= side;
            if (!fits) {
                EXPECT_EQ(at[i].page, -1) << c.what << " #" << i;
                // A page of -1 cannot index pages, so the checks below must be skipped.
                continue;
            }
            ASSERT_GE(at[i].page, 0) << c.what << " #" << i;
            const Size page = pages[size_t(at[i].page)];
            EXPECT_GE(at[i].x, pad);
            EXPECT_GE(at[i].y, pad);
            EXPECT_LE(at[i].x + s.width + pad, page.width) << c.what << " #" << i;
            EXPECT_LE(at[i].y + s.height + pad, page.height) << c.what << " #" << i;
            // Comparing only with earlier pictures visits each pair once. An earlier picture that
            // stayed out has page -1, which never equals this one's page, so it drops out by
            // itself.
            for (size_t j = 0; j < i; ++j) {
                if (at[j].page != at[i].page) continue;
                const Size o = c.pictures[j];
                // Each rectangle is grown by its own padding, and two are apart if a gap exists on
                // at least one axis. With a padding of 2, a picture at x 2 and 40 wide ends at 44
                // with its padding, so a right-hand neighbour on the same row must start at 46 or
                // later.
                const bool apart = at[i].x + s.width + pad <= at[j].x - pad || at[j].x + o.width + pad <= at[i].x - pad ||
                                   at[i].y + s.height + pad <= at[j].y - pad || at[j].y + o.height + pad <= at[i].y - pad;
                EXPECT_TRUE(apart) << c.what << ": #" << i << " and #" << j << " overlap with their padding";
            }
        }
    }
    std::vector<Size> pages;
    SpriteAtlas::Place(std::vector<Size>(31, {176, 192}), pages);
    ASSERT_EQ(pages.size(), 1u);
    // Three rows of 31 equal pictures means at least 11 in a row; a page that kept its full height
    // regardless of its content could exceed this bound.
    EXPECT_LE(pages[0].height, 3 * (192 + 2 * pad)) << "a page is no taller than its shelves";
}

// A folder of generated pictures under a private assets folder: each has a one-pixel
// frame of a colour that differs from its inside, so a wrong texel at an edge shows.
class SpriteAtlasDraw : public PresentationTest {
protected:
    // The files are written before the assets path is switched and the caches are emptied last, so
    // the first Load of each test reads this folder. The slice file gives "b" borders of 12
    // pixels, and "broken" has a picture's name but holds plain text.
    void SetUp() override {
        PresentationTest::SetUp();
        fs::create_directories(root_ / "Resources/Pics");
        fs::create_directories(root_ / "Resources/Big");
        Save("Pics/a", 40, 30, 0xFFE03020, 0xFF2040E0);
        Save("Pics/b", 64, 64, 0x8020C040, 0xFFFFFF00);
        Save("Pics/c", 9, 60, 0xFF000000, 0x40FFFFFF);
        // One pixel wider than the largest picture allowed on a page, so it has to keep its own
        // texture.
        Save("Big/huge", SpriteAtlas::kLargestPicture + 1, 8, 0xFF808080, 0xFF808080);
        temp_.Write("Resources/Pics/b.slice.json", R"({"left": 12, "right": 12, "top": 12, "bottom": 12})");
        temp_.Write("Resources/Pics/broken.png", "not a picture");
        Application::SetAssetsPath(root_);
        Sprite::ClearCache();
        Texture::ClearCache();
    }
    // Registered folders, caches and the assets path are shared by the whole process. Left as they
    // are, a later test would find "Pics" already packed or look for its assets in the temporary
    // folder.
    void TearDown() override {
        SpriteAtlas::ForgetFolders();
        Sprite::ClearCache();
        Texture::ClearCache();
        PresentationTest::TearDown();
        Application::SetAssetsPath(MORVANTA_SOURCE_DIR "/assets");
    }
    // Fills the whole surface with the frame colour, then everything but the outermost pixels with
    // the inside colour: a 40x30 picture gets a 38x28 inside at (1, 1). Colours are 0xAARRGGBB and
    // are written as they are, alpha included, without blending.
    void Save(const std::string& name, int w, int h, uint32_t frame, uint32_t inside) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_FillRect(s, nullptr, frame);
        SDL_Rect in{1, 1, w - 2, h - 2};
        if (w > 2 && h > 2) SDL_FillRect(s, &in, inside);
        IMG_SavePNG(s, (root_ / "Resources" / (name + ".png")).string().c_str());
        SDL_FreeSurface(s);
    }

    // The three pictures drawn the ways the game draws them; the frame's pixels.
    std::vector<uint32_t> DrawScene() {
        Node* canvas = MakeCanvas();
        // The sprite is looked up by path on every call, so the same scene draws from single
        // textures or from a page depending on what is registered and cached at that moment.
        auto add = [&](const char* path, Vec2 at, Vec2 size, float rotation, ImageType type, Color tint) {
            Node* n = Child(canvas, path, at, size);
            n->SetLocalRotation(rotation);
            auto* image = n->AddComponent<Image>();
            image->SetSprite(Sprite::Load(path));
            image->SetType(type);
            image->SetColor(tint);
        };
        const Color white{1, 1, 1, 1}, tint{1, 0.5f, 0.8f, 0.7f};
        add("Pics/a", {-200, 300}, {40, 30}, 0, ImageType::Simple, white);      // 1:1, nearest
        add("Pics/a", {-100, 300}, {20, 15}, 0, ImageType::Simple, white);      // shrunk, bilinear
        add("Pics/a", {0, 300}, {70, 52}, 0, ImageType::Simple, tint);          // grown and tinted
        add("Pics/b", {150, 300}, {300, 90}, 0, ImageType::Sliced, white);      // stretched slices
        add("Pics/c", {-200, 0}, {9, 200}, 0, ImageType::Simple, white);        // thin and stretched
        add("Pics/a", {0, 0}, {120, 90}, 30, ImageType::Simple, white);         // rotated: SDL geometry
        add("Pics/b", {200, 0}, {128, 128}, -15, ImageType::Sliced, tint);
        Step(2);
        auto pixels = presentation_->GetRenderer().ReadPixels();
        // Removes the pictures so that a second DrawScene starts from the same empty scene and its
        // pixels can be compared one to one.
        canvas->DestroyImmediate();
        return pixels;
    }

    testsupport::TempFolder temp_{"morvanta-atlas"};
    // Bound to temp_, which must stay declared above it because members are initialised in
    // declaration order.
    const fs::path& root_ = temp_.Path();
};

TEST_F(SpriteAtlasDraw, APackedFolderDrawsTheSamePictureAsItsPicturesAlone) {
    const auto alone = DrawScene();
    // The baseline: before packing, each path has a texture of its own, so the later equality can
    // only come from the page.
    EXPECT_EQ(Sprite::Load("Pics/a")->GetTexture(), Sprite::Load("Pics/a")->GetTexture());
    EXPECT_NE(Sprite::Load("Pics/a")->GetTexture(), Sprite::Load("Pics/b")->GetTexture());

    // Without this, Load would hand back the sprites made for the first drawing and the comparison
    // would test nothing.
    Sprite::ClearCache();
    Texture::ClearCache();
    // The folder has a trailing slash here and none in the other tests, so both spellings are
    // covered.
    SpriteAtlas::PackOnFirstUse("Pics/");
    const auto packed = DrawScene();
    auto a = Sprite::Load("Pics/a"), b = Sprite::Load("Pics/b"), c = Sprite::Load("Pics/c");
    ASSERT_TRUE(a && b && c);
    EXPECT_EQ(a->GetTexture(), b->GetTexture()) << "one page";
    EXPECT_EQ(a->GetTexture(), c->GetTexture());
    // The widest picture is 64, so a wider texture must be a page, while the sprite's region below
    // still has the picture's own width of 40.
    EXPECT_GT(a->GetTexture()->Width(), 64);
    EXPECT_EQ(a->Region().width, 40);
    EXPECT_EQ(b->Border().left, 12) << "the sidecar is read for a packed picture";
    EXPECT_EQ(a, Sprite::Load("Pics/a")) << "the same sprite every time";

    ASSERT_EQ(alone.size(), packed.size());
    // Counts pixels that differ at all, while worst keeps the largest gap in any 8-bit channel:
    // 0xFF2040E0 against 0xFF2041E0 adds one to different and gives a worst of 1.
    int different = 0;
    int worst = 0;
    for (size_t i = 0; i < alone.size(); ++i) {
        different += alone[i] != packed[i];
        for (int shift = 0; shift < 32; shift += 8)
            worst = std::max(worst, std::abs(int((alone[i] >> shift) & 0xFF) - int((packed[i] >> shift) & 0xFF)));
    }
    // Turned pictures are sampled bilinearly at positions computed from their uv, which a
    // page and a picture alone give with different float rounding: a level at most, rarely.
    EXPECT_LE(worst, 1);
    EXPECT_LT(different, 40) << "of " << alone.size();
}

TEST_F(SpriteAtlasDraw, BrokenLargeAndEarlierPicturesLoadAloneAndSaySo) {
    testsupport::LogCapture log;
    auto early = Sprite::Load("Pics/c");  // before the folder is packed: keeps its texture
    SpriteAtlas::PackOnFirstUse("Pics");
    SpriteAtlas::PackOnFirstUse("Big");
    // The unreadable file in the same folder must not keep its neighbours from loading.
    auto a = Sprite::Load("Pics/a");
    ASSERT_TRUE(a);
    // A sprite already handed out keeps its identity and its texture, so its holders are not
    // disturbed by the packing.
    EXPECT_EQ(Sprite::Load("Pics/c"), early);
    EXPECT_NE(early->GetTexture(), a->GetTexture());
    EXPECT_EQ(Sprite::Load("Pics/broken"), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Pics/broken")) << "the broken picture is named when asked for";
    auto huge = Sprite::Load("Big/huge");
    ASSERT_TRUE(huge);
    EXPECT_EQ(huge->GetTexture()->Width(), SpriteAtlas::kLargestPicture + 1) << "a large picture keeps its own texture";
}

TEST_F(SpriteAtlasDraw, QuadsFromOnePageDrawInOneCall) {
    // Batches are runs of one texture and clip, each one GPU draw call (the raster draws alike).
    auto drawCalls = [&] {
        Node* canvas = MakeCanvas();
        // Tiles are 40 wide but only 30 apart, so neighbours overlap and their order matters. "a"
        // and "b" alternate, so with separate textures every tile ends the run of the one before:
        // 20 tiles, 20 calls.
        for (int i = 0; i < 20; ++i) {
            Node* n = Child(canvas, "tile", {float(i * 30 - 300), 0}, {40, 40});
            n->SetLocalRotation(10);
            n->AddComponent<Image>()->SetSprite(Sprite::Load(i % 2 ? "Pics/a" : "Pics/b"));
        }
        Step(2);
        int calls = presentation_->GetRenderer().BatchesLastFrame();
        canvas->DestroyImmediate();
        return calls;
    };
    EXPECT_EQ(drawCalls(), 20);
    // The cached sprites still point at separate textures; dropping them makes the next loads use
    // the page.
    Sprite::ClearCache();
    SpriteAtlas::PackOnFirstUse("Pics");
    EXPECT_EQ(drawCalls(), 1);
}

}  // namespace
}  // namespace engine::test
