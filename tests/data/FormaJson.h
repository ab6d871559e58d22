#pragma once

#include <set>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/JsonMapper.h"
#include "platform/JsonValue.h"

// Compares a parsed content file with the record it maps to: every field of
// the record must have a member and every member must name a field, in the
// root and in every nested record or list of records. The mapper itself
// tolerates both (zero values, ignored members); shipped content must not
// rely on that.
class FormaJson {
 public:
  template <class T>
  static void Revisar(const JsonValue& v, const std::string& donde, std::vector<std::string>& problemas) {
    if (v.type != JsonValue::Type::Object) {
      problemas.push_back(donde + ": no es un objeto");
      return;
    }
    T registro;
    Visitante vis{v, donde, problemas, {}};
    registro.Fields(vis);
    for (const auto& [nombre, valor] : v.members)
      if (!vis.nombres.count(nombre)) problemas.push_back(donde + "." + nombre + ": miembro desconocido");
  }

 private:
  template <class F>
  static void Campo(const JsonValue& m, const std::string& donde, std::vector<std::string>& problemas) {
    if constexpr (json_detail::Record<F>) {
      Revisar<F>(m, donde, problemas);
    } else if constexpr (json_detail::IsVector<F>::value) {
      using Item = typename F::value_type;
      if constexpr (json_detail::Record<Item>) {
        for (size_t i = 0; i < m.items.size(); ++i)
          Revisar<Item>(m.items[i], donde + "[" + std::to_string(i) + "]", problemas);
      }
    }
  }

  struct Visitante {
    const JsonValue& obj;
    const std::string& donde;
    std::vector<std::string>& problemas;
    std::set<std::string> nombres;
    template <class F>
    void operator()(const char* nombre, F&) {
      nombres.insert(nombre);
      const JsonValue* m = obj.Member(nombre);
      if (!m || m->type == JsonValue::Type::Null)
        problemas.push_back(donde + "." + nombre + ": falta");
      else
        Campo<F>(*m, donde + "." + nombre, problemas);
    }
  };
};
