#pragma once

#include "core/db/ConexionContable.h"

#include <QDate>
#include <QString>
#include <QVariant>
#include <functional>
#include <vector>

namespace est {

class TGlobalPar;
namespace db {
class Transaccion;
}

// One voucher written: the operating day, its number and its lines with their sums.
struct ComprobanteContable {
    QDate fecha;
    QString numero;
    int lineas = 0;
    double debitos = 0;
    double creditos = 0;
};

// The accounts of the posting, PUCID of each configured code (settings GPCta...).
struct CuentasContables {
    QVariant caja, ingreso, adicional, iva, ajuste;
};

// Posts the sales of a range of operating days (VENTAS rows) to the accounting database: one
// voucher "CC" per day with, per customer, a cash debit and the credits to income, VAT and
// additional income, plus a rounding line when the cash differs from the credits. Customers
// missing there are created. The whole run is one transaction of the accounting connection:
// it receives every voucher of the range or none. The program's own database is only read
// (and the audit line written after the commit).
//
// Postings never overlap: the run holds the row of the setting GCONTABILIZANDO from before its
// already-posted check until its vouchers are committed; a run that meets it held (or released
// by a run that committed meanwhile) is refused, telling the operator another terminal posts.
//
// Rules beyond the voucher's layout: a day already posted (its voucher "CC" + prefix +
// number exists) refuses the run before anything is written; a run can be cancelled from its
// progress callback before the commit; invoices of vehicles without owner are posted to the
// final consumer; monthly invoices (TIPO 'S', TOTAL before discount) debit what was received.
class ContabilizacionVentas {
public:
    enum class Resultado {
        FechaInvalida,   // focus on the first date
        PrefijoVacio,    // focus on the first date
        SinDias,         // no operating day in the range
        Configuracion,   // path, connection or an account missing: nothing written
        YaContabilizado, // some day was posted before: nothing written
        EnOtraTerminal,  // another terminal is posting: nothing written
        Cancelado,       // the operator stopped it: nothing written
        ErrorInsercion,  // an insert failed: everything rolled back
        ErrorBaseDatos,  // another statement failed (a table missing...): nothing written
        Terminado,
    };

    // Called before each day (1-based `dia` of `total`) and once more before the commit (`dia`
    // = `total`); returning false cancels the run.
    using Progreso = std::function<bool(int dia, int total, const QDate& fecha)>;

    // `login`: the installation's login rules for the accounting database string.
    ContabilizacionVentas(TGlobalPar& global, ConexionContable::Login login);

    // Dates as typed (dd/mm/aaaa), prefix as typed. The operator reads every outcome through
    // Avisos; the accounting connection is closed when this returns.
    Resultado Generar(const QString& fechaInicial, const QString& fechaFinal,
                      const QString& prefijo, const Progreso& progreso = {});

    // The vouchers of the last run that committed.
    const std::vector<ComprobanteContable>& comprobantes() const { return comprobantes_; }

    // The voucher number of a day: characters 3 to 10 of NROCOMPRA ("ES" + yyyymmdd), or those
    // digits from the date when the day has no purchase number.
    static QString NumeroComprobante(const QString& nroCompra, const QDate& fecha);

private:
    struct Dia {
        qlonglong ventasId;
        QDate fecha;
        QString numero;
    };

    std::vector<Dia> dias(const QDate& desde, const QDate& hasta);
    bool leerCuentas(CuentasContables& cuentas);
    QString yaContabilizados(db::Transaccion& t, const QString& prefijo);
    Resultado generar(const QDate& desde, const QDate& hasta, const QString& prefijo,
                      const Progreso& progreso);
    Resultado contabilizar(const QString& prefijo, const CuentasContables& cuentas,
                           const Progreso& progreso);

    TGlobalPar& global_;
    ConexionContable BDContabilidad;
    std::vector<Dia> dias_;
    std::vector<ComprobanteContable> comprobantes_;
};

} // namespace est
