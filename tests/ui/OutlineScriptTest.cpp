// The outline: each quad grows by the width with its texture coordinates, carries its own
// texture rectangle, and the drawing pass rings each glyph in the outline colour.

#include <SDL.h>
#include <gtest/gtest.h>

#include "../engine/EngineFixture.h"
#include "../engine/presentation/PresentationFixture.h"
#include "engine/ComponentRegistry.h"
#include "engine/Template.h"
#include "engine/gfx/OutlineAtlas.h"
#include "engine/gfx/Texture.h"
#include "engine/widgets/Text.h"
#include "ui/OutlineScript.h"

using namespace engine;

namespace {

std::vector<OutlineVertex> OneGlyph() {
    Mesh mesh;
    mesh.AddQuad({0, 0}, {10, 20}, {}, {0.1f, 0.5f}, {0.3f, 0.1f});  // v runs down the texture
    std::vector<OutlineVertex> v;
    OutlineScript::ReadTriangles(mesh, v);
    return v;
}

std::vector<OutlineVertex> GrownQuad(int width) {
    std::vector<OutlineVertex> v = OneGlyph();
    OutlineScript::ProcessTriangles(v, width);
    return v;
}

}  // namespace

TEST(OutlineGrowth, AQuadGrowsByTheWidthAndItsTextureInProportion) {
    std::vector<OutlineVertex> v = GrownQuad(2);
    ASSERT_EQ(v.size(), 6u);
    for (const OutlineVertex& p : v) {
        bool right = p.position.x > 5, top = p.position.y > 10;
        EXPECT_FLOAT_EQ(p.position.x, right ? 12 : -2);
        EXPECT_FLOAT_EQ(p.position.y, top ? 22 : -2);
        // 2/10 of the texture width and 2/20 of its height on each side.
        EXPECT_NEAR(p.uv0.x, right ? 0.34f : 0.06f, 1e-6);
        EXPECT_NEAR(p.uv0.y, top ? 0.06f : 0.54f, 1e-6);
        EXPECT_EQ(p.uv1, (Vec2{0.1f, 0.1f}));
        EXPECT_EQ(p.uv2, (Vec2{0.3f, 0.5f}));
    }
}

TEST(OutlineGrowth, WidthZeroOnlyFillsTheRectangleAndLooseVerticesStay) {
    std::vector<OutlineVertex> v = GrownQuad(0);
    for (const OutlineVertex& p : v) {
        EXPECT_TRUE(p.position.x == 0 || p.position.x == 10);
        EXPECT_TRUE(p.uv0.x == 0.1f || p.uv0.x == 0.3f);
        EXPECT_EQ(p.uv2, (Vec2{0.3f, 0.5f}));
    }
    std::vector<OutlineVertex> loose = OneGlyph();
    loose.resize(5);  // one triangle and two vertices of the next
    OutlineScript::ProcessTriangles(loose, 3);
    EXPECT_EQ(loose[3].uv1, (Vec2{}));
    EXPECT_EQ(loose[4].uv1, (Vec2{}));
    EXPECT_TRUE(loose[0].position.x == -3 || loose[0].position.x == 13);
    EXPECT_TRUE(loose[3].position.x == 0 || loose[3].position.x == 10);
}

TEST(OutlineGrowth, WithoutReadablePixelsThePassRingsEachGlyphInTheOutlineColour) {
    std::vector<OutlineVertex> v = GrownQuad(2);
    Mesh out;
    std::vector<TextureRun> runs;
    OutlinePass::Append(out, runs, v, {255, 0, 0, 255}, 2, 0);
    const int copies = OutlinePass::RingCopies(2);
    ASSERT_EQ(out.vertices.size(), size_t(4 * (copies + 1)));
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].indexCount, int(out.indices.size()));
    // The glyph itself, last: back at its own place and texture rectangle, in its own colour.
    const UIVertex* glyph = out.vertices.data() + 4 * copies;
    EXPECT_EQ(glyph[0].position, (Vec2{0, 0}));
    EXPECT_EQ(glyph[2].position, (Vec2{10, 20}));
    EXPECT_NEAR(glyph[0].uv.x, 0.1f, 1e-6);
    EXPECT_NEAR(glyph[0].uv.y, 0.5f, 1e-6);
    EXPECT_EQ(glyph[0].color, (Color32{}));
    // Each copy: the same texture rectangle, shifted by the width, in red.
    for (int k = 0; k < copies; ++k) {
        const UIVertex* c = out.vertices.data() + 4 * k;
        EXPECT_NEAR(std::hypot(c[0].position.x, c[0].position.y), 2, 1e-4);
        EXPECT_NEAR(c[2].uv.x, 0.3f, 1e-6);
        EXPECT_EQ(c[0].color, (Color32{255, 0, 0, 255}));
    }
}

