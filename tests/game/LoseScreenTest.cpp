// The lose screen shows the tiles that filled the tray, in the tray's order.

#include <gtest/gtest.h>

#include <fmt/format.h>

#include "BoardFixture.h"
#include "data/SkinArt.h"
#include "engine/gfx/Sprite.h"
#include "engine/widgets/Image.h"
#include "game/UILevelFailde.h"

namespace boardtest {
namespace {

class LoseScreen : public BoardFixture {
protected:
    // The faces the lose screen shows, left to right, by the pictures of its active tiles.
    static std::vector<std::string> Shown(engine::Node& tiles) {
        // The x position comes first in each pair, so the sort below orders the faces from left to
        // right whatever order the children are in.
        std::vector<std::pair<float, std::string>> shown;
        for (auto& tile : tiles.Children())
            if (tile->ActiveSelf())
                shown.emplace_back(tile->rect.anchoredPosition.x,
                                   tile->GetComponent<engine::Image>()->GetSprite()->Name());
        std::sort(shown.begin(), shown.end());
        std::vector<std::string> names;
        for (auto& [x, name] : shown) names.push_back(name);
        return names;
    }
    // Goes from face number to art path to loaded sprite, so expected and shown faces are compared
    // by the same sprite names.
    static std::string Picture(int face) {
        return engine::Sprite::Load(SkinArt::Picture(fmt::format("cube_{0}", face)))->Name();
    }
};

TEST_F(LoseScreen, ItShowsTheFullTraysTilesInOrderAndFewerCentred) {
    UIMain& b = OpenBoard(12);
    FillTrayDistinct(7);
    Frames(2);
    ASSERT_TRUE(Active(UIName::UILevelFailde));
    auto* lose = Screen<UILevelFailde>(UIName::UILevelFailde);
    engine::Node* tiles = lose->BG->Find("imgTiles");
    ASSERT_NE(tiles, nullptr);
    std::vector<std::string> expected;
    for (TileId t : b.model.TrayCubes()) expected.push_back(Picture(b.model.Face(t)));
    ASSERT_EQ(expected.size(), 7u);
    EXPECT_EQ(Shown(*tiles), expected);

    // If both faces had the same picture, a swapped pair would pass the next check unnoticed.
    ASSERT_NE(Picture(5), Picture(9));
    lose->ShowTrayTiles({5, 9});
    EXPECT_EQ(Shown(*tiles), (std::vector<std::string>{Picture(5), Picture(9)}));
    // The start values lie outside any real position, so the first active tile replaces both.
    // Tiles at -50 and 50 give left == -right, which is a row centred on zero.
    float left = 1e9f, right = -1e9f;
    for (auto& tile : tiles->Children())
        if (tile->ActiveSelf()) left = std::min(left, tile->rect.anchoredPosition.x), right = std::max(right, tile->rect.anchoredPosition.x);
    EXPECT_FLOAT_EQ(left, -right) << "centred";
    // An empty list must also hide the two tiles left by the call before.
    lose->ShowTrayTiles({});
    EXPECT_TRUE(Shown(*tiles).empty());
}

}  // namespace
}  // namespace boardtest
