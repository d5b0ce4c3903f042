/*
 * Turns interface objects into textured quads and draws them with one shader, both for the
 * canvases and for labels placed in the world. Draw walks the canvas trees in sorting order and
 * puts the queued overlay on top, while DrawWorld projects free-standing images and texts and
 * sorts them by depth. Both clear and refill the same vertex list, which AddImage, AddMark and
 * AddText extend through AddQuad, and both end in Submit, which uploads the list and issues one
 * indexed draw. Init must succeed before either is called, and the GL context must be current for
 * all the GL work.
 */
#include "engine/render/UiRenderer.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

namespace engine {
namespace {

// Positions arrive in pixels with y running up, and are mapped to -1..1 here: at a viewport width
// of 1280, x = 640 lands on 0. The attribute locations must match the ones Init sets up.
constexpr const char* kVertex = R"(#version 300 es
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aLocal;
layout(location = 4) in vec4 aShape;
layout(location = 5) in vec2 aSize;
uniform vec2 uViewport;
out vec2 vUv; out vec4 vColor; out vec2 vLocal; out vec4 vShape; out vec2 vSize;
void main() {
    vUv = aUv; vColor = aColor; vLocal = aLocal; vShape = aShape; vSize = aSize;
    // z: the depth of a label in the world; 0 on the canvases, which draw without depth.
    gl_Position = vec4(aPos.xy / uViewport * 2.0 - 1.0, aPos.z, 1.0);
}
)";

// Shapes: 0 block, 1 rounded panel, 2 disc, 3 ring, 4 backdrop. Fill: 0 none (or cut on
// the CPU), 1 radial 90 from the bottom-left corner, 2 radial 180 from the bottom edge,
// 3 radial 360 from the top, all clockwise. Marks and glyphs are blocks whose coverage
// comes from the atlas.
constexpr const char* kFragment = R"(#version 300 es
precision mediump float;
in vec2 vUv; in vec4 vColor; in vec2 vLocal; in vec4 vShape; in vec2 vSize;
uniform sampler2D uAtlas;
out vec4 frag;
const float PI = 3.14159265;
void main() {
    float alpha = texture(uAtlas, vUv).r;
    vec2 p = vLocal * 2.0 - 1.0;
    int shape = int(vShape.x + 0.5);
    if (shape == 1) {
        // Corners of a fixed share of the shorter side, at most 24 pixels.
        vec2 half_ = vSize * 0.5;
        float r = min(min(half_.x, half_.y) * 0.4, 24.0);
        vec2 q = abs(p * half_) - (half_ - vec2(r));
        if (length(max(q, 0.0)) > r) discard;
    } else if (shape == 2) {
        if (dot(p, p) > 1.0) discard;
    } else if (shape == 3) {
        float r = dot(p, p);
        if (r > 1.0 || r < 0.55) discard;
    }
    vec3 rgb = vColor.rgb;
    if (shape == 4) rgb *= mix(0.65, 1.15, vLocal.y);  // a backdrop lit from above
    int fill = int(vShape.y + 0.5);
    if (fill > 0) {
        float share;
        if (fill == 1) share = atan(vLocal.x, vLocal.y) / (0.5 * PI);
        else if (fill == 2) share = (atan(p.x, (vLocal.y)) + 0.5 * PI) / PI;
        else share = mod(atan(p.x, p.y) + 2.0 * PI, 2.0 * PI) / (2.0 * PI);
        if (share > vShape.z) discard;
    }
    frag = vec4(rgb, vColor.a * alpha);
}
)";

