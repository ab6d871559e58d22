// A track description: mapping and the consistency check the scene builder
// relies on.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/JsonMapper.h"
#include "scenes/PistaDescripcion.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  PistaDescripcion p;
  if (!Json::FromText(std::string_view(reinterpret_cast<const char*>(data), size), p)) return 0;
  (void)p.Problema();
  return 0;
}
