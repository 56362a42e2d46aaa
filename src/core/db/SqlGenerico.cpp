#include "core/db/SqlGenerico.h"

#include "core/comun/Avisos.h"
#include "core/db/Conexion.h"
#include "core/parametros/Sesion.h"

#include <QRegularExpression>

namespace est {

namespace {

bool esDuplicada(const db::ErrorBD& e) {
    return e.esLlaveDuplicada() || e.texto().toUpper().contains(QLatin1String("UNIQUE INDEX"));
}

QList<CampoRegistro> camposEscritos(const Registro& r) {
    QList<CampoRegistro> salida;
    for (qsizetype i = 1; i < r.campos.size(); ++i) {
        if (!r.campos[i].calculado) {
            salida.append(r.campos[i]);
        }
    }
    return salida;
}

void exigirIdentificadores(const Registro& r) {
    bool ok = esIdentificador(r.tabla);
    for (const auto& c : r.campos) {
        ok = ok && esIdentificador(c.nombre);
    }
    if (!ok) {
        throw db::ErrorBD(QStringLiteral("Nombre de tabla o columna no válido"), {});
    }
}

} // namespace

bool esIdentificador(const QString& nombre) {
    static const QRegularExpression patron(QStringLiteral("^[A-Za-z][A-Za-z0-9_$]{0,62}$"));
    return patron.match(nombre).hasMatch();
}

QString BuscarValor(db::Conexion& conexion, const QString& valorLlave, const QString& tabla,
                    const QString& columna, const QString& columnaLlave) {
    if (valorLlave.trimmed().isEmpty()) {
        return {};
    }
    if (!esIdentificador(tabla) || !esIdentificador(columna) || !esIdentificador(columnaLlave)) {
        throw db::ErrorBD(QStringLiteral("Nombre de tabla o columna no válido"), {});
    }
    const auto fila = conexion.primera(
        QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?").arg(columna, tabla, columnaLlave),
        {valorLlave});
    return fila ? fila->texto(0) : QString();
}

std::optional<db::Filas> SqlGenerico::insertar(const Registro& registro, int n,
                                               const QString& releer, const QString& alias,
                                               const std::function<void()>& cancelarPendiente) {
    exigirIdentificadores(registro);
    const auto campos = camposEscritos(registro);
    QStringList nombres, marcas;
    db::Parametros valores;
    for (const auto& c : campos) {
        nombres << c.nombre;
        marcas << QStringLiteral("?");
        valores << c.valor;
    }
    try {
        conexion_.ejecutar(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                               .arg(registro.tabla, nombres.join(QStringLiteral(", ")),
                                    marcas.join(QStringLiteral(", "))),
                           valores);
    } catch (const db::ErrorBD& e) {
        avisos_.error(esDuplicada(e) ? QStringLiteral("Error al Insertar.  Llave Duplicada")
                                     : e.texto());
        return std::nullopt;
    }
    sesion_.AuditoriaActiva = false;
    if (cancelarPendiente) {
        cancelarPendiente();
    }
    sesion_.AuditoriaActiva = true;

    const int recordados = std::clamp(n, 0, std::min<int>(5, static_cast<int>(campos.size())));
    QStringList condiciones;
    db::Parametros parametros;
    for (int i = 0; i < recordados; ++i) {
        condiciones << campos[i].nombre + QStringLiteral(" = ?");
        parametros << campos[i].valor;
    }
    if (releer.isEmpty()) {
        QString sql = QStringLiteral("SELECT * FROM %1").arg(registro.tabla);
        if (!condiciones.isEmpty()) {
            sql += QStringLiteral(" WHERE ") + condiciones.join(QStringLiteral(" AND "));
        }
        sql += QStringLiteral(" ORDER BY 1");
        return conexion_.consultar(sql, parametros);
    }
    QString sql = releer;
    for (const auto& c : condiciones) {
        sql += QStringLiteral(" and ") + alias + QLatin1Char('.') + c;
    }
    return conexion_.consultar(sql, parametros);
}

std::optional<db::Filas> SqlGenerico::InsertarRegistro(const Registro& registro, int n,
                                                       const std::function<void()>& cancelar) {
    return insertar(registro, n, {}, {}, cancelar);
}

std::optional<db::Filas> SqlGenerico::InsertarRegistroSQL(const Registro& registro,
                                                          const QString& alias,
                                                          const QString& select, int n,
                                                          const std::function<void()>& cancelar) {
    if (!esIdentificador(alias)) {
        throw db::ErrorBD(QStringLiteral("Nombre de tabla o columna no válido"), {});
    }
    return insertar(registro, n, select, alias, cancelar);
}

bool SqlGenerico::ActualizarRegistro(const Registro& registro) {
    exigirIdentificadores(registro);
    if (registro.campos.isEmpty()) {
        return false;
    }
    const auto campos = camposEscritos(registro);
    QStringList asignaciones;
    db::Parametros valores;
    for (const auto& c : campos) {
        asignaciones << c.nombre + QStringLiteral(" = ?");
        valores << c.valor;
    }
    valores << registro.campos.first().valor;
    try {
        conexion_.ejecutar(QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ?")
                               .arg(registro.tabla, asignaciones.join(QStringLiteral(", ")),
                                    registro.campos.first().nombre),
                           valores);
    } catch (const db::ErrorBD& e) {
        avisos_.error(esDuplicada(e) ? QStringLiteral("Error al Grabar.  Llave Duplicada")
                                     : e.texto());
        sesion_.AuditoriaActiva = true;
        return false;
    }
    sesion_.AuditoriaActiva = true;
    return true;
}

} // namespace est