// A mark covers this share of its base's shorter side; letters are this share of it high.
constexpr float kMarkShare = 0.62f;
// Applied after the mark's share: on a 100 by 50 disc the mark's side is 31 pixels, so the letters
// are set at 27.9.
constexpr float kGlyphShare = 0.9f;
// World labels: canvas units per world unit (a label authored 100 wide is a unit wide),
// the size of a picture without a rectangle and of a text's box, in canvas units.
constexpr float kCanvasUnitsPerWorldUnit = 100.0f;
// At scale 1 this is one world unit wide and 0.14 high.
constexpr Vector2 kWorldImageSize{100.0f, 14.0f};
constexpr Vector2 kWorldTextBox{400.0f, 60.0f};
constexpr float kBarRim = 1.0f;  // pixels of backing around a bar
constexpr Color kBarBacking{0.05f, 0.05f, 0.08f, 0.75f};
constexpr Color kLabelShadow{0.0f, 0.0f, 0.0f, 1.0f};
// Labels nearer than this to the eye, or this far past the screen's edge, are skipped.
constexpr float kNearest = 0.05f;
// In normalized device units, where the edge is at 1, so a label's centre may lie a tenth of the
// screen's size outside before it is dropped.
constexpr float kCullMargin = 1.2f;
// Marks of "off" sprites are drawn this opaque, and struck through.
constexpr float kOffInk = 0.55f;

// The numbers are the fill codes the fragment shader tests, so the two must change together.
// Straight fills give 0, because AddImage has already cut their quad.
int FillCode(ImageFillMethod method) {
    switch (method) {
        case ImageFillMethod::Radial90: return 1;
        case ImageFillMethod::Radial180: return 2;
        case ImageFillMethod::Radial360: return 3;
        default: return 0;
    }
}

}  // namespace

// Deletes GL names, so the context they were made in must still be current.
UiRenderer::~UiRenderer() {
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (ibo_) glDeleteBuffers(1, &ibo_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
}

// A shader failure returns before any buffer is made. The vertex and index buffers only get names
// here; Submit gives them storage when the first quads arrive.
bool UiRenderer::Init(std::string& error) {
    if (!program_.Build(kVertex, kFragment)) {
        error = "interface shader: " + program_.error();
        return false;
    }
    viewportUniform_ = program_.Uniform("uViewport");
    atlasUniform_ = program_.Uniform("uAtlas");
    atlas_.Load();
    vertices_.reserve(4096);
    overlay_.reserve(256);
    canvases_.reserve(16);
    lines_.reserve(64);
    world_.reserve(128);

    glGenVertexArrays(1, &vao_);
    // The vertex array records the attribute setup below, so Submit only has to bind it again.
    glBindVertexArray(vao_);
    glGenBuffers(1, &vbo_);
    glGenBuffers(1, &ibo_);
    // Each glVertexAttribPointer call captures the buffer bound at that moment, so this has to
    // come before them.
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    const GLsizei stride = sizeof(Vertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, color)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, local)));
    glEnableVertexAttribArray(4);
    glVertexAttribPointer(4, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, shape)));
    glEnableVertexAttribArray(5);
    glVertexAttribPointer(5, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, size)));
    glBindVertexArray(0);
    return true;
}

// Stretches each channel away from the middle and clamps it: 0.7 becomes 0.2 * 1.8 + 0.5 = 0.86,
// 0.3 becomes 0.14, and 0.5 stays where it is.
Color UiRenderer::HighContrast(Color c) {
    constexpr float kGain = 1.8f;
    auto push = [](float v) { return std::clamp((v - 0.5f) * kGain + 0.5f, 0.0f, 1.0f); };
    // Invisible hit areas stay invisible; everything else is drawn solid.
    return {push(c.r), push(c.g), push(c.b), c.a > 0.05f ? 1.0f : c.a};
}

