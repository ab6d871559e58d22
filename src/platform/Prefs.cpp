/*
 * Keeps every preference in an in-memory map and mirrors each change into one SQLite table.
 * Opening loads the whole table into the map; after that the getters read the map alone, while the
 * setters change the map first and then run a prepared upsert. A null statement pointer means that
 * no database is in use: the SQL is skipped and the map is the only copy. Everything shares one
 * Store and the map has no lock, so calls must not overlap across threads.
 */
#include "platform/Prefs.h"

#include <sqlite3.h>

#include <ctime>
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

// The statements belong to db and are prepared only after the rows have been loaded.
struct Store {
  std::unordered_map<std::string, Value, Hash, std::equal_to<>> values;
  std::string path;
  sqlite3* db = nullptr;
  sqlite3_stmt* upsert = nullptr;
  sqlite3_stmt* remove = nullptr;
  sqlite3_stmt* removeAll = nullptr;
};

// Built on first call, so it is ready even for code that runs during static initialisation.
Store& S() {
  static Store s;
  return s;
}

// Finalizes the statements first, because sqlite3_close refuses to close a connection that still
// has some. Null statements are accepted, so this also works on a store that is half open or
// already closed.
void CloseDb(Store& s) {
  sqlite3_finalize(s.upsert);
  sqlite3_finalize(s.remove);
  sqlite3_finalize(s.removeAll);
  s.upsert = s.remove = s.removeAll = nullptr;
  if (s.db) sqlite3_close(s.db);
  s.db = nullptr;
}

bool Exec(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

// Opens the file and loads every row; false if the file is not a usable store.
bool TryOpen(Store& s, const std::string& path) {
  // An earlier attempt may have loaded some rows before it failed, so each attempt starts empty.
  s.values.clear();
  // SQLite can hand back a handle even when opening fails, so the caller must run CloseDb after a
  // false result.
  if (sqlite3_open_v2(path.c_str(), &s.db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX, nullptr) !=
      SQLITE_OK)
    return false;
  // Waits up to two seconds for a lock held by another connection before a statement fails as
  // busy.
  sqlite3_busy_timeout(s.db, 2000);
  // In WAL mode, FULL syncs the log at each commit; a lower level could lose the latest writes in
  // a power cut.
  if (!Exec(s.db, "PRAGMA journal_mode=WAL") || !Exec(s.db, "PRAGMA synchronous=FULL")) return false;
  sqlite3_stmt* check = nullptr;
  // A sound database answers with the single row "ok"; otherwise the first row describes a
  // problem, so one step is enough.
  bool healthy = sqlite3_prepare_v2(s.db, "PRAGMA quick_check", -1, &check, nullptr) == SQLITE_OK &&
                 sqlite3_step(check) == SQLITE_ROW &&
                 std::string(reinterpret_cast<const char*>(sqlite3_column_text(check, 0)) ?: "") == "ok";
  sqlite3_finalize(check);
  if (!healthy) return false;
  if (!Exec(s.db,
            "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value)"))
    return false;
  sqlite3_stmt* all = nullptr;
  if (sqlite3_prepare_v2(s.db, "SELECT key, kind, value FROM prefs", -1, &all, nullptr) != SQLITE_OK) return false;
  int rc;
  // rc outlives the loop so that a read error halfway can be told from the normal end; a partial
  // load is then rejected below.
  while ((rc = sqlite3_step(all)) == SQLITE_ROW) {
    const char* key = reinterpret_cast<const char*>(sqlite3_column_text(all, 0));
    if (!key) continue;
    switch (sqlite3_column_int(all, 1)) {
      case kInt: s.values[key] = sqlite3_column_int(all, 2); break;
      case kFloat: s.values[key] = static_cast<float>(sqlite3_column_double(all, 2)); break;
      // A kind other than 0 or 1 is loaded as text, and a null value becomes an empty string.
      default: {
        const char* t = reinterpret_cast<const char*>(sqlite3_column_text(all, 2));
        s.values[key] = std::string(t ? t : "");
      }
    }
  }
  // Finalized before rc is tested, since a statement left open would keep the connection from
  // closing.
  sqlite3_finalize(all);
  if (rc != SQLITE_DONE) return false;
  // The conflict clause replaces kind as well as value, so a key that changes from integer to text
  // keeps its one row.
  return sqlite3_prepare_v2(s.db,
                            "INSERT INTO prefs(key, kind, value) VALUES(?1, ?2, ?3) "
                            "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value",
                            -1, &s.upsert, nullptr) == SQLITE_OK &&
         sqlite3_prepare_v2(s.db, "DELETE FROM prefs WHERE key = ?1", -1, &s.remove, nullptr) == SQLITE_OK &&
         sqlite3_prepare_v2(s.db, "DELETE FROM prefs", -1, &s.removeAll, nullptr) == SQLITE_OK;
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

// Each step is its own transaction, committed before the call returns. If it fails, the error is
// logged and the map keeps the new value for this run.
void Persist(std::string_view key, const Value& v) {
  Store& s = S();
  if (!s.upsert) return;
  // SQLite accepts new bindings only on a reset statement. Each branch below binds both kind and
  // value, so nothing is left over from the previous key.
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
  if (sqlite3_step(s.upsert) != SQLITE_DONE) Log::Error("Preferencias: no se pudo guardar " + std::string(key));
  sqlite3_reset(s.upsert);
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
  // Lets Open be called again, for the same file or another one.
  CloseDb(s);
  s.path = path;
  std::string dir = std::filesystem::path(path).parent_path().string();
  if (!dir.empty()) Files::CreateDirectories(dir);
  if (TryOpen(s, path)) return;
  // The connection must be gone before the rename, or it would go on using the file under its new
  // name.
  CloseDb(s);
  std::error_code ec;
  // Only an existing regular file is set aside; a directory or a path that can't be created goes
  // straight to memory-only mode.
  if (std::filesystem::is_regular_file(path, ec)) {
    std::string aside = AsideName(path);
    std::filesystem::rename(path, aside, ec);
    // The write-ahead log belongs to the old database and must not be left beside the fresh one.
    // Either file may be absent, so errors are ignored here.
    for (const char* suffix : {"-wal", "-shm"}) std::filesystem::rename(path + suffix, aside + suffix, ec);
    Log::Error("Preferencias dañadas o ilegibles: " + path + " se apartó como " + aside + " y se empieza de cero");
    if (TryOpen(s, path)) return;
  }
  CloseDb(s);
  // The last attempt may have failed after loading rows.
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

// The argument's type selects the variant alternative, and with it the kind that is stored.
void Prefs::SetInt(std::string_view key, int value) { Store1(key, value); }
void Prefs::SetFloat(std::string_view key, float value) { Store1(key, value); }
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
