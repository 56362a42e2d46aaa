#pragma once

#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>

namespace est {

namespace db {
class Conexion;
}

// Brings the schema of an installation database up to date. The catalogue of the database is
// the state, and each step adds only what is missing. Every step swallows its own failure, so
// a step that cannot run leaves the schema as it was and the program still starts. At the end
// the schema version is recorded (VersionEsquema.h) and what changed is kept for the log.
class Migracion {
public:
    explicit Migracion(db::Conexion& conexion) : conexion_(conexion) {}

    // Runs before the schema steps: the warm-up of the online services. Its errors are ignored.
    void fijarCalentamiento(std::function<void()> calentamiento) {
        calentamiento_ = std::move(calentamiento);
    }

    void ActualizarEsquema();
    // The municipality rows in three batches; each batch stops at its first failing insert.
    void SembrarCiudades();
    // The indexes and constraints the program's lookups rely on, created when missing.
    void crearIndicesComplementarios();
    // The rows the last ActualizarEsquema repaired before creating a unique key (one line
    // each, for the technician); empty when nothing needed repair.
    const QStringList& reparaciones() const { return reparaciones_; }

    // What the last ActualizarEsquema() changed (version raised, columns added), one line
    // each; empty when the schema was already current.
    const QStringList& hechos() const { return hechos_; }

private:
    void resumir(int versionAntes, const QSet<QString>& columnasNuevas);

    db::Conexion& conexion_;
    QStringList hechos_;
    std::function<void()> calentamiento_;
    QStringList reparaciones_;
};

// One municipality of the seed list.
struct Municipio {
    QString codigo;
    QString nombre;
    QString departamento;
};
const std::vector<Municipio>& municipios();

} // namespace est
