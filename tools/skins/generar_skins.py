#!/usr/bin/env python3
"""Generates the car liveries, their glass, and the driver's helmets and suits.

Reads the car lists (assets/Resources/Json/Autos/<category>.json) and the gear
list (assets/Resources/Json/VORPiloto.json) and writes, under
assets/Resources/Skins/:

  <category>/<paint>.png        body livery of every car entry (its colours and racing number)
  <category>/<paint>Vidrio.png  the glass of that livery
  Base.png, BaseVidrio.png      the fallbacks for a car whose livery is missing
  Buzos/<paint>.png             suits, plus the fallback Buzos/ompNegro
  Cascos/<paint>.png            helmets, plus the fallback Cascos/blanco

The liveries are mapped as seen from the car's side: u runs from the tail (0)
to the nose (1), v from the bottom (0) to the roof (1). Output is byte-for-byte
reproducible: colours come from the entry's `color` when it names one, else
from a checksum of the paint name. Standard library only.

    python3 tools/skins/generar_skins.py [--recursos assets/Resources]
"""

import argparse
import json
import os
import struct
import sys
import zlib

# 5x7 digits, one string of five characters per row.
DIGITOS = {
    "0": ["01110", "10001", "10011", "10101", "11001", "10001", "01110"],
    "1": ["00100", "01100", "00100", "00100", "00100", "00100", "01110"],
    "2": ["01110", "10001", "00001", "00010", "00100", "01000", "11111"],
    "3": ["11110", "00001", "00001", "01110", "00001", "00001", "11110"],
    "4": ["00010", "00110", "01010", "10010", "11111", "00010", "00010"],
    "5": ["11111", "10000", "11110", "00001", "00001", "10001", "01110"],
    "6": ["00110", "01000", "10000", "11110", "10001", "10001", "01110"],
    "7": ["11111", "00001", "00010", "00100", "01000", "01000", "01000"],
    "8": ["01110", "10001", "10001", "01110", "10001", "10001", "01110"],
    "9": ["01110", "10001", "10001", "01111", "00001", "00010", "01100"],
}

COLORES = {
    "rojo": (200, 30, 35), "azul": (25, 60, 180), "celeste": (80, 170, 230), "verde": (30, 140, 60),
    "amarillo": (240, 200, 20), "naranja": (240, 120, 20), "negro": (25, 25, 28), "blanco": (240, 240, 240),
    "gris": (130, 132, 138), "plata": (190, 192, 198), "violeta": (110, 50, 160), "rosa": (230, 90, 150),
    "bordo": (120, 20, 40), "dorado": (200, 160, 60), "turquesa": (20, 170, 160),
}
PALETA = list(COLORES.values())
ESCRITOS = set()  # every texture written in this run


def borrar_viejos(carpeta):
    """Removes textures in a generated folder that this run did not write (entries gone from the lists)."""
    if not os.path.isdir(carpeta):
        return
    for nombre in sorted(os.listdir(carpeta)):
        ruta = os.path.abspath(os.path.join(carpeta, nombre))
        if nombre.endswith(".png") and ruta not in ESCRITOS:
            os.remove(ruta)


