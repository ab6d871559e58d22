#!/usr/bin/env python3
"""Writes the game's catalogue content under assets/Resources/Json/.

Categories and their car lists, tracks, driver gear, reference lap times, lap
records and one car definition per car model (player and AI format). Every
name, make and time here is invented for the game. The output is fully
determined by this file: running it twice gives the same bytes.

    python3 tools/generar_catalogo.py             # write the files
    python3 tools/generar_catalogo.py --comprobar # exit 1 if a file differs
"""

import collections
import json
import math
import os
import random
import sys

RAIZ = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "Resources", "Json")

# --- Tracks (catalogue order; the stored track index 0 is the first active one) ---

CIRCUITOS = [
    # key, nombre, provincia, pais, longitud (m), precio, activado, trazado (1 fast .. 1.1 twisty)
    ("Toay", "Autódromo Río Seco", "La Pampa", "Argentina", 3420, 0, 1, 1.00),
    ("Valdemora", "Circuito de Valdemora", "Castilla", "España", 4180, 2500, 1, 1.03),
    ("PuertoAlto", "Autódromo Puerto Alto", "Chubut", "Argentina", 2650, 1200, 1, 1.07),
    ("LagunaVerde", "Circuito Laguna Verde", "Mendoza", "Argentina", 5120, 4000, 1, 0.97),
    ("SierraChica", "Autódromo Sierra Chica", "Córdoba", "Argentina", 3870, 3000, 1, 1.05),
    ("Costanera", "Circuito Costanera", "Montevideo", "Uruguay", 2240, 800, 1, 1.09),
    ("Altiplano", "Autódromo del Altiplano", "Jujuy", "Argentina", 5850, 6000, 0, 0.99),
]

# --- Makes and car models ---

# Each make: display name (some of several words; the first word names the logo).
MARCAS = {
    "Cardal": "Cardal",
    "Toro": "Toro Pampa",
    "Ventisca": "Ventisca Motores",
    "Quillen": "Quillen",
    "Serrana": "Serrana Automóviles",
    "Lince": "Lince",
    "Mirasol": "Mirasol",
}

# Car models: prefab -> character. The tier (0 entry, 1 club, 2 works) sets
# how the car feels within its category: a higher tier has more power for its
# weight, a higher top speed, more grip and stronger brakes, and costs more.
# Mass follows the body shell (a single-seater is far lighter than a saloon);
# power, drag and brakes are worked out from the targets below (see fisica).
MODELOS = {
    # prefab: (marca, tier, peso, delantera, cambios, sonido, aleron, gripIA, frenoIA)
    "QXCardal": ("Cardal", 2, 650, False, 6, "V8", 900, 1.02, 1.01),
    "QXToro": ("Toro", 0, 900, False, 6, "V8", 880, 0.98, 0.99),
    "QXVentisca": ("Ventisca", 0, 630, False, 6, "V6", 920, 0.98, 0.99),
    "QXQuillen": ("Quillen", 1, 910, False, 6, "V6", 900, 1.00, 1.00),
    "QXSerrana": ("Serrana", 1, 640, False, 6, "V8", 910, 1.00, 1.00),
    "QXLince": ("Lince", 2, 920, False, 6, "L4", 890, 1.02, 1.01),
    "TPCardal": ("Cardal", 2, 1180, True, 6, "L4", 500, 0.98, 0.99),
    "TPToro": ("Toro", 1, 1260, True, 6, "L4", 480, 0.96, 0.98),
    "TPLince": ("Lince", 1, 1170, True, 6, "L4", 520, 0.96, 0.98),
    "TPMirasol": ("Mirasol", 0, 1250, True, 6, "V6", 500, 0.94, 0.97),
    "LeyendaCardal": ("Cardal", 0, 1080, False, 4, "V8", 0, 0.90, 0.93),
    "LeyendaToro": ("Toro", 2, 1110, False, 4, "V8", 0, 0.93, 0.95),
    "LeyendaVentisca": ("Ventisca", 1, 1040, False, 5, "V6", 0, 0.92, 0.94),
}

