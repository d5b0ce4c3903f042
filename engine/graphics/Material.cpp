/*
 * Keeps a material's values in flat lists of name and value pairs, searched from the front by
 * exact name. Setters go through FindOrAdd, so a name appears at most once per list, while getters
 * go through Find and return a default without adding anything. Colours, floats and textures are
 * separate lists, so the same name can sit in more than one of them.
 */
#include "engine/graphics/Material.h"

#include <algorithm>

namespace engine {

namespace {

template <class T>
const T* Find(const Material::Properties<T>& list, std::string_view key) {
    for (const auto& [name, value] : list)
        if (name == key) return &value;
    return nullptr;
}

// `initial` is used only when the key is missing. The reference points into the vector, so it must
// not be kept past the next property added to that list.
template <class T>
T& FindOrAdd(Material::Properties<T>& list, std::string_view key, const T& initial) {
    for (auto& [name, value] : list)
        if (name == key) return value;
    return list.emplace_back(std::string(key), initial).second;
}

// GetTexture returns a reference, so a missing texture needs a string that outlives the call.
const std::string kNoTexture;

}  // namespace

Material::Material(std::string shader, int shaderRenderQueue)
    : shader_(std::move(shader)), shaderRenderQueue_(shaderRenderQueue) {}

// The fields are copied by hand, so a new field must be added here or instances lose it. A copy of
// "Rock" is named "Rock (Instance)"; an unnamed material stays unnamed.
Material::Material(const Material& other)
    : name(other.name.empty() ? std::string() : other.name + " (Instance)"),
      shader_(other.shader_),
      shaderRenderQueue_(other.shaderRenderQueue_),
      renderQueue_(other.renderQueue_),
      colors_(other.colors_),
      floats_(other.floats_),
      textures_(other.textures_),
      keywords_(other.keywords_) {}

void Material::SetShader(std::string shader, int shaderRenderQueue) {
    shader_ = std::move(shader);
    shaderRenderQueue_ = shaderRenderQueue;
}

void Material::SetColor(std::string_view property, const Color& value) {
    FindOrAdd(colors_, property, value) = value;
}

Color Material::GetColor(std::string_view property) const {
    const Color* c = Find(colors_, property);
    return c ? *c : Color::White();
}

void Material::SetFloat(std::string_view property, float value) {
    FindOrAdd(floats_, property, value) = value;
}

float Material::GetFloat(std::string_view property) const {
    const float* f = Find(floats_, property);
    return f ? *f : 0.0f;
}

// Setting only an offset or scale creates the slot too, so HasProperty then answers true while the
// texture name is still empty.
Material::TextureSlot& Material::Slot(std::string_view property) {
    return FindOrAdd(textures_, property, TextureSlot{});
}

void Material::SetTexture(std::string_view property, std::string_view texture) {
    Slot(property).texture.assign(texture);
}

const std::string& Material::GetTexture(std::string_view property) const {
    const TextureSlot* s = Find(textures_, property);
    return s ? s->texture : kNoTexture;
}

void Material::SetTextureOffset(std::string_view property, const Vector2& offset) {
    Slot(property).offset = offset;
}

Vector2 Material::GetTextureOffset(std::string_view property) const {
    const TextureSlot* s = Find(textures_, property);
    return s ? s->offset : Vector2(0.0f);
}

void Material::SetTextureScale(std::string_view property, const Vector2& scale) {
    Slot(property).scale = scale;
}

Vector2 Material::GetTextureScale(std::string_view property) const {
    const TextureSlot* s = Find(textures_, property);
    return s ? s->scale : Vector2(1.0f);
}

bool Material::HasProperty(std::string_view property) const {
    return Find(colors_, property) || Find(floats_, property) || Find(textures_, property);
}

// The check keeps each keyword in the list once, however often it is enabled.
void Material::EnableKeyword(std::string_view keyword) {
    if (!IsKeywordEnabled(keyword)) keywords_.emplace_back(keyword);
}

void Material::DisableKeyword(std::string_view keyword) {
    std::erase_if(keywords_, [&](const std::string& k) { return k == keyword; });
}

bool Material::IsKeywordEnabled(std::string_view keyword) const {
    return std::find(keywords_.begin(), keywords_.end(), keyword) != keywords_.end();
}

}  // namespace engine
