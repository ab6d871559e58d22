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
  // ~/.local/share/largada. No trailing separator. Created on first use; the
  // first use also removes temporary files a killed writer of ours left
  // behind (see SweepStaleTemporaries).
  static const std::string& persistentDataPath();
  static void SetPersistentDataPath(std::string dir);
  // The game's own data folder (the folder that holds Resources/).
  static const std::string& applicationDataPath();
  static void SetApplicationDataPath(std::string dir);

  // Largest file ReadAll takes unless told otherwise: far above any content
  // file the game ships (the biggest track is a few hundred KB).
  static constexpr size_t kDefaultMaxRead = size_t{64} << 20;

  // The whole file, or none on any failure: missing, unreadable, not a
  // regular file (a folder, a named pipe or a device is never opened for
  // reading in a way that could block), or longer than maxBytes.
  static std::optional<std::string> ReadAll(const std::string& path, size_t maxBytes = kDefaultMaxRead);
  // Atomic, durable replace; false (and the old file untouched) on failure,
  // with exactly one log line naming the file.
  static bool WriteAll(const std::string& path, std::string_view content);
  // Removes "NAME.tmp-XXXXXX" files (the temporaries of AtomicFile) in the
  // folder that are older than a minute: a writer killed mid-write leaves
  // one behind, a live writer's is only milliseconds old. Returns how many.
  static int SweepStaleTemporaries(const std::string& dir);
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
