#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/testing/TestWorld.h"

using namespace engine;
using engine::testing::TestWorld;

namespace {
struct TwoRenderers : ::testing::Test {
    TestWorld world;
    MaterialPtr shared = std::make_shared<Material>("Lit");
    MeshRenderer* a = nullptr;
    MeshRenderer* b = nullptr;
    void SetUp() override {
        shared->name = "body";
        shared->SetColor(Color::Red());
        a = world.Create("a").AddComponent<MeshRenderer>(PrimitiveShape::Cube);
        b = world.Create("b").AddComponent<MeshRenderer>(PrimitiveShape::Cube);
        a->SetSharedMaterial(shared);
        b->SetSharedMaterial(shared);
    }
};

TEST_F(TwoRenderers, ARenderersOwnMaterialLeavesTheSharedOneAlone) {
    MaterialPtr own = a->material();
    own->SetColor(Color::Green());
    EXPECT_EQ(shared->color(), Color::Red());
    EXPECT_EQ(b->sharedMaterial(), shared);
    EXPECT_EQ(b->sharedMaterial()->color(), Color::Red());
    // The copy is made once: later calls return the same instance, now a's shared one.
    EXPECT_EQ(a->material(), own);
    EXPECT_EQ(a->sharedMaterial(), own);
    EXPECT_EQ(own->name, "body (Instance)");
    EXPECT_EQ(own->shader(), "Lit");
}

TEST_F(TwoRenderers, ChangingTheSharedMaterialReachesEveryHolder) {
    shared->SetFloat("_Glossiness", 0.7f);
    EXPECT_FLOAT_EQ(a->sharedMaterial()->GetFloat("_Glossiness"), 0.7f);
    EXPECT_FLOAT_EQ(b->sharedMaterial()->GetFloat("_Glossiness"), 0.7f);
    // Copies taken before a change do not follow it; those taken after start from it.
    MaterialPtr own = a->material();
    shared->SetFloat("_Glossiness", 0.1f);
    EXPECT_FLOAT_EQ(own->GetFloat("_Glossiness"), 0.7f);
}

TEST_F(TwoRenderers, AnInstanceHandedOnIsSharedOnPurpose) {
    // One renderer's copy given to both, so a texture change dresses the whole model.
    MaterialPtr skin = a->material();
    b->SetSharedMaterial(skin);
    skin->SetMainTexture("skin_3");
    EXPECT_EQ(b->sharedMaterial()->mainTexture(), "skin_3");
    EXPECT_EQ(a->material(), skin);
    // b did not make it, so b's own material is a copy of it.
    EXPECT_NE(b->material(), skin);
    EXPECT_EQ(b->material()->mainTexture(), "skin_3");
}

TEST_F(TwoRenderers, ANewSharedMaterialGetsAFreshCopy) {
    MaterialPtr first = a->material();
    auto other = std::make_shared<Material>("Unlit");
    a->SetSharedMaterial(other);
    MaterialPtr second = a->material();
    EXPECT_NE(second, other);
    EXPECT_NE(second, first);
    EXPECT_EQ(second->shader(), "Unlit");
}

TEST(Renderer, MaterialsCopiesEverySlotAndEmptyIsNull) {
    TestWorld world;
    auto* r = world.Create("r").AddComponent<MeshRenderer>();
    EXPECT_EQ(r->material(), nullptr);
    EXPECT_EQ(r->sharedMaterial(), nullptr);
    EXPECT_TRUE(r->materials().empty());

    auto body = std::make_shared<Material>();
    auto hair = std::make_shared<Material>();
    r->SetSharedMaterials({body, hair});
    const auto& own = r->materials();
    ASSERT_EQ(own.size(), 2u);
    EXPECT_NE(own[0], body);
    EXPECT_NE(own[1], hair);
    EXPECT_EQ(r->material(), own[0]);
}

TEST(Renderer, BoundsFollowTheTransform) {
    TestWorld world;
    Object& o = world.Create("box");
    auto* r = o.AddComponent<MeshRenderer>(PrimitiveShape::Cube);
    o.transform().SetPosition({10.0f, 0.0f, 0.0f});
    o.transform().SetLocalScale({2.0f, 4.0f, 6.0f});
    Bounds b = r->bounds();
    EXPECT_NEAR(b.center.x, 10.0f, 1e-5f);
    EXPECT_NEAR(b.size().x, 2.0f, 1e-5f);
    EXPECT_NEAR(b.size().y, 4.0f, 1e-5f);
    EXPECT_NEAR(b.size().z, 6.0f, 1e-5f);

    // A quarter turn about the vertical swaps the horizontal sizes; 45 degrees widens them.
    o.transform().SetEulerAngles({0.0f, 90.0f, 0.0f});
    b = r->bounds();
    EXPECT_NEAR(b.size().x, 6.0f, 1e-4f);
    EXPECT_NEAR(b.size().z, 2.0f, 1e-4f);
    o.transform().SetLocalScale(vec3::one);
    o.transform().SetEulerAngles({0.0f, 45.0f, 0.0f});
    EXPECT_NEAR(r->bounds().size().x, std::sqrt(2.0f), 1e-4f);

    // A named mesh takes the box its builder gives it.
    r->SetShape(PrimitiveShape::None);
    r->localBounds = Bounds(vec3::zero, vec3::zero);
    EXPECT_NEAR(r->bounds().size().x, 0.0f, 1e-5f);
    EXPECT_EQ(MeshRenderer::ShapeBounds(PrimitiveShape::Plane).size(), Vector3(10.0f, 0.0f, 10.0f));
}

}  // namespace
