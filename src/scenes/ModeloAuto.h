#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/Color.h"
#include "platform/Vector3.h"

class GameObject;
class Material;
class Mesh;
class Transform;

// Builds the low-poly body shells of the cars from a short description: the
// body and the glasshouse are lofts through cross-sections along the car
// (each a trapezoid: bottom and top heights and half widths at a distance z),
// plus boxes for wings and wheels as short prisms. Every shell is a template
// "Prefabs/Modelos/" + name whose root carries a JXModObjetos; the painted
// parts use the material "VORSkin" and the glass "VORVidrio", which is how
// the livery code recognises them.
class ModeloAuto {
 public:
  // One cross-section of a loft, in the car's frame (x right, y up, z forward).
  struct Seccion {
    float z;        // metres along the car
    float yBajo;    // bottom height, metres
    float yAlto;    // top height, metres
    float anchoBajo;  // half width at the bottom, metres
    float anchoAlto;  // half width at the top, metres
  };
  // A box-shaped part (wings, pods, mirrors), painted in the livery.
  struct Caja {
    Vector3 centro;  // metres
    Vector3 medida;  // edge lengths, metres
  };
  struct Forma {
    std::string nombre;              // template name after "Prefabs/Modelos/"
    std::vector<Seccion> carroceria; // painted body, rear to front
    std::vector<Seccion> vidrio;     // glasshouse or visor, rear to front
    std::vector<Caja> piezas;        // further painted parts
    float radioRueda = 0.33f;        // metres
    float anchoRueda = 0.25f;        // metres
    float trocha = 0.8f;             // half the distance between wheel centres across, metres
    float ejeDelantero = 1.3f;       // front axle z, metres
    float ejeTrasero = -1.3f;        // rear axle z, metres
    Vector3 volante{0, 0.75f, 0.3f}; // steering wheel position, metres
    float agujaMin = 225.0f;         // needle angle at 0 revolutions, degrees
    float agujaMax = -45.0f;         // needle angle at the rev cut, degrees
    std::string sonido;              // engine-sound event path
  };

  // The shapes the game ships, one per model name the car definitions use.
  static const std::vector<Forma>& Formas();
  // Builds a shell in the active scene at the origin and returns its root.
  static GameObject* Construir(const Forma& forma);

  // Mesh builders, also used by the driver figure.
  static std::shared_ptr<Mesh> Loft(const std::string& nombre, const std::vector<Seccion>& secciones);
  static void AgregarCaja(Mesh& mesh, const Vector3& centro, const Vector3& medida);
  static std::shared_ptr<Mesh> Rueda(float radio, float ancho, int lados);

  // Shared materials of the shells (one asset per name, as a template's
  // materials are; each renderer copies them on first use).
  static std::shared_ptr<Material> MaterialCompartido(const std::string& nombre, Color color);
};
