#include "cash/ArqueoContado.h"

#include "cash/TextoCaja.h"
#include "core/ajustes/Auditoria.h"
#include "core/comun/Lib.h"
#include "core/comun/Reloj.h"
#include "core/db/Conexion.h"
#include "core/db/Reintento.h"
#include "core/parametros/TGlobalPar.h"
#include "parking/ImpresionTexto.h"

#include <QStringList>

namespace est {

namespace {

// The denomination columns, in the order of denominaciones().
QStringList columnasConteo() {
    QStringList columnas;
    for (const Denominacion& d : denominaciones()) {
        columnas << QLatin1String(d.columna);
    }
    return columnas;
}

QString pesos(Dinero d) {
    return lib::FormatearNumero(d.aDouble(), QStringLiteral("#,##0.00"));
}

} // namespace

std::map<qlonglong, CobradoCajero> cobradoPorCajero(db::Conexion& conexion, const QDate& dia) {
    // Row by row, each amount taken to the cent: a sum of doubles in SQL could miss a cent.
    std::map<qlonglong, CobradoCajero> cobrado;
    conexion.recorrer(QStringLiteral("SELECT H.CAJEROSID, H.TOTAL, H.DESCU FROM HISTOMOV H "
                                     "JOIN VENTAS V ON V.VENTASID = H.VENTASID "
                                     "WHERE V.FECHAVEN = ? AND H.CAJEROSID IS NOT NULL"),
                      {dia}, [&](const db::Fila& f) {
                          CobradoCajero& c = cobrado[f.entero(0)];
                          c.diario += Dinero::desdeDouble(f.numero(1));
                          c.rebajas += Dinero::desdeDouble(f.numero(2));
                          ++c.facturas;
                          return true;
                      });
    conexion.recorrer(QStringLiteral("SELECT D.CAJEROID, D.VALOR FROM CONDET D "
                                     "WHERE D.FECHAPAGO = ? AND D.CAJEROID IS NOT NULL"),
                      {dia}, [&](const db::Fila& f) {
                          cobrado[f.entero(0)].cuotas += Dinero::desdeDouble(f.numero(1));
                          return true;
                      });
    return cobrado;
}

void grabarArqueoContado(TGlobalPar& global, qlonglong cajeroid, const QString& codigoCajero,
                         const QDate& dia, const CuadreCaja& cuadre, const ConteoEfectivo& conteo) {
    const QStringList columnas = columnasConteo();
    // Column names come from the fixed table of denominations; every value is a parameter.
    const QString sql =
        QStringLiteral("UPDATE OR INSERT INTO ARQUEOCONTADO (CAJEROID, DIAOPER, BASE, ESPERADO, "
                       "CONTADO, MOMENTO, ") +
        columnas.join(QStringLiteral(", ")) + QStringLiteral(") VALUES (?, ?, ?, ?, ?, ?") +
        QStringLiteral(", ?").repeated(columnas.size()) +
        QStringLiteral(") MATCHING (CAJEROID, DIAOPER)");
    QVariantList valores{cajeroid,
                         dia,
                         cuadre.base.aDouble(),
                         cuadre.esperado().aDouble(),
                         cuadre.contado.aDouble(),
                         global.reloj().ahora()};
    for (const qint64 n : conteo.cantidades) {
        valores << n;
    }
    const Dinero diferencia = cuadre.diferencia();
    // The audit line holds 250 characters: the figures come first, the pieces (also in the
    // row) are cut when they do not fit.
    const QString documento =
        QStringLiteral("Arqueo de Caja Contado del cajero %1 del %2: base %3, esperado %4, "
                       "contado %5, %6 %7 (%8)")
            .arg(codigoCajero, lib::FechaCorta(dia), pesos(cuadre.base), pesos(cuadre.esperado()),
                 pesos(cuadre.contado), resultadoCuadre(diferencia), pesos(magnitud(diferencia)),
                 textoConteo(conteo))
            .left(250);
    db::reintentarEnConflicto(
        [&] {
            auto t = global.conexion().iniciar();
            t.ejecutar(sql, valores);
            // A count is always audited, as the closing is.
            global.sesion().AuditoriaActiva = true;
            global.auditoria().Auditar(t, QString(), documento);
            t.confirmar();
        },
        true);
}

std::vector<ArqueoContado> arqueosContados(db::Conexion& conexion, const QDate& dia) {
    const QStringList columnas = columnasConteo();
    std::vector<ArqueoContado> arqueos;
    for (const db::Fila& f : conexion.consultar(
             QStringLiteral("SELECT A.*, C.CODIGO, C.NOMBRE FROM ARQUEOCONTADO A "
                            "JOIN CAJERO C ON C.CAJEROID = A.CAJEROID WHERE A.DIAOPER = ? "
                            "ORDER BY C.CODIGO, A.CAJEROID"),
             {dia})) {
        ArqueoContado a;
        a.cajeroid = f.entero(QStringLiteral("CAJEROID"));
        a.codigo = f.texto(QStringLiteral("CODIGO"));
        a.nombre = f.texto(QStringLiteral("NOMBRE"));
        a.base = Dinero::desdeDouble(f.numero(QStringLiteral("BASE")));
        a.esperado = Dinero::desdeDouble(f.numero(QStringLiteral("ESPERADO")));
        a.contado = Dinero::desdeDouble(f.numero(QStringLiteral("CONTADO")));
        for (std::size_t i = 0; i < kDenominaciones; ++i) {
            a.conteo.cantidades[i] = f.entero(columnas[static_cast<qsizetype>(i)]);
        }
        arqueos.push_back(std::move(a));
    }
    return arqueos;
}

QString etiquetaDiferencia(Dinero diferencia, int ancho) {
    return lib::Izquierda(resultadoCuadre(diferencia) + QString(ancho, QLatin1Char(' ')),
                          ancho - 1) +
           QLatin1Char(':');
}

void escribirCuadresDelDia(ImpresionTexto& impresion, db::Conexion& conexion, const QDate& dia) {
    const auto arqueos = arqueosContados(conexion, dia);
    if (arqueos.empty()) {
        return;
    }
    const auto cobrado = cobradoPorCajero(conexion, dia);
    impresion.linea();
    impresion.linea(QStringLiteral("EFECTIVO CONTADO"));
    Dinero delDia;
    for (const ArqueoContado& a : arqueos) {
        // The drawer is judged against the day's final invoices, also those made after the
        // count.
        const auto c = cobrado.find(a.cajeroid);
        const CuadreCaja cuadre{a.base, c == cobrado.end() ? Dinero() : c->second.neto(),
                                a.contado};
        impresion.linea(QStringLiteral("Cajero  No: ") + a.codigo + QLatin1Char(' ') + a.nombre);
        lineaMonto(impresion, QStringLiteral("    Base       :"), cuadre.base.aDouble());
        lineaMonto(impresion, QStringLiteral("    Esperado   :"), cuadre.esperado().aDouble());
        lineaMonto(impresion, QStringLiteral("    Contado    :"), cuadre.contado.aDouble());
        lineaMonto(impresion, etiquetaDiferencia(cuadre.diferencia(), 16),
                   magnitud(cuadre.diferencia()).aDouble());
        delDia += cuadre.diferencia();
    }
    impresion.linea(QString(19, QLatin1Char(' ')) + QString(18, QLatin1Char('-')));
    impresion.linea(QStringLiteral("DIFERENCIA DEL DIA"));
    lineaMonto(impresion, etiquetaDiferencia(delDia, 16), magnitud(delDia).aDouble());
}

} // namespace est
