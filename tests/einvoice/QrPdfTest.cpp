#include "BaseDePrueba.h"
#include "FacturaDePrueba.h"
#include "TextoPdf.h"
#include "einvoice/CodigoQR.h"
#include "einvoice/TGlobalFEL.h"
#include "parking/FacturaVisual.h"
#include "report/Pintor.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QProcess>
#include <QStandardPaths>

namespace est::pruebas {
namespace {

// The texts of the QR symbols of a PDF's first page; nullopt without the tools.
std::optional<QString> leerQR(const QString& pdf, const QString& carpeta) {
    if (QStandardPaths::findExecutable(QStringLiteral("zbarimg")).isEmpty() ||
        QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty()) {
        return std::nullopt;
    }
    QProcess a;
    const QString imagen = carpeta + QStringLiteral("/pagina");
    a.start(QStringLiteral("pdftoppm"),
            {QStringLiteral("-r"), QStringLiteral("300"), QStringLiteral("-png"),
             QStringLiteral("-singlefile"), pdf, imagen});
    a.waitForFinished(60000);
    QProcess z;
    z.start(QStringLiteral("zbarimg"),
            {QStringLiteral("-q"), QStringLiteral("--raw"), imagen + QStringLiteral(".png")});
    z.waitForFinished(60000);
    QString texto = QString::fromUtf8(z.readAllStandardOutput());
    texto.chop(1); // zbarimg ends each symbol with a line feed
    return texto;
}

// A preview becomes a PDF file, to be read back.
class SalidaPdf : public report::SalidaInforme {
public:
    void vistaPrevia(const report::Documento& d) override { report::exportarPdf(d, archivo); }
    bool imprimir(const report::Documento& d, bool) override {
        return report::exportarPdf(d, archivo);
    }
    QString archivo;
};

class QrPdfTest : public BaseDePrueba {
protected:
    void SetUp() override {
        BaseDePrueba::SetUp();
        fel_.emplace(global(), salida_, QStringLiteral(ESTACIONADERO_BIN), ruta(QString()));
        sembrarCliente(conexion());
        global().ajustes().GrabarVarios(Ajuste::Nit, QStringLiteral("800111222-3"));
        global().ajustes().GrabarVarios(Ajuste::ManejaFel, QStringLiteral("S"));
        global().ajustes().GrabarVarios(Ajuste::CarpetaFel, ruta(QStringLiteral("fel")));
        Factura f;
        f.horas = 1;
        f.subtotal = 1000;
        f.iva = 190;
        f.total = 1190;
        f.cufe = QStringLiteral("cufe0123abcd");
        sembrarFactura(conexion(), f);
        conexion().ejecutar(
            QStringLiteral("UPDATE HISTOMOV SET HORAFIN = '14:05', "
                           "FECHAHORAENVIO = '2024-03-15T14:05:30' WHERE HMOVID = 81"));
        conexion().ejecutar(
            QStringLiteral("UPDATE TERCEROS SET CEDULA = '900123456-7' WHERE TERID = 81"));
    }
    SalidaPdf salida_;
    std::optional<TGlobalFEL> fel_; // made once the database exists
};

const QString kTextoQR = QStringLiteral(
    "NumFac: FE120\r\nFecFac: 2024-03-15\r\nHorFac: 14:05:00-05:00\r\nNitFac: 800111222\r\n"
    "DocAdq: 900123456\r\nValFac: 1000.00\r\nValIva: 190.00\r\nValOtroIm: 0.00\r\n"
    "ValToIFac: 1190.00\r\nCUFE: cufe0123abcd\r\n"
    "https://catalogo-vpfe.dian.gov.co/document/searchqr?documentkey=cufe0123abcd");

TEST_F(QrPdfTest, TextoQRLineaPorLinea) {
    EXPECT_EQ(GenerarTextoQR(global(), 81, fel_->configuracion().catalogoDian).texto, kTextoQR);
    global().ajustes().GrabarVarios(Ajuste::CatalogoDian, QStringLiteral("https://dian.prueba"));
    const TextoQR qr = GenerarTextoQR(global(), 81, fel_->configuracion().catalogoDian);
    EXPECT_EQ(qr.numfac, QStringLiteral("FE120"));
    EXPECT_TRUE(qr.texto.endsWith(
        QStringLiteral("\r\nhttps://dian.prueba/document/searchqr?documentkey=cufe0123abcd")));
}

// The invoice PDF carries the QR that DIAN's catalogue reads, the CUFE, the plate and totals.
TEST_F(QrPdfTest, PdfConQRLegible) {
    global().sesion().RutaTemporal = fel_->configuracion().carpeta;
    QDir().mkpath(global().sesion().RutaTemporal);
    ASSERT_TRUE(fel_->Imp_facturaVisual(QStringLiteral("81"), false, true));
    const QString pdf = ruta(QStringLiteral("fel/FACTURA-FE120.PDF"));
    ASSERT_TRUE(QFile::exists(pdf));
    // The invoice holds the customer's data: its owner's only.
    EXPECT_EQ(QFile::permissions(pdf) &
                  (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther),
              QFile::Permissions());
    // The QR picture is a temporary file: it lives in the PDF, not beside it.
    EXPECT_FALSE(QFile::exists(ruta(QStringLiteral("fel/FE120.bmp"))));
    const QString texto = textoPdf(pdf).simplified();
    for (const char* esperado : {"cufe0123abcd", "ABC123", "1,190.00", "190.00", "15/03/2024"}) {
        EXPECT_TRUE(texto.contains(QLatin1String(esperado))) << esperado << "\n"
                                                             << texto.toStdString();
    }
    const auto qr = leerQR(pdf, ruta(QString()));
    if (!qr) {
        GTEST_SKIP() << "zbarimg o pdftoppm no disponibles";
    }
    EXPECT_EQ(*qr, kTextoQR);
}

// The document's payable total, its lines, the PDF's totals and the QR read back from the PDF
// all state what was charged and stored: the total rounded half to even with prices without VAT
// (2,550 + 484.50 charged as 3,034), a daily invoice after its discount, a monthly one before
// it, a lot without VAT whose rate has cents (2,550.50 charged 2,550: no tax, never negative),
// and an invoice of two lines (the stay and the additional service).
TEST_F(QrPdfTest, TotalesDelQRYDelDocumentoSonLosDeLaFila) {
    global().sesion().RutaTemporal = fel_->configuracion().carpeta;
    QDir().mkpath(global().sesion().RutaTemporal);
    // A one-hour stay with its per-hour base and VAT and the amount charged.
    const auto diaria = [](qlonglong id, double base, double iva, double total) {
        Factura f;
        f.id = id;
        f.cons = QString::number(id + 100);
        f.horas = 1;
        f.subtotalArt = base;
        f.ivaArt = iva;
        f.total = total;
        return f;
    };
    const Factura redondeo = diaria(90, 2550, 484.5, 3034);
    Factura descuento = diaria(91, 9243.7, 1756.3, 10000); // 11,000 less 1,000
    descuento.descu = 1000;
    Factura mensual;
    mensual.id = 92;
    mensual.cons = QStringLiteral("192");
    mensual.tipo = QStringLiteral("S");
    mensual.horas = 0;
    mensual.subtotal = 100000;
    mensual.iva = 19000;
    mensual.total = 119000; // before the discount of 19,000
    mensual.descu = 19000;
    mensual.fechaPago = QDate(2024, 3, 15);
    Factura sinIva = diaria(93, 2550.5, 0, 2550);
    sinIva.porciva = 0;
    // 2,550 + 484.50 + 1,000 + 190 = 4,224.50, charged 4,224.
    Factura conServicio = diaria(94, 2550, 484.5, 4224);
    conServicio.subtotalAdi = 1000;
    conServicio.ivaAdi = 190;
    const struct {
        Factura f;
        QString valFac, valIva, total;
        const char* totalPdf; // "TOTAL A PAGAR" as the PDF prints it
    } casos[] = {
        {redondeo, QStringLiteral("2550.00"), QStringLiteral("484.00"), QStringLiteral("3034.00"),
         "3,034.00"},
        {descuento, QStringLiteral("9243.70"), QStringLiteral("1756.30"),
         QStringLiteral("10000.00"), "10,000.00"},
        {mensual, QStringLiteral("100000.00"), QStringLiteral("19000.00"),
         QStringLiteral("100000.00"), "100,000.00"},
        {sinIva, QStringLiteral("2550.00"), QStringLiteral("0.00"), QStringLiteral("2550.00"),
         "2,550.00"},
        {conServicio, QStringLiteral("3550.00"), QStringLiteral("674.00"),
         QStringLiteral("4224.00"), "4,224.00"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.f.cons.toStdString());
        sembrarFactura(conexion(), c.f);
        const auto documento = fel_->DocumentoFel(c.f.id, {});
        if (!documento) {
            ADD_FAILURE() << "no document";
            continue;
        }
        const QJsonObject totales = documento->value(QStringLiteral("TOTALES")).toObject();
        EXPECT_EQ(totales.value(QStringLiteral("PAGOTOTAL")).toString(), c.total);
        // The lines add up to the payable total: bases + VAT - discount.
        double lineas = -c.f.descu;
        for (const QJsonValue& item : documento->value(QStringLiteral("DETALLES"))
                                          .toObject()
                                          .value(QStringLiteral("ITEMS"))
                                          .toArray()) {
            const QJsonObject imp =
                item.toObject().value(QStringLiteral("IMPUESTOS")).toArray().at(0).toObject();
            lineas += imp.value(QStringLiteral("BASEIMP")).toString().toDouble() +
                      imp.value(QStringLiteral("VALORIMP")).toString().toDouble();
        }
        EXPECT_DOUBLE_EQ(lineas, c.total.toDouble());
        EXPECT_EQ(documento->value(QStringLiteral("FACTURA"))
                      .toObject()
                      .value(QStringLiteral("TOTALIVA"))
                      .toString(),
                  c.valIva);

        // The PDF of a sending carries the CUFE being requested, whatever its number of lines.
        auto& visual = fel_->facturaVisual();
        visual.fijarEnvioProvisional(QStringLiteral("cufeprovisional") + c.f.cons,
                                     QStringLiteral("2024-03-15 17:41:00"));
        const bool hecho = visual.Imp_facturaVisual(QString::number(c.f.id), false, true);
        visual.fijarEnvioProvisional({}, {});
        if (!hecho) {
            ADD_FAILURE() << "no invoice PDF";
            continue;
        }
        const QString pdf =
            ruta(QStringLiteral("fel/FACTURA-FE") + c.f.cons + QStringLiteral(".PDF"));
        const QString texto = textoPdf(pdf).simplified();
        EXPECT_TRUE(texto.contains(QStringLiteral("TOTAL A PAGAR $") + QLatin1String(c.totalPdf)))
            << texto.toStdString();
        EXPECT_TRUE(texto.contains(QStringLiteral("cufeprovisional") + c.f.cons))
            << texto.toStdString();
        const auto qr = leerQR(pdf, ruta(QString()));
        if (!qr) {
            GTEST_SKIP() << "zbarimg o pdftoppm no disponibles";
        }
        EXPECT_TRUE(qr->contains(QStringLiteral("\r\nValFac: ") + c.valFac +
                                 QStringLiteral("\r\nValIva: ") + c.valIva +
                                 QStringLiteral("\r\nValOtroIm: 0.00\r\nValToIFac: ") + c.total +
                                 QStringLiteral("\r\n")))
            << qr->toStdString();
    }
}

// "Reimprimir Factura" of the history prints the billing's invoice, DIAN QR included.
TEST_F(QrPdfTest, ReimpresionDelHistoricoConElQR) {
    salida_.archivo = ruta(QStringLiteral("reimpresa.pdf"));
    ASSERT_TRUE(ReimprimirFactura(global(), fel_->facturaVisual(), QVariant(81)));
    const auto qr = leerQR(salida_.archivo, ruta(QString()));
    if (!qr) {
        GTEST_SKIP() << "zbarimg o pdftoppm no disponibles";
    }
    EXPECT_EQ(*qr, kTextoQR);
}

// Without electronic invoicing the POS receipt is printed, without QR.
TEST_F(QrPdfTest, FacturaPosSinQR) {
    global().sesion().RutaTemporal = fel_->configuracion().carpeta;
    QDir().mkpath(global().sesion().RutaTemporal);
    global().ajustes().GrabarVarios(Ajuste::ManejaFel, QStringLiteral("N"));
    ASSERT_TRUE(fel_->Imp_facturaVisual(QStringLiteral("81"), false, true));
    const auto qr = leerQR(ruta(QStringLiteral("fel/FACTURA-FE120.PDF")), ruta(QString()));
    if (qr) {
        EXPECT_EQ(*qr, QString());
    }
}

} // namespace
} // namespace est::pruebas