# What each tier of a category aims at: top speed (game speed unit, which is
# true km/h x 0.65), seconds from 0 to 100 true km/h, sideways and forward
# tyre stiffness (front; the rear carries a little more) and braking (m/s²
# from the brakes alone at full pedal, below what the tyres can take).
OBJETIVOS = {
    "QX": [(146, 5.0, 1.62, 1.70, 11.5), (150, 4.7, 1.68, 1.74, 12.0), (154, 4.4, 1.74, 1.78, 12.5)],
    "TP": [(136, 5.9, 1.50, 1.60, 10.5), (139, 5.6, 1.55, 1.63, 11.0), (142, 5.3, 1.60, 1.66, 11.5)],
    "Leyenda": [(130, 5.9, 1.40, 1.50, 10.0), (133, 5.6, 1.44, 1.53, 10.5), (136, 5.3, 1.48, 1.56, 11.0)],
}

# Body shells, as the game builds them (scenes/ModeloAuto.cpp; a content test
# compares the definitions with the built shells): wheel radius, half track,
# front and rear axle z, steering wheel position, and the body and glasshouse
# as (z, bottom, top, bottom half width, top half width) sections, rear to
# front.
CARCASAS = {
    "Berlina": {"radio": 0.33, "trocha": 0.78, "ejeD": 1.35, "ejeT": -1.3, "volante": (-0.35, 0.95, 0.45),
                "carroceria": [(-2.2, 0.25, 0.75, 0.80, 0.75), (-1.9, 0.15, 0.85, 0.88, 0.82),
                               (1.5, 0.15, 0.80, 0.88, 0.84), (2.0, 0.18, 0.62, 0.85, 0.78),
                               (2.25, 0.25, 0.50, 0.75, 0.70)],
                "vidrio": [(-1.7, 0.84, 0.86, 0.80, 0.78), (-1.0, 0.84, 1.35, 0.80, 0.66),
                           (0.2, 0.84, 1.38, 0.82, 0.66), (1.1, 0.82, 0.84, 0.84, 0.80)]},
    "Cupe": {"radio": 0.34, "trocha": 0.86, "ejeD": 1.45, "ejeT": -1.35, "volante": (-0.38, 0.85, 0.2),
             "carroceria": [(-2.3, 0.2, 0.7, 0.9, 0.8), (-1.8, 0.12, 0.8, 0.98, 0.9), (1.2, 0.12, 0.72, 0.98, 0.9),
                            (2.1, 0.15, 0.5, 0.92, 0.82), (2.4, 0.2, 0.4, 0.8, 0.7)],
             "vidrio": [(-2.0, 0.78, 0.8, 0.8, 0.78), (-0.6, 0.78, 1.22, 0.82, 0.6), (0.3, 0.76, 1.24, 0.84, 0.6),
                        (1.0, 0.72, 0.74, 0.86, 0.84)]},
    "Monoplaza": {"radio": 0.33, "trocha": 0.8, "ejeD": 1.55, "ejeT": -1.45, "volante": (0.0, 0.62, 0.35),
                  "ancho": 0.35,
                  "carroceria": [(-2.0, 0.15, 0.6, 0.2, 0.15), (-1.2, 0.1, 0.75, 0.45, 0.35),
                                 (0.2, 0.1, 0.7, 0.45, 0.35), (1.2, 0.1, 0.45, 0.2, 0.15),
                                 (2.3, 0.12, 0.25, 0.08, 0.06)],
                  "vidrio": [(0.1, 0.7, 0.72, 0.3, 0.28), (0.4, 0.7, 0.85, 0.3, 0.2), (0.55, 0.68, 0.7, 0.3, 0.28)]},
    "Prototipo": {"radio": 0.35, "trocha": 0.85, "ejeD": 1.5, "ejeT": -1.4, "volante": (0.3, 0.7, 0.1),
                  "carroceria": [(-2.3, 0.12, 0.85, 0.98, 0.95), (-1.3, 0.1, 0.9, 1.0, 0.9),
                                 (0.0, 0.1, 0.62, 1.0, 0.9), (1.6, 0.1, 0.5, 1.0, 0.9),
                                 (2.4, 0.12, 0.28, 0.95, 0.85)],
                  "vidrio": [(-0.8, 0.62, 0.9, 0.55, 0.5), (-0.2, 0.62, 1.1, 0.6, 0.42), (0.8, 0.6, 0.65, 0.6, 0.55)]},
    "Clasico": {"radio": 0.31, "trocha": 0.74, "ejeD": 1.3, "ejeT": -1.25, "volante": (-0.35, 1.0, 0.55),
                "carroceria": [(-2.3, 0.3, 0.9, 0.82, 0.8), (-2.1, 0.25, 0.95, 0.84, 0.82),
                               (1.9, 0.25, 0.88, 0.84, 0.82), (2.2, 0.3, 0.78, 0.82, 0.8)],
                "vidrio": [(-1.4, 0.95, 1.0, 0.80, 0.78), (-1.1, 0.95, 1.45, 0.80, 0.70), (0.5, 0.95, 1.45, 0.80, 0.70),
                           (1.0, 0.93, 0.96, 0.82, 0.80)]},
}
ANCHO_RUEDA = {"Berlina": 0.25, "Cupe": 0.3, "Monoplaza": 0.35, "Prototipo": 0.32, "Clasico": 0.22}
# The tail of each shell with its wing, fin or bumper: (highest y, rearmost z).
# The rear-view camera stands just behind and above it, so the car itself
# never blocks the view backwards.
COLA = {"Berlina": (1.005, -2.2), "Cupe": (1.11, -2.3), "Monoplaza": (0.945, -2.125), "Prototipo": (1.1, -2.375),
        "Clasico": (0.41, -2.4)}

