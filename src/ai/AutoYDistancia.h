#pragma once

class GameObject;

// A car of the field and how far it is from the one looking at it. Shared by
// the side-by-side detector and the proximity arrows.
struct AutoYDistancia {
  GameObject* auto_ = nullptr;  // the car's root object
  float distancia = 0.0f;       // metres

  AutoYDistancia() = default;
  AutoYDistancia(GameObject* autoX, float distanciaX) : auto_(autoX), distancia(distanciaX) {}
};
