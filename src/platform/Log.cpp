/*
 * Passes each line to the registered captures and then, unless quiet, to standard error with a
 * prefix for its level. The capture list and the quiet flag live in one LogState shared by the
 * whole program.
 */
#include "platform/Log.h"

#include "platform/LogCapture.h"

#include <algorithm>
#include <cstdio>

namespace {
struct LogState {
  std::vector<LogCapture*> captures;
  bool quiet = false;
};
// Built on first use, so logging also works from static initialisers in other sources.
LogState& State() {
  static LogState s;
  return s;
}
}  // namespace

void Log::Info(std::string_view line) { Write(Level::Info, line); }
void Log::Warning(std::string_view line) { Write(Level::Warning, line); }
void Log::Error(std::string_view line) { Write(Level::Error, line); }
void Log::SetQuiet(bool quiet) { State().quiet = quiet; }

void Log::Write(Level level, std::string_view line) {
  LogState& s = State();
  for (LogCapture* c : s.captures) c->Append(line);
  if (s.quiet) return;
  const char* prefix = level == Level::Error ? "[error] " : level == Level::Warning ? "[aviso] " : "";
  // The explicit length is needed because a string_view need not end in a null character.
  std::fprintf(stderr, "%s%.*s\n", prefix, static_cast<int>(line.size()), line.data());
}

void Log::AddCapture(LogCapture* c) { State().captures.push_back(c); }

void Log::RemoveCapture(LogCapture* c) {
  auto& list = State().captures;
  list.erase(std::remove(list.begin(), list.end(), c), list.end());
}
