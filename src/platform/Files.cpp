/*
 * Keeps the game's two folder paths and does whole-file reads and atomic writes through POSIX
 * calls. The paths live in one shared static, filled by the setters or, for the persistent folder,
 * by a default on first request. WriteAll drives an AtomicFile through Begin, Write and Commit; a
 * failure in any of them drops the temporary and leaves the target alone. Temporaries left by a
 * process that died are swept when the persistent path is first asked for.
 */
#include "platform/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "platform/Log.h"

namespace fs = std::filesystem;

namespace {
// Stops at one character, so the root folder "/" survives.
std::string StripTrailingSlash(std::string dir) {
  while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
  return dir;
}

struct Folders {
  std::string persistent;
  std::string application;
  bool swept = false;  // the persistent folder's stale temporaries were removed
};

// "NAME.tmp-" followed by the six characters mkstemp puts in.
bool IsOurTemporary(const std::string& name) {
  // "save.json.tmp-a1B2c3" has p = 9 and length 9 + 5 + 6 = 20, so it matches. Something must
  // precede the marker, hence the refusal of p == 0.
  const size_t p = name.rfind(".tmp-");
  if (p == std::string::npos || p == 0 || name.size() != p + 5 + 6) return false;
  for (size_t i = p + 5; i < name.size(); ++i) {
    const char c = name[i];
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) return false;
  }
  return true;
}

// Built on first call, so it also works from other static initialisers.
Folders& State() {
  static Folders f;
  return f;
}

std::string DefaultPersistent() {
  // A relative XDG_DATA_HOME is passed over in favour of HOME; with neither, the folder is
  // relative to the working directory.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '/') return std::string(xdg) + "/largada";
  if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/largada";
  return "largada-datos";
}

// A rename lives in the folder's own data, so the folder needs its own fsync for the new name to
// survive a power cut. Best effort: failures go unreported.
void SyncFolder(const std::string& file) {
  std::string dir = fs::path(file).parent_path().string();
  int dfd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY);
  if (dfd >= 0) {
    ::fsync(dfd);
    ::close(dfd);
  }
}
}  // namespace

const std::string& Files::persistentDataPath() {
  Folders& f = State();
  if (f.persistent.empty()) f.persistent = StripTrailingSlash(DefaultPersistent());
  // Runs on each call, so a folder deleted meanwhile is made again.
  CreateDirectories(f.persistent);
  if (!f.swept) {
    f.swept = true;
    SweepStaleTemporaries(f.persistent);
  }
  return f.persistent;
}

void Files::SetPersistentDataPath(std::string dir) {
  State().persistent = StripTrailingSlash(std::move(dir));
  // A new folder has not been swept yet, so the next persistentDataPath call does it.
  State().swept = false;
}

int Files::SweepStaleTemporaries(const std::string& dir) {
  std::error_code ec;
  int removed = 0;
  const auto now = fs::file_time_type::clock::now();
  // The error_code overloads keep this from throwing: a missing folder simply gives 0. Errors on a
  // single entry go to e2, so they skip that entry without ending the scan.
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (!IsOurTemporary(name)) continue;
    std::error_code e2;
    if (!it->is_regular_file(e2)) continue;
    const auto written = it->last_write_time(e2);
    if (e2 || now - written < std::chrono::minutes(1)) continue;
    if (fs::remove(it->path(), e2)) ++removed;
  }
  return removed;
}

const std::string& Files::applicationDataPath() { return State().application; }

void Files::SetApplicationDataPath(std::string dir) { State().application = StripTrailingSlash(std::move(dir)); }

std::optional<std::string> Files::ReadAll(const std::string& path, size_t maxBytes) {
  // Non-blocking, so that a named pipe in the file's place cannot hang the
  // open; anything but a regular file is refused before a byte is read.
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) return std::nullopt;
  struct stat st {};
  // A file of exactly maxBytes is accepted. An empty one yields an empty string, not nullopt.
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || static_cast<uint64_t>(st.st_size) > maxBytes) {
    ::close(fd);
    return std::nullopt;
  }
  std::string out;
  out.reserve(static_cast<size_t>(st.st_size));
  char buf[65536];
  for (;;) {
    ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0) {
      // A signal interrupted the read before any data arrived; try again.
      if (errno == EINTR) continue;
      ::close(fd);
      return std::nullopt;
    }
    if (n == 0) break;
    if (out.size() + static_cast<size_t>(n) > maxBytes) {  // grew while being read
      ::close(fd);
      return std::nullopt;
    }
    out.append(buf, static_cast<size_t>(n));
  }
  ::close(fd);
  return out;
}

bool Files::WriteAll(const std::string& path, std::string_view content) {
  AtomicFile f;
  if (f.Begin(path) && f.Write(content) && f.Commit()) return true;
  return false;  // Begin, Write or Commit wrote the one log line
}

bool Files::Exists(const std::string& path) {
  std::error_code ec;
  return fs::exists(path, ec);
}

bool Files::CreateDirectories(const std::string& dir) {
  std::error_code ec;
  fs::create_directories(dir, ec);
  // create_directories returns false for a folder that already exists, so the answer comes from
  // checking the result.
  return fs::is_directory(dir, ec);
}

AtomicFile::~AtomicFile() { Abort(); }

// Harmless to repeat: a negative fd_ and an empty tempPath_ mean nothing is left to release. After
// a successful Commit the destructor therefore does nothing.
void AtomicFile::Abort() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  if (!tempPath_.empty()) ::unlink(tempPath_.c_str());
  tempPath_.clear();
  ok_ = false;
}

bool AtomicFile::Begin(const std::string& path) {
  Abort();
  path_ = path;
  std::string dir = fs::path(path).parent_path().string();
  if (!dir.empty()) Files::CreateDirectories(dir);
  // Placed beside the target because rename can replace a file atomically only within one file
  // system.
  std::string pattern = path + ".tmp-XXXXXX";
  // mkstemp writes the final name into pattern and creates the file for its owner only, so the
  // mode is widened next.
  fd_ = ::mkstemp(pattern.data());
  if (fd_ < 0) {
    Log::Error("No se pudo escribir " + path + ": " + std::strerror(errno));
    return false;
  }
  ::fchmod(fd_, 0644);
  tempPath_ = pattern;
  ok_ = true;
  return true;
}

bool AtomicFile::Write(std::string_view data) {
  if (!ok_) return false;
  while (!data.empty()) {
    ssize_t n = ::write(fd_, data.data(), data.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      Log::Error("No se pudo escribir " + path_ + ": " + std::strerror(errno));
      // Clears ok_, so a later Write or Commit fails without logging again.
      Abort();
      return false;
    }
    // write may take only part of the data; the loop sends the rest.
    data.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

bool AtomicFile::Commit() {
  if (!ok_ || fd_ < 0) {
    Abort();
    return false;
  }
  // The flush must precede the rename, or a crash could leave the target's name on incomplete
  // content. close runs even if the flush failed, and fd_ is reset so that Abort cannot close it
  // twice.
  bool synced = ::fsync(fd_) == 0;
  bool closed = ::close(fd_) == 0;
  fd_ = -1;
  if (!synced || !closed || ::rename(tempPath_.c_str(), path_.c_str()) != 0) {
    Log::Error("No se pudo escribir " + path_ + ": " + std::strerror(errno));
    Abort();
    return false;
  }
  // The temporary name no longer exists, so Abort must not unlink it.
  tempPath_.clear();
  ok_ = false;
  SyncFolder(path_);
  return true;
}