class Imagen:
    def __init__(self, ancho, alto, color):
        self.ancho, self.alto = ancho, alto
        r, g, b = color[:3]
        a = color[3] if len(color) > 3 else 255
        self.px = bytearray(bytes((r, g, b, a)) * (ancho * alto))

    def punto(self, x, y, color):
        if 0 <= x < self.ancho and 0 <= y < self.alto:
            i = (y * self.ancho + x) * 4
            a = color[3] if len(color) > 3 else 255
            self.px[i:i + 4] = bytes((color[0], color[1], color[2], a))

    def rect(self, x0, y0, x1, y1, color):
        for y in range(max(0, y0), min(self.alto, y1)):
            for x in range(max(0, x0), min(self.ancho, x1)):
                self.punto(x, y, color)

    def texto(self, texto, cx, cy, escala, color):
        """Draws the digits of `texto` centred on (cx, cy); other characters are left out."""
        digitos = [c for c in texto if c in DIGITOS]
        if not digitos:
            return
        ancho = len(digitos) * 6 * escala - escala
        x = cx - ancho // 2
        y = cy - 7 * escala // 2
        for c in digitos:
            for fila, bits in enumerate(DIGITOS[c]):
                for col, bit in enumerate(bits):
                    if bit == "1":
                        self.rect(x + col * escala, y + fila * escala, x + (col + 1) * escala,
                                  y + (fila + 1) * escala, color)
            x += 6 * escala

    def png(self, ruta):
        ESCRITOS.add(os.path.abspath(ruta))
        filas = b"".join(b"\x00" + bytes(self.px[y * self.ancho * 4:(y + 1) * self.ancho * 4])
                         for y in range(self.alto))

        def trozo(tipo, datos):
            return struct.pack(">I", len(datos)) + tipo + datos + struct.pack(">I", zlib.crc32(tipo + datos))

        cabecera = struct.pack(">IIBBBBB", self.ancho, self.alto, 8, 6, 0, 0, 0)
        datos = (b"\x89PNG\r\n\x1a\n" + trozo(b"IHDR", cabecera) + trozo(b"IDAT", zlib.compress(filas, 9)) +
                 trozo(b"IEND", b""))
        os.makedirs(os.path.dirname(ruta), exist_ok=True)
        previo = None
        if os.path.exists(ruta):
            with open(ruta, "rb") as f:
                previo = f.read()
        if previo != datos:
            with open(ruta, "wb") as f:
                f.write(datos)


def semilla(nombre):
    return zlib.crc32(nombre.encode("utf-8"))


def color_de(texto):
    """A colour named by the entry (a name or #rrggbb), else None."""
    t = (texto or "").strip().lower()
    if t in COLORES:
        return COLORES[t]
    if len(t) == 7 and t.startswith("#"):
        try:
            return tuple(int(t[i:i + 2], 16) for i in (1, 3, 5))
        except ValueError:
            return None
    return None


def color_en_nombre(paint):
    """The colour a gear name spells out ("BuzoRojo", "CascoAzulFranjas"), else None."""
    t = paint.lower()
    for nombre in sorted(COLORES, key=len, reverse=True):
        if nombre in t:
            return COLORES[nombre]
    return None


