// The guide's hole mask, the image with a hole, the reward flight and the bubble.

#include <gtest/gtest.h>

#include "BoardFixture.h"
#include "engine/Tween.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/WidgetSystem.h"
#include "ui/HollowOutMask.h"
#include "ui/ImageWithHole.h"
#include "game/BoardSpaceShip.h"
#include "ui/SpaceShipFlight.h"
#include "ui/UIBtnBubble.h"
#include "ui/UIRewardAnimation.h"

namespace boardtest {
namespace {

using BoardWidgets = BoardFixture;

// Whether a triangle of the mesh covers the point.
bool Covers(const engine::Mesh& mesh, engine::Vec2 p) {
    // Three indices make one triangle. The bound i + 2 keeps a leftover index or two at the end
    // from being read as one.
    for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        const auto& a = mesh.vertices[mesh.indices[i]].position;
        const auto& b = mesh.vertices[mesh.indices[i + 1]].position;
        const auto& c = mesh.vertices[mesh.indices[i + 2]].position;
        // The sign tells on which side of the line from p0 to p1 the point lies, and zero means on
        // the line.
        auto side = [](engine::Vec2 p0, engine::Vec2 p1, engine::Vec2 q) {
            return (p1.x - p0.x) * (q.y - p0.y) - (p1.y - p0.y) * (q.x - p0.x);
        };
        const float d1 = side(a, b, p), d2 = side(b, c, p), d3 = side(c, a, p);
        // The point is outside when the signs are mixed. Accepting all positive or all negative
        // makes the test independent of the winding, and points on an edge count as covered.
        if (!((d1 < 0 || d2 < 0 || d3 < 0) && (d1 > 0 || d2 > 0 || d3 > 0))) return true;
    }
    return false;
}

TEST_F(BoardWidgets, HollowOutMaskPassesTapsOnlyInsideTheHole) {
    engine::WidgetSystem widgets;  // screen 720 x 1280 at the reference scale
    engine::Node* canvas = Scene().CreateNode("Canvas");
    canvas->rect.sizeDelta = {720, 1280};
    engine::Node* maskNode = canvas->AddChild("Mask");
    // Anchors at opposite corners with no extra size stretch the mask over the whole canvas.
    maskNode->rect.anchorMin = {0, 0};
    maskNode->rect.anchorMax = {1, 1};
    maskNode->rect.sizeDelta = {0, 0};
    auto* mask = maskNode->AddComponent<HollowOutMask>();
    engine::Node* target = maskNode->AddChild("Target");
    target->rect.sizeDelta = {100, 120};
    target->rect.anchoredPosition = {200, -300};
    Frames(1);

    mask->SetTarget(nullptr);
    // True means that the mask takes the tap itself, so without a target nothing below it can be
    // reached.
    EXPECT_TRUE(mask->IsRaycastLocationValid({360, 640}));
    mask->Rebuild();
    EXPECT_EQ(mask->GetMesh().vertices.size(), 4u) << "a plain cover without a target";

    mask->SetTarget(target);
    // Half of 100 x 120 around (200, -300) gives x from 150 to 250 and y from -360 to -240,
    // measured from the middle of the mask.
    EXPECT_EQ(mask->TargetMin(), (engine::Vec3{150, -360, 0}));
    EXPECT_EQ(mask->TargetMax(), (engine::Vec3{250, -240, 0}));
    // Taps are given from the screen's corner, so 360 and 640 are added to the centred positions.
    // The near point lies 70 above the target's middle, 10 beyond its half height of 60.
    const engine::Vec2 inside{360 + 200, 640 - 300}, outside{360, 640}, nearEdge{360 + 200, 640 - 300 + 70};
    EXPECT_FALSE(mask->IsRaycastLocationValid(inside)) << "the tap reaches the target";
    EXPECT_TRUE(mask->IsRaycastLocationValid(outside));
    EXPECT_TRUE(mask->IsRaycastLocationValid(nearEdge));

    // The band covers everything but the hole.
    mask->Rebuild();
    const auto& mesh = mask->GetMesh();
    auto covered = [&](engine::Vec2 p) { return Covers(mesh, p); };
    EXPECT_FALSE(covered({200, -300}));
    EXPECT_TRUE(covered({0, 0}));
    EXPECT_TRUE(covered({200, -200}));
    EXPECT_TRUE(covered({-350, 630}));

    // The hole follows its target on the next frame.
    target->rect.anchoredPosition = {-100, 100};
    Frames(1);
    EXPECT_EQ(mask->TargetMin(), (engine::Vec3{-150, 40, 0}));
    // The place that let taps through before the target moved is closed again; a hole kept from
    // the old position would fail here.
    EXPECT_TRUE(mask->IsRaycastLocationValid(inside));
}

// The hole fits a rounded picture inside the target: its insets and corners follow the
// target's scale, and taps still pass anywhere in the target's rect.
TEST_F(BoardWidgets, HollowOutMaskRoundsAndInsetsItsHoleAtTheTargetsScale) {
    engine::WidgetSystem widgets;
    engine::Node* canvas = Scene().CreateNode("Canvas");
    canvas->rect.sizeDelta = {720, 1280};
    engine::Node* maskNode = canvas->AddChild("Mask");
    maskNode->rect.anchorMin = {0, 0};
    maskNode->rect.anchorMax = {1, 1};
    maskNode->rect.sizeDelta = {0, 0};
    auto* mask = maskNode->AddComponent<HollowOutMask>();
    engine::Node* target = maskNode->AddChild("Target");
    target->rect.sizeDelta = {88, 96};
    target->SetLocalScale({2, 2, 1});  // the box: -88..88 x -96..96
    Frames(1);
    // At scale 2 the insets double: 6 left and right, 4 at the bottom and 2 at the top. The hole
    // runs from -82 to 82 and from -92 to 94, with corners of radius 30.
    mask->SetHoleShape({3, 2}, {3, 1}, 15);
    mask->SetTarget(target);
    EXPECT_EQ(mask->TargetMax(), (engine::Vec3{88, 96, 0})) << "the box is the target's rect";
    mask->Rebuild();
    const auto& mesh = mask->GetMesh();
    struct Case {
        engine::Vec2 p;
        bool covered;
        const char* what;
    };
    // The points lie close to either side of the edge. The top left corner is rounded about (-52,
    // 64): (-80, 90) is 38 away and covered, while (-60, 70) is 10 away and open.
    for (const Case& c : {Case{{0, 0}, false, "the middle"},
                          Case{{-85, 0}, true, "inside the rect, in the left inset"},
                          Case{{-80, 0}, false, "inside the inset edge"},
                          Case{{0, 95}, true, "in the top inset"},
                          Case{{0, -93}, true, "in the bottom inset"},
                          Case{{-80, 90}, true, "the rect's corner, outside the rounding"},
                          Case{{80, -88}, true, "another corner"},
                          Case{{-60, 70}, false, "inside the rounding"}})
        EXPECT_EQ(Covers(mesh, c.p), c.covered) << c.what;
    // The mesh covers this point, yet the tap passes. Drawing uses the inset, rounded shape, while
    // taps go by the target's plain rect.
    EXPECT_FALSE(mask->IsRaycastLocationValid({360 - 86, 640 + 94})) << "a tap in the rect's corner still passes";

    // An inset past the middle closes the hole without a fold.
    mask->SetHoleShape({60, 0}, {60, 0}, 15);
    mask->Rebuild();
    EXPECT_TRUE(Covers(mask->GetMesh(), {0, 0}));
}

TEST_F(BoardWidgets, ImageWithHoleFramesADefaultHoleInEightQuads) {
    engine::Node* node = Scene().CreateNode("Framed");
    node->rect.sizeDelta = {400, 600};
    auto* image = node->AddComponent<ImageWithHole>();
    Frames(1);
    image->Rebuild();
    const auto& mesh = image->GetMesh();
    // Eight quads of four corners make 32 vertices, and two triangles per quad make 48 indices.
    // Nothing is drawn in the middle.
    ASSERT_EQ(mesh.vertices.size(), 32u);
    EXPECT_EQ(mesh.indices.size(), 48u);
    // The first quad: lower-left corner of the rect to the hole's lower-left corner.
    EXPECT_EQ(mesh.vertices[0].position, (engine::Vec2{-200, -300}));
    EXPECT_EQ(mesh.vertices[2].position, (engine::Vec2{-50, -100}));
    for (const auto& v : mesh.vertices) {
        // The default hole is 100 x 200 around the middle. The comparison is strict, since the
        // frame's inner vertices lie exactly on its edge.
        const bool inHole = v.position.x > -50 && v.position.x < 50 && v.position.y > -100 && v.position.y < 100;
        EXPECT_FALSE(inHole);
    }
}

TEST_F(BoardWidgets, RewardFlightGoesToItsCounterShrinksAndHides) {
    auto* flight = Manager().GetUIComponent<UIRewardAnimation>(UIName::UIRewardAnimation);
    ASSERT_NE(flight, nullptr);
    engine::Node& icon = flight->imgRewardIcon->GetNode();
    EXPECT_FALSE(icon.ActiveSelf());
    flight->SetIconId(2);
    EXPECT_TRUE(icon.ActiveSelf());
    Seconds(1.1);
    EXPECT_FALSE(flight->GetNode().ActiveSelf());
    EXPECT_NEAR(icon.Position().x, flight->trsPaypalPoint->Position().x, 0.01);
    EXPECT_NEAR(icon.LocalScale().x, 0, 1e-4);

    // Asking for the screen again resets it: the icon returns to its start at full size and
    // hidden. Without that the next flight would begin at the last counter, shrunk to nothing.
    Manager().GetUIComponent(UIName::UIRewardAnimation);
    EXPECT_EQ(icon.Position(), flight->iconStartPosition);
    EXPECT_EQ(icon.LocalScale(), (engine::Vec3{1, 1, 1}));
    EXPECT_FALSE(icon.ActiveSelf());

    struct Case {
        int id;
        const char* icon;
        engine::Node* to;
    } cases[] = {{1, "Coin", flight->trsCoinPoint},     {3, "Refresh", flight->trsRefreshPoint},
                 {4, "Prompt", flight->trsPromptPoint}, {5, "Return", flight->trsReturnPoint},
                 {9, "Coin", flight->trsCoinPoint}};
    // Each id is flown to its own counter after a reset. Id 9 is none of the known ones and falls
    // back to the coin's icon and target, but without a sound.
    for (const Case& c : cases) {
        EXPECT_EQ(UIRewardAnimation::FlightOf(c.id).icon, c.icon) << c.id;
        Manager().GetUIComponent(UIName::UIRewardAnimation);
        flight->SetIconId(c.id);
        Seconds(1.1);
        EXPECT_NEAR(icon.Position().y, c.to->Position().y, 0.01) << c.id;
    }
    EXPECT_EQ(UIRewardAnimation::FlightOf(9).sound, "");
    EXPECT_EQ(UIRewardAnimation::FlightOf(1).sound, "GetCoin");
}

TEST_F(BoardWidgets, BubbleTurnsBackAtTheEdges) {
    engine::Node* node = Scene().CreateNode("Bubble");
    auto* bubble = node->AddComponent<UIBtnBubble>();
    Frames(2);
    // Well beyond the left limit of -180, so the first step has to turn the bubble to the right.
    // The new speed is random, which is why a range of 20 to 100 is checked.
    node->SetLocalPosition({-200, 0, 0});
    for (int i = 0; i < 5; ++i) {
        bubble->Drift(0.02f);
        if (node->LocalPosition().x <= -180) {
            EXPECT_GE(bubble->velocity.x, 20);
            EXPECT_LE(bubble->velocity.x, 100);
        }
    }
    // Too high at 40, so the bubble must turn downwards at 10 to 50. The turn starts the countdown
    // again at 5, and the same step already takes its 0.02 off.
    node->SetLocalPosition({0, 40, 0});
    bubble->Drift(0.02f);
    EXPECT_LE(bubble->velocity.y, -10);
    EXPECT_GE(bubble->velocity.y, -50);
    EXPECT_FLOAT_EQ(bubble->time, 5 - 0.02f);
}

TEST_F(BoardWidgets, TheBoardShipWaitsWhileAPopUpOrTheHomeScreenCoversTheBoard) {
    UIMain& b = OpenBoard(12);
    engine::Node* node = b.GetNode().Find("SpaceShip");
    ASSERT_NE(node, nullptr);
    ASSERT_NE(node->GetComponent<BoardSpaceShip>(), nullptr);
    auto* flight = node->GetComponent<SpaceShipFlight>();
    ASSERT_TRUE(flight && flight->mayCross);
    // The ship asks this callback before it crosses. An open pause screen makes it say no, and
    // closing the screen allows crossings again.
    EXPECT_TRUE(flight->mayCross());
    Manager().OpenUI(UIName::UIPause);
    EXPECT_FALSE(flight->mayCross());
    Manager().CloseUI(UIName::UIPause);
    EXPECT_TRUE(flight->mayCross());
    flight->CrossNow();
    Seconds(1);
    // A tap in the middle of a crossing ends it and puts the ship back at its start, ready for the
    // next one.
    node->GetComponent<BoardSpaceShip>()->OnTap();
    Frames(1);
    EXPECT_FALSE(flight->Crossing());
    EXPECT_EQ(node->LocalPosition(), flight->StartPosition());
}

}  // namespace
}  // namespace boardtest
