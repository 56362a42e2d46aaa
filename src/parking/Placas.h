#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace est {

class TGlobalPar;
namespace db {
class Conexion;
}

// The shapes of Colombian plates (L a letter, D a digit), read without spaces and hyphens.
enum class FormaPlaca {
    Desconocida,
    Automovil,          // LLLDDD, private and public cars
    Motocicleta,        // LLLDDL
    MotocicletaAntigua, // LLLDD
    Motocarro,          // DDDLLL
    Remolque,           // R DDDDD
    Semirremolque,      // S DDDDD
    Diplomatica,        // CD, CC, OI or AT and DDDD
    CargaEspecial,      // T DDDD (red plates of special and free-transit cargo)
    Maquinaria,         // MC DDDDDD (self-propelled construction machinery)
};

FormaPlaca formaPlaca(const QString& placa);
// "automóvil", "motocicleta", ...; empty for an unknown shape.
QString nombreFormaPlaca(FormaPlaca forma);

// The plates an operator may have meant when typing `placa` (upper case): one character
// swapped for its look-alike (O/0, I/1, B/8, S/5, Z/2, G/6, both ways) or two neighbouring
// characters swapped. `placa` itself is not among them; none repeats.
QStringList placasParecidas(const QString& placa);
bool sonParecidas(const QString& a, const QString& b);

// The plates of vehicles inside that are near twins of `placa`, in the order of
// placasParecidas. One indexed look-up of the candidates, whatever the number inside.
QStringList parecidasDentro(db::Conexion& conexion, const QString& placa);

// The plate checks of the entry and the exit, each behind its setting (off by default).
class RevisionPlacas {
public:
    explicit RevisionPlacas(TGlobalPar& global) : global_(global) {}

    // True when the plate may enter: it has a known shape, the check is off, or the operator
    // confirms it (a foreign plate, a special series).
    bool aceptaForma(const QString& placa);
    // For a plate that is not inside: the near twin inside that the operator says is the
    // vehicle meant; nullopt when the check is off, none is inside or every one is denied.
    std::optional<QString> parecidaElegida(const QString& placa);

private:
    TGlobalPar& global_;
};

} // namespace est
