/*
 * Draws one frame of the active scene with OpenGL ES 3.0: sky, opaque meshes, outlines,
 * see-through silhouettes, blended meshes, then the UI. Each frame Gather turns active objects
 * into flat Draw lists, culling meshes and characters against the view frustum and sorting the
 * opaque and transparent lists. AddBatches then merges equal neighbours into instanced batches.
 * All batches share one instance array, so every list must be batched before UploadInstances runs
 * and before the first batch is issued. Batches point into the Draw lists, which must stay
 * unchanged until the frame is drawn. ApplyMaterial remembers the last material set, so code that
 * writes the same uniforms directly must clear boundValid_.
 */
#include "engine/render/SceneRenderer.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/anim/Animator.h"
#include "engine/camera/Camera.h"
#include "engine/core/Engine.h"
#include "engine/graphics/Light.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/ParticleEffect.h"
#include "engine/graphics/RenderSettings.h"
#include "engine/graphics/SkinnedMeshRenderer.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/CharacterController.h"

namespace engine {
namespace {

// The lit fragment shader spells this 4 out in its array sizes and its loop, so all of them must
// change together.
constexpr int kMaxLights = 4;
// Queues from here up blend, as the materials' transparent queue does.
constexpr int kFirstBlendedQueue = 2500;
// Every playing effect adds this many separate Draws each frame, and each one takes part in the
// transparent sort.
constexpr int kParticlesPerEffect = 14;
constexpr float kParticleSize = 0.35f;
constexpr float kDefaultCharacterHeight = 2.0f;
constexpr Vector3 kDefaultSunDirection{0.35f, -0.8f, 0.45f};
constexpr float kDefaultSunStrength = 0.85f;
// A reached checkpoint's flag: a pole at the marker's corner and a cloth at its top.
constexpr float kPoleHeight = 2.2f;
constexpr float kPoleWidth = 0.08f;
constexpr Vector2 kClothSize{0.8f, 0.5f};
constexpr float kClothThickness = 0.05f;
constexpr Color kPoleColor{0.2f, 0.2f, 0.22f, 1};
constexpr Color kClothColor{1.0f, 1.0f, 0.95f, 1};
// Hostile characters' outline: each part drawn this much larger, back faces only.
constexpr float kOutlineGrowth = 1.18f;
constexpr Color kOutlineColor{0.03f, 0.03f, 0.05f, 1};
// Counted in instances, not bytes: the smallest size the GL instance buffer is given, and the CPU
// array's first reservation.
constexpr std::size_t kMinInstanceCapacity = 1024;

// The "#version" line must be the very first thing in the source, so nothing may come between the
// opening parenthesis and it. Locations 2 to 9 are repeated as plain numbers in Init, which
// enables them, and in Issue, which points them at the data.
constexpr const char* kLitVertex = R"(#version 300 es
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
// Per instance: the model matrix's columns, the normal matrix's, and a colour.
layout(location = 2) in vec4 aModel0;
layout(location = 3) in vec4 aModel1;
layout(location = 4) in vec4 aModel2;
layout(location = 5) in vec4 aModel3;
layout(location = 6) in vec3 aNormal0;
layout(location = 7) in vec3 aNormal1;
layout(location = 8) in vec3 aNormal2;
layout(location = 9) in vec4 aTint;
uniform mat4 uViewProj;
out vec3 vNormal; out vec3 vWorld; out vec3 vLocal; out vec4 vTint;
void main() {
    vec4 w = mat4(aModel0, aModel1, aModel2, aModel3) * vec4(aPos, 1.0);
    vWorld = w.xyz; vLocal = aPos; vNormal = mat3(aNormal0, aNormal1, aNormal2) * aNormal;
    vTint = aTint;
    gl_Position = uViewProj * w;
}
)";

// Textures are procedural patterns picked by name: 1 checks, 2 stripes, 3 dots, 4 hazard
// stripes (dark and light bands, which read without telling colours apart).
constexpr const char* kLitFragment = R"(#version 300 es
precision highp float;
in vec3 vNormal; in vec3 vWorld; in vec3 vLocal; in vec4 vTint;
uniform vec4 uColor; uniform vec3 uEmission; uniform vec3 uAmbient;
uniform int uLightCount;
uniform vec3 uLightDir[4]; uniform vec3 uLightColor[4]; uniform vec4 uLightPos[4];
uniform int uPattern; uniform int uUnlit; uniform int uPremultiply;
uniform vec2 uTexScale; uniform vec2 uTexOffset;
out vec4 frag;
float Pattern(vec3 p) {
    // One pattern tile every two world units, whatever the object's scale.
    vec2 q = (p.xz + vec2(p.y)) * 0.5 * uTexScale + uTexOffset;
    if (uPattern == 1) return mod(floor(q.x) + floor(q.y), 2.0) < 0.5 ? 0.9 : 1.0;
    if (uPattern == 2) return fract(q.x + q.y) < 0.5 ? 0.9 : 1.0;
    if (uPattern == 3) return length(fract(q) - 0.5) < 0.25 ? 0.85 : 1.0;
    if (uPattern == 4) return fract(q.x + q.y) < 0.5 ? 0.25 : 1.0;
    return 1.0;
}
void main() {
    vec4 base = uColor * vTint;
    base.rgb *= Pattern(vWorld);
    vec3 lit = vec3(1.0);
    if (uUnlit == 0) {
        // Meshes carry outward normals; a quad seen from behind is lit as its front.
        vec3 n = normalize(vNormal);
        lit = uAmbient;
        for (int i = 0; i < 4; ++i) {
            if (i >= uLightCount) break;
            vec3 toLight; float fall = 1.0;
            if (uLightPos[i].w <= 0.0) toLight = -uLightDir[i];
            else {
                vec3 d = uLightPos[i].xyz - vWorld;
                float dist = length(d);
                toLight = d / max(dist, 1e-4);
                fall = clamp(1.0 - dist / uLightPos[i].w, 0.0, 1.0);
                fall *= fall;
            }
            lit += uLightColor[i] * max(dot(n, toLight), 0.0) * fall;
        }
    }
    vec3 rgb = base.rgb * lit + uEmission;
    if (uPremultiply == 1) rgb *= base.a;
    frag = vec4(rgb, base.a);
}
)";

