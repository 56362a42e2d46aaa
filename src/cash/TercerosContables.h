#pragma once

#include <QHash>
#include <QString>
#include <QVariant>
#include <optional>

namespace est {

namespace db {
class Transaccion;
}

// The customers of the accounting database (its TERCEROS) as the posting of sales needs them:
// found by NIT, else by NITTRI, or created with the company's municipality and the fiscal
// responsibility "R-99-PN" when the suite knows that code. Works inside the posting's
// transaction; a customer found or created once is remembered for the rest of the run.
class TercerosContables {
public:
    // `nitEmpresa`: the accounting setting GNITTEREMP.
    TercerosContables(db::Transaccion& t, const QString& nitEmpresa);

    // The TERID of the customer with that identification, created when missing. Throws ErrorBD
    // when the insert is refused.
    QVariant terid(const QString& cedula, const QString& nombre);

private:
    std::optional<QVariant> buscar(const QString& cedula);

    db::Transaccion& t_;
    QVariant ciudadEmpresa_;
    QString responsabilidades_;
    QHash<QString, QVariant> conocidos_;
};

} // namespace est
