/*
 * Checks two singleton bases that come by their instance in different ways. S_SingletonBaby
 * searches the scene when asked and makes an object if there is none, while its FindInstance only
 * searches. Singleton hands out the instance that woke last and gives null when there is none.
 * What they record can outlast an object, a scene or a whole TestWorld, so the tests cover each of
 * these ends.
 */
#include <gtest/gtest.h>

#include "Scripts/Pattern/S_SingletonBaby.h"
#include "TqExtension/Scripts/Common/Singleton.h"
#include "engine/testing/TestWorld.h"

using engine::Object;
using engine::testing::TestWorld;

class BabyThing : public S_SingletonBaby<BabyThing> {};

// Asks for itself while waking, which runs inside Instance() when it is made on demand.
class SelfAskingThing : public S_SingletonBaby<SelfAskingThing> {
public:
    SelfAskingThing* seenAtWake = nullptr;

protected:
    // Awake runs before the outer Instance() call has returned. The nested call has to find this
    // very object; if it made another, that one would wake and ask again without end.
    void Awake() override { seenAtWake = Instance(); }
};

class KitThing : public Singleton<KitThing> {
public:
    KitThing* seenAtSetUp = nullptr;
    // Counts the calls, so that a test can tell a single set-up from a repeated one.
    int setUps = 0;

protected:
    void SetUp() override {
        seenAtSetUp = Instance();
        ++setUps;
    }
};

TEST(S_SingletonBaby, FindsTheFirstInTheSceneAndKeepsIt) {
    TestWorld world;
    auto* a = world.Create("a").AddComponent<BabyThing>();
    world.Create("b").AddComponent<BabyThing>();
    EXPECT_EQ(BabyThing::Instance(), a);
    EXPECT_EQ(BabyThing::Instance(), a);
}

TEST(S_SingletonBaby, FindsAgainOnceTheRecordedOneIsDestroyed) {
    TestWorld world;
    auto* a = world.Create("a").AddComponent<BabyThing>();
    auto* b = world.Create("b").AddComponent<BabyThing>();
    EXPECT_EQ(BabyThing::Instance(), a);
    Object::Destroy(&a->gameObject());
    // Once this frame has run the object is gone, and the recorded pointer must no longer be used.
    // The new search then finds b.
    world.Frames(1);
    EXPECT_EQ(BabyThing::Instance(), b);
}

TEST(S_SingletonBaby, MakesAnObjectNamedAfterTheTypeWhenNoneExists) {
    TestWorld world;
    BabyThing* made = BabyThing::Instance();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->gameObject().name, "BabyThing");
    EXPECT_EQ(BabyThing::Instance(), made);
}

TEST(S_SingletonBaby, ATypeAskingForItselfWhileWakingGetsItself) {
    TestWorld world;
    SelfAskingThing* made = SelfAskingThing::Instance();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->seenAtWake, made);
}

TEST(S_SingletonBaby, AnInstanceFromAnEarlierWorldIsNotHandedOut) {
    // Points into a world that ends with the inner block, so it must not be read after that. The
    // test goes on to check that the record left behind is not returned in the second world.
    BabyThing* old = nullptr;
    {
        TestWorld world;
        old = BabyThing::Instance();
        ASSERT_NE(old, nullptr);
    }
    TestWorld world;
    auto* fresh = world.Create("fresh").AddComponent<BabyThing>();
    EXPECT_EQ(BabyThing::Instance(), fresh);
    EXPECT_EQ(BabyThing::FindInstance(), fresh);
}

TEST(S_SingletonBaby, FindInstanceNeverMakesOne) {
    TestWorld world;
    EXPECT_EQ(BabyThing::FindInstance(), nullptr);
    // Asks the engine directly, so the result does not rest on FindInstance's own answer.
    EXPECT_EQ(world.engine().FindObjectOfType<BabyThing>(), nullptr);
}

TEST(Singleton, WakingRecordsTheInstanceAndTheLastToWakeWins) {
    TestWorld world;
    EXPECT_EQ(KitThing::Instance(), nullptr);
    auto* a = world.Create("a").AddComponent<KitThing>();
    EXPECT_EQ(KitThing::Instance(), a);
    EXPECT_EQ(a->seenAtSetUp, a);  // recorded before SetUp
    EXPECT_EQ(a->setUps, 1);
    auto* b = world.Create("b").AddComponent<KitThing>();
    EXPECT_EQ(KitThing::Instance(), b);
}

TEST(Singleton, KeepsItsObjectAcrossSceneLoadsWhenConfigured) {
    TestWorld world;
    engine::Engine& e = world.engine();
    e.RegisterScene(1, "MainScene", [](engine::Engine&) {});

    e.BeginBatch();
    auto* kept = world.Create("kept").AddComponent<KitThing>();
    // Set before EndBatch, so that the choice is already made when the batch closes and the
    // component goes into use.
    kept->isDontDestroyOnLoad = true;
    e.EndBatch();
    auto* plain = world.Create("plain").AddComponent<BabyThing>();
    // A Ref can still be tested after its target is destroyed, which a raw pointer cannot. The
    // plain object serves as the control: its loss shows that the load really cleared the scene.
    engine::Ref<BabyThing> plainRef(plain);

    e.LoadScene(1);
    world.Frames(2);
    EXPECT_EQ(KitThing::Instance(), kept);
    EXPECT_FALSE(plainRef);
}

TEST(Singleton, UnkeptInstanceIsGoneAfterASceneLoad) {
    TestWorld world;
    engine::Engine& e = world.engine();
    e.RegisterScene(1, "MainScene", [](engine::Engine&) {});
    // Leaves isDontDestroyOnLoad as it is by default, so the load takes this instance away and
    // Instance() has to return null, not a stale pointer.
    world.Create("a").AddComponent<KitThing>();
    e.LoadScene(1);
    world.Frames(1);
    EXPECT_EQ(KitThing::Instance(), nullptr);
}