// Appends exactly four vertices, which Submit relies on when it counts quads and builds indices.
// The size sent along is that of the uncut rectangle: a 200 pixel bar cut to a quarter is 50 wide
// with a local range of 0.25, and 50 / 0.25 gives 200 again. The small lower bound on the range
// avoids a division by zero.
void UiRenderer::AddQuad(Vector2 min, Vector2 max, Vector2 uvMin, Vector2 uvMax, Color color,
                         Vector4 shape, Vector2 localMin, Vector2 localMax) {
    // Every quad passes through here, so this one test covers images, marks, letters, bars and
    // overlays alike.
    if (highContrast) color = HighContrast(color);
    // uv y runs down the atlas while screen y runs up. A cut fill keeps the whole
    // rectangle's size, so its corners match the unfilled part's.
    const Vector2 size = (max - min) / glm::max(localMax - localMin, Vector2(1e-4f));
    const float z = depth_;
    // The corners go bottom left, bottom right, top right, top left, the order the index pattern
    // in Submit expects.
    vertices_.push_back({{min, z}, {uvMin.x, uvMax.y}, color, localMin, shape, size});
    vertices_.push_back({{max.x, min.y, z}, {uvMax.x, uvMax.y}, color, {localMax.x, localMin.y}, shape, size});
    vertices_.push_back({{max, z}, {uvMax.x, uvMin.y}, color, localMax, shape, size});
    vertices_.push_back({{min.x, max.y, z}, {uvMin.x, uvMin.y}, color, {localMin.x, localMax.y}, shape, size});
}

// Draws the base shape first and the mark after it, so the mark lies on top. The atlas's solid
// spot serves as texture for the base, leaving its outline to the shader.
void UiRenderer::AddImage(const Image& image, const ScreenRect& rect) {
    const Vector2 uv = atlas_.solidUv();
    Vector2 lo = rect.min, hi = rect.max;
    Vector2 localLo(0.0f), localHi(1.0f);
    float fill = 1.0f;
    int fillCode = 0;
    if (image.filled) {
        fill = std::clamp(image.fillAmount, 0.0f, 1.0f);
        // An empty image draws neither its base nor its mark.
        if (fill <= 0.0f) return;
        // Straight fills cut the quad itself, so what is left is exactly the share asked.
        if (image.fillMethod == ImageFillMethod::Horizontal) {
            // The left edge stays put: from x = 100 to 300 with a fill of 0.25, the right edge
            // moves to 150. The local range shrinks alike, so the shader still sees the
            // rectangle's left quarter.
            hi.x = lo.x + (hi.x - lo.x) * fill;
            localHi.x = fill;
        } else if (image.fillMethod == ImageFillMethod::Vertical) {
            hi.y = lo.y + (hi.y - lo.y) * fill;
            localHi.y = fill;
        } else {
            // Radial fills keep the whole quad; the shader discards the fragments beyond the
            // share.
            fillCode = FillCode(image.fillMethod);
        }
    }
    const SpriteLook look = SpriteLooks::Of(image.sprite);
    const Color& t = look.tint;
    // The image's colour multiplies the look's tint, so a white image shows the tint as it is.
    const Color color{image.color.r * t.r, image.color.g * t.g, image.color.b * t.b, image.color.a * t.a};
    if (look.shape != SpriteShape::None)
        AddQuad(lo, hi, uv, uv, color, Vector4(static_cast<float>(look.shape), static_cast<float>(fillCode), fill, 0.0f),
                localLo, localHi);
    // The mark gets the whole rectangle, so a partial fill does not move or shrink it. It also
    // gets the image's own alpha without the tint's, so a translucent base does not fade its mark.
    AddMark(look, SpriteLooks::Off(image.sprite), rect, color, image.color.a);
}

