#include "parking/ImpresionRaw.h"

#include "core/comun/Avisos.h"
#include "core/db/Texto1252.h"
#include "parking/TrabajoCups.h"

namespace est {

std::optional<QByteArray> DecodificarEscapes(const QString& texto) {
    QByteArray salida;
    salida.reserve(texto.size());
    qsizetype i = 0;
    while (i < texto.size()) {
        if (texto[i] != QLatin1Char('\\')) {
            const qsizetype fin = texto.indexOf(QLatin1Char('\\'), i);
            const qsizetype hasta = fin < 0 ? texto.size() : fin;
            salida += db::aWindows1252(texto.mid(i, hasta - i));
            i = hasta;
            continue;
        }
        if (i + 4 > texto.size()) {
            return std::nullopt;
        }
        const bool hexadecimal =
            texto[i + 1] == QLatin1Char('x') || texto[i + 1] == QLatin1Char('X');
        const QString cifras = hexadecimal ? texto.mid(i + 2, 2) : texto.mid(i + 1, 3);
        bool ok = false;
        const uint valor = cifras.toUInt(&ok, hexadecimal ? 16 : 10);
        // toUInt accepts signs and blanks; an escape is digits only
        const bool soloCifras = std::all_of(cifras.begin(), cifras.end(), [&](QChar c) {
            return hexadecimal ? QStringLiteral("0123456789abcdefABCDEF").contains(c) : c.isDigit();
        });
        if (!ok || !soloCifras || valor > 255) {
            return std::nullopt;
        }
        salida += static_cast<char>(valor);
        i += 4;
    }
    return salida;
}

bool ImprimirRaw(Avisos& avisos, const QString& impresora, const QString& texto) {
    QString elegida = impresora;
    if (impresora.isEmpty()) {
        elegida = impresoraPredeterminada();
    } else {
        for (const QString& nombre : impresorasInstaladas()) {
            if (nombre.toUpper().contains(impresora.toUpper())) {
                elegida = nombre;
                break;
            }
        }
    }
    avisos.constancia(elegida);
    // Decoded before the job opens, so a bad escape never leaves half a receipt printed.
    const auto bytes = DecodificarEscapes(texto);
    if (!bytes || elegida.isEmpty()) {
        return false;
    }
    return enviarTrabajoRaw(elegida, QStringLiteral("Documento Visual KRV"), *bytes);
}

} // namespace est
