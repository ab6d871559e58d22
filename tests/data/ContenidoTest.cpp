// The shipped catalogue, checked as a whole: every file has exactly the shape
// of its record, every name one file gives another file resolves, and the
// ids the game matches by are unique.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "data/BDAutos.h"
#include "data/BDCategorias.h"
#include "data/BDCircuitos.h"
#include "data/BDPilotos.h"
#include "data/BDResultado.h"
#include "data/BDTiemposReferencia.h"
#include "data/Claves.h"
#include "data/FormaJson.h"
#include "platform/Resources.h"
#include "vehicle/AutoModdeable.h"
#include "vehicle/AutoModdeableIA.h"

namespace {

namespace fs = std::filesystem;

// Loads the whole catalogue afresh for each test. Load errors are gathered in problemas instead of
// failing on the spot; the first test reports them, and the others work with whatever could be
// read.
class Contenido : public EngineFixture {
 protected:
  // The order follows the references: categories name the car and reference time files, the cars
  // name the prefabs, and the prefabs name the player and AI definitions. A category that fails to
  // load therefore leaves its cars and prefabs unread too.
  void SetUp() override {
    EngineFixture::SetUp();
    Leer(BDCategorias::kRuta, categorias);
    Leer(BDCircuitos::kRuta, circuitos);
    Leer(BDPilotos::kRuta, pilotos);
    for (const Categoria& c : categorias.categorias) {
      // Indexing the map creates the entry before the read, so a missing file leaves an empty
      // record under its id rather than no entry.
      Leer(BDAutos::Ruta(c.json), autos[c.json]);
      Leer(BDTiemposReferencia::Ruta(c.json), tiempos[c.json]);
      // A set, because several cars may share a prefab; each definition is then read once for the
      // player and once for the AI.
      for (const Auto& a : autos[c.json].autos) prefabs.insert(a.prefab);
    }
    for (const Circuito& c : circuitos.circuitos) Leer(BDResultado::Ruta(c.key), resultados[c.key]);
    for (const std::string& p : prefabs) {
      Leer("Json/Auto/Jugador/" + p, jugador[p]);
      Leer("Json/Auto/IA/" + p, ia[p]);
    }
  }

  // Reads a resource, checks its members against the record and maps it;
  // what is wrong goes to problemas.
  template <class T>
  void Leer(const std::string& ruta, T& destino) {
    // Noted before the load is tried: the path counts as named by the catalogue even if the file
    // turns out missing or malformed.
    leidos.insert(ruta);
    auto texto = Resources::LoadText(ruta);
    if (!texto) {
      problemas.push_back(ruta + ": no existe");
      return;
    }
    JsonValue doc;
    std::string error;
    if (!JsonValue::Parse(*texto, doc, error)) {
      problemas.push_back(ruta + ": " + error);
      return;
    }
    // A shape problem doesn't stop the mapping below, so one run reports both kinds of error and
    // the record is still filled for the other checks.
    FormaJson::Revisar<T>(doc, ruta, problemas);
    if (!Json::FromValue(doc, destino, &error)) problemas.push_back(ruta + ": " + error);
  }

  // Exact match on the key. The pointer refers to an element of circuitos and is null when no
  // track has that key.
  const Circuito* Pista(const std::string& key) const {
    for (const Circuito& c : circuitos.circuitos)
      if (c.key == key) return &c;
    return nullptr;
  }

