#include "career/ListaCampeonato.h"

#include <charconv>
#include <string>
#include <string_view>

#include "data/BDAutos.h"
#include "data/Claves.h"
#include "data/ListaCategorias.h"
#include "data/ListaCircuitos.h"
#include "platform/GameObject.h"
#include "platform/Resources.h"
#include "platform/Texture.h"
#include "platform/Transform.h"
#include "platform/UIPicture.h"
#include "platform/UIText.h"

namespace {

void Poner(UIText* label, std::string_view texto) {
  if (label) label->SetText(texto);
}

// The label of a row's child at index i (on the child or inside it).
UIText* TextoDeHijo(GameObject* fila, int i) {
  Transform* hijo = fila->transform->GetChild(i);
  return hijo ? hijo->gameObject->GetComponentInChildren<UIText>(true) : nullptr;
}

// Points in their shortest decimal form that reads back as the same value,
// never in exponent notation (25, 12.5, 100000).
std::string Puntos(float puntos) {
  char buf[64];
  auto res = std::to_chars(buf, buf + sizeof buf, puntos, std::chars_format::fixed);
  std::string s(buf, res.ec == std::errc() ? static_cast<size_t>(res.ptr - buf) : 0);
  return s + " puntos";
}

}  // namespace

void ListaCampeonato::Start() { CargarBD(); }

void ListaCampeonato::CargarBD() {
  campeonato.reset();
  campeonato = Campeonato::Cargar();
  if (campeonato) PonerDatos();
}

void ListaCampeonato::VaciarFilas() {
  // Destruction waits for the end of the frame; the old rows leave the
  // container (hidden) at once so that it only ever holds the current rows.
  while (holdPosiciones->childCount() > 0) {
    GameObject* fila = holdPosiciones->GetChild(holdPosiciones->childCount() - 1)->gameObject;
    fila->SetActive(false);
    fila->transform->SetParent(nullptr, false);
    GameObject::Destroy(fila);
  }
}

void ListaCampeonato::PonerDatos() {
  const Campeonato& c = *campeonato;

  // 1. Date and next track. The file may name a track the catalogue does
  // not hold, or count past its calendar: the name is left empty then.
  if (c.carrerasActuales < c.carrerasTotales) {
    Poner(txtFechas, "Fecha " + std::to_string(c.carrerasActuales + 1) + "/" + std::to_string(c.carrerasTotales));
    Circuito* proximo = nullptr;
    if (circuitos && c.carrerasActuales >= 0 && c.carrerasActuales < static_cast<int>(c.calendario.size()))
      proximo = circuitos->BuscarCircuitoPorID(c.calendario[static_cast<size_t>(c.carrerasActuales)].idCircuito);
    Poner(txtCircuitoProximo, proximo ? std::string_view(proximo->nombre) : std::string_view());
    if (proximo && imgCircuitoProximo) {
      // A missing picture leaves the previous one.
      if (auto mapa = Resources::LoadTexture("Imagenes/Circuitos/" + proximo->key)) imgCircuitoProximo->texture = mapa;
    }
  } else {
    Poner(txtFechas, "Campeonato terminado");
    Poner(txtCircuitoProximo, "");
    if (imgCircuitoProximo) imgCircuitoProximo->texture = banderitaFinalizado;
  }

  // 2. The player's place.
  Poner(txtPosicion, "Posición actual: " + std::to_string(GetPosicion(c.puntos)));

  // 3. The category's cars, for the drivers' names and the player's number.
  // A content error leaves the list empty (with its log line).
  BDAutos autosCategoria;
  BDAutos::Cargar(c.idCategoria, autosCategoria);

  // 4 and 5. One row per standings entry, in ranking order.
  if (holdPosiciones) {
    VaciarFilas();
    const std::string nombreJugador = Claves::NombreJugador.Leer();
    int puesto = 1;
    for (const ChampPuntaje& fila : Campeonato::Ranking(c.puntos)) {
      GameObject* obj = filaPosicion.Instantiate(holdPosiciones);
      if (!obj) break;  // no usable template: logged once, no rows
      Poner(TextoDeHijo(obj, 0), std::to_string(puesto++));
      Poner(TextoDeHijo(obj, 2), Puntos(fila.puntosActuales));
      if (fila.idPiloto == Campeonato::kIdJugador) {
        Poner(TextoDeHijo(obj, 1), nombreJugador);
      } else {
        // An entry the category does not hold is shown by its id.
        const Auto* a = autosCategoria.GetAutoPorID(fila.idPiloto);
        Poner(TextoDeHijo(obj, 1), a ? a->nombre : fila.idPiloto);
      }
    }
  }

  // 6. Category name.
  const Categoria* cat = categorias ? categorias->getCategoriaPorID(c.idCategoria) : nullptr;
  Poner(txtCategoria, cat ? std::string_view(cat->categoria) : std::string_view());

  // 7. The player's car, when idAuto is inside the car list.
  if (c.idAuto >= 0 && c.idAuto < static_cast<int>(autosCategoria.autos.size()))
    Poner(txtAuto, "Auto #" + autosCategoria.autos[static_cast<size_t>(c.idAuto)].numero);
  else
    Poner(txtAuto, "");
}
