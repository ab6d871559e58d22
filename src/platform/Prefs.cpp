#include "platform/Prefs.h"

#include <sqlite3.h>

#include <sys/stat.h>

#include <cctype>
#include <chrono>
#include <cmath>
#include <ctime>
#include <thread>
#include <filesystem>
#include <string>
#include <unordered_map>
#include <variant>

#include "platform/Files.h"
#include "platform/Log.h"

namespace {

// These numbers are written to the kind column, so changing them would make existing files load
// with the wrong types.
enum Kind { kInt = 0, kFloat = 1, kText = 2 };

// Being transparent, together with std::equal_to<>, it lets find take a string_view without
// building a std::string.
struct Hash {
  using is_transparent = void;
  size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

using Value = std::variant<int, float, std::string>;

struct Store {
  std::unordered_map<std::string, Value, Hash, std::equal_to<>> values;
  std::string path;
  sqlite3* db = nullptr;
  sqlite3_stmt* upsert = nullptr;
  sqlite3_stmt* remove = nullptr;
  sqlite3_stmt* removeAll = nullptr;
  bool readOnly = false;  // opened read-only: the folder or file cannot be written
  dev_t device = 0;       // identity of the opened file, to notice it being deleted or replaced
  ino_t inode = 0;
};

// Built on first call, so it is ready even for code that runs during static initialisation.
Store& S() {
  static Store s;
  return s;
}

void CloseDb(Store& s) {
  sqlite3_finalize(s.upsert);
  sqlite3_finalize(s.remove);
  sqlite3_finalize(s.removeAll);
  s.upsert = s.remove = s.removeAll = nullptr;
  if (s.db) sqlite3_close(s.db);
  s.db = nullptr;
  s.readOnly = false;
}

// How an attempt to open the store ended. Only "damaged" lets the file be set
// aside: a busy store belongs to another process starting at the same time,
// and any other failure (no permission, no space, a folder in the way) says
// nothing about the file's content.
enum class Resultado { Ok, Danado, Ocupado, Fallo };

Resultado Clasificar(int rc) {
  switch (rc & 0xff) {
    case SQLITE_OK: return Resultado::Ok;
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB: return Resultado::Danado;
    case SQLITE_BUSY:
    case SQLITE_LOCKED: return Resultado::Ocupado;
    default: return Resultado::Fallo;
  }
}

constexpr int kEsperaOcupadoMs = 5000;  // how long one statement waits for another process's lock

int Exec(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }

std::string Columna(sqlite3_stmt* st, int i) {
  // By length: a text with an embedded NUL keeps everything after it.
  const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(st, i));
  return t ? std::string(t, static_cast<size_t>(sqlite3_column_bytes(st, i))) : std::string();
}

// Loads every row into memory.
Resultado CargarFilas(Store& s) {
  sqlite3_stmt* all = nullptr;
  int rc = sqlite3_prepare_v2(s.db, "SELECT key, kind, value FROM prefs", -1, &all, nullptr);
  if (rc != SQLITE_OK) return Clasificar(rc);
  while ((rc = sqlite3_step(all)) == SQLITE_ROW) {
    std::string key = Columna(all, 0);
    switch (sqlite3_column_int(all, 1)) {
      case kInt: s.values[key] = sqlite3_column_int(all, 2); break;
      case kFloat: s.values[key] = static_cast<float>(sqlite3_column_double(all, 2)); break;
      default: s.values[key] = Columna(all, 2);
    }
  }
  sqlite3_finalize(all);
  return rc == SQLITE_DONE ? Resultado::Ok : Clasificar(rc);
}

// The integrity check; a store that fails it is damaged.
Resultado Verificar(sqlite3* db) {
  sqlite3_stmt* check = nullptr;
  int rc = sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &check, nullptr);
  if (rc != SQLITE_OK) return Clasificar(rc);
  rc = sqlite3_step(check);
  Resultado r = Resultado::Ok;
  if (rc == SQLITE_ROW) {
    if (Columna(check, 0) != "ok") r = Resultado::Danado;
  } else {
    r = Clasificar(rc);
    if (r == Resultado::Ok) r = Resultado::Danado;  // no answer at all
  }
  sqlite3_finalize(check);
  return r;
}

