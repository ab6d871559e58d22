#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/JsonMapper.h"
#include "platform/Mesh.h"
#include "platform/MeshRenderer.h"
#include "platform/Resources.h"
#include "platform/SkinnedMeshRenderer.h"
#include "platform/WheelCollider.h"
#include "scenes/ModeloAuto.h"
#include "scenes/PlantillasAutos.h"
#include "scenes/RecorridoCatalogo.h"
#include "vehicle/AutoModdeable.h"
#include "vehicle/AutoModdeableIA.h"
#include "vehicle/JXModObjetos.h"
#include "vehicle/JXModdeable.h"

// Every shipped car definition fits the body shell it names: the wheels sit
// at the shell's wheels, the driver sits behind its steering wheel inside the
// glasshouse (in the middle of a single-seater), the onboard camera looks out
// of the helmet, and the body box covers the body.
class AjusteCarrocerias : public EngineFixture {
 protected:
  // A loft's cross-section at z, interpolated; false outside the loft.
  static bool En(const std::vector<ModeloAuto::Seccion>& s, float z, ModeloAuto::Seccion& out) {
    for (size_t i = 0; i + 1 < s.size(); ++i)
      if (s[i].z <= z && z <= s[i + 1].z) {
        const float t = (z - s[i].z) / std::max(1e-4f, s[i + 1].z - s[i].z);
        const auto mezcla = [t](float a, float b) { return a + (b - a) * t; };
        out = {z, mezcla(s[i].yBajo, s[i + 1].yBajo), mezcla(s[i].yAlto, s[i + 1].yAlto),
               mezcla(s[i].anchoBajo, s[i + 1].anchoBajo), mezcla(s[i].anchoAlto, s[i + 1].anchoAlto)};
        return true;
      }
    return false;
  }
  static const ModeloAuto::Forma* FormaDe(const std::string& nombre) {
    for (const ModeloAuto::Forma& f : ModeloAuto::Formas())
      if (f.nombre == nombre) return &f;
    return nullptr;
  }
  static Vector3 V(const std::vector<float>& v) { return {v[0], v[1], v[2]}; }
};

