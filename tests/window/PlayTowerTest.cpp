#include <gtest/gtest.h>

#include <SDL.h>

#include <memory>
#include <vector>

#include "Scenes/PlayerPrefab.h"
#include "Scenes/game/GameContent.h"
#include "Scripts/ControlPlayer/S_PlayerMoveController.h"
#include "Scripts/S_SavePref.h"
#include "app/play/PlaySession.h"
#include "engine/camera/Camera.h"
#include "engine/core/Engine.h"
#include "engine/physics/CharacterController.h"
#include "engine/ui/RectTransform.h"
#include "platform/ads/AdMediationStandIn.h"
#include "support/TempDirectory.h"
#include "window/WindowTestSupport.h"

using engine::Vector2;
using engine::Vector3;

namespace window_test {
namespace {

constexpr float kFrame = 1.0f / 60.0f;
// A step's goal is reached this close, across the ground.
constexpr float kReach = 0.7f;
// Slower than this across the ground for this long, the body is stopped against a wall.
constexpr float kStallSpeed = 0.6f;
constexpr float kStallSeconds = 0.35f;
// Keys are chosen from the goal's direction seen from the camera: a component of the
// direction above this share presses its key, so diagonals press two.
constexpr float kKeyShare = 0.38f;

// Plays the way a person at the keyboard does: looks at where the character is, where
// the camera looks and where the next ledge is, and holds the arrow keys toward it,
// taps Space at gaps and against walls. Everything goes in through SDL's event queue.
class KeyboardPlayer {
public:
    KeyboardPlayer(app::PlaySession& session, std::vector<RouteStep> route) : s_(session), route_(std::move(route)) {}

    // One frame of looking and pressing; false once the route is done.
    bool Play() {
        const PlayerPrefab* p = s_.player();
        if (!p || step_ >= route_.size()) return false;
        const Vector3 feet = p->body->transform().position();
        const RouteStep& step = route_[step_];
        const bool grounded = p->characterController->isGrounded();
        const bool climbing = p->playerMove->isClambing || p->playerMove->isClamb;
        Vector2 across(step.to.x - feet.x, step.to.z - feet.z);
        const bool there = glm::length(across) < kReach && (step.move != RouteMove::Climb || feet.y > step.to.y - 0.3f);
        if (step.move == RouteMove::Wait) {
            Hold(Vector2(0.0f));
            waited_ += kFrame;
            if (waited_ >= step.seconds) Next();
            return true;
        }
        if (there && grounded && !climbing) {
            Next();
            return true;
        }
        Hold(across);
        if (step.move == RouteMove::Jump && !jumped_ && grounded) {
            Tap(SDL_SCANCODE_SPACE);
            jumped_ = true;
        }
        WatchStall(feet, grounded);
        return true;
    }

    std::size_t step() const { return step_; }

private:
    void Next() {
        ++step_;
        jumped_ = false;
        waited_ = 0.0f;
    }
    // A stop against a ledge: jump, as a person would, to climb it or clear it.
    void WatchStall(Vector3 feet, bool grounded) {
        stallTime_ += kFrame;
        if (stallTime_ < kStallSeconds) return;
        const float speed = glm::length(Vector2(feet.x - stallFrom_.x, feet.z - stallFrom_.z)) / stallTime_;
        if (speed < kStallSpeed && (grounded || s_.player()->playerMove->isClamb)) Tap(SDL_SCANCODE_SPACE);
        stallFrom_ = feet;
        stallTime_ = 0.0f;
    }
    // The keys for a direction across the ground, as seen from the camera.
    void Hold(Vector2 across) {
        bool want[4] = {false, false, false, false};  // W, S, D, A
        if (glm::length(across) > 1e-3f) {
            const engine::Transform& cam = engine::Camera::main()->transform();
            const Vector3 f = cam.forward(), r = cam.right();
            const Vector2 forward = glm::normalize(Vector2(f.x, f.z)), right = glm::normalize(Vector2(r.x, r.z));
            const Vector2 d = glm::normalize(across);
            const float ahead = glm::dot(d, forward), side = glm::dot(d, right);
            want[0] = ahead > kKeyShare;
            want[1] = ahead < -kKeyShare;
            want[2] = side > kKeyShare;
            want[3] = side < -kKeyShare;
        }
        static constexpr SDL_Scancode kKeys[4] = {SDL_SCANCODE_W, SDL_SCANCODE_S, SDL_SCANCODE_D, SDL_SCANCODE_A};
        for (int i = 0; i < 4; ++i)
            if (want[i] != held_[i]) {
                Key(kKeys[i], want[i]);
                held_[i] = want[i];
            }
    }
    static void Key(SDL_Scancode code, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.keysym.scancode = code;
        e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        SDL_PushEvent(&e);
    }
    // Down now, up at the next frame's look.
    void Tap(SDL_Scancode code) {
        Key(code, true);
        Key(code, false);
    }

