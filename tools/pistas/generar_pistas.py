#!/usr/bin/env python3
"""Genera las descripciones de las pistas y un dibujo de cada una vista desde arriba.

Lee los trazados de tools/pistas/trazados.json (puntos de control de la línea
central, ancho, lado de boxes, posición de la línea de largada), arma una
curva cerrada de Bezier cúbica que pasa por esos puntos, la escala para que
mida exactamente la longitud pedida y deriva de ella todo lo que la escena de
carrera necesita: muestras del asfalto con pianos y zonas de escape, la calle
de boxes, los lugares de boxes, de grilla y de largada en movimiento, la pose
de vuelta rápida, los volúmenes de cronometraje, los caminos de la IA con sus
marcadores de velocidad y las zonas de adelantamiento.

Salida:
  assets/Resources/Pistas/<key>.json   descripción de cada pista
  tools/pistas/vistas/<key>.png        dibujo de la pista desde arriba

Sólo biblioteca estándar; el resultado es el mismo en cada corrida.
Uso: python3 tools/pistas/generar_pistas.py [--control]
  --control  no escribe nada: falla si algún archivo generado cambiaría.
"""

import json
import math
import os
import struct
import sys
import zlib

RAIZ = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
TRAZADOS = os.path.join(RAIZ, "tools", "pistas", "trazados.json")
SALIDA_JSON = os.path.join(RAIZ, "assets", "Resources", "Pistas")
SALIDA_PNG = os.path.join(RAIZ, "tools", "pistas", "vistas")

# --- medidas comunes (metros) -------------------------------------------------
PASO_MUESTRA = 5.0          # separación de las muestras del asfalto
ANCHO_PIANO = 1.5           # ancho de un piano, desde el borde del asfalto
ESCAPE_PASTO = 10.0         # franja de pasto a cada lado
ESCAPE_GRAVA = 18.0         # cama de grava por fuera de las curvas
RADIO_PIANO = 220.0         # curvas más cerradas que esto llevan pianos
RADIO_CURVA = 500.0         # curvatura que ya cuenta como curva
RADIO_RAPIDA = 90.0         # curvas de radio mínimo mayor que esto son rápidas
ACEL_LATERAL = 14.0         # m/s² que aguanta un auto en curva (velocidad de los marcadores)
VEL_MAXIMA = 85.0           # m/s, tope de los marcadores de velocidad
FACTOR_VELOCIDAD = 3.6 * 0.65  # m/s a la unidad de velocidad del juego
PASO_NODOS = 16.0           # separación de los nodos de la línea de carrera
CARRIL_MEDIO = 4.0          # medio ancho de la calle de boxes
PLAYA_BOXES = 8.0           # ancho de la playa de boxes junto a la calle
SEPARACION_CARRIL = 8.0     # pasto entre el borde de la pista y la calle de boxes
ALTURA_CARRIL = 0.03        # la calle de boxes queda apenas sobre el pasto que cruza
CANT_BOXES = 24             # al menos 22 autos
CANT_GRILLA = 22
PASO_BOXES = 8.0
PASO_GRILLA = 8.0
PASO_MOVIMIENTO = 12.0
ALTURA_POSE = 0.5           # los autos aparecen medio metro sobre el suelo

# Posiciones a lo largo de la recta, en metros desde la línea (sentido de carrera).
S_CARRIL_DESVIO = (-160.0, -100.0)    # la calle de boxes se separa de la pista
S_CARRIL_UNION = (240.0, 340.0)       # y se vuelve a unir
S_ENTRADA_AUTOS = -175.0              # nodo de la línea de carrera donde la IA entra a boxes
S_PIT_ENTRY = -95.0
S_LIMITADOR_ON = -100.0
S_PRIMER_BOX = 20.0
S_GUARDAR = 16.0
S_NODO_CERO_BOXES = 214.0
S_LIMITADOR_OFF = 226.0
S_PIT_EXIT = 234.0
S_SALIDA_AUTOS = 318.0
S_ULTIMO_NODO_BOXES = 338.0
S_GRILLA = 12.0
S_MOVIMIENTO = 15.0
S_HOTLAP = -260.0
RECTA_ANTES = 180.0                   # largo mínimo de recta antes de la línea
RECTA_DESPUES = 360.0                 # y después

