// The character model layer: material switches for seeing through walls and half
// transparency, the way back into the pool, the hider's and seeker's state rules, the
// hider's fade after its death clip and the seeker's attack layer.
#include <gtest/gtest.h>

#include <memory>

#include "Scripts/Gameplay/Character/Model/P_HiderAnimModelController.h"
#include "Scripts/Gameplay/Character/Model/S_SeekerAnimModelController.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/ContentPath.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/testing/TestWorld.h"

using engine::testing::TestWorld;
using S = AnimGenericStateBabyN;

namespace {
// Gives each part a material of its own, so that a switch which reaches the body but misses the
// skin shows up as a difference between the two.
engine::MeshRenderer* Part(TestWorld& world, engine::Object& owner, const char* name) {
    engine::Object& o = world.Create(name, &owner.transform());
    auto* r = o.AddComponent<engine::MeshRenderer>(engine::PrimitiveShape::Cube);
    r->SetSharedMaterial(std::make_shared<engine::Material>());
    return r;
}

// Hands the two parts back through the reference parameters. They go into different lists on the
// model, the body into render and the skin into skinObject, because the model does not treat the
// lists alike before its set-up. The world creates the objects, so the pointers are good only
// while that world lives.
template <class Model>
Model* MakeModel(TestWorld& world, engine::MeshRenderer*& body, engine::MeshRenderer*& skin) {
    engine::Object& o = world.Create("Model");
    auto* model = o.AddComponent<Model>();
    model->animator = o.AddComponent<engine::Animator>();
    model->animator->SetController(engine::AnimatorController::Load(engine::ContentPath("animators/character_model.json")));
    body = Part(world, o, "Body");
    skin = Part(world, o, "Skin");
    model->render = {body};
    model->skinObject = {skin};
    return model;
}

float Alpha(engine::MeshRenderer* r) {
    return r->materials()[0]->GetColor("_BaseColor").a;
}
}  // namespace

TEST(ModelController, MaterialSwitchesReachSkinPartsOnceSetUpAndThePoolPutsThemBack) {
    TestWorld world;
    engine::MeshRenderer *body = nullptr, *skin = nullptr;
    auto* model = MakeModel<P_HiderAnimModelController>(world, body, skin);
    // No frame has run yet, so the set-up is still to come and the switch reaches the render list
    // alone. The same call after one frame turns the skin off as well.
    model->TurnOnOff(false);
    EXPECT_FALSE(body->enabled());
    EXPECT_TRUE(skin->enabled()) << "skin parts wait for the set-up";
    world.Frames(1);
    ASSERT_TRUE(model->isSetup);
    model->TurnOnOff(false);
    EXPECT_FALSE(skin->enabled());

    // Both switches are on together here, so the one way back into the pool has to undo both.
    model->SetAlwaysShow(true);
    model->SetInvisible(true);
    for (engine::MeshRenderer* r : {body, skin}) {
        const auto& m = r->materials()[0];
        EXPECT_EQ(m->GetFloat("_UseAlwayShow"), 1.0f);
        EXPECT_EQ(m->GetFloat("_Surface"), 1.0f);
        EXPECT_FLOAT_EQ(Alpha(r), 0.51f);
        EXPECT_EQ(m->GetInt("_DstBlend"), 10);
        EXPECT_EQ(m->GetInt("_ZWrite"), 0);
        EXPECT_TRUE(m->IsKeywordEnabled("_ALPHAPREMULTIPLY_ON"));
        EXPECT_EQ(m->renderQueue(), 3000);
    }
    // Returning to the pool has more to undo than the material values: the renderers were also
    // left disabled by TurnOnOff(false) and must be on again for the next user.
    model->TurnOffObject();
    EXPECT_FALSE(model->gameObject().activeSelf());
    for (engine::MeshRenderer* r : {body, skin}) {
        const auto& m = r->materials()[0];
        EXPECT_TRUE(r->enabled());
        EXPECT_EQ(m->GetFloat("_UseAlwayShow"), 0.0f);
        EXPECT_FLOAT_EQ(Alpha(r), 1.0f);
        EXPECT_EQ(m->GetInt("_ZWrite"), 1);
        EXPECT_FALSE(m->IsKeywordEnabled("_ALPHAPREMULTIPLY_ON"));
        // The setting is read here, not the effective queue: -1 means that no override is left,
        // whereas the 3000 above was one.
        EXPECT_EQ(m->renderQueueSetting(), -1) << "the shader's own queue";
    }
}

