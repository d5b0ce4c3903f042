// The arena's red-light, green-light toy: the song by the player's place on the course,
// the countdown and the phases, and the laser on its targets in turn.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Scripts/Gameplay/S_MiniGame2.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/ui/Graphic.h"
#include "engine/testing/TestWorld.h"
#include "tests/game/audio/AudioTestClips.h"

using engine::Vector3;

namespace {

// Builds the toy switched off and wires it completely, so that its run begins in Start() with the
// songs, check points, eyes and player in place. The clips are declared first and so outlive the
// world that plays them.
struct Arena {
    AudioTestClips clips;
    engine::testing::TestWorld world;
    engine::Object& root = world.Create("Toy");
    S_MiniGame2* toy = nullptr;
    engine::Transform* player = &world.Create("Runner").transform();
    engine::Text* text = world.Create("Countdown").AddComponent<engine::Text>();

    explicit Arena(std::vector<float> songs) {
        root.SetActive(false);
        toy = root.AddComponent<S_MiniGame2>();
        toy->aus = root.AddComponent<engine::AudioSource>();
        toy->isRunAudio = true;
        for (float length : songs) toy->listAudios.push_back(clips.Make("song" + std::to_string(length), length));
        for (int i = 0; i < 2; ++i) {
            engine::Object& point = world.Create("Point", nullptr);
            // The course runs along z from 0 to 30, and the player's z is measured against these
            // two points.
            point.transform().SetPosition({0, 0, 30.0f * i});
            toy->pointChecks[i] = &point.transform();
        }
        toy->toyMiniGame = &world.Create("Doll", &root.transform()).transform();
        for (int i = 0; i < 2; ++i) {
            engine::Object& eye = world.Create("Eye", &toy->toyMiniGame->gameObject().transform());
            eye.transform().SetLocalPosition({0.3f * i, 5, 0});
            // The eyes start hidden, so an active eye later means that the laser is on.
            eye.SetActive(false);
            toy->eyes.push_back(&eye.transform());
        }
        toy->timeTxt = text;
        toy->player = player;
    }
    // The player is placed before the toy is switched on, because the first song is chosen from
    // where the player stands.
    void Start(float z) {
        player->SetPosition({0, 0, z});
        root.SetActive(true);
    }
};

}  // namespace

// Three songs share a course of 30 units: the start gives song 0, the middle at 15 gives 1 and 29
// gives 2. The end itself stays on song 2 instead of running past the list. At 60 the player is as
// far from the end as at 0, and gets song 0 again.
TEST(MiniGame2, TheNearerThePlayerIsToTheEndTheLaterTheSong) {
    struct Case {
        float z;
        int song;
    } cases[] = {{0.0f, 0}, {15.0f, 1}, {29.0f, 2}, {30.0f, 2}, {60.0f, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.z);
        Arena a({3, 3, 3});
        a.Start(c.z);
        // A song starts one second after the toy is switched on, so the index is read just after
        // that.
        a.world.Seconds(1.1f);
        EXPECT_EQ(a.toy->indexAudio, c.song);
    }
}

// Samples the toy frame by frame for 9 s, noting each new countdown text and the moments when red
// and green begin.
TEST(MiniGame2, ASongOfFourAndAHalfSecondsCountsDownFourToOneThenRedForTwoSecondsThenGreen) {
    Arena a({4.5f});
    a.Start(0.0f);
    std::vector<std::string> shown;
    float red = -1.0f, green = -1.0f;
    int phases = 0;
    // ActionRun is static and shared by all toys. The listener is registered under this toy and
    // removed below, since it refers to a local counter that ends with the test.
    S_MiniGame2::ActionRun.AddListener(*a.toy, [&](bool) { ++phases; });
    const float t0 = engine::Time::time();
    while (engine::Time::time() - t0 < 9.0f) {
        a.world.Frames(1);
        // Stores a text only when it differs from the last one, so "00:04" gives one entry
        // although it stays up for many frames.
        if (shown.empty() || shown.back() != a.text->text) shown.push_back(a.text->text);
        if (red < 0 && shown.back() == "00:00") red = engine::Time::time() - t0;
        // The first phase event is the change to red and the second the change back to green.
        // Waiting for the second keeps the last frames of the song from being taken for green.
        if (red > 0 && green < 0 && a.toy->IsCanRun() && phases == 2) green = engine::Time::time() - t0;
    }
    S_MiniGame2::ActionRun.RemoveListener(*a.toy);
    const std::vector<std::string> expected{"", "00:04", "00:03", "00:02", "00:01", "00:00"};
    // Sampling goes on after red, so later texts may follow; the comparison covers the first six.
    EXPECT_EQ(std::vector<std::string>(shown.begin(), shown.begin() + 6), expected);
    // Red is due at 5.5 s and green at 8.5 s, which leaves half a second of the 9 s window to see
    // it.
    EXPECT_NEAR(red, 1.0f + 4.5f, 0.05f);
    EXPECT_EQ(a.text->color, engine::Color(1, 0, 0, 1));
    EXPECT_NEAR(green, 1.0f + 4.5f + 1.0f + 2.0f, 0.05f) << "turned in 1 s, watched for 2 s";
}

