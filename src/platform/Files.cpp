/*
 * Resolves the two data folders and does whole-file reads and replacing writes over POSIX calls.
 * WriteAll takes an AtomicFile through Begin, Write and Commit in that order; the first step that
 * fails skips the rest, and cleanup removes the temporary file. Both folder paths live in one
 * function-local static, which the setters overwrite.
 */
#include "platform/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "platform/Log.h"

namespace fs = std::filesystem;

namespace {
// The size test keeps the root folder "/" from becoming an empty path.
std::string StripTrailingSlash(std::string dir) {
  while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
  return dir;
}

struct Folders {
  std::string persistent;
  std::string application;
};

Folders& State() {
  static Folders f;
  return f;
}

std::string DefaultPersistent() {
  // A relative XDG_DATA_HOME is passed over. With no usable HOME either, the result is relative to
  // the working directory.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '/') return std::string(xdg) + "/largada";
  if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/largada";
  return "largada-datos";
}

// Flushes the directory entry, so that the rename itself survives a power cut. Failure is ignored:
// by then the new file is already in place.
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
  CreateDirectories(f.persistent);
  return f.persistent;
}

void Files::SetPersistentDataPath(std::string dir) { State().persistent = StripTrailingSlash(std::move(dir)); }

const std::string& Files::applicationDataPath() { return State().application; }

void Files::SetApplicationDataPath(std::string dir) { State().application = StripTrailingSlash(std::move(dir)); }

std::optional<std::string> Files::ReadAll(const std::string& path) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  struct stat st {};
  // A folder can be opened read-only too, so the file type has to be checked here.
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return std::nullopt;
  }
  std::string out;
  // The size is only a reservation; the loop reads until end of file, even if the file has grown
  // since.
  out.reserve(static_cast<size_t>(st.st_size));
  char buf[65536];
  for (;;) {
    ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0) {
      if (errno == EINTR) continue;
      ::close(fd);
      return std::nullopt;
    }
    if (n == 0) break;
    out.append(buf, static_cast<size_t>(n));
  }
  ::close(fd);
  return out;
}

bool Files::WriteAll(const std::string& path, std::string_view content) {
  AtomicFile f;
  return f.Begin(path) && f.Write(content) && f.Commit();
}

bool Files::Exists(const std::string& path) {
  std::error_code ec;
  return fs::exists(path, ec);
}

bool Files::CreateDirectories(const std::string& dir) {
  std::error_code ec;
  fs::create_directories(dir, ec);
  // create_directories returns false for a folder that already exists, so success is judged by
  // what is there now.
  return fs::is_directory(dir, ec);
}

AtomicFile::~AtomicFile() { Abort(); }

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
  // The temporary file sits beside the target because rename cannot cross file systems.
  std::string pattern = path + ".tmp-XXXXXX";
  fd_ = ::mkstemp(pattern.data());
  if (fd_ < 0) {
    Log::Error("No se pudo escribir " + path);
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
      ok_ = false;
      return false;
    }
    // write may take only part of the data; the loop goes on with what is left.
    data.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

bool AtomicFile::Commit() {
  if (!ok_ || fd_ < 0) {
    Abort();
    return false;
  }
  // The content must reach the disk before the rename, or a crash could leave the new name on
  // incomplete data.
  bool synced = ::fsync(fd_) == 0;
  bool closed = ::close(fd_) == 0;
  fd_ = -1;
  if (!synced || !closed || ::rename(tempPath_.c_str(), path_.c_str()) != 0) {
    Log::Error("No se pudo escribir " + path_);
    Abort();
    return false;
  }
  // With the path cleared, the Abort in the destructor has nothing to unlink.
  tempPath_.clear();
  ok_ = false;
  SyncFolder(path_);
  return true;
}