// One oversized triangle made without vertex data: gl_VertexID 0, 1 and 2 give (-1,-1), (3,-1) and
// (-1,3), which covers the whole screen. vHeight runs from 0 at the bottom edge to 1 at the top
// edge; the part beyond that is clipped away.
constexpr const char* kSkyVertex = R"(#version 300 es
out float vHeight;
void main() {
    vec2 p = vec2(float((gl_VertexID & 1) * 4 - 1), float((gl_VertexID & 2) * 2 - 1));
    vHeight = p.y * 0.5 + 0.5;
    gl_Position = vec4(p, 0.999, 1.0);
}
)";
constexpr const char* kSkyFragment = R"(#version 300 es
precision mediump float;
in float vHeight;
uniform vec3 uTop; uniform vec3 uBottom;
out vec4 frag;
void main() { frag = vec4(mix(uBottom, uTop, clamp(vHeight, 0.0, 1.0)), 1.0); }
)";

// Material values the shader takes, read once per run of equal materials.
struct MaterialValues {
    Color color;
    Color emission;
    // 0 leaves the surface plain; 1 to 4 choose a branch of the lit shader's Pattern function.
    int pattern = 0;
    Vector2 texScale{1.0f}, texOffset{0.0f};
    bool transparent = false;
    bool premultiply = false;
    bool zWrite = true;
    GLenum src = GL_SRC_ALPHA, dst = GL_ONE_MINUS_SRC_ALPHA;
    bool seeThrough = false;
    Color seeThroughColor;
};

// Looks a blend number up by position, so the table's order is its meaning: 5 gives GL_SRC_ALPHA
// and 10 gives GL_ONE_MINUS_SRC_ALPHA. A number outside 0 to 10 gives GL_ONE rather than reading
// past the table.
GLenum BlendFactor(int code) {
    // The materials' blend numbers: zero, one, dst colour, src colour, 1-dst colour,
    // src alpha, 1-src colour, dst alpha, 1-dst alpha, src alpha saturate, 1-src alpha.
    static constexpr GLenum kFactors[] = {GL_ZERO, GL_ONE, GL_DST_COLOR, GL_SRC_COLOR,
                                          GL_ONE_MINUS_DST_COLOR, GL_SRC_ALPHA,
                                          GL_ONE_MINUS_SRC_COLOR, GL_DST_ALPHA,
                                          GL_ONE_MINUS_DST_ALPHA, GL_SRC_ALPHA_SATURATE,
                                          GL_ONE_MINUS_SRC_ALPHA};
    return code >= 0 && code <= 10 ? kFactors[code] : GL_ONE;
}

// Materials named for what they are, with no colour of their own, get the look of their
// name: there is no art, and a course of plain white boxes reads badly. Patterns tell
// pieces apart by more than hue.
struct NamedLook {
    std::string_view word;
    Color color;
    int pattern;
    Color emission = Color::Black();
    bool flag = false;  // a flag on a pole stands at its corner
};
// Only names with this word can fly a flag.
constexpr std::string_view kFlagWord = "reached";
// A reached checkpoint is bright and flies a flag; an unreached one is dull and bare, so
// the two differ in brightness and shape, not in hue alone. Traps carry dark stripes.
constexpr NamedLook kNamedLooks[] = {
    {"unreached", {0.42f, 0.4f, 0.36f, 1}, 0},
    {"reached", {0.7f, 1.0f, 0.72f, 1}, 1, {0.35f, 0.45f, 0.35f, 1}, true},
    {"checkpoint", {1.0f, 0.86f, 0.3f, 1}, 1}, {"start", {0.95f, 0.95f, 0.95f, 1}, 1},
    {"trap", {0.95f, 0.78f, 0.2f, 1}, 4},      {"crumble", {0.9f, 0.55f, 0.3f, 1}, 4},
    {"stripes", {0.9f, 0.3f, 0.25f, 1}, 2},    {"grip", {0.95f, 0.6f, 0.25f, 1}, 3},
    {"spring", {0.35f, 0.85f, 0.4f, 1}, 3},    {"fan", {0.35f, 0.37f, 0.42f, 1}, 2},
    {"wood", {0.62f, 0.43f, 0.26f, 1}, 2},     {"ledge", {0.85f, 0.88f, 0.92f, 1}, 0},
    {"core", {0.5f, 0.56f, 0.72f, 1}, 0},      {"wall", {0.72f, 0.68f, 0.62f, 1}, 1},
    {"stone", {0.72f, 0.68f, 0.62f, 1}, 0},    {"gust", {0.55f, 0.74f, 0.95f, 1}, 0},
};

// The first table entry whose word occurs anywhere in the name wins, so the table's order matters.
// "checkpoint_reached" takes the "reached" look because that entry stands before "checkpoint". The
// search is case sensitive, and the result points into the constant table, so callers may keep it.
const NamedLook* LookOf(std::string_view name) {
    for (const NamedLook& look : kNamedLooks)
        if (name.find(look.word) != std::string_view::npos) return &look;
    return nullptr;
}

// Tests only that neither colour property is set, not that the name is a known one; a null
// material gives false.
bool Named(const Material* m) { return m && !m->HasProperty("_BaseColor") && !m->HasProperty("_Color"); }