// Targets queue up and the one at the front is fired at again and again until RemoveList takes it
// out. The attack ends, and the songs resume, when the queue is empty.
TEST(MiniGame2, TheLaserKeepsFiringAtTheFirstTargetUntilItIsRemovedThenTheSecondThenGoesGreen) {
    Arena a({10});
    a.Start(0.0f);
    a.world.Seconds(1.5f);
    engine::Transform& first = a.world.Create("First").transform();
    first.SetPosition({10, 0, 10});
    engine::Transform& second = a.world.Create("Second").transform();
    second.SetPosition({-10, 0, 10});
    a.toy->AttackTarget(&first);
    a.toy->AttackTarget(&second);
    // Adding a target that is already queued must not queue it twice, or removing it once would
    // leave it in the list.
    a.toy->AttackTarget(&first);
    EXPECT_EQ(a.toy->listTargetAttacks.size(), 2u);
    // The laser aims two units above the target's position. A dot product over 0.999 means within
    // about 2.6 degrees, and the two targets lie far apart to the left and right, so one cannot
    // pass for the other.
    auto aimsAt = [&](const engine::Transform& t) {
        const Vector3 aim = t.position() + Vector3(0, 2, 0);
        const Vector3 eye = a.toy->eyes[0]->position();
        return glm::dot(a.toy->eyes[0]->forward(), engine::Normalized(aim - eye)) > 0.999f;
    };
    // One round is 0.5 s into the beam plus 2.7 s for the remainder, 3.2 s in all. The second pass
    // therefore sees a new beam, again at the first target.
    for (int beam = 0; beam < 2; ++beam) {
        SCOPED_TRACE(beam);
        a.world.Seconds(0.5f);
        EXPECT_TRUE(a.toy->eyes[0]->gameObject().activeSelf());
        EXPECT_TRUE(aimsAt(first));
        a.world.Seconds(2.7f);  // the beam, its fading and the rest
    }
    a.toy->RemoveList(&first);  // as a beam may be starting at it: the next one goes to the second
    // Longer than one full round, so a beam already under way can end and the next one can pick
    // its target.
    a.world.Seconds(3.5f);
    EXPECT_TRUE(aimsAt(second));
    a.toy->RemoveList(&second);
    a.world.Seconds(3.5f);
    EXPECT_FALSE(a.toy->isAttacked);
    EXPECT_TRUE(a.toy->IsCanRun());
    EXPECT_TRUE(a.toy->corouRunGame) << "the songs run again";
}

// Switches the toy off in the middle of an attack and checks that nothing of it survives: not the
// red phase, the queue, the doll's turn or the lit eyes.
TEST(MiniGame2, AnArenaClosedWhileTheDollWatchesOpensAgainInTheGreenPhase) {
    Arena a({2});
    a.Start(0.0f);
    engine::Transform& target = a.world.Create("Target").transform();
    // The 2 s song ends at 3 s and the turn takes until 4 s, so at 4.5 s the doll is half a second
    // into its 2 s watch.
    a.world.Seconds(1.0f + 2.0f + 1.5f);  // the song, and into the watch
    ASSERT_FALSE(a.toy->IsCanRun());
    a.toy->AttackTarget(&target);
    a.world.Seconds(0.1f);
    // Switched off just after the attack began, while the doll is turned towards the course.
    a.root.SetActive(false);
    a.world.Seconds(1.5f);
    a.root.SetActive(true);
    EXPECT_TRUE(a.toy->IsCanRun());
    EXPECT_TRUE(a.toy->listTargetAttacks.empty());
    EXPECT_NEAR(a.toy->toyMiniGame->localEulerAngles().y, 0.0f, 0.01f);
    EXPECT_FALSE(a.toy->eyes[0]->gameObject().activeSelf());
    a.world.Seconds(0.5f);
    EXPECT_NEAR(a.toy->toyMiniGame->localEulerAngles().y, 0.0f, 0.01f) << "no turn left over from before";
}
