#include "cli/Comandos.h"

#include "core/db/SqlGenerico.h"
#include "parking/Tarifa.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace est::cli {

namespace {

// liquidar --tipo CODTIPO --entrada "dd/mm/aaaa HH:MM[:SS]" --salida "dd/mm/aaaa HH:MM[:SS]"
// [--adicional]
int liquidar(Contexto& c, QStringList args) {
    const auto tipo = tomarOpcion(args, QStringLiteral("--tipo"));
    const auto entrada = tomarOpcion(args, QStringLiteral("--entrada"));
    const auto salida = tomarOpcion(args, QStringLiteral("--salida"));
    const bool adicional = tomarBandera(args, QStringLiteral("--adicional"));
    if (!tipo || !entrada || !salida || !args.isEmpty()) {
        c.avisos().error(QStringLiteral("Uso: estacionadero-cli liquidar ") +
                         comandos()[QStringLiteral("liquidar")].uso);
        return 2;
    }
    // Seconds may be given: billing by the minute drops an unfinished minute.
    const auto leer = [](const QString& texto) {
        const QDateTime conSegundos =
            QDateTime::fromString(texto.trimmed(), QStringLiteral("dd/MM/yyyy HH:mm:ss"));
        return conSegundos.isValid()
                   ? conSegundos
                   : QDateTime::fromString(texto.trimmed(), QStringLiteral("dd/MM/yyyy HH:mm"));
    };
    const QDateTime desde = leer(*entrada);
    const QDateTime hasta = leer(*salida);
    if (!desde.isValid() || !hasta.isValid()) {
        c.avisos().error(QStringLiteral("Fecha u hora no válida"));
        return 2;
    }
    auto* g = c.global();
    if (!g) {
        return 1;
    }
    const QString tipofact = BuscarValor(g->conexion(), *tipo, QStringLiteral("TIPOVEHI"),
                                         QStringLiteral("TIPOFACT"), QStringLiteral("CODTIPO"));
    if (!g->conexion().primera(QStringLiteral("SELECT 1 FROM TIPOVEHI WHERE CODTIPO = ?"),
                               {*tipo})) {
        c.avisos().error(QStringLiteral("Tipo de Vehículo NO EXISTE!!!"));
        return 1;
    }
    DatosEstadia e;
    e.fechaEntrada = desde.toString(QStringLiteral("dd/MM/yyyy"));
    e.horaEntrada = desde.toString(QStringLiteral("HH:mm"));
    e.fechaSalida = hasta.toString(QStringLiteral("dd/MM/yyyy"));
    e.horaSalida = hasta.toString(QStringLiteral("HH:mm"));
    e.entradaGuardada = QDateTime(desde.date(), QTime(desde.time().hour(), desde.time().minute()));
    e.entradaSegundos = desde;
    e.salidaSegundos = hasta;
    e.facseradi = adicional;
    e.codtipo = *tipo;
    e.tipofact = tipofact;
    const auto r = Tarifa(g->conexion(), g->ajustes(), c.avisos()).CalcularTarifa(e);
    if (!r.calculada) {
        return 1;
    }
    const auto& l = r.liquidacion;
    const auto& t = r.textos;
    const QJsonObject json{
        {QStringLiteral("VlrTotal"), l.VlrTotal.aDouble()},
        {QStringLiteral("VlrSubtotal"), l.VlrSubtotal.aDouble()},
        {QStringLiteral("VlrTarifa"), l.VlrTarifa.aDouble()},
        {QStringLiteral("VlrIva"), l.VlrIva.aDouble()},
        {QStringLiteral("VlrServAdic"), l.VlrServAdic.aDouble()},
        {QStringLiteral("lblhoras"), t.tiempoContado},
        {QStringLiteral("LbTime"), t.unidad},
        {QStringLiteral("lblhoravalor"), t.unidadesCobradas},
        {QStringLiteral("lbltarifavalor"), t.tarifa},
        {QStringLiteral("lblvalorunit"), t.valorUnitario},
        {QStringLiteral("lblrecargovalor"), t.recargo},
        {QStringLiteral("lblsubtotal"), t.subtotal},
        {QStringLiteral("lbltotaliva"), t.totalIva},
        {QStringLiteral("lbliva"), t.iva},
        {QStringLiteral("lblseradi"), t.servicioAdicional},
        {QStringLiteral("Lblvalortotal"), t.total},
        {QStringLiteral("EdTotHoras"), t.tiempoTotal},
    };
    c.salida() << QString::fromUtf8(QJsonDocument(json).toJson(QJsonDocument::Compact)) << Qt::endl;
    return 0;
}

} // namespace

void registrarComandosTarifa() {
    registrar(QStringLiteral("liquidar"),
              QStringLiteral("--tipo CODTIPO --entrada \"dd/mm/aaaa HH:MM[:SS]\" --salida "
                             "\"dd/mm/aaaa HH:MM[:SS]\" [--adicional]"),
              liquidar);
}

} // namespace est::cli
