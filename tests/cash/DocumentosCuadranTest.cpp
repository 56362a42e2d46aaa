#include "AjustesPorClave.h"
#include "BaseContableDePrueba.h"
#include "CajaDePrueba.h"
#include "ServidorDePrueba.h"
#include "TextoPdf.h"
#include "cash/ArqueoCaja.h"
#include "cash/CierreCaja.h"
#include "cash/ContabilizacionVentas.h"
#include "cash/Estadisticas.h"
#include "cash/PagoMensualidad.h"
#include "cash/ReimpresionCierre.h"
#include "cash/ResumenVentas.h"
#include "cash/VentasPorTipo.h"
#include "einvoice/CodigoQR.h"
#include "einvoice/TGlobalFEL.h"
#include "parking/ImportesFactura.h"
#include "parking/RecibosTexto.h"
#include "report/SalidaInforme.h"

#include <QDir>
#include <QJsonArray>
#include <QLocale>
#include <cmath>
#include <optional>
#include <random>

using namespace est;

namespace {

const QDate kDia(2024, 3, 15);

// Amounts in centavos, worked out here by the rules the lot bills by, not by the program's.
using Centavos = qint64;

Centavos mitadLejosDeCero(Centavos n, Centavos d) {
    const Centavos q = (2 * (n < 0 ? -n : n) + d) / (2 * d);
    return n < 0 ? -q : q;
}

Centavos pesosMitadPar(Centavos c) {
    Centavos pesos = c / 100;
    const Centavos resto = c % 100;
    if (resto > 50 || (resto == 50 && pesos % 2 != 0)) {
        ++pesos;
    }
    return pesos * 100;
}

Centavos centavosDe(double pesos) {
    return static_cast<Centavos>(std::llround(pesos * 100));
}

// "1234.50", "-0.50".
QString textoCifra(Centavos c) {
    const Centavos a = c < 0 ? -c : c;
    return (c < 0 ? QStringLiteral("-") : QString()) + QString::number(a / 100) + QLatin1Char('.') +
           QStringLiteral("%1").arg(a % 100, 2, 10, QLatin1Char('0'));
}

// The three ways a lot prices: not responsible for VAT, VAT added to the rate, VAT inside it.
enum class Regimen { SinIva, IvaAgregado, IvaIncluido };
constexpr Centavos kPorcentaje = 19; // GPorciva of the fixture

struct Linea {
    Centavos base = 0, iva = 0;
};

Linea partir(Centavos precio, Regimen r) {
    switch (r) {
    case Regimen::SinIva:
        return {precio, 0};
    case Regimen::IvaAgregado:
        return {precio, mitadLejosDeCero(precio * kPorcentaje, 100)};
    case Regimen::IvaIncluido: {
        const Centavos base = mitadLejosDeCero(precio * 100, 100 + kPorcentaje);
        return {base, precio - base};
    }
    }
    return {};
}

// What one invoice must state on every document.
struct Esperado {
    qlonglong hmovid = 0;
    QString placa, verifi, numero;
    bool mensual = false, anulada = false;
    QString cajero = QStringLiteral("01"); // who collected it
    Regimen regimen = Regimen::SinIva;
    Centavos cobrado = 0, descuento = 0;
    // The lines as priced (before the rounding of the charge) and the document's split, the
    // rounding carried by the VAT where there is VAT to carry it, else by the base.
    Linea lineas, adicional, documento;
};

void cerrarCuentas(Esperado& e) {
    const Centavos lineas = e.lineas.base + e.lineas.iva + e.adicional.base + e.adicional.iva;
    const Centavos ajuste = e.cobrado + e.descuento - lineas;
    const Centavos iva = e.lineas.iva + e.adicional.iva;
    e.documento.iva = iva > 0 && iva + ajuste >= 0 ? iva + ajuste : iva;
    e.documento.base = e.cobrado + e.descuento - e.documento.iva;
}

// The amount after "$" on the line of a text receipt that begins with `etiqueta`.
std::optional<Centavos> montoDeLinea(const QString& recibo, const QString& etiqueta) {
    for (const QString& l : recibo.split(QStringLiteral("\r\n"))) {
        const QString linea = l.trimmed();
        if (!linea.startsWith(etiqueta)) {
            continue;
        }
        QString cifra = linea.mid(linea.lastIndexOf(QLatin1Char('$')) + 1);
        cifra.remove(QLatin1Char(','));
        bool ok = false;
        const double v = cifra.toDouble(&ok);
        if (ok) {
            return centavosDe(v);
        }
    }
    return std::nullopt;
}

// Reports that would go to a window or a printer are dropped: the PDFs are asked for.
class SalidaNula : public report::SalidaInforme {
public:
    void vistaPrevia(const report::Documento&) override {}
    bool imprimir(const report::Documento&, bool) override { return false; }
};

// One stay to bill: the lot's regime, the vehicle type's way of billing and rates, the length,
// the service, the discount (a share of the price, whole pesos) and the annulment.
struct Plan {
    Regimen regimen = Regimen::IvaAgregado;
    QString tipofact = QStringLiteral("Horas");
    bool fraccion = false;
    double hora = 2000, cuarto = 500, minuto = 50, dia = 20000;
    int minutos = 60;
    bool servicio = false;
    int cuartosDescuento = 0; // of 4
    bool anulada = false;
    QTime entrada = QTime(11, 17);
    bool luis = false;
    Centavos cobradoAMano = -1; // a hand-computed case: what must be charged
};

Plan sortear(std::mt19937& azar) {
    const auto uno = [&](const auto& opciones) {
        return opciones[std::uniform_int_distribution<std::size_t>(0, opciones.size() - 1)(azar)];
    };
    Plan p;
    p.regimen = uno(std::vector{Regimen::SinIva, Regimen::IvaAgregado, Regimen::IvaIncluido});
    p.tipofact = uno(
        QStringList{QStringLiteral("Horas"), QStringLiteral("Cuartos"), QStringLiteral("Minutos")});
    p.fraccion = uno(std::vector{false, true});
    p.hora = uno(std::vector{2000.0, 2550.0, 2550.5, 1681.33});
    p.cuarto = uno(std::vector{500.0, 637.5});
    p.minuto = uno(std::vector{10.25, 50.0, 33.33});
    p.dia = uno(std::vector{20000.0, 25550.5});
    // No value, within the first hour, hours, past midnight and over a day.
    p.minutos = uno(std::vector{0, 5, 14, 59, 61, 75, 130, 239, 600, 1439, 1500, 1700});
    p.servicio = uno(std::vector{false, false, true});
    p.cuartosDescuento = uno(std::vector{0, 0, 0, 1, 2});
    p.anulada = uno(std::vector{false, false, false, false, false, false, false, true});
    p.entrada = QTime(uno(std::vector{6, 11, 18, 22}), uno(std::vector{0, 17, 45}));
    p.luis = uno(std::vector{false, true});
    return p;
}

// The hand-computed cases: an hour of 2,550 with 19 % added (3,034.50) is charged 3,034; an
// hour of 2,550.50 in a lot without VAT is charged 2,550 with no tax; an hour of 2,000 with the
// service of 1,000, both with 19 % added, is 2,380 + 1,190 = 3,570; two hours of 1,400 and the
// service, 19 % added, are 2 x 1,666 + 1,190 = 4,522; 14 minutes at 10.25 in a lot without
// VAT are 143.50, charged 144 with no tax.
std::vector<Plan> casosAMano() {
    Plan redondeo;
    redondeo.hora = 2550;
    redondeo.cobradoAMano = 303400;
    Plan sinIva;
    sinIva.regimen = Regimen::SinIva;
    sinIva.hora = 2550.5;
    sinIva.cobradoAMano = 255000;
    Plan servicio;
    servicio.servicio = true;
    servicio.cobradoAMano = 357000;
    Plan dosHoras;
    dosHoras.hora = 1400;
    dosHoras.minutos = 120;
    dosHoras.servicio = true;
    dosHoras.cobradoAMano = 452200;
    Plan minutos;
    minutos.regimen = Regimen::SinIva;
    minutos.tipofact = QStringLiteral("Minutos");
    minutos.minuto = 10.25;
    minutos.minutos = 14;
    minutos.cobradoAMano = 14400;
    return {redondeo, sinIva, servicio, dosHoras, minutos};
}

// Seeded random days billed through the program's own exits and monthly payments: the three
// VAT regimes, billing by hours, quarters, hours and fraction and minutes, the additional
// service, discounts, annulments and stays of no value, across midnight and over a day. Every
// invoice's row, receipt, electronic document, QR and (some) PDF, and the day's closing and
// sales reports state the amounts this test works out by hand. A failure names its seed;
// ESTACIONADERO_SEMILLA replays one.
class DocumentosCuadranTest : public pruebas::CajaDePrueba,
                              public ::testing::WithParamInterface<unsigned> {
protected:
    void SetUp() override {
        CajaDePrueba::SetUp();
        ana_ = cajero(QStringLiteral("01"), QStringLiteral("ANA"));
        luis_ = cajero(QStringLiteral("02"), QStringLiteral("LUIS"));
        // The customer of every vehicle, with the city the electronic document needs.
        conexion().ejecutar(
            QStringLiteral("UPDATE TERCEROS SET CEDULA = '88123456', NOMBRE = 'JOSE', "
                           "EMAIL = 'jose@correo.co', CODCIUDAD = '54001' WHERE TERID = "
                           "(SELECT MIN(TERID) FROM TERCEROS)"));
        auto& a = global().ajustes();
        a.GrabarVarios(Ajuste::DiaOperativo, QStringLiteral("15/03/2024"));
        a.GrabarVarios(Ajuste::Nit, QStringLiteral("800111222"));
        a.GrabarVarios(Ajuste::ManejaFel, QStringLiteral("S"));
        a.GrabarVarios(Ajuste::CarpetaFel, ruta(QStringLiteral("fel")));
        a.GrabarVarios(Ajuste::ValorServicioAdicional, QStringLiteral("1000"));
        a.GrabarVarios(Ajuste::NombreServicioAdicional, QStringLiteral("LAVADO"));
        global().CargarValoresTrabajo();
        fel_.emplace(global(), salida_, programa_, ruta(QString()));
        global().sesion().RutaTemporal = fel_->configuracion().carpeta;
        QDir().mkpath(global().sesion().RutaTemporal);
    }

    void regimen(Regimen r) {
        auto& a = global().ajustes();
        a.GrabarVarios(Ajuste::RegimenIva,
                       r == Regimen::SinIva ? QStringLiteral("0") : QStringLiteral("1"));
        a.GrabarVarios(Ajuste::PrecioIncluyeIva,
                       r == Regimen::IvaIncluido ? QStringLiteral("S") : QStringLiteral("N"));
    }

    // A vehicle with a type of its own, so that every stay has its own rates.
    void vehiculo(const QString& placa, const QString& codigo, const Plan& p) {
        auto& c = conexion();
        c.ejecutar(QStringLiteral("INSERT INTO TIPOVEHI (CODTIPO, DESCRIP, TARIFA, TARIFCUARTA, "
                                  "TARIF2CUARTO, TARIF3CUARTO, TARIFMINUTO, TARIFDIA, TIPOFACT) "
                                  "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                   {codigo, placa, p.hora, p.cuarto, 2 * p.cuarto, 3 * p.cuarto, p.minuto, p.dia,
                    p.tipofact});
        c.ejecutar(QStringLiteral("INSERT INTO VEHICULO (PLACA, TIPVEHID, MARCAID, TERID) "
                                  "SELECT ?, (SELECT TIPVEHID FROM TIPOVEHI WHERE CODTIPO = ?), "
                                  "MARCAID, TERID FROM VEHICULO WHERE PLACA = 'ABC123'"),
                   {placa, codigo});
    }

    // Bills the stay and works out by hand what it must state, from the units and rates it was
    // priced at.
    Esperado facturar(const Plan& p, int i) {
        Esperado e;
        e.placa = QStringLiteral("R%1").arg(i, 2, 10, QLatin1Char('0'));
        e.regimen = p.regimen;
        e.anulada = p.anulada;
        e.cajero = p.luis ? QStringLiteral("02") : QStringLiteral("01");
        regimen(p.regimen);
        global().ajustes().GrabarVarios(Ajuste::FacturaFraccion,
                                        p.fraccion ? QStringLiteral("S") : QStringLiteral("N"));
        global().CargarValoresTrabajo();
        vehiculo(e.placa, QChar(u'A' + i / 10) + QString::number(i % 10), p);
        Centavos bruto = 0;
        const auto s = salida(
            e.placa, p.luis ? luis_ : ana_, QDateTime(kDia, p.entrada), p.minutos,
            [&](double total) {
                bruto = centavosDe(total);
                // A share of the price in whole pesos, always below it.
                return static_cast<double>(bruto / 100 * p.cuartosDescuento / 4);
            },
            p.anulada, p.servicio);
        const CifrasTarifa& c = s.tarifa.cifras;
        const Linea tarifa = partir(c.tarifa.enCentavos(), p.regimen);
        const Linea recargo = partir(c.recargo.enCentavos(), p.regimen);
        e.lineas = {tarifa.base * c.unidades + recargo.base, tarifa.iva * c.unidades + recargo.iva};
        e.adicional = partir(c.servicioAdicional.enCentavos(), p.regimen);
        const Centavos lineas = e.lineas.base + e.lineas.iva + e.adicional.base + e.adicional.iva;
        EXPECT_EQ(bruto, pesosMitadPar(lineas)) << "precio de " << e.placa.toStdString();
        if (p.cobradoAMano >= 0) {
            EXPECT_EQ(bruto, p.cobradoAMano) << e.placa.toStdString();
        }
        e.descuento = bruto / 100 * p.cuartosDescuento / 4 * 100;
        e.cobrado = pesosMitadPar(lineas) - e.descuento;
        if (p.anulada) {
            e.lineas = e.adicional = {};
            e.cobrado = e.descuento = 0;
        }
        cerrarCuentas(e);
        e.hmovid = s.factura.hmovid;
        e.numero = s.factura.prefijo + s.factura.numero;
        e.verifi = s.factura.fila.texto(QStringLiteral("VERIFI"));
        return e;
    }

    // The instalment of a contract of `valor` paid with `descuento`.
    Esperado pagarMensualidad(Regimen r, Centavos valor, Centavos descuento) {
        regimen(r);
        global().CargarValoresTrabajo();
        vehiculo(QStringLiteral("MEN01"), QStringLiteral("MM"), {});
        conexion().ejecutar(
            QStringLiteral("INSERT INTO CONTRATO (VEHID, NUMCONT, VALOR, FECHAINI, FECHAFIN) "
                           "SELECT VEHID, 'M-1', ?, ?, ? FROM VEHICULO WHERE PLACA = 'MEN01'"),
            {static_cast<double>(valor) / 100, QDate(2024, 3, 1), QDate(2024, 3, 31)});
        Esperado e;
        e.placa = QStringLiteral("MEN01");
        e.mensual = true;
        e.regimen = r;
        e.lineas = r == Regimen::IvaIncluido ? partir(valor, r)
                   : r == Regimen::IvaAgregado
                       ? Linea{valor, mitadLejosDeCero(valor * kPorcentaje, 100)}
                       : Linea{valor, 0};
        e.descuento = descuento;
        e.cobrado = e.lineas.base + e.lineas.iva - descuento;
        cerrarCuentas(e);
        // Paid on the operating day, at a moment of its own (the exits moved the clock).
        reloj_.fijar(QDateTime(kDia, QTime(18, 30)));
        PagoMensualidad pago(global());
        const auto cuota =
            pago.Preparar(QStringLiteral("01"), QStringLiteral("MEN01"), QStringLiteral("M-1"));
        if (!cuota) {
            ADD_FAILURE() << avisos_.ultimo().toStdString();
            return e;
        }
        const Dinero total = Dinero::centavos(e.lineas.base + e.lineas.iva);
        const auto hecho = pago.Registrar(
            *cuota, {total, Dinero::centavos(descuento), Dinero::centavos(descuento), false});
        e.hmovid = hecho.hmovid;
        e.numero = hecho.prefijo + hecho.numero;
        return e;
    }

    // The row, the receipt, the electronic document, the QR and, when asked, the PDF.
    void revisarFactura(const Esperado& e, bool conPdf) {
        SCOPED_TRACE(e.placa.toStdString() + " " + e.numero.toStdString());
        const auto fila = conexion().primera(
            QStringLiteral("SELECT * FROM HISTOMOV WHERE HMOVID = ?"), {e.hmovid});
        ASSERT_TRUE(fila);
        const Centavos total = e.mensual ? e.cobrado + e.descuento : e.cobrado;
        EXPECT_EQ(centavosDe(fila->numero(QStringLiteral("TOTAL"))), total);
        EXPECT_EQ(centavosDe(fila->numero(QStringLiteral("DESCU"))), e.descuento);
        const ImportesFactura importes = importesFactura(*fila);
        EXPECT_EQ(importes.total.enCentavos(), e.cobrado);
        EXPECT_EQ(importes.iva.enCentavos(), e.documento.iva);
        EXPECT_EQ(importes.base.enCentavos(), e.documento.base);
        EXPECT_GE(importes.iva.enCentavos(), 0);
        if (e.regimen == Regimen::SinIva) {
            EXPECT_EQ(importes.iva.enCentavos(), 0);
        }

        if (!e.mensual) {
            impresion_->TextoImpresion.clear();
            DatosFacturaTexto datos;
            datos.placa = e.placa;
            datos.verifi = e.verifi;
            datos.VlrDescuento = Dinero::centavos(e.descuento);
            datos.anulada = e.anulada;
            datos.servicioAdicional = e.adicional.base + e.adicional.iva > 0;
            ASSERT_TRUE(RecibosTexto(global(), *impresion_).ImprimirFacturaTexto(datos));
            const QString& recibo = impresion_->TextoImpresion;
            EXPECT_EQ(montoDeLinea(recibo, QStringLiteral("Total a Pagar:")), e.cobrado)
                << recibo.toStdString();
            // Its subtotal and VAT (the service's included) are the ones declared.
            EXPECT_EQ(montoDeLinea(recibo, QStringLiteral("Subtotal")), e.documento.base);
            EXPECT_EQ(montoDeLinea(recibo, QStringLiteral("I.V.A. 19")), e.documento.iva)
                << recibo.toStdString();
        }
        if (e.cobrado == 0) {
            return; // no electronic invoice for what charged nothing
        }

        const auto documento = fel_->DocumentoFel(e.hmovid, QStringLiteral("2024-03-16T00:10:00"));
        ASSERT_TRUE(documento) << avisos_.ultimo().toStdString();
        EXPECT_EQ(documento->value(QStringLiteral("TOTALES"))
                      .toObject()
                      .value(QStringLiteral("PAGOTOTAL"))
                      .toString(),
                  textoCifra(e.cobrado));
        EXPECT_EQ(documento->value(QStringLiteral("FACTURA"))
                      .toObject()
                      .value(QStringLiteral("TOTALIVA"))
                      .toString(),
                  textoCifra(e.documento.iva));
        Centavos ivaLineas = 0;
        for (const QJsonValue& item : documento->value(QStringLiteral("DETALLES"))
                                          .toObject()
                                          .value(QStringLiteral("ITEMS"))
                                          .toArray()) {
            const Centavos iva = centavosDe(item.toObject()
                                                .value(QStringLiteral("IMPUESTOS"))
                                                .toArray()
                                                .at(0)
                                                .toObject()
                                                .value(QStringLiteral("VALORIMP"))
                                                .toString()
                                                .toDouble());
            EXPECT_GE(iva, 0);
            ivaLineas += iva;
        }
        EXPECT_EQ(ivaLineas, e.documento.iva);

        const TextoQR qr = GenerarTextoQR(global(), e.hmovid, QStringLiteral("https://dian/"));
        // The QR dates the invoice as its electronic document does; a monthly payment's date is
        // the day it was paid (15 March), not the end of its instalment.
        const QString fecha = documento->value(QStringLiteral("FACTURA"))
                                  .toObject()
                                  .value(QStringLiteral("FECHA"))
                                  .toString();
        if (e.mensual) {
            EXPECT_EQ(fecha, QStringLiteral("2024-03-15"));
            // A lot that charges no VAT declares no rate on its monthly invoices either.
            if (e.regimen == Regimen::SinIva) {
                EXPECT_EQ(fila->numero(QStringLiteral("PORCIVA")), 0);
            }
        }
        EXPECT_TRUE(
            qr.texto.contains(QStringLiteral("\r\nFecFac: ") + fecha + QStringLiteral("\r\n")))
            << qr.texto.toStdString();
        EXPECT_TRUE(qr.texto.contains(QStringLiteral("\r\nValFac: ") +
                                      textoCifra(e.documento.base) +
                                      QStringLiteral("\r\nValIva: ") + textoCifra(e.documento.iva) +
                                      QStringLiteral("\r\nValOtroIm: 0.00\r\nValToIFac: ") +
                                      textoCifra(e.cobrado) + QStringLiteral("\r\n")))
            << qr.texto.toStdString();

        if (conPdf) {
            ASSERT_TRUE(fel_->Imp_facturaVisual(QString::number(e.hmovid), false, true));
            const QString pdf = pruebas::textoPdf(ruta(QStringLiteral("fel/FACTURA-") + e.numero +
                                                       QStringLiteral(".PDF")))
                                    .simplified();
            const QLocale ingles(QLocale::English);
            const auto pesos = [&](Centavos c) {
                return QLatin1Char('$') + ingles.toString(static_cast<double>(c) / 100, 'f', 2);
            };
            EXPECT_TRUE(pdf.contains(QStringLiteral("TOTAL A PAGAR ") + pesos(e.cobrado)))
                << pdf.toStdString();
            EXPECT_TRUE(pdf.contains(pesos(e.documento.iva))) << pdf.toStdString();
        }
    }

    // The closing and the sales reports of the day: each total is what the invoices charged,
    // and the closing's lines add up to it.
    void revisarDia(const std::vector<Esperado>& facturas) {
        Centavos cobrado = 0, base = 0, iva = 0, baseAdicional = 0, ivaAdicional = 0,
                 descuentos = 0;
        for (const Esperado& e : facturas) {
            cobrado += e.cobrado;
            base += e.lineas.base;
            iva += e.lineas.iva;
            baseAdicional += e.adicional.base;
            ivaAdicional += e.adicional.iva;
            descuentos += e.descuento;
        }
        const Centavos ajuste = cobrado - (base + iva + baseAdicional + ivaAdicional - descuentos);

        VentasPorTipo ventas(global(), *impresion_, nullptr, programa_);
        ASSERT_TRUE(ventas.componer(QStringLiteral("15/03/2024"), QStringLiteral("15/03/2024")));
        EXPECT_EQ(montoDeLinea(impresion_->TextoImpresion, QStringLiteral("TOTAL FACTURADO :")),
                  cobrado);
        ventas.controlFiscal = true;
        ASSERT_TRUE(ventas.componer(QStringLiteral("15/03/2024"), QStringLiteral("15/03/2024")));
        const QString fiscal = impresion_->TextoImpresion;
        EXPECT_EQ(fiscal.count(QStringLiteral("TOTAL NETO CAJA:")), 2);
        for (const QString& l : fiscal.split(QStringLiteral("\r\n"))) {
            if (l.contains(QStringLiteral("TOTAL NETO CAJA:"))) {
                EXPECT_EQ(montoDeLinea(l, QStringLiteral("TOTAL NETO CAJA:")), cobrado)
                    << l.toStdString();
            }
        }

        // The cash count of each drawer: the daily invoices it collected and the instalments.
        for (const QString& codigo : {QStringLiteral("01"), QStringLiteral("02")}) {
            Centavos diario = 0, mensual = 0;
            for (const Esperado& e : facturas) {
                if (e.cajero == codigo) {
                    (e.mensual ? mensual : diario) += e.cobrado;
                }
            }
            ArqueoCaja arqueo(global(), *impresion_, nullptr, QString());
            if (diario == 0 && mensual == 0) {
                continue; // a drawer that took nothing may have no movement to count
            }
            arqueo.imprimir(codigo);
            EXPECT_EQ(centavosDe(arqueo.factdiaria), diario) << codigo.toStdString();
            EXPECT_EQ(centavosDe(arqueo.mensual), mensual) << codigo.toStdString();
            EXPECT_EQ(centavosDe(arqueo.totneto), diario + mensual) << codigo.toStdString();
        }

        CierreCaja cierre(global(), *impresion_, nullptr, QString());
        cierre.buscarDiaPendiente();
        avisos_.respuestas.enqueue(true);
        ASSERT_EQ(cierre.cerrarDiaPendiente(), CierreCaja::Resultado::Cerrado);
        // The closing, then its reprint, in text: the day totals and their lines.
        const QString cierreTexto = impresion_->TextoImpresion;
        ReimpresionCierre reimpresion(global(), *impresion_, nullptr, QString());
        ASSERT_EQ(reimpresion.imprimir(QStringLiteral("15/03/2024")),
                  ReimpresionCierre::Resultado::Impreso);
        for (const QString& t : {cierreTexto, impresion_->TextoImpresion}) {
            SCOPED_TRACE(t.toStdString());
            const auto linea = [&](const QString& etiqueta) {
                return montoDeLinea(t, etiqueta).value_or(0);
            };
            // The additional VAT's label is the closing's or the reprint's.
            const Centavos ivaAd = linea(QStringLiteral("TOT.ADI IVA 19 :")) +
                                   linea(QStringLiteral("TOTAL IVA 19 AD:"));
            EXPECT_EQ(linea(QStringLiteral("TOTAL FACTURADO:")), cobrado);
            EXPECT_EQ(linea(QStringLiteral("TOTAL NETO CAJA:")), cobrado);
            EXPECT_EQ(linea(QStringLiteral("SUBTOTAL       :")), base);
            EXPECT_EQ(linea(QStringLiteral("TOTAL IVA 19   :")), iva);
            EXPECT_EQ(linea(QStringLiteral("ADICIONALES    :")), baseAdicional);
            EXPECT_EQ(ivaAd, ivaAdicional);
            EXPECT_EQ(linea(QStringLiteral("TOTAL DESCUENTO:")), descuentos);
            EXPECT_EQ(linea(QStringLiteral("AJUSTE AL PESO :")), ajuste);
            // Its own lines add up to its total.
            EXPECT_EQ(linea(QStringLiteral("SUBTOTAL       :")) +
                          linea(QStringLiteral("TOTAL IVA 19   :")) +
                          linea(QStringLiteral("ADICIONALES    :")) + ivaAd -
                          linea(QStringLiteral("TOTAL DESCUENTO:")) +
                          linea(QStringLiteral("AJUSTE AL PESO :")),
                      linea(QStringLiteral("TOTAL FACTURADO:")));
        }

        // The graphic closing's datasets: the same day totals, and per cashier what their
        // invoices charged and what they collected (daily invoices and instalments).
        const DatosCierreGrafico grafico = cierre.datosGrafico();
        const auto cifra = [](const report::ConjuntoDatos& d, int fila, const char* campo) {
            return centavosDe(d.valor(fila, QLatin1String(campo)).toDouble());
        };
        ASSERT_EQ(grafico.totales.filas(), 1);
        EXPECT_EQ(cifra(grafico.totales, 0, "VALORAC"), cobrado);
        EXPECT_EQ(cifra(grafico.totales, 0, "VALORSUBAC"), base);
        EXPECT_EQ(cifra(grafico.totales, 0, "VALORIVAAC"), iva);
        EXPECT_EQ(cifra(grafico.totales, 0, "VALORADICIOAC"), baseAdicional);
        EXPECT_EQ(cifra(grafico.totales, 0, "VALORIVAADICIOAC"), ivaAdicional);
        EXPECT_EQ(cifra(grafico.totales, 0, "DESAC"), descuentos);
        EXPECT_EQ(cifra(grafico.totales, 0, "AJUSTEAC"), ajuste);
        Centavos netosCajeros = 0;
        for (int i = 0; i < grafico.cajeros.filas(); ++i) {
            const QString codigo = grafico.cajeros.valor(i, QStringLiteral("CODIGO")).toString();
            SCOPED_TRACE("cajero " + codigo.toStdString());
            Centavos diario = 0, mensual = 0;
            for (const Esperado& e : facturas) {
                if (e.cajero == codigo) {
                    (e.mensual ? mensual : diario) += e.cobrado;
                }
            }
            const report::ConjuntoDatos& c = grafico.cajeros;
            EXPECT_EQ(cifra(c, i, "TOTALV"), diario);
            EXPECT_EQ(cifra(c, i, "TNETO"), diario + mensual);
            EXPECT_EQ(cifra(c, i, "TSUBTOTAL") + cifra(c, i, "TIVA") +
                          cifra(c, i, "TTOTADICIONAL") + cifra(c, i, "TIVAADICIONAL") -
                          cifra(c, i, "DESTV") + cifra(c, i, "TAJUSTE"),
                      diario);
            netosCajeros += cifra(c, i, "TNETO");
        }
        EXPECT_EQ(netosCajeros, cobrado);
        Centavos mensualidades = 0;
        for (int i = 0; i < grafico.mensualidades.filas(); ++i) {
            mensualidades += cifra(grafico.mensualidades, i, "TNETO");
        }
        Centavos cobradoMensual = 0;
        for (const Esperado& e : facturas) {
            cobradoMensual += e.mensual ? e.cobrado : 0;
        }
        EXPECT_EQ(mensualidades, cobradoMensual);

        // The posting: cash debited with what was charged, the VAT account credited with the
        // VAT declared, the income accounts with the bases declared.
        const auto contable = pruebas::crearBaseContable(
            pruebas::loginDePrueba(ruta(QStringLiteral("contable.fdb"))));
        global().ajustes().GrabarVarios(Ajuste::RutaContabilidad,
                                        ruta(QStringLiteral("contable.fdb")));
        for (const pruebas::CuentaDePrueba& c : pruebas::kCuentasDePrueba) {
            pruebas::grabarAjuste(global().ajustes(), QString::fromLatin1(c.clave),
                                  QString::fromLatin1(c.codigo));
        }
        ASSERT_EQ(ContabilizacionVentas(global(), pruebas::loginDePrueba)
                      .Generar(QStringLiteral("15/03/2024"), QStringLiteral("15/03/2024"),
                               QStringLiteral("00")),
                  ContabilizacionVentas::Resultado::Terminado)
            << avisos_.ultimo().toStdString();
        Centavos baseDeclarada = 0, ivaDeclarado = 0;
        for (const Esperado& e : facturas) {
            baseDeclarada += e.documento.base;
            ivaDeclarado += e.documento.iva;
        }
        const auto cuenta = [&](int pucid, const char* tipo) {
            return centavosDe(contable
                                  ->primera(QStringLiteral("SELECT SUM(VALORTRA) FROM DEMOVI "
                                                           "WHERE PUCID = ? AND TIPOCD = ?"),
                                            {pucid, QLatin1String(tipo)})
                                  ->numero(0));
        };
        EXPECT_EQ(cuenta(1, "D"), cobrado);
        EXPECT_EQ(cuenta(4, "C"), ivaDeclarado);
        EXPECT_EQ(cuenta(2, "C") + cuenta(3, "C"), baseDeclarada);
        EXPECT_EQ(cuenta(3, "C"), baseAdicional);

        // The statistics over every stay of the day (entries on the day, exits up to two days
        // later): its stays' values add up to what the daily invoices charged.
        EstadisticasMovimiento estadisticas(global(), nullptr, programa_);
        ASSERT_TRUE(estadisticas.preparar({.fechaInicial = QStringLiteral("15/03/2024"),
                                           .fechaFinal = QStringLiteral("17/03/2024")}));
        Centavos valorEstadias = 0;
        for (int i = 0; i < estadisticas.data.filas(); ++i) {
            valorEstadias +=
                centavosDe(estadisticas.data.valor(i, QStringLiteral("valor")).toDouble());
        }
        EXPECT_EQ(valorEstadias, cobrado - cobradoMensual);

        ResumenVentas resumen(global(), *impresion_, nullptr, programa_);
        ASSERT_TRUE(resumen.componer(QStringLiteral("15/03/2024"), QStringLiteral("15/03/2024")));
        EXPECT_EQ(resumen.neto.enCentavos(), cobrado);
        EXPECT_EQ(resumen.iva.enCentavos(), iva + ivaAdicional);
        EXPECT_EQ(resumen.descuentos.enCentavos(), descuentos);
    }

    qlonglong ana_ = 0, luis_ = 0;
    const QString programa_ = QStringLiteral(ESTACIONADERO_BIN);
    SalidaNula salida_;
    std::optional<TGlobalFEL> fel_; // made once the database exists
};

TEST_P(DocumentosCuadranTest, CadaDocumentoDiceLoCobrado) {
    unsigned semilla = GetParam();
    if (const QByteArray otra = qgetenv("ESTACIONADERO_SEMILLA"); !otra.isEmpty()) {
        semilla = otra.toUInt();
    }
    SCOPED_TRACE("semilla " + std::to_string(semilla));
    std::mt19937 azar(semilla);
    std::vector<Plan> planes = casosAMano();
    for (int i = 0; i < 12; ++i) {
        planes.push_back(sortear(azar));
    }
    std::vector<Esperado> facturas;
    for (std::size_t i = 0; i < planes.size(); ++i) {
        facturas.push_back(facturar(planes[i], static_cast<int>(i)));
    }
    // A monthly value whose VAT has cents (100,050 + 19,009.50), with or without VAT.
    const Regimen regimenMensual =
        std::vector{Regimen::SinIva, Regimen::IvaAgregado, Regimen::IvaIncluido}[semilla % 3];
    facturas.push_back(pagarMensualidad(regimenMensual, 10005000, semilla % 2 == 0 ? 0 : 100000));
    if (HasFailure()) {
        return;
    }
    int pdfs = 0;
    for (const Esperado& e : facturas) {
        revisarFactura(e, e.cobrado > 0 && pdfs++ < 2);
    }
    revisarDia(facturas);
}

INSTANTIATE_TEST_SUITE_P(Semillas, DocumentosCuadranTest, ::testing::Values(1u, 2u, 3u));

} // namespace
