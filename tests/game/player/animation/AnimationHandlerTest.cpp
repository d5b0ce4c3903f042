/*
 * Checks the player's animation from the shipped controller data up to its effects on the game.
 * Calls go down from the handler to the animator, and clip events come back up from the model
 * through the receiver to the handler, the mover, the spoon and the audio manager. Most tests
 * build the same small player and step the world to the moments at which a clip's events are due.
 * The wiring is done inside a batch, and switching an object on comes after its references are
 * set. The audio tests stop the source between checks, as they all listen to one source.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "Scripts/ControlPlayer/S_PlayerMoveController.h"
#include "Scripts/Enemy/ProcessBotPolice/S_SpoonAttack.h"
#include "Scripts/Game/S_GameManager.h"
#include "Scripts/Manager/S_AudioManagerGame.h"
#include "Scripts/Player/S_AnimEvent.h"
#include "Scripts/Player/S_ChangeSkinEnemy.h"
#include "Scripts/Player/S_PlayerAnimationEvent.h"
#include "Scripts/Player/S_PlayerAnimationHandler.h"
#include "Scripts/S_SavePref.h"
#include "Scripts/UI/S_ShopProcess.h"
#include "engine/anim/Animator.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/ContentPath.h"
#include "engine/core/Engine.h"
#include "engine/testing/TestWorld.h"

using engine::Animator;
using engine::AnimatorController;
using engine::AnimatorParameterType;
using engine::Object;
using engine::testing::TestWorld;

namespace {

// Loaded once and shared by the tests, so comparing pointers with this result tells whether an
// animator still has the original controller.
std::shared_ptr<const AnimatorController> PlayerController() {
    static auto controller = AnimatorController::Load(engine::ContentPath("animators/player.json"));
    return controller;
}

// The player as the game builds it: the handler on the body, the animator and the clip
// event receiver on the model below it.
struct AnimRig {
    TestWorld world;
    S_PlayerAnimationHandler* handler = nullptr;
    Animator* animator = nullptr;
    S_AnimEvent* events = nullptr;
    Object* model = nullptr;

    AnimRig() {
        auto& e = world.engine();
        // Everything up to EndBatch belongs to one batch, so the handler, the animator and the
        // receiver can be created in turn and still be linked to each other before it closes.
        e.BeginBatch();
        Object& body = world.Create("Player");
        handler = body.AddComponent<S_PlayerAnimationHandler>();
        model = &world.Create("Model", &body.transform());
        animator = model->AddComponent<Animator>();
        animator->SetController(PlayerController());
        events = model->AddComponent<S_AnimEvent>();
        events->PlayerAnimationHandlerBabyQuillrun = handler;
        events->isPlayer = true;
        handler->_playerAnims = animator;
        // Three idle variants, so the last index is 2. The tests of wrapping below rely on that
        // number.
        handler->animationIDHolder = {0.0f, 0.1f, 0.2f};
        e.EndBatch();
    }
    // Weight of the overlay layer, 1 in the normal state and 0 during a fall.
    float Overlay() const {
        return animator->GetLayerWeight(S_PlayerAnimationHandler::kOverlayLayer);
    }
};

// The gameplay audio manager with its own source, knowing every clip of the bank.
S_AudioManagerGame* AddAudio(TestWorld& world, engine::AudioSource*& own) {
    // The source and the manager share one object. The source is handed back through the reference
    // so that a test can ask whether anything sounds.
    Object& o = world.Create("Audio");
    own = o.AddComponent<engine::AudioSource>();
    auto* audio = o.AddComponent<S_AudioManagerGame>();
    for (const engine::AudioClip* clip :
         world.engine().GetSubsystem<engine::Audio>().bank().Clips())
        audio->commonAudio.push_back(clip);
    return audio;
}

}  // namespace

// The game sets parameters by name, so a name missing from the data, or one of another type, would
// go unnoticed until an animation failed to play. The names are case sensitive: "Idle" and "idle"
// are two different triggers.
TEST(PlayerAnimatorData, HasEveryParameterTheGameSetsAndTheOverlayLayer) {
    auto c = PlayerController();
    ASSERT_NE(c, nullptr);
    const std::pair<const char*, AnimatorParameterType> expected[] = {
        {"Velocity", AnimatorParameterType::Float},
        {"IsGrounded", AnimatorParameterType::Bool},
        {"Jump", AnimatorParameterType::Trigger},
        {"isJumpDown", AnimatorParameterType::Trigger},
        {"Slide", AnimatorParameterType::Bool},
        {"Clamb", AnimatorParameterType::Trigger},
        {"ClambUp", AnimatorParameterType::Bool},
        {"isFly", AnimatorParameterType::Bool},
        {"fall", AnimatorParameterType::Bool},
        {"Idle", AnimatorParameterType::Trigger},
        {"Win", AnimatorParameterType::Trigger},
        {"attack", AnimatorParameterType::Trigger},
        {"attackRocket", AnimatorParameterType::Trigger},
        {"idle", AnimatorParameterType::Trigger},
        {"IsBack", AnimatorParameterType::Bool},
    };
    for (const auto& [name, type] : expected) {
        int i = c->FindParameter(engine::AnimatorHash(name));
        // A missing parameter gives a negative index, so the test has to stop here before using it
        // on the list below.
        ASSERT_GE(i, 0) << name;
        EXPECT_EQ(c->parameters[i].type, type) << name;
    }
    ASSERT_EQ(c->layers.size(), 5u);
    EXPECT_EQ(c->layers[S_PlayerAnimationHandler::kOverlayLayer].name, "Overlay");
    // Every clip event reaches a handler of the model's receiver (or one that is a no-op).
    const std::set<std::string> handled = {"EndSlide",
                                           "StartAttack",
                                           "StopAttack",
                                           "AudioAttack",
                                           "IdleAnimationRandom",
                                           "PlayAudio",
                                           "DeathEventAnimation",
                                           "EventJumpUpAudio",
                                           "StopLayer"};
    for (const auto& layer : c->layers)
        for (const auto& state : layer.states)
            for (const auto& event : state.events) {
                EXPECT_TRUE(handled.count(event.function)) << state.name << ": " << event.function;
                // An event placed after the end of its clip would not be reached during one pass.
                EXPECT_LE(event.time, state.length) << state.name << ": " << event.function;
            }
}

// "fall" and the overlay layer: set together, and landing clears the fall unless dead.
TEST(S_PlayerAnimationHandler, FallTiesTheOverlayLayerAndLandingClearsItUnlessDead) {
    // The two flags before the results are inputs: what is set, and whether the player is dead at
    // that moment. The last two fields are the state expected afterwards.
    struct Step {
        const char* name;
        bool value;
        bool dead;
        bool fallAfter;
        float overlayAfter;
    };
    const Step steps[] = {
        {"fall", true, false, true, 0.0f},
        {"IsGrounded", false, false, true, 0.0f},  // leaving the ground changes nothing
        {"IsGrounded", true, false, false, 1.0f},  // landing clears the fall
        {"fall", true, true, true, 0.0f},
        {"IsGrounded", true, true, true, 0.0f},  // dead: the fall stays
        {"fall", false, true, false, 1.0f},
    };
    // One rig for all steps, so each begins where the last one ended. The fall set in the first
    // step is what the third step clears by landing.
    AnimRig rig;
    EXPECT_FLOAT_EQ(rig.Overlay(), 1.0f);
    for (const Step& s : steps) {
        // Must come before SetBool, which looks at the dead mark to decide whether landing ends
        // the fall.
        rig.handler->SetDiePlayer(s.dead);
        rig.handler->SetBool(s.name, s.value);
        const std::string what =
            std::string(s.name) + (s.value ? " true" : " false") + (s.dead ? " dead" : "");
        EXPECT_EQ(rig.animator->GetBool(s.name), s.value) << what;
        EXPECT_EQ(rig.animator->GetBool("fall"), s.fallAfter) << what;
        EXPECT_FLOAT_EQ(rig.Overlay(), s.overlayAfter) << what;
    }
    // The fall pose plays while "fall" holds.
    rig.handler->SetBool("fall", true);
    rig.world.Frames(2);
    EXPECT_TRUE(rig.animator->IsInState("Fall"));
}

TEST(S_PlayerAnimationHandler, WithoutRunAnimOnlyTriggersAndTheOverlayWeightGetThrough) {
    AnimRig rig;
    // Both values are set while the handler still passes them on. The later calls try to change
    // them, so a call that got through would show.
    rig.handler->SetFloatAnims("Velocity", 2.0f);
    rig.handler->SetBool("IsBack", true);
    rig.handler->isRunAnim = false;

    rig.handler->SetFloatAnims("Velocity", 0.0f);
    rig.handler->SetBool("IsBack", false);
    rig.handler->SetBool("fall", true);
    rig.handler->SetTrigger("Win");
    rig.handler->UnTrigger("Win");
    // A copy has the same content at another address, so the pointer comparison can tell whether
    // it was taken over.
    auto other = std::make_shared<const AnimatorController>(*PlayerController());
    rig.handler->SetAnimController(other);

    EXPECT_FLOAT_EQ(rig.animator->GetFloat("Velocity"), 2.0f);
    EXPECT_TRUE(rig.animator->GetBool("IsBack"));
    EXPECT_FALSE(rig.animator->GetBool("fall"));
    // The weight dropped although "fall" itself was not set, so SetBool changes the layer even
    // when it holds the parameter back.
    EXPECT_FLOAT_EQ(rig.Overlay(), 0.0f);
    // Shows both halves of the rule: SetTrigger went through and UnTrigger did not. The next frame
    // uses the trigger up by entering the state.
    EXPECT_TRUE(rig.animator->GetBool("Win"));  // the trigger is set and stays set
    EXPECT_EQ(rig.animator->controller(), PlayerController());
    rig.world.Frames(1);
    EXPECT_TRUE(rig.animator->IsInState("Win"));

    // With the switch on again, the two calls that were held back now work: the trigger is cleared
    // and the other controller is taken.
    rig.handler->isRunAnim = true;
    rig.handler->SetTrigger("attack");
    rig.handler->UnTrigger("attack");
    EXPECT_FALSE(rig.animator->GetBool("attack"));
    rig.handler->SetAnimController(other);
    EXPECT_EQ(rig.animator->controller(), other);
}

TEST(S_PlayerAnimationHandler, IdleVariantsAdvanceWithTheIdleClipAndWrap) {
    AnimRig rig;
    EXPECT_EQ(rig.handler->IdleID(), 0);
    // Steps through the variants as 0, 1, 2 and back to 0.
    rig.handler->IdleAnimationRandom();
    rig.handler->IdleAnimationRandom();
    EXPECT_EQ(rig.handler->IdleID(), 2);
    rig.handler->IdleAnimationRandom();  // past the last entry
    EXPECT_EQ(rig.handler->IdleID(), 0);

    // The idle clip (2 s) advances it once per loop through the model's event receiver.
    rig.world.Seconds(2.0f);
    EXPECT_EQ(rig.handler->IdleID(), 1);
    // Two more loops of the 2 s clip: from 1 to 2, then past the end to 0.
    rig.world.Seconds(4.0f);
    EXPECT_EQ(rig.handler->IdleID(), 0);

    // The setter stores only below the last index; with no variants it stays at 0.
    rig.handler->IdleID(2);
    EXPECT_EQ(rig.handler->IdleID(), 2);
    rig.handler->IdleID(1);
    EXPECT_EQ(rig.handler->IdleID(), 0);
    rig.handler->animationIDHolder.clear();
    rig.handler->IdleAnimationRandom();
    EXPECT_EQ(rig.handler->IdleID(), 0);

    // Runs with the variant list already emptied, so the two values do not come from it. If both
    // are equally likely, 64 draws miss one of them with a chance of about 1 in 2 to the power 63.
    bool seen[2] = {false, false};
    for (int i = 0; i < 64; ++i) {
        float v = rig.handler->RandomizedIdleIndex();
        ASSERT_TRUE(v == 0.0f || v == 0.1f) << v;
        // The comparison gives 0 or 1 and serves as the index: 0.0 marks the first entry and 0.1
        // the second.
        seen[v == 0.1f] = true;
    }
    EXPECT_TRUE(seen[0] && seen[1]);
}

// The choice is made anew whenever the bot is switched on, so the loop switches it on and off and
// collects what was picked.
TEST(S_PlayerAnimationHandler, ABotPicksOneOfItsControllersAndASkinWhenEnabled) {
    TestWorld world;
    auto& e = world.engine();
    e.BeginBatch();
    auto* hub = world.Create("Hub").AddComponent<S_GameManager>();
    hub->ShopProcess = world.Create("Shop").AddComponent<S_ShopProcess>();
    Object& bot = world.Create("Bot");
    // Off while it is being wired, so the first pick happens inside the loop with all controllers
    // in the list.
    bot.SetActive(false);
    auto* animator = bot.AddComponent<Animator>();
    auto* handler = bot.AddComponent<S_PlayerAnimationHandler>();
    handler->_playerAnims = animator;
    handler->isBot = true;
    handler->skinEnemy = bot.AddComponent<S_ChangeSkinEnemy>();
    // Three copies with equal content but different addresses, so the animator's pointer shows
    // which one was picked.
    for (int i = 0; i < 3; ++i)
        handler->animArrays.push_back(
            std::make_shared<const AnimatorController>(*PlayerController()));
    e.EndBatch();

    std::set<int> picked;
    // With an even choice among three, 24 rounds leave one of them out about twice in ten thousand
    // runs.
    for (int i = 0; i < 24; ++i) {
        bot.SetActive(true);
        ASSERT_GE(handler->idAnim, 0);
        ASSERT_LT(handler->idAnim, 3);
        EXPECT_EQ(animator->controller(), handler->animArrays[handler->idAnim]);
        EXPECT_FLOAT_EQ(animator->GetLayerWeight(S_PlayerAnimationHandler::kOverlayLayer), 1.0f);
        EXPECT_EQ(handler->idSkin, 0);  // the shop has no older skins yet
        picked.insert(handler->idAnim);
        bot.SetActive(false);
    }
    EXPECT_EQ(picked.size(), 3u);

    // The player's handler never does this.
    Object& player = world.Create("Player");
    // Gets the same controllers and the same switch off and on as the bot, but isBot is left
    // alone. Its animator must therefore still have no controller.
    auto* own = player.AddComponent<S_PlayerAnimationHandler>();
    own->_playerAnims = player.AddComponent<Animator>();
    own->animArrays = handler->animArrays;
    player.SetActive(false);
    player.SetActive(true);
    EXPECT_EQ(own->_playerAnims->controller(), nullptr);
}

// The attack clip opens and closes the hit window and shows the swing.
TEST(S_AnimEvent, TheAttackClipOpensAndClosesTheHitWindow) {
    // Follows one swing by the clock: at 0.2 s the window is open, at 0.5 s it is closed again,
    // and at 0.8 s layer 1 is back in its empty state.
    AnimRig rig;
    engine::AudioSource* own = nullptr;
    AddAudio(rig.world, own);
    auto* spoon = rig.world.Create("Spoon").AddComponent<S_SpoonAttack>();
    Object& swing = rig.world.Create("Swing");
    swing.SetActive(false);
    rig.events->spoonAttack = spoon;
    rig.events->effect = &swing;
    rig.world.Frames(1);

    rig.handler->SetTrigger("attack");
    rig.world.Seconds(0.2f);
    EXPECT_TRUE(rig.animator->IsInState("Attack", 1));
    EXPECT_TRUE(spoon->canAttack);
    EXPECT_TRUE(swing.activeSelf());
    EXPECT_TRUE(own->isPlaying());  // the player's swing sounds "jump"
    rig.world.Seconds(0.3f);
    EXPECT_FALSE(spoon->canAttack);
    EXPECT_FALSE(swing.activeSelf());
    rig.world.Seconds(0.3f);
    EXPECT_TRUE(rig.animator->IsInState("Empty", 1));

    // An enemy's swing is silent for the player but still shows.
    AnimRig enemy;
    engine::AudioSource* enemySource = nullptr;
    AddAudio(enemy.world, enemySource);
    Object& enemySwing = enemy.world.Create("Swing");
    enemySwing.SetActive(false);
    // The same clip and events run, but the receiver no longer belongs to the player. The effect
    // is switched on as before while the source stays quiet.
    enemy.events->isPlayer = false;
    enemy.events->effect = &enemySwing;
    enemy.world.Frames(1);
    enemy.handler->SetTrigger("attack");
    enemy.world.Seconds(0.15f);
    EXPECT_TRUE(enemySwing.activeSelf());
    EXPECT_FALSE(enemySource->isPlaying());
}

// The slide clip's end event ends the mover's slide, which takes the pose back to idle.
TEST(S_AnimEvent, TheSlideClipEndsTheSlide) {
    // The mover and the animator each keep a slide mark of their own. The clip's event has to
    // clear both, or the body and the pose would disagree.
    AnimRig rig;
    auto& e = rig.world.engine();
    e.BeginBatch();
    auto* mover = rig.handler->gameObject().AddComponent<S_PlayerMoveController>();
    mover->_playerAnimsHandler = rig.handler;
    mover->isPlaying = false;  // no body to move: only the slide flag matters here
    e.EndBatch();
    rig.events->player = mover;
    // The slide is under way.
    mover->isSlide = true;
    rig.handler->SetBool("Slide", true);
    // Halfway through, both still slide. At 0.95 s in total the event has fired.
    rig.world.Seconds(0.5f);
    EXPECT_TRUE(rig.animator->IsInState("Slide"));
    EXPECT_TRUE(mover->isSlide);
    rig.world.Seconds(0.45f);
    EXPECT_FALSE(mover->isSlide);
    EXPECT_FALSE(rig.animator->GetBool("Slide"));
    // The parameter is already cleared, but the animator needs one more frame to leave the slide
    // for idle.
    rig.world.Frames(1);
    EXPECT_TRUE(rig.animator->IsInState("Idle"));
}

// Clip sounds play whatever the effects setting says.
TEST(S_AnimEvent, ClipSoundsPlayWithEffectsOff) {
    AnimRig rig;
    // Written before the manager is created, so that it starts with effects off. The assertion
    // below makes sure that it did.
    S_SavePref::SetSfx(0);
    engine::AudioSource* own = nullptr;
    S_AudioManagerGame* audio = AddAudio(rig.world, own);
    ASSERT_FALSE(audio->runSfx);
    rig.world.Frames(1);
    // The ordinary way to play a sound obeys the setting and stays silent. This is the contrast
    // for the clip sounds that follow.
    audio->PlayOneShotInDictionary("jump");
    EXPECT_FALSE(own->isPlaying());

    rig.handler->SetTrigger("Clamb");
    rig.world.Seconds(0.4f);  // the climb's grab sound at 0.35 s
    EXPECT_TRUE(rig.animator->IsInState("Clamb"));
    EXPECT_TRUE(own->isPlaying());
    // Stops the source after each check, so that the next sound found playing comes from the next
    // call.
    own->Stop();

    // The handler's and the sound-only receiver's own entries do the same.
    auto* voice = rig.model->AddComponent<S_PlayerAnimationEvent>();
    voice->PlayAudio(rig.world.engine().GetSubsystem<engine::Audio>().bank().Find("jump"));
    EXPECT_TRUE(own->isPlaying());
    own->Stop();
    // Reaches the handler by method name, as a clip event would, with the clip's name as the
    // argument.
    rig.handler->gameObject().SendMessage("PlayAudioAnimationEvent", std::string("jump"));
    EXPECT_TRUE(own->isPlaying());
    own->Stop();
    // A name that is not in the bank plays nothing and does no harm to the run.
    rig.handler->gameObject().SendMessage("PlayAudioAnimationEvent", std::string("no such clip"));
    EXPECT_FALSE(own->isPlaying());
}
