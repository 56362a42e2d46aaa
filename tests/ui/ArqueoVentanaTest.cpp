// The cash-count window: the grid sums the pieces as they are typed, and the count it sends is
// the one the grid shows.
#include "AplicacionDePrueba.h"
#include "BaseDePrueba.h"

#include "report/SalidaInforme.h"
#include "ui/cash/TArqueo.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>

using namespace est;

namespace {

class SinSalida : public report::SalidaInforme {
public:
    void vistaPrevia(const report::Documento&) override {}
    bool imprimir(const report::Documento&, bool) override { return false; }
};

class ArqueoVentanaTest : public pruebas::BaseDePrueba {
protected:
    void SetUp() override {
        pruebas::aplicacion();
        BaseDePrueba::SetUp();
        conexion().ejecutar(
            QStringLiteral("INSERT INTO CAJERO (CODIGO, NOMBRE, PASS) VALUES ('C1', 'ANA', 'X')"));
        global().ajustes().GrabarVarios(Ajuste::DiaOperativo, QStringLiteral("15/03/2024"));
        global().ajustes().GrabarVarios(Ajuste::EnviaImpreso, QStringLiteral("1"));
        global().CargarValoresTrabajo();
        global().sesion().TipoReporte = 1; // the text receipt
    }
    // Types `texto` over the pieces of the grid's row `fila`.
    static void teclear(ui::TArqueo& v, int fila, const QString& texto) {
        auto* piezas = qobject_cast<QSpinBox*>(v.GrdConteo->cellWidget(fila, 1));
        ASSERT_NE(piezas, nullptr);
        piezas->selectAll();
        QTest::keyClicks(piezas, texto);
    }
    SinSalida salida_;
};

TEST_F(ArqueoVentanaTest, LaGrillaSumaMientrasSeTecleaYElConteoSeGuarda) {
    ui::TArqueo v(global(), salida_, carpeta_.path(), carpeta_.path(), nullptr);
    v.EdCajero->setText(QStringLiteral("C1"));
    v.GrpContado->setChecked(true);
    ASSERT_EQ(v.GrdConteo->rowCount(), 12);
    EXPECT_EQ(v.LblContado->text(), QStringLiteral("$0.00"));
    // Row 1 the 50,000 bill, row 7 the 1,000 coin, row 11 the 50 coin.
    teclear(v, 1, QStringLiteral("3"));
    EXPECT_EQ(v.GrdConteo->item(1, 2)->text(), QStringLiteral("$150,000.00"));
    EXPECT_EQ(v.LblContado->text(), QStringLiteral("$150,000.00"));
    teclear(v, 7, QStringLiteral("12"));
    teclear(v, 11, QStringLiteral("1"));
    EXPECT_EQ(v.GrdConteo->item(0, 0)->text(), QStringLiteral("Billete 100,000"));
    EXPECT_EQ(v.GrdConteo->item(7, 0)->text(), QStringLiteral("Moneda 1,000"));
    EXPECT_EQ(v.GrdConteo->item(7, 2)->text(), QStringLiteral("$12,000.00"));
    // 150,000 + 12,000 + 50
    EXPECT_EQ(v.LblContado->text(), QStringLiteral("$162,050.00"));

    // A float that is no amount is refused before anything is stored.
    v.EdBase->setText(QStringLiteral("-5"));
    v.BtnAceptar->click();
    EXPECT_EQ(avisos_.mensajes.size(), 1u);
    EXPECT_TRUE(avisos_.textos().value(0).contains(QStringLiteral("la base de caja")));
    EXPECT_EQ(conexion().primera(QStringLiteral("SELECT COUNT(*) FROM ARQUEOCONTADO"))->entero(0),
              0);

    // Ana billed nothing: 100,000 expected, 162,050 counted.
    v.EdBase->setText(QStringLiteral("100.000"));
    v.BtnAceptar->click();
    const auto fila =
        conexion().primera(QStringLiteral("SELECT BASE, ESPERADO, CONTADO, B50000, M1000, M50 "
                                          "FROM ARQUEOCONTADO"));
    ASSERT_TRUE(fila);
    EXPECT_DOUBLE_EQ(fila->numero(0), 100000);
    EXPECT_DOUBLE_EQ(fila->numero(1), 100000);
    EXPECT_DOUBLE_EQ(fila->numero(2), 162050);
    EXPECT_EQ(fila->entero(3), 3);
    EXPECT_EQ(fila->entero(4), 12);
    EXPECT_EQ(fila->entero(5), 1);
}

// Unchecked, the window counts as it always did: nothing is stored.
TEST_F(ArqueoVentanaTest, SinEfectivoContadoNoSeGuardaNada) {
    ui::TArqueo v(global(), salida_, carpeta_.path(), carpeta_.path(), nullptr);
    v.EdCajero->setText(QStringLiteral("C1"));
    teclear(v, 0, QStringLiteral("2"));
    v.BtnAceptar->click();
    EXPECT_EQ(avisos_.textos(),
              QStringList{QStringLiteral("Código de Cajero C1 no tiene Movimiento")});
    EXPECT_EQ(conexion().primera(QStringLiteral("SELECT COUNT(*) FROM ARQUEOCONTADO"))->entero(0),
              0);
}

} // namespace