// Later steps override earlier ones: the material's own colours, then the look of its name, then a
// pattern from its texture. A null material returns early with the defaults: white, no emission,
// plain and opaque.
MaterialValues Read(const Material* m) {
    MaterialValues v;
    v.color = Color::White();
    v.emission = Color::Black();
    if (!m) return v;
    v.color = m->HasProperty("_BaseColor") ? m->GetColor("_BaseColor") : m->GetColor("_Color");
    v.emission = m->HasProperty("_EmissionColor") ? m->GetColor("_EmissionColor") : Color::Black();
    if (Named(m))
        if (const NamedLook* look = LookOf(m->name)) {
            v.color = look->color;
            v.pattern = look->pattern;
            // An emission set on the material itself wins over the one that comes with the look.
            if (!m->HasProperty("_EmissionColor")) v.emission = look->emission;
        }
    const std::string& texture = m->mainTexture();
    if (!texture.empty()) {
        // The remainder is 0 to 2, so textures get patterns 1 to 3 and never the hazard stripes of
        // 4. The same texture name gives the same pattern throughout a run, and it replaces the
        // pattern taken from the look.
        v.pattern = 1 + static_cast<int>(std::hash<std::string>{}(texture) % 3);
        v.texScale = m->GetTextureScale("_MainTex");
        v.texOffset = m->mainTextureOffset();
    }
    // GatherRenderer makes the same test to choose the draw list. The two must agree, because
    // ApplyMaterial sets the blend function only when this flag is true.
    v.transparent = m->renderQueue() >= kFirstBlendedQueue || m->GetFloat("_Surface") >= 0.5f;
    v.premultiply = m->IsKeywordEnabled("_ALPHAPREMULTIPLY_ON");
    if (m->HasProperty("_SrcBlend")) v.src = BlendFactor(m->GetInt("_SrcBlend"));
    if (m->HasProperty("_DstBlend")) v.dst = BlendFactor(m->GetInt("_DstBlend"));
    // Without an explicit setting, opaque materials write depth and transparent ones do not, so
    // blended surfaces do not hide what is drawn behind them later.
    v.zWrite = m->HasProperty("_ZWrite") ? m->GetFloat("_ZWrite") >= 0.5f : !v.transparent;
    v.seeThrough = m->GetFloat("_UseAlwayShow") >= 0.5f;
    v.seeThroughColor = m->HasProperty("_AlwayShowColor") ? m->GetColor("_AlwayShowColor")
                                                          : Color{0.2f, 0.6f, 1.0f, 0.6f};
    return v;
}

// Alpha is left alone, so a darkened colour stays as opaque as it was.
Color Scaled(const Color& c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }

// Costume colours per character, from its name, so racers differ from one another.
Color CostumeOf(const Object& object) {
    static constexpr Color kCostumes[] = {{0.2f, 0.45f, 0.95f, 1}, {0.95f, 0.35f, 0.3f, 1},
                                          {0.3f, 0.8f, 0.35f, 1},  {0.95f, 0.75f, 0.2f, 1},
                                          {0.7f, 0.4f, 0.9f, 1},   {0.2f, 0.8f, 0.85f, 1}};
    // The same name gives the same costume on every frame without storing anything; with six
    // colours, different names can still share one.
    const std::size_t h = std::hash<std::string>{}(object.name);
    return kCostumes[h % std::size(kCostumes)];
}

// Mixes the bits of n and scales the low 24 of them to 0 to 1, both ends included. It keeps no
// state, so a particle gets the same number on every frame.
float Hash01(std::uint32_t n) {
    n = (n ^ 61u) ^ (n >> 16);
    n *= 9u;
    n ^= n >> 4;
    n *= 0x27d4eb2du;
    n ^= n >> 15;
    return static_cast<float>(n & 0xFFFFFF) / static_cast<float>(0xFFFFFF);
}

// Inverts the camera's position and rotation, leaving out its scale. A point 5 units ahead has z =
// 5 in camera space, and the last flip makes it -5, as glm::perspective expects. The flip mirrors
// the scene, which reverses the winding of every triangle and is why Render sets GL_CW as the
// front face.
Matrix4 ViewMatrix(const Camera& camera) {
    const Transform& t = camera.transform();
    Matrix4 world = glm::translate(Matrix4(1.0f), t.position()) * glm::mat4_cast(t.rotation());
    // Our cameras look along +Z; GL's look along -Z.
    return glm::scale(Matrix4(1.0f), Vector3(1.0f, 1.0f, -1.0f)) * glm::inverse(world);
}

}  // namespace

// Tests a box with centre c and half extents e. r is how far the box reaches along the plane's
// normal, so only a box wholly behind one plane is rejected. With plane (1,0,0,5) and half extents
// of 1, a centre at x = -5.5 gives -0.5 and stays, while x = -7 gives -2, below -1, and goes. The
// planes need no normalising, since both sides scale alike. A box near a frustum corner can pass
// though nothing of it shows.
bool SceneRenderer::Frustum::Visible(const Vector3& c, const Vector3& e) const {
    for (const Vector4& p : planes) {
        const float r = e.x * std::fabs(p.x) + e.y * std::fabs(p.y) + e.z * std::fabs(p.z);
        if (glm::dot(Vector3(p), c) + p.w < -r) return false;
    }
    return true;
}

// Only reserves memory, so that the first frames seldom reallocate; the GL objects have to wait
// for Init.
SceneRenderer::SceneRenderer(Engine& engine) : engine_(engine) {
    opaque_.reserve(1024);
    transparent_.reserve(256);
    silhouettes_.reserve(64);
    outlines_.reserve(256);
    for (auto* batches : {&opaqueBatches_, &outlineBatches_, &silhouetteBatches_, &transparentBatches_})
        batches->reserve(256);
}

