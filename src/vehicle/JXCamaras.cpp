/*
 * Switches between the race-camera group and the rear-view camera, and turns the group's first
 * child by an averaged yaw rate. Start finds the controller on the same object; its body supplies
 * the rate at each physics step.
 */
#include "vehicle/JXCamaras.h"

#include "platform/GameObject.h"
#include "platform/Quaternion.h"
#include "platform/Rigidbody.h"
#include "platform/Transform.h"
#include "vehicle/JXControlador.h"

void JXCamaras::Start() {
  camara = 0;
  auto_ = GetComponent<JXControlador>();
  cantCamaras = camaras ? camaras->transform->childCount() : 0;
  NoCamReversa();
}

void JXCamaras::MostrarCamara(int n) {
  if (!camaras) return;
  Transform* t = camaras->transform;
  for (int i = 0; i < t->childCount(); ++i) t->GetChild(i)->gameObject->SetActive(i == n);
}

void JXCamaras::CambiarCamara() {
  // With three children the index runs 0, 1, 2, 0; with none it stays 0.
  camara = camara + 1 >= cantCamaras ? 0 : camara + 1;
  MostrarCamara(camara);
}

void JXCamaras::CamReversa() {
  if (camaras && camaras->activeSelf()) camaras->SetActive(false);
  if (camaraReversa && !camaraReversa->activeSelf()) camaraReversa->SetActive(true);
}

void JXCamaras::NoCamReversa() {
  if (camaras && !camaras->activeSelf()) camaras->SetActive(true);
  if (camaraReversa && camaraReversa->activeSelf()) camaraReversa->SetActive(false);
}

void JXCamaras::FixedUpdate() {
  Rigidbody* rb = auto_ ? auto_->getRigid() : nullptr;
  // Moves the window down by one, which drops the oldest sample and frees the last slot for this
  // step's rate.
  for (int i = 0; i + 1 < kMuestras; ++i) inercias[static_cast<size_t>(i)] = inercias[static_cast<size_t>(i + 1)];
  inercias[kMuestras - 1] = rb ? rb->angularVelocity().y : 0.0f;
  float suma = 0.0f;
  for (float v : inercias) suma += v;
  const float m = suma / static_cast<float>(kMuestras);
  if (camaras && camaras->transform->childCount() > 0)
    camaras->transform->GetChild(0)->localRotation = Quaternion::Euler({0.0f, m * fuerzaLateral, m * fuerzaTilteo});
}