// Draws the look's letters or its picture, centred in a square sized by the rectangle's shorter
// side. Letters take precedence when a look has both.
void UiRenderer::AddMark(const SpriteLook& look, bool off, const ScreenRect& rect, Color base, float alpha) {
    if (look.mark == SpriteMark::None && look.glyph.empty()) return;
    // A mark alone is drawn in the look's colour; over a base, in the ink that reads on it.
    Color ink = look.shape == SpriteShape::None ? base : SpriteLooks::InkOn(base).WithAlpha(alpha);
    // Applied to letters too, although only pictures get the strike.
    if (off) ink = ink.WithAlpha(ink.a * kOffInk);
    const Vector2 size = rect.size();
    // On a 100 by 50 rectangle a mark over a base is 50 * 0.62 = 31 pixels wide, and a mark alone
    // takes the full 50.
    const float side = std::min(size.x, size.y) * (look.shape == SpriteShape::None ? 1.0f : kMarkShare);
    if (!look.glyph.empty()) {
        AddText(look.glyph, side * kGlyphShare, static_cast<int>(TextAnchor::MiddleCenter), rect, ink);
        return;
    }
    const Vector2 half(side * 0.5f);
    const GlyphAtlas::Picture& mark = atlas_.Mark(look.mark);
    // A zero shape vector means a plain block without fill, so the atlas picture alone forms the
    // outline.
    AddQuad(rect.center() - half, rect.center() + half, mark.uvMin, mark.uvMax, ink, Vector4(0.0f));
    if (off) {
        const GlyphAtlas::Picture& strike = atlas_.Mark(SpriteMark::Strike);
        AddQuad(rect.center() - half, rect.center() + half, strike.uvMin, strike.uvMax, ink, Vector4(0.0f));
    }
}

// Adds up the advances at the atlas's base size and scales the sum once. NextCodepoint moves i
// past each character, which is why the loop has no step of its own.
float UiRenderer::LineWidth(std::string_view line, float scale) const {
    float w = 0.0f;
    for (std::size_t i = 0; i < line.size();) w += atlas_.Get(GlyphAtlas::NextCodepoint(line, i)).advance;
    return w * scale;
}

// Fills lines_ with byte ranges into the text, replacing those of the call before. With every
// advance 10 and a width of 80, "one two three" passes the limit at the "t" of "three" (90), so
// the lines are bytes 0 to 7 and 8 to 13; the space between belongs to neither.
void UiRenderer::BreakLines(std::string_view text, float scale, float width) {
    lines_.clear();
    std::size_t lineStart = 0, lastSpace = std::string_view::npos;
    float pen = 0.0f;
    for (std::size_t i = 0; i < text.size();) {
        // The character's first byte, kept because NextCodepoint moves i past it.
        const std::size_t at = i;
        const std::uint32_t cp = GlyphAtlas::NextCodepoint(text, i);
        if (cp == '\n') {
            lines_.push_back({lineStart, at});
            lineStart = i;
            lastSpace = std::string_view::npos;
            pen = 0.0f;
            continue;
        }
        if (cp == ' ') lastSpace = at;
        pen += atlas_.Get(cp).advance * scale;
        // Wrap at the last space of the line; a single long word stays whole.
        if (pen > width && lastSpace != std::string_view::npos && lastSpace > lineStart) {
            lines_.push_back({lineStart, lastSpace});
            lineStart = lastSpace + 1;
            lastSpace = std::string_view::npos;
            // The characters after that space have already been read and now open the new line, so
            // the pen restarts at their width and not at zero.
            pen = LineWidth(text.substr(lineStart, i - lineStart), scale);
        }
    }
    // The last line has no break after it to add it. A text that ends in a newline therefore gets
    // an empty last line, which counts towards the block's height.
    lines_.push_back({lineStart, text.size()});
}