# The driver figure (scenes/PlantillasAutos.cpp), in its own frame at scale 1:
# hands at the wheel rim, the helmet's top and centre, the eyes.
FIGURA_MANOS = (0.55, 0.425)     # y, z of the hands
FIGURA_CASCO_TOPE = 1.02         # y of the helmet's top
FIGURA_CASCO = (0.84, -0.03)     # y, z of the helmet's centre
FIGURA_OJOS = (0.86, 0.08)       # y, z of the eyes
# The onboard camera sits a little above and behind the eyes, at the back of
# the helmet, so the view passes over the steering wheel's rim and the wheel
# only fills the bottom of the picture.
FIGURA_CAMARA = (0.95, -0.12)    # y, z of the onboard camera
HOLGURA_TECHO = 0.05             # helmet clearance under a roof, metres

# The car template's suspension (scenes/PlantillasAutos.cpp): travel and rest
# point, so a wheel rests `RECORRIDO * (1 - REPOSO)` below its mount.
RECORRIDO = 0.2
REPOSO = 0.5

# --- Categories ---

CATEGORIAS = [
    # json, display name, rolling start, heats, model prefabs in turn, car count, price range per tier, average speed (m/s)
    {"json": "QX2023", "categoria": "Copa QX 2023", "movimiento": False, "series": 1,
     "modelos": ["QXCardal", "QXToro", "QXVentisca", "QXQuillen", "QXSerrana", "QXLince"],
     "cantidad": 42, "precios": [(800, 3500), (4000, 8500), (9000, 15000)], "velocidad": 38.0},
    {"json": "TP2023", "categoria": "Turismo Pista 2023", "movimiento": True, "series": 1,
     "modelos": ["TPCardal", "TPToro", "TPLince", "TPMirasol"],
     "cantidad": 24, "precios": [(1500, 5000), (6000, 12000), (13000, 20000)], "velocidad": 34.5},
    {"json": "LeyendasQX", "categoria": "Leyendas QX", "movimiento": False, "series": 1,
     "modelos": ["LeyendaCardal", "LeyendaToro", "LeyendaVentisca"],
     "cantidad": 9, "precios": [(4000, 10000), (12000, 20000), (22000, 30000)], "velocidad": 32.0},
]

# The stored default player car is "115QX2023", and a new championship with no
# stored car index takes index 37: they are the same entry, so a fresh install
# races the same car everywhere.
AUTO_BASE = "115QX2023"
INDICE_AUTO_BASE = 37

# Prices pinned by design: a few QX cars within the starting 500 (the base
# car among them), and one entry car each for rolling starts and legends
# mode within reach of a few race prizes.
PRECIOS_FIJOS = {
    "QX2023": {2: 300, 13: 450, 20: 500, INDICE_AUTO_BASE: 400},
    "TP2023": {3: 900},
    "LeyendasQX": {0: 2000},
}

