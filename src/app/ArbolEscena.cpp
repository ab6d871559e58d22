/*
 * Builds a scene's object tree as JsonValue nodes and turns it into text with one Dump at the end.
 * The public method starts from the scene's roots, and Objeto calls itself for the children, so a
 * parent's node is complete only after its whole subtree. The small helpers make the string, float
 * and array nodes.
 */
#include "app/ArbolEscena.h"

#include <utility>

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/JsonValue.h"
#include "platform/Scene.h"
#include "platform/Transform.h"

namespace {

JsonValue Texto(const std::string& s) {
  JsonValue v;
  v.type = JsonValue::Type::String;
  v.text = s;
  return v;
}

JsonValue Numero(float f) {
  JsonValue v;
  v.type = JsonValue::Type::Float;
  v.number = f;
  // Records that the value began as a float.
  v.singlePrecision = true;
  return v;
}

JsonValue Lista() {
  JsonValue v;
  v.type = JsonValue::Type::Array;
  return v;
}

JsonValue Objeto(const Transform& t) {
  const GameObject& o = *t.gameObject;
  JsonValue v;
  v.type = JsonValue::Type::Object;
  v.members.emplace_back("name", Texto(o.name));
  v.members.emplace_back("tag", Texto(o.tag));
  JsonValue activo;
  activo.type = JsonValue::Type::Bool;
  activo.boolean = o.activeSelf();
  v.members.emplace_back("active", activo);
  JsonValue indice;
  indice.type = JsonValue::Type::Int;
  indice.integer = t.GetSiblingIndex();
  v.members.emplace_back("siblingIndex", indice);
  JsonValue componentes = Lista();
  // Destroyed components can still be in the list, so they are skipped by their flag.
  for (const auto& c : o.components())
    if (!c->engineDestroyed_) componentes.items.push_back(Texto(c->TypeName()));
  v.members.emplace_back("components", std::move(componentes));
  Vector3 p = t.position();
  JsonValue pos = Lista();
  for (float f : {p.x, p.y, p.z}) pos.items.push_back(Numero(f));
  v.members.emplace_back("position", std::move(pos));
  JsonValue hijos = Lista();
  for (int i = 0; i < t.childCount(); ++i) hijos.items.push_back(Objeto(*t.GetChild(i)));
  v.members.emplace_back("children", std::move(hijos));
  return v;
}

}  // namespace

std::string ArbolEscena::Texto(const Scene& scene) {
  JsonValue raiz;
  raiz.type = JsonValue::Type::Object;
  // The leading :: picks the helper above; plain Texto here would find this class method, which
  // takes a Scene.
  raiz.members.emplace_back("scene", ::Texto(scene.name()));
  JsonValue raices = Lista();
  for (const Transform* t : scene.roots()) raices.items.push_back(Objeto(*t));
  raiz.members.emplace_back("roots", std::move(raices));
  return raiz.Dump();
}
