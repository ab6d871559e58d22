#include "scenes/MallaPista.h"

#include "platform/Transform.h"

void MallaPista::AgregarCuadro(const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& d) {
  const uint32_t base = static_cast<uint32_t>(vertices.size());
  vertices.push_back(a);
  vertices.push_back(b);
  vertices.push_back(c);
  vertices.push_back(d);
  for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) triangulos.push_back(base + i);
}

bool MallaPista::AlturaBajo(float x, float z, float& altura) const {
  Vector3 local = gameObject ? transform()->InverseTransformPoint({x, 0, z}) : Vector3{x, 0, z};
  bool hallado = false;
  for (size_t t = 0; t + 2 < triangulos.size(); t += 3) {
    const Vector3& a = vertices[triangulos[t]];
    const Vector3& b = vertices[triangulos[t + 1]];
    const Vector3& c = vertices[triangulos[t + 2]];
    float d = (b.z - c.z) * (a.x - c.x) + (c.x - b.x) * (a.z - c.z);
    if (d == 0.0f) continue;
    float u = ((b.z - c.z) * (local.x - c.x) + (c.x - b.x) * (local.z - c.z)) / d;
    float v = ((c.z - a.z) * (local.x - c.x) + (a.x - c.x) * (local.z - c.z)) / d;
    float w = 1.0f - u - v;
    if (u < 0 || v < 0 || w < 0) continue;
    float y = u * a.y + v * b.y + w * c.y;
    if (!hallado || y > altura) altura = y;
    hallado = true;
  }
  if (hallado && gameObject) altura = transform()->TransformPoint({0, altura, 0}).y;
  return hallado;
}
