#!/usr/bin/env python3
"""Genera las descripciones de las pistas y un dibujo de cada una vista desde arriba.

Lee los trazados de tools/pistas/trazados.json (puntos de control de la línea
central, ancho, lado de boxes, posición de la línea de largada), arma una
curva cerrada de Bezier cúbica que pasa por esos puntos (Catmull-Rom
centrípeta: no se pasa de largo donde un tramo largo se junta con uno corto), la escala para que
mida exactamente la longitud pedida y deriva de ella todo lo que la escena de
carrera necesita: muestras del asfalto con pianos y zonas de escape, la calle
de boxes, los lugares de boxes, de grilla y de largada en movimiento, la pose
de vuelta rápida, los volúmenes de cronometraje, la línea de carrera (la de menor curvatura
dentro del ancho), los caminos de la IA con sus marcadores de velocidad y las
zonas de adelantamiento. Antes de escribir controla cada pista (ver controlar).

Salida:
  assets/Resources/Pistas/<key>.json   descripción de cada pista
  tools/pistas/vistas/<key>.png        dibujo de la pista desde arriba

Sólo biblioteca estándar; el resultado es el mismo en cada corrida.
Uso: python3 tools/pistas/generar_pistas.py [--control]
  --control  no escribe nada: falla si algún archivo generado cambiaría o si
             alguna descripción del repositorio no pasa los controles.
"""

import json
import math
import multiprocessing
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
SUAVIZADO_EJE = 6.0         # metros (sigma) del suavizado de la línea central
PASO_ANCLAS = 10.0          # metros entre los puntos de paso de la curva de Bezier de la línea central
ANCHO_PIANO = 1.5           # ancho de un piano, desde el borde del asfalto
ESCAPE_PASTO = 10.0         # franja de pasto a cada lado
ESCAPE_GRAVA = 18.0         # cama de grava por fuera de las curvas
RADIO_PIANO = 220.0         # curvas más cerradas que esto llevan pianos
RADIO_CURVA = 500.0         # curvatura que ya cuenta como curva
RADIO_RAPIDA = 90.0         # curvas de radio mínimo mayor que esto son rápidas
RADIO_GRAVA = 200.0         # sólo las curvas más cerradas que esto llevan grava por fuera
GIRO_GRAVA = 25.0           # y que giran al menos esto (grados): los quiebres casi rectos no
RAMPA_GRAVA = 25.0          # metros en que la cama de grava se ensancha y se angosta en sus puntas
ACEL_LATERAL = 14.0         # m/s² que aguanta un auto en curva (velocidad de los marcadores)
VEL_MAXIMA = 85.0           # m/s, tope de los marcadores de velocidad
FRENADA = 8.0               # m/s² con que un auto frena de un marcador al siguiente
FACTOR_VELOCIDAD = 3.6 * 0.65  # m/s a la unidad de velocidad del juego
PASO_NODOS = 16.0           # separación de los nodos de la línea de carrera en las rectas
PASO_NODO_MIN = 4.0         # y en las horquillas
GIRO_NODO = 12.0            # grados de giro de la línea entre dos nodos seguidos, a lo sumo
SALTO_NODO = 1.8            # metros que la línea se corre de costado entre dos nodos seguidos, a lo sumo
PASO_LINEA = 4.0            # metros de línea central entre puntos de la línea de carrera al optimizarla
MARGEN_LINEA = 1.5          # la línea de carrera queda a esto del borde del asfalto
PASADAS_PICOS = 4           # pasadas que bajan los picos de curvatura de la línea de carrera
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
HUECO_BARRERA = 1.0         # pasto entre el fin del escape y la barrera
HUECO_MURO = 5.0            # el muro de boxes va donde hay al menos esto entre la pista y la calle
PASO_MURO = 10              # metros entre puntos del muro de boxes
TOLERANCIA_BARRERA = 0.25   # metros que una barrera recta se aparta de la curva que sigue
TRAMO_BARRERA_MAX = 60.0    # metros de un tramo recto de barrera, a lo sumo
FONDO_EDIFICIO = 14.0       # edificio de boxes: fondo y alto
ALTO_EDIFICIO = 9.0
FONDO_TRIBUNA = 12.0        # tribunas: fondo y alto
ALTO_TRIBUNA = 8.0
DISTANCIA_PORTICO = 14.0    # el pórtico de las luces, delante de la pole
ALTO_PORTICO = 7.5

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
S_SALIDA_AUTOS = 310.0
S_ULTIMO_NODO_BOXES = 338.0
S_GRILLA = 12.0
S_MOVIMIENTO = 15.0
S_HOTLAP = -260.0
RECTA_ANTES = 180.0                   # largo mínimo de recta antes de la línea
RECTA_DESPUES = 360.0                 # y después
BOX_PARADA = 23                       # la caja de parada: un box donde no aparece ningún auto
RECTA_ADELANTAMIENTO = 200.0          # rectas de al menos esto llevan zona de adelantamiento
RADIO_RECTA_LINEA = 400.0             # la línea de carrera más abierta que esto va derecha

# Qué cuenta como horquilla y como chicana (para el resumen y la tabla de las notas).
RADIO_HORQUILLA = 25.0
GIRO_HORQUILLA = 130.0
RADIO_CHICANA = 60.0
GIRO_CHICANA = 30.0
ENLACE_CHICANA = 40.0

# Controles de cada descripción.
RADIO_MIN_EJE = 12.0        # la línea central nunca se cierra más que esto
RADIO_RECTA = 2000.0        # la recta principal es recta
GIRO_MIN_CURVA = 8.0        # grados: una curva más cerrada que RADIO_QUIEBRE gira al menos esto
RADIO_QUIEBRE = 180.0       # más abierto que esto, un quiebre casi recto no pide nada (ni pianos ni grava)
QUIEBRE = 1.6               # la curvatura sin suavizar no pasa de esto por la suavizada en ±9 m (sin quiebres)
GIRO_NODO_MAX = 16.0        # grados de giro de la línea de carrera en un nodo
SALTO_GIRO_MAX = 8.0        # grados que cambia ese giro de un nodo al siguiente
SALTO_LATERAL_MAX = 2.5     # metros que la línea se corre de costado de un nodo al siguiente
MARGEN_CONTROL = 1.0        # metros que la línea de carrera deja hasta el borde del asfalto
LINEA_VS_EJE = 0.8          # la línea de carrera no dobla más cerrado que esto por el radio de la pista
ZONAS_MIN = 2               # zonas de adelantamiento por pista
SEPARACION_PARTES = 135.0   # metros libres entre partes separadas de la pista, escapes incluidos
SEPARACION_RAMAS = 6.0      # y entre las ramas de una horquilla (lugar para sus dos barreras)
TRAMO_HORQUILLA = 600.0     # metros de pista entre dos puntos de las ramas de una horquilla, a lo sumo
GIRO_RAMAS = 120.0          # grados que gira la pista entre las dos ramas de una horquilla, al menos
DISTANCIA_SALIDA = 20.0     # el marcador de salida de boxes queda al menos esto antes del último nodo de la salida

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
    """Segmentos cúbicos (p0, c1, c2, p1) de la curva cerrada centrípeta que pasa por los puntos.

    Los nudos van separados por la raíz de la cuerda: donde un tramo largo se junta con uno
    corto el manejador no pasa de largo (no hay rulos ni contracurvas en los extremos de las
    rectas), y la forma no cambia con la escala.
    """
    n = len(puntos)
    segs = []
    for i in range(n):
        p0, p1, p2, p3 = puntos[i - 1], puntos[i], puntos[(i + 1) % n], puntos[(i + 2) % n]
        d0, d1, d2 = (math.hypot(b[0] - a[0], b[1] - a[1]) ** 0.5 for a, b in ((p0, p1), (p1, p2), (p2, p3)))
        m1 = tuple((p2[k] - p1[k]) + d1 * ((p1[k] - p0[k]) / d0 - (p2[k] - p0[k]) / (d0 + d1)) for k in (0, 1))
        m2 = tuple((p2[k] - p1[k]) + d1 * ((p3[k] - p2[k]) / d2 - (p3[k] - p1[k]) / (d1 + d2)) for k in (0, 1))
        c1 = (p1[0] + m1[0] / 3.0, p1[1] + m1[1] / 3.0)
        c2 = (p2[0] - m2[0] / 3.0, p2[1] - m2[1] / 3.0)
        segs.append((p1, c1, c2, p2))
    return segs


def suavizar_cerrada(pts, sigma):
    """Promedio gaussiano (sigma en puntos) de una poligonal cerrada."""
    k = int(3 * sigma)
    pesos = [math.exp(-0.5 * (j / sigma) ** 2) for j in range(-k, k + 1)]
    tot = sum(pesos)
    n = len(pts)
    return [(sum(w * pts[(i + j) % n][0] for w, j in zip(pesos, range(-k, k + 1))) / tot,
             sum(w * pts[(i + j) % n][1] for w, j in zip(pesos, range(-k, k + 1))) / tot) for i in range(n)]


