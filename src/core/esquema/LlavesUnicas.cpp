#include "core/esquema/LlavesUnicas.h"

#include "core/db/Conexion.h"

namespace est {

namespace {

bool existeIndice(db::Conexion& c, const QString& nombre) {
    return c.primera(QStringLiteral("SELECT 1 FROM RDB$INDICES WHERE RDB$INDEX_NAME = ?"), {nombre})
        .has_value();
}

// A vehicle inside twice: the first entry (lowest MOVID, the one the plate lookup shows) stays,
// the later ones are removed. They are the same car, entered again by a terminal racing another.
void repararEstadiasDobles(db::Transaccion& t, QStringList& reparaciones) {
    const auto dobles = t.consultar(QStringLiteral(
        "SELECT M.MOVID, M.VEHID, M.VERIFI FROM MOVIMIENTO M WHERE EXISTS (SELECT 1 FROM "
        "MOVIMIENTO P WHERE P.VEHID = M.VEHID AND P.MOVID < M.MOVID) ORDER BY M.MOVID"));
    for (const auto& f : dobles) {
        t.ejecutar(QStringLiteral("DELETE FROM MOVIMIENTO WHERE MOVID = ?"), {f.valor(0)});
        reparaciones << QStringLiteral("Estadía repetida del vehículo %1 (tique %2) eliminada")
                            .arg(f.texto(1), f.texto(2));
    }
}

// One ticket code on two open stays (entries of one cashier in the same second): the first
// keeps it, each later one gets its MOVID as a suffix, the form the entry now gives them.
void repararTiquesDobles(db::Transaccion& t, QStringList& reparaciones) {
    const auto dobles = t.consultar(QStringLiteral(
        "SELECT M.MOVID, M.VERIFI FROM MOVIMIENTO M WHERE EXISTS (SELECT 1 FROM MOVIMIENTO P "
        "WHERE P.VERIFI = M.VERIFI AND P.MOVID < M.MOVID) ORDER BY M.MOVID"));
    for (const auto& f : dobles) {
        const QString nuevo = f.texto(1) + QLatin1Char('-') + f.texto(0);
        t.ejecutar(QStringLiteral("UPDATE MOVIMIENTO SET VERIFI = ? WHERE MOVID = ?"),
                   {nuevo, f.valor(0)});
        reparaciones << QStringLiteral("Tique %1 repetido: la estadía %2 pasa a %3")
                            .arg(f.texto(1), f.texto(0), nuevo);
    }
}

// An instalment number twice in one contract. The row kept is the paid one with the lowest
// CONDETID, else the lowest. An unpaid repeat is removed; a paid repeat keeps its invoice and
// leaves the schedule with the number -CONDETID, so the payment stays on record and out of the
// instalments still to collect.
void repararCuotasDobles(db::Transaccion& t, QStringList& reparaciones) {
    const auto dobles = t.consultar(QStringLiteral(
        "SELECT D.CONDETID, D.CONTRAID, D.CONSEC, D.FECHAPAGO, D.NUMFACT FROM CONDET D "
        "WHERE EXISTS (SELECT 1 FROM CONDET K WHERE K.CONTRAID = D.CONTRAID AND "
        "K.CONSEC = D.CONSEC AND K.CONDETID <> D.CONDETID) "
        "ORDER BY D.CONTRAID, D.CONSEC, CASE WHEN D.FECHAPAGO IS NULL THEN 1 ELSE 0 END, "
        "D.CONDETID"));
    QString grupo;
    for (const auto& f : dobles) {
        const QString esteGrupo = f.texto(1) + QLatin1Char('/') + f.texto(2);
        if (esteGrupo != grupo) {
            grupo = esteGrupo; // the first of its group is kept
            continue;
        }
        const bool pagada = !f.valor(3).isNull();
        if (pagada) {
            t.ejecutar(QStringLiteral("UPDATE CONDET SET CONSEC = -CONDETID WHERE CONDETID = ?"),
                       {f.valor(0)});
        } else {
            t.ejecutar(QStringLiteral("DELETE FROM CONDET WHERE CONDETID = ?"), {f.valor(0)});
        }
        reparaciones << (pagada ? QStringLiteral("Cuota %1 del contrato %2 pagada dos veces "
                                                 "(factura %3): queda fuera del plan")
                                      .arg(f.texto(2), f.texto(1), f.texto(4))
                                : QStringLiteral("Cuota %1 repetida del contrato %2 eliminada")
                                      .arg(f.texto(2), f.texto(1)));
    }
}

struct LlaveUnica {
    const char* nombre;
    const char* ddl;
    void (*reparar)(db::Transaccion&, QStringList&);
};

} // namespace

QStringList crearLlavesUnicas(db::Conexion& c) {
    static const LlaveUnica llaves[] = {
        {"UNQ_MOVIMIENTO_VEHID", "CREATE UNIQUE INDEX UNQ_MOVIMIENTO_VEHID ON MOVIMIENTO (VEHID)",
         repararEstadiasDobles},
        {"UNQ_MOVIMIENTO_VERIFI",
         "CREATE UNIQUE INDEX UNQ_MOVIMIENTO_VERIFI ON MOVIMIENTO (VERIFI)", repararTiquesDobles},
        {"UNQ_CONDET_CUOTA", "CREATE UNIQUE INDEX UNQ_CONDET_CUOTA ON CONDET (CONTRAID, CONSEC)",
         repararCuotasDobles},
    };
    QStringList reparaciones;
    for (const auto& llave : llaves) {
        if (existeIndice(c, QLatin1String(llave.nombre))) {
            continue;
        }
        try {
            auto t = c.iniciar();
            QStringList estas;
            llave.reparar(t, estas);
            t.confirmar();
            reparaciones << estas;
            c.ejecutar(QLatin1String(llave.ddl));
        } catch (const db::ErrorBD&) {
            // tried again at the next start
        }
    }
    return reparaciones;
}

} // namespace est
