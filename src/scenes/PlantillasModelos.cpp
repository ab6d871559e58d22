// Registers the body shells "Prefabs/Modelos/" + model name.
#include "platform/Resources.h"
#include "scenes/ModeloAuto.h"

namespace {
const bool registrados = [] {
  for (const ModeloAuto::Forma& f : ModeloAuto::Formas()) {
    const ModeloAuto::Forma* forma = &f;
    Resources::RegisterTemplate("Prefabs/Modelos/" + f.nombre, [forma] { return ModeloAuto::Construir(*forma); });
  }
  return true;
}();
}  // namespace