void RecordarArchivo(Store& s, const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) == 0) {
    s.device = st.st_dev;
    s.inode = st.st_ino;
  }
}

// Opens the file for reading and writing, creating it, and loads every row.
Resultado TryOpen(Store& s, const std::string& path) {
  s.values.clear();
  int rc = sqlite3_open_v2(path.c_str(), &s.db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                           nullptr);
  if (rc != SQLITE_OK) return Clasificar(rc);
  // The timeout first: another process may hold the file while it sets up.
  sqlite3_busy_timeout(s.db, kEsperaOcupadoMs);
  if ((rc = Exec(s.db, "PRAGMA journal_mode=WAL")) != SQLITE_OK) return Clasificar(rc);
  if ((rc = Exec(s.db, "PRAGMA synchronous=FULL")) != SQLITE_OK) return Clasificar(rc);
  if (Resultado r = Verificar(s.db); r != Resultado::Ok) return r;
  rc = Exec(s.db, "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value)");
  if (rc != SQLITE_OK) return Clasificar(rc);
  if (Resultado r = CargarFilas(s); r != Resultado::Ok) return r;
  rc = sqlite3_prepare_v2(s.db,
                          "INSERT INTO prefs(key, kind, value) VALUES(?1, ?2, ?3) "
                          "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value",
                          -1, &s.upsert, nullptr);
  if (rc == SQLITE_OK) rc = sqlite3_prepare_v2(s.db, "DELETE FROM prefs WHERE key = ?1", -1, &s.remove, nullptr);
  if (rc == SQLITE_OK) rc = sqlite3_prepare_v2(s.db, "DELETE FROM prefs", -1, &s.removeAll, nullptr);
  if (rc != SQLITE_OK) return Clasificar(rc);
  RecordarArchivo(s, path);
  return Resultado::Ok;
}

// The same file as a URI, for the read-only open that needs no side files.
std::string Uri(const std::string& path) {
  static const char* kHex = "0123456789ABCDEF";
  std::string out = "file:";
  for (unsigned char c : path) {
    if (std::isalnum(c) || c == '/' || c == '.' || c == '-' || c == '_' || c == '~') {
      out.push_back(static_cast<char>(c));
    } else {
      out.push_back('%');
      out.push_back(kHex[c >> 4]);
      out.push_back(kHex[c & 15]);
    }
  }
  return out + "?immutable=1";
}

// Opens an existing file that cannot be written (a read-only folder or
// file): its values are served, writes are refused with a log line. In a
// read-only folder the write-ahead log's side files cannot be made, so the
// file is read as immutable for the run.
Resultado TryOpenReadOnly(Store& s, const std::string& path) {
  s.values.clear();
  int rc = sqlite3_open_v2(Uri(path).c_str(), &s.db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_FULLMUTEX,
                           nullptr);
  if (rc != SQLITE_OK) return Clasificar(rc);
  sqlite3_busy_timeout(s.db, kEsperaOcupadoMs);
  if (Resultado r = Verificar(s.db); r != Resultado::Ok) return r;
  Resultado r = CargarFilas(s);
  if (r == Resultado::Fallo && sqlite3_errcode(s.db) == SQLITE_ERROR) r = Resultado::Ok;  // no table yet: empty
  if (r != Resultado::Ok) return r;
  s.readOnly = true;
  RecordarArchivo(s, path);
  return Resultado::Ok;
}

// Opens read-write, waiting out other processes that hold the file.
Resultado AbrirEsperando(Store& s, const std::string& path) {
  Resultado r = Resultado::Fallo;
  for (int intento = 0; intento < 20; ++intento) {
    r = TryOpen(s, path);
    if (r != Resultado::Ocupado) return r;
    CloseDb(s);
    std::this_thread::sleep_for(std::chrono::milliseconds(50 + 25 * intento));
  }
  return r;
}