TEST_F(AjusteCarrocerias, EveryDefinitionFitsItsShell) {
  // The template's suspension: a wheel rests this far below its mount.
  GameObject* plantilla = Resources::Instantiate(PlantillasAutos::kJugador, {0, 0, 0}, Quaternion::identity());
  const WheelCollider* modelo = plantilla->transform->Find("DD")->gameObject->GetComponent<WheelCollider>();
  const float reposo = modelo->suspensionDistance * (1.0f - modelo->suspensionSpring.targetPosition);
  // The helmet of the driver figure, in the figure's frame.
  Vector3 cascoMin(1e9f, 1e9f, 1e9f), cascoMax(-1e9f, -1e9f, -1e9f);
  for (auto* r : plantilla->GetComponentsInChildren<SkinnedMeshRenderer>(true))
    if (r->gameObject->name == "Casco")
      for (const Vector3& v : r->sharedMesh->vertices) {
        cascoMin = {std::min(cascoMin.x, v.x), std::min(cascoMin.y, v.y), std::min(cascoMin.z, v.z)};
        cascoMax = {std::max(cascoMax.x, v.x), std::max(cascoMax.y, v.y), std::max(cascoMax.z, v.z)};
      }
  ASSERT_LT(cascoMin.y, cascoMax.y);
  // The onboard and rear-view lenses of the template.
  const Camera* cockpit = plantilla->transform->Find("Camaras/CamaraCockpit")->gameObject->GetComponent<Camera>();
  const Camera* espejo = plantilla->transform->Find("CamaraReversa")->gameObject->GetComponent<Camera>();
  const float mitadFov = cockpit->fieldOfView * 0.5f * 3.14159265f / 180.0f;
  const float cercaEspejo = espejo->nearClipPlane;
  GameObject::Destroy(plantilla);

  std::set<std::string> vistos;
  ParaCadaAuto([&](const Categoria&, const Auto& a) {
    if (!vistos.insert(a.prefab).second) return;
    SCOPED_TRACE(a.prefab);
    AutoModdeable d;
    ASSERT_EQ(JXModdeable::Leer(Resources::LoadText("Json/Auto/Jugador/" + a.prefab).value_or(""), d), "");
    GameObject* shell = Resources::Instantiate("Prefabs/Modelos/" + d.autoNombre, {0, 0, 0}, Quaternion::identity());
    ASSERT_NE(shell, nullptr);
    const auto* partes = shell->GetComponent<JXModObjetos>();
    ASSERT_NE(partes, nullptr);
    // The holder places the shell; in these definitions it stands at the car's origin.
    EXPECT_EQ(V(d.posicionCarcasa3D), Vector3::zero());
    EXPECT_EQ(V(d.tamañoCarcasa3D), Vector3::one());

    // Wheels: at the shell's wheels, resting on the ground with the shell's radius.
    const std::vector<float>* posiciones[4] = {&d.posicionRuedaDD, &d.posicionRuedaDI, &d.posicionRuedaTD,
                                               &d.posicionRuedaTI};
    const float radios[4] = {d.radioRuedaDD, d.radioRuedaDI, d.radioRuedaTD, d.radioRuedaTI};
    const Transform* visuales[4] = {partes->ruedaDD, partes->ruedaDI, partes->ruedaTD, partes->ruedaTI};
    for (int i = 0; i < 4; ++i) {
      const Vector3 rueda = visuales[i]->localPosition;
      const Vector3 monta = V(*posiciones[i]);
      EXPECT_NEAR(monta.x, rueda.x, 0.01f) << i;
      EXPECT_NEAR(monta.z, rueda.z, 0.01f) << i;
      EXPECT_NEAR(monta.y - reposo, rueda.y, 0.01f) << i;
      EXPECT_NEAR(radios[i], rueda.y, 0.01f) << i;  // the shell's wheel touches the ground
    }

    // Driver: on the steering wheel's side, behind it, inside the glasshouse.
    const Vector3 volante = partes->volante->localPosition;
    const Vector3 piloto = V(d.posicionPiloto);
    const float escala = d.tamañoPiloto[0];
    const Vector3 casco = piloto + (cascoMin + cascoMax) * (0.5f * escala);
    const float cascoTope = piloto.y + cascoMax.y * escala;
    EXPECT_LT(piloto.z, volante.z);
    EXPECT_GT(piloto.z, volante.z - 0.8f);
    const ModeloAuto::Forma* forma = FormaDe(d.autoNombre);
    ASSERT_NE(forma, nullptr);
    const std::vector<ModeloAuto::Seccion>& cuerpo = forma->carroceria;
    ModeloAuto::Seccion c{}, v{};
    ASSERT_TRUE(En(cuerpo, piloto.z, c));
    if (std::fabs(volante.x) < 0.05f) {
      // A single-seater: on the centre line, sitting in the body.
      EXPECT_NEAR(piloto.x, 0.0f, 0.01f);
      EXPECT_GE(piloto.y, c.yBajo - 0.01f);
      EXPECT_LT(piloto.y, c.yAlto);
    } else {
      EXPECT_GT(piloto.x * volante.x, 0.0f) << "the driver sits on the other side from the steering wheel";
      EXPECT_NEAR(piloto.x, volante.x, 0.05f);
      ASSERT_TRUE(En(forma->vidrio, casco.z, v));
      EXPECT_LT(cascoTope, v.yAlto) << "the helmet pokes through the roof";
      EXPECT_LT(std::fabs(casco.x), v.anchoAlto + 0.05f) << "the helmet is outside the glasshouse";
      EXPECT_GE(piloto.y, c.yBajo - 0.01f);
    }
    // The onboard camera looks out of the helmet.
    EXPECT_LT((V(d.posicionCamOnboard) - casco).magnitude(), 0.2f * escala + 0.05f);
    // ...and over the steering wheel: the rim's top shows in the bottom part of
    // the view, not across the road ahead.
    {
      const Vector3 ojo = V(d.posicionCamOnboard);
      const Quaternion giro = Quaternion::Inverse(Quaternion::Euler(V(d.rotacionCamOnboard)));
      float alto = -1e9f;  // highest point of the rim on screen, -1 bottom edge .. 1 top edge
      for (const Vector3& p : partes->volante->gameObject->GetComponent<MeshRenderer>()->mesh->vertices) {
        const Vector3 q = giro * (partes->volante->TransformPoint(p) - ojo);
        ASSERT_GT(q.z, 0.0f) << "the steering wheel is behind the onboard camera";
        alto = std::max(alto, q.y / (q.z * std::tan(mitadFov)));
      }
      EXPECT_LT(alto, -0.15f) << "the steering wheel rises into the view of the road";
    }
    // The rear-view camera stands clear of the shell: no part of the car is in front of its near plane.
    {
      const Vector3 espejoPos = V(d.posicionCamReversa);
      const Vector3 mira = Quaternion::Euler(V(d.rotacionCamReversa)) * Vector3::forward();
      EXPECT_LT(mira.z, -0.9f) << "the rear-view camera does not look backwards";
      for (const auto* r : shell->GetComponentsInChildren<MeshRenderer>(true))
        for (const Vector3& p : r->mesh->vertices) {
          const Vector3 w = r->transform()->TransformPoint(p);
          ASSERT_LT(Vector3::Dot(w - espejoPos, mira), cercaEspejo)
              << r->gameObject->name << " blocks the rear view at " << w.x << ", " << w.y << ", " << w.z;
        }
    }

    // Body box: covers the body's length and width and stays off the ground.
    const Vector3 caja = V(d.tamañoCollider), centro = V(d.posicionCollider);
    EXPECT_NEAR(centro.z - caja.z / 2, cuerpo.front().z, 0.05f);
    EXPECT_NEAR(centro.z + caja.z / 2, cuerpo.back().z, 0.05f);
    float ancho = 0.0f;
    for (const ModeloAuto::Seccion& s : cuerpo) ancho = std::max({ancho, s.anchoBajo, s.anchoAlto});
    EXPECT_GE(caja.x / 2, ancho - 0.05f);
    EXPECT_GE(centro.y - caja.y / 2, 0.1f);
    // Centre of mass between the axles, low in the body.
    const Vector3 com = V(d.posicionCoM);
    EXPECT_LT(com.z, partes->ruedaDD->localPosition.z);
    EXPECT_GT(com.z, partes->ruedaTD->localPosition.z);
    EXPECT_LT(com.y, 0.5f);
    GameObject::Destroy(shell);
  });
}

