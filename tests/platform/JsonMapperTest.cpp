/*
 * Checks reading and writing of records as JSON text. Fila and Raiz each list their members once
 * in a Fields template, and both directions go through that list, so a name passed there is the
 * name in the text. The tests cover matching by name, output order, errors that name the failing
 * member, and nulls.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/JsonMapper.h"

namespace {

// Serves as the list element of Raiz, which makes nested error paths such as
// puntos[0].puntosActuales possible.
struct Fila {
  std::string idPiloto;
  float puntosActuales = 0;
  template <class V>
  void Fields(V& v) {
    v("idPiloto", idPiloto);
    v("puntosActuales", puntosActuales);
  }
};

struct Raiz {
  std::vector<Fila> puntos;
  int carreras = 0;
  bool activo = false;
  std::string nombre;
  double largo = 0;
  template <class V>
  void Fields(V& v) {
    v("puntos", puntos);
    v("carreras", carreras);
    v("activo", activo);
    v("nombre", nombre);
    v("largo", largo);
  }
};

TEST(JsonMapper, MembersMatchByExactNameUnknownIgnoredMissingLeftZero) {
  Raiz r;
  r.carreras = 99;  // reading starts from a zero record
  std::string err;
  ASSERT_TRUE(Json::FromText(R"({"Carreras":5,"extra":{"a":[1,2]},"nombre":"Toay","puntos":[{"idPiloto":"x"}]})", r,
                             &err))
      << err;
  EXPECT_EQ(r.carreras, 0);  // "Carreras" is not "carreras"
  EXPECT_EQ(r.nombre, "Toay");
  ASSERT_EQ(r.puntos.size(), 1u);
  EXPECT_EQ(r.puntos[0].idPiloto, "x");
  EXPECT_EQ(r.puntos[0].puntosActuales, 0.0f);
  EXPECT_FALSE(r.activo);
  EXPECT_EQ(r.largo, 0.0);
}

TEST(JsonMapper, WritesMembersInDeclarationOrderCompactly) {
  Raiz r;
  r.puntos = {{"IDPlayer", 12.5f}, {"115QX2023", 0.1f}};
  r.carreras = 3;
  r.activo = true;
  r.nombre = "Pérez \"el rápido\"";
  r.largo = 2.5;
  std::string text = Json::ToText(r);
  EXPECT_EQ(text,
            R"({"puntos":[{"idPiloto":"IDPlayer","puntosActuales":12.5},{"idPiloto":"115QX2023","puntosActuales":0.1}],)"
            R"("carreras":3,"activo":true,"nombre":"Pérez \"el rápido\"","largo":2.5})");
  Raiz back;
  ASSERT_TRUE(Json::FromText(text, back));
  // Comparing the texts covers all the members at once. 0.1f is written as 0.1 and must read back
  // as the same float.
  EXPECT_EQ(Json::ToText(back), text);
  EXPECT_EQ(back.puntos[1].puntosActuales, 0.1f);
}

TEST(JsonMapper, MalformedTextAndWrongTypesAreErrorsNotCrashes) {
  struct Case {
    const char* text;
    const char* errorHas;
  };
  // Numbers are not bent to fit: 2.5 is not whole, 99999999999 exceeds a 32-bit int, and 1 is no
  // boolean.
  for (Case c : {Case{"", "mal formado"}, Case{"{\"carreras\": 3", "mal formado"}, Case{"{,}", "mal formado"},
                 Case{"[1,2]", "objeto"}, Case{"42", "objeto"}, Case{R"({"carreras":"tres"})", "carreras"},
                 Case{R"({"carreras":2.5})", "carreras"}, Case{R"({"carreras":99999999999})", "carreras"},
                 Case{R"({"activo":1})", "activo"}, Case{R"({"puntos":{"a":1}})", "puntos"},
                 Case{R"({"puntos":[{"puntosActuales":"x"}]})", "puntos[0].puntosActuales"},
                 Case{R"({"nombre":5})", "nombre"}}) {
    Raiz r;
    // A value set beforehand, so the check below can tell a cleared record from an untouched one.
    r.nombre = "previo";
    std::string err;
    EXPECT_FALSE(Json::FromText(c.text, r, &err)) << c.text;
    EXPECT_NE(err.find(c.errorHas), std::string::npos) << c.text << " -> " << err;
    EXPECT_EQ(r.nombre, "") << "a failed read leaves no half-filled record";
  }
}

TEST(JsonMapper, NullsLeaveZeroAndWholeFloatsFitIntegers) {
  Raiz r;
  // The text starts with a UTF-8 byte order mark, which is skipped. The null inside the list still
  // counts as an element, so puntos has one row.
  ASSERT_TRUE(Json::FromText("\xEF\xBB\xBF{\"carreras\":4.0,\"nombre\":null,\"largo\":3,\"puntos\":[null]}", r));
  EXPECT_EQ(r.carreras, 4);
  EXPECT_EQ(r.nombre, "");
  EXPECT_EQ(r.largo, 3.0);
  EXPECT_EQ(r.puntos.size(), 1u);
}

}  // namespace
