#!/usr/bin/env python3
"""Draws the proximity arrow of the race overlay.

Writes assets/Resources/Imagenes/HUD/Flechita.png: an arrow pointing up,
white inside a dark rim, on a transparent ground. The overlay tints it (red,
fading with the distance of the car behind), so the white takes the tint and
the rim keeps it readable over a light sky or track. Edges are smoothed by
sampling each pixel 4 x 4 times. Output is byte-for-byte reproducible.
Standard library only.

    python3 tools/imagenes/generar_flechita.py [--recursos assets/Resources]
"""

import argparse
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


def cobertura(px, py, margen):
    n = 0
    for j in range(MUESTRAS):
        for i in range(MUESTRAS):
            if dentro(px + (i + 0.5) / MUESTRAS, py + (j + 0.5) / MUESTRAS, margen):
                n += 1
    return n / (MUESTRAS * MUESTRAS)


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
    destino = os.path.join(args.recursos, "Imagenes", "HUD", "Flechita.png")
    os.makedirs(os.path.dirname(destino), exist_ok=True)
    with open(destino, "wb") as f:
        f.write(png(ANCHO, ALTO, filas))
    print(destino)


if __name__ == "__main__":
    main()