  BDCategorias categorias;
  BDCircuitos circuitos;
  BDPilotos pilotos;
  std::map<std::string, BDAutos> autos;                 // by category id
  std::map<std::string, BDTiemposReferencia> tiempos;   // by category id
  std::map<std::string, BDResultado> resultados;        // by track key
  std::map<std::string, AutoModdeable> jugador;         // by prefab
  std::map<std::string, AutoModdeableIA> ia;            // by prefab
  std::set<std::string> prefabs;
  std::set<std::string> leidos;                         // resource paths read
  std::vector<std::string> problemas;                   // files missing, malformed or of another shape
};

// Everything loads with exactly its record's members, and no content file lies around that nothing names.
TEST_F(Contenido, EveryFileHasItsRecordsShapeAndIsNamedByTheCatalogue) {
  // The one place where the gathered load problems become test failures, one for each entry.
  for (const std::string& p : problemas) ADD_FAILURE() << p;
  EXPECT_FALSE(categorias.categorias.empty());
  EXPECT_FALSE(circuitos.circuitos.empty());
  const std::string json = Resources::resourcesFolder() + "/Json";
  for (const char* carpeta : {"Autos", "Tiempos referencia", "Resultados reales", "Auto/Jugador", "Auto/IA"}) {
    ASSERT_TRUE(fs::is_directory(json + "/" + carpeta)) << carpeta;
    // The walk doesn't enter subfolders; a folder found here is treated as an entry and fails the
    // extension check unless its name ends in ".json".
    for (const auto& f : fs::directory_iterator(json + "/" + carpeta)) {
      // Rebuilds the path as Leer recorded it, without the extension: the file QX2023.json in
      // Autos becomes "Json/Autos/QX2023".
      std::string ruta = "Json/" + std::string(carpeta) + "/" + f.path().stem().string();
      EXPECT_EQ(f.path().extension(), ".json") << ruta;
      EXPECT_TRUE(leidos.count(ruta)) << ruta << ": ningún registro lo nombra";
    }
  }
}

TEST_F(Contenido, CrossReferencesResolve) {
  // Gathers ids from all categories, since a lap record may name a car of any of them.
  std::set<std::string> idsAutos;
  for (const auto& [cat, bd] : autos)
    for (const Auto& a : bd.autos) idsAutos.insert(a.id);

  for (const Categoria& c : categorias.categorias) {
    SCOPED_TRACE(c.json);
    EXPECT_FALSE(autos[c.json].autos.empty());
    // Reference times name real tracks, and every active track has them.
    for (const TiempoReferencia& t : tiempos[c.json].tiempos) {
      EXPECT_NE(Pista(t.circuito), nullptr) << t.circuito;
      EXPECT_GT(t.tiempoDificultadAlta, 0.f) << t.circuito;
      // The low difficulty time must be strictly the longer one; equal times fail.
      EXPECT_GT(t.tiempoDificultadBaja, t.tiempoDificultadAlta) << t.circuito;
    }
    // The opposite direction of the loop above. An inactive track may lack a time, but a time may
    // not name an unknown track.
    for (const Circuito& p : circuitos.circuitos)
      if (p.Activo()) {
        EXPECT_NE(tiempos[c.json].BuscarPorCircuito(p.key), nullptr) << p.key;
      }
  }

  // Lap records: a car id of the catalogue or a literal name, at least seven characters.
  for (const Circuito& p : circuitos.circuitos) {
    SCOPED_TRACE(p.key);
    EXPECT_FALSE(resultados[p.key].clasificacion.empty());
    for (const Resultado& r : resultados[p.key].clasificacion) {
      EXPECT_GE(r.id.size(), 7u) << r.id;
      if (r.EsNombreLiteral()) {
        EXPECT_FALSE(r.NombreLiteral().empty()) << r.id;
      } else {
        EXPECT_TRUE(idsAutos.count(r.id)) << r.id;
      }
      EXPECT_GT(r.tiempo, 0.f) << r.id;
    }
  }
}

TEST_F(Contenido, IdsAreUniqueWhereTheGameMatchesByThem) {
  // These three sets span the whole catalogue, while numeros below starts empty for each category:
  // two categories may both have a number 7, but one category may not have it twice.
  std::set<std::string> cats, ids, keys;
  for (const Categoria& c : categorias.categorias) EXPECT_TRUE(cats.insert(c.json).second) << c.json;
  for (const auto& [cat, bd] : autos) {
    std::set<std::string> numeros;
    for (const Auto& a : bd.autos) {
      EXPECT_TRUE(ids.insert(a.id).second) << "id repetido " << a.id;  // across every category
      EXPECT_TRUE(numeros.insert(a.numero).second) << cat << " #" << a.numero;
      EXPECT_FALSE(a.id.empty() || a.numero.empty() || a.paint.empty() || a.marca.empty() || a.nombre.empty()) << a.id;
      EXPECT_EQ(a.id.find(','), std::string::npos) << a.id;  // ids are joined by commas when owned
    }
  }
  for (const Circuito& c : circuitos.circuitos) {
    // Keys must be unique because a search by key stops at the first match, which would leave a
    // second track with the same key unreachable.
    EXPECT_TRUE(keys.insert(c.key).second) << c.key;
    EXPECT_EQ(c.key.find(','), std::string::npos) << c.key;
  }
  // Each list gets its own set, so a suit and a helmet may share a paint name, but two suits may
  // not.
  for (const auto* lista : {&pilotos.ropa, &pilotos.cascos}) {
    std::set<std::string> paints;
    for (const Piloto& p : *lista) {
      EXPECT_TRUE(paints.insert(p.paint).second) << p.paint;
      EXPECT_EQ(p.paint.find(','), std::string::npos) << p.paint;
    }
  }
}

TEST_F(Contenido, DefaultsNameRealEntries) {
  const BDAutos& porDefecto = autos[Claves::IDCategoria.defecto];
  // Stops the test if the default category is missing; the map lookup above would only have
  // produced an empty car list.
  ASSERT_NE(categorias.GetCategoriaPorID(Claves::IDCategoria.defecto), nullptr);
  const Auto* base = porDefecto.GetAutoPorID(Claves::IDAutoPlayer.defecto);
  ASSERT_NE(base, nullptr);
  // A new championship with no stored car takes index 37: the same car.
  ASSERT_LT(Claves::IDAuto.defecto, static_cast<int>(porDefecto.autos.size()));
  // Compares addresses, so the default index and the default id must lead to the same record.
  // Adding or removing a car ahead of it in the file shifts the index and breaks this.
  EXPECT_EQ(&porDefecto.autos[Claves::IDAuto.defecto], base);

  // The default track index counts active tracks only, in catalogue order. An inactive track
  // placed first would not take index 0.
  std::vector<const Circuito*> activos;
  for (const Circuito& c : circuitos.circuitos)
    if (c.Activo()) activos.push_back(&c);
  // Checked with ASSERT because the next line indexes with the value.
  ASSERT_LT(Claves::IDCircuito.defecto, static_cast<int>(activos.size()));
  EXPECT_EQ(activos[Claves::IDCircuito.defecto]->key, Claves::IDCircuitoKey.defecto);
  for (const char* key : {Claves::IDCircuitoKey.defecto, Claves::IDCircuitoChamp.defecto}) {
    ASSERT_NE(Pista(key), nullptr) << key;
    EXPECT_TRUE(Pista(key)->Activo()) << key;
  }
  // Being strictly below the size also rules out an empty list.
  EXPECT_LT(Claves::IDCasco.defecto, static_cast<int>(pilotos.cascos.size()));
  EXPECT_LT(Claves::IDBuzo.defecto, static_cast<int>(pilotos.ropa.size()));
}

// The values the vehicle and AI code divide by or index with.
TEST_F(Contenido, CarDefinitionsKeepTheControllersInvariants) {
  // The parameter is auto so that the same checks serve both the player's and the AI's record,
  // which are separate types with these fields in common.
  auto revisar = [](const auto& d, const std::string& p) {
    SCOPED_TRACE(p);
    EXPECT_GE(d.cambios, 1);
    // One threshold for each change between neighbouring gears: five gears need at least four.
    // Extra entries are accepted, but they must still pass the checks below.
    EXPECT_GE(static_cast<int>(d.velocidadCambios.size()), d.cambios - 1);
    for (int v : d.velocidadCambios) EXPECT_GT(v, 0);
    // Starts at 1 to compare each threshold with the one before it; an empty list or a single
    // entry passes without a comparison.
    for (size_t i = 1; i < d.velocidadCambios.size(); ++i) EXPECT_GT(d.velocidadCambios[i], d.velocidadCambios[i - 1]);
    // The empty case is handled apart because back() on an empty vector is undefined. A car with
    // one gear and no thresholds just needs a top speed above 0.
    EXPECT_GT(d.velocidadMaxima, d.velocidadCambios.empty() ? 0 : d.velocidadCambios.back());
    // Together with the next two lines this fixes a strict order: minimum, downshift, upshift,
    // cut-off. If the downshift point reached the upshift point, no engine speed would lie between
    // the two.
    EXPECT_GT(d.corteRPM, d.cambioUpRPM);
    EXPECT_GT(d.cambioUpRPM, d.cambioDownRPM);
    EXPECT_GT(d.cambioDownRPM, d.minimasRPM);
    EXPECT_GT(d.peso, 0);
    EXPECT_GT(d.potencia, 0);
    EXPECT_GE(d.repartoFrenadaDelantero, 0.f);
    EXPECT_LE(d.repartoFrenadaDelantero, 1.f);
    EXPECT_FALSE(d.autoNombre.empty());
    EXPECT_FALSE(d.autoNombreSonido.empty());
    // Three elements is the least that lets indices 0 to 2 be read; a longer list passes.
    for (const auto* v : {&d.posicionCoM, &d.posicionPiloto, &d.rotacionPiloto, &d.tamañoPiloto, &d.tamañoCollider,
                          &d.posicionCollider, &d.posicionSensor, &d.posicionCarcasa3D, &d.rotacionCarcasa3D,
                          &d.tamañoCarcasa3D, &d.posicionRuedaDD, &d.posicionRuedaDI, &d.posicionRuedaTD,
                          &d.posicionRuedaTI})
      EXPECT_GE(v->size(), 3u);
    for (const auto& a : d.alerones) EXPECT_GE(a.posicionAleron.size(), 3u);
    for (float r : {d.radioRuedaDD, d.radioRuedaDI, d.radioRuedaTD, d.radioRuedaTI}) EXPECT_GT(r, 0.f);
  };
  // Fuel and camera positions exist only on the player's side of these checks, as grip, braking
  // and the lateral sensors do on the AI's.
  for (const auto& [p, d] : jugador) {
    revisar(d, "Jugador/" + p);
    EXPECT_GT(d.naftaMaxima, 0) << p;
    for (const auto* v : {&d.posicionCamAfuera, &d.rotacionCamAfuera, &d.posicionCamOnboard, &d.rotacionCamOnboard,
                          &d.posicionCamCapo, &d.rotacionCamCapo, &d.posicionCamReversa, &d.rotacionCamReversa})
      EXPECT_GE(v->size(), 3u) << p;
  }
  for (const auto& [p, d] : ia) {
    revisar(d, "IA/" + p);
    EXPECT_GT(d.gripIA, 0.f) << p;
    EXPECT_GT(d.frenoIA, 0.f) << p;
    for (const auto* v : {&d.posicionSensorLatDIzq, &d.posicionSensorLatTIzq, &d.posicionSensorLatDDer,
                          &d.posicionSensorLatTDer})
      EXPECT_GE(v->size(), 3u) << p;
  }
}

// The body of content the game is designed around.
TEST_F(Contenido, CategoriesTracksAndGearTheGameNeeds) {
  const Categoria* qx = categorias.GetCategoriaPorID("QX2023");
  const Categoria* leyendas = categorias.GetCategoriaPorID("LeyendasQX");
  ASSERT_NE(qx, nullptr);
  ASSERT_NE(leyendas, nullptr);
  EXPECT_FALSE(qx->largadaMovimiento);
  // Any category with a moving start will do; if several have one, the last is used for the size
  // check below. It can't be QX2023, which was just required not to have it.
  const Categoria* movimiento = nullptr;
  for (const Categoria& c : categorias.categorias)
    if (c.largadaMovimiento) movimiento = &c;
  ASSERT_NE(movimiento, nullptr);
  EXPECT_GE(autos["QX2023"].autos.size(), 40u);
  EXPECT_GE(autos[movimiento->json].autos.size(), 22u);
  EXPECT_GE(autos["LeyendasQX"].autos.size(), 8u);

  // A few cars are within the starting balance, most are not.
  const int inicial = Claves::ComprasJugadorDinero.defecto;
  int accesibles = 0, total = 0;
  bool marcaCompuesta = false;
  for (const auto& [cat, bd] : autos)
    for (const Auto& a : bd.autos) {
      ++total;
      // A price equal to the starting balance counts as affordable.
      if (a.precio <= inicial) ++accesibles;
      if (a.marca.find(' ') != std::string::npos) marcaCompuesta = true;
    }
  EXPECT_GE(accesibles, 2);
  // Fewer than one car in five, written as a product to avoid integer division: with 10 affordable
  // cars, 50 in total fails and 51 passes.
  EXPECT_LT(accesibles * 5, total);
  EXPECT_TRUE(marcaCompuesta);

  // The tracks decided for the game, in catalogue order.
  const std::vector<std::string> claves = {"Toay",        "Valdemora", "PuertoAlto", "LagunaVerde",
                                           "SierraChica", "Costanera", "Altiplano"};
  // Must stop the test on a mismatch, because the loop uses the same index in both lists.
  ASSERT_EQ(circuitos.circuitos.size(), claves.size());
  int activas = 0;
  for (size_t i = 0; i < claves.size(); ++i) {
    const Circuito& c = circuitos.circuitos[i];
    EXPECT_EQ(c.key, claves[i]);
    EXPECT_GE(c.longitud, 2000) << c.key;
    EXPECT_LE(c.longitud, 6000) << c.key;
    EXPECT_GE(resultados[c.key].clasificacion.size(), 10u) << c.key;
    activas += c.Activo();
  }
  // With seven tracks, this and the next line allow five or six active ones, so at least one stays
  // inactive.
  EXPECT_GE(activas, 5);
  EXPECT_LT(activas, static_cast<int>(claves.size()));
  EXPECT_EQ(circuitos.circuitos[1].pais, "España");
  EXPECT_EQ(circuitos.circuitos[0].nombre, "Autódromo Río Seco");

  EXPECT_GE(pilotos.cascos.size(), 8u);
  EXPECT_GE(pilotos.ropa.size(), 8u);
}

// The committed files are exactly what the generator writes.
TEST(ContenidoGenerado, GeneratorReproducesTheCommittedFiles) {
  // Without python3 the check is skipped rather than failed.
  if (std::system("python3 --version > /dev/null 2>&1") != 0) GTEST_SKIP() << "sin python3";
  // The single quotes keep a source path with spaces as one argument.
  std::string orden = std::string("python3 '") + LARGADA_SOURCE_DIR + "/tools/generar_catalogo.py' --comprobar";
  EXPECT_EQ(std::system(orden.c_str()), 0) << orden;
}

}  // namespace
