// Writes the program's icon as PNG files: icono_png CARPETA LADO... (CARPETA/LADO.png).
#include "ui/core/Icono.h"

#include <QDir>
#include <QGuiApplication>
#include <cstdio>

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc < 3) {
        std::fputs("Uso: icono_png CARPETA LADO...\n", stderr);
        return 2;
    }
    const QDir carpeta(QString::fromLocal8Bit(argv[1]));
    for (int i = 2; i < argc; ++i) {
        const int lado = QByteArray(argv[i]).toInt();
        if (lado <= 0 || !est::ui::dibujarIcono(lado).save(
                             carpeta.filePath(QString::number(lado) + QStringLiteral(".png")))) {
            std::fprintf(stderr, "No se pudo escribir el icono de %s\n", argv[i]);
            return 1;
        }
    }
    return 0;
}