def segmentos_uniformes(pts, paso):
    """Segmentos de Bezier de la B-spline cúbica uniforme cuyos puntos de control son los de la
    poligonal cerrada tomados cada `paso` metros: empalma también la curvatura (sin saltos en los
    extremos de los segmentos) y se aparta de la poligonal menos de un metro en una horquilla."""
    acum = [0.0]
    n = len(pts)
    for i in range(1, n + 1):
        a, b = pts[i - 1], pts[i % n]
        acum.append(acum[-1] + math.hypot(b[0] - a[0], b[1] - a[1]))
    largo = acum[-1]
    m = max(4, int(round(largo / paso)))
    anclas, j = [], 0
    for q in range(m):
        s = largo * q / m
        while acum[j + 1] < s:
            j += 1
        f = (s - acum[j]) / (acum[j + 1] - acum[j])
        a, b = pts[j % n], pts[(j + 1) % n]
        anclas.append((a[0] + (b[0] - a[0]) * f, a[1] + (b[1] - a[1]) * f))
    segs = []
    comb = lambda pesos, pts_: tuple(sum(w * p[k] for w, p in zip(pesos, pts_)) / 6.0 for k in (0, 1))
    for i in range(m):
        a, b, c, d = anclas[i - 1], anclas[i], anclas[(i + 1) % m], anclas[(i + 2) % m]
        segs.append((comb((1, 4, 1), (a, b, c)), comb((4, 2), (b, c)), comb((2, 4), (b, c)), comb((1, 4, 1), (b, c, d))))
    return segs