TEST(OutlineGrowth, AReadableGlyphIsDrawnOnceFromItsOutlinedCopy) {
    OutlineAtlas::Shared().Clear();
    // A 40 x 40 texture holding a 10 x 10 opaque square at (10, 10): the glyph is its 20 x 20 cell.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 40, 40, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(s, nullptr, 0x00FFFFFF);
    SDL_Rect square{10, 10, 10, 10};
    SDL_FillRect(s, &square, 0xFFFFFFFF);
    std::shared_ptr<Texture> texture = Texture::FromSurface(s, "glyphs");
    Mesh mesh;  // the cell at one texel per unit, in yellow
    mesh.AddQuad({0, 0}, {20, 20}, {255, 255, 0, 255}, {5 / 40.0f, 25 / 40.0f}, {25 / 40.0f, 5 / 40.0f});
    std::vector<MeshSection> sections{{texture.get(), 0, 6}};
    std::vector<OutlineVertex> v;
    OutlineScript::ReadTriangles(mesh, sections, v);
    OutlineScript::ProcessTriangles(v, 3);
    Mesh out;
    std::vector<TextureRun> runs;
    OutlinePass::Append(out, runs, v, {0, 0, 255, 255}, 3, 1);
    ASSERT_EQ(out.vertices.size(), 4u);  // one quad: the grown one
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_NE(runs[0].texture, texture.get());
    EXPECT_EQ(out.vertices[0].position, (Vec2{-3, -3}));
    EXPECT_EQ(out.vertices[2].position, (Vec2{23, 23}));
    EXPECT_EQ(out.vertices[0].color, (Color32{255, 255, 255, 255}));  // the colours are in the copy
    SDL_Surface* copy = runs[0].texture->Pixels();
    Vec2 topLeft = out.vertices[3].uv;  // the upper-left corner
    // Copy pixel (dx, dy) shows the source's texel (2 + dx, 2 + dy); the square starts at 10.
    auto pixel = [&](int dx, int dy) {
        int x = int(topLeft.x * float(copy->w)) + dx, y = int(topLeft.y * float(copy->h)) + dy;
        return static_cast<const uint32_t*>(copy->pixels)[y * (copy->pitch / 4) + x];
    };
    EXPECT_EQ(pixel(10, 10), 0xFFFFFF00u);       // the glyph in its own colour
    EXPECT_EQ(pixel(6, 10), 0xFF0000FFu);        // 2 left of it: the outline
    EXPECT_EQ(pixel(5, 10) >> 24, 128u);         // 3 left: the rim, half covered
    EXPECT_EQ(pixel(4, 10) >> 24, 0u);           // 4 left: clear
    // Found again, not made again.
    Mesh again;
    std::vector<TextureRun> runsAgain;
    OutlinePass::Append(again, runsAgain, v, {0, 0, 255, 255}, 3, 1);
    EXPECT_EQ(again.vertices[0].uv, out.vertices[0].uv);
    EXPECT_EQ(OutlineAtlas::Shared().PageCount(), 1);
}

namespace engine::test {

class Outline : public PresentationTest {
protected:
    void SetUp() override {
        PresentationTest::SetUp();
        if (!ComponentRegistry::IsRegistered("OutlineScript")) ComponentRegistry::Register<OutlineScript>("OutlineScript");
        canvas = MakeCanvas();
    }
    // A white title outlined in pure red, made from a template as the screens make it.
    OutlineScript* Title(const std::string& material, int width) {
        std::string json = R"({"name": "Title", "sizeDelta": [600, 120], "components": [
            {"type": "Text", "text": "Daily Tasks", "fontSize": 64, "color": "#FFFFFF"},
            {"type": "OutlineScript", "OutlineColor": "#FF0000", "OutlineWidth": )" +
                           std::to_string(width) + R"(, "material": ")" + material + R"("}]})";
        Node* node = Template::Parse(json, "test/Title")->Instantiate(canvas);
        return node ? node->GetComponent<OutlineScript>() : nullptr;
    }
    int RedPixels() {
        Step(2);
        int red = 0;
        for (uint32_t p : presentation_->GetRenderer().ReadPixels()) {
            int r = (p >> 16) & 255, g = (p >> 8) & 255, b = p & 255;
            red += r > 200 && g < 60 && b < 60;
        }
        return red;
    }
    Node* canvas = nullptr;
    testsupport::LogCapture log;
};

TEST_F(Outline, AnOutlineIsDrawnWhenTheSetupIsSound) {
    OutlineScript* outline = Title(OutlineScript::ShaderName, 3);
    ASSERT_TRUE(outline);
    EXPECT_TRUE(outline->SetupSound());
    EXPECT_GT(RedPixels(), 2000);
    outline->SetOutline({1, 0, 0, 1}, 0);
    EXPECT_EQ(RedPixels(), 0);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(Outline, EachFailedCheckLogsItsLineOnceAndDrawsNoOutline) {
    GetScene().CreateNode("Bare")->AddComponent<OutlineScript>();
    EXPECT_TRUE(log.Contains(LogLevel::Error, "No Graphic Component !"));
    struct Case {
        const char* material;
        const char* line;
    };
    for (Case c : {Case{"", "No Material !"}, Case{"UI/Default", "Shader is Not Unlit/OutlineShader"}}) {
        OutlineScript* outline = Title(c.material, 3);
        ASSERT_TRUE(outline);
        EXPECT_FALSE(outline->SetupSound());
        EXPECT_EQ(RedPixels(), 0) << c.line;
        int lines = 0;
        for (auto& m : log.Messages()) lines += m.text == c.line;
        EXPECT_EQ(lines, 1) << c.line;
        outline->GetNode().DestroyImmediate();
    }
}

}  // namespace engine::test