// Wraps to the rectangle's width and places the block by its alignment. Nothing is clipped: a text
// with too many lines, or a word that is too wide, runs past the rectangle.
void UiRenderer::AddText(std::string_view text, float pixels, int alignment, const ScreenRect& rect,
                         Color color) {
    if (text.empty() || pixels <= 0.0f || color.a <= 0.0f) return;
    const float scale = pixels / GlyphAtlas::kBasePixels;
    BreakLines(text, scale, rect.size().x);
    const float lineHeight = atlas_.lineHeight() * scale;
    const float blockHeight = lineHeight * static_cast<float>(lines_.size());
    // Alignment 7, for example, gives column 1 and row 2: centred along the bottom.
    const int column = alignment % 3, row = alignment / 3;  // TextAnchor order
    float top = rect.max.y;
    if (row == 1) top = rect.center().y + blockHeight * 0.5f;
    if (row == 2) top = rect.min.y + blockHeight;
    const float ascent = atlas_.ascender() * scale;
    float baseline = top - ascent + (lineHeight - atlas_.lineHeight() * scale);
    // Each line is measured on its own, so centred and right-aligned lines of different lengths
    // each find their own start.
    for (const Line& line : lines_) {
        const std::string_view s = text.substr(line.begin, line.end - line.begin);
        const float width = LineWidth(s, scale);
        float pen = rect.min.x;
        if (column == 1) pen = rect.center().x - width * 0.5f;
        if (column == 2) pen = rect.max.x - width;
        for (std::size_t i = 0; i < s.size();) {
            const GlyphAtlas::Glyph& g = atlas_.Get(GlyphAtlas::NextCodepoint(s, i));
            // A glyph without a picture only moves the pen.
            if (g.size.x > 0.0f) {
                // The bearing's y reaches from the baseline up to the glyph's top, so taking off
                // the height gives the bottom edge, which is below the baseline for letters with a
                // tail.
                const Vector2 lo(pen + g.bearing.x * scale, baseline + (g.bearing.y - g.size.y) * scale);
                AddQuad(lo, lo + g.size * scale, g.uvMin, g.uvMax, color, Vector4(0.0f));
            }
            pen += g.advance * scale;
        }
        baseline -= lineHeight;
    }
}

// Goes depth first, an object before its children and its image before its text, so later siblings
// and deeper objects cover earlier ones. An inactive object hides its whole subtree; one without a
// rectangle draws nothing itself, but its children are still visited.
void UiRenderer::DrawObject(const Object& object) {
    if (!object.activeInHierarchy()) return;
    if (const auto* rect = object.GetComponent<RectTransform>()) {
        if (const auto* image = object.GetComponent<Image>(); image && image->isActiveAndEnabled())
            AddImage(*image, rect->screenRect());
        if (const auto* text = object.GetComponent<Text>(); text && text->isActiveAndEnabled())
            AddText(text->text, text->fontSize * rect->scaleFactor(), static_cast<int>(text->alignment),
                    rect->screenRect(), text->color);
    }
    for (const Transform* child : object.transform().children()) DrawObject(child->gameObject());
}

// Swaps the two lists so that AddQuad writes into the overlay, then swaps them back; without the
// second swap the queued quads and the frame's own would trade places. The quads wait there until
// the next Draw.
void UiRenderer::OverlayRect(const ScreenRect& rect, Color color, SpriteShape shape) {
    std::swap(vertices_, overlay_);
    const Vector2 uv = atlas_.solidUv();
    AddQuad(rect.min, rect.max, uv, uv, color, Vector4(static_cast<float>(shape), 0, 1, 0));
    std::swap(vertices_, overlay_);
}

void UiRenderer::OverlayText(std::string_view text, const ScreenRect& rect, float pixels, Color color) {
    std::swap(vertices_, overlay_);
    AddText(text, pixels, static_cast<int>(TextAnchor::MiddleCenter), rect, color);
    std::swap(vertices_, overlay_);
}

// Collects the outermost active canvases, orders them, and draws them all with the overlay in a
// single submission.
void UiRenderer::Draw(Engine& engine, Vector2 pixels) {
    vertices_.clear();
    depth_ = 0.0f;
    canvases_.clear();
    for (const auto& o : engine.objects())
        if (o->activeInHierarchy())
            if (Canvas* c = o->GetComponent<Canvas>(); c && c->isActiveAndEnabled()) {
                // A canvas under another canvas is drawn with its parent's tree.
                const Transform* up = o->transform().parent();
                bool nested = false;
                for (; up && !nested; up = up->parent()) nested = up->gameObject().GetComponent<Canvas>() != nullptr;
                if (!nested) canvases_.push_back(c);
            }
    // Insertion sort: stable like the event system's order, and unlike std::stable_sort it
    // needs no scratch buffer each frame. There are only a few canvases.
    for (std::size_t i = 1; i < canvases_.size(); ++i)
        for (std::size_t j = i; j > 0 && canvases_[j - 1]->sortingOrder > canvases_[j]->sortingOrder; --j)
            std::swap(canvases_[j - 1], canvases_[j]);
    for (const Canvas* c : canvases_) DrawObject(c->gameObject());
    // Appended after every canvas, and with no depth test the last quads drawn are on top.
    vertices_.insert(vertices_.end(), overlay_.begin(), overlay_.end());
    // The overlay lasts for one Draw, so whatever should stay on screen must be queued again each
    // frame.
    overlay_.clear();
    drawCalls_ = 0;
    Submit(pixels, false);
}

