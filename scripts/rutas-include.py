#!/usr/bin/env python3
"""Writes every #include "..." of a project header as its path from src/.

Each header of src/ has a unique file name, so an include is found by that name whatever
form it had ("Conexion.h", "db/Conexion.h", "core/db/Conexion.h"). Headers of tests/ and
bench/ keep their plain names (those folders are include roots of their own). Run from the
repository root; with file arguments only those files are rewritten.
"""
import os
import re
import sys

INCLUDE = re.compile(r'^(\s*#\s*include\s+)"([^"]+)"', re.M)


def indice():
    ruta_de = {}
    for raiz, _, archivos in os.walk('src'):
        for a in archivos:
            if a.endswith('.h'):
                ruta_de[a] = os.path.relpath(os.path.join(raiz, a), 'src')
    return ruta_de


def fuentes():
    for carpeta in ('src', 'tests', 'bench'):
        for raiz, _, archivos in os.walk(carpeta):
            for a in archivos:
                if a.endswith(('.h', '.cpp')):
                    yield os.path.join(raiz, a)


def main():
    ruta_de = indice()
    archivos = sys.argv[1:] or list(fuentes())
    for f in archivos:
        texto = open(f, encoding='utf-8').read()

        def cambiar(m):
            nombre = os.path.basename(m.group(2))
            nueva = ruta_de.get(nombre)
            return m.group(1) + '"' + (nueva or m.group(2)) + '"'

        nuevo = INCLUDE.sub(cambiar, texto)
        if nuevo != texto:
            open(f, 'w', encoding='utf-8').write(nuevo)


if __name__ == '__main__':
    main()
