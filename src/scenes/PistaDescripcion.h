#pragma once

#include <string>
#include <string_view>
#include <vector>

// The description of one track, as the track generator writes it under
// "Pistas/" + key. Distances in metres, angles in degrees; x right, z forward,
// y up; "rumbo" is the heading (rotation about y, 0 = +z). Every list that runs
// along the track starts at the start/finish line and follows the racing direction.

struct PuntoXZ {
  float x = 0.0f;  // metres
  float z = 0.0f;  // metres
  template <class V>
  void Fields(V& v) {
    v("x", x);
    v("z", z);
  }
};

// A cross-section of the track every few metres.
struct MuestraPista {
  float s = 0.0f;            // distance from the line, metres
  float x = 0.0f;            // centre point, metres
  float z = 0.0f;
  float nx = 0.0f;           // unit normal to the left of the racing direction
  float nz = 0.0f;
  float curvatura = 0.0f;    // 1/m, positive turning left
  bool pianoIzq = false;     // kerb along the left edge
  bool pianoDer = false;     // kerb along the right edge
  float escapeIzq = 0.0f;    // run-off width beyond the left edge, metres
  float escapeDer = 0.0f;    // run-off width beyond the right edge, metres
  bool gravaIzq = false;     // the left run-off is gravel (else grass)
  bool gravaDer = false;     // the right run-off is gravel (else grass)
  template <class V>
  void Fields(V& v) {
    v("s", s); v("x", x); v("z", z); v("nx", nx); v("nz", nz); v("curvatura", curvatura);
    v("pianoIzq", pianoIzq); v("pianoDer", pianoDer); v("escapeIzq", escapeIzq); v("escapeDer", escapeDer);
    v("gravaIzq", gravaIzq); v("gravaDer", gravaDer);
  }
};

// A cross-section of the pit lane.
struct MuestraCarril {
  float s = 0.0f;           // distance from the line along the main straight, metres
  float x = 0.0f;           // lane centre, metres
  float z = 0.0f;
  float nx = 0.0f;          // unit normal pointing away from the track, towards the boxes
  float nz = 0.0f;
  float medioAncho = 0.0f;  // half width of the lane, metres
  float interior = 0.0f;    // lateral of the lane's inner edge from its centre (negative; cut at the track's edge), metres
  float playa = 0.0f;       // width of the box apron beyond the lane on the boxes' side, metres
  template <class V>
  void Fields(V& v) {
    v("s", s); v("x", x); v("z", z); v("nx", nx); v("nz", nz); v("medioAncho", medioAncho); v("interior", interior);
    v("playa", playa);
  }
};

struct PosePista {
  float x = 0.0f;        // metres
  float y = 0.0f;
  float z = 0.0f;
  float rumbo = 0.0f;    // heading, degrees about y
  float cabeceo = 0.0f;  // pitch, degrees (positive looks down)
  template <class V>
  void Fields(V& v) {
    v("x", x); v("y", y); v("z", z); v("rumbo", rumbo); v("cabeceo", cabeceo);
  }
};

// A node of an AI path.
struct NodoPista {
  float s = 0.0f;          // distance from the line, metres
  float x = 0.0f;          // metres
  float z = 0.0f;
  float velocidad = 0.0f;  // speed marker, game speed unit; 0 = none
  std::string tipo;        // "Fastline", "EntradaBox", "Pitlane", "LimitadorON", "LimitadorOFF"
  template <class V>
  void Fields(V& v) {
    v("s", s); v("x", x); v("z", z); v("velocidad", velocidad); v("tipo", tipo);
  }
};

// A box-shaped trigger volume of the track.
struct VolumenDescripcion {
  std::string nombre;        // object name ("VOR_Start", "VOR_OffTrack_1_0", ...)
  std::string tag;           // object tag
  float x = 0.0f;            // centre, metres
  float y = 0.0f;
  float z = 0.0f;
  float rumbo = 0.0f;        // heading, degrees
  float ancho = 0.0f;        // size across (local x), metres
  float alto = 0.0f;         // size up (local y)
  float largo = 0.0f;        // size along (local z)
  int id = -1;               // node index for the AI markers that carry one; -1 none
  int adelantamiento = -1;   // overtaking side of an overtaking zone; -1: not a zone
  template <class V>
  void Fields(V& v) {
    v("nombre", nombre); v("tag", tag); v("x", x); v("y", y); v("z", z); v("rumbo", rumbo);
    v("ancho", ancho); v("alto", alto); v("largo", largo); v("id", id); v("adelantamiento", adelantamiento);
  }
};

struct SuperficieDescripcion {
  std::string nombre;                    // physics material name
  float grip = 1.0f;                     // sideways grip factor
  float resistencia = 0.0f;              // rolling resistance (kept, unused)
  float saltos = 0.0f;                   // bumpiness
  bool particulas = false;               // throws dirt
  std::vector<float> colorParticulas;    // r, g, b, a
  bool valido = false;                   // counts as track
  template <class V>
  void Fields(V& v) {
    v("nombre", nombre); v("grip", grip); v("resistencia", resistencia); v("saltos", saltos);
    v("particulas", particulas); v("colorParticulas", colorParticulas); v("valido", valido);
  }
};