// The names are still zero if Init was not run or stopped early. The GL context must be current
// here.
SceneRenderer::~SceneRenderer() {
    if (skyVao_) glDeleteVertexArrays(1, &skyVao_);
    if (instanceVbo_) glDeleteBuffers(1, &instanceVbo_);
}

// Needs a current GL context. On any failure it returns before ready_ is set, which leaves Render
// doing nothing.
bool SceneRenderer::Init(std::string& error) {
    if (!lit_.Build(kLitVertex, kLitFragment)) {
        error = "scene shader: " + lit_.error();
        return false;
    }
    if (!sky_.Build(kSkyVertex, kSkyFragment)) {
        error = "sky shader: " + sky_.error();
        return false;
    }
    if (!ui_.Init(error)) return false;
    // The locations are matched to the members by position, so a uniform added in the middle must
    // be added at the same place in the struct.
    u_ = {lit_.Uniform("uViewProj"),
          lit_.Uniform("uColor"),      lit_.Uniform("uEmission"),    lit_.Uniform("uAmbient"),
          lit_.Uniform("uLightCount"), lit_.Uniform("uLightDir"),    lit_.Uniform("uLightColor"),
          lit_.Uniform("uLightPos"),   lit_.Uniform("uPattern"),     lit_.Uniform("uUnlit"),
          lit_.Uniform("uTexScale"),   lit_.Uniform("uTexOffset"),   lit_.Uniform("uPremultiply")};
    skyTop_ = sky_.Uniform("uTop");
    skyBottom_ = sky_.Uniform("uBottom");
    // The sky has no attributes, so it gets an empty vertex array of its own and draws with none
    // of the mesh attributes enabled.
    glGenVertexArrays(1, &skyVao_);
    meshes_.Upload();
    // The instance attributes live in the meshes' vertex array; each batch points them
    // at its first instance.
    meshes_.Bind();
    glGenBuffers(1, &instanceVbo_);
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
    // A divisor of 1 advances these attributes once per instance instead of once per vertex. Their
    // pointers are left for Issue, as they differ for each batch.
    for (GLuint location = 2; location <= 9; ++location) {
        glEnableVertexAttribArray(location);
        glVertexAttribDivisor(location, 1);
    }
    glBindVertexArray(0);
    instances_.reserve(kMinInstanceCapacity);
    ready_ = true;
    return true;
}

// The phase is ignored: any call draws a whole frame.
void SceneRenderer::RunPhase(FramePhase) { Render(); }

// Without a main camera only the sky and the screen UI are drawn.
void SceneRenderer::Render() {
    if (!ready_) return;
    stats_ = {};
    glViewport(0, 0, static_cast<GLsizei>(viewport_.x), static_cast<GLsizei>(viewport_.y));
    // glClear obeys the depth mask, so with depth writes left off the old depth values would
    // survive into this frame.
    glDepthMask(GL_TRUE);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);

    const Camera* camera = Camera::main();
    DrawSky(Matrix4(1.0f), camera);
    if (camera) {
        // A viewport of zero height falls back to a square aspect instead of dividing by zero.
        const float aspect = viewport_.y > 0.0f ? viewport_.x / viewport_.y : 1.0f;
        const Matrix4 proj = glm::perspective(glm::radians(camera->fieldOfView), aspect,
                                              camera->nearClipPlane, camera->farClipPlane);
        const Matrix4 viewProj = proj * ViewMatrix(*camera);
        Frustum frustum;
        // After the transpose, m[i] is row i of the matrix. A point is inside when -w <= x, y, z
        // <= w in clip space, so row 3 plus or minus each other row gives a plane that is positive
        // on the inside: left, right, bottom, top, near and far.
        const glm::mat4 m = glm::transpose(viewProj);
        frustum.planes = {m[3] + m[0], m[3] - m[0], m[3] + m[1], m[3] - m[1], m[3] + m[2], m[3] - m[2]};
        Gather(*camera, frustum, camera->transform().position());

        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        // Closed meshes: only faces turned to the camera, so a see-through box blends once.
        // Our meshes wind clockwise seen from outside once the view flips Z.
        glEnable(GL_CULL_FACE);
        glFrontFace(GL_CW);
        glCullFace(GL_BACK);
        // Cleared once for all four lists, because each AddBatches call appends to the same array
        // and records where its batches start.
        instances_.clear();
        AddBatches(opaque_, opaqueBatches_);
        AddBatches(outlines_, outlineBatches_);
        AddBatches(silhouettes_, silhouetteBatches_);
        AddBatches(transparent_, transparentBatches_);
        // glUniform calls act on the program in use, so this must come before SetLights and every
        // ApplyMaterial.
        lit_.Use();
        meshes_.Bind();
        UploadInstances();
        glUniformMatrix4fv(u_.viewProj, 1, GL_FALSE, glm::value_ptr(viewProj));
        SetLights();
        // Makes the first material draw of the frame read its values again, since a material may
        // have changed since the last frame even though its pointer is the same.
        boundValid_ = false;
        glDisable(GL_BLEND);
        DrawBatches(opaqueBatches_);
        // Both of these passes compare against the depth the opaque pass has just written, so they
        // cannot move ahead of it. Blended meshes come last so that they mix with everything
        // already drawn.
        DrawOutlines();
        DrawSilhouettes();
        glEnable(GL_BLEND);
        DrawBatches(transparentBatches_);
        // Unbinding keeps later vertex array changes, such as the UI's, from altering the meshes'
        // array.
        glBindVertexArray(0);
        ui_.highContrast = options.highContrastHud;
        ui_.DrawWorld(engine_, viewProj, camera->fieldOfView, viewport_);
        stats_.drawCalls += ui_.drawCalls();
        stats_.worldLabels = ui_.worldLabels();
    }
    // The sky triangle winds counter-clockwise while GL_CW stays set as the front face, so with
    // culling left on the next frame would lose its sky.
    glDisable(GL_CULL_FACE);
    ui_.highContrast = options.highContrastHud;
    ui_.Draw(engine_, viewport_);
    stats_.drawCalls += ui_.drawCalls();
}

