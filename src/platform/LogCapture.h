#pragma once

#include <string>
#include <string_view>
#include <vector>

// Collects every log line written while it is alive.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<std::string>& lines() const { return lines_; }
  // Lines that contain the text.
  int Count(std::string_view text) const;
  bool Contains(std::string_view text) const { return Count(text) > 0; }
  void Clear() { lines_.clear(); }

 private:
  friend class Log;
  void Append(std::string_view line) { lines_.emplace_back(line); }
  std::vector<std::string> lines_;
};
