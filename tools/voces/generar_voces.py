#!/usr/bin/env python3
"""Generates the race engineer's radio lines as WAV files.

Every line is spoken by espeak-ng in one of two Spanish voice sets, in three
takes that differ a little in pitch and pace, then passed through a radio
effect (band limited to 300-3400 Hz, gently saturated, with the squelch
clicks and hiss of an open channel) and written as 11025 Hz mono 16-bit PCM:

  assets/Resources/Sonidos/spotter/<set>/<line><take>.wav

which is where the sound backend finds the event "event:/spotter/<set>/<line><take>".
Standard library plus the espeak-ng program (a content tool: the game and its
tests only read the committed files).

    python3 tools/voces/generar_voces.py              # write the files
    python3 tools/voces/generar_voces.py --listar     # print what would be written
"""

import argparse
import array
import math
import os
import random
import shutil
import struct
import subprocess
import sys
import tempfile
import wave

RAIZ = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "Resources", "Sonidos", "spotter")

# Line suffix (as the event path spells it) -> what the engineer says. Spoken
# with the accents the on-screen texts leave out, so the voice reads them right.
LINEAS = [
    ("verde", "¡Bandera verde, pista habilitada!"),
    ("nafta", "Te estás quedando sin nafta, entrá a boxes cuanto antes."),
    ("largaron", "¡Verde, verde, verde! ¡Largaron!"),
    ("ultimavuelta", "Última vuelta."),
    ("carrerawin", "¡Ganaste! Felicitaciones."),
    ("carreraover", "Carrera terminada. Buen trabajo."),
    ("record", "¡Nuevo récord de vuelta!"),
]

# Voice set -> espeak-ng voice, base pitch (0-99), base words per minute.
VOCES = [
    ("es-419", 42, 165),     # set 0: lower, steady male voice
    ("es-419+f3", 58, 175),  # set 1: higher, quicker voice
]

# Per take: pitch offset, speed offset. Take 0 is the plain reading.
TOMAS = [(0, 0), (-5, 10), (6, -8)]

FRECUENCIA = 11025  # Hz, output sample rate


def hablar(voz, tono, velocidad, texto, destino):
    subprocess.run(
        ["espeak-ng", "-v", voz, "-p", str(tono), "-s", str(velocidad), "-w", destino, texto],
        check=True,
    )


def leer_wav(ruta):
    with wave.open(ruta, "rb") as w:
        if w.getsampwidth() != 2 or w.getnchannels() != 1:
            raise SystemExit(f"{ruta}: espeak-ng wrote an unexpected format")
        datos = array.array("h", w.readframes(w.getnframes()))
        return [s / 32768.0 for s in datos], w.getframerate()


class Biquad:
    """Second-order section (RBJ cookbook coefficients)."""

    def __init__(self, tipo, frecuencia, q, fs):
        w0 = 2 * math.pi * frecuencia / fs
        alfa = math.sin(w0) / (2 * q)
        c = math.cos(w0)
        if tipo == "paso_bajo":
            b = [(1 - c) / 2, 1 - c, (1 - c) / 2]
        else:  # paso_alto
            b = [(1 + c) / 2, -(1 + c), (1 + c) / 2]
        a = [1 + alfa, -2 * c, 1 - alfa]
        self.b = [x / a[0] for x in b]
        self.a = [1.0, a[1] / a[0], a[2] / a[0]]
        self.x1 = self.x2 = self.y1 = self.y2 = 0.0

    def __call__(self, x):
        y = self.b[0] * x + self.b[1] * self.x1 + self.b[2] * self.x2 - self.a[1] * self.y1 - self.a[2] * self.y2
        self.x2, self.x1 = self.x1, x
        self.y2, self.y1 = self.y1, y
        return y


def radio(muestras, fs, semilla):
    """Band-limits, saturates and frames the line with squelch; returns samples at FRECUENCIA."""
    rng = random.Random(semilla)
    # Pad with an open channel before and after the voice.
    abierto = int(0.12 * fs)
    senal = [0.0] * abierto + muestras + [0.0] * abierto
    filtros = [Biquad("paso_alto", 300, 0.707, fs), Biquad("paso_alto", 300, 0.707, fs),
               Biquad("paso_bajo", 3400, 0.707, fs), Biquad("paso_bajo", 3400, 0.707, fs)]
    salida = []
    for i, s in enumerate(senal):
        s = s * 1.8 + rng.uniform(-1, 1) * 0.012  # drive and hiss
        for f in filtros:
            s = f(s)
        s = math.tanh(1.6 * s) / math.tanh(1.6)
        salida.append(s)
    # Squelch clicks at the key press and release.
    for centro in (0, len(salida) - int(0.03 * fs)):
        for k in range(int(0.02 * fs)):
            j = centro + k
            if 0 <= j < len(salida):
                salida[j] += rng.uniform(-1, 1) * 0.25 * (1 - k / (0.02 * fs))
    # Decimate to the output rate (the band already ends well below its Nyquist).
    paso = fs / FRECUENCIA
    n = int(len(salida) / paso)
    res = [salida[int(i * paso)] for i in range(n)]
    pico = max(1e-6, max(abs(x) for x in res))
    escala = 0.7 / pico
    # Short fades so the file starts and ends on silence.
    fundido = int(0.005 * FRECUENCIA)
    for i in range(fundido):
        res[i] *= i / fundido
        res[-1 - i] *= i / fundido
    return [x * escala for x in res]


def escribir_wav(ruta, muestras):
    os.makedirs(os.path.dirname(ruta), exist_ok=True)
    datos = array.array("h", (max(-32767, min(32767, int(round(x * 32767)))) for x in muestras))
    temporal = ruta + ".tmp"
    with wave.open(temporal, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(FRECUENCIA)
        w.writeframes(datos.tobytes())
    os.replace(temporal, ruta)


def main():
    p = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    p.add_argument("--listar", action="store_true", help="print the files without writing them")
    args = p.parse_args()
    archivos = []
    for conjunto, (voz, tono, velocidad) in enumerate(VOCES):
        for sufijo, texto in LINEAS:
            for toma, (dtono, dvel) in enumerate(TOMAS):
                archivos.append((conjunto, sufijo, toma, voz, tono + dtono, velocidad + dvel, texto))
    if args.listar:
        for conjunto, sufijo, toma, *_ in archivos:
            print(os.path.join(str(conjunto), f"{sufijo}{toma}.wav"))
        return 0
    if not shutil.which("espeak-ng"):
        print("generar_voces: needs espeak-ng (apt-get install espeak-ng)", file=sys.stderr)
        return 1
    with tempfile.TemporaryDirectory() as tmp:
        for conjunto, sufijo, toma, voz, tono, velocidad, texto in archivos:
            crudo = os.path.join(tmp, "linea.wav")
            hablar(voz, tono, velocidad, texto, crudo)
            muestras, fs = leer_wav(crudo)
            semilla = f"{conjunto}/{sufijo}/{toma}"
            escribir_wav(os.path.join(RAIZ, str(conjunto), f"{sufijo}{toma}.wav"), radio(muestras, fs, semilla))
    print(f"{len(archivos)} lines written under {os.path.normpath(RAIZ)}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
