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

# Car models: prefab -> physical character. Values suit a raycast wheel model
# with torque per driven wheel in N·m, mass in kg and linear drag per second;
# the AI factors are 1 for a car that follows its markers exactly.
MODELOS = {
    # prefab: (marca, peso, potencia, freno, drag, delantera, cambios, vmax, sonido, aleron, gripIA, frenoIA)
    "QXCardal": ("Cardal", 1080, 900, 3600, 0.080, False, 6, 150, "V8", 900, 1.00, 1.00),
    "QXToro": ("Toro", 1100, 920, 3550, 0.081, False, 6, 151, "V8", 880, 0.99, 1.00),
    "QXVentisca": ("Ventisca", 1070, 880, 3650, 0.079, False, 6, 149, "V6", 920, 1.01, 0.99),
    "QXQuillen": ("Quillen", 1090, 905, 3600, 0.080, False, 6, 150, "V6", 900, 1.00, 1.01),
    "QXSerrana": ("Serrana", 1085, 895, 3620, 0.080, False, 6, 150, "V8", 910, 1.00, 1.00),
    "QXLince": ("Lince", 1075, 890, 3580, 0.079, False, 6, 149, "L4", 890, 1.01, 1.00),
    "TPCardal": ("Cardal", 1180, 760, 3300, 0.085, True, 6, 138, "L4", 500, 0.96, 0.98),
    "TPToro": ("Toro", 1200, 780, 3250, 0.086, True, 6, 139, "L4", 480, 0.95, 0.99),
    "TPLince": ("Lince", 1170, 750, 3350, 0.084, True, 6, 137, "L4", 520, 0.97, 0.98),
    "TPMirasol": ("Mirasol", 1190, 770, 3300, 0.085, True, 6, 138, "V6", 500, 0.96, 0.97),
    "LeyendaCardal": ("Cardal", 1260, 820, 2900, 0.090, False, 4, 135, "V8", 0, 0.92, 0.94),
    "LeyendaToro": ("Toro", 1290, 840, 2850, 0.092, False, 4, 136, "V8", 0, 0.91, 0.93),
    "LeyendaVentisca": ("Ventisca", 1240, 800, 2950, 0.089, False, 5, 134, "V6", 0, 0.93, 0.95),
}

# --- Categories ---

