#include "CajaDePrueba.h"
#include "TextoPdf.h"
#include "cash/ArqueoCaja.h"
#include "cash/CierreCaja.h"
#include "cash/ReimpresionCierre.h"
#include "report/Pintor.h"
#include "report/SalidaInforme.h"

#include <QFile>
#include <QRegularExpression>
#include <set>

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

// Writes what would have been previewed or printed to a PDF file and keeps the document.
class SalidaPdf : public report::SalidaInforme {
public:
    explicit SalidaPdf(QString archivo) : archivo_(std::move(archivo)) {}
    void vistaPrevia(const report::Documento& d) override { imprimir(d, false); }
    bool imprimir(const report::Documento& d, bool) override {
        documento = d;
        return report::exportarPdf(d, archivo_);
    }
    report::Documento documento;

private:
    QString archivo_;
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
        global().ajustes().GrabarVarios(Ajuste::DiaOperativo, QStringLiteral("15/03/2024"));
    }
    SalidaTextos salida_;
    const QString programa_ = QStringLiteral(ESTACIONADERO_BIN);
};

TEST_F(GraficoCajaTest, CierreGraficoImpresoDirectoConSuResumen) {
    global().ajustes().GrabarVarios(Ajuste::ImpresionDirecta, QStringLiteral("S"));
    CierreCaja cierre(global(), *impresion_, &salida_, programa_);
    cierre.buscarDiaPendiente();
    cierre.soloFacturasEnCero = true;
    avisos_.respuestas.enqueue(true);
    ASSERT_EQ(cierre.cerrarDiaPendiente(), CierreCaja::Resultado::Cerrado);
    EXPECT_EQ(salida_.impresos, 1);
    EXPECT_FALSE(salida_.dialogo);
    for (const char* esperado :
         {"CIERRE DIARIO DEL 15/03/2024", "Cajero No: 01 ANA", "Facturado desde 00001 al 00002",
          // the list of invoices in zero: number, amount and hours in their columns
          "00002\n$0.00\n08:00 - 10:00", "Cajero  No: 01 ANA",
          // the day's figures as the text closing states them: 2 hours of 1,680.67 + 319.33
          "Subtotal\n$3,361.34\nIVA\n$638.66", "Total facturado\n$4,000.00",
          "Neto del cajero\n$4,000.00"}) {
        EXPECT_TRUE(salida_.texto.contains(QString::fromUtf8(esperado)))
            << esperado << "\n"
            << salida_.texto.toStdString();
    }
    // The receipt text ends up in "Impreso.txt" as well, but is not sent to the port.
    EXPECT_TRUE(impreso().contains(QStringLiteral("Elaborado el")));
}

// The detailed closing of a small and of a large day: every invoice of the list is in the PDF,
// the cashier lines are whole and no text is printed over another.
TEST_F(GraficoCajaTest, CierreGraficoConTodasLasFacturasYNadaEncimado) {
    const qlonglong maria =
        cajero(QStringLiteral("02"), QStringLiteral("MARIA DE LOS ANGELES RODRIGUEZ PEREZ"));
    const qlonglong pequeno = conexion()
                                  .primera(QStringLiteral("SELECT VENTASID FROM VENTAS"))
                                  ->entero(QStringLiteral("VENTASID"));
    const qlonglong grande = dia(kDia.addDays(1));
    const struct {
        qlonglong ventas;
        int desde, hasta; // invoice numbers; the small day has 00001 and 00002 already
    } dias[] = {{pequeno, 3, 8}, {grande, 1001, 1208}};
    for (const auto& d : dias) {
        SCOPED_TRACE(d.hasta);
        for (int n = d.desde; n <= d.hasta; ++n) {
            factura(d.ventas, {.cons = QStringLiteral("%1").arg(n, 5, 10, QLatin1Char('0')),
                               .cajeroid = maria,
                               .cajerosid = maria,
                               .total = 2000,
                               .subtotalart = 1680.67,
                               .ivaart = 319.33});
        }
        const QString pdf = ruta(QStringLiteral("cierre%1.pdf").arg(d.hasta));
        SalidaPdf salida(pdf);
        CierreCaja cierre(global(), *impresion_, &salida, programa_);
        cierre.buscarDiaPendiente();
        cierre.conDetalle = true;
        avisos_.respuestas.enqueue(true);
        const auto cerrado = cierre.cerrarDiaPendiente();
        EXPECT_EQ(cerrado, CierreCaja::Resultado::Cerrado);
        if (cerrado != CierreCaja::Resultado::Cerrado) {
            continue; // no closing, no document to read
        }

        const QString texto = pruebas::textoPdf(pdf);
        if (texto.isEmpty()) {
            GTEST_SKIP() << "pdftotext no disponible";
        }
        std::set<int> listadas;
        static const QRegularExpression fila(QStringLiteral("(\\d{5}) : \\d+ : FD"));
        for (auto m = fila.globalMatch(texto); m.hasNext();) {
            listadas.insert(m.next().captured(1).toInt());
        }
        std::set<int> esperadas;
        for (int n = d.desde == 3 ? 1 : d.desde; n <= d.hasta; ++n) {
            esperadas.insert(n);
        }
        EXPECT_EQ(listadas, esperadas);
        EXPECT_EQ(texto.count(QStringLiteral("Elaborado el")), 1);
        // The cashier's name on the cashier line and in the receipt text, neither cut off.
        EXPECT_EQ(texto.count(QStringLiteral("PEREZ")), 2);

        for (const auto& pagina : salida.documento.paginas) {
            for (std::size_t i = 0; i < pagina.elementos.size(); ++i) {
                for (std::size_t j = i + 1; j < pagina.elementos.size(); ++j) {
                    const auto& a = pagina.elementos[i];
                    const auto& b = pagina.elementos[j];
                    if (a.tipo != report::Elemento::Tipo::Texto ||
                        b.tipo != report::Elemento::Tipo::Texto || a.texto.isEmpty() ||
                        b.texto.isEmpty()) {
                        continue;
                    }
                    EXPECT_FALSE(a.caja.adjusted(0, 0.5, 0, -0.5).intersects(b.caja))
                        << a.texto.left(40).toStdString() << " / "
                        << b.texto.left(40).toStdString();
                }
            }
        }
    }
}