NOMBRES = [
    "Baltasar", "Ciriaco", "Eulogio", "Fermín", "Gaspar", "Hilario", "Isidro", "Jacinto", "Leandro",
    "Maximino", "Nicanor", "Octavio", "Pascual", "Remigio", "Saturnino", "Teodoro", "Ulises", "Valentín",
    "Wenceslao", "Zacarías", "Agustina", "Belén", "Candela", "Delfina", "Emilia", "Florencia", "Guadalupe",
    "Jazmín", "Renata", "Milagros", "Anselmo", "Bautista", "Crisanto", "Dalmiro", "Evaristo", "Froilán",
    "Isaura", "Jimena", "Lorenzo", "Marcial", "Nazareno", "Osvaldo", "Patricio", "Rufino", "Salustiano", "Tobías",
]
APELLIDOS = [
    "Albarracín", "Echagüe", "Quirós", "Santillana", "Barrionuevo", "Villafañe", "Olmedo", "Carrizal",
    "Zabaleta", "Iturbide", "Maldonel", "Cabrales", "Ferreyral", "Gaitano", "Ibarrola", "Lucerna",
    "Montielo", "Ojedal", "Paredón", "Quintanar", "Rojales", "Tapiales", "Urquijo", "Zarateña",
    "Arcediano", "Bustamante", "Calvetti", "Durañona", "Etcheverz", "Fontanela", "Goicoa", "Hualpa",
    "Larrechea", "Mazzarino", "Noguerol", "Orellano", "Peñaloza", "Rivadeo", "Sarandí", "Toledano",
]
COLORES = ["#C81E1E", "#1E50C8", "#F0C814", "#14A050", "#F07814", "#7814C8", "#E6E6E6", "#282828",
           "#14B4C8", "#C81478"]

CASCOS = [
    ("Casco Clásico Blanco", "CascoBlanco", 0), ("Casco Rayo Rojo", "CascoRayoRojo", 150),
    ("Casco Pampa Azul", "CascoPampaAzul", 250), ("Casco Ajedrez", "CascoAjedrez", 400),
    ("Casco Cóndor", "CascoCondor", 600), ("Casco Llamas Naranja", "CascoLlamas", 800),
    ("Casco Celeste y Blanco", "CascoCeleste", 1000), ("Casco Carbono", "CascoCarbono", 1500),
    ("Casco Dorado", "CascoDorado", 2500), ("Casco Noche", "CascoNoche", 1200),
]
BUZOS = [
    ("Buzo Básico Gris", "BuzoGris", 0), ("Buzo Rojo Fuego", "BuzoRojo", 200),
    ("Buzo Azul Marino", "BuzoAzul", 300), ("Buzo Verde Pista", "BuzoVerde", 450),
    ("Buzo Amarillo Sol", "BuzoAmarillo", 600), ("Buzo Franjas", "BuzoFranjas", 900),
    ("Buzo Blanco Campeón", "BuzoBlanco", 1200), ("Buzo Negro Carbono", "BuzoNegro", 1800),
    ("Buzo Dorado", "BuzoDorado", 3000), ("Buzo Naranja", "BuzoNaranja", 700),
]

# Names that appear in the lap records besides the category's drivers.
NOMBRES_RECORDS = [
    "R. Etchart", "M. Goñi Ferrer", "Lisandro Acuña", "T. Valdivieso", "Abril Sanmartino",
    "Hugo Perlotti", "C. Irigoyen Paz", "E. Bordenave", "Norberto Caffarone", "J. P. Alzamora",
]


def redondear(x, decimales=3):
    return round(x, decimales)


def nombres_pilotos(rng, cantidad, usados, cuenta):
    """Distinct driver names; no first name or surname more than twice in the game."""
    combinaciones = [(n, a) for n in NOMBRES for a in APELLIDOS]
    rng.shuffle(combinaciones)
    salida = []
    for n, a in combinaciones:
        if len(salida) == cantidad:
            break
        completo = n + " " + a
        if completo in usados or cuenta[n] >= 2 or cuenta[a] >= 2:
            continue
        usados.add(completo)
        cuenta[n] += 1
        cuenta[a] += 1
        salida.append(completo)
    assert len(salida) == cantidad, "faltan nombres"
    return salida


def numeros(rng, cantidad, fijo=None):
    """Distinct racing numbers 1..199; fijo = (index, number) pins one."""
    pool = list(range(1, 200))
    if fijo:
        pool.remove(fijo[1])
    rng.shuffle(pool)
    elegidos = pool[:cantidad]
    if fijo:
        elegidos[fijo[0]] = fijo[1]
    return elegidos


