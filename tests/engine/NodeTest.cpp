/*
 * Checks the node tree: lookup by path, sibling order, parenting, inherited activity, layout from
 * anchors, world conversions, delayed destruction and component lookup. The tests build small
 * trees in the fixture's scene and compare pointers, sizes and positions. The local position and
 * the anchored position describe the same place, so a change to one shows up in the other.
 */
#include "EngineFixture.h"
#include "engine/Scene.h"

using namespace engine;
using enginetest::EngineTest;

namespace {

class Nodes : public EngineTest {};

void ExpectNear(Vec3 a, Vec3 b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

}  // namespace

TEST_F(Nodes, FindBySlashPathSiblingOrderAndLastSibling) {
    Node* bg = scene.CreateNode("BG");
    Node* close = bg->AddChild("btnClose");
    Node* title = bg->AddChild("txtTitle");
    title->SetActive(false);
    EXPECT_EQ(scene.Find("BG/btnClose"), close);
    EXPECT_EQ(bg->Find("txtTitle"), title);  // inactive nodes are found
    // Names are matched with their case, and a path that breaks off on the way gives null.
    EXPECT_EQ(scene.Find("BG/btnclose"), nullptr);
    EXPECT_EQ(scene.Find("BG/missing/x"), nullptr);
    EXPECT_EQ(close->Path(), "BG/btnClose");
    EXPECT_EQ(close->Parent(), bg);
    EXPECT_EQ(bg->Parent(), nullptr);
    close->SetAsLastSibling();
    EXPECT_EQ(bg->Child(0), title);
    EXPECT_EQ(close->SiblingIndex(), 1);
    close->SetAsFirstSibling();
    EXPECT_EQ(bg->Child(0), close);
}

TEST_F(Nodes, ReparentingRefusesCyclesAndCanKeepTheWorldPlace) {
    Node* a = scene.CreateNode("A");
    Node* b = a->AddChild("B");
    // B lies below A, so this would close a loop. The call changes nothing and logs one error.
    a->SetParent(b);
    EXPECT_EQ(a->Parent(), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error), 1);

    Node* moved = scene.CreateNode("M");
    moved->SetLocalPosition({30, 40, 0});
    b->SetLocalPosition({10, 10, 0});
    b->SetLocalScale({2, 2, 1});
    // B sits at (10, 10) with scale 2, so the local position becomes (30 - 10) / 2 = 10 and (40 -
    // 10) / 2 = 15, and the local scale is halved to keep the world scale at 1.
    moved->SetParent(b, WorldPositionStays::Yes);
    ExpectNear(moved->Position(), {30, 40, 0});
    ExpectNear(moved->LocalPosition(), {10, 15, 0});
    ExpectNear(moved->LossyScale(), {1, 1, 1});
}

TEST_F(Nodes, ActiveInHierarchyFollowsAncestors) {
    Node* a = scene.CreateNode("A");
    Node* c = a->AddChild("B")->AddChild("C");
    a->SetActive(false);
    EXPECT_TRUE(c->ActiveSelf());
    EXPECT_FALSE(c->ActiveInHierarchy());
    Node* other = scene.CreateNode("O");
    // Leaving the inactive A is enough, as C's own flag was true all along.
    c->SetParent(other);
    EXPECT_TRUE(c->ActiveInHierarchy());
}

TEST_F(Nodes, AnchorsPivotAndSizeGiveTheLayout) {
    Node* canvas = scene.CreateNode("Canvas");
    canvas->rect.sizeDelta = {720, 1280};
    Node* bar = canvas->AddChild("Bar");
    // stretched across the top, 100 high, pivot at its top edge
    bar->rect.anchorMin = {0, 1};
    bar->rect.anchorMax = {1, 1};
    bar->rect.pivot = {0.5f, 1};
    bar->rect.sizeDelta = {-20, 100};
    bar->rect.anchoredPosition = {0, -10};
    // The anchors span the full width, so the size is 720 - 20 = 700 wide. They meet vertically,
    // so the height is just 100.
    EXPECT_EQ(bar->Size(), (Vec2{700, 100}));
    // The canvas's top edge is at 1280 / 2 = 640, and the anchored offset of -10 gives 630.
    ExpectNear(bar->LocalPosition(), {0, 630, 0});
    Rect world = bar->WorldRect();
    // Half of 700 lies left of the centre, and with the pivot on the top edge the bottom is 630 -
    // 100 = 530.
    EXPECT_NEAR(world.x, -350, 1e-3);
    EXPECT_NEAR(world.y, 530, 1e-3);
    // the canvas grows: the bar keeps its margins
    canvas->rect.sizeDelta = {800, 1280};
    EXPECT_EQ(bar->Size(), (Vec2{780, 100}));
    // setting the local position goes back into anchoredPosition
    bar->SetLocalPosition({5, 600, 0});
    // Measured from the anchor at 640, a local height of 600 is -40.
    EXPECT_EQ(bar->rect.anchoredPosition, (Vec2{5, -40}));
}

TEST_F(Nodes, WorldConversionsWithRotationAndScale) {
    Node* p = scene.CreateNode("P");
    p->SetLocalRotation(90);
    p->SetLocalScale({2, 2, 1});
    Node* c = p->AddChild("C");
    c->SetLocalPosition({10, 0, 0});
    // The parent doubles (10, 0) to (20, 0), and its quarter turn anticlockwise takes that to (0,
    // 20).
    ExpectNear(c->Position(), {0, 20, 0});
    ExpectNear(c->InverseTransformPoint(c->TransformPoint({3, 4, 0})), {3, 4, 0});
    EXPECT_FLOAT_EQ(c->Rotation(), 90);
    c->SetRotation(450);
    // The parent's 90 is taken off, 450 - 90 = 360, and the result is not wrapped to 0.
    EXPECT_FLOAT_EQ(c->LocalRotation(), 360);
}

TEST_F(Nodes, DelayedDestroyAndComponentLookups) {
    struct A : Component {};
    struct B : A {};
    Node* n = scene.CreateNode("N");
    n->AddChild("Child")->AddComponent<B>();
    // A lookup by base type finds the derived B on the child, while GetComponent looks only at the
    // node itself.
    EXPECT_NE(n->GetComponentInChildren<A>(), nullptr);
    EXPECT_EQ(n->GetComponent<A>(), nullptr);
    std::vector<A*> all;
    n->GetComponentsInChildren(all);
    EXPECT_EQ(all.size(), 1u);
    EXPECT_NE(scene.FindComponent<B>(), nullptr);
    NodeRef ref = n->Ref();
    n->Destroy(0.1f);
    // Four frames of 0.02 make 0.08 seconds, short of the 0.1 asked for; two more make 0.12 and
    // pass it.
    engine.StepFrames(4);
    EXPECT_TRUE(ref);
    engine.StepFrames(2);
    EXPECT_FALSE(ref);
}
