// The best-lap file of a track: mapping and write-back round trip.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "RondaJson.h"
#include "data/MejorTiempo.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  MejorTiempo t;
  IdaYVuelta(std::string_view(reinterpret_cast<const char*>(data), size), t);
  return 0;
}
