#include "AplicacionDePrueba.h"
#include "BaseDePrueba.h"

#include "ImpresionFacturacion.h"
#include "SalidaInforme.h"
#include "parking/TCambio.h"
#include "parking/Tfacturar.h"

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using namespace est;

namespace {

class FacturarTest : public pruebas::BaseDePrueba {
protected:
    void SetUp() override {
        pruebas::aplicacion();
        BaseDePrueba::SetUp();
        conexion().ejecutar(QStringLiteral(
            "INSERT INTO TIPOVEHI (CODTIPO, DESCRIP, TARIFA, TIPOFACT) VALUES ('01', 'CARRO', "
            "2000, 'Horas')"));
        conexion().ejecutar(QStringLiteral(
            "INSERT INTO VEHICULO (PLACA, TIPVEHID, MARCAID) SELECT 'ABC123', MIN(TIPVEHID), "
            "(SELECT MIN(MARCAID) FROM MARCA) FROM TIPOVEHI"));
        conexion().ejecutar(
            QStringLiteral("INSERT INTO CAJERO (CODIGO, NOMBRE) VALUES ('01', 'ANA')"));
        global().sesion().CajeroActual =
            conexion().primera(QStringLiteral("SELECT CAJEROID FROM CAJERO"))->texto(0);
        for (const auto& [clave, valor] :
             {std::pair{"GPefijoFactVen", "FE"}, std::pair{"GDiaOper", "15/03/2024"},
              std::pair{"GTIPOREPORTE", "1"}, std::pair{"GSolImpEnt", "1"},
              std::pair{"GSolImpSal", "1"}, std::pair{"GPuertoImp", ""}}) {
            global().GrabarVarios(QString::fromLatin1(clave), QString::fromLatin1(valor));
        }
        global().CargarValoresTrabajo();
        reloj_.fijar(QDateTime(QDate(2024, 3, 15), QTime(8, 0)));
    }

