/*
 * Registers two scenes that are built in code rather than read from a file. Scene 0 draws a title
 * and a bar, and its BootBar component starts loading scene 1 but holds back its activation until
 * the bar is full. Scene 1 lays out the course under one root object, sets up the game manager and
 * the audio, builds the player and wires it to both, then passes it to the caller's callback. The
 * scene numbers tie the two together: BootBar asks for scene 1 by index, so Register has to keep
 * the course there.
 */
#include "app/play/PlayCourse.h"

#include <memory>
#include <string>

#include "Scenes/GameLayers.h"
#include "Scenes/PlayerPrefab.h"
#include "Scripts/Game/S_GameManager.h"
#include "Scripts/Manager/S_AudioManagerGame.h"
#include "Scripts/S_ConstName.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/graphics/Light.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/ParticleEffect.h"
#include "engine/graphics/RenderSettings.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

using engine::Color;
using engine::Vector2;
using engine::Vector3;

namespace app {
namespace {

// Fills the boot bar, then lets the course scene in.
class BootBar final : public engine::Component {
public:
    // Set by BuildBoot right after the component is added. Update uses it without a check, so it
    // must be set before the first update.
    engine::Image* fill = nullptr;
    engine::Text* label = nullptr;

protected:
    // With activation held back, a fast load can't replace the boot scene before the bar has been
    // seen. If no load handle comes back, Update counts the loading as done and fills the bar by
    // time alone.
    void Start() override { load_ = engine().LoadSceneAsync(1); if (load_) load_->allowSceneActivation = false; }
    void Update() override {
        // Unscaled time keeps the bar moving whatever the game's time scale is.
        shown_ += engine().time().unscaledDeltaTime;
        // A progress of 0.9 counts as fully loaded, so 0.45 gives 0.5 here.
        const float loaded = load_ ? load_->progress / 0.9f : 1.0f;
        // The slower of loading and the minimum time decides. At 0.4 s with progress at 0.9 the
        // share is min(1.0, 0.4) = 0.4; at 2 s with progress at 0.45 it is 0.5. It can pass 1 once
        // both are done, hence the clamp below.
        const float share = std::min(loaded, shown_ / PlayCourse::kBootSeconds);
        fill->SetFillAmount(std::min(share, 1.0f));
        if (share >= 1.0f && load_) load_->allowSceneActivation = true;
    }

private:
    std::shared_ptr<engine::AsyncOperation> load_;
    float shown_ = 0.0f;
};

// Adds the RectTransform and sets it in one go. Equal anchors make the size absolute; anchors from
// 0 to 1 stretch with the parent, and the size is then added to the parent's.
engine::RectTransform& Rect(engine::Object& o, Vector2 anchorMin, Vector2 anchorMax, Vector2 size,
                            Vector2 position = Vector2(0.0f)) {
    auto* r = o.AddComponent<engine::RectTransform>();
    r->anchorMin = anchorMin;
    r->anchorMax = anchorMax;
    r->sizeDelta = size;
    r->anchoredPosition = position;
    return *r;
}

void BuildBoot(engine::Engine& e) {
    engine::Object& root = e.CreateObject("BootCanvas");
    Rect(root, Vector2(0.0f), Vector2(1.0f), Vector2(0.0f));
    root.AddComponent<engine::Canvas>();
    engine::Object& back = e.CreateObject("Background", &root.transform());
    Rect(back, Vector2(0.0f), Vector2(1.0f), Vector2(0.0f));
    back.AddComponent<engine::Image>()->color = Color{0.12f, 0.16f, 0.28f, 1.0f};

    engine::Object& title = e.CreateObject("Title", &root.transform());
    Rect(title, Vector2(0.5f), Vector2(0.5f), Vector2(1400.0f, 200.0f), Vector2(0.0f, 180.0f));
    auto* titleText = title.AddComponent<engine::Text>();
    titleText->text = "FIVE TOWERS";
    titleText->fontSize = 120.0f;
    titleText->color = Color{1.0f, 0.85f, 0.3f, 1.0f};

    engine::Object& frame = e.CreateObject("BarFrame", &root.transform());
    Rect(frame, Vector2(0.5f), Vector2(0.5f), Vector2(1000.0f, 60.0f), Vector2(0.0f, -200.0f));
    frame.AddComponent<engine::Image>()->color = Color{0.05f, 0.05f, 0.08f, 1.0f};
    engine::Object& bar = e.CreateObject("BarFill", &frame.transform());
    // Stretched over the 1000 by 60 frame, -12 leaves a fill of 988 by 48, so the frame shows as a
    // border around it.
    Rect(bar, Vector2(0.0f), Vector2(1.0f), Vector2(-12.0f));
    auto* fill = bar.AddComponent<engine::Image>();
    fill->color = Color{0.35f, 0.85f, 0.4f, 1.0f};
    fill->filled = true;
    fill->fillMethod = engine::ImageFillMethod::Horizontal;
    // Starts empty, so the bar doesn't show full before BootBar's first update.
    fill->fillAmount = 0.0f;

    engine::Object& label = e.CreateObject("Loading", &root.transform());
    Rect(label, Vector2(0.5f), Vector2(0.5f), Vector2(1000.0f, 80.0f), Vector2(0.0f, -290.0f));
    auto* text = label.AddComponent<engine::Text>();
    text->text = "Loading...";
    text->fontSize = 44.0f;

    // Added last because it needs the fill and the text made above. It only borrows them; their
    // objects belong to the engine.
    auto* boot = root.AddComponent<BootBar>();
    boot->fill = fill;
    boot->label = text;
}

// Each call makes a new material. Boxes that should look alike share one by passing the same
// pointer, and a colour changed on one result leaves the others alone. Without a texture name only
// the colour is set.
std::shared_ptr<engine::Material> Paint(Color color, const char* texture = nullptr) {
    auto m = std::make_shared<engine::Material>();
    m->SetColor(color);
    if (texture) m->SetMainTexture(texture);
    return m;
}

// Holds only borrowed references and is used as a temporary for one Build call. Everything it
// creates goes under root.
struct CourseBuilder {
    engine::Engine& e;
    engine::Transform* root;