// Draws images and texts that have no RectTransform, at the point where their object's position
// falls on the screen. The field of view is vertical and in degrees.
void UiRenderer::DrawWorld(Engine& engine, const Matrix4& viewProj, float fieldOfView, Vector2 pixels) {
    vertices_.clear();
    world_.clear();
    worldLabels_ = 0;
    drawCalls_ = 0;
    // How many pixels one world unit covers at distance 1. For 720 pixels and 60 degrees that is
    // 720 / (2 * 0.577), about 624, and dividing by clip.w makes it about 62 at distance 10.
    const float pixelsPerUnitAtOne = pixels.y / (2.0f * std::tan(glm::radians(fieldOfView) * 0.5f));
    for (const auto& o : engine.objects()) {
        // Objects with a rectangle are left to the canvases, so nothing is drawn by both passes.
        if (!o->activeInHierarchy() || o->GetComponent<RectTransform>()) continue;
        const Image* image = o->GetComponent<Image>();
        const Text* text = o->GetComponent<Text>();
        if (!(image && image->isActiveAndEnabled()) && !(text && text->isActiveAndEnabled())) continue;
        const Vector4 clip = viewProj * Vector4(o->transform().position(), 1.0f);
        // Must come before the division below: a w of zero or less would give infinite or mirrored
        // positions.
        if (clip.w <= kNearest) continue;  // behind the eye
        const Vector3 ndc = Vector3(clip) / clip.w;
        // Only the centre is tested, which is why the sides have a margin. A z above 1 lies past
        // the far plane.
        if (std::fabs(ndc.x) > kCullMargin || std::fabs(ndc.y) > kCullMargin || ndc.z > 1.0f) continue;
        world_.push_back({o.get(), (Vector2(ndc) * 0.5f + 0.5f) * pixels, ndc.z, pixelsPerUnitAtOne / clip.w});
    }
    // Farthest first, so nearer labels blend over farther ones.
    std::sort(world_.begin(), world_.end(), [](const WorldElement& a, const WorldElement& b) { return a.depth > b.depth; });
    for (const WorldElement& w : world_) AddWorldElement(w);
    Submit(pixels, true);
}