// The computer's version of each car is the same car: shell, mass, power,
// brakes, drag and wheels.
TEST_F(AjusteCarrocerias, AiDefinitionsShareThePlayersCar) {
  std::set<std::string> vistos;
  ParaCadaAuto([&](const Categoria&, const Auto& a) {
    if (!vistos.insert(a.prefab).second) return;
    SCOPED_TRACE(a.prefab);
    AutoModdeable j;
    AutoModdeableIA ia;
    ASSERT_TRUE(Json::FromText(Resources::LoadText("Json/Auto/Jugador/" + a.prefab).value_or(""), j));
    ASSERT_TRUE(Json::FromText(Resources::LoadText("Json/Auto/IA/" + a.prefab).value_or(""), ia));
    EXPECT_EQ(ia.autoNombre, j.autoNombre);
    EXPECT_EQ(ia.peso, j.peso);
    EXPECT_EQ(ia.potencia, j.potencia);
    EXPECT_EQ(ia.torqueFreno, j.torqueFreno);
    EXPECT_EQ(ia.drag, j.drag);
    EXPECT_EQ(ia.velocidadMaxima, j.velocidadMaxima);
    EXPECT_EQ(ia.posicionRuedaDD, j.posicionRuedaDD);
    EXPECT_EQ(ia.posicionRuedaTI, j.posicionRuedaTI);
    EXPECT_EQ(ia.radioRuedaTD, j.radioRuedaTD);
    EXPECT_EQ(ia.stifnessLatRuedaDD, j.stifnessLatRuedaDD);
    EXPECT_EQ(ia.posicionCoM, j.posicionCoM);
    EXPECT_EQ(ia.tamañoCollider, j.tamañoCollider);
  });
}
