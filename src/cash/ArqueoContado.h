#pragma once

#include "cash/ConteoEfectivo.h"

#include <QDate>
#include <QString>
#include <map>
#include <vector>

namespace est {

class ImpresionTexto;
class TGlobalPar;
namespace db {
class Conexion;
}

// What a cashier collected on an operating day, as the cash count attributes it: the daily
// invoices the cashier collected at the exit (HISTOMOV.CAJEROSID; TOTAL is already net of its
// discount) and the instalments the cashier took (CONDET.VALOR, after their discount). The
// discounts are shown, never subtracted again.
struct CobradoCajero {
    Dinero diario, rebajas, cuotas;
    int facturas = 0; // daily invoices collected
    Dinero neto() const { return diario + cuotas; }
};
// Every cashier with something collected on `dia`, by CAJEROID.
std::map<qlonglong, CobradoCajero> cobradoPorCajero(db::Conexion& conexion, const QDate& dia);

// One stored count (ARQUEOCONTADO) with its cashier. `esperado` is what the drawer should have
// held when the count was made.
struct ArqueoContado {
    qlonglong cajeroid = 0;
    QString codigo, nombre;
    Dinero base, esperado, contado;
    ConteoEfectivo conteo;
};

// Stores the count of `cajeroid` for `dia`, replacing an earlier count of that cashier and day,
// with its audit line in the same transaction. Invoices are never touched. Two terminals storing
// the same cashier and day at once: the later commit's count stays (the transaction is retried
// whole on the engine's conflict or on the duplicate key of a row created meanwhile).
void grabarArqueoContado(TGlobalPar& global, qlonglong cajeroid, const QString& codigoCajero,
                         const QDate& dia, const CuadreCaja& cuadre, const ConteoEfectivo& conteo);

// The counts stored for `dia`, ordered by cashier code.
std::vector<ArqueoContado> arqueosContados(db::Conexion& conexion, const QDate& dia);

// The closing's section of counted cash: per counted cashier its float, what its drawer should
// hold with the day's final invoices, what was counted and the difference; then the day's
// difference. Nothing when no cashier counted on `dia`.
void escribirCuadresDelDia(ImpresionTexto& impresion, db::Conexion& conexion, const QDate& dia);

// "SOBRANTE", "FALTANTE" or "SIN DIFERENCIA" as a label of `ancho` characters ending in ':'.
QString etiquetaDiferencia(Dinero diferencia, int ancho);

} // namespace est
