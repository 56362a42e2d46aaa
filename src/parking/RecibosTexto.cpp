#include "parking/RecibosTexto.h"

#include "core/comun/Lib.h"
#include "core/parametros/TGlobalPar.h"
#include "parking/ConsultasImpresion.h"
#include "parking/ImportesFactura.h"
#include "parking/ImpresionTexto.h"

namespace est {

namespace {
QString cajero(const QString& codigo, const QString& nombre) {
    return codigo + QLatin1Char(' ') + lib::Izquierda(nombre + QStringLiteral("     "), 23);
}

bool porMinuto(const db::Fila& f) {
    return f.texto(QStringLiteral("TIPOFACT")).trimmed().toUpper() == QLatin1String("MINUTOS");
}
} // namespace

bool RecibosTexto::ImprimirTiqueTexto(const QString& verifi) {
    const db::Filas filas = consultaTique(global_.conexion(), verifi);
    if (filas.empty()) {
        return false;
    }
    const db::Fila& f = filas.front();
    ImpresionTexto& t = impresion_;
    t.EncabezadoTique();
    t.linea();
    t.linea(QStringLiteral("Cajero No: ") +
            cajero(f.texto(QStringLiteral("CODIGO")), f.texto(QStringLiteral("NOMC"))));
    t.linea(QStringLiteral("Tique No :  ") + verifi);
    t.linea(QStringLiteral("Entrada  :  ") +
            lib::FechaCorta(f.fecha(QStringLiteral("FECHAINI")).date()) +
            QStringLiteral("  Hora : ") + f.texto(QStringLiteral("HORAINI")));
    t.linea();
    t.linea(QStringLiteral("Tipo Veh.:  ") + f.texto(QStringLiteral("TIPO")) +
            QStringLiteral("  Placa: ") + f.texto(QStringLiteral("PLACA")));
    t.linea(QStringLiteral("Marca    :  ") + f.texto(QStringLiteral("DESCRIP")) +
            QStringLiteral("  ") + f.texto(QStringLiteral("LINEA")));
    t.linea(QStringLiteral("Cedula   :  ") + f.texto(QStringLiteral("CEDULA")));
    t.linea(QStringLiteral("Nombre   :  ") + f.texto(QStringLiteral("NOMBRE")));
    if (porMinuto(f)) {
        // The customer's tariff: billed by the whole minute, at most the full-day rate.
        t.linea(QStringLiteral("Tarifa   :  ") +
                lib::Pesos(f.numero(QStringLiteral("TARIFMINUTO"))) +
                QStringLiteral(" por minuto"));
        if (f.numero(QStringLiteral("TARIFDIA")) > 0) {
            t.linea(QStringLiteral("Max. 24 h:  ") +
                    lib::Pesos(f.numero(QStringLiteral("TARIFDIA"))));
        }
    }
    t.linea();
    t.PieTique();
    return t.EnviarImpresora();
}

bool RecibosTexto::ImprimirFacturaTexto(const DatosFacturaTexto& datos) {
    // An annulled invoice is stored with every amount at 0: its receipt shows no money taken,
    // no change, no discount and no service either, whatever the payment dialog held.
    DatosFacturaTexto d = datos;
    if (d.anulada) {
        d.VlrServAdic = d.VlrDescuento = d.VlrPagado = d.VlrCambio = Dinero();
        d.leyendaServicio = ColumnaNumero(0);
    }
    const db::Filas filas = consultaFacturaSalida(global_.conexion(), d.placa, d.verifi);
    if (filas.empty()) {
        return false;
    }
    const db::Fila& f = filas.front();
    const auto cajeroActual = global_.conexion().primera(
        QStringLiteral("SELECT * FROM CAJERO WHERE CAJEROID = ?"), {global_.sesion().CajeroActual});
    auto& ajustes = global_.ajustes();
    const QString porcIva = ajustes.LeerVarios(Ajuste::PorcentajeIva); // printed as stored
    const QString nomServicio = ajustes.LeerVarios(Ajuste::NombreServicioAdicional);
    const Dinero total = Dinero::desdeDouble(f.numero(QStringLiteral("TOTAL")));

    ImpresionTexto& t = impresion_;
    auto dinero = [&](const QString& etiqueta, double monto) {
        t.linea(etiqueta + QLatin1Char(' ') + ColumnaDinero(monto));
    };
    auto exacto = [&](const QString& etiqueta, Dinero monto) { dinero(etiqueta, monto.aDouble()); };
    t.EncabezadoTique();
    t.linea();
    t.linea(QStringLiteral("Fact. Venta: ") + f.texto(QStringLiteral("CONS")));
    t.linea(QStringLiteral("Cajero No  : ") +
            (cajeroActual ? cajero(cajeroActual->texto(QStringLiteral("CODIGO")),
                                   cajeroActual->texto(QStringLiteral("NOMBRE")))
                          : cajero({}, {})));
    t.linea(QStringLiteral("Tique  No  : ") + d.verifi);
    t.linea(QStringLiteral("Entrada    : ") + d.fechaEntrada + QStringLiteral(" Hora : ") +
            d.horaEntrada);
    t.linea(QStringLiteral("Salida     : ") + d.fechaSalida + QStringLiteral(" Hora : ") +
            d.horaSalida);
    t.linea();
    t.linea(QStringLiteral("Cedula     : ") + f.texto(QStringLiteral("CEDULA")));
    t.linea(QStringLiteral("Nombre     : ") + f.texto(QStringLiteral("NOMBRE")));
    t.linea(QStringLiteral("Tipo Vehic.: ") + f.texto(QStringLiteral("TIPO")) +
            QStringLiteral(" Placa: ") + f.texto(QStringLiteral("PLACA")));
    t.linea(QStringLiteral("Marca      : ") + f.texto(QStringLiteral("DESCRIP")) +
            QStringLiteral("  ") + f.texto(QStringLiteral("LINEA")));
    if (porMinuto(f)) {
        // The minutes of the stay, the rate per minute and the 24-hour periods charged at
        // the full-day rate.
        t.linea(QStringLiteral("Minutos    : ") + d.minutos);
        dinero(QStringLiteral("Tarifa Minuto:"), f.numero(QStringLiteral("VALOR")));
        if (f.numero(QStringLiteral("RECARGO")) > 0) {
            dinero(QStringLiteral("Cobro por Dia:"), f.numero(QStringLiteral("RECARGO")));
        }
    } else if (!ajustes.get(Ajuste::FacturaFraccion)) {
        dinero(QStringLiteral("Tarifa       :"), f.numero(QStringLiteral("VALOR")));
    }
    // The additional service's base and VAT as the invoice stored them (an annulled one
    // stores 0); a service that carries no VAT shows its legend instead.
    const double baseServicio = f.numero(QStringLiteral("SUBTOTALADI"));
    const double ivaServicio = f.numero(QStringLiteral("IVAADI"));
    const bool servicioConIva = d.servicioAdicional && ivaServicio != 0.0;
    if (servicioConIva) {
        t.linea(nomServicio + QStringLiteral("  : ") + ColumnaDinero(baseServicio));
    }
    // The invoice's base and VAT as its documents state them (importesFactura), the service's
    // included: the rounding of the charge to whole pesos is in them, so the subtotal and the
    // VAT add up to "Total" and the VAT is the one declared.
    const ImportesFactura importes = importesFactura(
        *global_.conexion().primera(QStringLiteral("SELECT * FROM HISTOMOV WHERE HMOVID = ?"),
                                    {f.valor(QStringLiteral("HMOVID"))}));
    exacto(QStringLiteral("Subtotal     :"), importes.base);
    exacto(QStringLiteral("I.V.A. ") + porcIva + QStringLiteral("    :"), importes.iva);
    if (d.servicioAdicional) {
        if (servicioConIva) {
            t.linea(QStringLiteral("I.V.A. ") + nomServicio + QStringLiteral("  : ") +
                    ColumnaDinero(ivaServicio));
        } else {
            t.linea(nomServicio + QStringLiteral("  : ") + d.leyendaServicio);
        }
    }
    exacto(QStringLiteral("Total        :"), total + d.VlrDescuento);
    exacto(QStringLiteral("Descuento    :"), d.VlrDescuento);
    exacto(QStringLiteral("Total a Pagar:"), total);
    t.linea();
    t.linea(QStringLiteral("Forma de Pago "));
    exacto(QStringLiteral("Efectivo     :"), d.VlrPagado);
    exacto(QStringLiteral("Cambio       :"), d.VlrCambio);
    t.linea();
    if (d.anulada) {
        t.linea(QStringLiteral(" ******* A N U L A D O ******* "));
    }
    t.PieTique();
    return t.EnviarImpresora();
}

} // namespace est
