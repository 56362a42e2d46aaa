#include "BaseDePrueba.h"
#include "EstadiaDePrueba.h"
#include "TextoPdf.h"
#include "parking/FacturaVisual.h"
#include "parking/TiqueGrafico.h"
#include "report/Pintor.h"
#include "report/SalidaInforme.h"

#include <QDir>
#include <QFile>

namespace est::pruebas {
namespace {

// Keeps what would have gone to the preview or the printer, and writes it as a PDF.
class SalidaGrabada : public report::SalidaInforme {
public:
    explicit SalidaGrabada(QString pdf) : pdf_(std::move(pdf)) {}
    void vistaPrevia(const report::Documento& d) override {
        vistas.append(d.titulo);
        report::exportarPdf(d, pdf_);
    }
    bool imprimir(const report::Documento& d, bool conDialogo) override {
        impresos.append(d.titulo);
        dialogo = conDialogo;
        return report::exportarPdf(d, pdf_);
    }
    QStringList vistas, impresos;
    bool dialogo = true;

private:
    QString pdf_;
};

class GraficoTest : public BaseDePrueba {
protected:
    void SetUp() override {
        BaseDePrueba::SetUp();
        sembrarEstadia(conexion());
        global().ajustes().GrabarVarios(Ajuste::Empresa, QStringLiteral("PARQUEADERO EL CENTRO"));
        global().ajustes().GrabarVarios(Ajuste::Nit, QStringLiteral("900123456-7"));
        global().ajustes().GrabarVarios(Ajuste::PieUno, QStringLiteral("Gracias por su visita"));
        global().ajustes().GrabarVarios(Ajuste::PorcentajeIva, QStringLiteral("19"));
        pdf_ = ruta(QStringLiteral("salida.pdf"));
    }
    QString pdf_;
    SalidaGrabada salida_{ruta(QStringLiteral("salida.pdf"))};
};

TEST_F(GraficoTest, TiqueDeEntradaConLaPlantillaDelPrograma) {
    TiqueGrafico tique(global(), salida_, QStringLiteral(ESTACIONADERO_BIN));
    CamposFacturacion campos;
    ASSERT_TRUE(tique.ImprimirTiqueGrafico(kVerifi, campos));
    EXPECT_EQ(salida_.impresos.size(), 1);
    EXPECT_FALSE(salida_.dialogo);
    const QString texto = textoPdf(pdf_).simplified();
    for (const char* esperado :
         {"PARQUEADERO EL CENTRO", "NIT 900123456-7", "ABC123", "Tique No: 7286409015140509-C1",
          "Entrada: 15/03/2024 Hora: 14:05", "Marca: MAZDA MAZDA 3", "Nombre: JOSÉ NÚÑEZ",
          "Cajero: C1 ANA MARÍA PEÑA RODRÍGUEZ", "Gracias por su visita"}) {
        EXPECT_TRUE(texto.contains(QString::fromUtf8(esperado))) << esperado << "\n"
                                                                 << texto.toStdString();
    }
    EXPECT_EQ(paginasPdf(pdf_), 1);

    global().ajustes().GrabarVarios(Ajuste::EnviaImpreso, QStringLiteral("1"));
    ASSERT_TRUE(tique.ImprimirTiqueGrafico(kVerifi, campos));
    EXPECT_EQ(salida_.vistas.size(), 1);
}

TEST_F(GraficoTest, LaPlantillaEspecificaGanaYLaFaltanteSeAvisa) {
    const QString programa = ruta(QStringLiteral("programa"));
    QDir().mkpath(programa + QStringLiteral("/Especificos"));
    TiqueGrafico tique(global(), salida_, programa);
    EXPECT_FALSE(tique.ImprimirTiqueGrafico(kVerifi, {}));
    EXPECT_EQ(avisos_.ultimo(), QStringLiteral("No se encuentra el Archivo RepFE_Tique.fr3"));
    QFile f(programa + QStringLiteral("/Especificos/RepFE_Tique.fr3"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(R"(<TfrxReport><TfrxReportPage><TfrxMasterData Name="M" Height="20" DataSetName="Datos">
      <TfrxMemoView Width="300" Height="18" Text="Propio [Datos.&#34;placa&#34;] [fechainifact]"/>
      </TfrxMasterData></TfrxReportPage></TfrxReport>)");
    f.close();
    CamposFacturacion campos;
    campos.fechainifact = QStringLiteral("15/03/2024");
    ASSERT_TRUE(tique.ImprimirTiqueGrafico(kVerifi, campos));
    EXPECT_EQ(textoPdf(pdf_).simplified(), QStringLiteral("Propio ABC123 15/03/2024"));
}

TEST_F(GraficoTest, FacturaPosEnPdfConSusLineasYTotales) {
    global().sesion().RutaTemporal = carpeta_.path();
    FacturaVisual factura(global(), salida_, QStringLiteral(ESTACIONADERO_BIN));
    ASSERT_TRUE(factura.Imp_facturaVisual(QStringLiteral("71"), false, true));
    const QString pdf = ruta(QStringLiteral("FACTURA-FE120.PDF"));
    const QString texto = textoPdf(pdf).simplified();
    for (const char* esperado :
         {"FACTURA DE VENTA", "No. FE120", "SERVICIO ESTACIONADERO", "SERVICIO ADICIONAL",
          "$10,084.03", "$2,521.01", "Subtotal $12,605.04", "IVA 19% $2,394.96",
          "Descuento $1,000.00", "TOTAL A PAGAR $14,000.00", "Cajero: C1 ANA MARÍA",
          "Tique: 7286409015140509-C1"}) {
        EXPECT_TRUE(texto.contains(QString::fromUtf8(esperado))) << esperado << "\n"
                                                                 << texto.toStdString();
    }
    EXPECT_FALSE(texto.contains(QStringLiteral("RECARGO"))); // no surcharge on this invoice

    ASSERT_TRUE(factura.Imp_facturaVisual(QStringLiteral("71"), true, false));
    EXPECT_EQ(salida_.vistas,
              QStringList{QStringLiteral("Tique Factura - RepFE_TiqueSalidaPOS.fr3")});
    ASSERT_TRUE(factura.Imp_facturaVisual(QStringLiteral("71"), false, false));
    EXPECT_EQ(salida_.impresos.size(), 1);
    EXPECT_FALSE(salida_.dialogo);
}

// The customer's copy read back line by line: every caption whole (no descender cut off, no
// text over another) and every amount in the money format of the receipts.
TEST_F(GraficoTest, FacturaLeidaLineaPorLinea) {
    // one hour at $8,000, no VAT, no discount, nothing else: the customer pays $8,000.00 with
    // $10,000.00 and takes $2,000.00 back
    conexion().ejecutar(QStringLiteral(
        "UPDATE HISTOMOV SET VALOR = 8000, DESCU = 0, SUBTOTAL = 8000, IVA = 0, TOTAL = 8000, "
        "TOTADICIONAL = 0, PORCIVA = 0, VRTARIFA = 8000, HORAS = 1, SUBTOTALART = 8000, "
        "IVAART = 0, SUBTOTALADI = 0, IVAADI = 0, EFECTIVO = 10000, CAMBIO = 2000 "
        "WHERE HMOVID = 71"));
    global().ajustes().GrabarVarios(Ajuste::EncabezadoUno, QStringLiteral("CALLE 45 # 12-34"));
    global().ajustes().GrabarVarios(Ajuste::EncabezadoDos, QStringLiteral("BUCARAMANGA"));
    global().sesion().RutaTemporal = carpeta_.path();
    FacturaVisual factura(global(), salida_, QStringLiteral(ESTACIONADERO_BIN));
    ASSERT_TRUE(factura.Imp_facturaVisual(QStringLiteral("71"), false, true));
    QStringList lineas;
    for (const QString& l :
         textoPdf(ruta(QStringLiteral("FACTURA-FE120.PDF"))).split(QLatin1Char('\n'))) {
        if (!l.simplified().isEmpty()) {
            lineas.append(l.simplified());
        }
    }
    const QStringList esperadas = {
        QStringLiteral("PARQUEADERO EL CENTRO"),
        QStringLiteral("NIT 900123456-7"),
        QStringLiteral("CALLE 45 # 12-34 BUCARAMANGA"),
        QStringLiteral("FACTURA DE VENTA"),
        QStringLiteral("No. FE120"),
        QStringLiteral("Tique: 7286409015140509-C1"),
        // a cashier's name longer than the roll continues on the next line
        QStringLiteral("Cajero: C1 ANA MARÍA PEÑA RODRÍGUEZ DEL"),
        QStringLiteral("CASTILLO"),
        QStringLiteral("Cliente: 88123456 JOSÉ NÚÑEZ"),
        QStringLiteral("Placa: ABC123 AUTOMOVIL MAZDA"),
        QStringLiteral("Entrada: 15/03/2024 14:05"),
        QStringLiteral("Salida: 15/03/2024 17:40"),
        QStringLiteral("Descripción Cant Valor"),
        QStringLiteral("SERVICIO ESTACIONADERO"),
        QStringLiteral("1 $8,000.00"),
        QStringLiteral("Subtotal $8,000.00"),
        // the rate of the invoice, not today's setting (19)
        QStringLiteral("IVA 0% $0.00"),
        QStringLiteral("Descuento $0.00"),
        QStringLiteral("TOTAL A PAGAR $8,000.00"),
        QStringLiteral("Efectivo $10,000.00 Cambio $2,000.00"),
        QStringLiteral("Gracias por su visita"),
    };
    EXPECT_EQ(lineas.join(QLatin1Char('\n')).toStdString(),
              esperadas.join(QLatin1Char('\n')).toStdString());
}

TEST_F(GraficoTest, PlantillaSegunFacturacionElectronica) {
    EXPECT_EQ(FacturaVisual::plantillaPara(QStringLiteral("N"), QStringLiteral("S")),
              QStringLiteral("RepFE_TiqueSalidaPOS.fr3"));
    EXPECT_EQ(FacturaVisual::plantillaPara(QStringLiteral("S"), QString()),
              QStringLiteral("RepFE_TiqueSalidaFEL.fr3"));
    EXPECT_EQ(FacturaVisual::plantillaPara(QStringLiteral("S"), QStringLiteral("S")),
              QStringLiteral("RepFE_FacturaMensualFEL.fr3"));
    global().ajustes().GrabarVarios(Ajuste::ManejaFel, QStringLiteral("S"));
    FacturaVisual factura(global(), salida_, QStringLiteral(ESTACIONADERO_BIN));
    EXPECT_TRUE(factura.Imp_facturaVisual(QStringLiteral("71"), true, false));
    EXPECT_EQ(salida_.vistas,
              QStringList{QStringLiteral("Tique Factura - RepFE_TiqueSalidaFEL.fr3")});
    FacturaVisual sinPlantillas(global(), salida_, ruta(QStringLiteral("vacia")));
    EXPECT_FALSE(sinPlantillas.Imp_facturaVisual(QStringLiteral("71"), true, false));
    EXPECT_EQ(avisos_.ultimo(),
              QStringLiteral("No se encuentra el Archivo RepFE_TiqueSalidaFEL.fr3"));
}

} // namespace
} // namespace est::pruebas