def autos_de(cat, rng, usados, cuenta):
    n = cat["cantidad"]
    fijo = (INDICE_AUTO_BASE, 115) if cat["json"] == "QX2023" else None
    nums = numeros(rng, n, fijo)
    pilotos = nombres_pilotos(rng, n, usados, cuenta)
    autos = []
    for i in range(n):
        prefab = cat["modelos"][i % len(cat["modelos"])]
        marca = MARCAS[MODELOS[prefab][0]]
        bajo, alto = cat["precios"][MODELOS[prefab][1]]
        precio = int(round(rng.uniform(bajo, alto) / 50.0)) * 50
        precio = PRECIOS_FIJOS.get(cat["json"], {}).get(i, precio)
        numero = str(nums[i])
        autos.append({
            "marca": marca,
            "nombre": pilotos[i],
            "numero": numero,
            "paint": "Pintura" + numero,
            "id": numero + cat["json"],
            "prefab": prefab,
            "color": COLORES[i % len(COLORES)],
            "precio": precio,
        })
    return autos


# Body shell of each car model: the open-wheel and prototype shapes for the QX
# cup, saloons and coupés for the touring cars, the classic for the legends.
CARROCERIAS = {
    "QXCardal": "Monoplaza", "QXToro": "Prototipo", "QXVentisca": "Monoplaza",
    "QXQuillen": "Prototipo", "QXSerrana": "Monoplaza", "QXLince": "Prototipo",
    "TPCardal": "Berlina", "TPToro": "Cupe", "TPLince": "Berlina", "TPMirasol": "Cupe",
    "LeyendaCardal": "Clasico", "LeyendaToro": "Clasico", "LeyendaVentisca": "Clasico",
}

# Centre of mass per category: height and the front axle's share of the weight.
MASA = {"QX": (0.28, 0.45), "TP": (0.36, 0.60), "Leyenda": (0.40, 0.50)}
MONOPLAZA_ALTURA_COM = 0.24
# The reached top speed falls a little short of the drag's terminal speed
# (bearings, tyre slip): the power is worked out for this much more.
MARGEN_VELOCIDAD = 1.02
G = 9.81
GAME_POR_MS = 3.6 * 0.65  # the game's speed unit per m/s


def familia(prefab):
    return "QX" if prefab.startswith("QX") else ("TP" if prefab.startswith("TP") else "Leyenda")


def seccion_en(secciones, z):
    """The (bottom, top, bottom half width, top half width) of a loft at z; None outside it."""
    for a, b in zip(secciones, secciones[1:]):
        if a[0] <= z <= b[0]:
            t = (z - a[0]) / (b[0] - a[0]) if b[0] > a[0] else 0.0
            return tuple(a[i] + (b[i] - a[i]) * t for i in range(1, 5))
    return None


def piloto_en(forma):
    """Driver pose (x, y, z, scale): hands at the wheel, on its side; under a
    roof the helmet clears it, scaled down where the cockpit is too low."""
    vx, vy, vz = forma["volante"]
    abierto = abs(vx) < 0.05  # a single-seater sits on the centre line, open to the sky
    s = 1.0
    for _ in range(3):
        z = vz - FIGURA_MANOS[1] * s - 0.03
        piso = seccion_en(forma["carroceria"], z)[0] + 0.02
        y = max(piso, vy - FIGURA_MANOS[0] * s)
        if not abierto:
            techo = seccion_en(forma["vidrio"], z + FIGURA_CASCO[1] * s)[1]
            tope = techo - HOLGURA_TECHO - FIGURA_CASCO_TOPE * s
            if tope < piso:
                s = min(1.0, (techo - HOLGURA_TECHO - piso) / FIGURA_CASCO_TOPE)
                y = piso
            else:
                y = min(y, tope)
    return (0.0 if abierto else vx, y, z, s)


