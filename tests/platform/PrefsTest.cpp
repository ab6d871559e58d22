/*
 * Exercises the static Prefs store against a database file in the fixture's data directory. Open
 * binds the store to a path, the typed setters and getters share one set of keys, and Close ends
 * the binding, so persistence is shown by closing, reopening and reading again. Two further cases
 * give Open a corrupt file and a path it cannot use, then check the log and that values still read
 * back.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "EngineFixture.h"
#include "platform/Files.h"
#include "platform/LogCapture.h"
#include "platform/Prefs.h"

namespace {

using PrefsTest = EngineFixture;

TEST_F(PrefsTest, DefaultsPerReadAndOneNamespaceOfKinds) {
  Prefs::Open(dataDir + "/p.db");
  EXPECT_EQ(Prefs::GetInt("Gomas", 2), 2);
  EXPECT_EQ(Prefs::GetInt("Gomas", 7), 7);  // the default is not stored
  EXPECT_FALSE(Prefs::HasKey("Gomas"));
  Prefs::SetFloat("Mixto", 1.5f);
  EXPECT_EQ(Prefs::GetInt("Mixto", 9), 9);  // wrong kind reads as the default
  EXPECT_EQ(Prefs::GetString("Mixto", "x"), "x");
  EXPECT_FLOAT_EQ(Prefs::GetFloat("Mixto", 0), 1.5f);
  Prefs::SetString("Mixto", "ahora texto");  // one namespace: the new kind replaces the old
  EXPECT_FLOAT_EQ(Prefs::GetFloat("Mixto", -1), -1.0f);
  EXPECT_EQ(Prefs::GetString("Mixto"), "ahora texto");
}

TEST_F(PrefsTest, ValuesSurviveClosingAndReopening) {
  std::string file = dataDir + "/p.db";
  Prefs::Open(file);
  Prefs::SetInt("ComprasJugadorDinero", 12345);
  Prefs::SetFloat("Sensibilidad", 0.25f);
  Prefs::SetString("NombreJugador", "Ñandú Pérez");
  Prefs::SetInt("ComprasJugadorDinero", 500);
  Prefs::Close();
  // With the store closed a read gives the default, so the 500 below has to come from the file.
  EXPECT_EQ(Prefs::GetInt("ComprasJugadorDinero", -1), -1);
  Prefs::Open(file);
  EXPECT_EQ(Prefs::GetInt("ComprasJugadorDinero", -1), 500);
  EXPECT_FLOAT_EQ(Prefs::GetFloat("Sensibilidad", 0), 0.25f);
  EXPECT_EQ(Prefs::GetString("NombreJugador"), "Ñandú Pérez");
  Prefs::DeleteKey("Sensibilidad");
  Prefs::Close();
  Prefs::Open(file);
  EXPECT_FALSE(Prefs::HasKey("Sensibilidad"));
}

TEST_F(PrefsTest, DamagedFileIsMovedAsideAndAFreshStoreStarts) {
  std::string file = dataDir + "/p.db";
  {
    // The stream is local to this block, so its destructor flushes and closes the file before
    // Prefs opens it.
    std::ofstream f(file, std::ios::binary);
    f << "esto no es una base de datos, es basura de un disco dañado";
    for (int i = 0; i < 4096; ++i) f.put(static_cast<char>(i * 7));
  }
  LogCapture log;
  Prefs::Open(file);
  EXPECT_EQ(log.Count("Preferencias dañadas"), 1);
  EXPECT_EQ(Prefs::GetInt("Gomas", 2), 2);
  Prefs::SetInt("Gomas", 1);
  Prefs::Close();
  Prefs::Open(file);
  EXPECT_EQ(Prefs::GetInt("Gomas", 2), 1);
  int aside = 0;
  for (const auto& e : std::filesystem::directory_iterator(dataDir))
    if (e.path().filename().string().find("p.db.danado-") == 0) ++aside;
  EXPECT_EQ(aside, 1);
}

TEST_F(PrefsTest, UnopenableLocationFallsBackToMemory) {
  LogCapture log;
  Prefs::Open("/proc/no-se-puede/p.db");
  // Zero differs from the default of 2, so the read below proves that a value was stored.
  Prefs::SetInt("Gomas", 0);
  EXPECT_EQ(Prefs::GetInt("Gomas", 2), 0);
  EXPECT_TRUE(log.Contains("solo en memoria"));
}

}  // namespace
