#pragma once

#include "core/db/Conexion.h"
#include "report/SalidaInforme.h"

#include <QDate>
#include <QString>

namespace est::pruebas {

// The amounts of one invoice row. By default a stay of 2 hours at 1000 + 190 VAT each.
struct Factura {
    qlonglong id = 81;
    QString cons = QStringLiteral("120");
    QString tipo; // "S" for a monthly payment
    int horas = 2;
    double subtotalArt = 1000, ivaArt = 190;
    double subtotalAdi = 0, ivaAdi = 0, subtotalRec = 0, ivaRec = 0;
    double descu = 0, porciva = 19;
    double subtotal = 2000, iva = 380, total = 2380; // the invoice totals (QR, monthly)
    QDate fechaPago;
    QString cufe;
};

// Cashier, vehicle type, brand, the customer "88123456" of Cúcuta (54001), the vehicle
// "ABC123" and the day's sales row, all with id 81.
void sembrarCliente(db::Conexion& c);
// The invoice row (prefix FE, stay 15/03/2024 14:05 to 17:40, cashier 81).
void sembrarFactura(db::Conexion& c, const Factura& f);

// Reports that would go to a window or a printer are dropped: these tests read PDFs.
class SalidaNula : public report::SalidaInforme {
public:
    void vistaPrevia(const report::Documento&) override {}
    bool imprimir(const report::Documento&, bool) override { return false; }
};

} // namespace est::pruebas