def fisica(prefab):
    """Power, drag, brake torque and front brake share from the tier's targets."""
    (_, tier, peso, delantera, _, _, _, _, _) = MODELOS[prefab]
    vmax, t100, _, _, frenada = OBJETIVOS[familia(prefab)][tier]
    forma = CARCASAS[CARROCERIAS[prefab]]
    r = forma["radio"]
    # Linear drag: v(t) = vt (1 - e^(-c t)), so the drag follows from the
    # terminal speed and the time to 100 km/h, and the drive from both.
    vt = vmax / GAME_POR_MS * MARGEN_VELOCIDAD
    c = -math.log(1.0 - (100.0 / 3.6) / vt) / t100
    potencia = c * vt * peso * r / 2.0
    # Brakes share the torque as the axles share the weight while braking, so
    # both axles use the same part of their grip and neither locks first.
    altura, reparto_peso = MASA[familia(prefab)]
    batalla = forma["ejeD"] - forma["ejeT"]
    delante = min(0.75, reparto_peso + frenada * altura / (G * batalla))
    torque = peso * frenada * r / (2.0 * (delante + (1.0 - delante)))
    return int(round(potencia)), redondear(c), int(round(torque / 10.0)) * 10, redondear(delante, 2)


def definicion(prefab, ia):
    (marca, tier, peso, delantera, cambios, sonido, aleron, grip, frenoia) = MODELOS[prefab]
    fam = familia(prefab)
    vmax, _, lateral, frontal, _ = OBJETIVOS[fam][tier]
    carcasa = CARROCERIAS[prefab]
    forma = CARCASAS[carcasa]
    potencia, drag, freno, reparto = fisica(prefab)
    # Gear i reaches the rev cut at a growing share of the top speed.
    cuotas = {4: [0.42, 0.62, 0.82], 5: [0.36, 0.52, 0.68, 0.84], 6: [0.30, 0.45, 0.59, 0.72, 0.86]}[cambios]
    leyenda = fam == "Leyenda"
    corte = 7000 if leyenda else 8200

    # Geometry from the shell.
    radio = forma["radio"]
    trocha = forma["trocha"]
    monta = radio + RECORRIDO * (1.0 - REPOSO)  # mount height: the wheel rests on the ground at the shell's wheel
    cuerpo = forma["carroceria"] + forma["vidrio"]
    zs = [x[0] for x in forma["carroceria"]]
    abajo = min(x[1] for x in forma["carroceria"])
    arriba = max(x[2] for x in cuerpo)
    medio_ancho = max(max(x[3], x[4]) for x in cuerpo)
    if abs(forma["volante"][0]) < 0.05:  # bare wheels stand out of the body
        medio_ancho = max(medio_ancho, trocha + ANCHO_RUEDA[carcasa] / 2.0)
    fondo = max(abajo, 0.18)  # the box stays clear of the ground with the springs compressed
    px, py, pz, escala = piloto_en(forma)
    altura_com, reparto_peso = MASA[fam]
    if carcasa == "Monoplaza":
        altura_com = MONOPLAZA_ALTURA_COM
    batalla = forma["ejeD"] - forma["ejeT"]
    com_z = forma["ejeT"] + reparto_peso * batalla
    # A rear-driven car is lively at the limit, a front-driven one stable.
    lat_d, lat_t = lateral, lateral + (0.05 if delantera else -0.05)
    fr_d, fr_t = frontal, frontal + 0.06
    R = redondear

    d = {}
    d["autoNombre"] = carcasa
    d["peso"] = peso
    d["cambios"] = cambios
    d["velocidadCambios"] = [int(round(vmax * c)) for c in cuotas]
    d["cambioUpRPM"] = corte - 400
    d["cambioDownRPM"] = int(corte * 0.55)
    d["corteRPM"] = corte
    d["minimasRPM"] = 1000
    d["traccionDelantera"] = delantera
    d["velocidadMaxima"] = vmax
    d["potencia"] = potencia
    d["torqueFreno"] = freno
    d["drag"] = drag
    d["repartoFrenadaDelantero"] = reparto
    if ia:
        factores = factores_ia()
        d["gripIA"] = redondear(grip * factores.get("gripIA", 1.0))
        d["frenoIA"] = redondear(frenoia * factores.get("frenoIA", 1.0))
    else:
        d["naftaMaxima"] = 100
        d["gastoNafta"] = 0.003 if not leyenda else 0.0035
    d["posicionCoM"] = [0.0, R(altura_com), R(com_z)]
    d["autoNombreSonido"] = sonido
    d["maxRPMSonido"] = corte
    d["alerones"] = [{"posicionAleron": [0.0, R(arriba + 0.1), R(zs[0] + 0.25)], "fuerzaAleron": aleron}] if aleron else []
    d["posicionPiloto"] = [R(px), R(py), R(pz)]
    d["rotacionPiloto"] = [0.0, 0.0, 0.0]
    d["tamañoPiloto"] = [R(escala), R(escala), R(escala)]
    if ia:
        lado = R(medio_ancho + 0.15)
        d["posicionSensorLatDIzq"] = [-lado, 0.5, R(forma["ejeD"])]
        d["posicionSensorLatTIzq"] = [-lado, 0.5, R(forma["ejeT"])]
        d["posicionSensorLatDDer"] = [lado, 0.5, R(forma["ejeD"])]
        d["posicionSensorLatTDer"] = [lado, 0.5, R(forma["ejeT"])]
    else:
        d["posicionCamAfuera"] = [0.0, R(arriba + 1.2), R(forma["ejeT"] - 4.8)]
        d["rotacionCamAfuera"] = [9.0, 0.0, 0.0]
        d["posicionCamOnboard"] = [R(px), R(py + FIGURA_CAMARA[0] * escala), R(pz + FIGURA_CAMARA[1] * escala)]
        d["rotacionCamOnboard"] = [3.0, 0.0, 0.0]
        capo = seccion_en(forma["carroceria"], forma["ejeD"] - 0.3)[1]
        d["posicionCamCapo"] = [0.0, R(capo + 0.3), R(forma["ejeD"] - 0.3)]
        d["rotacionCamCapo"] = [3.0, 0.0, 0.0]
        # Behind the tail at about the height of the driver's eyes, above
        # any wing, looking back and slightly down at the track.
        cola_y, cola_z = COLA[carcasa]
        d["posicionCamReversa"] = [0.0, R(max(py + FIGURA_OJOS[0] * escala, cola_y) + 0.15), R(cola_z - 0.1)]
        d["rotacionCamReversa"] = [3.0, 180.0, 0.0]
    d["tamañoCollider"] = [R(2 * medio_ancho), R(arriba - fondo), R(zs[-1] - zs[0])]
    d["posicionCollider"] = [0.0, R((arriba + fondo) / 2.0), R((zs[-1] + zs[0]) / 2.0)]
    d["posicionSensor"] = [0.0, 0.5, 0.0]
    d["carcasa3D"] = "Carcasa" + prefab
    d["posicionCarcasa3D"] = [0.0, 0.0, 0.0]
    d["rotacionCarcasa3D"] = [0.0, 0.0, 0.0]
    d["tamañoCarcasa3D"] = [1.0, 1.0, 1.0]
    d["posicionRuedaDD"] = [R(trocha), R(monta), R(forma["ejeD"])]
    d["posicionRuedaDI"] = [R(-trocha), R(monta), R(forma["ejeD"])]
    d["posicionRuedaTD"] = [R(trocha), R(monta), R(forma["ejeT"])]
    d["posicionRuedaTI"] = [R(-trocha), R(monta), R(forma["ejeT"])]
    d["radioRuedaDD"] = radio
    d["radioRuedaDI"] = radio
    d["radioRuedaTD"] = radio
    d["radioRuedaTI"] = radio
    d["stifnessLatRuedaDD"] = R(lat_d)
    d["stifnessLatRuedaDI"] = R(lat_d)
    d["stifnessLatRuedaTD"] = R(lat_t)
    d["stifnessLatRuedaTI"] = R(lat_t)
    d["stifnessFrontRuedaDD"] = R(fr_d)
    d["stifnessFrontRuedaDI"] = R(fr_d)
    d["stifnessFrontRuedaTD"] = R(fr_t)
    d["stifnessFrontRuedaTI"] = R(fr_t)
    return d