SUPERFICIES = {
    # clima: (color del pasto, color de la grava)
    "seco": ((0.42, 0.40, 0.22, 1.0), (0.78, 0.70, 0.52, 1.0)),
    "templado": ((0.25, 0.42, 0.18, 1.0), (0.74, 0.68, 0.56, 1.0)),
    "ventoso": ((0.33, 0.40, 0.25, 1.0), (0.70, 0.66, 0.58, 1.0)),
    "costero": ((0.30, 0.45, 0.22, 1.0), (0.86, 0.80, 0.64, 1.0)),
    "arido": ((0.55, 0.47, 0.30, 1.0), (0.72, 0.58, 0.42, 1.0)),
}


def r3(v):
    return round(v, 3)


# --- curva de Bezier ----------------------------------------------------------
def bezier(p0, p1, p2, p3, t):
    u = 1.0 - t
    a, b, c, d = u * u * u, 3 * u * u * t, 3 * u * t * t, t * t * t
    return (a * p0[0] + b * p1[0] + c * p2[0] + d * p3[0], a * p0[1] + b * p1[1] + c * p2[1] + d * p3[1])


def segmentos_catmull_rom(puntos):
    """Segmentos cúbicos (p0, c1, c2, p1) de la curva cerrada que pasa por los puntos."""
    n = len(puntos)
    segs = []
    for i in range(n):
        a, b, c, d = puntos[i - 1], puntos[i], puntos[(i + 1) % n], puntos[(i + 2) % n]
        c1 = (b[0] + (c[0] - a[0]) / 6.0, b[1] + (c[1] - a[1]) / 6.0)
        c2 = (c[0] - (d[0] - b[0]) / 6.0, c[1] - (d[1] - b[1]) / 6.0)
        segs.append((b, c1, c2, c))
    return segs


def partir(seg, t):
    """De Casteljau: el segmento partido en t."""
    p0, p1, p2, p3 = seg
    lerp = lambda a, b: (a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t)
    a, b, c = lerp(p0, p1), lerp(p1, p2), lerp(p2, p3)
    d, e = lerp(a, b), lerp(b, c)
    f = lerp(d, e)
    return (p0, a, d, f), (f, e, c, p3)


def largo_segmento(seg, pasos=400):
    total, prev = 0.0, seg[0]
    for k in range(1, pasos + 1):
        p = bezier(*seg, k / pasos)
        total += math.hypot(p[0] - prev[0], p[1] - prev[1])
        prev = p
    return total


def muestrear(segs, paso):
    """Puntos a igual distancia a lo largo de la curva cerrada, desde el inicio del primer segmento."""
    densos = []
    for seg in segs:
        for k in range(400):
            densos.append(bezier(*seg, k / 400))
    densos.append(segs[0][0])
    acum = [0.0]
    for i in range(1, len(densos)):
        acum.append(acum[-1] + math.hypot(densos[i][0] - densos[i - 1][0], densos[i][1] - densos[i - 1][1]))
    largo = acum[-1]
    n = int(round(largo / paso))
    salida, j = [], 0
    for i in range(n):
        s = largo * i / n
        while acum[j + 1] < s:
            j += 1
        f = (s - acum[j]) / (acum[j + 1] - acum[j])
        a, b = densos[j], densos[j + 1]
        salida.append((a[0] + (b[0] - a[0]) * f, a[1] + (b[1] - a[1]) * f))
    return salida, largo


# --- geometría a lo largo de la pista ------------------------------------------
class Eje:
    """La línea central muestreada cada metro, con rumbo, normal izquierda y curvatura."""

    def __init__(self, puntos, largo):
        self.p = puntos
        self.n = len(puntos)
        self.largo = largo
        self.ds = largo / self.n
        self.dir, self.izq, self.curv = [], [], []
        for i in range(self.n):
            a, b = self.p[i - 1], self.p[(i + 1) % self.n]
            dx, dz = b[0] - a[0], b[1] - a[1]
            m = math.hypot(dx, dz)
            self.dir.append((dx / m, dz / m))
            self.izq.append((-dz / m, dx / m))
        for i in range(self.n):
            a, b = self.dir[i - 1], self.dir[(i + 1) % self.n]
            ang = math.atan2(a[0] * b[1] - a[1] * b[0], a[0] * b[0] + a[1] * b[1])
            self.curv.append(ang / (2 * self.ds))  # positiva: curva a la izquierda
        self.suave = self.suavizar(self.curv, 25)

    def suavizar(self, v, media_ventana):
        k = int(media_ventana / self.ds)
        pesos = [math.exp(-0.5 * (j / (k / 2.0)) ** 2) for j in range(-k, k + 1)]
        tot = sum(pesos)
        return [sum(w * v[(i + j) % self.n] for w, j in zip(pesos, range(-k, k + 1))) / tot for i in range(self.n)]

    def indice(self, s):
        return int(round((s % self.largo) / self.ds)) % self.n

    def punto(self, s, lateral=0.0):
        i = self.indice(s)
        return (self.p[i][0] + self.izq[i][0] * lateral, self.p[i][1] + self.izq[i][1] * lateral)

    def rumbo(self, s):
        d = self.dir[self.indice(s)]
        return math.degrees(math.atan2(d[0], d[1]))