    // The centre and the full size place the box: a centre at y = -0.5 with height 1 puts the top
    // at y = 0. The layer is set on the outer object because that one carries the collider.
    engine::Object& Box(const std::string& name, Vector3 centre, Vector3 size, int layer,
                        const std::shared_ptr<engine::Material>& paint) {
        engine::Object& o = e.CreateObject(name, root);
        o.transform().SetPosition(centre);
        o.SetLayer(layer);
        o.AddComponent<engine::BoxCollider>()->SetSize(size);
        // The drawn box is a scaled child, so the collider keeps its own size.
        engine::Object& look = e.CreateObject(name + "Mesh", &o.transform());
        look.transform().SetLocalScale(size);
        look.AddComponent<engine::MeshRenderer>(engine::PrimitiveShape::Cube)->SetSharedMaterial(paint);
        return o;
    }

    void Build() {
        const int ground = GameLayers::Ground;
        auto grass = Paint({0.45f, 0.72f, 0.38f, 1}, "grass");
        auto stone = Paint({0.78f, 0.74f, 0.68f, 1});
        auto brick = Paint({0.85f, 0.45f, 0.3f, 1}, "bricks");
        auto glass = Paint({0.6f, 0.85f, 1.0f, 0.45f});
        // The glass has an alpha of 0.45, so it goes in the transparent queue to blend with what
        // is behind it.
        glass->SetRenderQueue(engine::Material::kTransparentQueue);
        // The top lies at y = 0, the height at which the player starts. The floor reaches from z =
        // -20 to z = 60, so both the start and the tower at z = 30 stand on it.
        Box("Floor", {0, -0.5f, 20}, {80, 1, 80}, ground, grass);
        // Steps spiralling up a tower ahead of the start.
        constexpr int kSteps = 14;
        // Each step turns 0.55 radians further around a circle of radius 9 and rises 1.1. Step 0
        // is at (0, 0.6, 39), behind the tower as seen from the start. Step 13 is at 7.15 radians,
        // just over one full turn, with its centre at y = 14.9 and its top at 15.2.
        for (int i = 0; i < kSteps; ++i) {
            const float angle = static_cast<float>(i) * 0.55f;
            const Vector3 at(std::sin(angle) * 9.0f, 0.6f + i * 1.1f, 30.0f + std::cos(angle) * 9.0f);
            Box("Step" + std::to_string(i), at, {4, 0.6f, 4}, ground, i % 2 ? stone : brick);
        }
        // Reaches from y = 0 to 16, so its top is 0.8 above that of the last step. Its half width
        // of 3 leaves a gap to the steps, whose centres are 9 away.
        Box("TowerCore", {0, 8, 30}, {6, 16, 6}, ground, brick);
        Box("Wall", {-8, 2, 10}, {6, 4, 1}, ground, stone);
        Box("GlassPane", {6, 1.5f, 8}, {4, 3, 0.2f}, ground, glass);
        Checkpoints();
        Fan();
        Light();
    }

