#include "BaseDePrueba.h"
#include "CodigoQR.h"
#include "FacturaDePrueba.h"
#include "TGlobalFEL.h"
#include "TextoPdf.h"

#include <QDir>
#include <QFile>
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

class QrPdfTest : public BaseDePrueba {
protected:
    void SetUp() override {
        BaseDePrueba::SetUp();
        fel_.emplace(global(), salida_, QStringLiteral(ESTACIONADERO_BIN), ruta(QString()));
        sembrarCliente(conexion());
        global().GrabarVarios(QStringLiteral("GNit"), QStringLiteral("800111222-3"));
        global().GrabarVarios(QStringLiteral("GMANEJAFEL"), QStringLiteral("S"));
        global().GrabarVarios(QStringLiteral("GRUTAFEL"), ruta(QStringLiteral("fel")));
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
    SalidaNula salida_;
    std::optional<TGlobalFEL> fel_; // made once the database exists
};

const QString kTextoQR = QStringLiteral(
    "NumFac: FE120\r\nFecFac: 2024-03-15\r\nHorFac: 14:05:00-05:00\r\nNitFac: 800111222\r\n"
    "DocAdq: 900123456\r\nValFac: 1000.00\r\nValIva: 190.00\r\nValOtroIm: 0.00\r\n"
    "ValToIFac: 1190.00\r\nCUFE: cufe0123abcd\r\n"
    "https://catalogo-vpfe.dian.gov.co/document/searchqr?documentkey=cufe0123abcd");

TEST_F(QrPdfTest, TextoQRLineaPorLinea) {
    EXPECT_EQ(GenerarTextoQR(global(), 81, fel_->configuracion().catalogoDian).texto, kTextoQR);
    global().GrabarVarios(QStringLiteral("GURLDIAN"), QStringLiteral("https://dian.prueba"));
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
    EXPECT_TRUE(QFile::exists(ruta(QStringLiteral("fel/FE120.bmp"))));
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

// Without electronic invoicing the POS receipt is printed, without QR.
TEST_F(QrPdfTest, FacturaPosSinQR) {
    global().sesion().RutaTemporal = fel_->configuracion().carpeta;
    QDir().mkpath(global().sesion().RutaTemporal);
    global().GrabarVarios(QStringLiteral("GMANEJAFEL"), QStringLiteral("N"));
    ASSERT_TRUE(fel_->Imp_facturaVisual(QStringLiteral("81"), false, true));
    const auto qr = leerQR(ruta(QStringLiteral("fel/FACTURA-FE120.PDF")), ruta(QString()));
    if (qr) {
        EXPECT_EQ(*qr, QString());
    }
}

} // namespace
} // namespace est::pruebas