// Adds the local time to the path, then "-1", "-2" and so on while the name is taken, so two files
// set aside within the same second don't collide.
std::string AsideName(const std::string& path) {
  char stamp[32];
  std::time_t now = std::time(nullptr);
  std::tm tm{};
  localtime_r(&now, &tm);
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &tm);
  std::string base = path + ".danado-" + stamp;
  std::string name = base;
  for (int i = 1; Files::Exists(name); ++i) name = base + "-" + std::to_string(i);
  return name;
}

// Whether the file the store has open is still the one at its path. A store
// deleted (or replaced) during a run would take every later write into a
// file nobody will read again.
bool ArchivoSigue(const Store& s) {
  struct stat st {};
  return ::stat(s.path.c_str(), &st) == 0 && st.st_dev == s.device && st.st_ino == s.inode;
}

bool Escribir(Store& s, std::string_view key, const Value& v) {
  sqlite3_reset(s.upsert);
  sqlite3_bind_text(s.upsert, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
  if (auto* i = std::get_if<int>(&v)) {
    sqlite3_bind_int(s.upsert, 2, kInt);
    sqlite3_bind_int(s.upsert, 3, *i);
  } else if (auto* f = std::get_if<float>(&v)) {
    sqlite3_bind_int(s.upsert, 2, kFloat);
    sqlite3_bind_double(s.upsert, 3, *f);
  } else {
    const std::string& t = std::get<std::string>(v);
    sqlite3_bind_int(s.upsert, 2, kText);
    sqlite3_bind_text(s.upsert, 3, t.data(), static_cast<int>(t.size()), SQLITE_TRANSIENT);
  }
  const bool ok = sqlite3_step(s.upsert) == SQLITE_DONE;
  sqlite3_reset(s.upsert);
  return ok;
}

// The file vanished under a running game: a new one is made at the same
// path and every value the game holds goes into it, so nothing is lost.
void Recrear(Store& s) {
  Log::Error("Preferencias: " + s.path + " desapareció durante la partida; se crea de nuevo con los valores actuales");
  auto valores = std::move(s.values);
  const std::string path = s.path;
  CloseDb(s);
  if (AbrirEsperando(s, path) != Resultado::Ok) {
    CloseDb(s);
    s.values = std::move(valores);
    return;
  }
  for (const auto& [k, v] : valores) s.values[k] = v;
  Exec(s.db, "BEGIN");
  for (const auto& [k, v] : s.values) Escribir(s, k, v);
  Exec(s.db, "COMMIT");
}

void Persist(std::string_view key, const Value& v) {
  Store& s = S();
  if (s.path.empty()) return;  // an in-memory store by choice (no Open yet)
  if (s.db && !s.readOnly && !ArchivoSigue(s)) {
    // The remade file got every value, this one included; `v` referred into
    // the old table, which the remake replaced, so it is not read again.
    Recrear(s);
    if (s.upsert) return;
  }
  if (!s.upsert) {
    Log::Error("Preferencias: " + std::string(key) + " no se guarda en " + s.path +
               (s.readOnly ? " (solo lectura)" : " (solo en memoria)"));
    return;
  }
  if (!Escribir(s, key, v))
    Log::Error("Preferencias: no se pudo guardar " + std::string(key) + ": " + sqlite3_errmsg(s.db));
}

void RunKeyStatement(sqlite3_stmt* st, std::string_view key) {
  if (!st) return;
  sqlite3_reset(st);
  sqlite3_bind_text(st, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
  sqlite3_step(st);
  sqlite3_reset(st);
}

// Gives null both for an absent key and for another kind, with no conversion: after SetInt("a",
// 3), GetFloat("a") returns its default. The pointer leads into the map, so it must be used before
// that entry is changed or erased.
template <class T>
const T* Find(std::string_view key) {
  auto& m = S().values;
  auto it = m.find(key);
  return it == m.end() ? nullptr : std::get_if<T>(&it->second);
}

void Store1(std::string_view key, Value v) {
  auto& m = S().values;
  auto it = m.find(key);
  if (it == m.end())
    it = m.emplace(std::string(key), std::move(v)).first;
  else
    it->second = std::move(v);
  // v has been moved from by now, so the value is read back from the map.
  Persist(key, it->second);
}

}  // namespace

void Prefs::Open(const std::string& path) {
  Store& s = S();
  CloseDb(s);
  s.values.clear();
  s.path = path;
  std::string dir = std::filesystem::path(path).parent_path().string();
  if (!dir.empty()) Files::CreateDirectories(dir);
  Resultado r = AbrirEsperando(s, path);
  if (r == Resultado::Ok) return;
  CloseDb(s);
  std::error_code ec;
  if (r == Resultado::Danado && std::filesystem::is_regular_file(path, ec)) {
    std::string aside = AsideName(path);
    std::filesystem::rename(path, aside, ec);
    if (ec) {
      Log::Error("Preferencias dañadas: " + path + " no se pudo apartar (" + ec.message() +
                 "); se guardan solo en memoria");
      s.values.clear();
      return;
    }
    for (const char* suffix : {"-wal", "-shm"}) {
      std::error_code ignorado;
      std::filesystem::rename(path + suffix, aside + suffix, ignorado);
    }
    Log::Error("Preferencias dañadas: " + path + " se apartó como " + aside + " y se empieza de cero");
    if (AbrirEsperando(s, path) == Resultado::Ok) return;
    CloseDb(s);
  } else if (r != Resultado::Danado && std::filesystem::is_regular_file(path, ec)) {
    // Not damaged, but not writable here: serve what it holds.
    if (TryOpenReadOnly(s, path) == Resultado::Ok) {
      Log::Warning("Preferencias: " + path + " no se puede escribir; se abre solo para lectura");
      return;
    }
    CloseDb(s);
  }
  s.values.clear();
  Log::Error("Preferencias: no se puede abrir " + path + "; se guardan solo en memoria");
}

// Setters still work after this, but in memory only, and the next Open discards what they stored.
void Prefs::Close() {
  Store& s = S();
  CloseDb(s);
  s.values.clear();
  s.path.clear();
}

const std::string& Prefs::path() { return S().path; }

int Prefs::GetInt(std::string_view key, int defaultValue) {
  const int* v = Find<int>(key);
  return v ? *v : defaultValue;
}

float Prefs::GetFloat(std::string_view key, float defaultValue) {
  const float* v = Find<float>(key);
  return v ? *v : defaultValue;
}

std::string Prefs::GetString(std::string_view key, std::string_view defaultValue) {
  const std::string* v = Find<std::string>(key);
  return v ? *v : std::string(defaultValue);
}

void Prefs::SetInt(std::string_view key, int value) { Store1(key, value); }
void Prefs::SetFloat(std::string_view key, float value) {
  // The store keeps no NaN (it would read back as 0): the value is refused.
  if (std::isnan(value)) {
    Log::Error("Preferencias: " + std::string(key) + " no se guarda: el valor no es un número");
    return;
  }
  Store1(key, value);
}
void Prefs::SetString(std::string_view key, std::string_view value) { Store1(key, std::string(value)); }

bool Prefs::HasKey(std::string_view key) { return S().values.find(key) != S().values.end(); }

void Prefs::DeleteKey(std::string_view key) {
  auto& m = S().values;
  auto it = m.find(key);
  if (it == m.end()) return;
  m.erase(it);
  RunKeyStatement(S().remove, key);
}

void Prefs::DeleteAll() {
  // The SQL runs even if the map was already empty.
  S().values.clear();
  if (S().removeAll) {
    sqlite3_reset(S().removeAll);
    sqlite3_step(S().removeAll);
    sqlite3_reset(S().removeAll);
  }
}