def contenido():
    """Every file as (relative path, JSON object)."""
    rng = random.Random(20231115)
    archivos = []
    usados = set()                  # full driver names given so far
    cuenta = collections.Counter()  # uses of each first name and surname
    listas = {}

    archivos.append(("VORCategorias.json", {"categorias": [
        {"categoria": c["categoria"], "autos": c["cantidad"], "activo": 1, "largadaMovimiento": c["movimiento"],
         "cantidadSeries": c["series"], "json": c["json"], "carrerasActivadas": True}
        for c in CATEGORIAS]}))

    for c in CATEGORIAS:
        listas[c["json"]] = autos_de(c, rng, usados, cuenta)
        archivos.append((os.path.join("Autos", c["json"] + ".json"), {"autos": listas[c["json"]]}))

    archivos.append(("VORCircuitos.json", {"circuitos": [
        {"nombre": n, "provincia": p, "pais": pa, "longitud": lon, "key": k, "precio": pr, "activado": a}
        for (k, n, p, pa, lon, pr, a, _) in CIRCUITOS]}))

    archivos.append(("VORPiloto.json", {
        "ropa": [{"nombre": n, "paint": p, "precio": pr} for (n, p, pr) in BUZOS],
        "cascos": [{"nombre": n, "paint": p, "precio": pr} for (n, p, pr) in CASCOS],
    }))

    # Reference times for every category on every track (inactive ones too,
    # so a track switched on later already has them): the AI's own lap times
    # at the lowest and highest difficulty, as tools/calibracion measured them;
    # an estimate from the track's length where nothing was measured.
    medidos = calibracion()
    def ritmo(c, k, lon, trazado):
        m = medidos.get(c["json"], {}).get(k)
        if m:
            return m["baja"], m["alta"]
        alta = lon / c["velocidad"] * trazado
        return alta * 1.12, alta
    for c in CATEGORIAS:
        tiempos = []
        for (k, _, _, _, lon, _, _, trazado) in CIRCUITOS:
            baja, alta = ritmo(c, k, lon, trazado)
            tiempos.append({"circuito": k, "tiempoDificultadBaja": redondear(baja),
                            "tiempoDificultadAlta": redondear(alta)})
        archivos.append((os.path.join("Tiempos referencia", c["json"] + ".json"), {"tiempos": tiempos}))

    # Lap records: on each track the fastest laps of every category, each at
    # its own category's pace (around the AI's lap at the highest difficulty,
    # the best ones a little quicker, the slowest within reach of a good
    # player). Every row is a literal name, so the board names all of them
    # whatever category is chosen: three drivers of the category and a guest.
    rr = random.Random(20270103)  # its own generator: the records do not move when the car lists do
    for (k, _, _, _, lon, _, _, trazado) in CIRCUITOS:
        filas = []
        invitados = rr.sample(NOMBRES_RECORDS, len(CATEGORIAS))
        for c, invitado in zip(CATEGORIAS, invitados):
            _, alta = ritmo(c, k, lon, trazado)
            quienes = [a["nombre"] for a in rr.sample(listas[c["json"]], 3)] + [invitado]
            for quien, factor in zip(quienes, (0.985, 1.0, 1.02, 1.045)):
                filas.append({"tiempo": redondear(alta * factor * rr.uniform(0.997, 1.003)), "id": "VORName" + quien})
        rr.shuffle(filas)
        archivos.append((os.path.join("Resultados reales", k + ".json"), {"clasificacion": filas}))

    for prefab in MODELOS:
        archivos.append((os.path.join("Auto", "Jugador", prefab + ".json"), definicion(prefab, False)))
        archivos.append((os.path.join("Auto", "IA", prefab + ".json"), definicion(prefab, True)))
    return archivos


