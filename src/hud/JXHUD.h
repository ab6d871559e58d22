#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "race/AutoResultado.h"

class GameObject;
class JXControlador;
class JXDelta;
class JXManagerPista;
class JXResultados;
class JXSemaforo;
class JXTiempos;
class ManagerSesionORLU;
class UICanvas;
class UIImage;
class UIText;

// The player's on-screen display during a session, on the player car's root
// object: speed, gear, rev counter, fuel, laps, best and last lap, position,
// the lap delta, the off-track warning, the start-light panel, the control
// panels, the pause and pit menus and the three results screens. It only
// shows; it owns no race state. The widget references are set by the player
// car's template (scenes/PlantillaHUD).
class JXHUD : public Component {
 public:
  static constexpr int kFilasResultados = 25;        // rows of every results screen
  static constexpr float kOfftracksSegundos = 5.0f;  // off-track warning countdown, seconds

  std::vector<GameObject*> Esquemas;     // template: one panel per control scheme, in the order of "OpcionesControlesEsquema"
  std::vector<GameObject*> HUDPractica;  // template: objects shown outside a heat or final
  std::vector<GameObject*> HUDCarrera;   // template: objects shown in a heat or final
  JXControlador* auto_ = nullptr;        // template: the player's car
  JXTiempos* tiempos = nullptr;          // template: the player's lap timing
  std::vector<UIText*> txtVelocidad;     // template: speed read-outs, one per layout
  std::vector<UIText*> txtCambio;        // template: gear read-outs
  std::vector<UIImage*> imgTacometro;    // template: rev-counter bars (filled images)
  std::vector<UIImage*> imgAguja;        // template: rev-counter needles (turned about the screen axis)
  std::vector<UIImage*> imgNafta;        // template: fuel gauges (filled images)
  std::vector<UIText*> txtReversa;       // template: labels of the reverse buttons
  std::vector<GameObject*> flechas;      // template: steering buttons (arrows)
  std::vector<GameObject*> tilteando;    // template: objects of the tilt-steering mode
  GameObject* menuPausa = nullptr;       // template: pause menu
  UIText* txtDifDelta = nullptr;         // template: lap-delta number
  UIImage* imgPosDelta = nullptr;        // template: delta bar while the lap is ahead of the best lap
  UIImage* imgNegDelta = nullptr;        // template: delta bar while the lap is behind the best lap
  GameObject* txtOfftracks = nullptr;    // template: off-track warning
  float agujaRotCero = 0.0f;             // template: needle angle, degrees about the screen axis, at 0 revolutions
  float agujaRotMax = 0.0f;              // template: needle angle at 10000 revolutions
  UIText* txtVueltas = nullptr;          // template: lap counter (practice layout)
  UIText* txtVueltasRace = nullptr;      // template: lap counter with the race distance
  UIText* txtPosicionRace = nullptr;     // template: live position
  UIText* txtMejorVuelta = nullptr;      // template: best lap
  UIText* txtUltimaVuelta = nullptr;     // template: last lap
  GameObject* menuBoxes = nullptr;       // template: pit menu
  GameObject* semaforoObj = nullptr;     // template: start-light panel
  GameObject* semaf1 = nullptr;          // template: the panel with one red light
  GameObject* semaf2 = nullptr;          // template: two red lights
  GameObject* semaf3 = nullptr;          // template: three red lights
  GameObject* semaf4 = nullptr;          // template: four red lights
  GameObject* hudQualyTerminada = nullptr;            // template: qualifying results screen (child 4: the player's position)
  GameObject* hudQualyTerminadaPosiciones = nullptr;  // template: its row container
  GameObject* hudSerieTerminada = nullptr;            // template: heat results screen
  GameObject* hudSerieTerminadaPosiciones = nullptr;  // template: its row container
  GameObject* hudFinalTerminada = nullptr;            // template: final results screen
  GameObject* hudFinalTerminadaPosiciones = nullptr;  // template: its row container
  JXResultados* resultados = nullptr;        // start: live classification, on the object tagged "ManagerPista"
  JXManagerPista* managerPista = nullptr;    // start: track manager
  ManagerSesionORLU* managerSesion = nullptr;  // start: session sequencer
  JXDelta* delta = nullptr;                  // start: the player car's lap delta
  GameObject* anuncios = nullptr;            // runtime: the object tagged "Anuncios" (tyre and fuel offers)
  JXSemaforo* semaforo = nullptr;            // start: start lights
  float timerOfftracks = kOfftracksSegundos;  // runtime: off-track warning countdown, seconds
  UICanvas* canvas = nullptr;                // template: the overlay; its held buttons are let go when the game stops
  bool pausaAbierta = false;                 // runtime: the pause menu is open
  bool boxesAbierto = false;                 // runtime: the pit menu is open
  GameObject* panelDelta = nullptr;          // template: the delta's panel, shown only while the delta tracker is active

  void Start() override;
  void Update() override;       // the instruments
  void FixedUpdate() override;  // the delta display and the off-track warning

  // Layout and modes.
  void SetearSesion();
  void SetearEsquema();
  void CheckearEsquemaControl();
  void DatosAHUD();
  void DeltaAHUD();
  void OfftracksAHUD();

  // Called by other components.
  void OfftracksReset();
  void VueltaDada() {}
  void NuevaMejor() {}
  void TouchBoxes();
  void ResultadosClasificacion(const std::vector<AutoResultado>& lista);
  void ResultadosSerie(const std::vector<AutoResultado>& lista);
  void ResultadosFinal(const std::vector<AutoResultado>& lista);

  // Button actions.
  void TouchPausa();
  void TouchReanudar();
  void TouchSalir();
  void TouchConBoton();
  void TouchTilteando();
  void TouchBoxesVolver();
  void CambioDeGomas();
  void CambioDeNafta();
  void SiguienteSesionQualy();
  void SiguienteSesionSerie();

  // Text forms. Each writes into `out` (reusing its storage) and returns it.
  // Time as m:ss.mmm, rounded to whole milliseconds; "--:--.---" from 600 s on.
  static std::string& PasarATiempo(float t, std::string& out);
  static std::string PasarATiempo(float t);
  // A lap time: "-:--.---" above 600 s (the no-time marks), else PasarATiempo.
  static std::string& TiempoDeVuelta(float t, std::string& out);
  // Nearest whole number, halves to even.
  static long RedondeoPar(double x);
  // The delta in thousandths (rounded halves to even), as shown: a sign and three decimals, "0.000" for zero.
  static long DeltaMilesimas(float tiempoDelta);
  static std::string& TextoDelta(long milesimas, std::string& out);

 private:
  void MostrarResultados(GameObject* pantalla, GameObject* filas, const std::vector<AutoResultado>& lista,
                         bool conVueltas);
  void ActualizarEscalaDeTiempo();
  std::string buffer_;  // scratch text, reserved once
};