def suave_paso(a, b, x):
    t = min(max((x - a) / (b - a), 0.0), 1.0)
    return t * t * (3 - 2 * t)


def generar(traz):
    clave = traz["key"]
    puntos = [tuple(map(float, p)) for p in traz["puntos"]]
    # Escala: el largo crece en proporción exacta a la escala.
    largo0 = sum(largo_segmento(s) for s in segmentos_catmull_rom(puntos))
    esc = traz["longitud"] / largo0
    puntos = [(x * esc, z * esc) for x, z in puntos]
    segs = segmentos_catmull_rom(puntos)
    # La curva arranca en la línea de largada: se parte el tramo de la recta principal.
    antes, despues = partir(segs[1], traz["linea"])
    segs = [despues] + segs[2:] + segs[:1] + [antes]
    largo = sum(largo_segmento(s, 2000) for s in segs)
    pts, _ = muestrear(segs, 1.0)
    eje = Eje(pts, largo)
    ancho = float(traz["ancho"])
    medio = ancho / 2
    lado_boxes = 1.0 if traz["ladoBoxes"] == "izquierda" else -1.0

    # La recta principal tiene que alojar boxes, grilla y largada en movimiento.
    for s in range(int(-RECTA_ANTES), int(RECTA_DESPUES)):
        if abs(eje.curv[eje.indice(s)]) > 1.0 / 2000:
            raise SystemExit(f"{clave}: la recta principal no es recta a {s} m de la línea")

    # --- curvas ---------------------------------------------------------------
    curvas = []
    en_curva = [abs(k) > 1.0 / RADIO_CURVA for k in eje.suave]
    i0 = next(i for i in range(eje.n) if not en_curva[i])
    i = i0
    recorrido = 0
    while recorrido < eje.n:
        j = (i0 + recorrido) % eje.n
        if en_curva[j]:
            ini, pico, signo = j, j, 1 if eje.suave[j] > 0 else -1
            largo_c = 0
            while en_curva[(ini + largo_c) % eje.n] and largo_c < eje.n:
                k = (ini + largo_c) % eje.n
                if abs(eje.suave[k]) > abs(eje.suave[pico]):
                    pico = k
                largo_c += 1
            radio = 1.0 / abs(eje.suave[pico])
            curvas.append({"ini": ini * eje.ds, "fin": (ini + largo_c) * eje.ds, "pico": pico * eje.ds,
                           "radio": radio, "signo": signo})
            recorrido += largo_c
        else:
            recorrido += 1

    # --- muestras del asfalto ---------------------------------------------------
    n_m = int(round(largo / PASO_MUESTRA))
    paso = largo / n_m
    muestras = []
    for m in range(n_m):
        s = m * paso
        i = eje.indice(s)
        k = eje.suave[i]
        radio = 1.0 / max(abs(k), 1e-6)
        piano = any(c["radio"] < RADIO_PIANO and c["ini"] - 15 <= s <= c["fin"] + 15 for c in curvas)
        grava_fuera = any(c["ini"] - 20 <= s <= c["fin"] + 40 for c in curvas)
        signo = 0
        for c in curvas:
            if c["ini"] - 20 <= s <= c["fin"] + 40:
                signo = c["signo"]
        esc_izq = ESCAPE_GRAVA if (grava_fuera and signo < 0) else ESCAPE_PASTO
        esc_der = ESCAPE_GRAVA if (grava_fuera and signo > 0) else ESCAPE_PASTO
        # Por dentro de una curva el escape no puede cruzar el centro de giro.
        tope = max(0.6 * radio - medio, 2.0)
        if k > 0:
            esc_izq = min(esc_izq, tope)
        else:
            esc_der = min(esc_der, tope)
        muestras.append({
            "s": r3(s), "x": r3(eje.p[i][0]), "z": r3(eje.p[i][1]),
            "nx": round(eje.izq[i][0], 5), "nz": round(eje.izq[i][1], 5),
            "curvatura": round(k, 6),
            "pianoIzq": piano, "pianoDer": piano,
            "escapeIzq": r3(esc_izq), "escapeDer": r3(esc_der),
            "gravaIzq": bool(grava_fuera and signo < 0), "gravaDer": bool(grava_fuera and signo > 0),
        })

    # --- calle de boxes -------------------------------------------------------
    d_carril = medio + SEPARACION_CARRIL + CARRIL_MEDIO
    d_union = medio - CARRIL_MEDIO

    def desplazamiento_carril(s):
        a = suave_paso(S_CARRIL_DESVIO[0], S_CARRIL_DESVIO[1], s)
        b = 1.0 - suave_paso(S_CARRIL_UNION[0], S_CARRIL_UNION[1], s)
        return d_union + (d_carril - d_union) * min(a, b)

    carril = []
    s = S_CARRIL_DESVIO[0]
    while s <= S_CARRIL_UNION[1] + 1e-6:
        d = desplazamiento_carril(s)
        x, z = eje.punto(s, lado_boxes * d)
        i = eje.indice(s)
        playa = PLAYA_BOXES if S_PRIMER_BOX - 10 <= s <= S_PRIMER_BOX + (CANT_BOXES - 1) * PASO_BOXES + 10 else 0.0
        # Donde la calle todavía corre sobre la pista, su borde interior se corta en el borde del asfalto.
        interior = max(-CARRIL_MEDIO, medio - d)
        carril.append({"s": r3(s), "x": r3(x), "z": r3(z), "nx": round(eje.izq[i][0] * lado_boxes, 5),
                       "nz": round(eje.izq[i][1] * lado_boxes, 5), "medioAncho": CARRIL_MEDIO,
                       "interior": r3(interior), "playa": playa})
        s += PASO_MUESTRA

    def pose(s, lateral, altura=ALTURA_POSE, rumbo=None, cabeceo=0.0):
        x, z = eje.punto(s, lateral)
        return {"x": r3(x), "y": r3(altura), "z": r3(z), "rumbo": r3(eje.rumbo(s) if rumbo is None else rumbo),
                "cabeceo": r3(cabeceo)}

    boxes = [pose(S_PRIMER_BOX + i * PASO_BOXES, lado_boxes * (d_carril + CARRIL_MEDIO + PLAYA_BOXES / 2))
             for i in range(CANT_BOXES)]
    for b in boxes:
        b["y"] = r3(ALTURA_POSE + ALTURA_CARRIL)
    grilla = [pose(S_GRILLA + (CANT_GRILLA - 1 - i) * PASO_GRILLA, (3.0 if i % 2 == 0 else -3.0) * lado_boxes)
              for i in range(CANT_GRILLA)]
    filas = (CANT_GRILLA + 1) // 2
    movimiento = [pose(S_MOVIMIENTO + (filas - 1 - i // 2) * PASO_MOVIMIENTO, (2.5 if i % 2 == 0 else -2.5) * lado_boxes)
                  for i in range(CANT_GRILLA)]
    hotlap = pose(largo + S_HOTLAP, 0.0)
    # Cámara en vivo del lado opuesto a boxes, mirando la línea desde arriba.
    live_cam = pose(0.0, -lado_boxes * (medio + 30.0), 15.0, eje.rumbo(0.0) - lado_boxes * 90.0, 20.0)

    # --- línea de carrera -------------------------------------------------------
    lim = medio - 2.0
    n_nodos = int(round(largo / PASO_NODOS))
    paso_n = largo / n_nodos
    s_nodos = [(j + 0.5) * paso_n for j in range(n_nodos)]  # el nodo 0 es el primero pasada la línea

    def lateral_carrera(s):
        k = eje.suave[eje.indice(s)]
        return lim * max(-1.0, min(1.0, k * 150.0))

    nodos = []
    for s in s_nodos:
        x, z = eje.punto(s, lateral_carrera(s))
        nodos.append({"s": r3(s), "x": r3(x), "z": r3(z), "velocidad": 0.0, "tipo": "Fastline"})

    def nodo_en(s):
        s %= largo
        return min(range(n_nodos), key=lambda j: abs(((s_nodos[j] - s + largo / 2) % largo) - largo / 2))

    def primer_nodo_pasado(s):
        s %= largo
        return next((j for j in range(n_nodos) if s_nodos[j] > s), 0)

    for c in curvas:
        v = min(math.sqrt(ACEL_LATERAL * c["radio"]), VEL_MAXIMA) * FACTOR_VELOCIDAD
        # Un marcador al entrar a la curva y otro en el vértice, con la velocidad del vértice.
        entrada = (primer_nodo_pasado(c["ini"]) - 1) % n_nodos
        for j in {entrada, nodo_en(c["pico"])}:
            if nodos[j]["velocidad"] == 0.0 or nodos[j]["velocidad"] > v:
                nodos[j]["velocidad"] = round(v, 2)
    j_entrada = nodo_en(largo + S_ENTRADA_AUTOS)
    nodos[j_entrada]["tipo"] = "EntradaBox"

    # --- camino de boxes --------------------------------------------------------
    def nodo_carril(s, tipo="Pitlane"):
        x, z = eje.punto(s, lado_boxes * desplazamiento_carril(s))
        return {"s": r3(s), "x": r3(x), "z": r3(z), "velocidad": 0.0, "tipo": tipo}

    camino_boxes = [nodo_carril(S_NODO_CERO_BOXES), nodo_carril(S_LIMITADOR_OFF, "LimitadorOFF")]
    for s in (250.0, 270.0, 290.0, 306.0, S_ULTIMO_NODO_BOXES):
        camino_boxes.append(nodo_carril(s))
    id_entrada = len(camino_boxes)
    for s in (-150.0, -135.0, -118.0):
        camino_boxes.append(nodo_carril(s))
    camino_boxes.append(nodo_carril(S_LIMITADOR_ON, "LimitadorON"))
    s = S_LIMITADOR_ON + 16.0
    while s < S_NODO_CERO_BOXES - 8.0:
        camino_boxes.append(nodo_carril(s))
        s += 16.0

    # --- volúmenes ----------------------------------------------------------------
    volumenes = []

    def volumen(nombre, tag, s, lateral, ancho_v, alto, largo_v, ident=-1, adelantamiento=-1, centro_y=None):
        p = pose(s, lateral, alto / 2 if centro_y is None else centro_y)
        volumenes.append({"nombre": nombre, "tag": tag, "x": p["x"], "y": p["y"], "z": p["z"], "rumbo": p["rumbo"],
                          "ancho": r3(ancho_v), "alto": r3(alto), "largo": r3(largo_v), "id": ident,
                          "adelantamiento": adelantamiento})

    def a_traves(s, extra_boxes=False):
        """Centro lateral y ancho de un volumen que cruza la pista con sus escapes (y la calle de boxes)."""
        m = muestras[int(round((s % largo) / paso)) % n_m]
        izq = medio + m["escapeIzq"]
        der = medio + m["escapeDer"]
        if extra_boxes:
            if lado_boxes > 0:
                izq = max(izq, d_carril + CARRIL_MEDIO + 1.0)
            else:
                der = max(der, d_carril + CARRIL_MEDIO + 1.0)
        return (izq - der) / 2, izq + der

    lat, anc = a_traves(0.0, True)
    volumen("VOR_Start", "Untagged", 0.0, lat, anc, 8.0, 2.0)
    s_sec = [largo / 3.0, 2.0 * largo / 3.0]
    for nombre, s in zip(("VOR_Sec1", "VOR_Sec2"), s_sec):
        lat, anc = a_traves(s)
        volumen(nombre, "Untagged", s, lat, anc, 8.0, 2.0)
    ancho_carril = 2 * CARRIL_MEDIO + 2.0
    volumen("VOR_PitEntry", "Untagged", largo + S_PIT_ENTRY, lado_boxes * desplazamiento_carril(S_PIT_ENTRY),
            ancho_carril, 6.0, 2.0)
    volumen("VOR_PitExit", "Untagged", S_PIT_EXIT, lado_boxes * desplazamiento_carril(S_PIT_EXIT), ancho_carril, 6.0, 2.0)
    lat, anc = a_traves(1.0)
    volumen("VORWPLinea", "VORWPLinea", 1.0, lat, anc, 8.0, 1.5, ident=primer_nodo_pasado(1.0))
    volumen("VORWPSalidaBox", "VORWPSalidaBox", S_SALIDA_AUTOS, lado_boxes * desplazamiento_carril(S_SALIDA_AUTOS),
            ancho_carril, 6.0, 1.5, ident=primer_nodo_pasado(S_ULTIMO_NODO_BOXES + 4.0))
    volumen("VORWPGuardarAuto", "VORWPGuardarAuto", S_GUARDAR, lado_boxes * d_carril, ancho_carril, 6.0, 1.5)
    # Caja de parada: el lugar de boxes 0, donde arranca el jugador en práctica.
    pb = boxes[0]
    volumenes.append({"nombre": "ParadaBox", "tag": "ParadaBox", "x": pb["x"], "y": 1.5, "z": pb["z"],
                      "rumbo": pb["rumbo"], "ancho": 5.0, "alto": 3.0, "largo": 7.0, "id": -1, "adelantamiento": -1})
    # Fuera de pista: más allá del escape por fuera de las curvas rápidas.
    n_off = 0
    for c in curvas:
        if c["radio"] < RADIO_RAPIDA:
            continue
        n_off += 1
        s = c["ini"]
        k = 0
        while s < c["fin"] + 40:
            m = muestras[int(round((s % largo) / paso)) % n_m]
            fuera = -c["signo"]
            esc = m["escapeIzq"] if fuera > 0 else m["escapeDer"]
            volumen(f"VOR_OffTrack_{n_off}_{k}", "Untagged", s + 10.0, fuera * (medio + esc + 3.5), 5.0, 4.0, 22.0)
            s += 20.0
            k += 1
    # Zonas de adelantamiento: en cada recta larga, del lado de adentro de la curva que sigue.
    n_adel = 0
    tramos = sorted(curvas, key=lambda c: c["ini"])
    for a, b in zip(tramos, tramos[1:] + [dict(tramos[0], ini=tramos[0]["ini"] + largo)]):
        if b["ini"] - a["fin"] < 250.0:
            continue
        n_adel += 1
        s = a["fin"] + 0.6 * (b["ini"] - a["fin"])
        lat, anc = a_traves(s)
        lado = 0 if b["signo"] > 0 else 1  # Izquierda 0, Derecha 1
        volumen(f"Adelantamiento_{n_adel}", "Untagged", s, lat, anc, 8.0, 20.0, adelantamiento=lado)

    grava_color, pasto_color = SUPERFICIES[traz["clima"]][1], SUPERFICIES[traz["clima"]][0]
    superficies = [
        {"nombre": "Asfalto", "grip": 1.0, "resistencia": 0.0, "saltos": 0.0, "particulas": False,
         "colorParticulas": [0.2, 0.2, 0.2, 1.0], "valido": True},
        {"nombre": "Piano", "grip": 0.95, "resistencia": 0.02, "saltos": 1.2, "particulas": False,
         "colorParticulas": [0.8, 0.2, 0.2, 1.0], "valido": True},
        {"nombre": "Pasto", "grip": 0.55, "resistencia": 0.2, "saltos": 1.6, "particulas": True,
         "colorParticulas": list(pasto_color), "valido": False},
        {"nombre": "Grava", "grip": 0.4, "resistencia": 0.5, "saltos": 3.0, "particulas": True,
         "colorParticulas": list(grava_color), "valido": False},
    ]

    # Curva central para el camino de Bezier: arranca en la línea y va contra el sentido de carrera.
    contra = [(s[3], s[2], s[1], s[0]) for s in reversed(segs)]
    bez = []
    for sg in contra:
        for p in sg[:3]:
            bez.append({"x": round(p[0], 4), "z": round(p[1], 4)})

    # Controles: la pista no se pisa a sí misma y la calle de boxes queda libre.
    holgura = 1e9
    for a_i in range(0, n_m, 2):
        for b_i in range(a_i + 2, n_m, 2):
            sep = min(abs(muestras[a_i]["s"] - muestras[b_i]["s"]), largo - abs(muestras[a_i]["s"] - muestras[b_i]["s"]))
            if sep < 250.0:
                continue
            ma, mb = muestras[a_i], muestras[b_i]
            d = math.hypot(ma["x"] - mb["x"], ma["z"] - mb["z"])
            need = 2 * medio + max(ma["escapeIzq"], ma["escapeDer"]) + max(mb["escapeIzq"], mb["escapeDer"])
            holgura = min(holgura, d - need)
    if holgura < 4.0:
        raise SystemExit(f"{clave}: dos tramos de pista quedan a {holgura:.1f} m de pisarse")

    desc = {
        "key": clave,
        "nombre": traz["nombre"],
        "longitud": float(traz["longitud"]),
        "longitudGenerada": round(largo, 2),
        "anchoPista": ancho,
        "ladoBoxes": int(lado_boxes),
        "alturaCarril": ALTURA_CARRIL,
        "waypointLargada": primer_nodo_pasado(S_GRILLA + (CANT_GRILLA - 1) * PASO_GRILLA),
        "superficies": superficies,
        "bezierCentro": bez,
        "muestras": muestras,
        "carril": carril,
        "boxes": boxes,
        "grilla": grilla,
        "largadaMovimiento": movimiento,
        "hotlap": hotlap,
        "liveCam": live_cam,
        "fastline": nodos,
        "caminoBoxes": camino_boxes,
        "idEntradaBoxes": id_entrada,
        "volumenes": volumenes,
    }
    info = {"curvas": len(curvas), "rapidas": n_off, "nodos": n_nodos, "marcadores": sum(1 for n in nodos if n["velocidad"] > 0),
            "holgura": holgura}
    return desc, info


# --- dibujo -------------------------------------------------------------------
class Lienzo:
    def __init__(self, ancho, alto, fondo):
        self.w, self.h = ancho, alto
        self.px = bytearray(bytes(fondo) * (ancho * alto))

    def poner(self, x, y, color):
        if 0 <= x < self.w and 0 <= y < self.h:
            i = (y * self.w + x) * 3
            self.px[i:i + 3] = bytes(color)

    def poligono(self, pts, color):
        ys = [p[1] for p in pts]
        y0, y1 = max(int(math.floor(min(ys))), 0), min(int(math.ceil(max(ys))), self.h - 1)
        n = len(pts)
        for y in range(y0, y1 + 1):
            yc = y + 0.5
            xs = []
            for i in range(n):
                a, b = pts[i], pts[(i + 1) % n]
                if (a[1] <= yc < b[1]) or (b[1] <= yc < a[1]):
                    xs.append(a[0] + (yc - a[1]) * (b[0] - a[0]) / (b[1] - a[1]))
            xs.sort()
            for k in range(0, len(xs) - 1, 2):
                for x in range(max(int(math.ceil(xs[k] - 0.5)), 0), min(int(math.floor(xs[k + 1] - 0.5)), self.w - 1) + 1):
                    self.poner(x, y, color)

    def disco(self, cx, cy, r, color):
        for y in range(int(cy - r), int(cy + r) + 1):
            for x in range(int(cx - r), int(cx + r) + 1):
                if (x - cx) ** 2 + (y - cy) ** 2 <= r * r:
                    self.poner(x, y, color)

    def linea(self, a, b, color, grosor=1):
        pasos = int(max(abs(b[0] - a[0]), abs(b[1] - a[1]))) + 1
        for k in range(pasos + 1):
            t = k / pasos
            x, y = a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t
            if grosor <= 1:
                self.poner(int(x), int(y), color)
            else:
                self.disco(x, y, grosor / 2, color)

    def png(self):
        crudo = b"".join(b"\x00" + bytes(self.px[y * self.w * 3:(y + 1) * self.w * 3]) for y in range(self.h))

        def bloque(tipo, datos):
            c = struct.pack(">I", len(datos)) + tipo + datos
            return c + struct.pack(">I", zlib.crc32(tipo + datos) & 0xFFFFFFFF)

        return (b"\x89PNG\r\n\x1a\n" + bloque(b"IHDR", struct.pack(">IIBBBBB", self.w, self.h, 8, 2, 0, 0, 0)) +
                bloque(b"IDAT", zlib.compress(crudo, 9)) + bloque(b"IEND", b""))


def dibujar(desc):
    ms = desc["muestras"]
    xs = [m["x"] for m in ms] + [c["x"] for c in desc["carril"]]
    zs = [m["z"] for m in ms] + [c["z"] for c in desc["carril"]]
    margen = 60.0
    x0, x1, z0, z1 = min(xs) - margen, max(xs) + margen, min(zs) - margen, max(zs) + margen
    esc = 1000.0 / max(x1 - x0, z1 - z0)
    lz = Lienzo(int((x1 - x0) * esc) + 1, int((z1 - z0) * esc) + 1, (34, 60, 30))
    a_px = lambda x, z: ((x - x0) * esc, (z1 - z) * esc)
    medio = desc["anchoPista"] / 2
    n = len(ms)

    def banda(i, lado, d0, d1):
        a, b = ms[i], ms[(i + 1) % n]
        pa = lambda m, d: a_px(m["x"] + m["nx"] * d * lado, m["z"] + m["nz"] * d * lado)
        return [pa(a, d0), pa(b, d0), pa(b, d1), pa(a, d1)]

    colores = {"Pasto": (70, 120, 50), "Grava": (200, 180, 130), "Asfalto": (90, 90, 95), "Piano": (200, 40, 40)}
    for i in range(n):
        for lado, clave in ((1, "Izq"), (-1, "Der")):
            m = ms[i]
            borde = medio + (ANCHO_PIANO if m["piano" + clave] else 0.0)
            lz.poligono(banda(i, lado, borde, medio + m["escape" + clave]),
                        colores["Grava" if m["grava" + clave] else "Pasto"])
    for c in desc["carril"][:-1]:
        j = desc["carril"].index(c)
        a, b = c, desc["carril"][j + 1]
        pa = lambda m, d: a_px(m["x"] + m["nx"] * d, m["z"] + m["nz"] * d)
        lz.poligono([pa(a, a["interior"]), pa(b, b["interior"]), pa(b, b["medioAncho"] + b["playa"]),
                     pa(a, a["medioAncho"] + a["playa"])], (110, 110, 115))
    for i in range(n):
        lz.poligono(banda(i, 1, -medio, medio), colores["Asfalto"])
        for lado, clave in ((1, "Izq"), (-1, "Der")):
            if ms[i]["piano" + clave]:
                color = (220, 30, 30) if (i // 1) % 2 == 0 else (240, 240, 240)
                lz.poligono(banda(i, lado, medio, medio + ANCHO_PIANO), color)
    for v in desc["volumenes"]:
        rad = math.radians(v["rumbo"])
        f = (math.sin(rad), math.cos(rad))
        r = (math.cos(rad), -math.sin(rad))
        esq = []
        for sx, sz in ((-1, -1), (1, -1), (1, 1), (-1, 1)):
            esq.append(a_px(v["x"] + r[0] * sx * v["ancho"] / 2 + f[0] * sz * v["largo"] / 2,
                            v["z"] + r[1] * sx * v["ancho"] / 2 + f[1] * sz * v["largo"] / 2))
        if v["nombre"] == "VOR_Start":
            color = (255, 255, 255)
        elif v["nombre"].startswith("VOR_Sec"):
            color = (255, 220, 0)
        elif v["nombre"].startswith("VOR_OffTrack"):
            color = (230, 0, 230)
        elif v["nombre"].startswith("Adelantamiento"):
            color = (0, 200, 255)
        elif v["nombre"].startswith("VOR_Pit"):
            color = (255, 140, 0)
        else:
            continue
        for k in range(4):
            lz.linea(esq[k], esq[(k + 1) % 4], color, 2)
    fl = desc["fastline"]
    for j in range(len(fl)):
        lz.linea(a_px(fl[j]["x"], fl[j]["z"]), a_px(fl[j - 1]["x"], fl[j - 1]["z"]), (60, 140, 255))
    for nodo in fl:
        if nodo["velocidad"] > 0:
            lz.disco(*a_px(nodo["x"], nodo["z"]), 3, (255, 60, 60))
        if nodo["tipo"] == "EntradaBox":
            lz.disco(*a_px(nodo["x"], nodo["z"]), 4, (255, 140, 0))
    for nodo in desc["caminoBoxes"]:
        lz.disco(*a_px(nodo["x"], nodo["z"]), 2, (255, 200, 120))
    for p in desc["grilla"]:
        lz.disco(*a_px(p["x"], p["z"]), 2, (255, 255, 255))
    for p in desc["boxes"]:
        lz.disco(*a_px(p["x"], p["z"]), 2, (0, 255, 255))
    h = desc["hotlap"]
    lz.disco(*a_px(h["x"], h["z"]), 5, (255, 255, 0))
    # Flecha del sentido de carrera en la línea.
    m0, m4 = ms[0], ms[8]
    lz.linea(a_px(m0["x"], m0["z"]), a_px(m4["x"], m4["z"]), (0, 0, 0), 3)
    lz.disco(*a_px(m4["x"], m4["z"]), 5, (0, 0, 0))
    return lz.png()


def main():
    control = "--control" in sys.argv[1:]
    with open(TRAZADOS, encoding="utf-8") as f:
        trazados = json.load(f)["pistas"]
    os.makedirs(SALIDA_JSON, exist_ok=True)
    os.makedirs(SALIDA_PNG, exist_ok=True)
    distinto = []
    for traz in trazados:
        desc, info = generar(traz)
        texto = json.dumps(desc, ensure_ascii=False, indent=1) + "\n"
        imagen = dibujar(desc)
        for ruta, datos in ((os.path.join(SALIDA_JSON, traz["key"] + ".json"), texto.encode("utf-8")),
                            (os.path.join(SALIDA_PNG, traz["key"] + ".png"), imagen)):
            viejo = open(ruta, "rb").read() if os.path.exists(ruta) else None
            if viejo != datos:
                distinto.append(ruta)
                if not control:
                    with open(ruta, "wb") as f:
                        f.write(datos)
        print(f"{traz['key']:12s} pedida {traz['longitud']:5d} m  generada {desc['longitudGenerada']:8.2f} m  "
              f"curvas {info['curvas']:2d} (rápidas {info['rapidas']})  nodos {info['nodos']}  "
              f"marcadores {info['marcadores']}  holgura {info['holgura']:.1f} m")
    if control and distinto:
        print("Desactualizados:", *distinto, sep="\n  ")
        sys.exit(1)


if __name__ == "__main__":
    main()