// Both parameters are unused: the gradient is fixed to the screen and does not follow the camera.
void SceneRenderer::DrawSky(const Matrix4&, const Camera*) {
    const RenderSettings& settings = RenderSettings::Get();
    const Color a = settings.ambientLight;
    Vector3 top(0.33f, 0.58f, 0.93f), bottom(0.78f, 0.88f, 0.98f);
    if (settings.skybox.empty()) {
        // A plain background, lit a little by the ambient colour.
        top = bottom = Vector3(0.45f, 0.5f, 0.58f) + Vector3(a.r, a.g, a.b) * 0.2f;
    } else {
        // The skybox name only shifts the top colour: a remainder of 50 gives a tint of 0.5, which
        // mixes in 20% of the purple. The shift stays below 40%.
        const float tint = static_cast<float>(std::hash<std::string>{}(settings.skybox) % 100) / 100.0f;
        top = glm::mix(top, Vector3(0.55f, 0.35f, 0.75f), tint * 0.4f);
    }
    glDisable(GL_DEPTH_TEST);
    // The sky leaves the depth buffer at its cleared value so that the scene draws over it. The
    // mask is turned back on below, and Render turns the depth test on again.
    glDepthMask(GL_FALSE);
    glDisable(GL_BLEND);
    sky_.Use();
    glUniform3f(skyTop_, top.x, top.y, top.z);
    glUniform3f(skyBottom_, bottom.x, bottom.y, bottom.z);
    glBindVertexArray(skyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glDepthMask(GL_TRUE);
    ++stats_.drawCalls;
}

// One pass over the objects, in which a single object can add a mesh, a character and particles
// together. The lists keep their memory from frame to frame.
void SceneRenderer::Gather(const Camera& camera, const Frustum& frustum, const Vector3& eye) {
    opaque_.clear();
    transparent_.clear();
    silhouettes_.clear();
    outlines_.clear();
    for (const auto& o : engine_.objects()) {
        if (!o->activeInHierarchy()) continue;
        GatherRenderer(*o, frustum, eye);
        GatherCharacter(*o, frustum, eye);
        GatherParticles(*o, camera);
    }
    // AddBatches merges only neighbours, so equal materials and meshes are brought together: A, B,
    // A becomes A, A, B and needs two batches instead of three. The order of the material pointers
    // means nothing beyond that grouping.
    std::sort(opaque_.begin(), opaque_.end(), [](const Draw& a, const Draw& b) {
        if (a.queue != b.queue) return a.queue < b.queue;
        if (a.material != b.material) return a.material < b.material;
        return a.mesh < b.mesh;
    });
    // Blending depends on order, so within a queue the farthest is drawn first, even where that
    // splits up draws that could have shared a batch.
    std::sort(transparent_.begin(), transparent_.end(), [](const Draw& a, const Draw& b) {
        if (a.queue != b.queue) return a.queue < b.queue;
        return a.depth > b.depth;
    });
    // The draws as they would be without merging, to set against drawCalls.
    stats_.unbatchedDraws = static_cast<int>(opaque_.size() + transparent_.size() + silhouettes_.size() + outlines_.size());
}

// Adds the object to the opaque or the transparent list, and perhaps to the silhouettes as well.
// An object culled here adds no silhouette and no flag either.
void SceneRenderer::GatherRenderer(const Object& object, const Frustum& frustum, const Vector3& eye) {
    const MeshRenderer* r = object.GetComponent<MeshRenderer>();
    if (!r || !r->isActiveAndEnabled()) return;
    const Bounds b = r->bounds();
    if (!frustum.Visible(b.center, b.extents)) {
        ++stats_.culled;
        return;
    }
    // The lists keep this raw pointer, so the material must stay alive until the frame has been
    // drawn.
    const Material* m = r->sharedMaterial().get();
    Draw d;
    d.material = m;
    // A primitive shape takes precedence; the mesh name is read only when the shape is None.
    d.mesh = r->shape() == PrimitiveShape::None ? MeshLibrary::ForName(r->mesh)
                                                 : MeshLibrary::ForShape(r->shape());
    d.model = object.transform().localToWorldMatrix();
    d.queue = m ? m->renderQueue() : Material::kGeometryQueue;
    d.transparent = m && (d.queue >= kFirstBlendedQueue || m->GetFloat("_Surface") >= 0.5f);
    // Measured to the centre of the bounds rather than the object's origin, which may lie away
    // from what is seen.
    d.depth = glm::length(b.center - eye);
    (d.transparent ? transparent_ : opaque_).push_back(d);
    // An extra copy beside the normal draw. Only draws with a material may enter this list,
    // because DrawSilhouettes reads the material without a null check.
    if (m && m->GetFloat("_UseAlwayShow") >= 0.5f) silhouettes_.push_back(d);
    if (FliesFlag(m)) AddFlag(d.model, d.depth);
}

// "checkpoint_unreached" also contains "reached" and so passes the quick search, but the table
// gives it the "unreached" look, which has no flag. A null material fails the first test.
bool SceneRenderer::FliesFlag(const Material* material) {
    // One search for most materials; only the few named for a checkpoint go through the
    // table (whose "unreached" must win over "reached").
    if (!Named(material) || material->name.find(kFlagWord) == std::string::npos) return false;
    const NamedLook* look = LookOf(material->name);
    return look && look->flag;
}

// Only the corner point goes through the marker's matrix, so the flag stands upright at its fixed
// size however the marker is turned or scaled. In the marker's unit cube the point (0.4, 0.5, 0.4)
// is on the top face, just inside one corner.
void SceneRenderer::AddFlag(const Matrix4& marker, float depth) {
    const Vector3 corner = Vector3(marker * Vector4(0.4f, 0.5f, 0.4f, 1.0f));
    Draw pole;
    pole.mesh = MeshId::Cylinder;
    // Meshes are centred on their origin, so the pole is raised by half its height to put its foot
    // on the corner.
    pole.model = glm::scale(glm::translate(Matrix4(1.0f), corner + Vector3(0, kPoleHeight * 0.5f, 0)),
                            Vector3(kPoleWidth, kPoleHeight, kPoleWidth));
    pole.tint = kPoleColor;
    pole.queue = Material::kGeometryQueue;
    pole.depth = depth;
    Draw cloth = pole;
    cloth.mesh = MeshId::Cube;
    // The cloth's centre sits at 2.2 - 0.25 = 1.95 above the corner, which lines its top edge up
    // with the pole's, and it reaches sideways from the pole's middle.
    const Vector3 at = corner + Vector3(kClothSize.x * 0.5f, kPoleHeight - kClothSize.y * 0.5f, 0);
    cloth.model = glm::scale(glm::translate(Matrix4(1.0f), at), Vector3(kClothSize.x, kClothSize.y, kClothThickness));
    cloth.tint = kClothColor;
    cloth.unlit = true;  // as bright from every side
    opaque_.push_back(pole);
    opaque_.push_back(cloth);
}

// The scale is applied first, in the part's own space, so the part grows about its own centre: a
// width of 0.5 becomes 0.59, a rim of 0.045 on each side. The material is cleared because
// AddBatches uses the tint only for draws without one.
void SceneRenderer::AddOutline(const Draw& part) {
    Draw d = part;
    d.material = nullptr;
    d.model = part.model * glm::scale(Matrix4(1.0f), Vector3(kOutlineGrowth));
    d.tint = kOutlineColor;
    d.unlit = true;
    outlines_.push_back(d);
}

// Any object with an enabled Animator is drawn as a posed figure built from rig parts, all placed
// relative to its feet.
void SceneRenderer::GatherCharacter(const Object& object, const Frustum& frustum, const Vector3& eye) {
    const Animator* animator = object.GetComponent<Animator>();
    if (!animator || !animator->isActiveAndEnabled()) return;
    float height = kDefaultCharacterHeight;
    if (const auto* cc = object.GetComponent<CharacterController>()) height = cc->height();
    const Vector3 feet = object.transform().position();
    // The position is at the feet, so the test box is a cube centred half way up: a height of 2
    // covers 0 to 2 upwards and 1 to each side.
    if (!frustum.Visible(feet + Vector3(0, height * 0.5f, 0), Vector3(height * 0.5f))) {
        ++stats_.culled;
        return;
    }
    // The model's turning node faces where the character runs; the body itself may not turn.
    Quaternion facing = object.transform().rotation();
    // Only direct children are searched; without one named "Model" the object's own rotation
    // stands.
    for (const Transform* child : object.transform().children())
        if (child->gameObject().name == "Model") facing = child->rotation();
    const std::string_view state = animator->currentStateName();
    const float seconds = static_cast<float>(engine_.time().time);
    // rig_ is reused for every character, so its parts must be turned into draws before the next
    // one is posed.
    CharacterRig::Pose(state, seconds, height, rig_);

    const SkinnedMeshRenderer* skin = object.GetComponentInChildren<SkinnedMeshRenderer>();
    const Material* skinMaterial = skin ? skin->sharedMaterial().get() : nullptr;
    const Color costume = skinMaterial ? skinMaterial->color() : CostumeOf(object);
    // Indexed by each part's paint value, so the order here must match that enum.
    const Color paints[] = {{1.0f, 0.8f, 0.66f, 1}, costume, Scaled(costume, 0.45f),
                            {0.35f, 0.22f, 0.12f, 1}, {0.15f, 0.15f, 0.18f, 1}};
    const Matrix4 root = glm::translate(Matrix4(1.0f), feet) * glm::mat4_cast(facing);
    // An empty hostileTag switches outlines off; without that check, every character with an empty
    // tag would match it.
    const bool hostile = !options.hostileTag.empty() && object.tag == options.hostileTag;
    if (hostile) ++stats_.outlined;
    for (const RigPart& part : rig_) {
        Draw d;
        d.mesh = part.mesh;
        d.model = root * part.local;
        d.tint = paints[static_cast<int>(part.paint)];
        d.queue = Material::kGeometryQueue;
        d.depth = glm::length(feet - eye);
        opaque_.push_back(d);
        if (hostile) AddOutline(d);
        if (skinMaterial && skinMaterial->GetFloat("_UseAlwayShow") >= 0.5f) {
            // Set only after the opaque and outline copies are stored, so those keep their tint
            // and just the silhouette carries the material.
            d.material = skinMaterial;
            silhouettes_.push_back(d);
        }
    }
    ++stats_.characters;
}

// Particles have no stored state: each position is worked out again from the effect's clock and
// hashed numbers, so an effect looks the same at the same clock time.
void SceneRenderer::GatherParticles(const Object& object, const Camera& camera) {
    const ParticleEffect* effect = object.GetComponent<ParticleEffect>();
    if (!effect || !effect->isActiveAndEnabled() || !effect->isPlaying()) return;
    const Vector3 origin = object.transform().position();
    const Quaternion face = camera.transform().rotation();
    const float duration = std::max(effect->duration, 0.05f);
    // The address gives each live effect its own stable seed; the shift drops low bits that
    // alignment tends to make equal.
    const auto seed = static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(effect) >> 4);
    for (int i = 0; i < kParticlesPerEffect; ++i) {
        const float phase = Hash01(seed + i * 7u);
        // The fraction of its life a particle has used, restarting at 0 when it reaches 1. With
        // time 0.5, duration 2 and phase 0.9 it is 0.25 + 0.9 = 1.15, so 0.15. The phases spread
        // the restarts out, and the 0.05 floor on duration prevents a division by zero.
        const float life = std::fmod(effect->time() / duration + phase, 1.0f);
        const float angle = Hash01(seed + i * 13u) * 6.2831853f;
        const float spread = 0.4f + Hash01(seed + i * 29u);
        // Each particle rises 1.5 units over its life while drifting outwards by up to its spread,
        // which lies between 0.4 and 1.4.
        const Vector3 p = origin + Vector3(std::cos(angle) * spread * life, life * 1.5f,
                                           std::sin(angle) * spread * life);
        Draw d;
        d.mesh = MeshId::Quad;
        // Using the camera's rotation keeps the quad parallel to the screen. Its size shrinks from
        // 0.35 to 0.14 while the alpha below fades to zero.
        d.model = glm::scale(glm::translate(Matrix4(1.0f), p) * glm::mat4_cast(face),
                             Vector3(kParticleSize * (1.0f - 0.6f * life)));
        d.tint = effect->startColor.WithAlpha(effect->startColor.a * (1.0f - life));
        d.queue = Material::kTransparentQueue;
        d.transparent = d.unlit = d.additive = true;
        d.depth = glm::length(p - camera.transform().position());
        transparent_.push_back(d);
        ++stats_.particles;
    }
}

