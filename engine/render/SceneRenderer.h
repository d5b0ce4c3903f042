#pragma once
// The frame's present phase: draws what engine/graphics holds through the main camera
// (the sky, mesh renderers with their materials, the characters posed from their
// animators, particle effects), then every interface canvas on top.
//
// Each frame: gather what is visible (culled by world bounds against the camera's
// frustum), sort opaque draws by queue, material and mesh so material values are set
// once per run of equal materials, then the see-through silhouettes, then transparent
// draws back to front. Runs of draws with one material and one mesh go out as one
// instanced call. The gather lists are kept between frames, so a steady scene never
// allocates.
#include <array>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Subsystem.h"
#include "engine/math/Math.h"
#include "engine/render/CharacterRig.h"
#include "engine/render/MeshLibrary.h"
#include "engine/render/ShaderProgram.h"
#include "engine/render/UiRenderer.h"

namespace engine {

class Camera;
class Engine;
class Material;
class Object;

struct RenderStats {
    int drawCalls = 0;
    // The scene's draws before batching: what drawing one object at a time would cost.
    int unbatchedDraws = 0;
    int outlined = 0;
    int worldLabels = 0;  // bars and texts drawn in the world
    int culled = 0;
    int materialChanges = 0;
    int characters = 0;
    int particles = 0;
};

// Accessibility settings the player can change.
struct RenderOptions {
    // Interface colours pushed apart (darks darker, lights lighter) and nothing drawn
    // half transparent, for players who find the default contrast too low.
    bool highContrastHud = false;
    // Characters of this tag are hostile and drawn with a dark outline, so they stand
    // apart from the player by shape as well as colour.
    std::string_view hostileTag = "Enemy";
};

class SceneRenderer : public Subsystem {
public:
    explicit SceneRenderer(Engine& engine);
    ~SceneRenderer() override;

    std::uint32_t phases() const override { return PhaseBit(FramePhase::Present); }
    int order() const override { return 100; }  // after the sound has its frame
    void RunPhase(FramePhase phase) override;

    // Needs the window's GL context current; false with a reason when shaders fail.
    bool Init(std::string& error);
    bool ready() const { return ready_; }
    // The drawable's size in pixels (set by the window loop on start and resize).
    void SetViewport(Vector2 pixels) { viewport_ = pixels; }
    Vector2 viewport() const { return viewport_; }
    // Draws one frame now, outside the frame loop (screenshots of a still scene).
    void Render();

    const RenderStats& stats() const { return stats_; }
    UiRenderer& ui() { return ui_; }
    RenderOptions options;

private:
    struct MaterialState;
    struct Draw {
        const Material* material = nullptr;
        MeshId mesh = MeshId::Cube;
        Matrix4 model{1.0f};
        Color tint{1, 1, 1, 1};  // the rig's paints and the particles' colours
        int queue = 0;
        float depth = 0.0f;
        bool transparent = false;
        bool unlit = false;
        bool additive = false;
    };
    struct Frustum {
        std::array<Vector4, 6> planes;
        bool Visible(const Vector3& centre, const Vector3& extents) const;
    };

    void DrawSky(const Matrix4& viewProj, const Camera* camera);
    void Gather(const Camera& camera, const Frustum& frustum, const Vector3& eye);
    void GatherRenderer(const Object& object, const Frustum& frustum, const Vector3& eye);
    void GatherCharacter(const Object& object, const Frustum& frustum, const Vector3& eye);
    void GatherParticles(const Object& object, const Camera& camera);
    void SetLights();
    static bool FliesFlag(const Material* material);
    void AddFlag(const Matrix4& marker, float depth);
    void AddOutline(const Draw& part);

    struct Instance {
        float model[16];
        float normal[9];
        float tint[4];
    };
    struct Batch {
        const Draw* first = nullptr;
        int start = 0;
        int count = 0;
    };
    // Cuts the list into runs that one instanced call draws, appending their instances.
    void AddBatches(const std::vector<Draw>& list, std::vector<Batch>& batches);
    void UploadInstances();
    void DrawBatches(const std::vector<Batch>& batches);
    void DrawOutlines();
    void DrawSilhouettes();
    void ApplyMaterial(const Draw& draw);
    void Issue(const Batch& batch);

    Engine& engine_;
    bool ready_ = false;
    Vector2 viewport_{1280.0f, 720.0f};
    MeshLibrary meshes_;
    ShaderProgram lit_;
    ShaderProgram sky_;
    UiRenderer ui_;
    RenderStats stats_;
    std::vector<Draw> opaque_;
    std::vector<Draw> transparent_;
    std::vector<Draw> silhouettes_;
    std::vector<Draw> outlines_;
    std::vector<Instance> instances_;
    std::vector<Batch> opaqueBatches_, outlineBatches_, silhouetteBatches_, transparentBatches_;
    unsigned instanceVbo_ = 0;
    std::size_t instanceCapacity_ = 0;

    CharacterRig::Parts rig_{};
    const Material* boundMaterial_ = nullptr;
    bool boundValid_ = false;
    unsigned skyVao_ = 0;

    struct LitUniforms {
        int viewProj, color, emission, ambient, lightCount, lightDir, lightColor,
            lightPos, pattern, unlit, texScale, texOffset, premultiply;
    } u_{};
    int skyTop_ = -1, skyBottom_ = -1;
};

}  // namespace engine
