#pragma once
// Draws every screen-space canvas, lowest sorting order first, each element after its
// parent and earlier siblings, so what is hit first is drawn last (on top). Images are
// coloured quads shaped by their sprite's look (SpriteLooks: a block, a rounded panel, a
// disc, with a mark or letters over it) and cut by their fill; texts are laid out in their rectangle with wrapping and anchors.
// Everything goes into one vertex buffer and one draw call per frame.
#include <string_view>
#include <vector>

#include "engine/math/Math.h"
#include "engine/render/GlyphAtlas.h"
#include "engine/render/ShaderProgram.h"
#include "engine/render/SpriteLooks.h"
#include "engine/ui/RectTransform.h"

namespace engine {

class Canvas;
class Engine;
class Image;
class Object;
class Text;

class UiRenderer {
public:
    UiRenderer() = default;
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;
    ~UiRenderer();

    bool Init(std::string& error);
    // Draws the canvases of the engine into a viewport of `pixels`.
    void Draw(Engine& engine, Vector2 pixels);
    // Draws the images and texts that stand in the world (on objects without a canvas
    // rectangle: health bars, name labels, numbers) at their objects, facing the camera,
    // hidden by nearer scenery; call with the scene's depth buffer still in place.
    void DrawWorld(Engine& engine, const Matrix4& viewProj, float fieldOfView, Vector2 pixels);
    int worldLabels() const { return worldLabels_; }
    int drawCalls() const { return drawCalls_; }
    int quads() const { return static_cast<int>(vertices_.size() / 4); }

    // A quad in screen pixels (origin bottom-left) drawn after the canvases, for
    // overlays the engine draws itself.
    void OverlayRect(const ScreenRect& rect, Color color, SpriteShape shape = SpriteShape::Block);
    void OverlayText(std::string_view text, const ScreenRect& rect, float pixels, Color color);

    // The colour an element is drawn in with the high-contrast option.
    static Color HighContrast(Color c);

    bool highContrast = false;

    const GlyphAtlas& atlas() const { return atlas_; }

private:
    struct Vertex {
        Vector3 position;  // pixels, and the depth of a world label
        Vector2 uv;
        Color color;
        Vector2 local;   // 0..1 across the quad
        Vector4 shape;   // sprite shape, fill method, fill amount, -
        Vector2 size;    // the quad's size in pixels, so corners round the same everywhere
    };

    struct WorldElement {
        const Object* object = nullptr;
        Vector2 centre{0.0f};  // pixels
        float depth = 0.0f;    // normalised device depth
        float pixelsPerUnit = 0.0f;
    };

    void DrawObject(const Object& object);
    void AddWorldElement(const WorldElement& element);
    // Hands vertices_ to GL in one call.
    void Submit(Vector2 pixels, bool depthTested);
    void AddImage(const Image& image, const ScreenRect& rect);
    // The sprite's mark or letters, centred over its base.
    void AddMark(const SpriteLook& look, bool off, const ScreenRect& rect, Color base, float alpha);
    void AddText(std::string_view text, float pixels, int alignment, const ScreenRect& rect, Color color);
    void AddQuad(Vector2 min, Vector2 max, Vector2 uvMin, Vector2 uvMax, Color color, Vector4 shape,
                 Vector2 localMin = Vector2(0.0f), Vector2 localMax = Vector2(1.0f));
    // Breaks the text into lines no wider than `width`; fills lines_ with byte ranges.
    void BreakLines(std::string_view text, float scale, float width);
    float LineWidth(std::string_view line, float scale) const;

    struct Line {
        std::size_t begin = 0, end = 0;
    };

    ShaderProgram program_;
    GlyphAtlas atlas_;
    int viewportUniform_ = -1;
    int atlasUniform_ = -1;
    unsigned vao_ = 0, vbo_ = 0, ibo_ = 0;
    std::size_t capacity_ = 0;
    std::vector<Vertex> vertices_;
    std::vector<Vertex> overlay_;
    std::vector<Canvas*> canvases_;
    std::vector<Line> lines_;
    std::vector<WorldElement> world_;
    float depth_ = 0.0f;
    int drawCalls_ = 0;
    int worldLabels_ = 0;
};

}  // namespace engine