// Takes the first four active lights in object order, not the nearest or brightest, and ignores
// the rest. The lit program must already be in use.
void SceneRenderer::SetLights() {
    float dirs[kMaxLights * 3] = {}, colors[kMaxLights * 3] = {}, positions[kMaxLights * 4] = {};
    int count = 0;
    for (const auto& o : engine_.objects()) {
        if (count == kMaxLights) break;
        if (!o->activeInHierarchy()) continue;
        const Light* light = o->GetComponent<Light>();
        if (!light || !light->isActiveAndEnabled()) continue;
        const Vector3 dir = o->transform().forward();
        const Vector3 pos = o->transform().position();
        const float k = light->intensity;
        for (int c = 0; c < 3; ++c) dirs[count * 3 + c] = dir[c];
        colors[count * 3 + 0] = light->color.r * k;
        colors[count * 3 + 1] = light->color.g * k;
        colors[count * 3 + 2] = light->color.b * k;
        for (int c = 0; c < 3; ++c) positions[count * 4 + c] = pos[c];
        // The shader reads a w of 0 as directional and otherwise as the range. With a range of 10,
        // a surface 5 away gets (1 - 0.5) squared, a quarter of the light.
        positions[count * 4 + 3] = light->type == LightType::Directional ? 0.0f : light->range;
        ++count;
    }
    if (count == 0) {
        // A scene without lights still shows its shapes: a soft sun from above and behind
        // the usual camera.
        const Vector3 dir = glm::normalize(kDefaultSunDirection);
        // The position array is still all zero here, so its w marks this light as directional.
        for (int c = 0; c < 3; ++c) dirs[c] = dir[c], colors[c] = kDefaultSunStrength;
        count = 1;
    }
    const Color a = RenderSettings::Get().ambientLight;
    glUniform3f(u_.ambient, a.r, a.g, a.b);
    glUniform1i(u_.lightCount, count);
    glUniform3fv(u_.lightDir, kMaxLights, dirs);
    glUniform3fv(u_.lightColor, kMaxLights, colors);
    glUniform4fv(u_.lightPos, kMaxLights, positions);
}