def factores_ia():
    """Multipliers of every AI car's cornering and braking factors, tuned on track (tools/calibracion)."""
    ruta = os.path.join(os.path.dirname(os.path.abspath(__file__)), "calibracion", "factores_ia.json")
    try:
        with open(ruta, encoding="utf-8") as f:
            return json.load(f)
    except OSError:
        return {}


def calibracion():
    """AI lap times per category and track written by tools/calibracion (build/calibrar_ia)."""
    ruta = os.path.join(os.path.dirname(os.path.abspath(__file__)), "calibracion", "tiempos_ia.json")
    try:
        with open(ruta, encoding="utf-8") as f:
            return json.load(f)["tiempos"]
    except OSError:
        return {}


def texto(obj):
    return json.dumps(obj, ensure_ascii=False, indent=2) + "\n"


def main(argv):
    comprobar = "--comprobar" in argv
    distintos = []
    for ruta, obj in contenido():
        destino = os.path.normpath(os.path.join(RAIZ, ruta))
        nuevo = texto(obj).encode("utf-8")
        if comprobar:
            try:
                with open(destino, "rb") as f:
                    if f.read() != nuevo:
                        distintos.append(ruta)
            except OSError:
                distintos.append(ruta)
            continue
        os.makedirs(os.path.dirname(destino), exist_ok=True)
        with open(destino, "wb") as f:
            f.write(nuevo)
    if comprobar and distintos:
        for r in distintos:
            print("distinto: " + r)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
