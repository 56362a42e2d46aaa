#include "cash/DatosCierreGrafico.h"

namespace est {

namespace {

QVariant cifra(Dinero d) {
    return d.aDouble();
}

} // namespace

DatosCierreGrafico datosCierreGrafico(const std::vector<CajeroCierre>& cajeros,
                                      const SumaFacturas& t) {
    DatosCierreGrafico datos{
        report::ConjuntoDatos({QStringLiteral("CODIGO"), QStringLiteral("NOMBRE"),
                               QStringLiteral("TSUBTOTAL"), QStringLiteral("TIVA"),
                               QStringLiteral("TTOTADICIONAL"), QStringLiteral("TIVAADICIONAL"),
                               QStringLiteral("DESTV"), QStringLiteral("TAJUSTE"),
                               QStringLiteral("TOTALV"), QStringLiteral("TNETO")}),
        report::ConjuntoDatos({QStringLiteral("CODIGO"), QStringLiteral("TSUBTOTAL"),
                               QStringLiteral("TIVA"), QStringLiteral("DESTV"),
                               QStringLiteral("TAJUSTE"), QStringLiteral("TOTALV"),
                               QStringLiteral("TNETO")}),
        report::ConjuntoDatos({QStringLiteral("VALORSUBAC"), QStringLiteral("VALORIVAAC"),
                               QStringLiteral("VALORADICIOAC"), QStringLiteral("VALORIVAADICIOAC"),
                               QStringLiteral("DESAC"), QStringLiteral("AJUSTEAC"),
                               QStringLiteral("VALORAC")})};
    for (const CajeroCierre& c : cajeros) {
        const SumaFacturas& d = c.diario;
        datos.cajeros.agregar({c.codigo, c.nombre, cifra(d.base), cifra(d.iva),
                               cifra(d.baseAdicional), cifra(d.ivaAdicional), cifra(d.descuentos),
                               cifra(d.ajuste), cifra(d.total), cifra(c.neto)});
        if (c.conMensualidades) {
            const SumaFacturas& m = c.mensual;
            datos.mensualidades.agregar({c.codigo, cifra(m.base), cifra(m.iva), cifra(m.descuentos),
                                         cifra(m.ajuste), cifra(m.total), cifra(m.neto)});
        }
    }
    datos.totales.agregar({cifra(t.base), cifra(t.iva), cifra(t.baseAdicional),
                           cifra(t.ivaAdicional), cifra(t.descuentos), cifra(t.ajuste),
                           cifra(t.neto)});
    return datos;
}

} // namespace est
