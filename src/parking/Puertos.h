#pragma once

#include <QByteArray>
#include <QString>

namespace est {

class Ajustes;

// Where the bytes for a port name of the older installations ("\LPT1", "\COM1", "\COM2", a
// network path "\\servidor\impresora" or a printer name) go on this platform: a device or
// plain file, or a CUPS queue that takes them as a raw job. The mapping is kept in the
// settings store (Ajuste::DestinoPuerto + "LPT1", "COM1", ...) with defaults for a Linux
// terminal.
struct DestinoPuerto {
    enum class Tipo { Ninguno, Archivo, ColaCups };
    Tipo tipo = Tipo::Ninguno;
    QString nombre; // file path or queue name
};

class Puertos {
public:
    explicit Puertos(Ajustes& ajustes) : ajustes_(ajustes) {}

    DestinoPuerto resolver(const QString& puerto) const;

    // Writes the bytes onto the port; false when they could not be delivered. Callers of the
    // receipt route ignore the result: a failed copy stays silent.
    bool enviar(const QString& puerto, const QByteArray& datos) const;
    bool copiarArchivo(const QString& archivo, const QString& puerto) const;

    // "LPT1" from "\LPT1", "lpt1" or "\\.\LPT1"; empty for anything that is not a local port.
    static QString nombreLocal(const QString& puerto);

private:
    Ajustes& ajustes_;
};

} // namespace est
