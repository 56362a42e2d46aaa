#include "AjustesPorClave.h"
#include "BaseDePrueba.h"

#include "AplicacionDePrueba.h"
#include "ImpresionTexto.h"
#include "Puertos.h"
#include "cash/TContrato.h"
#include "cash/TPagoFactMen.h"
#include "parking/TCambio.h"
#include "parking/VentanasCatalogo.h"
#include "reglas/TDatosPar.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>

using namespace est;

namespace {

// ABC123 of JOSE PEREZ; cashier C1; prefix FE; operating day 15/03/2024 (the test clock's
// day); VAT regime "1" at 19 % on prices without VAT; receipts kept in the test folder.
class ContratosVentanaTest : public pruebas::BaseDePrueba {
protected:
    void SetUp() override {
        pruebas::aplicacion();
        BaseDePrueba::SetUp();
        auto& c = conexion();
        c.ejecutar(QStringLiteral("INSERT INTO TIPOVEHI (CODTIPO, DESCRIP, TARIFA, TIPOFACT) "
                                  "VALUES ('01', 'CARRO', 2000, 'Horas')"));
        c.ejecutar(QStringLiteral(
            "UPDATE TERCEROS SET NOMBRE = 'JOSE PEREZ' WHERE TERID = (SELECT MIN(TERID) FROM "
            "TERCEROS)"));
        c.ejecutar(QStringLiteral(
            "INSERT INTO VEHICULO (PLACA, TIPVEHID, MARCAID, TERID, LINEA) SELECT 'ABC123', "
            "(SELECT MIN(TIPVEHID) FROM TIPOVEHI), (SELECT MIN(MARCAID) FROM MARCA), "
            "(SELECT MIN(TERID) FROM TERCEROS), 'CX5' FROM RDB$DATABASE"));
        c.ejecutar(QStringLiteral("INSERT INTO CAJERO (CODIGO, NOMBRE, PASS) VALUES ('C1', "
                                  "'ANA', 'X')"));
        for (const auto& [clave, valor] :
             {std::pair{"GPefijoFactVen", "FE"}, std::pair{"GDiaOper", "15/03/2024"},
              std::pair{"GImp", "1"}, std::pair{"GTiporegimen", "1"}, std::pair{"GPorciva", "19"},
              std::pair{"GPrecInclIVA", "N"}}) {
            est::pruebas::grabarAjuste(global().ajustes(), QString::fromLatin1(clave),
                                       QString::fromLatin1(valor));
        }
        global().CargarValoresTrabajo();
        global().sesion().TipoReporte = 1;
        datos_ = std::make_unique<TDatosPar>(global(), ruta(SecretoPortal::kArchivoLlave));
        ventanas_ = std::make_unique<ui::VentanasCatalogo>(*datos_, nullptr);
    }
    void TearDown() override {
        ventanas_.reset();
        datos_.reset();
        BaseDePrueba::TearDown();
    }

