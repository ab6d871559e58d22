#pragma once

#include <string>
#include <string_view>

class LogCapture;

// Diagnostic lines. They go to standard error (unless quietened) and to every
// open LogCapture, so tests can assert on them.
class Log {
 public:
  enum class Level { Info, Warning, Error };
  static void Info(std::string_view line);
  static void Warning(std::string_view line);
  static void Error(std::string_view line);
  static void Write(Level level, std::string_view line);
  // Stops echoing to standard error (the lines still reach captures).
  static void SetQuiet(bool quiet);

 private:
  friend class LogCapture;
  static void AddCapture(LogCapture* c);
  static void RemoveCapture(LogCapture* c);
};
