/*
 * Keeps the player's balance and possessions in step between the preference store and memory. The
 * stored strings are the source; the owned lists are derived from them by matching each piece
 * against a catalogue. A purchase goes through Pagar, which stores the longer string and the new
 * balance, and the list is then rebuilt from the string it returns. Base strings and catalogue
 * pointers must be set before Inicio and InicioRopa, since both build lists from them.
 */
#include "career/Economia.h"

#include <charconv>
#include <cstdint>
#include <limits>
#include <type_traits>

#include "data/Auto.h"
#include "data/Circuito.h"
#include "data/Claves.h"
#include "data/ListaAutos.h"
#include "data/ListaCircuitos.h"
#include "data/ListaPiloto.h"
#include "data/Piloto.h"
#include "platform/UIText.h"

namespace {

// Balances are 32-bit; sums that would leave the range stop at its ends
// instead of wrapping round.
int Acotar(int64_t v) {
  // The sum must already be 64-bit when it arrives: 2147483000 + 1000 is 2147484000 here and comes
  // back as 2147483647.
  if (v > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  if (v < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
  return static_cast<int>(v);
}

// Calls visit(piece) for every piece of an owned-items string, in order.
// Empty pieces (two commas in a row, a comma at either end) name nothing.
template <class F>
void PorCadaPieza(std::string_view str, F visit) {
  size_t inicio = 0;
  while (true) {
    size_t coma = str.find(',', inicio);
    // The piece is a view into str, valid only while that string lives. For "a,,b" the pieces are
    // "a", an empty one that is skipped, and "b".
    std::string_view pieza = str.substr(inicio, coma == std::string_view::npos ? std::string_view::npos : coma - inicio);
    if (!pieza.empty()) visit(pieza);
    if (coma == std::string_view::npos) break;
    inicio = coma + 1;
  }
}

// A new owned list: for each piece, the first record of the searched list
// whose identifier is exactly the piece (no trimming); pieces that match
// nothing add nothing, a piece given twice adds its record twice.
template <class T, class Lista, class Id>
std::vector<T*> Armar(std::string_view str, Lista& buscados, Id id) {
  std::vector<T*> comprados;
  PorCadaPieza(str, [&](std::string_view pieza) {
    for (auto& elem : buscados) {
      T* rec;
      // Cars and pilots are searched as records held by value, tracks as a list of pointers. Both
      // branches yield the address of the catalogue's own record, which the identity test in
      // Contiene depends on.
      if constexpr (std::is_pointer_v<std::remove_reference_t<decltype(elem)>>)
        rec = elem;
      else
        rec = &elem;
      if (id(*rec) == pieza) {
        comprados.push_back(rec);
        // Leaves the lambda for this piece only, so a later record with the same identifier is not
        // added; the walk goes on with the next piece.
        return;
      }
    }
  });
  return comprados;
}

template <class T>
bool Contiene(const std::optional<std::vector<T*>>& lista, const T* rec) {
  if (!lista || !rec) return false;
  for (const T* r : *lista)
    if (r == rec) return true;
  return false;
}

}  // namespace

void Economia::Update() { PonerEtiqueta(); }

void Economia::PonerEtiqueta() {
  if (!txtDinero) return;
  // The longest text, "$-2147483648", takes 12 characters, so to_chars cannot run out of room. It
  // writes no terminator, hence the explicit length below.
  char buf[16];
  buf[0] = '$';
  auto res = std::to_chars(buf + 1, buf + sizeof buf, dinero);
  txtDinero->SetText(std::string_view(buf, static_cast<size_t>(res.ptr - buf)));
}

void Economia::Inicio() {
  // Has to come before the balance is read: the grant is written to the store, and the read below
  // picks it up again.
  VerificarSiEsUserVip();
  std::string autosStr = Claves::ComprasJugadorAutos.Leer(autoBase);
  std::string circuitosStr = Claves::ComprasJugadorCircuitos.Leer(circuitoBase);
  dinero = Claves::ComprasJugadorDinero.Leer();
  PasarInfoCompradosAutos(autosStr);
  PasarInfoCompradosCircuitos(circuitosStr);
}

void Economia::InicioRopa() {
  PasarInfoCompradosRopa(Claves::ComprasJugadorRopa.Leer(buzoBase));
  PasarInfoCompradosCascos(Claves::ComprasJugadorCascos.Leer(cascoBase));
}

void Economia::PasarInfoCompradosAutos(std::string_view autosStr) {
  // Only the cars of the category loaded now can match; other categories'
  // ids stay in the string and match again when their category is loaded.
  std::vector<Auto> ninguno;
  // Without a catalogue the search runs over an empty list, so the result is an empty owned list
  // rather than none. The pointers kept lead into the catalogue's vector, so this must run again
  // whenever that vector is refilled.
  std::vector<Auto>& buscados = autosBD ? autosBD->verLista().autos : ninguno;
  autosComprados = Armar<Auto>(autosStr, buscados, [](const Auto& a) -> const std::string& { return a.id; });
}

void Economia::PasarInfoCompradosCircuitos(std::string_view circuitosStr) {
  // Inactive tracks are not searched, so they never count as owned.
  std::vector<Circuito*> activos;
  // The vector is a local, but the pointers copied out of it are the ones the catalogue handed
  // over, so they outlast this call.
  if (circuitosBD) activos = circuitosBD->GetListaActivos();
  circuitosComprados =
      Armar<Circuito>(circuitosStr, activos, [](const Circuito& c) -> const std::string& { return c.key; });
}

void Economia::PasarInfoCompradosRopa(std::string_view ropaStr) {
  std::vector<Piloto> ninguno;
  std::vector<Piloto>& buscados = pilotoBD ? pilotoBD->GetListaRopa() : ninguno;
  ropaComprada = Armar<Piloto>(ropaStr, buscados, [](const Piloto& p) -> const std::string& { return p.paint; });
}

void Economia::PasarInfoCompradosCascos(std::string_view cascoStr) {
  std::vector<Piloto> ninguno;
  std::vector<Piloto>& buscados = pilotoBD ? pilotoBD->GetListaCascos() : ninguno;
  cascosComprados = Armar<Piloto>(cascoStr, buscados, [](const Piloto& p) -> const std::string& { return p.paint; });
}

std::string Economia::Pagar(const ClaveTexto& clave, const std::string& base, std::string_view identificador,
                            int precio) {
  // Starts from the stored string, not from the owned list, which lacks the cars of other
  // categories and would lose them. Base "a1" plus "b2" gives "a1,b2"; an empty base gives ",b2",
  // whose empty first piece is skipped on reading. An identifier must not contain a comma, or it
  // would be read back as two.
  std::string comprados = clave.Leer(base);
  comprados += ',';
  comprados += identificador;
  clave.Guardar(comprados);
  // Subtracting in 64 bits lets Acotar see the true result before it is narrowed to int.
  dinero = Acotar(static_cast<int64_t>(dinero) - precio);
  GuardarDinero();
  return comprados;
}

void Economia::ComprarAutoNuevo(const Auto* autoX) {
  // Rebuilding from the returned string makes TieneElAuto true at once, without another read of
  // the store. A null record buys nothing.
  if (autoX) PasarInfoCompradosAutos(Pagar(Claves::ComprasJugadorAutos, autoBase, autoX->id, autoX->precio));
}

void Economia::ComprarCircuitoNuevo(const Circuito* circuitoX) {
  if (circuitoX) PasarInfoCompradosCircuitos(Pagar(Claves::ComprasJugadorCircuitos, circuitoBase, circuitoX->key, circuitoX->precio));
}

void Economia::ComprarBuzoNuevo(const Piloto* buzoX) {
  if (buzoX) PasarInfoCompradosRopa(Pagar(Claves::ComprasJugadorRopa, buzoBase, buzoX->paint, buzoX->precio));
}

void Economia::ComprarCascoNuevo(const Piloto* cascoX) {
  if (cascoX) PasarInfoCompradosCascos(Pagar(Claves::ComprasJugadorCascos, cascoBase, cascoX->paint, cascoX->precio));
}

// Compares addresses, so a copy of an owned car, even with the same id, does not count as owned.
bool Economia::TieneElAuto(const Auto* autoX) const { return Contiene(autosComprados, autoX); }
bool Economia::TieneElCircuito(const Circuito* circuitoX) const { return Contiene(circuitosComprados, circuitoX); }
bool Economia::TieneElBuzo(const Piloto* buzoX) const { return Contiene(ropaComprada, buzoX); }
bool Economia::TieneElCasco(const Piloto* cascoX) const { return Contiene(cascosComprados, cascoX); }

bool Economia::LeAlcanzaParaElAuto(const Auto* autoX) const {
  // The 64-bit difference cannot overflow for a negative balance. With 500 in hand, a price of 500
  // leaves 0 and passes, while 501 leaves -1 and fails. A null record is never affordable.
  return autoX && static_cast<int64_t>(dinero) - autoX->precio >= 0;
}
bool Economia::LeAlcanzaParaElCircuito(const Circuito* circuitoX) const {
  return circuitoX && static_cast<int64_t>(dinero) - circuitoX->precio >= 0;
}
bool Economia::LeAlcanzaParaElPiloto(const Piloto* pilotoX) const {
  return pilotoX && static_cast<int64_t>(dinero) - pilotoX->precio >= 0;
}

void Economia::SumarDinero(int cantidadX) {
  dinero = Acotar(static_cast<int64_t>(dinero) + cantidadX);
  GuardarDinero();
}

void Economia::SumarGuita(int cantidad) {
  // Overwrites rather than adds, so repeated grants do not pile up: 300 becomes 1000000, and so
  // does 4000000.
  dinero = cantidad;
  GuardarDinero();
}

void Economia::VerificarSiEsUserVip() {
  if (nombreVip.empty()) return;
  if (Claves::NombreJugador.Leer() == nombreVip) SumarGuita(1000000);
}

void Economia::ResetearEconomia(bool dinerioInfinito) {
  dinero = dinerioInfinito ? 100000 : 500;
  PasarInfoCompradosAutos(autoBase);
  PasarInfoCompradosCircuitos(circuitoBase);
  PasarInfoCompradosRopa(buzoBase);
  PasarInfoCompradosCascos(cascoBase);
  // Stores the base strings explicitly, so the keys are no longer absent and later reads return
  // these copies even if the base fields change.
  Claves::ComprasJugadorAutos.Guardar(autoBase);
  Claves::ComprasJugadorCircuitos.Guardar(circuitoBase);
  Claves::ComprasJugadorRopa.Guardar(buzoBase);
  Claves::ComprasJugadorCascos.Guardar(cascoBase);
  GuardarDinero();
}

void Economia::GuardarDinero() { Claves::ComprasJugadorDinero.Guardar(dinero); }
