#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "career/Campeonato.h"
#include "platform/Component.h"
#include "platform/ObjectTemplate.h"

class ListaCategorias;
class ListaCircuitos;
class Texture;
class Transform;
class UIPicture;
class UIText;

// The menu's championship panel: loads the championship file and shows the
// next date and track, the player's position, the category, the player's
// car and the standings, one row object per entry.
class ListaCampeonato : public Component {
 public:
  std::optional<Campeonato> campeonato;        // the loaded championship; none without a readable file
  ListaCircuitos* circuitos = nullptr;         // track catalogue of the scene
  ListaCategorias* categorias = nullptr;       // category catalogue of the scene
  UIText* txtFechas = nullptr;                 // "Fecha n/total", or "Campeonato terminado"
  UIText* txtPosicion = nullptr;               // "Posición actual: " + the player's place
  UIText* txtCircuitoProximo = nullptr;        // next track's name
  UIPicture* imgCircuitoProximo = nullptr;     // next track's map, or the finished picture
  UIText* txtCategoria = nullptr;              // category display name
  UIText* txtAuto = nullptr;                   // "Auto #" + the player's car number
  ObjectTemplate filaPosicion;                 // one standings row: text labels in children 0, 1, 2 (place, name, points)
  Transform* holdPosiciones = nullptr;         // container of the standings rows
  std::shared_ptr<Texture> banderitaFinalizado;  // shown in place of the next track once finished

  void Start() override;

  // Forgets the loaded championship and reads the file again; when it holds
  // a championship, fills the screen. Without a file (or with a damaged one)
  // nothing is loaded and the screen is left as it was.
  void CargarBD();
  // The loaded championship; null when none.
  Campeonato* getChamp() { return campeonato ? &*campeonato : nullptr; }
  // The player's 1-based place in the ranking of puntosX; -1 without a player row.
  int GetPosicion(const std::vector<ChampPuntaje>& puntosX) const { return Campeonato::GetPosicion(puntosX); }

 private:
  void PonerDatos();
  void VaciarFilas();
};