CATEGORIAS = [
    # json, display name, rolling start, heats, model prefabs in turn, car count, price range, average speed (m/s)
    {"json": "QX2023", "categoria": "Copa QX 2023", "movimiento": False, "series": 1,
     "modelos": ["QXCardal", "QXToro", "QXVentisca", "QXQuillen", "QXSerrana", "QXLince"],
     "cantidad": 42, "precios": (800, 15000), "velocidad": 38.0},
    {"json": "TP2023", "categoria": "Turismo Pista 2023", "movimiento": True, "series": 1,
     "modelos": ["TPCardal", "TPToro", "TPLince", "TPMirasol"],
     "cantidad": 24, "precios": (1500, 20000), "velocidad": 34.5},
    {"json": "LeyendasQX", "categoria": "Leyendas QX", "movimiento": False, "series": 1,
     "modelos": ["LeyendaCardal", "LeyendaToro", "LeyendaVentisca"],
     "cantidad": 9, "precios": (4000, 30000), "velocidad": 32.0},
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
    "QX2023": {5: 300, 12: 450, 23: 500, INDICE_AUTO_BASE: 400},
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
    bajo, alto = cat["precios"]
    autos = []
    for i in range(n):
        prefab = cat["modelos"][i % len(cat["modelos"])]
        marca = MARCAS[MODELOS[prefab][0]]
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


def definicion(prefab, ia):
    (marca, peso, potencia, freno, drag, delantera, cambios, vmax, sonido, aleron, grip, frenoia) = MODELOS[prefab]
    # Gear i reaches the rev cut at a growing share of the top speed.
    cuotas = {4: [0.42, 0.62, 0.82], 5: [0.36, 0.52, 0.68, 0.84], 6: [0.30, 0.45, 0.59, 0.72, 0.86]}[cambios]
    leyenda = prefab.startswith("Leyenda")
    corte = 7000 if leyenda else 8200
    ancho = 0.78 if prefab.startswith("TP") else 0.80
    batalla = 1.30 if not leyenda else 1.25
    radio_d = 0.33
    radio_t = 0.34 if not prefab.startswith("TP") else 0.33
    lat_d, lat_t = (1.45, 1.55) if not prefab.startswith("TP") else (1.55, 1.45)
    if leyenda:
        lat_d, lat_t = 1.30, 1.35
    d = {}
    d["autoNombre"] = CARROCERIAS[prefab]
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
    d["repartoFrenadaDelantero"] = 0.62 if delantera else 0.58
    if ia:
        factores = factores_ia()
        d["gripIA"] = redondear(grip * factores.get("gripIA", 1.0))
        d["frenoIA"] = redondear(frenoia * factores.get("frenoIA", 1.0))
    else:
        d["naftaMaxima"] = 100
        d["gastoNafta"] = 0.003 if not leyenda else 0.0035
    d["posicionCoM"] = [0.0, 0.32, 0.08 if delantera else -0.05]
    d["autoNombreSonido"] = sonido
    d["maxRPMSonido"] = corte
    d["alerones"] = [{"posicionAleron": [0.0, 0.95, -2.05], "fuerzaAleron": aleron}] if aleron else []
    d["posicionPiloto"] = [-0.36, 0.42, -0.25]
    d["rotacionPiloto"] = [0.0, 0.0, 0.0]
    d["tamañoPiloto"] = [1.0, 1.0, 1.0]
    if ia:
        d["posicionSensorLatDIzq"] = [-0.95, 0.5, batalla]
        d["posicionSensorLatTIzq"] = [-0.95, 0.5, -batalla]
        d["posicionSensorLatDDer"] = [0.95, 0.5, batalla]
        d["posicionSensorLatTDer"] = [0.95, 0.5, -batalla]
    else:
        d["posicionCamAfuera"] = [0.0, 2.1, -6.2]
        d["rotacionCamAfuera"] = [9.0, 0.0, 0.0]
        d["posicionCamOnboard"] = [-0.36, 1.02, -0.22]
        d["rotacionCamOnboard"] = [4.0, 0.0, 0.0]
        d["posicionCamCapo"] = [0.0, 1.18, 0.95]
        d["rotacionCamCapo"] = [3.0, 0.0, 0.0]
        d["posicionCamReversa"] = [0.0, 1.15, -0.6]
        d["rotacionCamReversa"] = [0.0, 180.0, 0.0]
    d["tamañoCollider"] = [1.8, 1.15, 4.5 if not leyenda else 4.3]
    d["posicionCollider"] = [0.0, 0.72, 0.0]
    d["posicionSensor"] = [0.0, 0.5, 0.0]
    d["carcasa3D"] = "Carcasa" + prefab
    d["posicionCarcasa3D"] = [0.0, 0.0, 0.0]
    d["rotacionCarcasa3D"] = [0.0, 0.0, 0.0]
    d["tamañoCarcasa3D"] = [1.0, 1.0, 1.0]
    d["posicionRuedaDD"] = [ancho, 0.36, batalla]
    d["posicionRuedaDI"] = [-ancho, 0.36, batalla]
    d["posicionRuedaTD"] = [ancho, 0.37, -batalla]
    d["posicionRuedaTI"] = [-ancho, 0.37, -batalla]
    d["radioRuedaDD"] = radio_d
    d["radioRuedaDI"] = radio_d
    d["radioRuedaTD"] = radio_t
    d["radioRuedaTI"] = radio_t
    d["stifnessLatRuedaDD"] = lat_d
    d["stifnessLatRuedaDI"] = lat_d
    d["stifnessLatRuedaTD"] = lat_t
    d["stifnessLatRuedaTI"] = lat_t
    d["stifnessFrontRuedaDD"] = 1.6
    d["stifnessFrontRuedaDI"] = 1.6
    d["stifnessFrontRuedaTD"] = 1.7
    d["stifnessFrontRuedaTI"] = 1.7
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
