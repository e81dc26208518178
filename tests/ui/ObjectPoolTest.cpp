/*
 * Checks how ObjectPool hands out copies of a template and takes them back. GetObject reuses an
 * idle copy or makes a new one, and PutObject returns it after a delay, during a later engine
 * step. Whether a returned copy is kept or destroyed depends on the maximum count at the time of
 * the put. Idle copies are counted under the template's name.
 */
#include "../engine/EngineFixture.h"
#include "engine/Template.h"
#include "ui/ObjectPool.h"

using namespace engine;

namespace {

class Pool : public enginetest::EngineTest {
protected:
    ObjectPool* pool = scene.CreateNode("ObjectPool")->AddComponent<ObjectPool>();
    std::shared_ptr<const Template> prefab = Template::Parse(R"({"name": "ItemCube"})", "test/ItemCube");
};

}  // namespace

TEST_F(Pool, CopiesAreNamedLikeTheTemplateAndReturnedCopiesAreReused) {
    EXPECT_EQ(ObjectPool::me(), pool);
    Node* a = pool->GetObject(prefab, {1, 2, 0}, 0);
    Node* b = pool->GetObject(prefab, {3, 4, 0}, 0);
    ASSERT_TRUE(a && b);
    EXPECT_NE(a, b);
    EXPECT_EQ(a->Name(), "ItemCube");
    EXPECT_EQ(b->Name(), "ItemCube");
    pool->PutObject(a, 0);
    EXPECT_TRUE(a->ActiveSelf());  // after the delay, not at once
    engine.Step();
    EXPECT_FALSE(a->ActiveSelf());
    Node* again = pool->GetObject(prefab, {9, 8, 0}, 45);
    // A reused copy has to be activated again and given the new position and rotation, not those
    // of its earlier use.
    EXPECT_EQ(again, a);
    EXPECT_TRUE(again->ActiveSelf());
    EXPECT_EQ(again->Position(), (Vec3{9, 8, 0}));
    EXPECT_FLOAT_EQ(again->Rotation(), 45);
}

TEST_F(Pool, MaxCountIsComparedWhenTheObjectIsPut) {
    pool->SetMaxCount(1);
    Node* a = pool->GetObject(prefab, {}, 0);
    Node* b = pool->GetObject(prefab, {}, 0);
    Node* c = pool->GetObject(prefab, {}, 0);
    // Taken while c is alive: the reference turns false once the node is destroyed, when the raw
    // pointer may no longer be used.
    NodeRef cRef = c->Ref();
    // Both puts happen while nothing is idle yet, so both pass the limit of 1 and two copies end
    // up idle. c is put with two already idle and is destroyed.
    pool->PutObject(a, 0.04f);
    pool->PutObject(b, 0.04f);
    engine.StepFrames(3);
    EXPECT_EQ(pool->IdleCount("ItemCube"), 2);
    pool->PutObject(c, 0);
    engine.StepFrames(2);
    EXPECT_FALSE(cRef);
}

TEST_F(Pool, NegativeMaxCountReadsZeroAndDestroysEveryReturn) {
    pool->SetMaxCount(-5);
    EXPECT_EQ(pool->MaxCount(), 0);
    NodeRef ref = pool->GetObject(prefab, {}, 0)->Ref();
    pool->PutObject(ref.Get(), 0);
    engine.StepFrames(2);
    EXPECT_FALSE(ref);
}

TEST_F(Pool, PreloadFillsTheQueueWithInactiveCopies) {
    pool->Preload(prefab, 3);
    EXPECT_EQ(pool->IdleCount("ItemCube"), 3);
    Node* n = pool->GetObject(prefab, {}, 0);
    EXPECT_TRUE(n->ActiveSelf());
    EXPECT_EQ(pool->IdleCount("ItemCube"), 2);
}

TEST_F(Pool, ObjectWithoutAPoolIsAnError) {
    Node* stranger = scene.CreateNode("Stranger");
    pool->PutObject(stranger, 0);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "\"Stranger\""));
    // The refused node isn't hidden or destroyed later either.
    engine.Step();
    EXPECT_TRUE(stranger->ActiveSelf());
}

TEST_F(Pool, CopyDestroyedWhileIdleIsSkipped) {
    Node* a = pool->GetObject(prefab, {}, 0);
    pool->PutObject(a, 0);
    engine.Step();
    // Leaves a dead entry in the idle queue, which GetObject has to pass over. The pointer a
    // dangles from here on, so the checks look only at b.
    a->DestroyImmediate();
    Node* b = pool->GetObject(prefab, {}, 0);
    ASSERT_TRUE(b);
    EXPECT_TRUE(b->ActiveInHierarchy());
}
