/*
 * Exercises scene loading, subsystem order and engine teardown. The scene tests register builder
 * callbacks by index and name, ask for a load, and then run frames through a TestWorld, because a
 * requested load is served only while a frame runs. Marker counts OnDestroy calls in a static that
 * outlives an engine, so a test that reads the count has to reset it first. The later tests
 * create, destroy or load from inside lifecycle callbacks and check that no object is left in the
 * wrong scene and no request is lost.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/testing/TestWorld.h"

using namespace engine;
using engine::testing::TestWorld;

namespace {
struct Marker : Component {
    // Static, so the count can still be read after the objects and their engine are gone; it also
    // carries over from one test to the next.
    static inline int destroyed = 0;
    void OnDestroy() override { ++destroyed; }
};

// The builder of scene 1 keeps the pointer and writes through it whenever that scene is built, so
// the counter must live as long as loads can run.
void RegisterTwoScenes(Engine& e, int* builds) {
    e.RegisterScene(0, "Boot", [](Engine& en) { en.CreateObject("bootThing").AddComponent<Marker>(); });
    e.RegisterScene(1, "MainScene", [builds](Engine& en) {
        ++*builds;
        en.CreateObject("mainThing").AddComponent<Marker>();
    });
}
}  // namespace

TEST(Scenes, AsyncLoadHoldsAtNinetyPercentUntilActivationIsAllowed) {
    TestWorld world;
    Engine& e = world.engine();
    int builds = 0;
    RegisterTwoScenes(e, &builds);
    e.LoadScene(0);
    world.Frames(1);
    ASSERT_NE(e.Find("bootThing"), nullptr);

    // Reset once bootThing exists, so the single destruction expected at the end is bootThing's;
    // mainThing's marker is still alive at that point.
    Marker::destroyed = 0;
    auto op = e.LoadSceneAsync(1);
    // Set before a frame runs, so the load has no chance to activate first.
    op->allowSceneActivation = false;
    world.Frames(10);
    // A held load parks at 0.9 and stays there however many frames pass. The builder has not run,
    // so the new scene's objects do not exist yet.
    EXPECT_FLOAT_EQ(op->progress, 0.9f);
    EXPECT_FALSE(op->isDone);
    EXPECT_EQ(builds, 0);
    op->allowSceneActivation = true;
    // One frame is enough once activation is allowed: the old objects go, the builder runs and the
    // operation is marked done.
    world.Frames(1);
    EXPECT_TRUE(op->isDone);
    EXPECT_EQ(builds, 1);
    EXPECT_EQ(e.activeScene().name(), "MainScene");
    EXPECT_EQ(e.activeScene().buildIndex(), 1);
    EXPECT_EQ(e.Find("bootThing"), nullptr);
    EXPECT_NE(e.Find("mainThing"), nullptr);
    EXPECT_EQ(Marker::destroyed, 1);
}

TEST(Scenes, PersistentObjectsSurviveAndReloadByNameRebuilds) {
    TestWorld world;
    Engine& e = world.engine();
    int builds = 0;
    RegisterTwoScenes(e, &builds);
    e.LoadScene("MainScene");
    world.Frames(1);
    Object& keeper = e.CreateObject("keeper");
    Object& keeperChild = e.CreateObject("keeperChild", &keeper.transform());
    Object::DontDestroyOnLoad(&keeperChild);  // keeps the whole root
    // A Ref turns false when its object is destroyed, so it can be tested after the reload, where
    // a plain reference could not.
    Ref<Object> first = e.Find("mainThing");
    e.LoadScene("MainScene");
    EXPECT_TRUE(first);  // reload happens at the end of the frame
    world.Frames(1);
    EXPECT_FALSE(first);
    // One build for the first load and one for the reload: loading the scene that is already
    // active is not skipped.
    EXPECT_EQ(builds, 2);
    EXPECT_NE(e.Find("keeper"), nullptr);
    EXPECT_NE(e.Find("keeperChild"), nullptr);
    EXPECT_NE(e.Find("mainThing"), nullptr);
    // Only the child was passed to DontDestroyOnLoad, yet its root has moved to the persistent
    // scene too.
    EXPECT_TRUE(keeper.scene()->persistent());
}

TEST(Scenes, UnknownSceneIsReportedNotFatal) {
    TestWorld world;
    // Index 9 is not registered. The caller still gets an operation it can dereference, but it
    // does not complete.
    auto op = world.engine().LoadSceneAsync(9);
    world.engine().LoadScene("Nowhere");
    world.Frames(3);
    EXPECT_FALSE(op->isDone);
    EXPECT_TRUE(world.Logged("no scene"));
}

TEST(Subsystems, RunByOrderThenCreationAndHearOfSceneUnloads) {
    // Static because the member functions of a local struct cannot use the enclosing function's
    // automatic variables. That is also why it is cleared below: it would keep its entries if the
    // test ran twice in one process.
    static std::vector<std::string> ran;
    struct Late : Subsystem {
        explicit Late(Engine&) {}
        std::uint32_t phases() const override { return PhaseBit(FramePhase::Tweens); }
        void RunPhase(FramePhase) override { ran.push_back("late"); }
    };
    struct Early : Subsystem {
        explicit Early(Engine&) {}
        int unloads = 0;
        std::uint32_t phases() const override { return PhaseBit(FramePhase::Tweens); }
        // Below Late's default order. Late is created first, so creation order alone would give
        // "late", "early".
        int order() const override { return -1; }
        void RunPhase(FramePhase) override { ran.push_back("early"); }
        void OnSceneUnloaded() override { ++unloads; }
    };
    ran.clear();
    TestWorld world;
    world.engine().GetSubsystem<Late>();
    auto& early = world.engine().GetSubsystem<Early>();
    world.Frames(1);
    EXPECT_EQ(ran, (std::vector<std::string>{"early", "late"}));
    // A null builder makes an empty scene; loading it still unloads the scene that was active
    // before.
    world.engine().RegisterScene(0, "A", nullptr);
    world.engine().LoadScene(0);
    world.Frames(1);
    EXPECT_EQ(early.unloads, 1);
}

namespace {
// On its way out, leaves debris behind and may take a persistent object with it.
struct Spawner : Component {
    // Several spawners may name the same victim, so Destroy can be called again on an object
    // already given up.
    Object* persistentVictim = nullptr;
    void OnDestroy() override {
        engine().CreateObject("debris").AddComponent<Marker>();
        if (persistentVictim) Object::Destroy(persistentVictim);
        // The sparks are made and destroyed while the engine is itself removing objects. Four
        // spawners add 4 debris and 32 sparks in the middle of one unload.
        for (int i = 0; i < 8; ++i) Object::Destroy(&engine().CreateObject("spark"));
    }
};
}  // namespace

// Teardown callbacks of the old scene may spawn or destroy objects while the scene is
// being replaced; nothing of the old scene may survive into the new one.
TEST(Scenes, ObjectsMadeOrDestroyedWhileTheOldSceneGoesDoNotSurviveIt) {
    TestWorld world;
    Engine& e = world.engine();
    int builds = 0;
    RegisterTwoScenes(e, &builds);
    e.LoadScene(0);
    world.Frames(1);
    Object& keeper = e.CreateObject("keeper");
    Object::DontDestroyOnLoad(&keeper);
    // Taken because the plain reference must not be used once the spawners have destroyed the
    // keeper.
    Ref<Object> keeperRef = &keeper;
    for (int i = 0; i < 4; ++i) e.CreateObject("spawner").AddComponent<Spawner>()->persistentVictim = &keeper;

    e.LoadScene(1);
    world.Frames(1);
    EXPECT_EQ(e.activeScene().name(), "MainScene");
    EXPECT_EQ(e.Find("debris"), nullptr);
    EXPECT_EQ(e.Find("spark"), nullptr);
    EXPECT_FALSE(keeperRef);
    // Catches an object that outlived the swap but still points at the old scene; the name in the
    // message tells which one.
    for (const auto& o : e.objects()) EXPECT_EQ(o->scene(), &e.activeScene()) << o->name;

    // A further load reads every object's scene again.
    e.LoadScene(0);
    world.Frames(1);
    EXPECT_NE(e.Find("bootThing"), nullptr);
}

TEST(Scenes, EngineTeardownAlsoEndsWhatTeardownMade) {
    Marker::destroyed = 0;
    {
        // The end of this block destroys the engine with the spawner still alive, so its OnDestroy
        // creates objects during teardown. The debris holds the only Marker in this test.
        TestWorld world;
        world.Create("spawner").AddComponent<Spawner>();
        world.Frames(1);
    }
    EXPECT_EQ(Marker::destroyed, 1);  // the debris made by the spawner's OnDestroy
}

// A boot scene that asks for the next scene as soon as it wakes.
TEST(Scenes, ALoadAskedForWhileTheNewSceneWakesIsKept) {
    struct LoadsOnAwake : Component {
        // Filled in by the builder after AddComponent returns, so Awake has to run later than
        // that; an earlier Awake would dereference null.
        std::shared_ptr<AsyncOperation>* op = nullptr;
        void Awake() override { *op = engine().LoadSceneAsync(1); }
    };
    TestWorld world;
    Engine& e = world.engine();
    int builds = 0;
    std::shared_ptr<AsyncOperation> op;
    e.RegisterScene(0, "Boot", [&op](Engine& en) { en.CreateObject("boot").AddComponent<LoadsOnAwake>()->op = &op; });
    e.RegisterScene(1, "MainScene", [&builds](Engine& en) {
        ++builds;
        en.CreateObject("mainThing");
    });
    e.LoadScene("Boot");
    world.Frames(1);
    ASSERT_TRUE(op);
    EXPECT_FALSE(op->isDone);  // asked for, not yet served
    // The request was made in the middle of a swap, so the end of that swap must not discard it.
    // It is served within the next frames, and the builder runs once.
    EXPECT_TRUE(world.FramesUntil([&] { return op->isDone; }, 10));
    EXPECT_EQ(builds, 1);
    EXPECT_EQ(e.activeScene().name(), "MainScene");
}
