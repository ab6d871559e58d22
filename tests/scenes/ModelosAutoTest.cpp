/*
 * Checks the car bodies that ModeloAuto provides: each listed shape must load as a prefab with the
 * parts, materials and valid meshes that a car needs, and Loft must produce faces that point
 * outward. The first test walks the whole list of shapes, while the second uses a box small enough
 * to work out by hand.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "EngineFixture.h"
#include "platform/GameObject.h"
#include "platform/Material.h"
#include "platform/Mesh.h"
#include "platform/MeshRenderer.h"
#include "platform/Resources.h"
#include "scenes/ModeloAuto.h"
#include "vehicle/JXModObjetos.h"

using ModelosAutoTest = EngineFixture;

TEST_F(ModelosAutoTest, EveryShellCarriesItsPartsAndTheLiveryMaterials) {
  // Collects each body's outer size as text. A set drops repeats, so its final size equals the
  // number of shapes only if no two bodies share the same three measurements.
  std::set<std::string> medidas;
  ASSERT_GE(ModeloAuto::Formas().size(), 4u);
  for (const ModeloAuto::Forma& f : ModeloAuto::Formas()) {
    SCOPED_TRACE(f.nombre);
    GameObject* shell = Resources::Instantiate("Prefabs/Modelos/" + f.nombre, Vector3::zero(), Quaternion::identity());
    ASSERT_NE(shell, nullptr);
    auto* mod = shell->GetComponent<JXModObjetos>();
    ASSERT_NE(mod, nullptr);
    // These stop the test before the wheel positions are read through the same pointers.
    for (Transform* t : {mod->ruedaDD, mod->ruedaDI, mod->ruedaTD, mod->ruedaTI, mod->volante, mod->agujaRPM})
      ASSERT_NE(t, nullptr);
    ASSERT_NE(mod->lucesStop, nullptr);
    EXPECT_FALSE(mod->lucesStop->activeSelf());
    EXPECT_GT(mod->ruedaDD->localPosition.x, 0.0f);  // DD is front right
    EXPECT_LT(mod->ruedaTI->localPosition.x, 0.0f);
    EXPECT_GT(mod->ruedaDI->localPosition.z, mod->ruedaTI->localPosition.z);
    EXPECT_NE(mod->agujaMin, mod->agujaMax);
    // Searching backwards from position 0 can only match at the very start, so this is a prefix
    // test. It also fails on an empty name.
    EXPECT_EQ(mod->sonido.rfind("event:/autos/", 0), 0u);

    std::set<std::string> nombres;
    // Only a part named Carroceria fills these two, so each shell needs one for its size to count.
    Vector3 lo, hi;
    for (MeshRenderer* r : shell->GetComponentsInChildren<MeshRenderer>(true)) {
      ASSERT_NE(r->mesh, nullptr);
      EXPECT_TRUE(r->mesh->Valid()) << r->gameObject->name;
      EXPECT_GT(r->mesh->triangleCount(), 0) << r->gameObject->name;
      // Shared materials keep their plain names, without the " (Instance)" ending that a
      // renderer's own copies carry.
      for (const auto& m : r->sharedMaterials) nombres.insert(m->name);
      if (r->gameObject->name == "Carroceria") r->mesh->Bounds(lo, hi);
    }
    EXPECT_TRUE(nombres.count("VORSkin"));
    EXPECT_TRUE(nombres.count("VORVidrio"));
    medidas.insert(std::to_string(hi.x - lo.x) + "x" + std::to_string(hi.y - lo.y) + "x" + std::to_string(hi.z - lo.z));
  }
  EXPECT_EQ(medidas.size(), ModeloAuto::Formas().size());  // every shape is its own
}

TEST_F(ModelosAutoTest, LoftFacesPointOutward) {
  // Two equal sections joined end to end make a plain box: six faces of two triangles each, hence
  // the 12 expected below.
  std::vector<ModeloAuto::Seccion> caja = {{-1, 0, 1, 1, 1}, {1, 0, 1, 1, 1}};
  auto m = ModeloAuto::Loft("caja", caja);
  ASSERT_EQ(m->triangleCount(), 12);
  const Vector3 centro(0, 0.5f, 0);
  for (size_t i = 0; i < m->triangles.size(); i += 3) {
    Vector3 c = (m->vertices[m->triangles[i]] + m->vertices[m->triangles[i + 1]] + m->vertices[m->triangles[i + 2]]) *
                (1.0f / 3.0f);
    Vector3 n = m->normals[m->triangles[i]];
    // From a point inside a convex body, the way to a face's middle and its outward normal lie on
    // the same side. For the top face the offset is 0.5 upward, so an upward normal gives 0.5 and
    // a flipped one -0.5.
    EXPECT_GT(Vector3::Dot(n, c - centro), 0.0f) << "triangle " << i / 3;
    // The stored normal says nothing about the order of the indices, so the normal is worked out
    // again from two edges. Reversing two indices would flip its sign and fail the check.
    Vector3 geo = Vector3::Cross(m->vertices[m->triangles[i + 1]] - m->vertices[m->triangles[i]],
                                 m->vertices[m->triangles[i + 2]] - m->vertices[m->triangles[i]]);
    EXPECT_GT(Vector3::Dot(geo, n), 0.0f) << "winding agrees with the normal, triangle " << i / 3;
  }
}