// Sets the uniforms, depth mask and blend function for a batch, judging by its first draw.
// Blending itself is switched on or off by the caller.
void SceneRenderer::ApplyMaterial(const Draw& draw) {
    // Rig parts and particles carry their own colour; the rest reads its material once
    // for each run of draws that share it.
    const bool tinted = draw.material == nullptr;
    // Draws without a material never take this shortcut: they all share the null pointer yet can
    // differ in unlit, transparent and additive.
    if (!tinted && boundValid_ && boundMaterial_ == draw.material) return;
    ++stats_.materialChanges;
    boundMaterial_ = draw.material;
    boundValid_ = !tinted;
    MaterialValues v = Read(draw.material);
    if (tinted) {
        v.color = Color::White();  // the instance carries the colour
        v.transparent = draw.transparent;
        // Blended particles leave depth alone, so overlapping ones do not cut each other out.
        v.zWrite = !draw.transparent;
        if (draw.additive) v.src = GL_SRC_ALPHA, v.dst = GL_ONE;
    }
    glUniform4f(u_.color, v.color.r, v.color.g, v.color.b, v.color.a);
    glUniform3f(u_.emission, v.emission.r, v.emission.g, v.emission.b);
    glUniform1i(u_.pattern, v.pattern);
    glUniform2f(u_.texScale, v.texScale.x, v.texScale.y);
    glUniform2f(u_.texOffset, v.texOffset.x, v.texOffset.y);
    glUniform1i(u_.premultiply, v.premultiply ? 1 : 0);
    glUniform1i(u_.unlit, draw.unlit ? 1 : 0);
    glDepthMask(v.zWrite ? GL_TRUE : GL_FALSE);
    if (v.transparent) glBlendFunc(v.src, v.dst);
}

