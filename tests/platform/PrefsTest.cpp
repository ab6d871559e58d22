#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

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

int ApartadosEn(const std::string& dir) {
  int n = 0;
  for (const auto& e : std::filesystem::directory_iterator(dir))
    if (e.path().filename().string().find(".danado-") != std::string::npos) ++n;
  return n;
}

// Six games starting at once on a new data folder: each waits for the
// others instead of taking a busy store for a damaged one, and every write
// lands in the one store.
TEST_F(PrefsTest, SixProcessesStartingTogetherShareOneHealthyStore) {
  for (int ronda = 0; ronda < 8; ++ronda) {
    const std::string dir = dataDir + "/ronda" + std::to_string(ronda);
    const std::string file = dir + "/preferencias.db";
    std::vector<pid_t> hijos;
    for (int i = 0; i < 6; ++i) {
      pid_t hijo = fork();
      ASSERT_GE(hijo, 0);
      if (hijo == 0) {
        LogCapture log;
        Prefs::Open(file);
        Prefs::SetInt("Proceso" + std::to_string(i), i + 1);
        const bool limpio = log.lines().empty();
        Prefs::Close();
        _exit(limpio ? 0 : 3);
      }
      hijos.push_back(hijo);
    }
    for (pid_t h : hijos) {
      int estado = 0;
      waitpid(h, &estado, 0);
      EXPECT_TRUE(WIFEXITED(estado) && WEXITSTATUS(estado) == 0) << "ronda " << ronda;
    }
    LogCapture log;
    Prefs::Open(file);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(Prefs::GetInt("Proceso" + std::to_string(i), 0), i + 1) << ronda;
    EXPECT_TRUE(log.lines().empty());
    Prefs::Close();
    EXPECT_EQ(ApartadosEn(dir), 0) << "ronda " << ronda;
  }
}

// Values the file cannot hold as given are refused or kept whole, never
// changed silently: NaN would read back as 0, text after a NUL would vanish.
TEST_F(PrefsTest, NaNIsRefusedAndTextWithANulKeepsAllItsBytes) {
  const std::string file = dataDir + "/p.db";
  Prefs::Open(file);
  Prefs::SetFloat("Sensibilidad", 0.5f);
  LogCapture log;
  Prefs::SetFloat("Sensibilidad", std::nanf(""));
  EXPECT_EQ(log.Count("Sensibilidad"), 1);
  EXPECT_EQ(Prefs::GetFloat("Sensibilidad", -1), 0.5f);
  const std::string conNul("antes\0despues", 13);
  Prefs::SetString(std::string("clave\0rara", 10), conNul);
  Prefs::SetFloat("Infinito", INFINITY);
  Prefs::Close();
  Prefs::Open(file);
  EXPECT_EQ(Prefs::GetFloat("Sensibilidad", -1), 0.5f);
  EXPECT_EQ(Prefs::GetString(std::string("clave\0rara", 10)), conNul);
  EXPECT_EQ(Prefs::GetFloat("Infinito", 0), INFINITY);
}

// Deleting the store under a running game would send every later write to
// a file nobody reads again: the store is made anew with every value.
TEST_F(PrefsTest, AStoreDeletedDuringARunIsMadeAgainWithEveryValue) {
  const std::string file = dataDir + "/p.db";
  Prefs::Open(file);
  Prefs::SetInt("ComprasJugadorDinero", 900);
  for (const char* sufijo : {"", "-wal", "-shm"}) std::filesystem::remove(file + sufijo);
  LogCapture log;
  Prefs::SetInt("Gomas", 1);
  EXPECT_EQ(log.Count("desapareció"), 1);
  Prefs::Close();
  Prefs::Open(file);
  EXPECT_EQ(Prefs::GetInt("ComprasJugadorDinero", 0), 900);
  EXPECT_EQ(Prefs::GetInt("Gomas", 2), 1);
}

// In a folder the game may not write, a healthy store is read (not ignored,
// not set aside) and each write says it is not kept; a damaged one there
// cannot be set aside, and the log says so rather than claiming it was.
TEST_F(PrefsTest, AReadOnlyFolderServesItsStoreAndNeverClaimsASetAside) {
  namespace fs = std::filesystem;
  std::string dir = (fs::temp_directory_path() / "largada-prefs-ro-XXXXXX").string();
  ASSERT_NE(::mkdtemp(dir.data()), nullptr);
  const std::string sano = dir + "/p.db";
  const std::string roto = dir + "/roto.db";
  Prefs::Open(sano);
  Prefs::SetInt("ComprasJugadorDinero", 4321);
  Prefs::Close();
  {
    std::ofstream f(roto, std::ios::binary);
    f << std::string(8192, 'z');
  }
  ::chmod(dir.c_str(), 0555);
  pid_t hijo = fork();
  ASSERT_GE(hijo, 0);
  if (hijo == 0) {
    // As root permissions are not checked: read as an ordinary user.
    if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) _exit(10);
    int fallas = 0;
    {
      LogCapture log;
      Prefs::Open(sano);
      if (Prefs::GetInt("ComprasJugadorDinero", 500) != 4321) fallas |= 1;
      if (log.Count("dañadas") != 0) fallas |= 2;
      log.Clear();
      Prefs::SetInt("Gomas", 0);
      if (log.Count("Gomas") != 1) fallas |= 4;
      if (Prefs::GetInt("Gomas", 2) != 0) fallas |= 8;  // the run itself still sees its choice
      Prefs::Close();
    }
    {
      LogCapture log;
      Prefs::Open(roto);
      if (log.Count("se apartó") != 0 || log.Count("no se pudo apartar") != 1) fallas |= 16;
      Prefs::Close();
    }
    _exit(fallas);
  }
  int estado = 0;
  waitpid(hijo, &estado, 0);
  ::chmod(dir.c_str(), 0755);
  EXPECT_EQ(ApartadosEn(dir), 0);
  std::error_code ec;
  fs::remove_all(dir, ec);
  ASSERT_TRUE(WIFEXITED(estado));
  EXPECT_EQ(WEXITSTATUS(estado), 0);
}

}  // namespace
