#include "cli/Comandos.h"

#include "cash/ContabilizacionVentas.h"
#include "core/acceso/Usuarios.h"
#include "core/comun/Lib.h"

namespace est::cli {

namespace {

QString monto(double valor) {
    return QString::number(valor, 'f', 2);
}

// contabilizar --desde dd/mm/aaaa --hasta dd/mm/aaaa --prefijo P [--clave-admin CLAVE]
// One line per voucher written: date, number, lines, debits and credits.
int contabilizar(Contexto& c, QStringList args) {
    const auto desde = tomarOpcion(args, QStringLiteral("--desde"));
    const auto hasta = tomarOpcion(args, QStringLiteral("--hasta"));
    const auto prefijo = tomarOpcion(args, QStringLiteral("--prefijo"));
    const QString clave = tomarOpcion(args, QStringLiteral("--clave-admin"))
                              .value_or(qEnvironmentVariable("ESTACIONADERO_CLAVE_ADMIN"));
    if (!desde || !hasta || !prefijo || !args.isEmpty()) {
        c.avisos().error(QStringLiteral("Uso: estacionadero-cli contabilizar ") +
                         comandos()[QStringLiteral("contabilizar")].uso);
        return 2;
    }
    TGlobalPar* g = c.global();
    if (!g || !Acceso(*g).Administrador(clave).aceptado) {
        return 1;
    }
    Instalacion& instalacion = c.instalacion();
    ContabilizacionVentas contabilizacion(
        *g, [&instalacion](const QString& base) { return instalacion.login(base); });
    if (contabilizacion.Generar(*desde, *hasta, *prefijo) !=
        ContabilizacionVentas::Resultado::Terminado) {
        return 1;
    }
    for (const ComprobanteContable& comp : contabilizacion.comprobantes()) {
        c.salida() << lib::FechaCorta(comp.fecha) << ' ' << comp.numero << ' ' << comp.lineas << ' '
                   << monto(comp.debitos) << ' ' << monto(comp.creditos) << Qt::endl;
    }
    return 0;
}

} // namespace

void registrarComandosContabilidad() {
    registrar(QStringLiteral("contabilizar"),
              QStringLiteral("--desde dd/mm/aaaa --hasta dd/mm/aaaa --prefijo P "
                             "[--clave-admin CLAVE]"),
              contabilizar);
}

} // namespace est::cli
