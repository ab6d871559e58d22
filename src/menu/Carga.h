#pragma once

#include <memory>

#include "platform/Component.h"

struct AsyncOperation;
class UIImage;
class UIText;

// The loading scene's component: shows the track name and the event type,
// animates a fill bar as an activity indicator and loads the scene named in
// CargaNiveles in the background; the loaded scene takes over on its own.
class Carga : public Component {
 public:
  UIImage* imgCargando = nullptr;  // scene setting: picture drawn as a partial fill, 0..1
  UIText* txtCircuito = nullptr;   // scene setting: track name label
  UIText* txtSesion = nullptr;     // scene setting: event type label
  float cargasion = 0.0f;          // fill amount: +0.02 per physics step, back to 0 once it reaches 1

  // The event type shown for a stored "Sesion".
  static const char* TextoSesion(int sesion);

  void Start() override;
  void FixedUpdate() override;
  void Update() override;

 private:
  std::shared_ptr<AsyncOperation> carga_;  // the background load; null when the scene was unknown
};
