#pragma once

#include <array>
#include <string>
#include <vector>

#include "platform/Component.h"

class Economia;
class GameObject;
class ListaCircuitos;
class UIButton;
class UICanvas;
class UIInputField;
class UIText;

// The start screen of the menu scene until the real menus exist: one panel
// with the player's name, money and tyre sets, a row of previous / next
// choices for the mode, track, car, laps, field size, race format and
// weather, and the buttons to race and to quit. Racing checks and stores the
// choices as the command line does (EleccionesMenu), spends one tyre set and
// hands the track to the loading scene. On first run a name entry covers the
// panel until a name is given.
class MenuProvisional : public Component {
 public:
  // The rows of choices, top to bottom.
  enum Fila { kModo, kCircuito, kAuto, kVueltas, kRivales, kFormato, kClima, kFilas };

  // A game mode as the menu's mode buttons store it.
  struct Modo {
    const char* texto;  // shown on the screen
    int sesion;         // "Sesion": 0 practice, 1 race, 2 time attack, 3 championship
    int leyendas;       // "ModoLeyendas"
  };
  static constexpr std::array<Modo, 5> kModos{{
      {"Práctica", 0, 0},
      {"Carrera", 1, 0},
      {"Contrarreloj", 2, 0},
      {"Leyendas", 0, 1},
      {"Campeonato", 3, 0},
  }};
  static constexpr int kMaxVueltas = 20;      // laps offered: 1 to this
  static constexpr int kGomasRepuestas = 2;   // tyre sets the stand-in for the advert and mini-game gives
  static constexpr float kPasoFila = 112.0f;  // canvas units between two rows
  static constexpr float kPrimeraFila = -370.0f;  // canvas units from the panel's top to the first row's centre
  static constexpr float kAnchoMinimo = 1720.0f;  // canvas units the panel needs across, margins included

  // A track the player owns and may race.
  struct PistaOfrecida {
    std::string key;     // track key (race scene name)
    std::string nombre;  // display name
  };
  // A car the player owns.
  struct AutoOfrecido {
    std::string id;         // car entry id
    std::string categoria;  // category id
    std::string texto;      // shown on the screen
  };

  UICanvas* lienzo = nullptr;              // scene setting: the screen's canvas, kept at least kAnchoMinimo wide
  Economia* economia = nullptr;            // scene setting: balance label and owned-items base strings
  ListaCircuitos* circuitos = nullptr;     // scene setting: track catalogue of the scene
  std::array<GameObject*, kFilas> filas{};  // scene setting: each row's object, hidden when the mode has no use for it
  std::array<UIText*, kFilas> txtFilas{};  // scene setting: each row's value label
  UIText* txtNombre = nullptr;             // scene setting: player's name
  UIText* txtGomas = nullptr;              // scene setting: tyre sets left
  UIText* txtAviso = nullptr;              // scene setting: why the last start was refused; empty: none
  GameObject* btnGomas = nullptr;          // scene setting: "new tyres" button, shown when none are left
  GameObject* menuNombre = nullptr;        // scene setting: name entry panel
  UIInputField* campoNombre = nullptr;     // scene setting: name entry field
  GameObject* avisoNombreMal = nullptr;    // scene setting: warning that the entered name is empty

  std::vector<PistaOfrecida> pistas;       // owned, active tracks with a race scene, in catalogue order
  std::vector<AutoOfrecido> autos;         // owned cars of every category, in catalogue order
  std::array<int, kFilas> eleccion{};      // chosen option of each row (mode, track, car: indices; others: values)
  std::string categoriaCampeonato;         // category of the championship in progress; empty: none

  void Start() override;
  // On a screen narrower than the panel, the whole canvas is drawn smaller
  // (a taller reference height) so the panel fits across.
  void Update() override;

  // The previous / next option of a row, wrapping round at either end.
  void Anterior(int fila);
  void Siguiente(int fila);
  // The cars the chosen mode allows: legends cars in legends mode only, never
  // in a championship, where only the category of the one in progress races.
  std::vector<const AutoOfrecido*> AutosDelModo() const;
  // The value label of a row for the current choices.
  std::string TextoFila(int fila) const;
  const Modo& ModoElegido() const { return kModos[static_cast<size_t>(eleccion[kModo])]; }

  // Checks and stores the choices, spends one tyre set and loads the loading
  // scene; false with txtAviso set when the start is refused (nothing stored,
  // nothing spent).
  bool BotonCorrer();
  // Stores the typed name when it is not empty; otherwise shows the warning.
  void EntrarNombre();
  // New tyre sets, standing in for the rewarded advert and the mini-game.
  void ConseguirGomas();
  // Ends the game (the windowed loop stops after this frame).
  void Salir();

 private:
  void VerificarNombre();
  void CargarListas();
  void EleccionesGuardadas();
  void Refrescar();
  void Avisar(const std::string& texto);
  int Opciones(int fila) const;
  bool Visible(int fila) const;
};
