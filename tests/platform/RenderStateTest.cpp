/*
 * Checks the state that drawing reads: materials, textures, meshes, the current camera and the
 * skybox. Renderers take shared materials as input and hand out their own instances on access, so
 * writes through one renderer must not reach the shared material or another renderer. Camera and
 * skybox are looked up through static calls, so those tests depend on the scene starting empty and
 * on what Reset clears.
 */
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/Material.h"
#include "platform/Mesh.h"
#include "platform/MeshRenderer.h"
#include "platform/RenderSettings.h"
#include "platform/Resources.h"
#include "platform/SkinnedMeshRenderer.h"
#include "platform/Texture.h"

using RenderStateTest = EngineFixture;

TEST_F(RenderStateTest, EachRendererWorksOnItsOwnNamedCopies) {
  auto skin = Material::Create("VORSkin", Color::red());
  auto glass = Material::Create("VORVidrio");
  auto* a = GameObject::Create("A")->AddComponent<MeshRenderer>();
  auto* b = GameObject::Create("B")->AddComponent<SkinnedMeshRenderer>();
  a->sharedMaterials = {skin, glass};
  // Both renderers share skin on purpose: a write through a that leaked into the shared material
  // would show up in b as well.
  b->sharedMaterials = {skin};

  ASSERT_EQ(a->materials().size(), 2u);
  EXPECT_EQ(a->materials()[0]->name, "VORSkin (Instance)");
  EXPECT_EQ(a->materials()[1]->name, "VORVidrio (Instance)");
  EXPECT_EQ(a->materials()[0]->color, Color::red());
  // The copy is made once; later reads see the same object.
  EXPECT_EQ(a->materials()[0].get(), a->material());

  auto tex = Texture::Create("azul", 2, 2, Color(0, 0, 1));
  a->material()->SetTexture(Material::kMainTex, tex);
  a->material()->SetColor(Material::kColor, Color::green());
  // The field, the kMainTex constant and the "_MainTex" string all have to reach the same texture
  // slot.
  EXPECT_EQ(a->material()->mainTexture, tex);
  EXPECT_EQ(a->material()->GetTexture("_MainTex"), tex);
  EXPECT_EQ(skin->mainTexture, nullptr);  // the template's material is untouched
  EXPECT_EQ(skin->color, Color::red());
  EXPECT_EQ(b->material()->mainTexture, nullptr);  // and so is the other renderer's copy
  EXPECT_EQ(b->material()->name, "VORSkin (Instance)");
}

TEST_F(RenderStateTest, MaterialKeepsOtherNamedTexturesApart) {
  auto m = Material::Create("Casco");
  auto main = Texture::Create("a", 1, 1);
  auto bump = Texture::Create("b", 1, 1);
  m->SetTexture("_MainTex", main);
  m->SetTexture("_BumpMap", bump);
  // Setting a name that is already present must leave it readable as before.
  m->SetTexture("_BumpMap", bump);
  EXPECT_EQ(m->mainTexture, main);
  EXPECT_EQ(m->GetTexture("_BumpMap"), bump);
  EXPECT_FALSE(m->HasTexture("_Otra"));
}

TEST_F(RenderStateTest, TexturesLoadByPathWithAnExistenceCheck) {
  EXPECT_FALSE(Resources::TextureExists("Skins/NoExiste/nada"));
  EXPECT_EQ(Resources::LoadTexture("Skins/NoExiste/nada"), nullptr);
}

TEST_F(RenderStateTest, MeshQuadsAreValidAndFaceOutward) {
  auto m = Mesh::Create("cara");
  // The corners run counter-clockwise seen from +z: edge (1,0,0) crossed with edge (0,1,0) gives
  // (0,0,1), the normal expected below.
  m->AddQuad({0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0, 0}, {1, 0}, {1, 1}, {0, 1});
  EXPECT_TRUE(m->Valid());
  EXPECT_EQ(m->triangleCount(), 2);
  EXPECT_NEAR(m->normals[0].z, 1.0f, 1e-6f);
  Vector3 lo, hi;
  m->Bounds(lo, hi);
  EXPECT_EQ(hi, Vector3(1, 1, 0));
  // Two triangles use six indices, so a seventh leaves an incomplete triangle, and 99 also points
  // far past the quad's corners.
  m->triangles.push_back(99);
  EXPECT_FALSE(m->Valid());
}

TEST_F(RenderStateTest, CurrentCameraIsTheActiveFullWindowOneWithLowestDepth) {
  EXPECT_EQ(Camera::Current(), nullptr);
  auto* far = GameObject::Create("Afuera")->AddComponent<Camera>();
  auto* cockpit = GameObject::Create("Cockpit")->AddComponent<Camera>();
  auto* rear = GameObject::Create("Reversa")->AddComponent<Camera>();
  // At -5 this camera would win on depth alone, so the result below rests on its narrow viewport.
  rear->depth = -5;
  rear->viewportW = 0.3f;  // a small inset never becomes the main view
  cockpit->depth = -1;
  EXPECT_EQ(Camera::Current(), cockpit);
  // Two ways of dropping out are covered: here the whole object goes inactive, further down only
  // the component is disabled.
  cockpit->gameObject->SetActive(false);
  EXPECT_EQ(Camera::Current(), far);
  far->enabled = false;
  EXPECT_EQ(Camera::Current(), nullptr);
}

TEST_F(RenderStateTest, SkyGoesAwayWithTheScene) {
  RenderSettings::SetSkybox(Material::Create("CieloNublado"));
  ASSERT_NE(RenderSettings::skybox(), nullptr);
  Engine::Get().Reset();
  EXPECT_EQ(RenderSettings::skybox(), nullptr);
}
