#pragma once

#include "BaseDePrueba.h"
#include "parking/Facturacion.h"
#include "parking/ImpresionTexto.h"
#include "parking/Puertos.h"
#include "parking/Tarifa.h"

#include <QDate>
#include <QStringList>
#include <functional>
#include <memory>

namespace est::pruebas {

// An invoice row of HISTOMOV as the cash reports read it. Daily invoices price per hour
// (SUBTOTALART, IVAART times HORAS) plus the surcharge and store TOTAL after the discount;
// monthly ones (TIPO 'S') carry SUBTOTAL and IVA whole and store TOTAL before the discount.
struct FacturaCaja {
    QString cons = {};
    QString prefijo = QStringLiteral("FE");
    qlonglong cajeroid = 0;
    QVariant cajerosid = {};
    QVariant tipo = {};
    double total = 0, descu = 0;
    double subtotalart = 0, ivaart = 0;
    int horas = 1;
    double subtotalrec = 0, ivarec = 0, adicional = 0;
    double subtotal = 0, iva = 0;
    QVariant vehid = {}; // the fixture's vehicle when invalid
    // The additional service's base and VAT as billing stores them beside its price.
    double subtotaladi = 0, ivaadi = 0;
};

// An instalment paid (CONDET) by a cashier: TOTAL before the discount, VALOR after it.
struct CuotaCaja {
    qlonglong cajeroid = 0;
    QDate pago = {};
    QString numfact = {};
    double valor = 0, total = 0, descu = 0, iva = 0, subtotal = 0;
};

// Small days of sales for the closing, the cash count and the reprint: cashiers, VENTAS rows,
// invoices and instalments written straight to the tables. The billing prefix is "FE". The text
// route sends nothing to a port (GImp "1"); the report kind is the text receipt.
class CajaDePrueba : public BaseDePrueba {
protected:
    void SetUp() override;

    qlonglong cajero(const QString& codigo, const QString& nombre, QVariant id = {});
    qlonglong dia(const QDate& fecha, const QString& cerrado = QStringLiteral("N"));
    void factura(qlonglong ventasid, const FacturaCaja& f);
    void cuota(const CuotaCaja& c);

    // One stay of `placa` through the program's own entry, pricing and exit: entered at
    // `entrada` (with the additional service or not) and billed `minutos` later by `cajero`,
    // with the discount `descuento` gives for the total priced (none when empty), or
    // annulled. The settings in force are the ones read.
    struct SalidaFacturada {
        FacturaRegistrada factura;
        ResultadoTarifa tarifa;
    };
    SalidaFacturada salida(const QString& placa, qlonglong cajero, const QDateTime& entrada,
                           int minutos, const std::function<double(double total)>& descuento = {},
                           bool anular = false, bool servicio = false);

    // The receipt's header as EncabezadoTique composes it, then one line per element, each
    // ended with CR LF and followed by the blank that begins the next one.
    QString texto(const QStringList& lineas);
    // Label, blank, "$"+amount right-aligned in 20.
    static QString linea(const QString& etiqueta, const QString& monto);
    // What every cash report ends with: "Elaborado el" at the test clock, seven empty lines and
    // the cut command.
    static QStringList pie();
    static QString cola() {
        return QStringLiteral("\r\n\n\n\x1b"
                              "i");
    }

    // The bytes of "Impreso.txt" read back as text.
    QString impreso() const;

    std::unique_ptr<Puertos> puertos_;
    std::unique_ptr<ImpresionTexto> impresion_;
    qlonglong vehid_ = 0;
    qlonglong contraid_ = 0;
};

} // namespace est::pruebas
