#!/usr/bin/env python3
"""Draws the pictures of the race overlay, under assets/Resources/Imagenes/HUD/:

  Flechita.png  the proximity arrow: pointing up, white inside a dark rim, on a
                transparent ground. The overlay tints it (red, fading with the
                distance of the car behind), so the white takes the tint and the
                rim keeps it readable over a light sky or track.
  Esfera.png    the rev counter's face: an arc over the needle's sweep (from
                120 degrees left of straight up to 120 degrees right of it) with
                a tick every tenth of it, white on a transparent ground.

Edges are smoothed by sampling each pixel 4 x 4 times. Output is
byte-for-byte reproducible. Standard library only.

    python3 tools/imagenes/generar_imagenes_hud.py [--recursos assets/Resources]
"""

import argparse
import math
import os
import struct
import zlib

ANCHO, ALTO = 96, 128  # pixels
BORDE = 6.0            # dark rim, pixels
MUESTRAS = 4           # samples per pixel side


def dentro(x, y, margen):
    """True when (x, y) lies inside the arrow shrunk by `margen` pixels (y down)."""
    punta_y, base_y = 4.0, 70.0    # the head: tip at the top, its base
    medio = ANCHO / 2.0
    semi_cabeza = ANCHO / 2.0 - 4.0
    semi_cola = 17.0
    fin_cola = ALTO - 4.0
    # Shaft: a bar under the head, reaching into it so no rim crosses between them.
    if medio - semi_cola + margen <= x <= medio + semi_cola - margen and base_y - 20 <= y <= fin_cola - margen:
        return True
    # Head: a triangle; distance to its slanted sides measured along their normal.
    if y > base_y - margen or y < punta_y:
        return False
    alto_cabeza = base_y - punta_y
    largo = (semi_cabeza ** 2 + alto_cabeza ** 2) ** 0.5
    # Signed distance inside each slanted side.
    dx = abs(x - medio)
    d = ((y - punta_y) * semi_cabeza - dx * alto_cabeza) / largo
    return d >= margen


def cobertura(px, py, margen, forma=None):
    forma = forma or dentro
    n = 0
    for j in range(MUESTRAS):
        for i in range(MUESTRAS):
            if forma(px + (i + 0.5) / MUESTRAS, py + (j + 0.5) / MUESTRAS, margen):
                n += 1
    return n / (MUESTRAS * MUESTRAS)


LADO_ESFERA = 192  # pixels
BARRIDO = 120.0    # degrees each side of straight up


def en_esfera(x, y, _):
    """True on the face's arc or one of its ticks (y down)."""
    c = LADO_ESFERA / 2.0
    dx, dy = x - c, c - y
    r = math.hypot(dx, dy)
    angulo = math.degrees(math.atan2(dx, dy))  # 0 straight up, positive to the right
    if abs(angulo) > BARRIDO + 1.0:
        return False
    if 84.0 <= r <= 92.0:
        return True
    # Ticks: every 24 degrees, the long ones every 48.
    paso = 2 * BARRIDO / 10
    k = round((angulo + BARRIDO) / paso)
    a = math.radians(-BARRIDO + k * paso)
    lado = abs(dx * math.cos(a) - dy * math.sin(a))  # distance from the tick's ray
    largo = 22.0 if k % 2 == 0 else 12.0
    return lado <= 2.5 and 92.0 - largo <= r <= 92.0


def esfera():
    filas = []
    for y in range(LADO_ESFERA):
        fila = []
        for x in range(LADO_ESFERA):
            fila += [255, 255, 255, round(255 * cobertura(x, y, 0.0, en_esfera))]
        filas.append(fila)
    return filas


def png(ancho, alto, filas):
    def trozo(tipo, datos):
        c = tipo + datos
        return struct.pack(">I", len(datos)) + c + struct.pack(">I", zlib.crc32(c) & 0xFFFFFFFF)

    crudo = b"".join(b"\x00" + bytes(f) for f in filas)
    return (b"\x89PNG\r\n\x1a\n" + trozo(b"IHDR", struct.pack(">IIBBBBB", ancho, alto, 8, 6, 0, 0, 0)) +
            trozo(b"IDAT", zlib.compress(crudo, 9)) + trozo(b"IEND", b""))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--recursos", default=os.path.join(os.path.dirname(__file__), "..", "..", "assets", "Resources"))
    args = parser.parse_args()
    filas = []
    for y in range(ALTO):
        fila = []
        for x in range(ANCHO):
            todo = cobertura(x, y, 0.0)     # the whole arrow, rim included
            blanco = cobertura(x, y, BORDE)  # its inside
            gris = round(255 * (blanco / todo)) if todo > 0 else 0
            # The rim is a dark grey: tinted, it stays dark.
            v = max(gris, 30) if todo > 0 else 0
            fila += [v, v, v, round(255 * todo)]
        filas.append(fila)
    carpeta = os.path.join(args.recursos, "Imagenes", "HUD")
    os.makedirs(carpeta, exist_ok=True)
    for nombre, ancho, alto, datos in (("Flechita.png", ANCHO, ALTO, filas),
                                       ("Esfera.png", LADO_ESFERA, LADO_ESFERA, esfera())):
        destino = os.path.join(carpeta, nombre)
        with open(destino, "wb") as f:
            f.write(png(ancho, alto, datos))
        print(destino)


if __name__ == "__main__":
    main()