    QByteArray impreso() const {
        QFile f(carpeta_.filePath(QStringLiteral("Impreso.txt")));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    void placa(ui::Tfacturar& v, const char* texto) {
        v.Edplaca->setFocus();
        v.Edplaca->clear();
        QTest::keyClicks(v.Edplaca, QString::fromLatin1(texto));
        QTest::keyClick(v.Edplaca, Qt::Key_Return);
    }
};

} // namespace

TEST_F(FacturarTest, CaminoCompletoDeUnVehiculo) {
    report::SalidaImpresora salida;
    ImpresionFacturacion impresion(global(), salida, carpeta_.path(), carpeta_.path());
    ui::ServiciosFacturacion s;
    s.imprimirTique = [&](const QString& verifi, const CamposFacturacion& c) {
        impresion.imprimirTique(verifi, c);
    };
    s.imprimirFactura = [&](const FacturaRegistrada& f, const DatosFacturaTexto& d) {
        impresion.imprimirFactura(f, d);
    };
    ui::Tfacturar ventana(global(), s);
    ventana.show();

    placa(ventana, "abc123");
    EXPECT_TRUE(ventana.BtnAceptar->isEnabled());
    EXPECT_TRUE(ventana.chkfsadc->isEnabled()); // outside: the service may be billed
    QTest::mouseClick(ventana.BtnAceptar, Qt::LeftButton);
    EXPECT_TRUE(impreso().contains("Tique No :  7286409015080000-01"));
    EXPECT_TRUE(ventana.Edplaca->text().isEmpty());

    reloj_.fijar(QDateTime(QDate(2024, 3, 15), QTime(10, 5)));
    placa(ventana, "ABC123");
    EXPECT_FALSE(ventana.chkfsadc->isEnabled()); // inside
    QTest::mouseClick(ventana.BtnAceptar, Qt::LeftButton);
    EXPECT_TRUE(ventana.PnValor->isVisibleTo(&ventana));
    EXPECT_EQ(ventana.Lblvalortotal->text(), QStringLiteral("4,000.00"));
    EXPECT_EQ(ventana.Edhoraf->text(), QStringLiteral("10:05"));
    ASSERT_TRUE(ventana.Btnimprimir->isEnabled());

    // The payment dialog: 5,000 received, change 1,000, accepted with the mouse.
    QTimer::singleShot(0, [&] {
        auto* cambio = ventana.dialogoCambio();
        cambio->Edvlrpagado->setFocus();
        cambio->Edvlrpagado->selectAll();
        QTest::keyClicks(cambio->Edvlrpagado, QStringLiteral("5000"));
        QTest::keyClick(cambio->Edvlrpagado, Qt::Key_Return);
        EXPECT_EQ(cambio->lblcambio->text(), QStringLiteral("1,000.00"));
        QTest::mouseClick(cambio->BtnAceptar, Qt::LeftButton);
    });
    QTest::mouseClick(ventana.Btnimprimir, Qt::LeftButton);

    const auto fila = conexion().primera(QStringLiteral("SELECT CONS, TOTAL FROM HISTOMOV"));
    ASSERT_TRUE(fila);
    EXPECT_EQ(fila->texto(0), QStringLiteral("00001"));
    EXPECT_DOUBLE_EQ(fila->numero(QStringLiteral("TOTAL")), 4000);
    const QByteArray recibo = impreso();
    EXPECT_TRUE(recibo.contains("Fact. Venta: 00001")) << recibo.toStdString();
    EXPECT_TRUE(recibo.contains("Cambio       :")) << recibo.toStdString();
    EXPECT_TRUE(ventana.Edplaca->text().isEmpty());
    EXPECT_FALSE(conexion().primera(QStringLiteral("SELECT 1 FROM MOVIMIENTO")));
}

TEST_F(FacturarTest, CancelarElCobroNoEscribeNada) {
    ui::Tfacturar ventana(global(), {});
    ventana.show();
    placa(ventana, "ABC123");
    QTest::mouseClick(ventana.BtnAceptar, Qt::LeftButton);
    reloj_.fijar(QDateTime(QDate(2024, 3, 15), QTime(9, 30)));
    placa(ventana, "ABC123");
    QTest::mouseClick(ventana.BtnAceptar, Qt::LeftButton);
    QTimer::singleShot(0, [&] { ventana.dialogoCambio()->BtnCancelar->click(); });
    QTest::mouseClick(ventana.Btnimprimir, Qt::LeftButton);
    EXPECT_FALSE(conexion().primera(QStringLiteral("SELECT 1 FROM HISTOMOV")));
    EXPECT_TRUE(conexion().primera(QStringLiteral("SELECT 1 FROM MOVIMIENTO")));

    // An unknown plate asks whether to create it; No leaves the plate for another try.
    placa(ventana, "ZZZ999");
    EXPECT_EQ(avisos_.mensajes.last().texto,
              QStringLiteral("Este Vehículo no existe en la Base de Datos.\rDesea Crearlo ?"));
    EXPECT_EQ(ventana.Edplaca->text(), QStringLiteral("ZZZ999"));
}

// A type billed by the minute: the window shows the minutes and the unit "M". The entry's
// seconds (its ticket code) and the exit's (the clock) count: 08:00:50 to 08:17:20 is 16
// minutes 30 seconds, 16 minutes charged, though the fields show 08:00 and 08:17.
TEST_F(FacturarTest, TipoPorMinutoMuestraLosMinutos) {
    conexion().ejecutar(
        QStringLiteral("UPDATE TIPOVEHI SET TIPOFACT = 'Minutos', TARIFMINUTO = 230"));
    ui::Tfacturar ventana(global(), {});
    ventana.show();
    reloj_.fijar(QDateTime(QDate(2024, 3, 15), QTime(8, 0, 50)));
    placa(ventana, "ABC123");
    QTest::mouseClick(ventana.BtnAceptar, Qt::LeftButton);
    reloj_.fijar(QDateTime(QDate(2024, 3, 15), QTime(8, 17, 20)));
    placa(ventana, "ABC123");
    QTest::mouseClick(ventana.BtnAceptar, Qt::LeftButton);
    EXPECT_EQ(ventana.Edhoraf->text(), QStringLiteral("08:17"));
    EXPECT_EQ(ventana.LbTime->text(), QStringLiteral("M"));
    EXPECT_EQ(ventana.lblhoras->text(), QStringLiteral("16"));
    EXPECT_EQ(ventana.lblhoravalor->text(), QStringLiteral("16"));
    EXPECT_EQ(ventana.lbltarifavalor->text(), QStringLiteral("230.00"));
    EXPECT_EQ(ventana.Lblvalortotal->text(), QStringLiteral("3,680.00"));
    EXPECT_EQ(ventana.EdTotHoras->text(), QStringLiteral("00:16"));
}
