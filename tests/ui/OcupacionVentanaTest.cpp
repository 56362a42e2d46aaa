#include "AplicacionDePrueba.h"
#include "BaseDePrueba.h"

#include "ui/parking/PanelOcupacion.h"
#include "ui/parking/Tfacturar.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

using namespace est;

namespace {

// A car type of 1 space (vehicles ABC128 and XYZ987) and a motorcycle type without capacity.
class OcupacionVentanaTest : public pruebas::BaseDePrueba {
protected:
    void SetUp() override {
        pruebas::aplicacion();
        BaseDePrueba::SetUp();
        conexion().ejecutar(QStringLiteral(
            "INSERT INTO TIPOVEHI (CODTIPO, DESCRIP, TARIFA, TIPOFACT, CUPOS) VALUES "
            "('01', 'CARRO', 2000, 'Horas', 1)"));
        conexion().ejecutar(
            QStringLiteral("INSERT INTO TIPOVEHI (CODTIPO, DESCRIP, TARIFA, TIPOFACT) VALUES "
                           "('02', 'MOTO', 1000, 'Horas')"));
        for (const char* placa : {"ABC128", "XYZ987"}) {
            conexion().ejecutar(QStringLiteral("INSERT INTO VEHICULO (PLACA, TIPVEHID, MARCAID) "
                                               "SELECT ?, MIN(TIPVEHID), (SELECT MIN(MARCAID) "
                                               "FROM MARCA) FROM TIPOVEHI"),
                                {QString::fromLatin1(placa)});
        }
        conexion().ejecutar(
            QStringLiteral("INSERT INTO CAJERO (CODIGO, NOMBRE) VALUES ('01', 'ANA')"));
        global().sesion().CajeroActual =
            conexion().primera(QStringLiteral("SELECT CAJEROID FROM CAJERO"))->texto(0);
        for (const auto& [clave, valor] : {std::pair{Ajuste::PrefijoFactura, "FE"},
                                           std::pair{Ajuste::DiaOperativo, "15/03/2024"},
                                           std::pair{Ajuste::SolicitaImpresionEntrada, "1"}}) {
            global().ajustes().GrabarVarios(clave, QString::fromLatin1(valor));
        }
        global().CargarValoresTrabajo();
        reloj_.fijar(QDateTime(QDate(2024, 3, 15), QTime(8, 0)));
    }

    // The plate typed and Return, then "Aceptar" (an entry, or the price of an exit).
    static void aceptar(ui::Tfacturar& v, const char* placa) {
        v.Edplaca->setFocus();
        v.Edplaca->clear();
        QTest::keyClicks(v.Edplaca, QString::fromLatin1(placa));
        QTest::keyClick(v.Edplaca, Qt::Key_Return);
        v.BtnAceptar->click();
    }

    static void abrir(ui::Tfacturar& v) {
        v.show();
        v.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&v));
    }

    qlonglong dentro() {
        return conexion()
            .primera(QStringLiteral("SELECT COUNT(*) FROM MOVIMIENTO"))
            ->valor(0)
            .toLongLong();
    }
};

QStringList fila(const QTableWidget* t, int f) {
    return {t->item(f, 0)->text(), t->item(f, 1)->text(), t->item(f, 2)->text()};
}

} // namespace

TEST_F(OcupacionVentanaTest, ElPanelSigueLasEntradasYRechazaElTipoLleno) {
    ui::PanelOcupacion panel(global());
    QSignalSpy visible(&panel, &ui::PanelOcupacion::visibleCambiado);
    ui::ServiciosFacturacion s;
    s.ocupacionCambiada = [&] { panel.refrescar(); };
    ui::Tfacturar ventana(global(), s);
    ASSERT_NO_FATAL_FAILURE(abrir(ventana));

    panel.refrescar();
    ASSERT_EQ(visible.size(), 1);
    EXPECT_TRUE(visible.at(0).at(0).toBool());
    ASSERT_EQ(panel.tabla()->rowCount(), 1); // the motorcycles have no capacity: not shown
    EXPECT_EQ(fila(panel.tabla(), 0), (QStringList{QStringLiteral("CARRO"),
                                                   QStringLiteral("0 de 1"), QStringLiteral("1")}));

    aceptar(ventana, "ABC128");
    EXPECT_EQ(dentro(), 1);
    EXPECT_EQ(
        fila(panel.tabla(), 0),
        (QStringList{QStringLiteral("CARRO"), QStringLiteral("1 de 1"), QStringLiteral("LLENO")}));

    global().ajustes().GrabarVarios(Ajuste::RechazaCupoLleno, QStringLiteral("S"));
    aceptar(ventana, "XYZ987");
    EXPECT_EQ(dentro(), 1);
    EXPECT_EQ(avisos_.ultimo(),
              QStringLiteral("No hay cupo para CARRO: 1 vehículos dentro de 1 cupos."));
    EXPECT_TRUE(ventana.Edplaca->text().isEmpty());
}

TEST_F(OcupacionVentanaTest, PlacaParecidaDentroSeOfreceEnLaSalida) {
    ui::Tfacturar ventana(global(), {});
    ASSERT_NO_FATAL_FAILURE(abrir(ventana));
    aceptar(ventana, "ABC128");
    ASSERT_EQ(dentro(), 1);
    global().ajustes().GrabarVarios(Ajuste::BuscaPlacaParecida, QStringLiteral("S"));
    avisos_.mensajes.clear();
    avisos_.respuestas.enqueue(true);
    ventana.Edplaca->setFocus();
    QTest::keyClicks(ventana.Edplaca, QStringLiteral("A8C128"));
    QTest::keyClick(ventana.Edplaca, Qt::Key_Return);
    // The stay of ABC128 is the one shown: inside, ready for its exit.
    EXPECT_EQ(ventana.Edplaca->text(), QStringLiteral("ABC128"));
    EXPECT_FALSE(ventana.chkfsadc->isEnabled());
    EXPECT_TRUE(ventana.BtnAceptar->isEnabled());
    ASSERT_FALSE(avisos_.mensajes.isEmpty());
    EXPECT_EQ(avisos_.mensajes[0].tipo, QStringLiteral("confirmar"));
}

// Another terminal's entry reaches the panel at its next timed read (every few seconds), with
// nothing done on this terminal: the wait ends when the figures change.
TEST_F(OcupacionVentanaTest, ElPanelVeLaEntradaDeOtraTerminal) {
    ui::PanelOcupacion panel(global());
    panel.refrescar();
    ASSERT_EQ(panel.tabla()->rowCount(), 1);
    ASSERT_EQ(panel.tabla()->item(0, 1)->text(), QStringLiteral("0 de 1"));
    ASSERT_TRUE(panel.temporizador()->isActive());
    EXPECT_LE(panel.temporizador()->interval(), 3000);

    otraConexion()->ejecutar(
        QStringLiteral("INSERT INTO MOVIMIENTO (VEHID, FECHAINI, HORAINI, VERIFI, FACSERADI) "
                       "SELECT VEHID, ?, '08:00', 'OTRA-1', 'N' FROM VEHICULO WHERE PLACA = "
                       "'ABC128'"),
        {QDate(2024, 3, 15)});
    QTRY_COMPARE_WITH_TIMEOUT(panel.tabla()->item(0, 1)->text(), QStringLiteral("1 de 1"), 20000);
    EXPECT_EQ(panel.tabla()->item(0, 2)->text(), QStringLiteral("LLENO"));
}