// Draws one projected label, its image before its text. Sizes follow from the distance: at 62
// pixels per unit and scale 1, a canvas unit is 0.62 pixels and a bar is 62 wide and about 9 high.
void UiRenderer::AddWorldElement(const WorldElement& w) {
    // One world unit is kCanvasUnitsPerWorldUnit canvas units, times the object's scale
    // (which a constant-size component keeps in step with its distance).
    const Vector3 scale = w.object->transform().lossyScale();
    const float unit = w.pixelsPerUnit / kCanvasUnitsPerWorldUnit;
    // AddQuad stamps this depth on every vertex, so the whole label is tested at the depth of its
    // centre.
    depth_ = w.depth;
    if (const Image* image = w.object->GetComponent<Image>(); image && image->isActiveAndEnabled()) {
        const Vector2 half = kWorldImageSize * Vector2(scale.x, scale.y) * unit * 0.5f;
        const ScreenRect rect{w.centre - half, w.centre + half};
        // A bar shows its empty part too.
        if (image->filled) {
            const Vector2 uv = atlas_.solidUv();
            // Added before the bar so that it lies behind it, and still drawn when the fill is
            // zero and AddImage adds nothing.
            AddQuad(rect.min - Vector2(kBarRim), rect.max + Vector2(kBarRim), uv, uv, kBarBacking, Vector4(0.0f));
        }
        AddImage(*image, rect);
        ++worldLabels_;
    }
    if (const Text* text = w.object->GetComponent<Text>(); text && text->isActiveAndEnabled()) {
        const float pixels = text->fontSize * scale.y * unit;
        // Both sides follow the vertical scale, as the letter size does, so a text wraps at the
        // same words at any distance.
        const Vector2 half = kWorldTextBox * scale.y * unit * 0.5f;
        // A dark copy one pixel down and right keeps light letters readable on a light sky.
        AddText(text->text, pixels, static_cast<int>(TextAnchor::MiddleCenter),
                {w.centre - half + Vector2(1, -1), w.centre + half + Vector2(1, -1)}, kLabelShadow.WithAlpha(text->color.a));
        // The text is centred on the object whatever alignment the component has. It shares its
        // shadow's depth, and since labels write no depth, the order of adding puts it in front.
        AddText(text->text, pixels, static_cast<int>(TextAnchor::MiddleCenter), {w.centre - half, w.centre + half},
                text->color);
        ++worldLabels_;
    }
    // Back to the canvases' depth, so quads queued for the overlay afterwards do not inherit the
    // label's.
    depth_ = 0.0f;
}

// Uploads the collected quads and draws them in one call, in the order they were added. With an
// empty list it returns without touching any GL state.
void UiRenderer::Submit(Vector2 pixels, bool depthTested) {
    if (vertices_.empty()) return;
    const std::size_t quadCount = vertices_.size() / 4;
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    // Capacity is counted in quads: 300 quads allocate 1024, and 1500 allocate 3000.
    if (quadCount > capacity_) {
        // Grows in steps, so a steady interface never reallocates the GL buffers.
        capacity_ = std::max<std::size_t>(quadCount * 2, 1024);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity_ * 4 * sizeof(Vertex)), nullptr, GL_DYNAMIC_DRAW);
        std::vector<std::uint32_t> indices(capacity_ * 6);
        for (std::size_t q = 0; q < capacity_; ++q) {
            // Two triangles share the diagonal from the first corner to the third: quad 1 uses
            // vertices 4, 5, 6 and 4, 6, 7. The pattern never depends on what is drawn, so the
            // indices are written only when the buffers grow.
            const auto v = static_cast<std::uint32_t>(q * 4);
            const std::uint32_t pattern[6] = {v, v + 1, v + 2, v, v + 2, v + 3};
            std::copy(pattern, pattern + 6, indices.begin() + static_cast<std::ptrdiff_t>(q * 6));
        }
        // The vertex array remembers this binding, so it must be bound at this point, and later
        // frames need not bind the index buffer again.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)),
                     indices.data(), GL_STATIC_DRAW);
    }
    // Copies only the part in use; the draw below reads no further than that.
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)), vertices_.data());

    // World labels are hidden by what stands in front of them, and hide nothing.
    if (depthTested) glEnable(GL_DEPTH_TEST);
    else glDisable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha has its own source factor so that coverage adds up properly: half-transparent ink over
    // an opaque target leaves 0.5 + 0.5 = 1, where the colour factors would leave 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    program_.Use();
    glUniform2f(viewportUniform_, pixels.x, pixels.y);
    glUniform1i(atlasUniform_, 0);
    atlas_.Bind(0);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(quadCount * 6), GL_UNSIGNED_INT, nullptr);
    // Unbound so that a later index buffer binding elsewhere does not end up in this vertex array.
    glBindVertexArray(0);
    glDisable(GL_DEPTH_TEST);
    ++drawCalls_;
}

}  // namespace engine
