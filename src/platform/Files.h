#pragma once

#include <optional>
#include <string>
#include <string_view>

// The two folders the game writes and reads whole files in, and the file
// operations on them. Writes are atomic and durable: the content goes to a
// temporary file in the same folder, is flushed to disk, and replaces the
// target by a rename, so a kill at any moment leaves either the old or the
// new file, never a mix.
class Files {
 public:
  // Where saved files live: --datos DIR, else $XDG_DATA_HOME/largada, else
  // ~/.local/share/largada. No trailing separator. Created on first use.
  static const std::string& persistentDataPath();
  static void SetPersistentDataPath(std::string dir);
  // The game's own data folder (the folder that holds Resources/).
  static const std::string& applicationDataPath();
  static void SetApplicationDataPath(std::string dir);

  // The whole file, or none on any failure (missing, unreadable, a folder).
  static std::optional<std::string> ReadAll(const std::string& path);
  // Atomic, durable replace; false (and the old file untouched) on failure.
  static bool WriteAll(const std::string& path, std::string_view content);
  static bool Exists(const std::string& path);
  static bool CreateDirectories(const std::string& dir);
};

// One atomic replace in steps: Begin writes nothing visible, Commit makes the
// new content the file's. Destroyed without Commit, the temporary file is
// removed and the target is as it was.
class AtomicFile {
 public:
  AtomicFile() = default;
  ~AtomicFile();
  AtomicFile(const AtomicFile&) = delete;
  AtomicFile& operator=(const AtomicFile&) = delete;

  bool Begin(const std::string& path);
  bool Write(std::string_view data);
  bool Commit();
  const std::string& temporaryPath() const { return tempPath_; }

 private:
  void Abort();
  std::string path_;
  std::string tempPath_;
  int fd_ = -1;
  bool ok_ = false;
};