    void Checkpoints() {
        for (int i = 0; i < 3; ++i) {
            engine::Object& o = e.CreateObject("Checkpoint" + std::to_string(i), root);
            // The discs stand at x = -4, 0 and 4. Lifting them 0.05 above the floor keeps the two
            // surfaces from flickering through each other.
            o.transform().SetPosition({-4.0f + i * 4.0f, 0.05f, 4.0f});
            o.transform().SetLocalScale({2.0f, 1.0f, 2.0f});
            auto* r = o.AddComponent<engine::MeshRenderer>();
            r->mesh = "disc";
            r->localBounds = engine::Bounds(Vector3(0.0f), Vector3(1.0f, 0.1f, 1.0f));
            // The material is made inside the loop because the first disc differs: it is green and
            // glows, while the others are white with black emission, which adds no light.
            auto m = Paint(i == 0 ? Color{0.2f, 0.9f, 0.3f, 1} : Color{0.9f, 0.9f, 0.9f, 1});
            m->SetColor("_EmissionColor", i == 0 ? Color{0.1f, 0.4f, 0.1f, 1} : Color::Black());
            r->SetSharedMaterial(m);
        }
    }

    void Fan() {
        engine::Object& fan = e.CreateObject("FanEffect", root);
        fan.transform().SetPosition({8, 0.2f, 16});
        auto* fx = fan.AddComponent<engine::ParticleEffect>();
        fx->loop = true;
        fx->duration = 1.5f;
        fx->startColor = Color{0.8f, 0.95f, 1.0f, 0.8f};
        // The base is a sibling of the effect, not its parent, so its flattened scale doesn't
        // distort the particles.
        engine::Object& base = e.CreateObject("FanBase", root);
        base.transform().SetPosition({8, 0.1f, 16});
        base.transform().SetLocalScale({2.5f, 0.2f, 2.5f});
        auto* r = base.AddComponent<engine::MeshRenderer>(engine::PrimitiveShape::Cylinder);
        r->SetSharedMaterial(Paint({0.3f, 0.3f, 0.35f, 1}, "grille"));
    }

    void Light() {
        engine::Object& sun = e.CreateObject("Sun", root);
        sun.transform().SetRotation(engine::Euler(50.0f, -30.0f, 0.0f));
        auto* light = sun.AddComponent<engine::Light>();
        light->color = Color{1.0f, 0.96f, 0.88f, 1.0f};
        light->intensity = 1.0f;
        // Ambient light and sky belong to the shared render settings, not to an object under root.
        engine::RenderSettings& sky = engine::RenderSettings::Get();
        sky.ambientLight = Color{0.42f, 0.45f, 0.52f, 1.0f};
        sky.skybox = "day";
    }
};

// The order matters: the layers are defined before any box uses one, and the manager and the audio
// exist before the player is wired to them. The callback comes last, so it receives a finished
// player.
void BuildCourse(engine::Engine& e, const std::function<void(const PlayerPrefab&)>& onPlayer) {
    GameLayers::Define();
    engine::Object& root = e.CreateObject(S_ConstName::MainScene);
    CourseBuilder{e, &root.transform()}.Build();

    S_GameManager* hub = S_GameManager::Instance();
    hub->SetPlayerAbleToMove(true);
    engine::Object& sound = e.CreateObject("Audio");
    auto* audio = sound.AddComponent<S_AudioManagerGame>();
    audio->AudioSource = sound.AddComponent<engine::AudioSource>();
    for (const engine::AudioClip* clip : e.GetSubsystem<engine::Audio>().bank().Clips())
        audio->commonAudio.push_back(clip);

    PlayerPrefabOptions options;
    options.position = Vector3(0.0f, 0.0f, 0.0f);
    options.mainScene = &root.transform();
    PlayerPrefab player = PlayerPrefab::Build(e, options);
    player.WireHub(*hub);
    player.WireAudio(*audio);
    // An empty callback is skipped. The player is a local here, so a receiver that wants to keep
    // it has to copy it.
    if (onPlayer) onPlayer(player);
}

}  // namespace

// The callback moves into the scene's builder and stays there, so it is called again each time the
// course is built.
void PlayCourse::Register(engine::Engine& engine, std::function<void(const PlayerPrefab&)> onPlayer) {
    engine.RegisterScene(0, "Boot", BuildBoot);
    engine.RegisterScene(1, S_ConstName::MainScene,
                         [onPlayer = std::move(onPlayer)](engine::Engine& e) { BuildCourse(e, onPlayer); });
}

}  // namespace app
