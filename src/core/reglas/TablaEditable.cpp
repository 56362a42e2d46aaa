#include "core/reglas/TablaEditable.h"

#include "core/arranque/FronteraErrores.h"
#include "core/comun/Avisos.h"
#include "core/db/AnchoColumnas.h"
#include "core/parametros/TGlobalPar.h"
#include "core/reglas/TDatosPar.h"

namespace est {

namespace {
const QString kModificados = QStringLiteral("Los datos han sido modificados por otro usuario");

// A delete the database refused: a lost connection, which no window can mend, goes on to the
// program's error boundary (reconnect or close); a conflict or a related row is told.
TablaEditable::Borrado rechazarBorrado(Avisos& avisos, const ReglaTabla& regla,
                                       const db::ErrorBD& error) {
    if (esConexionPerdida(error)) {
        throw error;
    }
    avisos.error(error.esConflicto() ? kModificados : regla.rechazoBorrado);
    return TablaEditable::Borrado::Rechazado;
}
} // namespace

const QHash<QString, int>& TablaEditable::anchos() {
    if (!anchos_) {
        anchos_ = db::AnchoColumnasTexto(datos_.global().conexion(), regla_.tabla);
    }
    return *anchos_;
}

Registro TablaEditable::registroVacio() const {
    Registro r;
    r.tabla = regla_.tabla;
    for (const auto& c : regla_.columnas) {
        r.campos.append({c, QVariant(), false});
    }
    for (const auto& c : regla_.calculados) {
        r.campos.append({c, QVariant(), true});
    }
    return r;
}

Registro TablaEditable::registroDe(const db::Fila& fila) const {
    Registro r = registroVacio();
    for (auto& c : r.campos) {
        const int i = fila.indice(c.nombre.toUpper());
        if (i >= 0) {
            c.valor = fila.valor(i);
        }
    }
    return r;
}

QString TablaEditable::codigo(const Asiento& asiento) const {
    return regla_.prefijoCodigo.isEmpty() ? QString() : regla_.prefijoCodigo + asiento.accion;
}

QString TablaEditable::texto(const Asiento& asiento, const Registro& registro) {
    if (asiento.llave == Asiento::Llave::Ninguna) {
        return asiento.texto;
    }
    const QString clave = regla_.textoClave ? regla_.textoClave(registro, datos_)
                                            : registro.valor(regla_.columnaClave).toString();
    return asiento.texto + (asiento.llave == Asiento::Llave::Recortada ? clave.trimmed() : clave);
}

void TablaEditable::auditar(const Asiento& asiento, const Registro& registro,
                            RutinaAuditoria rutina) {
    if (asiento.texto.isEmpty()) {
        return;
    }
    auto& auditoria = datos_.global().auditoria();
    const QString documento = texto(asiento, registro);
    switch (rutina) {
    case RutinaAuditoria::Registrar:
        auditoria.registrar(codigo(asiento), documento);
        break;
    case RutinaAuditoria::Administrador:
        auditoria.AuditarAdministrador(codigo(asiento), documento);
        break;
    case RutinaAuditoria::Cajero:
        auditoria.Auditar(codigo(asiento), documento);
        break;
    }
}

void TablaEditable::encenderAuditoria() {
    // A picker opened during the edit, or the start, may have left the switch off; a change
    // that reaches the table is always recorded.
    datos_.global().sesion().AuditoriaActiva = true;
}

void TablaEditable::despuesDeInsertar(bool vistaDetalle) {
    if (!vistaDetalle) {
        return;
    }
    datos_.global().sesion().AuditoriaActiva = true;
    auditar(regla_.insertar, registroVacio(), regla_.rutina);
}

void TablaEditable::antesDeEditar(const Registro& registro) {
    if (regla_.editar.texto.isEmpty()) {
        return;
    }
    datos_.global().sesion().AuditoriaActiva = true;
    auditar(regla_.editar, registro, regla_.rutina);
}

void TablaEditable::antesDeCancelar(const Registro& registro, bool nuevo) {
    auditar(nuevo ? regla_.cancelarInsercion : regla_.cancelarEdicion, registro,
            regla_.rutinaCancelar);
}

std::optional<Falla> TablaEditable::validar(Registro& registro) {
    for (const auto& chequeo : regla_.chequeos) {
        if (auto falla = chequeo(registro, datos_)) {
            datos_.global().avisos().advertencia(falla->mensaje);
            return falla;
        }
    }
    return std::nullopt;
}

std::optional<db::Fila> TablaEditable::leer(const QVariant& llave) {
    if (!llave.isValid()) {
        return std::nullopt;
    }
    return datos_.global().conexion().primera(
        QStringLiteral("SELECT * FROM %1 WHERE %2 = ?").arg(regla_.tabla, regla_.llave()), {llave});
}

TablaEditable::Resultado TablaEditable::grabar(Registro& registro,
                                               const std::optional<Registro>& original) {
    if (auto falla = validar(registro)) {
        return {Resultado::Estado::Rechazado, falla->campo, std::nullopt};
    }
    if (regla_.antesDeEscribir) {
        regla_.antesDeEscribir(registro, datos_);
    }
    // What is written, hashes and encrypted secrets included, must fit whole: the engine would
    // otherwise refuse it with its own text, and a cut value is a lost one.
    if (!numericas_) {
        numericas_ = db::ColumnasNumericas(datos_.global().conexion(), regla_.tabla);
    }
    for (const auto& c : registro.campos) {
        if (c.calculado || c.valor.typeId() != QMetaType::QString) {
            continue;
        }
        if (numericas_->contains(c.nombre.toUpper())) {
            // A letter typed in a rate: the engine would answer with its own conversion error.
            bool esNumero = false;
            static_cast<void>(c.valor.toString().trimmed().toDouble(&esNumero));
            if (!esNumero) {
                datos_.global().avisos().advertencia(db::ValorNoNumerico(c.nombre));
                return {Resultado::Estado::Rechazado, c.nombre, std::nullopt};
            }
            continue;
        }
        const int ancho = anchos().value(c.nombre.toUpper(), 0);
        if (ancho > 0 && c.valor.toString().size() > ancho) {
            datos_.global().avisos().advertencia(db::TextoMasLargoQueColumna(c.nombre, ancho));
            return {Resultado::Estado::Rechazado, c.nombre, std::nullopt};
        }
    }
    return original ? actualizar(registro, *original) : insertar(registro);
}

TablaEditable::Resultado TablaEditable::insertar(Registro& registro) {
    auto& sql = datos_.global().sql();
    const auto filas = regla_.releer.isEmpty()
                           ? sql.InsertarRegistro(registro, regla_.camposRecordados)
                           : sql.InsertarRegistroSQL(registro, regla_.aliasReleer, regla_.releer,
                                                     regla_.camposRecordados);
    if (!filas) {
        return {Resultado::Estado::Rechazado, regla_.focoInsercionFallida, std::nullopt};
    }
    std::optional<db::Fila> nueva;
    if (!filas->empty()) {
        nueva = filas->back();
        const int i = nueva->indice(regla_.llave());
        if (i >= 0) {
            registro.fijar(regla_.llave(), nueva->valor(i));
        }
    }
    encenderAuditoria();
    auditar(regla_.grabarNuevo, registro, regla_.rutina);
    if (regla_.despuesDeGrabar) {
        regla_.despuesDeGrabar(registro, datos_, true);
    }
    return {Resultado::Estado::Grabado, {}, nueva};
}

TablaEditable::Resultado TablaEditable::actualizar(Registro& registro, const Registro& original) {
    // Every written column must still hold what was read; NULL is compared with IS NULL.
    QStringList asignaciones, condiciones;
    db::Parametros valores, comparados;
    for (qsizetype i = 1; i < registro.campos.size(); ++i) {
        const auto& c = registro.campos[i];
        if (c.calculado || !esIdentificador(c.nombre)) {
            continue;
        }
        asignaciones << c.nombre + QStringLiteral(" = ?");
        valores << c.valor;
        const QVariant antes = original.valor(c.nombre);
        if (antes.isValid()) {
            condiciones << c.nombre + QStringLiteral(" = ?");
            comparados << antes;
        } else {
            condiciones << c.nombre + QStringLiteral(" IS NULL");
        }
    }
    const QVariant llave = original.valor(regla_.llave());
    valores << llave;
    valores << comparados;
    quint64 cambiadas = 0;
    try {
        cambiadas = datos_.global().conexion().ejecutar(
            QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ?%4")
                .arg(regla_.tabla, asignaciones.join(QStringLiteral(", ")), regla_.llave(),
                     condiciones.isEmpty()
                         ? QString()
                         : QStringLiteral(" AND ") + condiciones.join(QStringLiteral(" AND "))),
            valores);
    } catch (const db::ErrorBD& e) {
        if (!e.esConflicto()) {
            avisarErrorBD(datos_.global().avisos(), e);
            return {Resultado::Estado::Rechazado, {}, std::nullopt};
        }
    }
    if (cambiadas == 0) {
        datos_.global().avisos().error(kModificados);
        encenderAuditoria();
        auditar(regla_.conflicto, original, regla_.rutina);
        return {Resultado::Estado::Conflicto, {}, leer(llave)};
    }
    encenderAuditoria();
    auditar(regla_.grabarEdicion, registro, regla_.rutina);
    if (regla_.despuesDeGrabar) {
        regla_.despuesDeGrabar(registro, datos_, false);
    }
    return {Resultado::Estado::Grabado, {}, leer(llave)};
}

TablaEditable::Borrado TablaEditable::borrar(const Registro& registro) {
    auto& avisos = datos_.global().avisos();
    if (!regla_.refusoBorrar.isEmpty()) {
        avisos.informacion(regla_.refusoBorrar);
        return Borrado::Rechazado;
    }
    if (regla_.impideBorrar) {
        if (auto motivo = regla_.impideBorrar(registro, datos_)) {
            avisos.informacion(*motivo);
            return Borrado::Rechazado;
        }
    }
    if (!avisos.confirmar(regla_.confirmarBorrado, {}, Respuesta::No)) {
        return Borrado::Cancelado;
    }
    encenderAuditoria();
    auto& conexion = datos_.global().conexion();
    const QString sql =
        QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(regla_.tabla, regla_.llave());
    const QVariant llave = registro.valor(regla_.llave());
    quint64 borradas = 0;
    if (regla_.borradoEnTransaccion) {
        try {
            auto t = conexion.iniciar();
            borradas = t.ejecutar(sql, {llave});
            if (borradas > 0) {
                auto& auditoria = datos_.global().auditoria();
                if (regla_.rutina == RutinaAuditoria::Administrador) {
                    auditoria.AuditarAdministrador(t, codigo(regla_.borrar),
                                                   texto(regla_.borrar, registro));
                } else {
                    auditoria.Auditar(t, codigo(regla_.borrar), texto(regla_.borrar, registro));
                }
                t.confirmar();
            }
        } catch (const db::ErrorBD& e) {
            return rechazarBorrado(avisos, regla_, e);
        }
    } else {
        auditar(regla_.borrar, registro, regla_.rutina);
        try {
            borradas = conexion.ejecutar(sql, {llave});
        } catch (const db::ErrorBD& e) {
            return rechazarBorrado(avisos, regla_, e);
        }
    }
    if (borradas == 0) {
        // another terminal deleted the row since it was read
        avisos.error(kModificados);
        return Borrado::Rechazado;
    }
    return Borrado::Borrado;
}

} // namespace est
