/*
 * Checks a Material's property values, its keywords and its render queue, without an engine or a
 * world. Reading an unset property gives a default for its type, and setting a name again replaces
 * the old value. The render queue has two sides: the number the shader brings and an optional
 * override that hides it.
 */
#include <gtest/gtest.h>

#include "engine/graphics/Material.h"

using namespace engine;

namespace {
TEST(Material, MissingValuesReadAsDefaults) {
    Material m;
    EXPECT_EQ(m.GetColor("_AlwayShowColor"), Color::White());
    EXPECT_FLOAT_EQ(m.GetFloat("_UseAlwayShow"), 0.0f);
    EXPECT_EQ(m.GetTexture("_MainTex"), "");
    EXPECT_EQ(m.GetTextureOffset("_MainTex"), Vector2(0.0f));
    EXPECT_EQ(m.GetTextureScale("_MainTex"), Vector2(1.0f));
    EXPECT_FALSE(m.HasProperty("_Color"));

    m.SetMainTextureOffset({0.0f, 2.5f});
    m.SetInt("_ZWrite", 1);
    EXPECT_EQ(m.mainTextureOffset(), Vector2(0.0f, 2.5f));
    EXPECT_EQ(m.GetInt("_ZWrite"), 1);
    // Setting the offset alone is enough for the texture property to count as present.
    EXPECT_TRUE(m.HasProperty("_MainTex"));
    // Setting again replaces, it does not add.
    m.SetFloat("_ZWrite", 0.0f);
    // SetInt and SetFloat write to the same store, so the second call replaces the integer 1
    // instead of adding a float beside it.
    EXPECT_EQ(m.floats().size(), 1u);
}

TEST(Material, KeywordsSwitchOnOnceAndOff) {
    Material m;
    m.EnableKeyword("_ALPHAPREMULTIPLY_ON");
    m.EnableKeyword("_ALPHAPREMULTIPLY_ON");
    m.EnableKeyword("_EMISSION");
    EXPECT_TRUE(m.IsKeywordEnabled("_ALPHAPREMULTIPLY_ON"));
    // Three calls but two distinct names: the repeated one adds no entry.
    EXPECT_EQ(m.keywords().size(), 2u);
    m.DisableKeyword("_ALPHAPREMULTIPLY_ON");
    // Turning off a keyword that was never on is ignored.
    m.DisableKeyword("_NOT_THERE");
    EXPECT_FALSE(m.IsKeywordEnabled("_ALPHAPREMULTIPLY_ON"));
    EXPECT_TRUE(m.IsKeywordEnabled("_EMISSION"));
}

TEST(Material, RenderQueueMinusOneMeansTheShadersOwn) {
    struct Case {
        int shaderQueue;
        int set;
        int expected;
        int setting;
    };
    // The -7 row shows a negative other than -1 being stored as -1, so the shader's 2000 applies.
    // The last row shows that 0 is a real override and does not mean unset.
    const Case cases[] = {
        {2000, -1, 2000, -1}, {2000, 3000, 3000, 3000}, {2450, -1, 2450, -1},
        {2000, -7, 2000, -1}, {2000, 0, 0, 0},
    };
    for (const Case& c : cases) {
        Material m("Lit", c.shaderQueue);
        m.SetRenderQueue(c.set);
        EXPECT_EQ(m.renderQueue(), c.expected) << c.shaderQueue << " " << c.set;
        EXPECT_EQ(m.renderQueueSetting(), c.setting);
    }
    // Back to the shader's own after a transparent spell, and it follows a shader change.
    Material m;
    m.SetRenderQueue(Material::kTransparentQueue);
    m.SetRenderQueue(-1);
    EXPECT_EQ(m.renderQueue(), Material::kGeometryQueue);
    // No override is in force here, so the queue that comes with the new shader shows through at
    // once.
    m.SetShader("Hair", Material::kTransparentQueue);
    EXPECT_EQ(m.renderQueue(), Material::kTransparentQueue);
    // A copy keeps the queue and the keywords.
    m.EnableKeyword("_EMISSION");
    m.SetRenderQueue(2100);
    Material copy(m);
    // An explicit override, so the copy must carry the setting itself and not just the shader's
    // queue.
    EXPECT_EQ(copy.renderQueue(), 2100);
    EXPECT_TRUE(copy.IsKeywordEnabled("_EMISSION"));
}

}  // namespace