TEST(ModelController, AHiderStaysWonOrDeadAndAHitGivesWayOnlyToDeath) {
    struct Case {
        S from, to, after;
    } cases[] = {
        {S::Idle, S::Run, S::Run}, {S::Win, S::Run, S::Win}, {S::Die, S::Idle, S::Die},
        {S::Hit, S::Run, S::Hit},  {S::Hit, S::Die, S::Die},
    };
    TestWorld world;
    engine::MeshRenderer *body = nullptr, *skin = nullptr;
    auto* model = MakeModel<P_HiderAnimModelController>(world, body, skin);
    for (const Case& k : cases) {
        // The starting state is written straight into the field, past the rules under test, so one
        // model can serve all the cases. From Hit, a request for Run leaves Hit in place, while a
        // request for Die goes through.
        model->curState = k.from;
        model->SetAnimation(k.to);
        EXPECT_EQ(model->curState, k.after) << static_cast<int>(k.from) << " -> " << static_cast<int>(k.to);
    }
}

TEST(ModelController, ADeadHiderFadesThreeSecondsAfterItsClipUnlessSwitchedOffFirst) {
    TestWorld world;
    engine::MeshRenderer *body = nullptr, *skin = nullptr;
    auto* model = MakeModel<P_HiderAnimModelController>(world, body, skin);
    int completed = 0;
    model->onComplete = [&] { ++completed; };
    world.Frames(1);
    // The clip's event alone starts the countdown; the hider was never put into the Die state
    // here.
    model->OnAnimationEvent("Die");
    // At 3.2 s the fade has begun but not ended, so the body is partly transparent and the object
    // still active. By 3.7 s it has ended, which calls onComplete once and switches the object
    // off.
    world.Seconds(3.2f);
    EXPECT_LT(Alpha(body), 1.0f) << "fading";
    EXPECT_TRUE(model->gameObject().activeSelf());
    world.Seconds(0.5f);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(model->gameObject().activeSelf());

    // The finished fade left the object inactive, so it is switched on again for a second death.
    model->gameObject().SetActive(true);
    model->OnAnimationEvent("Die");
    world.Seconds(1.0f);
    // One second in, the fade is still waiting. Switching the model off has to drop it, or it
    // would later fade and report a model that may already be in use again.
    model->TurnOffObject();
    EXPECT_FALSE(model->fadePending());
    // This makes 4 s since the second event, past the 3.7 s by which the first fade had completed,
    // so a fade that was still pending would have raised the count to 2.
    world.Seconds(3.0f);
    EXPECT_EQ(completed, 1) << "a pooled model is not faded";
    EXPECT_FLOAT_EQ(Alpha(body), 1.0f);
}

TEST(ModelController, ASeekerStaysWonAndItsAttackLayerEasesDownAfterTheAttack) {
    TestWorld world;
    engine::MeshRenderer *body = nullptr, *skin = nullptr;
    auto* model = MakeModel<S_SeekerAnimModelController>(world, body, skin);
    model->SetAnimation(S::Win);
    model->SetAnimation(S::Run);
    EXPECT_EQ(model->curState, S::Win);
    // The attack works on layer 1 and not on the state, so it takes full weight at once even
    // though the seeker is held in Win.
    model->Attack();
    EXPECT_EQ(model->animator->GetLayerWeight(1), 1.0f);
    model->OnAnimationEvent("EndAttack");
    // The weight comes down over time instead of dropping: something is left after 0.25 s, and
    // exactly 0 is reached by 0.55 s.
    world.Seconds(0.25f);
    EXPECT_GT(model->animator->GetLayerWeight(1), 0.0f);
    world.Seconds(0.3f);
    EXPECT_EQ(model->animator->GetLayerWeight(1), 0.0f);
    model->Setup(0);
    EXPECT_EQ(model->transform().localScale(), engine::Vector3(20.0f));
}

TEST(ModelController, EverySecondEndOfTheHomeIdlePicksAnotherAndEventsArePassedOn) {
    TestWorld world;
    engine::MeshRenderer *body = nullptr, *skin = nullptr;
    auto* model = MakeModel<S_SeekerAnimModelController>(world, body, skin);
    int passed = 0;
    model->OnEvent = [&](std::string_view) { ++passed; };
    // -1 lies outside the 0 to 2 that can be picked, so it shows whether a pick was made. The
    // first end of the clip leaves it alone and the second replaces it.
    model->animator->SetInteger("RandomAnim", -1);
    model->OnAnimationEvent("EndHomeIdle");
    EXPECT_EQ(model->animator->GetInteger("RandomAnim"), -1);
    model->OnAnimationEvent("EndHomeIdle");
    const int picked = model->animator->GetInteger("RandomAnim");
    EXPECT_GE(picked, 0);
    EXPECT_LE(picked, 2);
    // Both events reach OnEvent, including the first, which picked nothing.
    EXPECT_EQ(passed, 2);
}
