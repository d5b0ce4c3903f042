#pragma once
// How a surface is drawn: a shader by name and the values handed to it (colours, floats,
// textures by name with their offsets and scales), shader keywords switched on, and the
// render queue. A render queue of -1 means the shader's own.
//
// Copying a material makes an independent instance; renderers share materials through
// std::shared_ptr (see Renderer for which one a change reaches).
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/math/Math.h"

namespace engine {

class Material {
public:
    static constexpr int kGeometryQueue = 2000;
    static constexpr int kTransparentQueue = 3000;

    explicit Material(std::string shader = "Standard", int shaderRenderQueue = kGeometryQueue);
    Material(const Material& other);
    Material& operator=(const Material&) = delete;

    std::string name;

    const std::string& shader() const { return shader_; }
    // Changing the shader keeps the values; the queue set on the material stays too.
    void SetShader(std::string shader, int shaderRenderQueue = kGeometryQueue);

    // The queue the material draws in: its own, or the shader's when set to -1.
    int renderQueue() const { return renderQueue_ >= 0 ? renderQueue_ : shaderRenderQueue_; }
    void SetRenderQueue(int queue) { renderQueue_ = queue < 0 ? -1 : queue; }
    // -1 while the shader's own queue is in force.
    int renderQueueSetting() const { return renderQueue_; }
    int shaderRenderQueue() const { return shaderRenderQueue_; }

    // Values the material does not hold read as opaque white, 0, no texture, offset zero
    // and scale one.
    void SetColor(std::string_view property, const Color& value);
    Color GetColor(std::string_view property) const;
    void SetFloat(std::string_view property, float value);
    float GetFloat(std::string_view property) const;
    void SetInt(std::string_view property, int value) {
        SetFloat(property, static_cast<float>(value));
    }
    int GetInt(std::string_view property) const { return static_cast<int>(GetFloat(property)); }
    void SetTexture(std::string_view property, std::string_view texture);
    const std::string& GetTexture(std::string_view property) const;
    void SetTextureOffset(std::string_view property, const Vector2& offset);
    Vector2 GetTextureOffset(std::string_view property) const;
    void SetTextureScale(std::string_view property, const Vector2& scale);
    Vector2 GetTextureScale(std::string_view property) const;
    bool HasProperty(std::string_view property) const;

    // The main colour ("_Color") and main texture ("_MainTex").
    Color color() const { return GetColor("_Color"); }
    void SetColor(const Color& value) { SetColor("_Color", value); }
    const std::string& mainTexture() const { return GetTexture("_MainTex"); }
    void SetMainTexture(std::string_view texture) { SetTexture("_MainTex", texture); }
    Vector2 mainTextureOffset() const { return GetTextureOffset("_MainTex"); }
    void SetMainTextureOffset(const Vector2& offset) { SetTextureOffset("_MainTex", offset); }

    void EnableKeyword(std::string_view keyword);
    void DisableKeyword(std::string_view keyword);
    bool IsKeywordEnabled(std::string_view keyword) const;
    const std::vector<std::string>& keywords() const { return keywords_; }

    struct TextureSlot {
        std::string texture;
        Vector2 offset{0.0f};
        Vector2 scale{1.0f};
    };
    template <class T>
    using Properties = std::vector<std::pair<std::string, T>>;
    const Properties<Color>& colors() const { return colors_; }
    const Properties<float>& floats() const { return floats_; }
    const Properties<TextureSlot>& textures() const { return textures_; }

private:
    TextureSlot& Slot(std::string_view property);

    std::string shader_;
    int shaderRenderQueue_;
    int renderQueue_ = -1;
    // Few properties each: a flat list beats a map, and setting a value that exists never
    // allocates.
    Properties<Color> colors_;
    Properties<float> floats_;
    Properties<TextureSlot> textures_;
    std::vector<std::string> keywords_;
};

}  // namespace engine