// A point of a barrier line; the stretch from it to the next point is of its kind.
struct PuntoBarrera {
  float x = 0.0f;    // metres
  float z = 0.0f;    // metres
  std::string tipo;  // "Neumaticos" (tyre wall), "Guardarrail" (guard rail), "Muro" (concrete wall)
  template <class V>
  void Fields(V& v) {
    v("x", x); v("z", z); v("tipo", tipo);
  }
};

// A barrier line: its inner face runs along the points; the solid extends away from the track.
struct BarreraDescripcion {
  std::string nombre;                // object name ("BarreraIzquierda", "BarreraDerecha", "MuroBoxes")
  bool cerrada = false;              // the last point joins the first
  int ladoPista = 0;                 // where the track lies: 1 left of the points' direction, -1 right, 0 both sides
  std::vector<PuntoBarrera> puntos;  // along the barrier
  template <class V>
  void Fields(V& v) {
    v("nombre", nombre); v("cerrada", cerrada); v("ladoPista", ladoPista); v("puntos", puntos);
  }
};

// A piece of scenery: drawn, never collided with.
struct ObjetoEscenografia {
  std::string tipo;     // "EdificioBoxes", "Tribuna", "Portico", "Arbol", "Arbusto"
  float x = 0.0f;       // centre of its footprint, metres
  float z = 0.0f;
  float rumbo = 0.0f;   // heading of its local z (along), degrees
  float ancho = 0.0f;   // size across (local x), metres
  float largo = 0.0f;   // size along (local z), metres
  float alto = 0.0f;    // height, metres
  int frente = 1;       // the side facing the track: 1 local +x, -1 local -x
  template <class V>
  void Fields(V& v) {
    v("tipo", tipo); v("x", x); v("z", z); v("rumbo", rumbo); v("ancho", ancho); v("largo", largo); v("alto", alto);
    v("frente", frente);
  }
};

struct PistaDescripcion {
  std::string key;                          // track key, also the race scene's name
  std::string nombre;                       // track name
  float longitud = 0.0f;                    // catalogue length, metres
  float longitudGenerada = 0.0f;            // length of the generated centre line, metres
  float anchoPista = 0.0f;                  // asphalt width, metres
  int ladoBoxes = 1;                        // pit lane side: 1 left of the racing direction, -1 right
  float alturaCarril = 0.0f;                // the pit lane's height above the ground it crosses, metres
  int waypointLargada = 0;                  // first racing-line node ahead of the grid
  std::vector<SuperficieDescripcion> superficies;  // surface table rows
  std::vector<PuntoXZ> bezierCentro;        // closed Bezier centre line from the line against the racing direction
  std::vector<MuestraPista> muestras;       // cross-sections in racing order
  std::vector<MuestraCarril> carril;        // pit lane cross-sections, entry to exit
  std::vector<PosePista> boxes;             // pit boxes
  std::vector<PosePista> grilla;            // grid slots, pole first
  std::vector<PosePista> largadaMovimiento; // rolling-start slots, front first
  PosePista hotlap;                         // qualifying start pose
  PosePista liveCam;                        // live camera pose
  std::vector<NodoPista> fastline;          // racing line nodes in racing order, node 0 the first past the line
  std::vector<NodoPista> caminoBoxes;       // pit path nodes (node 0 past the last box)
  int idEntradaBoxes = 0;                   // pit path node a car entering the pits heads for
  std::vector<VolumenDescripcion> volumenes;  // timing lines, pit and off-track volumes, AI markers, zones
  std::vector<BarreraDescripcion> barreras;   // barriers round the circuit and the pit wall
  std::vector<ObjetoEscenografia> escenografia;  // buildings, grandstands, the start gantry, trees
  PosePista luces;                          // where the start lights hang on the gantry, facing the grid

  template <class V>
  void Fields(V& v) {
    v("key", key); v("nombre", nombre); v("longitud", longitud); v("longitudGenerada", longitudGenerada);
    v("anchoPista", anchoPista); v("ladoBoxes", ladoBoxes); v("alturaCarril", alturaCarril);
    v("waypointLargada", waypointLargada); v("superficies", superficies); v("bezierCentro", bezierCentro);
    v("muestras", muestras); v("carril", carril); v("boxes", boxes); v("grilla", grilla);
    v("largadaMovimiento", largadaMovimiento); v("hotlap", hotlap); v("liveCam", liveCam);
    v("fastline", fastline); v("caminoBoxes", caminoBoxes); v("idEntradaBoxes", idEntradaBoxes);
    v("volumenes", volumenes); v("barreras", barreras); v("escenografia", escenografia); v("luces", luces);
  }

  // Reads "Pistas/" + key. False, with one log line, when the resource is
  // missing, malformed or cannot be built (too few nodes, an index out of
  // range, a number that is not finite or out of its sane range).
  static bool Cargar(std::string_view key, PistaDescripcion& out);
  // What Cargar would log for the track, without logging it: empty when the
  // track can be built. For the command line, which reports it with exit 2.
  static std::string ProblemaDeCarga(std::string_view key);
  // Empty when the description holds together; otherwise what is wrong.
  std::string Problema() const;

  static constexpr float kCoordenadaMaxima = 20000.0f;  // |x|, |z| of anything on a track, metres
  static constexpr float kMedidaMaxima = 5000.0f;       // any size or run-off width, metres
  static constexpr float kAnchoMinimo = 4.0f;           // asphalt width, metres
  static constexpr float kAnchoMaximo = 60.0f;
  static constexpr size_t kElementosMaximos = 200000;   // entries of any one list
};