// With a count the graphic page shows what the text receipt shows, from the same figures: Ana
// collected 4,000 + 0; float 100,000, so 104,000 expected; 2 x 50,000 + 1 x 2,000 + 3 x 500 =
// 103,500 counted, 500 short. The lines of the count come after "Total Neto" and before
// "ELABORADO".
TEST_F(GraficoCajaTest, ArqueoGraficoConEfectivoContado) {
    ConteoEfectivo conteo;
    conteo.cantidades[1] = 2; // 50,000 bills
    conteo.cantidades[5] = 1; // 2,000 bill
    conteo.cantidades[8] = 3; // 500 coins
    ArqueoCaja arqueo(global(), *impresion_, &salida_, programa_);
    arqueo.contar(Dinero::pesos(100000), conteo);
    ASSERT_EQ(arqueo.imprimir(QStringLiteral("01")), ArqueoCaja::Resultado::Impreso);
    EXPECT_EQ(salida_.vistas, 1);
    const QString esperado = QStringLiteral("Total Neto :\n$4,000.00\n"
                                            "Base de Caja :\n$100,000.00\n"
                                            "Esperado :\n$104,000.00\n"
                                            "Bil  50,000 x   2          $100,000.00\n"
                                            "Bil   2,000 x   1            $2,000.00\n"
                                            "Mon     500 x   3            $1,500.00\n"
                                            "Contado :\n$103,500.00\n"
                                            "FALTANTE :\n$500.00\n"
                                            "ELABORADO EL ");
    EXPECT_TRUE(salida_.texto.contains(esperado)) << salida_.texto.toStdString();
}

TEST_F(GraficoCajaTest, SinPlantillaElDiaQuedaCerradoYNadaSeImprime) {
    CierreCaja cierre(global(), *impresion_, &salida_, ruta(QStringLiteral("vacia")));
    cierre.buscarDiaPendiente();
    avisos_.respuestas.enqueue(true);
    EXPECT_EQ(cierre.cerrarDiaPendiente(), CierreCaja::Resultado::SinPlantilla);
    EXPECT_EQ(avisos_.ultimo(), QStringLiteral("No se encuentra el Archivo RepFE_CierreCaja.fr3"));
    EXPECT_EQ(global().ajustes().LeerVarios(Ajuste::DiaOperativo), QStringLiteral("16/03/2024"));
    EXPECT_FALSE(QFile::exists(ruta(QStringLiteral("Impreso.txt"))));
    EXPECT_EQ(salida_.impresos + salida_.vistas, 0);
}

TEST_F(GraficoCajaTest, ArqueoYReimpresionEnVistaPrevia) {
    ASSERT_EQ(ArqueoCaja(global(), *impresion_, &salida_, programa_).imprimir(QStringLiteral("01")),
              ArqueoCaja::Resultado::Impreso);
    EXPECT_EQ(salida_.vistas, 1);
    for (const char* esperado :
         {"ARQUEO DE CAJA DEL 15/03/2024", "Cajero No : 01 ANA", "4,000.00"}) {
        EXPECT_TRUE(salida_.texto.contains(QString::fromUtf8(esperado))) << esperado;
    }
    // Without a count the page has no line of counted cash.
    for (const char* ausente : {"Base de Caja", "Esperado", "Contado", "FALTANTE", "SOBRANTE"}) {
        EXPECT_FALSE(salida_.texto.contains(QString::fromUtf8(ausente))) << ausente;
    }
    ASSERT_EQ(ReimpresionCierre(global(), *impresion_, &salida_, programa_)
                  .imprimir(QStringLiteral("15/03/2024")),
              ReimpresionCierre::Resultado::Impreso);
    EXPECT_EQ(salida_.vistas, 2);
    EXPECT_TRUE(salida_.texto.contains(QStringLiteral("CIERRE DIARIO DEL 15/03/2024")));
}

} // namespace
