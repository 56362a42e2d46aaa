#include "Arqueo.h"
#include "CajaDePrueba.h"
#include "CierreCaja.h"
#include "ReimpCierre.h"
#include "SalidaInforme.h"

#include <QFile>

using namespace est;

namespace {

const QDate kDia(2024, 3, 15);

// Keeps the texts of what would have been previewed or printed.
class SalidaTextos : public report::SalidaInforme {
public:
    void vistaPrevia(const report::Documento& d) override {
        vistas++;
        guardar(d);
    }
    bool imprimir(const report::Documento& d, bool conDialogo) override {
        impresos++;
        dialogo = conDialogo;
        guardar(d);
        return true;
    }
    QString texto;
    int vistas = 0, impresos = 0;
    bool dialogo = true;

private:
    void guardar(const report::Documento& d) {
        texto.clear();
        for (const auto& p : d.paginas) {
            for (const auto& e : p.elementos) {
                texto += e.texto + QLatin1Char('\n');
            }
        }
    }
};

class GraficoCajaTest : public pruebas::CajaDePrueba {
protected:
    void SetUp() override {
        CajaDePrueba::SetUp();
        global().sesion().TipoReporte = 0;
        const qlonglong ana = cajero(QStringLiteral("01"), QStringLiteral("ANA"));
        const qlonglong v = dia(kDia);
        factura(v, {.cons = QStringLiteral("00001"),
                    .cajeroid = ana,
                    .cajerosid = ana,
                    .total = 4000,
                    .subtotalart = 1680.67,
                    .ivaart = 319.33,
                    .horas = 2});
        factura(v, {.cons = QStringLiteral("00002"), .cajeroid = ana, .cajerosid = ana});
        global().GrabarVarios(QStringLiteral("GDiaOper"), QStringLiteral("15/03/2024"));
    }
    SalidaTextos salida_;
    const QString programa_ = QStringLiteral(ESTACIONADERO_BIN);
};

TEST_F(GraficoCajaTest, CierreGraficoImpresoDirectoConSuResumen) {
    global().GrabarVarios(QStringLiteral("GIMPDIRECTA"), QStringLiteral("S"));
    Tcierrecaja cierre(global(), *impresion_, &salida_, programa_);
    cierre.FormShow();
    cierre.ChkFacCero = true;
    avisos_.respuestas.enqueue(true);
    ASSERT_EQ(cierre.BtnAceptarClick(), Tcierrecaja::Resultado::Cerrado);
    EXPECT_EQ(salida_.impresos, 1);
    EXPECT_FALSE(salida_.dialogo);
    for (const char* esperado :
         {"CIERRE DIARIO DEL 15/03/2024", "Cajero No: 01 ANA", "Facturado desde 00001 al 00002",
          "00002 0 08:00 - 10:00", "Cajero  No: 01 ANA"}) {
        EXPECT_TRUE(salida_.texto.contains(QString::fromUtf8(esperado)))
            << esperado << "\n"
            << salida_.texto.toStdString();
    }
    // The receipt text ends up in "Impreso.txt" as well, but is not sent to the port.
    EXPECT_TRUE(impreso().contains(QStringLiteral("Elaborado el")));
}

TEST_F(GraficoCajaTest, SinPlantillaElDiaQuedaCerradoYNadaSeImprime) {
    Tcierrecaja cierre(global(), *impresion_, &salida_, ruta(QStringLiteral("vacia")));
    cierre.FormShow();
    avisos_.respuestas.enqueue(true);
    EXPECT_EQ(cierre.BtnAceptarClick(), Tcierrecaja::Resultado::SinPlantilla);
    EXPECT_EQ(avisos_.ultimo(), QStringLiteral("No se encuentra el Archivo RepFE_CierreCaja.fr3"));
    EXPECT_EQ(global().LeerVarios(QStringLiteral("GDiaOper")), QStringLiteral("16/03/2024"));
    EXPECT_FALSE(QFile::exists(ruta(QStringLiteral("Impreso.txt"))));
    EXPECT_EQ(salida_.impresos + salida_.vistas, 0);
}

TEST_F(GraficoCajaTest, ArqueoYReimpresionEnVistaPrevia) {
    ASSERT_EQ(
        TArqueo(global(), *impresion_, &salida_, programa_).BtnAceptarClick(QStringLiteral("01")),
        TArqueo::Resultado::Impreso);
    EXPECT_EQ(salida_.vistas, 1);
    for (const char* esperado :
         {"ARQUEO DE CAJA DEL 15/03/2024", "Cajero No : 01 ANA", "4,000.00"}) {
        EXPECT_TRUE(salida_.texto.contains(QString::fromUtf8(esperado))) << esperado;
    }
    ASSERT_EQ(TReimpcierre(global(), *impresion_, &salida_, programa_)
                  .BtnAceptarClick(QStringLiteral("15/03/2024")),
              TReimpcierre::Resultado::Impreso);
    EXPECT_EQ(salida_.vistas, 2);
    EXPECT_TRUE(salida_.texto.contains(QStringLiteral("CIERRE DIARIO DEL 15/03/2024")));
}

} // namespace
