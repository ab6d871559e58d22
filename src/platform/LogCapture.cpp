/*
 * Registers with Log on construction and unregisters on destruction, because Log keeps a plain
 * pointer to the capture.
 */
#include "platform/LogCapture.h"

#include <algorithm>

#include "platform/Log.h"

LogCapture::LogCapture() { Log::AddCapture(this); }

LogCapture::~LogCapture() { Log::RemoveCapture(this); }

int LogCapture::Count(std::string_view text) const {
  // A line holding the text twice counts once.
  return static_cast<int>(std::count_if(lines_.begin(), lines_.end(),
                                        [&](const std::string& l) { return l.find(text) != std::string::npos; }));
}