def simplificar_cerrada(pts, tolerancia, tramo_max):
    """Douglas-Peucker sobre una poligonal cerrada de (x, z, tipo): quita los puntos que se apartan
    menos de `tolerancia` de la cuerda, sin dejar tramos de más de `tramo_max` ni juntar dos tipos."""
    n = len(pts)
    guardar = [False] * n
    # Se parte donde cambia el tipo y cada tramo_max / 5 puntos como mucho en los extremos.
    cortes = [i for i in range(n) if pts[i][2] != pts[i - 1][2]] or [0]
    if len(cortes) == 1:
        cortes.append((cortes[0] + n // 2) % n)
    for c in cortes:
        guardar[c] = True

    def tramo(a, b):
        # a..b (índices con vuelta), extremos guardados.
        idx = [(a + k) % n for k in range(((b - a) % n) + 1)]
        pila = [(0, len(idx) - 1)]
        while pila:
            i, j = pila.pop()
            if j - i < 2:
                continue
            ax, az = pts[idx[i]][0], pts[idx[i]][1]
            bx, bz = pts[idx[j]][0], pts[idx[j]][1]
            lx, lz = bx - ax, bz - az
            ll = math.hypot(lx, lz)
            peor, k_peor = -1.0, -1
            for k in range(i + 1, j):
                px, pz = pts[idx[k]][0] - ax, pts[idx[k]][1] - az
                d = abs(px * lz - pz * lx) / max(ll, 1e-9)
                if d > peor:
                    peor, k_peor = d, k
            if peor > tolerancia or ll > tramo_max:
                guardar[idx[k_peor]] = True
                pila.append((i, k_peor))
                pila.append((k_peor, j))

    cortes.sort()
    for q in range(len(cortes)):
        tramo(cortes[q], cortes[(q + 1) % len(cortes)])
    return [pts[i] for i in range(n) if guardar[i]]


def partir(seg, t):
    """De Casteljau: el segmento partido en t."""
    p0, p1, p2, p3 = seg
    lerp = lambda a, b: (a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t)
    a, b, c = lerp(p0, p1), lerp(p1, p2), lerp(p2, p3)
    d, e = lerp(a, b), lerp(b, c)
    f = lerp(d, e)
    return (p0, a, d, f), (f, e, c, p3)


def pasos_segmento(seg):
    cuerda = sum(math.hypot(seg[k + 1][0] - seg[k][0], seg[k + 1][1] - seg[k][1]) for k in range(3))
    return max(20, int(cuerda / 0.2))


def largo_segmento(seg, pasos=None):
    pasos = pasos or pasos_segmento(seg)
    total, prev = 0.0, seg[0]
    for k in range(1, pasos + 1):
        p = bezier(*seg, k / pasos)
        total += math.hypot(p[0] - prev[0], p[1] - prev[1])
        prev = p
    return total


def densos_de(segs):
    """Puntos densos (cada 20 cm o menos) de la curva cerrada, con el segmento de cada uno."""
    densos, de_seg = [], []
    for i, seg in enumerate(segs):
        pasos = pasos_segmento(seg)
        for k in range(pasos):
            densos.append(bezier(*seg, k / pasos))
            de_seg.append(i)
    densos.append(segs[0][0])
    de_seg.append(len(segs) - 1)
    return densos, de_seg


def muestrear(segs, paso):
    """Puntos a igual distancia a lo largo de la curva cerrada, desde el inicio del primer segmento."""
    densos, _ = densos_de(segs)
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


def giro(a, b):
    """Ángulo con signo (positivo a la izquierda) de la dirección a a la dirección b."""
    return math.atan2(a[0] * b[1] - a[1] * b[0], a[0] * b[0] + a[1] * b[1])


def curvaturas_cerradas(pts, paso_vecino=1):
    """Curvatura con signo (1/m, positiva a la izquierda) de una poligonal cerrada, por el círculo
    que pasa por cada punto y sus vecinos a paso_vecino puntos."""
    n = len(pts)
    k = paso_vecino
    out = []
    for i in range(n):
        a, b, c = pts[i - k], pts[i], pts[(i + k) % n]
        u = (b[0] - a[0], b[1] - a[1])
        v = (c[0] - b[0], c[1] - b[1])
        cuerda = math.hypot(c[0] - a[0], c[1] - a[1])
        out.append(2.0 * math.sin(giro(u, v)) / max(cuerda, 1e-9))
    return out


# --- geometría a lo largo de la pista ------------------------------------------
class Eje:
    """La línea central muestreada cada metro, con rumbo, normal izquierda y curvatura."""

    def __init__(self, puntos, largo):
        self.p = puntos
        self.n = len(puntos)
        self.largo = largo
        self.ds = largo / self.n
        self.dir, self.izq = [], []
        for i in range(self.n):
            a, b = self.p[i - 1], self.p[(i + 1) % self.n]
            dx, dz = b[0] - a[0], b[1] - a[1]
            m = math.hypot(dx, dz)
            self.dir.append((dx / m, dz / m))
            self.izq.append((-dz / m, dx / m))
        self.curv = curvaturas_cerradas(self.p, 2)
        self.suave = self.suavizar(self.curv, 25)

    def suavizar(self, v, media_ventana):
        k = int(media_ventana / self.ds)
        pesos = [math.exp(-0.5 * (j / (k / 2.0)) ** 2) for j in range(-k, k + 1)]
        tot = sum(pesos)
        n = self.n
        return [sum(w * v[(i + j) % n] for w, j in zip(pesos, range(-k, k + 1))) / tot for i in range(n)]

    def indice(self, s):
        return int(round((s % self.largo) / self.ds)) % self.n

    def punto(self, s, lateral=0.0):
        i = self.indice(s)
        return (self.p[i][0] + self.izq[i][0] * lateral, self.p[i][1] + self.izq[i][1] * lateral)

    def interpolado(self, s, lateral=0.0):
        """Punto y normal izquierda a s, interpolados entre las muestras de a metro."""
        x = (s % self.largo) / self.ds
        i = int(math.floor(x)) % self.n
        f = x - math.floor(x)
        j = (i + 1) % self.n
        px = self.p[i][0] + (self.p[j][0] - self.p[i][0]) * f
        pz = self.p[i][1] + (self.p[j][1] - self.p[i][1]) * f
        nx = self.izq[i][0] + (self.izq[j][0] - self.izq[i][0]) * f
        nz = self.izq[i][1] + (self.izq[j][1] - self.izq[i][1]) * f
        m = math.hypot(nx, nz)
        nx, nz = nx / m, nz / m
        return (px + nx * lateral, pz + nz * lateral), (nx, nz)

    def rumbo(self, s):
        d = self.dir[self.indice(s)]
        return math.degrees(math.atan2(d[0], d[1]))


def suave_paso(a, b, x):
    t = min(max((x - a) / (b - a), 0.0), 1.0)
    return t * t * (3 - 2 * t)


# --- línea de carrera -----------------------------------------------------------
def relajar(cx, cz, nx, nz, a, lim, vueltas, omega=1.7):
    """Gauss-Seidel sobre el desplazamiento lateral a[i] (acotado por ±lim[i]) que minimiza la suma
    de los cuadrados de las segundas diferencias de la línea: la línea de menor curvatura."""
    n = len(a)
    rx = [cx[i] + a[i] * nx[i] for i in range(n)]
    rz = [cz[i] + a[i] * nz[i] for i in range(n)]
    for _ in range(vueltas):
        for i in range(n):
            i1, i2, j1, j2 = i - 1, i - 2, (i + 1) % n, (i + 2) % n
            sx = rx[i2] - 4 * rx[i1] - 4 * rx[j1] + rx[j2] + 6 * cx[i]
            sz = rz[i2] - 4 * rz[i1] - 4 * rz[j1] + rz[j2] + 6 * cz[i]
            nuevo = -(nx[i] * sx + nz[i] * sz) / 6.0
            v = a[i] + omega * (nuevo - a[i])
            if v > lim[i]:
                v = lim[i]
            elif v < -lim[i]:
                v = -lim[i]
            a[i] = v
            rx[i] = cx[i] + v * nx[i]
            rz[i] = cz[i] + v * nz[i]
    return a


def relajar_ponderado(cx, cz, nx, nz, a, lim, vueltas, pesos_k, omega=1.5):
    """Como relajar, con un peso por cada segunda diferencia: pesando más las de mayor curvatura la
    línea se acerca a la de menor curvatura máxima (la que deja ir más rápido en el vértice)."""
    n = len(a)
    rx = [cx[i] + a[i] * nx[i] for i in range(n)]
    rz = [cz[i] + a[i] * nz[i] for i in range(n)]
    W = pesos_k
    for _ in range(vueltas):
        for i in range(n):
            i1, i2, j1, j2 = i - 1, i - 2, (i + 1) % n, (i + 2) % n
            wa, wb, wc = W[i1], W[i], W[j1]
            # Segundas diferencias en i-1, i, i+1 sin el aporte de r[i].
            ex1 = rx[i2] - 2 * rx[i1]
            ez1 = rz[i2] - 2 * rz[i1]
            ex2 = rx[i1] + rx[j1]
            ez2 = rz[i1] + rz[j1]
            ex3 = -2 * rx[j1] + rx[j2]
            ez3 = -2 * rz[j1] + rz[j2]
            # Minimiza wa|e1 + r|² + wb|e2 - 2r|² + wc|e3 + r|² con r = c + t·n.
            tot = wa + 4 * wb + wc
            gx = (wa * ex1 - 2 * wb * ex2 + wc * ex3) / tot
            gz = (wa * ez1 - 2 * wb * ez2 + wc * ez3) / tot
            nuevo = -(nx[i] * (gx + cx[i]) + nz[i] * (gz + cz[i]))
            v = a[i] + omega * (nuevo - a[i])
            if v > lim[i]:
                v = lim[i]
            elif v < -lim[i]:
                v = -lim[i]
            a[i] = v
            rx[i] = cx[i] + v * nx[i]
            rz[i] = cz[i] + v * nz[i]
    return a


def linea_optima(eje, lim_lateral):
    """Desplazamiento lateral de la línea de carrera cada PASO_LINEA metros de línea central:
    afuera-vértice-afuera, la de menor curvatura dentro del ancho menos el margen. Se resuelve de
    lo grueso a lo fino para que las ondas largas converjan rápido."""
    n = 16 * max(1, int(round(eje.largo / (16 * PASO_LINEA))))  # los niveles gruesos parten la vuelta exacto
    h = eje.largo / n
    cx, cz, nx, nz, lim = [], [], [], [], []
    for i in range(n):
        (px, pz), (ux, uz) = eje.interpolado(i * h)
        cx.append(px)
        cz.append(pz)
        nx.append(ux)
        nz.append(uz)
        lim.append(lim_lateral(i * h))
    a = None
    for salto, vueltas in ((16, 300), (8, 200), (4, 150), (2, 100), (1, 80)):
        idx = list(range(0, n, salto))
        if a is None:
            sub = [0.0] * len(idx)
        else:
            # Del nivel anterior (cada 2·salto) al actual, interpolando.
            sub = []
            for k in range(len(idx)):
                if k % 2 == 0:
                    sub.append(a[k // 2])
                else:
                    sub.append(0.5 * (a[k // 2] + a[(k // 2 + 1) % len(a)]))
        a = relajar([cx[i] for i in idx], [cz[i] for i in idx], [nx[i] for i in idx], [nz[i] for i in idx], sub,
                    [lim[i] for i in idx], vueltas)
    # Pasadas pesadas por la curvatura: bajan los picos (las horquillas) a costa de girar antes.
    for _ in range(PASADAS_PICOS):
        rx = [cx[i] + a[i] * nx[i] for i in range(n)]
        rz = [cz[i] + a[i] * nz[i] for i in range(n)]
        e = [math.hypot(rx[i - 1] - 2 * rx[i] + rx[(i + 1) % n], rz[i - 1] - 2 * rz[i] + rz[(i + 1) % n]) for i in range(n)]
        tope = max(e)
        a = relajar_ponderado(cx, cz, nx, nz, a, lim, 40, [1.0 + 8.0 * (x / tope) ** 2 for x in e])
    return h, a, [cx[i] + a[i] * nx[i] for i in range(n)], [cz[i] + a[i] * nz[i] for i in range(n)]


def velocidad_permitida(radio):
    """m/s que la línea permite con ese radio."""
    return min(math.sqrt(ACEL_LATERAL * radio), VEL_MAXIMA)


def radios_nodos(nodos):
    """Radio de la línea de carrera en cada nodo (círculo por el nodo y sus dos vecinos)."""
    pts = [(nd["x"], nd["z"]) for nd in nodos]
    return [1.0 / max(abs(k), 1e-9) for k in curvaturas_cerradas(pts, 1)]


def marcar_velocidades(w):
    """Índices de los nodos que llevan marcador: el último nodo, cada pico de curvatura de la línea y
    todo nodo donde la línea permite menos que el marcador siguiente. w[j]: m/s que la línea permite
    en el tramo que lleva al nodo j. Recorre la vuelta hacia atrás: así, desde cada nodo, el marcador
    siguiente nunca pide más de lo que la línea permite hasta él."""
    n = len(w)
    marcados = [n - 1]
    siguiente = w[n - 1]
    for j in range(n - 2, -1, -1):
        pico = w[j] < 0.98 * VEL_MAXIMA and w[j] < w[j - 1] and w[j] <= w[(j + 1) % n]
        if w[j] < siguiente or pico:
            marcados.append(j)
            siguiente = w[j]
    return sorted(marcados)


def frenables(marcados, velocidades, s_nodos, largo):
    """Las velocidades de los marcadores, bajadas donde hace falta para que desde cada uno se pueda
    frenar hasta el siguiente (que es el único que la IA mira una vez pasado aquél): v² ≤ v'² + 2·a·d.
    La vuelta es cerrada: el último marcador frena para el primero de la vuelta siguiente."""
    v = list(velocidades)
    m = len(marcados)
    for _ in range(2):  # dos vueltas hacia atrás: el tope del primero llega también al último
        for q in range(m - 1, -1, -1):
            sig = (q + 1) % m
            d = (s_nodos[marcados[sig]] - s_nodos[marcados[q]]) % largo
            v[q] = min(v[q], math.sqrt(v[sig] ** 2 + 2 * FRENADA * d))
    return v


def curvas_de(eje):
    """Las curvas de la línea central: tramos donde la curvatura suavizada pasa de 1/RADIO_CURVA."""
    curvas = []
    en_curva = [abs(k) > 1.0 / RADIO_CURVA for k in eje.suave]
    i0 = next(i for i in range(eje.n) if not en_curva[i])
    recorrido = 0
    while recorrido < eje.n:
        j = (i0 + recorrido) % eje.n
        if not en_curva[j]:
            recorrido += 1
            continue
        ini, pico, signo = j, j, 1 if eje.suave[j] > 0 else -1
        largo_c = 0
        while en_curva[(ini + largo_c) % eje.n] and largo_c < eje.n and (eje.suave[(ini + largo_c) % eje.n] > 0) == (signo > 0):
            k = (ini + largo_c) % eje.n
            if abs(eje.suave[k]) > abs(eje.suave[pico]):
                pico = k
            largo_c += 1
        giro_total = sum(eje.curv[(ini + m) % eje.n] for m in range(largo_c)) * eje.ds
        radio_min = 1.0 / max(abs(eje.curv[(ini + m) % eje.n]) for m in range(largo_c))
        curvas.append({"ini": ini * eje.ds, "fin": (ini + largo_c) * eje.ds, "pico": pico * eje.ds,
                       "radio": 1.0 / abs(eje.suave[pico]), "radioMin": radio_min,
                       "giro": abs(math.degrees(giro_total)), "signo": signo})
        recorrido += largo_c
    return curvas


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
    crudos, _ = muestrear(segs, 1.0)
    # La Catmull-Rom sólo empalma el rumbo en los puntos de control, no la curvatura: se suaviza la
    # curva misma (las rectas siguen rectas) y se la vuelve a escalar al largo pedido.
    suaves = suavizar_cerrada(crudos, SUAVIZADO_EJE)
    segs = segmentos_uniformes(suaves, PASO_ANCLAS)
    esc = traz["longitud"] / sum(largo_segmento(sg) for sg in segs)
    segs = [tuple((p[0] * esc, p[1] * esc) for p in sg) for sg in segs]
    largo = sum(largo_segmento(sg) for sg in segs)
    pts, _ = muestrear(segs, 1.0)
    eje = Eje(pts, largo)
    ancho = float(traz["ancho"])
    medio = ancho / 2
    lado_boxes = 1.0 if traz["ladoBoxes"] == "izquierda" else -1.0

    # La recta principal tiene que alojar boxes, grilla y largada en movimiento.
    for s in range(int(-RECTA_ANTES), int(RECTA_DESPUES)):
        if abs(eje.curv[eje.indice(s)]) > 1.0 / 2000:
            raise SystemExit(f"{clave}: la recta principal no es recta a {s} m de la línea")

    curvas = curvas_de(eje)

    # --- muestras del asfalto ---------------------------------------------------
    # Grava por fuera de las curvas que la piden (cerradas y de giro franco, no los quiebres casi
    # rectos), con los extremos en rampa; pasto en el resto.
    con_grava = [c for c in curvas if c["radioMin"] < RADIO_GRAVA and c["giro"] >= GIRO_GRAVA]
    n_m = int(round(largo / PASO_MUESTRA))
    paso = largo / n_m

    def cerca(s, a, b):
        """Distancia con signo de s al tramo [a, b] de la vuelta (0 adentro)."""
        s = (s - a) % largo
        if s <= b - a:
            return 0.0
        return min(s - (b - a), largo - s)

    muestras = []
    for m in range(n_m):
        s = m * paso
        i = eje.indice(s)
        k = eje.suave[i]
        radio = 1.0 / max(abs(k), 1e-6)
        piano = any(c["radio"] < RADIO_PIANO and cerca(s, c["ini"] - 15, c["fin"] + 15) == 0.0 for c in curvas)
        extra = {1: 0.0, -1: 0.0}  # ancho de grava de más, por lado (1 izquierda)
        for c in con_grava:
            d = cerca(s, c["ini"] - 10, c["fin"] + 30)
            f = 1.0 - suave_paso(0.0, RAMPA_GRAVA, d)
            fuera = -c["signo"]
            extra[fuera] = max(extra[fuera], f * (ESCAPE_GRAVA - ESCAPE_PASTO))
        esc = {lado: ESCAPE_PASTO + extra[lado] for lado in (1, -1)}
        grava = {lado: extra[lado] > 0.5 for lado in (1, -1)}
        # Por dentro de una curva el escape no puede cruzar el centro de giro.
        tope = max(0.6 * radio - medio, 2.0)
        adentro = 1 if k > 0 else -1
        esc[adentro] = min(esc[adentro], tope)
        muestras.append({
            "s": r3(s), "x": r3(eje.p[i][0]), "z": r3(eje.p[i][1]),
            "nx": round(eje.izq[i][0], 5), "nz": round(eje.izq[i][1], 5),
            "curvatura": round(k, 6),
            "pianoIzq": piano, "pianoDer": piano,
            "escapeIzq": r3(esc[1]), "escapeDer": r3(esc[-1]),
            "gravaIzq": grava[1], "gravaDer": grava[-1],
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
    h, lat, lx, lz = linea_optima(eje, lambda s: medio - MARGEN_LINEA)
    n_f = len(lat)
    curv_f = curvaturas_cerradas(list(zip(lx, lz)), 2)
    radio_f = [1.0 / max(abs(k), 1e-9) for k in curv_f]
    # Nodos más juntos donde la línea gira fuerte: a lo sumo GIRO_NODO grados de un nodo al siguiente.
    # y a lo sumo SALTO_NODO metros de costado.
    pendiente = [abs(lat[(i + 1) % n_f] - lat[i - 1]) / (2 * h) for i in range(n_f)]
    densidad = [1.0 / min(max(min(math.radians(GIRO_NODO) * r, SALTO_NODO / max(p, 1e-6)), PASO_NODO_MIN), PASO_NODOS)
                for r, p in zip(radio_f, pendiente)]
    acum = [0.0]
    for d in densidad:
        acum.append(acum[-1] + d * h)
    n_nodos = int(round(acum[-1]))
    s_nodos = []
    f = 0
    for j in range(n_nodos):
        objetivo = (j + 0.5) * acum[-1] / n_nodos  # el nodo 0 es el primero pasada la línea
        while acum[f + 1] < objetivo:
            f += 1
        s_nodos.append((f + (objetivo - acum[f]) / (acum[f + 1] - acum[f])) * h)

    def en_linea(s):
        x = (s % largo) / h
        i = int(math.floor(x)) % n_f
        t = x - math.floor(x)
        j = (i + 1) % n_f
        return lx[i] + (lx[j] - lx[i]) * t, lz[i] + (lz[j] - lz[i]) * t

    nodos = []
    for s in s_nodos:
        x, z = en_linea(s)
        nodos.append({"s": r3(s), "x": r3(x), "z": r3(z), "velocidad": 0.0, "tipo": "Fastline"})

    # Lo que la línea permite en el tramo que lleva a cada nodo: el menor de su radio fino en el tramo
    # y el radio por el nodo y sus vecinos (el que mide el control).
    radios_n = radios_nodos(nodos)
    permitida = []
    for j in range(n_nodos):
        a, b = s_nodos[j - 1] if j > 0 else s_nodos[-1] - largo, s_nodos[j]
        i0, i1 = int(math.floor(a / h)), int(math.ceil(b / h))
        r = min(radio_f[i % n_f] for i in range(i0, i1 + 1))
        permitida.append(velocidad_permitida(min(r, radios_n[j])))
    marcados = marcar_velocidades(permitida)
    for j, v in zip(marcados, frenables(marcados, [permitida[j] for j in marcados], s_nodos, largo)):
        nodos[j]["velocidad"] = round(v * FACTOR_VELOCIDAD - 0.005, 2)

    def nodo_en(s):
        s %= largo
        return min(range(n_nodos), key=lambda j: abs(((s_nodos[j] - s + largo / 2) % largo) - largo / 2))

    def primer_nodo_pasado(s):
        s %= largo
        return next((j for j in range(n_nodos) if s_nodos[j] > s), 0)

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

    lat_v, anc = a_traves(0.0, True)
    volumen("VOR_Start", "Untagged", 0.0, lat_v, anc, 8.0, 2.0)
    s_sec = [largo / 3.0, 2.0 * largo / 3.0]
    for nombre, s in zip(("VOR_Sec1", "VOR_Sec2"), s_sec):
        lat_v, anc = a_traves(s)
        volumen(nombre, "Untagged", s, lat_v, anc, 8.0, 2.0)
    ancho_carril = 2 * CARRIL_MEDIO + 2.0
    volumen("VOR_PitEntry", "Untagged", largo + S_PIT_ENTRY, lado_boxes * desplazamiento_carril(S_PIT_ENTRY),
            ancho_carril, 6.0, 2.0)
    volumen("VOR_PitExit", "Untagged", S_PIT_EXIT, lado_boxes * desplazamiento_carril(S_PIT_EXIT), ancho_carril, 6.0, 2.0)
    lat_v, anc = a_traves(1.0)
    volumen("VORWPLinea", "VORWPLinea", 1.0, lat_v, anc, 8.0, 1.5, ident=primer_nodo_pasado(1.0))
    volumen("VORWPSalidaBox", "VORWPSalidaBox", S_SALIDA_AUTOS, lado_boxes * desplazamiento_carril(S_SALIDA_AUTOS),
            ancho_carril, 6.0, 1.5, ident=primer_nodo_pasado(S_ULTIMO_NODO_BOXES + 4.0))
    volumen("VORWPGuardarAuto", "VORWPGuardarAuto", S_GUARDAR, lado_boxes * d_carril, ancho_carril, 6.0, 1.5)
    # Caja de parada: en un lugar de boxes donde no aparece ningún auto (hay 22 autos a lo sumo).
    pb = boxes[BOX_PARADA]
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
    # Zonas de adelantamiento: en cada recta de verdad (donde la línea de carrera va derecha, a radio de
    # más de RADIO_RECTA_LINEA, por al menos RECTA_ADELANTAMIENTO), hacia su final, del lado de adentro
    # de la curva que sigue; las rectas largas llevan otra en su primera parte. Nunca sobre la grilla
    # ni sobre la largada en movimiento.
    n_adel = 0
    zona_grilla = (-60.0, S_GRILLA + (CANT_GRILLA - 1) * PASO_GRILLA + 50.0)
    recta_f = [r > RADIO_RECTA_LINEA for r in radio_f]
    i0 = next((i for i in range(n_f) if not recta_f[i]), 0)
    rectas = []
    q = 0
    while q < n_f:
        i = (i0 + q) % n_f
        if not recta_f[i]:
            q += 1
            continue
        q1 = q
        while q1 < n_f and recta_f[(i0 + q1) % n_f]:
            q1 += 1
        rectas.append((i * h, (q1 - q) * h))
        q = q1
    for ini_r, recta in rectas:
        if recta < RECTA_ADELANTAMIENTO:
            continue
        fin_r = ini_r + recta
        siguiente = min(curvas, key=lambda c: (c["ini"] - fin_r + 30.0) % largo)
        fracciones = (0.3, 0.8) if recta >= 3 * RECTA_ADELANTAMIENTO else (0.75,)
        for f in fracciones:
            s = ini_r + f * recta
            sl = (s + largo / 2) % largo - largo / 2  # con signo, respecto de la línea
            if zona_grilla[0] <= sl <= zona_grilla[1]:
                s += (zona_grilla[1] - sl) if f > 0.5 else (zona_grilla[0] - 100.0 - sl)
            if not ini_r + 40.0 <= s <= fin_r - 40.0:
                continue
            n_adel += 1
            lat_v, anc = a_traves(s)
            lado = 0 if siguiente["signo"] > 0 else 1  # Izquierda 0, Derecha 1
            volumen(f"Adelantamiento_{n_adel}", "Untagged", s % largo, lat_v, anc, 8.0, 20.0, adelantamiento=lado)

    # --- barreras -------------------------------------------------------------------
    # Cierran el circuito por fuera de sus escapes, a cada lado; del lado de boxes, en la zona de
    # boxes, por detrás de la playa de boxes (el frente del edificio). Entre la pista y la calle de
    # boxes va el muro de boxes, donde la calle ya se apartó de la pista.
    def playa_en(s):
        return PLAYA_BOXES if S_PRIMER_BOX - 10 <= s <= S_PRIMER_BOX + (CANT_BOXES - 1) * PASO_BOXES + 10 else 0.0

    def en_rango(s, a, b):
        sl = (s + largo / 2) % largo - largo / 2
        return a <= sl <= b

    barreras = []
    curva_lenta = [c for c in curvas if c["radioMin"] < RADIO_PIANO]
    for lado, nombre in ((1, "BarreraIzquierda"), (-1, "BarreraDerecha")):
        crudo = []
        for m in muestras:
            lat_b = medio + (m["escapeIzq"] if lado > 0 else m["escapeDer"]) + HUECO_BARRERA
            if lado == lado_boxes and en_rango(m["s"], S_CARRIL_DESVIO[0] - 40, S_CARRIL_UNION[1] + 40):
                sl = (m["s"] + largo / 2) % largo - largo / 2
                lat_b = max(lat_b, desplazamiento_carril(sl) + CARRIL_MEDIO + playa_en(sl) + HUECO_BARRERA)
            crudo.append(lat_b)
        n_b = len(crudo)
        # Sin escalones: máximo en ±15 m y luego promedio en ±10 m (nunca queda por dentro del escape).
        k1, k2 = int(15 / paso), int(10 / paso)
        maxi = [max(crudo[(i + j) % n_b] for j in range(-k1, k1 + 1)) for i in range(n_b)]
        lat_s = [sum(maxi[(i + j) % n_b] for j in range(-k2, k2 + 1)) / (2 * k2 + 1) for i in range(n_b)]
        puntos_b = []
        for i, m in enumerate(muestras):
            x, z = m["x"] + m["nx"] * lado * lat_s[i], m["z"] + m["nz"] * lado * lat_s[i]
            s = m["s"]
            if lado == lado_boxes and en_rango(s, S_PRIMER_BOX - 12, S_PRIMER_BOX + CANT_BOXES * PASO_BOXES + 4):
                tipo = "Muro"
            elif (m["gravaIzq"] if lado > 0 else m["gravaDer"]) or any(
                    cerca(s, c["ini"] - 20, c["fin"] + 30) == 0.0 and -c["signo"] == lado for c in curva_lenta):
                tipo = "Neumaticos"
            else:
                tipo = "Guardarrail"
            puntos_b.append((x, z, tipo))
        puntos_b = simplificar_cerrada(puntos_b, TOLERANCIA_BARRERA, TRAMO_BARRERA_MAX)
        barreras.append({"nombre": nombre, "cerrada": True, "ladoPista": -lado,
                         "puntos": [{"x": r3(x), "z": r3(z), "tipo": t} for x, z, t in puntos_b]})
    # El muro de boxes: a mitad de camino entre el borde del asfalto y el de la calle, donde hay lugar.
    muro = []
    s = S_CARRIL_DESVIO[0]
    while s <= S_CARRIL_UNION[1]:
        borde_calle = desplazamiento_carril(s) - CARRIL_MEDIO
        if borde_calle - medio >= HUECO_MURO:
            muro.append((s, (medio + borde_calle) / 2))
        s += 1.0
    puntos_m = [eje.punto(s, lado_boxes * d) for s, d in muro[::PASO_MURO]] + [eje.punto(muro[-1][0], lado_boxes * muro[-1][1])]
    barreras.append({"nombre": "MuroBoxes", "cerrada": False, "ladoPista": 0,
                     "puntos": [{"x": r3(x), "z": r3(z), "tipo": "Muro"} for x, z in puntos_m]})

    # --- escenografía ---------------------------------------------------------------
    # Lo que se ve y no choca: edificio de boxes, tribunas, el pórtico de largada con sus luces,
    # árboles y arbustos más allá de las barreras.
    escenografia = []

    def objeto(tipo, s, lateral, ancho_o, largo_o, alto):
        """Un objeto a lo largo de la pista: ancho de través (x local), largo a lo largo (z local); su
        frente mira a la pista (frente 1: la pista queda hacia +x local)."""
        x, z = eje.punto(s, lateral)
        escenografia.append({"tipo": tipo, "x": r3(x), "z": r3(z), "rumbo": r3(eje.rumbo(s)),
                             "ancho": r3(ancho_o), "largo": r3(largo_o), "alto": r3(alto),
                             "frente": 1 if lateral > 0 else -1})

    def lateral_barrera(lado, s):
        b = barreras[0 if lado > 0 else 1]
        m = muestras[int(round((s % largo) / paso)) % n_m]
        return max(((p["x"] - m["x"]) * m["nx"] + (p["z"] - m["z"]) * m["nz"]) * lado
                   for p in b["puntos"] if (p["x"] - m["x"]) ** 2 + (p["z"] - m["z"]) ** 2 < 60.0 ** 2)

    s_b0, s_b1 = S_PRIMER_BOX - 12, S_PRIMER_BOX + (CANT_BOXES - 1) * PASO_BOXES + 12
    lat_e = lateral_barrera(lado_boxes, (s_b0 + s_b1) / 2) + 0.5 + FONDO_EDIFICIO / 2
    objeto("EdificioBoxes", (s_b0 + s_b1) / 2, lado_boxes * lat_e, FONDO_EDIFICIO, s_b1 - s_b0, ALTO_EDIFICIO)
    for k in range(3):
        s = -140.0 + k * 70.0
        lat_t = lateral_barrera(-lado_boxes, s) + 3.0 + FONDO_TRIBUNA / 2
        objeto("Tribuna", s, -lado_boxes * lat_t, FONDO_TRIBUNA, 60.0, ALTO_TRIBUNA)
    # Una tribuna más por fuera de la curva más lenta.
    lenta = min(curvas, key=lambda c: c["radioMin"])
    fuera = -lenta["signo"]
    lat_t = lateral_barrera(fuera, lenta["pico"]) + 4.0 + FONDO_TRIBUNA / 2
    objeto("Tribuna", lenta["pico"], fuera * lat_t, FONDO_TRIBUNA, 50.0, ALTO_TRIBUNA)
    # Pórtico de largada delante de la pole: de la barrera de enfrente al muro de boxes.
    s_portico = S_GRILLA + (CANT_GRILLA - 1) * PASO_GRILLA + DISTANCIA_PORTICO
    lat_lejos = lateral_barrera(-lado_boxes, s_portico)
    lat_muro = medio + (desplazamiento_carril(s_portico) - CARRIL_MEDIO - medio) / 2
    centro = (lat_muro - lat_lejos) / 2 * lado_boxes
    objeto("Portico", s_portico, centro, lat_muro + lat_lejos, 1.0, ALTO_PORTICO)
    x_l, z_l = eje.punto(s_portico, 0.0)
    luces = {"x": r3(x_l), "y": ALTO_PORTICO - 1.2, "z": r3(z_l), "rumbo": r3(eje.rumbo(s_portico) + 180.0),
             "cabeceo": 0.0}
    # Árboles y arbustos: una semilla fija por pista, nunca a menos de 6 m de una barrera.
    semilla = zlib.crc32(clave.encode("utf-8"))

    def azar():
        nonlocal semilla
        semilla = (semilla * 1103515245 + 12345) & 0x7FFFFFFF
        return semilla / 0x7FFFFFFF

    celdas = {}
    for b in barreras:
        for p in b["puntos"]:
            celdas.setdefault((int(p["x"] // 50), int(p["z"] // 50)), []).append((p["x"], p["z"]))
    for m in muestras:
        i = int(round(m["s"] / paso))
        celdas.setdefault((int(m["x"] // 50), int(m["z"] // 50)), []).append((m["x"], m["z"]))

    def libre(x, z, radio):
        cx, cz = int(x // 50), int(z // 50)
        for dx in (-1, 0, 1):
            for dz in (-1, 0, 1):
                for px, pz in celdas.get((cx + dx, cz + dz), ()):
                    if (px - x) ** 2 + (pz - z) ** 2 < radio * radio:
                        return False
        return True

    for lado in (1, -1):
        s = 0.0
        while s < largo:
            if lado == lado_boxes and en_rango(s, S_CARRIL_DESVIO[0] - 30, S_CARRIL_UNION[1] + 30):
                s += 20.0
                continue
            lat_a = lateral_barrera(lado, s) + 6.0 + azar() * 35.0
            x, z = eje.punto(s, lado * lat_a)
            m = muestras[int(round((s % largo) / paso)) % n_m]
            lejos = medio + max(m["escapeIzq"], m["escapeDer"]) + HUECO_BARRERA + 5.0
            if libre(x, z, lejos):
                alto = 5.0 + azar() * 7.0
                tipo = "Arbol" if azar() < 0.7 else "Arbusto"
                if tipo == "Arbusto":
                    alto *= 0.3
                escenografia.append({"tipo": tipo, "x": r3(x), "z": r3(z), "rumbo": r3(azar() * 360.0),
                                     "ancho": r3(alto * 0.6), "largo": r3(alto * 0.6), "alto": r3(alto), "frente": 1})
            s += 14.0 + azar() * 18.0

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
        "barreras": barreras,
        "escenografia": escenografia,
        "luces": luces,
    }
    horquillas = [c for c in curvas if c["radioMin"] < RADIO_HORQUILLA and c["giro"] >= GIRO_HORQUILLA]
    # Una chicana: curvas cerradas seguidas de mano alterna; una "parada de colectivo" (izquierda,
    # derecha, derecha, izquierda) cuenta una vez.
    pares = []
    for a, b in zip(curvas, curvas[1:] + curvas[:1]):
        enlace = (b["ini"] - a["fin"]) % largo
        pares.append(a["signo"] != b["signo"] and enlace < ENLACE_CHICANA and a["radioMin"] < RADIO_CHICANA and
                     b["radioMin"] < RADIO_CHICANA and a["giro"] >= GIRO_CHICANA and b["giro"] >= GIRO_CHICANA)
    chicanas = sum(1 for i in range(len(pares)) if pares[i] and not pares[i - 1] and not pares[i - 2])
    info = {"curvas": len(curvas), "rapidas": n_off, "nodos": n_nodos,
            "marcadores": sum(1 for n in nodos if n["velocidad"] > 0), "horquillas": len(horquillas),
            "chicanas": chicanas, "radioMin": min(c["radioMin"] for c in curvas), "adelantamientos": n_adel}
    return desc, info


# --- controles ------------------------------------------------------------------
class PoligonoCerrado:
    """Prueba de punto adentro (rayo hacia +x) con los lados repartidos en franjas de z."""

    def __init__(self, pts, franja=20.0):
        self.franja = franja
        self.lados = {}
        n = len(pts)
        for i in range(n):
            a, b = pts[i - 1], pts[i]
            for f in range(int(math.floor(min(a[1], b[1]) / franja)), int(math.floor(max(a[1], b[1]) / franja)) + 1):
                self.lados.setdefault(f, []).append((a, b))

    def contiene(self, x, z):
        dentro = False
        for a, b in self.lados.get(int(math.floor(z / self.franja)), ()):
            if (a[1] > z) != (b[1] > z) and x < a[0] + (z - a[1]) * (b[0] - a[0]) / (b[1] - a[1]):
                dentro = not dentro
        return dentro


def cruce_propio(pts, celda=30.0):
    """Un punto donde la poligonal cerrada se cruza a sí misma, o None."""
    n = len(pts)
    grilla = {}
    for i in range(n):
        a, b = pts[i - 1], pts[i]
        for cx in range(int(min(a[0], b[0]) // celda), int(max(a[0], b[0]) // celda) + 1):
            for cz in range(int(min(a[1], b[1]) // celda), int(max(a[1], b[1]) // celda) + 1):
                grilla.setdefault((cx, cz), []).append(i)

    def corta(p, q, r, t):
        d = (q[0] - p[0]) * (t[1] - r[1]) - (q[1] - p[1]) * (t[0] - r[0])
        if abs(d) < 1e-12:
            return None
        u = ((r[0] - p[0]) * (t[1] - r[1]) - (r[1] - p[1]) * (t[0] - r[0])) / d
        v = ((r[0] - p[0]) * (q[1] - p[1]) - (r[1] - p[1]) * (q[0] - p[0])) / d
        if 0.0 < u < 1.0 and 0.0 < v < 1.0:
            return (p[0] + (q[0] - p[0]) * u, p[1] + (q[1] - p[1]) * u)
        return None

    for lista in grilla.values():
        for x in range(len(lista)):
            for y in range(x + 1, len(lista)):
                i, j = lista[x], lista[y]
                if abs(i - j) <= 1 or abs(i - j) == n - 1:
                    continue
                c = corta(pts[i - 1], pts[i], pts[j - 1], pts[j])
                if c:
                    return c
    return None


def dentro_de_caja(v, x, z, holgura=0.0):
    """El punto (x, z) cae en la planta del volumen v (agrandada en holgura)."""
    rad = math.radians(v["rumbo"])
    dx, dz = x - v["x"], z - v["z"]
    lx = dx * math.cos(rad) - dz * math.sin(rad)
    lz = dx * math.sin(rad) + dz * math.cos(rad)
    return abs(lx) <= v["ancho"] / 2 + holgura and abs(lz) <= v["largo"] / 2 + holgura


def controlar(desc):
    """Lo que la IA y la carrera necesitan de una descripción, medido sobre la descripción misma
    (sirve igual para la recién generada y para la que está en el repositorio). Devuelve la lista de
    problemas; vacía si está bien."""
    problemas = []
    clave = desc.get("key", "?")

    def mal(texto):
        problemas.append(f"{clave}: {texto}")

    medio = desc["anchoPista"] / 2
    largo = desc["longitudGenerada"]

    # Línea central: sin rulos ni quiebres. Se mide sin suavizar, cada metro, sobre la curva de
    # Bezier misma.
    bez = [(p["x"], p["z"]) for p in desc["bezierCentro"]]
    if len(bez) < 6 or len(bez) % 3:
        mal("la línea central no forma segmentos enteros")
        return problemas
    na = len(bez) // 3
    segs = [(bez[3 * k], bez[3 * k + 1], bez[3 * k + 2], bez[(3 * k + 3) % len(bez)]) for k in range(na)]
    pts, largo_b = muestrear(segs, 1.0)
    curv = curvaturas_cerradas(pts, 2)
    ds = largo_b / len(pts)
    i_min = min(range(len(curv)), key=lambda i: -abs(curv[i]))
    if 1.0 / abs(curv[i_min]) < RADIO_MIN_EJE:
        mal(f"la línea central se cierra a un radio de {1.0 / abs(curv[i_min]):.1f} m "
            f"a {largo_b - i_min * ds:.0f} m de la línea")
    # Sin quiebres: la curvatura de cada metro no salta por encima de la de su entorno.
    pesos = [math.exp(-0.5 * (j / 3.0) ** 2) for j in range(-9, 10)]
    tot = sum(pesos)
    nc = len(curv)
    for i in range(nc):
        if abs(curv[i]) < 1.0 / RADIO_QUIEBRE:
            continue
        entorno = abs(sum(w * curv[(i + j) % nc] for w, j in zip(pesos, range(-9, 10))) / tot)
        if abs(curv[i]) > QUIEBRE * entorno + 1.0 / 1000:
            mal(f"la línea central tiene un quiebre de radio {1.0 / abs(curv[i]):.0f} m "
                f"a {largo_b - i * ds:.0f} m de la línea")
            break
    # Recta la recta principal, y ninguna curva cerrada que casi no gire (una contracurva o un rulo de
    # la curva de Bezier, que pondría grava, fuera de pista y marcadores donde no hay curva).
    for i in range(nc):
        s_i = (largo_b - i * ds) % largo_b
        if (s_i <= RECTA_DESPUES or s_i >= largo_b - RECTA_ANTES) and abs(curv[i]) > 1.0 / RADIO_RECTA:
            mal(f"la recta principal dobla a radio {1.0 / abs(curv[i]):.0f} m a {s_i:.0f} m de la línea")
            break
    suave = [sum(w * curv[(i + j) % nc] for w, j in zip(pesos, range(-9, 10))) / tot for i in range(nc)]
    i0 = next((i for i in range(nc) if abs(suave[i]) <= 1.0 / RADIO_CURVA), 0)
    q = 0
    while q < nc:
        i = (i0 + q) % nc
        if abs(suave[i]) <= 1.0 / RADIO_CURVA:
            q += 1
            continue
        signo = suave[i] > 0
        giro_c, r_min, q1 = 0.0, 1e9, q
        while q1 < nc and abs(suave[(i0 + q1) % nc]) > 1.0 / RADIO_CURVA and (suave[(i0 + q1) % nc] > 0) == signo:
            giro_c += curv[(i0 + q1) % nc] * ds
            r_min = min(r_min, 1.0 / max(abs(curv[(i0 + q1) % nc]), 1e-9))
            q1 += 1
        if abs(math.degrees(giro_c)) < GIRO_MIN_CURVA and r_min < RADIO_QUIEBRE:
            mal(f"curva espuria (radio {r_min:.0f} m, gira {abs(math.degrees(giro_c)):.1f}°) a "
                f"{(largo_b - i * ds) % largo_b:.0f} m de la línea")
        q = q1

    # Partes separadas de la pista quedan a SEPARACION_PARTES una de otra (escapes incluidos); las dos
    # ramas de una horquilla (a menos de TRAMO_HORQUILLA por la pista, con un giro de por medio de al
    # menos GIRO_RAMAS) sólo tienen que dejar lugar para sus barreras.
    ms = desc["muestras"]
    n_m = len(ms)
    paso_m = largo / n_m
    rumbo_acum = [0.0]
    for i in range(1, 2 * n_m):
        m0, m1 = ms[(i - 1) % n_m], ms[i % n_m]
        rumbo_acum.append(rumbo_acum[-1] + giro((m0["nx"], m0["nz"]), (m1["nx"], m1["nz"])))
    holgura, holgura_ramas = 1e9, 1e9
    donde = donde_ramas = (0.0, 0.0)
    for a_i in range(0, n_m, 2):
        ma = ms[a_i]
        fuera_a = medio + max(ma["escapeIzq"], ma["escapeDer"])
        vuelta = 0.0  # cuánto llegó a girar la pista desde a hasta b (si se dio vuelta, es una horquilla)
        for o in range(2, n_m // 2 + 1, 2):
            vuelta = max(vuelta, abs(rumbo_acum[a_i + o] - rumbo_acum[a_i]))
            sep = o * paso_m
            if sep < 250.0:
                continue
            mb = ms[(a_i + o) % n_m]
            d = math.hypot(ma["x"] - mb["x"], ma["z"] - mb["z"])
            libre = d - fuera_a - medio - max(mb["escapeIzq"], mb["escapeDer"])
            if sep <= TRAMO_HORQUILLA and math.degrees(vuelta) >= GIRO_RAMAS:
                if libre < holgura_ramas:
                    holgura_ramas, donde_ramas = libre, (ma["s"], mb["s"])
            elif libre < holgura:
                holgura, donde = libre, (ma["s"], mb["s"])
    if holgura < SEPARACION_PARTES:
        mal(f"dos partes de la pista (a {donde[0]:.0f} y {donde[1]:.0f} m de la línea) quedan a {holgura:.1f} m "
            f"(hacen falta {SEPARACION_PARTES:.0f})")
    if holgura_ramas < SEPARACION_RAMAS:
        mal(f"las ramas de una horquilla (a {donde_ramas[0]:.0f} y {donde_ramas[1]:.0f} m) quedan a "
            f"{holgura_ramas:.1f} m (hacen falta {SEPARACION_RAMAS:.0f})")

    # Caminos de la IA: al menos dos nodos cada uno.
    fl = desc["fastline"]
    cb = desc["caminoBoxes"]
    if len(fl) < 2 or len(cb) < 2:
        mal("un camino de la IA tiene menos de dos nodos")
        return problemas

    # Línea de carrera: suave en rumbo, sin saltos de costado, adentro de la pista con margen, y
    # nunca más cerrada que la línea central en una curva.

    def lateral(x, z, s):
        i = int(round((s % largo) / paso_m))
        mejor = None
        for d in range(-3, 4):
            m = ms[(i + d) % n_m]
            dist = (x - m["x"]) ** 2 + (z - m["z"]) ** 2
            if mejor is None or dist < mejor[0]:
                mejor = (dist, (x - m["x"]) * m["nx"] + (z - m["z"]) * m["nz"])
        return mejor[1]

    n = len(fl)
    rumbos = [math.atan2(fl[(j + 1) % n]["z"] - fl[j]["z"], fl[(j + 1) % n]["x"] - fl[j]["x"]) for j in range(n)]
    vueltas_nodo = [math.degrees(math.atan2(math.sin(rumbos[j] - rumbos[j - 1]), math.cos(rumbos[j] - rumbos[j - 1])))
                    for j in range(n)]
    peor_giro = max(range(n), key=lambda j: abs(vueltas_nodo[j]))
    if abs(vueltas_nodo[peor_giro]) > GIRO_NODO_MAX:
        mal(f"la línea de carrera gira {abs(vueltas_nodo[peor_giro]):.1f}° en el nodo {peor_giro}")
    peor_salto = max(range(n), key=lambda j: abs(vueltas_nodo[j] - vueltas_nodo[j - 1]))
    salto = abs(vueltas_nodo[peor_salto] - vueltas_nodo[peor_salto - 1])
    if salto > SALTO_GIRO_MAX:
        mal(f"el giro de la línea de carrera salta {salto:.1f}° de un nodo a otro en el nodo {peor_salto}")
    lats = [lateral(nd["x"], nd["z"], nd["s"]) for nd in fl]
    peor_lat = max(range(n), key=lambda j: abs(lats[j] - lats[j - 1]))
    if abs(lats[peor_lat] - lats[peor_lat - 1]) > SALTO_LATERAL_MAX:
        mal(f"la línea de carrera se corre {abs(lats[peor_lat] - lats[peor_lat - 1]):.1f} m de costado "
            f"llegando al nodo {peor_lat}")
    for j in range(n):
        a, b = fl[j], fl[(j + 1) % n]
        sb = b["s"] if b["s"] > a["s"] else b["s"] + largo
        pasos = max(1, int(math.hypot(b["x"] - a["x"], b["z"] - a["z"])))
        fuera = False
        for k in range(pasos):
            t = k / pasos
            x, z = a["x"] + (b["x"] - a["x"]) * t, a["z"] + (b["z"] - a["z"]) * t
            if abs(lateral(x, z, a["s"] + (sb - a["s"]) * t)) > medio - MARGEN_CONTROL:
                mal(f"la línea de carrera sale de la pista (menos de {MARGEN_CONTROL} m del borde) después del nodo {j}")
                fuera = True
                break
        if fuera:
            break
    radios_l = radios_nodos(fl)
    k_m = [m["curvatura"] for m in ms]
    r_eje = [1.0 / max(abs(k), 1e-9) for k in curvaturas_cerradas([(m["x"], m["z"]) for m in ms], 1)]
    i = 0
    while i < n_m:
        if abs(k_m[i]) <= 1.0 / RADIO_CURVA:
            i += 1
            continue
        j = i
        while j < n_m and abs(k_m[j]) > 1.0 / RADIO_CURVA and (k_m[j] > 0) == (k_m[i] > 0):
            j += 1
        s0, s1 = i * paso_m, j * paso_m
        r_c = min(r_eje[q % n_m] for q in range(i - 2, j + 2))
        r_l = min((radios_l[q] for q in range(n) if s0 - 10 <= fl[q]["s"] <= s1 + 10), default=1e9)
        if r_l < LINEA_VS_EJE * r_c:
            mal(f"la línea de carrera dobla a radio {r_l:.0f} m en la curva de {s0:.0f} m, donde la pista tiene {r_c:.0f} m")
        i = j

    # Marcadores de velocidad: desde cada nodo, el marcador siguiente (sin dar la vuelta, como lo busca
    # la IA) no pide más de lo que la línea permite hasta él.
    permitida = [velocidad_permitida(r) * FACTOR_VELOCIDAD for r in radios_l]
    marcas = [j for j in range(n) if fl[j]["velocidad"] > 0]
    minimo = float("inf")
    siguiente = None
    for j in range(n - 1, -1, -1):
        minimo = min(minimo, permitida[j])
        if fl[j]["velocidad"] > 0:
            siguiente, minimo = fl[j]["velocidad"], permitida[j]
        limite = siguiente if siguiente is not None else VEL_MAXIMA * FACTOR_VELOCIDAD
        if minimo < limite - 0.02:
            mal(f"desde el nodo {j} el marcador siguiente pide {limite:.1f} pero la línea sólo permite {minimo:.1f} antes")
            break
    if len(marcas) < 2:
        mal("la línea de carrera casi no tiene marcadores de velocidad")
    for q, j in enumerate(marcas):
        k = marcas[(q + 1) % len(marcas)]
        d = (fl[k]["s"] - fl[j]["s"]) % largo
        v, w = fl[j]["velocidad"] / FACTOR_VELOCIDAD, fl[k]["velocidad"] / FACTOR_VELOCIDAD
        if v * v > w * w + 2 * FRENADA * d + 1.0:
            mal(f"del marcador del nodo {j} ({fl[j]['velocidad']:.1f}) no se llega a frenar al del nodo {k} "
                f"({fl[k]['velocidad']:.1f}) en {d:.0f} m")
            break

    # Lugares de los autos, caja de parada, zonas de adelantamiento, salida de boxes.
    vols = {v["nombre"]: v for v in desc["volumenes"]}
    linea, sec1 = vols.get("VOR_Start"), vols.get("VOR_Sec1")
    if not linea or not sec1:
        mal("faltan las líneas de cronometraje")
        return problemas

    def adelante(v, p):
        rad = math.radians(v["rumbo"])
        return (p["x"] - v["x"]) * math.sin(rad) + (p["z"] - v["z"]) * math.cos(rad)

    for p in desc["grilla"] + desc["largadaMovimiento"]:
        if adelante(linea, p) <= 0 or adelante(p, sec1) <= 0:
            mal("un lugar de largada no queda entre la línea y el sector 1")
            break
    parada = vols.get("ParadaBox")
    spawns = desc["boxes"][:CANT_GRILLA]
    if not parada or any(dentro_de_caja(parada, b["x"], b["z"]) for b in spawns):
        mal("la caja de parada está sobre un box donde aparece un auto")
    elif not any(dentro_de_caja(parada, b["x"], b["z"]) for b in desc["boxes"][CANT_GRILLA:]):
        mal("la caja de parada no está sobre un box")
    zonas = [v for v in desc["volumenes"] if v["adelantamiento"] >= 0]
    if len(zonas) < ZONAS_MIN:
        mal(f"tiene {len(zonas)} zona(s) de adelantamiento; hacen falta {ZONAS_MIN}")
    for z in zonas:
        if any(dentro_de_caja(z, p["x"], p["z"], 10.0) for p in desc["grilla"] + desc["largadaMovimiento"]):
            mal(f"la zona {z['nombre']} está sobre la grilla")
    salida = vols.get("VORWPSalidaBox")
    ultimo = cb[desc["idEntradaBoxes"] - 1]
    if not salida or adelante(salida, ultimo) < DISTANCIA_SALIDA:
        mal(f"la salida de boxes queda a menos de {DISTANCIA_SALIDA:.0f} m del último nodo de la salida")
    # Barreras: cerradas alrededor del circuito, sin cruzarse, con toda la zona de carrera (asfalto,
    # escapes, calle y playa de boxes) del mismo lado de cada una: adentro de una, afuera de la otra.
    barreras = desc.get("barreras", [])
    cerradas = [b for b in barreras if b.get("cerrada")]
    if len(cerradas) != 2:
        mal("el circuito no está cerrado por dos barreras")
        return problemas
    zona = []
    for m in ms[::2]:
        for lado, esc in ((1, m["escapeIzq"]), (-1, m["escapeDer"])):
            d = lado * (medio + esc)
            zona.append((m["x"] + m["nx"] * d, m["z"] + m["nz"] * d))
    for c in desc["carril"]:
        for d in (c["interior"], c["medioAncho"] + c["playa"]):
            zona.append((c["x"] + c["nx"] * d, c["z"] + c["nz"] * d))
    zona += [(b["x"], b["z"]) for b in desc["boxes"]]
    afuera = 0
    for b in cerradas:
        pts_b = [(p["x"], p["z"]) for p in b["puntos"]]
        if any(math.hypot(pts_b[i][0] - pts_b[i - 1][0], pts_b[i][1] - pts_b[i - 1][1]) > TRAMO_BARRERA_MAX + 1e-3
               for i in range(len(pts_b))):
            mal(f"la barrera {b['nombre']} tiene un tramo de más de {TRAMO_BARRERA_MAX:.0f} m")
        cruce = cruce_propio(pts_b)
        if cruce:
            mal(f"la barrera {b['nombre']} se cruza a sí misma cerca de ({cruce[0]:.0f}, {cruce[1]:.0f})")
        dentro = PoligonoCerrado(pts_b)
        lados = [dentro.contiene(x, z) for x, z in zona]
        if all(lados):
            afuera += 1
        elif any(lados):
            x, z = zona[lados.index(not lados[0]) if lados[0] else lados.index(True)]
            mal(f"la barrera {b['nombre']} deja parte de la zona de carrera del otro lado, cerca de ({x:.0f}, {z:.0f})")
    if afuera != 1:
        mal("las dos barreras no encierran la zona de carrera entre ellas")
    muro = [b for b in barreras if b["nombre"] == "MuroBoxes"]
    if not muro:
        mal("falta el muro de boxes")
    else:
        for p in muro[0]["puntos"]:
            for c in desc["carril"]:
                if math.hypot(p["x"] - c["x"], p["z"] - c["z"]) < c["medioAncho"] + 0.5:
                    mal("el muro de boxes pisa la calle de boxes")
                    break
            s_p = min(ms, key=lambda m: (m["x"] - p["x"]) ** 2 + (m["z"] - p["z"]) ** 2)
            if math.hypot(p["x"] - s_p["x"], p["z"] - s_p["z"]) < medio + 1.0:
                mal("el muro de boxes pisa la pista")
                break
    return problemas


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
    margen = 90.0
    x0, x1, z0, z1 = min(xs) - margen, max(xs) + margen, min(zs) - margen, max(zs) + margen
    esc = 1400.0 / max(x1 - x0, z1 - z0)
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
    for o in desc.get("escenografia", []):
        if o["tipo"] in ("Arbol", "Arbusto"):
            lz.disco(*a_px(o["x"], o["z"]), max(1.5, o["ancho"] * esc / 2), (20, 90, 20) if o["tipo"] == "Arbol" else (60, 110, 40))
            continue
        rad = math.radians(o["rumbo"])
        f = (math.sin(rad), math.cos(rad))
        r = (math.cos(rad), -math.sin(rad))
        esq = [a_px(o["x"] + r[0] * sx * o["ancho"] / 2 + f[0] * sz * o["largo"] / 2,
                    o["z"] + r[1] * sx * o["ancho"] / 2 + f[1] * sz * o["largo"] / 2)
               for sx, sz in ((-1, -1), (1, -1), (1, 1), (-1, 1))]
        lz.poligono(esq, {"EdificioBoxes": (150, 150, 160), "Tribuna": (70, 90, 150), "Portico": (240, 150, 0)}[o["tipo"]])
    colores_b = {"Neumaticos": (20, 20, 20), "Guardarrail": (230, 230, 230), "Muro": (250, 250, 250)}
    for b in desc.get("barreras", []):
        pts = b["puntos"]
        for i in range(len(pts) if b["cerrada"] else len(pts) - 1):
            a, c = pts[i], pts[(i + 1) % len(pts)]
            lz.linea(a_px(a["x"], a["z"]), a_px(c["x"], c["z"]), colores_b[a["tipo"]], 2)
    fl = desc["fastline"]
    for j in range(len(fl)):
        lz.linea(a_px(fl[j]["x"], fl[j]["z"]), a_px(fl[j - 1]["x"], fl[j - 1]["z"]), (40, 120, 255), 3)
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


def procesar(tarea):
    """Una pista: descripción, dibujo y controles (corre en un proceso aparte por pista)."""
    traz, control = tarea
    ruta_json = os.path.join(SALIDA_JSON, traz["key"] + ".json")
    problemas = []
    if control and os.path.exists(ruta_json):
        with open(ruta_json, encoding="utf-8") as f:
            problemas += controlar(json.load(f))
    desc, info = generar(traz)
    if not control:
        problemas += controlar(desc)
    texto = json.dumps(desc, ensure_ascii=False, indent=1) + "\n"
    salidas = ((ruta_json, texto.encode("utf-8")), (os.path.join(SALIDA_PNG, traz["key"] + ".png"), dibujar(desc)))
    distinto = []
    for ruta, datos in salidas:
        viejo = open(ruta, "rb").read() if os.path.exists(ruta) else None
        if viejo != datos:
            distinto.append(ruta)
            if not control:
                with open(ruta, "wb") as f:
                    f.write(datos)
    linea = (f"{traz['key']:12s} {desc['longitudGenerada']:7.1f} m  curvas {info['curvas']:2d} "
             f"horquillas {info['horquillas']} chicanas {info['chicanas']} radio mín {info['radioMin']:5.1f} m  "
             f"adelantamientos {info['adelantamientos']}  nodos {info['nodos']}  marcadores {info['marcadores']}")
    return linea, problemas, distinto


def main():
    control = "--control" in sys.argv[1:]
    with open(TRAZADOS, encoding="utf-8") as f:
        trazados = json.load(f)["pistas"]
    os.makedirs(SALIDA_JSON, exist_ok=True)
    os.makedirs(SALIDA_PNG, exist_ok=True)
    tareas = [(traz, control) for traz in trazados]
    # Cada pista es independiente: en paralelo, con el mismo resultado que una por una.
    try:
        with multiprocessing.Pool(min(len(tareas), os.cpu_count() or 1)) as pool:
            resultados = pool.map(procesar, tareas)
    except OSError:
        resultados = [procesar(t) for t in tareas]
    distinto, problemas = [], []
    for linea, p, d in resultados:
        print(linea)
        problemas += p
        distinto += d
    if problemas:
        print("Problemas:", *problemas, sep="\n  ")
    if control and distinto:
        print("Desactualizados:", *distinto, sep="\n  ")
    if problemas or (control and distinto):
        sys.exit(1)


if __name__ == "__main__":
    main()
