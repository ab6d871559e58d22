#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Component.h"

struct Auto;
struct Circuito;
struct Piloto;
struct ClaveTexto;
class ListaAutos;
class ListaCircuitos;
class ListaPiloto;
class UIText;

// The player's money and the cars, tracks, suits and helmets the player
// owns, for the menu scene. Everything lives in the preference store as a
// balance and four owned-items strings (identifiers joined by ","); the
// owned lists hold the catalogue services' own records, matched from those
// strings, so ownership is a test of record identity. The catalogue
// services wake it once their records are loaded (Inicio, InicioRopa).
class Economia : public Component {
 public:
  std::string autoBase;                               // cars owned before any purchase: car ids joined by ","
  std::string circuitoBase;                           // tracks owned before any purchase: track keys
  std::string buzoBase;                               // suits owned before any purchase: suit paints
  std::string cascoBase;                              // helmets owned before any purchase: helmet paints
  ListaAutos* autosBD = nullptr;                      // car catalogue of the scene (the loaded category)
  ListaCircuitos* circuitosBD = nullptr;              // track catalogue of the scene
  ListaPiloto* pilotoBD = nullptr;                    // helmet and suit catalogue of the scene
  int dinero = 0;                                     // balance in game money; 0 until Inicio runs
  UIText* txtDinero = nullptr;                        // money label, "$" + balance every frame; may be absent
  std::optional<std::vector<Auto*>> autosComprados;   // owned cars of the loaded category; none before Inicio
  std::optional<std::vector<Circuito*>> circuitosComprados;  // owned active tracks; none before Inicio
  std::optional<std::vector<Piloto*>> ropaComprada;   // owned suits; none before InicioRopa
  std::optional<std::vector<Piloto*>> cascosComprados;  // owned helmets; none before InicioRopa
  std::string nombreVip;                              // player name that is granted money at every Inicio; empty: none

  void Update() override;

  // Balance and owned cars and tracks from the store (after the hidden-name check).
  void Inicio();
  // Owned suits and helmets from the store; the balance is left alone.
  void InicioRopa();

  // Each replaces that kind's owned list with a new one matched from the string.
  void PasarInfoCompradosAutos(std::string_view autosStr);
  void PasarInfoCompradosCircuitos(std::string_view circuitosStr);
  void PasarInfoCompradosRopa(std::string_view ropaStr);
  void PasarInfoCompradosCascos(std::string_view cascoStr);

  // Purchases: the identifier is appended to the stored string and the full
  // price is taken from the balance. Callers test affordability first.
  void ComprarAutoNuevo(const Auto* autoX);
  void ComprarCircuitoNuevo(const Circuito* circuitoX);
  void ComprarBuzoNuevo(const Piloto* buzoX);
  void ComprarCascoNuevo(const Piloto* cascoX);

  // Whether the record itself is in the owned list; no before it is built.
  bool TieneElAuto(const Auto* autoX) const;
  bool TieneElCircuito(const Circuito* circuitoX) const;
  bool TieneElBuzo(const Piloto* buzoX) const;
  bool TieneElCasco(const Piloto* cascoX) const;

  // Whether the balance covers the price (a price equal to the balance does).
  bool LeAlcanzaParaElAuto(const Auto* autoX) const;
  bool LeAlcanzaParaElCircuito(const Circuito* circuitoX) const;
  bool LeAlcanzaParaElPiloto(const Piloto* pilotoX) const;  // helmets and suits

  // Adds to the balance and stores it.
  void SumarDinero(int cantidadX);
  // Replaces the balance and stores it.
  void SumarGuita(int cantidad);
  // Grants 1000000 when the stored player name is nombreVip (never when it is empty).
  void VerificarSiEsUserVip();
  // Back to the base items and 500 (100000 with dinerioInfinito), all stored.
  void ResetearEconomia(bool dinerioInfinito);

 private:
  // Appends an identifier to an owned-items string (stored, or the base when
  // absent), stores it, takes the price from the balance and stores that;
  // returns the new owned-items string.
  std::string Pagar(const ClaveTexto& clave, const std::string& base, std::string_view identificador, int precio);
  void GuardarDinero();
  void PonerEtiqueta();
};