    std::unique_ptr<TDatosPar> datos_;
    std::unique_ptr<ui::VentanasCatalogo> ventanas_;
};

// Insert from the grid: today, today + 30 and the next contract number are there; Return
// walks through the fields and saves on the remarks. A second insert cancelled with Escape
// still consumes its number.
TEST_F(ContratosVentanaTest, InsertarContratoConTeclas) {
    auto& v = ventanas_->contrato();
    QTimer::singleShot(0, &v, [&] {
        QTest::keyClick(v.DBGdDatos, Qt::Key_Insert);
        ASSERT_EQ(v.modo(), ui::TfrmMaestra::Modo::Insertar);
        EXPECT_EQ(v.focusWidget(), v.DBfecini);
        EXPECT_EQ(v.DBfecini->text(), QStringLiteral("15/03/2024"));
        EXPECT_EQ(v.DBFecFin->text(), QStringLiteral("14/04/2024"));
        EXPECT_EQ(v.EdCampo1->text(), QStringLiteral("00001"));
        EXPECT_EQ(v.EdCampo1->objectName(), QStringLiteral("EdCampo1"));
        QTest::keyClick(v.DBfecini, Qt::Key_Return);
        QTest::keyClick(v.DBFecFin, Qt::Key_Return);
        QTest::keyClick(v.EdCampo1, Qt::Key_Return);
        EXPECT_EQ(v.focusWidget(), v.Edplaca);
        QTest::keyClicks(v.Edplaca, QStringLiteral("abc123"));
        QTest::keyClick(v.Edplaca, Qt::Key_Return);
        EXPECT_EQ(v.focusWidget(), v.DBValor);
        EXPECT_EQ(v.lblnombre->text(), QStringLiteral("JOSE PEREZ"));
        QTest::keyClicks(v.DBValor, QStringLiteral("90000"));
        QTest::keyClick(v.DBValor, Qt::Key_Return);
        QTest::keyClicks(v.DBObserva, QStringLiteral("CUBIERTO"));
        QTest::keyClick(v.DBObserva, Qt::Key_Return);
        EXPECT_EQ(v.modo(), ui::TfrmMaestra::Modo::Navegar);

        QTest::keyClick(v.DBGdDatos, Qt::Key_Insert);
        EXPECT_EQ(v.EdCampo1->text(), QStringLiteral("00002"));
        QTest::keyClick(v.DBfecini, Qt::Key_Escape);
        EXPECT_EQ(v.modo(), ui::TfrmMaestra::Modo::Navegar);
        v.reject();
    });
    v.abrir();

    const auto c = conexion().primera(QStringLiteral("SELECT * FROM CONTRATO"));
    ASSERT_TRUE(c) << avisos_.textos().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(c->texto(QStringLiteral("NUMCONT")), QStringLiteral("00001"));
    EXPECT_DOUBLE_EQ(c->numero(QStringLiteral("VALOR")), 90000);
    EXPECT_EQ(c->texto(QStringLiteral("OBSERVA")), QStringLiteral("CUBIERTO"));
    EXPECT_EQ(c->fecha(QStringLiteral("FECHAINI")).date(), QDate(2024, 3, 15));
    EXPECT_EQ(c->fecha(QStringLiteral("FECHAFIN")).date(), QDate(2024, 4, 14));
    const auto cuotas =
        conexion().consultar(QStringLiteral("SELECT CONSEC, FECHAINI, FECHAFIN FROM CONDET"));
    ASSERT_EQ(cuotas.size(), 1u);
    EXPECT_EQ(cuotas[0].fecha(QStringLiteral("FECHAFIN")).date(), QDate(2024, 4, 14));
    EXPECT_EQ(global().ajustes().LeerVarios(Ajuste::ConsecutivoContrato), QStringLiteral("00002"));
    EXPECT_EQ(conexion()
                  .primera(QStringLiteral("SELECT DOCUMENTO FROM LOGAUDI WHERE OPERACION = "
                                          "'081'"))
                  ->texto(0),
              QStringLiteral("Insertar Contrato Nº: 00001"));
}

// Cashier, plate and contract by keyboard; the payment dialog takes a discount of 5,000 and
// 70,000 received: 60,000 + 19 % = 71,400, paid 66,400, change 3,600.
TEST_F(ContratosVentanaTest, PagarMensualidadConTeclas) {
    conexion().ejecutar(QStringLiteral(
        "INSERT INTO CONTRATO (VEHID, NUMCONT, VALOR, FECHAINI, FECHAFIN) SELECT VEHID, 'C-1', "
        "60000, '2024-03-01', '2024-03-31' FROM VEHICULO"));
    Puertos puertos(global().ajustes());
    ImpresionTexto recibo(global(), puertos, carpeta_.path());
    DestinoPago destino;
    destino.recibo = &recibo;
    ui::TPagoFactMen ventana(global(), *ventanas_, destino);
    ventana.show();
    EXPECT_EQ(ventana.focusWidget(), ventana.edcajero);
    QTest::keyClicks(ventana.edcajero, QStringLiteral("c1"));
    QTest::keyClick(ventana.edcajero, Qt::Key_Return);
    EXPECT_EQ(ventana.focusWidget(), ventana.Edplaca);
    QTest::keyClicks(ventana.Edplaca, QStringLiteral("abc123"));
    QTest::keyClick(ventana.Edplaca, Qt::Key_Return);
    EXPECT_EQ(ventana.focusWidget(), ventana.EdContrato);
    QTest::keyClicks(ventana.EdContrato, QStringLiteral("c-1"));
    QTest::keyClick(ventana.EdContrato, Qt::Key_Return);
    EXPECT_EQ(ventana.focusWidget(), ventana.BtnAceptar);

    QString cambio;
    QTimer::singleShot(0, [&] {
        auto& d = ventana.cambio();
        EXPECT_EQ(d.Lblvalortotal->text(), QStringLiteral("71,400.00"));
        EXPECT_EQ(d.lbliva->text(), QStringLiteral("11,400.00"));
        QTest::keyClicks(d.eddescuento, QStringLiteral("5000"));
        QTest::keyClick(d.eddescuento, Qt::Key_Return);
        d.Edvlrpagado->selectAll();
        QTest::keyClicks(d.Edvlrpagado, QStringLiteral("70000"));
        QTest::keyClick(d.Edvlrpagado, Qt::Key_Return);
        cambio = d.lblcambio->text();
        QTest::keyClick(d.BtnAceptar, Qt::Key_Space);
    });
    QTest::keyClick(ventana.BtnAceptar, Qt::Key_Space);

    EXPECT_EQ(cambio, QStringLiteral("3,600.00"));
    EXPECT_EQ(ventana.result(), QDialog::Accepted);
    const auto d = conexion().primera(QStringLiteral("SELECT * FROM CONDET"));
    ASSERT_TRUE(d) << avisos_.textos().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(d->texto(QStringLiteral("NUMFACT")), QStringLiteral("00001"));
    EXPECT_DOUBLE_EQ(d->numero(QStringLiteral("VALOR")), 66400);
    EXPECT_DOUBLE_EQ(d->numero(QStringLiteral("DESCU")), 5000);
    QFile f(carpeta_.filePath(QStringLiteral("Impreso.txt")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray texto = f.readAll();
    EXPECT_TRUE(texto.contains("FACTURA DE VENTA No.00001"));
    EXPECT_TRUE(texto.contains("Cambio      : " + QByteArray("$3,600.00").rightJustified(23)));
}

} // namespace