// Appends each draw's instance data and starts a new batch when the state differs from the
// previous one. A, A, B in an empty array gives a batch at 0 with two instances and one at 2 with
// one; the next list goes on from 3. Each batch keeps a pointer into the list, so the list must
// not grow or be re-sorted before drawing.
void SceneRenderer::AddBatches(const std::vector<Draw>& list, std::vector<Batch>& batches) {
    batches.clear();
    auto same = [](const Draw& a, const Draw& b) {
        return a.material == b.material && a.mesh == b.mesh && a.unlit == b.unlit &&
               a.transparent == b.transparent && a.additive == b.additive;
    };
    for (std::size_t i = 0; i < list.size(); ++i) {
        const Draw& d = list[i];
        if (batches.empty() || !same(*batches.back().first, d))
            batches.push_back({&d, static_cast<int>(instances_.size()), 0});
        ++batches.back().count;
        Instance instance;
        // The inverse transpose keeps normals perpendicular to surfaces under uneven scale:
        // stretching x by 2 halves a normal's x. The fragment shader restores the length.
        const glm::mat3 normal = glm::inverseTranspose(glm::mat3(d.model));
        std::copy_n(glm::value_ptr(d.model), 16, instance.model);
        std::copy_n(glm::value_ptr(normal), 9, instance.normal);
        // Material draws take their colour from the material; the rest carry their own.
        const Color tint = d.material ? Color::White() : d.tint;
        instance.tint[0] = tint.r, instance.tint[1] = tint.g, instance.tint[2] = tint.b, instance.tint[3] = tint.a;
        instances_.push_back(instance);
    }
}

// Must run after every list is batched and before the first Issue. Capacity counts instances: when
// it is too small, 300 instances allocate 1024 and 1500 allocate 3000.
void SceneRenderer::UploadInstances() {
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
    if (instances_.size() > instanceCapacity_) {
        // Grows in steps, so a steady scene never reallocates the GL buffer.
        instanceCapacity_ = std::max(instances_.size() * 2, kMinInstanceCapacity);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCapacity_ * sizeof(Instance)), nullptr,
                     GL_DYNAMIC_DRAW);
    }
    if (!instances_.empty())
        glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(instances_.size() * sizeof(Instance)),
                        instances_.data());
}

// The meshes' vertex array must be bound, since the pointers are recorded in it together with the
// buffer bound here.
void SceneRenderer::Issue(const Batch& batch) {
    // ES 3.0 has no base instance: the attributes are pointed at the batch's first one.
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
    const std::size_t base = static_cast<std::size_t>(batch.start) * sizeof(Instance);
    const auto at = [base](std::size_t offset) { return reinterpret_cast<void*>(base + offset); };
    constexpr GLsizei stride = sizeof(Instance);
    // A matrix attribute is fed one column per location: 16 bytes for each vec4 of the model
    // matrix and 12 for each packed vec3 of the normal matrix, as AddBatches copied them.
    for (GLuint c = 0; c < 4; ++c)
        glVertexAttribPointer(2 + c, 4, GL_FLOAT, GL_FALSE, stride, at(offsetof(Instance, model) + c * 16));
    for (GLuint c = 0; c < 3; ++c)
        glVertexAttribPointer(6 + c, 3, GL_FLOAT, GL_FALSE, stride, at(offsetof(Instance, normal) + c * 12));
    glVertexAttribPointer(9, 4, GL_FLOAT, GL_FALSE, stride, at(offsetof(Instance, tint)));
    const MeshRange& range = meshes_.Range(batch.first->mesh);
    // GL wants a byte offset into the index buffer, and each index takes 4 bytes: a first index of
    // 36 becomes 144.
    glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(range.indexCount), GL_UNSIGNED_INT,
                            reinterpret_cast<void*>(static_cast<std::uintptr_t>(range.firstIndex) * 4), batch.count);
    ++stats_.drawCalls;
}

void SceneRenderer::DrawBatches(const std::vector<Batch>& batches) {
    for (const Batch& b : batches) {
        ApplyMaterial(*b.first);
        Issue(b);
    }
    // The last material may have turned depth writes off, which would otherwise carry over into
    // the next pass.
    glDepthMask(GL_TRUE);
}

void SceneRenderer::DrawOutlines() {
    if (outlineBatches_.empty()) return;
    // Back faces of the grown parts: a dark rim wherever the part itself does not cover it.
    glCullFace(GL_FRONT);
    DrawBatches(outlineBatches_);
    // The later passes count on back faces being the ones culled.
    glCullFace(GL_BACK);
}

// Sets its uniforms directly instead of through ApplyMaterial. The instance tints are white here,
// so the colour set for each batch comes through unchanged.
void SceneRenderer::DrawSilhouettes() {
    if (silhouetteBatches_.empty()) return;
    // Only where something nearer hides the object: a flat see-through colour.
    glDepthFunc(GL_GREATER);
    // With the reversed test, writing depth would replace the nearer surface's value by the hidden
    // one's, and blended meshes behind that surface could then show through it.
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glUniform1i(u_.unlit, 1);
    glUniform1i(u_.pattern, 0);
    glUniform1i(u_.premultiply, 0);
    glUniform3f(u_.emission, 0, 0, 0);
    for (const Batch& b : silhouetteBatches_) {
        const Material* m = b.first->material;
        const Color c = m->HasProperty("_AlwayShowColor") ? m->GetColor("_AlwayShowColor")
                                                          : Color{0.2f, 0.6f, 1.0f, 0.6f};
        glUniform4f(u_.color, c.r, c.g, c.b, c.a);
        Issue(b);
    }
    // The uniforms no longer match the remembered material; without this, a transparent batch
    // using that same material would be drawn flat in the silhouette colour.
    boundValid_ = false;
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

}  // namespace engine
