// The championship file: size cap, mapping, write-back round trip, ranking.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "RondaJson.h"
#include "career/Campeonato.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > Campeonato::kTamanoMaximo) return 0;  // the reader refuses it before parsing
  Campeonato c;
  if (!IdaYVuelta(std::string_view(reinterpret_cast<const char*>(data), size), c)) return 0;
  const int posicion = Campeonato::GetPosicion(c.puntos);
  if (posicion == 0 || posicion > static_cast<int>(c.puntos.size())) std::abort();
  if (Campeonato::Ranking(c.puntos).size() != c.puntos.size()) std::abort();
  return 0;
}
