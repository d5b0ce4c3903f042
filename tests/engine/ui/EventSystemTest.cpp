/*
 * Checks how finger input turns into interface events. The Ui helper builds a world with one
 * canvas; tests place widgets on it, feed finger actions to InputSystem and step a frame so that
 * EventSystem can deliver them. Recorder components note which events arrive and in what order,
 * while buttons count their clicks. The joystick, the listener tests and some geometry checks call
 * the components directly, without input or frames.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/input/InputSystem.h"
#include "engine/testing/TestWorld.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/RectTransform.h"

using namespace engine;
using engine::testing::TestWorld;

namespace {

// The list keeps the order of events, which the tests compare as a whole, so an extra or missing
// event fails too. The drag deltas are added up to show the total way reported.
struct Recorder : PointerEventReceiver {
    std::vector<std::string> events;
    Vector2 dragged{0.0f};
    void OnPointerDown(PointerEventData&) override { events.push_back("down"); }
    void OnPointerUp(PointerEventData&) override { events.push_back("up"); }
    void OnPointerClick(PointerEventData&) override { events.push_back("click"); }
    void OnBeginDrag(PointerEventData&) override { events.push_back("begin"); }
    void OnDrag(PointerEventData& e) override {
        events.push_back("drag");
        dragged += e.delta;
    }
    void OnEndDrag(PointerEventData&) override { events.push_back("end"); }
};

// A 1920 x 1080 screen with a canvas of the same reference size (scale 1).
struct Ui {
    // The world comes first, because the input system and the canvas below are taken from it.
    TestWorld world;
    InputSystem& input = world.engine().GetSubsystem<InputSystem>();
    Object& canvas = world.Create("Canvas");
    Ui() {
        canvas.AddComponent<Canvas>();
        canvas.AddComponent<RectTransform>();
    }
    Object& Widget(const char* name, Vector2 center, Vector2 size, Transform* parent = nullptr) {
        Object& o = world.Create(name, parent ? parent : &canvas.transform());
        auto* r = o.AddComponent<RectTransform>();
        // With both anchors on the parent's (0, 0) corner, the position is the widget's centre
        // measured from that corner, and sizeDelta is its full size. Under another parent the same
        // numbers therefore count from that parent's corner.
        r->anchorMin = r->anchorMax = {0, 0};
        r->anchoredPosition = center;
        r->sizeDelta = size;
        o.AddComponent<Image>();
        return o;
    }
    // Press and release each get a frame of their own, so the event system handles the press
    // before the release arrives.
    void Tap(int finger, Vector2 at) {
        input.Finger(finger, FingerAction::Down, at);
        world.Frames(1);
        input.Finger(finger, FingerAction::Up, at);
        world.Frames(1);
    }
    EventSystem& events() { return world.engine().GetSubsystem<EventSystem>(); }
};

}  // namespace

TEST(EventSystem, AFingerOverAButtonIsOverTheInterfaceAndClicks) {
    Ui ui;
    Object& b = ui.Widget("button", {200, 200}, {100, 50});
    auto* button = b.AddComponent<Button>();
    int clicks = 0;
    button->AddListener([&] { ++clicks; });
    // The button covers x from 150 to 250 and y from 175 to 225, so the first finger is on it and
    // the second is on nothing. Each finger is asked about separately by its number.
    ui.input.Finger(0, FingerAction::Down, {210, 205});
    ui.input.Finger(1, FingerAction::Down, {900, 500});
    ui.world.Frames(1);
    EXPECT_TRUE(ui.events().IsPointerOverGameObject(0));
    EXPECT_FALSE(ui.events().IsPointerOverGameObject(1));
    ui.input.Finger(0, FingerAction::Up, {210, 205});
    ui.world.Frames(1);
    EXPECT_EQ(clicks, 1);
    // Released away from the button: no click. Not interactable: no click.
    ui.input.Finger(0, FingerAction::Down, {210, 205});
    ui.world.Frames(1);
    ui.input.Finger(0, FingerAction::Up, {600, 600});
    ui.world.Frames(1);
    button->interactable = false;
    ui.Tap(0, {210, 205});
    EXPECT_EQ(clicks, 1);
}

TEST(EventSystem, TopmostElementTakesThePress) {
    Ui ui;
    Object& under = ui.Widget("under", {500, 500}, {200, 200});
    Object& over = ui.Widget("over", {500, 500}, {100, 100});  // later sibling: on top
    auto* u = under.AddComponent<Recorder>();
    auto* o = over.AddComponent<Recorder>();
    ui.Tap(0, {500, 500});
    EXPECT_EQ(o->events, (std::vector<std::string>{"down", "up", "click"}));
    EXPECT_TRUE(u->events.empty());
    ui.Tap(0, {420, 420});  // only the larger one is there
    EXPECT_EQ(u->events.size(), 3u);

    // A higher sorting order wins over hierarchy order.
    Object& popupCanvas = ui.world.Create("Popups");
    popupCanvas.AddComponent<Canvas>()->sortingOrder = 5;
    Object& front = ui.world.Create("front", &popupCanvas.transform());
    auto* fr = front.AddComponent<RectTransform>();
    // Anchors at opposite corners with no extra size stretch the element over its whole parent, so
    // it covers the point being tested.
    fr->anchorMin = {0, 0};
    fr->anchorMax = {1, 1};
    fr->sizeDelta = {0, 0};
    front.AddComponent<Image>();
    EXPECT_EQ(ui.events().Raycast({500, 500}), &front);
    front.SetActive(false);
    // A deactivated element drops out of the raycast at once, without a frame in between, and the
    // one below is found again.
    EXPECT_EQ(ui.events().Raycast({500, 500}), &over);
}

TEST(EventSystem, EventsBubbleToTheFirstHandlerUpTheHierarchy) {
    Ui ui;
    Object& panel = ui.Widget("panel", {300, 300}, {400, 400});
    auto* handler = panel.AddComponent<Recorder>();
    // The icon is drawn on top and is hit first, but has nothing that handles pointer events, so
    // the press goes up to its parent.
    Object& icon = ui.Widget("icon", {300, 300}, {50, 50}, &panel.transform());
    icon.GetComponent<RectTransform>()->anchorMin = icon.GetComponent<RectTransform>()->anchorMax = {0.5f, 0.5f};
    icon.GetComponent<RectTransform>()->anchoredPosition = {0, 0};
    ui.Tap(0, {300, 300});
    EXPECT_EQ(handler->events, (std::vector<std::string>{"down", "up", "click"}));
}

TEST(EventSystem, DragBeginsPastTheThresholdAndCarriesTheWholeWay) {
    Ui ui;
    Object& strip = ui.Widget("strip", {1000, 500}, {300, 800});
    auto* r = strip.AddComponent<Recorder>();
    ui.input.Finger(0, FingerAction::Down, {1000, 500});
    ui.world.Frames(1);
    ui.input.Finger(0, FingerAction::Move, {1000, 506});
    ui.world.Frames(1);
    // After 6 pixels the finger is still within the threshold, so no drag has begun; the move to
    // 12 pixels begins one.
    EXPECT_EQ(r->events, (std::vector<std::string>{"down"}));
    ui.input.Finger(0, FingerAction::Move, {1000, 512});
    ui.world.Frames(1);
    ui.input.Finger(0, FingerAction::Move, {1000, 530});
    ui.world.Frames(1);
    ui.input.Finger(0, FingerAction::Up, {1000, 530});
    ui.world.Frames(1);
    EXPECT_EQ(r->events, (std::vector<std::string>{"down", "begin", "drag", "drag", "up", "end"}));
    // The first drag event reports the 12 pixels since the press, including those made before the
    // threshold was passed, and the second adds 18, which gives 30. A drag also ends without a
    // click.
    EXPECT_EQ(r->dragged, Vector2(0, 30));
}

TEST(EventSystem, CanvasScaleMapsReferenceUnitsToPixels) {
    Ui ui;
    ui.input.SetScreenSize({960, 540});  // half the reference size
    Object& b = ui.Widget("b", {200, 200}, {100, 100});
    auto* rect = b.GetComponent<RectTransform>();
    ScreenRect r = rect->screenRect();
    // At scale 0.5 the centre 200 lands on pixel 100 and the width 100 becomes 50, so the edges
    // are at 75 and 125. Going back, pixel 125 is (125 - 100) / 0.5 = 50 units from the centre.
    EXPECT_NEAR(r.min.x, 75, 1e-3);
    EXPECT_NEAR(r.max.x, 125, 1e-3);
    EXPECT_EQ(rect->ScreenToLocal({125, 100}), Vector2(50, 0));
    rect->SetScreenPosition({300, 300});
    EXPECT_EQ(rect->anchoredPosition, Vector2(600, 600));
}

TEST(Joystick, DirectionDeadZoneAndPerAxisSnapping) {
    Ui ui;
    Object& o = ui.Widget("stick", {500, 500}, {200, 200});
    auto* stick = o.AddComponent<Joystick>();
    stick->deadZone = 0.2f;
    stick->snapX = true;
    PointerEventData e;
    e.position = {500 + 100, 500 + 30};  // mostly right, a little up
    stick->OnDrag(e);
    // The stick's radius is 100, so the offset (100, 30) becomes (1, 0.3). Its length, sqrt(1.09),
    // is above 1, so it is scaled back to length 1. Only the horizontal axis snaps, which turns
    // 0.958 into 1 and leaves the vertical at about 0.287.
    EXPECT_NEAR(stick->direction().x, 1.0f / std::sqrt(1.09f), 1e-4);
    EXPECT_FLOAT_EQ(stick->Horizontal(), 1.0f);
    EXPECT_NEAR(stick->Vertical(), 0.3f / std::sqrt(1.09f), 1e-4);
    e.position = {510, 600};  // almost straight up: the snapped horizontal axis is 0
    stick->OnDrag(e);
    EXPECT_FLOAT_EQ(stick->Horizontal(), 0.0f);
    // The offset (10, 10) is 0.1 on each axis, a length of about 0.14, which is below the dead
    // zone of 0.2.
    e.position = {510, 510};  // inside the dead zone
    stick->OnDrag(e);
    EXPECT_EQ(stick->direction(), Vector2(0.0f));
    stick->OnPointerUp(e);
    EXPECT_EQ(stick->direction(), Vector2(0.0f));
}

// A listener that rewires its own button (or trigger) while it runs.
TEST(Button, ListenerMayRewireItsOwnButtonWhileRunning) {
    TestWorld world;
    auto* button = world.Create("b").AddComponent<Button>();
    int first = 0, second = 0;
    std::string tag = "a listener whose captures do not fit inline";
    // The text is captured by copy and so lives inside the listener. Removing all listeners while
    // this one runs must not destroy it before it has finished, because it still reads the text
    // afterwards.
    button->AddListener([button, &first, &second, tag] {
        button->RemoveAllListeners();
        for (int i = 0; i < 4; ++i) button->AddListener([&second] { ++second; });
        first += static_cast<int>(tag.size() > 0);  // reads its captures after the rewiring
    });
    button->Click();
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);  // listeners added by a click wait for the next one
    button->Click();
    // The first listener removed itself during the first click, so the second click runs just the
    // four it had added.
    EXPECT_EQ(second, 4);

    auto* trigger = world.Create("t").AddComponent<EventTrigger>();
    int fired = 0;
    trigger->Add(PointerEventType::Click, [trigger, &fired, tag](PointerEventData&) {
        // Adding entries can move the trigger's storage while Dispatch is still running one of
        // them, and that one must remain usable until it returns.
        for (int i = 0; i < 8; ++i) trigger->Add(PointerEventType::Down, [](PointerEventData&) {});
        fired += static_cast<int>(tag.size() > 0);
    });
    PointerEventData data;
    trigger->Dispatch(PointerEventType::Click, data);
    EXPECT_EQ(fired, 1);
}

TEST(EventSystem, AWidgetInsideAScaledPanelTakesTapsOnlyWhereItIsDrawn) {
    Ui ui;
    Object& panel = ui.Widget("panel", {500, 500}, {400, 400});
    // The panel itself must not take hits, so a tap beside the drawn button finds nothing.
    panel.GetComponent<Image>()->raycastTarget = false;
    panel.transform().SetLocalScale(Vector3(0.5f, 0.5f, 1.0f));  // a popup halfway through scaling in
    Object& button = ui.Widget("button", {0, 0}, {200, 200}, &panel.transform());
    auto* rect = button.GetComponent<RectTransform>();
    rect->anchorMin = rect->anchorMax = {0.5f, 0.5f};
    rect->anchoredPosition = {100, 0};
    auto* r = button.AddComponent<Recorder>();
    const ScreenRect drawn = rect->screenRect();
    EXPECT_NEAR(drawn.size().x, 100, 1e-3) << "half its size";
    EXPECT_NEAR(drawn.center().x, 550, 1e-3) << "and half its offset";
    // Unscaled, the button would span x from 500 to 700; at half scale it is drawn from 500 to
    // 600. The tap at 640 tells the two apart, and the one at 560 lies in the drawn part.
    ui.Tap(0, {640, 500});  // inside the unscaled area only
    EXPECT_TRUE(r->events.empty());
    ui.Tap(0, {560, 500});
    EXPECT_EQ(r->events, (std::vector<std::string>{"down", "up", "click"}));
}

TEST(Button, TakesItsOwnPressSoTheBackdropBehindNeverSeesIt) {
    Ui ui;
    Object& backdrop = ui.Widget("backdrop", {500, 500}, {1000, 1000});
    auto* behind = backdrop.AddComponent<Recorder>();
    // The button is a child of the backdrop, so a press it did not handle would bubble up to the
    // recorder there. The backdrop starts at the canvas corner, so the same coordinates put the
    // button in its middle.
    Object& b = ui.Widget("button", {500, 500}, {100, 100}, &backdrop.transform());
    b.GetComponent<RectTransform>()->anchorMin = b.GetComponent<RectTransform>()->anchorMax = {0, 0};
    int clicks = 0;
    b.AddComponent<Button>()->AddListener([&] { ++clicks; });
    ui.Tap(0, {500, 500});
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(behind->events.empty());
}