def colores(paint, color):
    s = semilla(paint)
    primario = color_de(color) or color_en_nombre(paint) or PALETA[s % len(PALETA)]
    secundario = PALETA[(s // 7) % len(PALETA)]
    if secundario == primario:
        secundario = PALETA[(PALETA.index(primario) + 5) % len(PALETA)]
    return primario, secundario, (s // 101) % 4


def contraste(c):
    return (20, 20, 20) if (c[0] * 299 + c[1] * 587 + c[2] * 114) / 1000 > 140 else (245, 245, 245)


def livery(primario, secundario, dibujo, numero):
    w, h = 128, 64
    img = Imagen(w, h, primario)
    if dibujo == 0:  # two stripes along the side
        img.rect(0, 34, w, 40, secundario)
        img.rect(0, 43, w, 46, secundario)
    elif dibujo == 1:  # rising diagonal from the tail
        for x in range(w):
            img.rect(x, h - 8 - x * (h - 16) // w, x + 1, h, secundario)
    elif dibujo == 2:  # arrow pointing at the nose
        for x in range(w):
            d = abs(x - w * 3 // 4) // 2
            img.rect(x, 20 + d, x + 1, 34 + d, secundario)
    else:  # two-tone: lower half in the second colour
        img.rect(0, h // 2 + 6, w, h, secundario)
    # Number panel in the middle of the door.
    img.rect(w // 2 - 22, 10, w // 2 + 22, 36, (250, 250, 250))
    img.texto(numero, w // 2, 23, 3, (15, 15, 15))
    return img


def vidrio(primario, numero):
    w, h = 64, 32
    img = Imagen(w, h, (30, 38, 50, 205))
    img.rect(0, 0, w, 7, primario)  # sun strip across the top of the windscreen
    img.texto(numero, w // 2, 3, 1, contraste(primario))
    return img


def buzo(primario, secundario):
    img = Imagen(64, 64, primario)
    img.rect(0, 28, 64, 34, secundario)  # belt
    img.rect(8, 0, 14, 64, secundario)   # side stripes
    img.rect(50, 0, 56, 64, secundario)
    return img


def casco(primario, secundario):
    img = Imagen(64, 64, primario)
    img.rect(0, 12, 64, 20, secundario)      # crown band
    img.rect(0, 30, 64, 40, (20, 24, 30))    # visor
    img.rect(30, 0, 34, 30, secundario)      # centre stripe
    return img


def cargar(ruta):
    with open(ruta, encoding="utf-8") as f:
        return json.load(f)


def main():
    raiz = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    p = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    p.add_argument("--recursos", default=os.path.join(raiz, "assets", "Resources"))
    args = p.parse_args()
    skins = os.path.join(args.recursos, "Skins")
    escritos = 0

    livery((200, 200, 204), (90, 90, 96), 0, "").png(os.path.join(skins, "Base.png"))
    vidrio((90, 90, 96), "").png(os.path.join(skins, "BaseVidrio.png"))
    escritos += 2

    carpeta_autos = os.path.join(args.recursos, "Json", "Autos")
    if os.path.isdir(carpeta_autos):
        for archivo in sorted(os.listdir(carpeta_autos)):
            if not archivo.endswith(".json"):
                continue
            categoria = archivo[:-5]
            hechos = set()
            for auto in cargar(os.path.join(carpeta_autos, archivo)).get("autos", []):
                paint = auto.get("paint", "")
                if not paint or paint in hechos:
                    continue  # entries sharing a paint share its texture (the first entry's number)
                hechos.add(paint)
                primario, secundario, dibujo = colores(paint, auto.get("color", ""))
                numero = auto.get("numero", "")
                livery(primario, secundario, dibujo, numero).png(os.path.join(skins, categoria, paint + ".png"))
                vidrio(primario, numero).png(os.path.join(skins, categoria, paint + "Vidrio.png"))
                escritos += 2
    else:
        print("sin listas de autos en " + carpeta_autos + ": solo las texturas base", file=sys.stderr)

    buzos = {"ompNegro": ((22, 22, 24), (200, 30, 35))}
    cascos = {"blanco": ((240, 240, 240), (60, 60, 66))}
    gear = os.path.join(args.recursos, "Json", "VORPiloto.json")
    if os.path.exists(gear):
        datos = cargar(gear)
        for item in datos.get("ropa", []):
            pt = item.get("paint", "")
            if pt and pt not in buzos:
                buzos[pt] = colores(pt, "")[:2]
        for item in datos.get("cascos", []):
            pt = item.get("paint", "")
            if pt and pt not in cascos:
                cascos[pt] = colores(pt, "")[:2]
    for pt, (a, b) in sorted(buzos.items()):
        buzo(a, b).png(os.path.join(skins, "Buzos", pt + ".png"))
    for pt, (a, b) in sorted(cascos.items()):
        casco(a, b).png(os.path.join(skins, "Cascos", pt + ".png"))
    escritos += len(buzos) + len(cascos)
    carpetas = [os.path.join(skins, "Buzos"), os.path.join(skins, "Cascos")]
    if os.path.isdir(carpeta_autos):
        carpetas += [os.path.join(skins, a[:-5]) for a in os.listdir(carpeta_autos) if a.endswith(".json")]
    for carpeta in carpetas:
        borrar_viejos(carpeta)
    print("%d texturas en %s" % (escritos, skins))


if __name__ == "__main__":
    main()
