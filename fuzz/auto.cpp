// A car definition: the reader and its validation.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "vehicle/AutoModdeable.h"
#include "vehicle/JXModdeable.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  AutoModdeable a;
  (void)JXModdeable::Leer(std::string_view(reinterpret_cast<const char*>(data), size), a);
  return 0;
}