    app::PlaySession& s_;
    std::vector<RouteStep> route_;
    std::size_t step_ = 0;
    bool held_[4] = {false, false, false, false};
    bool jumped_ = false;
    float waited_ = 0.0f;
    float stallTime_ = 0.0f;
    Vector3 stallFrom_{0.0f};
};

void Mouse(bool down, int x, int y) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
    SDL_PushEvent(&e);
}

// From the boot, with the mouse and the keys only: the launch advertisement closed with
// its button, then tower 1 climbed past its first checkpoints.
TEST(PlayTower, APersonAtTheKeyboardClimbsTowerOnePastItsFirstCheckpoints) {
    TempDirectory scratch;
    app::PlaySession session(GameOptions(scratch.Path()));
    std::string error;
    ASSERT_TRUE(session.Open(error)) << error;
    auto step = [&](int frames) {
        for (int i = 0; i < frames; ++i) session.Step(kFrame);
    };
    auto* ads = dynamic_cast<platform::AdMediationStandIn*>(platform::AdMediation::Current());
    ASSERT_NE(ads, nullptr);
    for (int i = 0; i < 900 && session.engine().activeScene().buildIndex() != 1; ++i) {
        if (ads->CurrentShowing()) {
            // Click where the close button is drawn, as a person sees it.
            step(2);
            const engine::Object* close = session.engine().Find("Close");
            if (!close) continue;  // closing already
            const auto rect = close->GetComponent<engine::RectTransform>()->screenRect();
            const int x = static_cast<int>(rect.center().x), y = 360 - static_cast<int>(rect.center().y);
            Mouse(true, x, y);
            step(1);
            Mouse(false, x, y);
        }
        step(1);
    }
    ASSERT_EQ(session.engine().activeScene().buildIndex(), 1);
    ASSERT_TRUE([&] {
        for (int i = 0; i < 600 && !session.player(); ++i) step(1);
        return session.player() != nullptr;
    }());
    step(120);  // the loading overlay hands over to the run

    const auto content = GameContent::Load();
    ASSERT_NE(content, nullptr);
    const TowerData* tower = content->Tower(0);
    ASSERT_NE(tower, nullptr);
    constexpr int kCheckpoints = 2;
    std::vector<RouteStep> route;
    for (int c = 0; c < kCheckpoints; ++c)
        for (RouteStep s : tower->checkpoints[static_cast<std::size_t>(c)].route) {
            s.to = tower->WorldPoint(s.to);
            route.push_back(s);
        }
    KeyboardPlayer player(session, route);
    constexpr int kBudget = 60 * 90;  // game seconds for two checkpoints
    int frames = 0;
    for (; frames < kBudget && S_SavePref::GetIdOrder() < kCheckpoints; ++frames) {
        player.Play();
        step(1);
    }
    EXPECT_GE(S_SavePref::GetIdOrder(), kCheckpoints)
        << "stopped at route step " << player.step() << " of " << route.size() << " after " << frames << " frames";
}

}  // namespace
}  // namespace window_test
