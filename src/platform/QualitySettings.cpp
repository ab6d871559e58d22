/*
 * Holds a fixed table of levels and the current index, clamping indices from callers into the
 * table's range.
 */
#include "platform/QualitySettings.h"

#include <algorithm>

namespace {
constexpr QualitySettings::Level kLevels[] = {
    {"Baja", 0, false, 450.0f, false},
    {"Media", 4, false, 900.0f, true},
    {"Alta", 8, true, 1600.0f, true},
};
constexpr int kCount = static_cast<int>(sizeof kLevels / sizeof kLevels[0]);
// Starts at "Media"; level() uses it unchecked, so it must stay within 0 .. kCount - 1.
int current = 1;
}  // namespace

int QualitySettings::levelCount() { return kCount; }
int QualitySettings::GetQualityLevel() { return current; }
void QualitySettings::SetQualityLevel(int index) { current = std::clamp(index, 0, kCount - 1); }
const QualitySettings::Level& QualitySettings::level() { return kLevels[current]; }
const QualitySettings::Level& QualitySettings::level(int index) { return kLevels[std::clamp(index, 0, kCount - 1)]; }
