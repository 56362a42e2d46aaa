#pragma once

#include "cash/ConteoEfectivo.h"
#include "core/db/Fila.h"
#include "report/ConjuntoDatos.h"

#include <QString>
#include <QStringList>
#include <QVariant>

namespace est {

class TGlobalPar;
class ImpresionTexto;
namespace report {
class SalidaInforme;
} // namespace report

// One line per denomination counted, as the receipts print them: "Bil  50,000 x   3" and the
// amount field ("$150,000.00" right-aligned).
QStringList lineasPiezas(const ConteoEfectivo& conteo);

// The cash count of one cashier for the operating day (GDiaOper): what the cashier collected
// at the exits (daily invoices attributed to CAJEROSID), the instalments the cashier took,
// the discounts and the net. With the cash the cashier counted (contar()), the count is also
// stored and audited (ArqueoContado.h) and the receipt adds the float, what was expected, the
// count by denomination, what was counted and the difference. Invoices are never written.
class ArqueoCaja {
public:
    // SinImprimir: counted (and any count stored), but the receipt could not be written or
    // sent; the operator was told.
    enum class Resultado { SinCodigo, NoExiste, SinMovimiento, SinPlantilla, SinImprimir, Impreso };

    // `salida` null: the text receipt whatever TipoReporte says (the command line).
    ArqueoCaja(TGlobalPar& global, ImpresionTexto& impresion, report::SalidaInforme* salida,
               QString carpetaPrograma);

    // The next imprimir() stores this count; without it the count is the printed figures only.
    void contar(Dinero base, const ConteoEfectivo& conteo) { conteo_ = Contado{base, conteo}; }
    void sinConteo() { conteo_.reset(); }

    Resultado imprimir(const QString& codigoCajero);
    QVariant valorInforme(const QString& nombre) const;

    double factdiaria = 0, rebajas = 0, mensual = 0, totneto = 0;
    // The last count's float, expected, counted and difference (empty without a count).
    std::optional<CuadreCaja> cuadre;

private:
    report::ConjuntoDatos datosContado() const;
    struct Contado {
        Dinero base;
        ConteoEfectivo conteo;
    };
    bool imprimirTexto(); // false when the receipt was not written or sent
    void escribirContado();
    bool imprimirGrafico();

    TGlobalPar& global_;
    ImpresionTexto& impresion_;
    report::SalidaInforme* salida_;
    QString carpetaPrograma_;
    QString dia_;                  // the operating day as stored, dd/mm/aaaa
    report::ConjuntoDatos diario_; // the cashier's day: CODIGO, NOMBRE, TOTALV, DESTV
    db::Filas cajero_;
    std::optional<Contado> conteo_;
};

} // namespace est
