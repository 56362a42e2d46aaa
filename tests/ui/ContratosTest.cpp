#include "AjustesPorClave.h"
#include "BaseDePrueba.h"

#include "AplicacionDePrueba.h"
#include "Hijos.h"
#include "core/reglas/TDatosPar.h"
#include "parking/ImpresionTexto.h"
#include "parking/Puertos.h"
#include "ui/cash/TContrato.h"
#include "ui/cash/TMensualidad.h"
#include "ui/cash/TPagoFactMen.h"
#include "ui/parking/TCambio.h"
#include "ui/parking/VentanasCatalogo.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>

using namespace est;
using pruebas::hijo;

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
        auto* grilla = hijo<QTableView>(v, "DBGdDatos");
        auto* inicio = hijo<QLineEdit>(v, "DBfecini");
        auto* fin = hijo<QLineEdit>(v, "DBFecFin");
        auto* numero = hijo<QLineEdit>(v, "EdCampo1");
        auto* placa = hijo<QLineEdit>(v, "Edplaca");
        auto* valor = hijo<QLineEdit>(v, "DBValor");
        auto* observa = hijo<QPlainTextEdit>(v, "DBObserva");
        QTest::keyClick(grilla, Qt::Key_Insert);
        ASSERT_EQ(v.modo(), ui::TfrmMaestra::Modo::Insertar);
        EXPECT_EQ(v.focusWidget(), inicio);
        EXPECT_EQ(inicio->text(), QStringLiteral("15/03/2024"));
        EXPECT_EQ(fin->text(), QStringLiteral("14/04/2024"));
        EXPECT_EQ(numero->text(), QStringLiteral("00001"));
        EXPECT_EQ(numero->objectName(), QStringLiteral("EdCampo1"));
        QTest::keyClick(inicio, Qt::Key_Return);
        QTest::keyClick(fin, Qt::Key_Return);
        QTest::keyClick(numero, Qt::Key_Return);
        EXPECT_EQ(v.focusWidget(), placa);
        QTest::keyClicks(placa, QStringLiteral("abc123"));
        QTest::keyClick(placa, Qt::Key_Return);
        EXPECT_EQ(v.focusWidget(), valor);
        EXPECT_EQ(hijo<QLabel>(v, "lblnombre")->text(), QStringLiteral("JOSE PEREZ"));
        QTest::keyClicks(valor, QStringLiteral("90000"));
        QTest::keyClick(valor, Qt::Key_Return);
        QTest::keyClicks(observa, QStringLiteral("CUBIERTO"));
        QTest::keyClick(observa, Qt::Key_Return);
        EXPECT_EQ(v.modo(), ui::TfrmMaestra::Modo::Navegar);

        // Ctrl+M opens the contract's instalments, as its button and the grid's menu do.
        v.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&v)); // a key sequence reaches the active window
        QString abierta;
        QTimer::singleShot(0, &v, [&] {
            if (auto* modal = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                abierta = modal->objectName();
                modal->reject();
            }
        });
        QTest::keyClick(grilla, Qt::Key_M, Qt::ControlModifier);
        EXPECT_EQ(abierta, QStringLiteral("TMensualidad"));
        auto* boton = hijo<QPushButton>(v, "BtnMensualidad");
        EXPECT_TRUE(boton && boton->toolTip().contains(QStringLiteral("Ctrl+M")));

        QTest::keyClick(grilla, Qt::Key_Insert);
        EXPECT_EQ(numero->text(), QStringLiteral("00002"));
        QTest::keyClick(inicio, Qt::Key_Escape);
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

// Insert in a contract or in its instalments leaves no caption of the row shown before: the
// owner and vehicle of the contract (one that ended last month, as the window opens on those),
// the payment and totals of the instalment.
TEST_F(ContratosVentanaTest, InsertarSinLasEtiquetasDeLaFilaAnterior) {
    conexion().ejecutar(QStringLiteral(
        "INSERT INTO CONTRATO (VEHID, NUMCONT, VALOR, FECHAINI, FECHAFIN) SELECT VEHID, 'C-1', "
        "60000, '2024-02-01', '2024-02-29' FROM VEHICULO"));
    const qlonglong contraid = conexion()
                                   .primera(QStringLiteral("SELECT CONTRAID FROM CONTRATO"))
                                   ->entero(QStringLiteral("CONTRAID"));
    conexion().ejecutar(
        QStringLiteral("INSERT INTO CONDET (CONTRAID, CONSEC, FECHAINI, FECHAFIN, FECHAPAGO, "
                       "NUMFACT, VALOR, SUBTOTAL, IVA, DESCU, TOTAL) VALUES (?, 1, '2024-03-01', "
                       "'2024-03-31', '2024-03-02', '00007', 71400, 60000, 11400, 1, 71400)"),
        {contraid});
    auto& contrato = ventanas_->contrato();
    auto& cuotas = contrato.mensualidades();
    struct Caso {
        const char* nombre;
        ui::TfrmMaestra* ventana;
        std::function<void()> abrir;
        std::vector<const char*> etiquetas;
    };
    const Caso casos[] = {
        {"contrato", &contrato, [&] { contrato.abrir(); }, {"lblnombre", "lbldescripcion"}},
        {"cuotas",
         &cuotas,
         [&] { cuotas.abrirDe(contraid, QStringLiteral("C-1")); },
         {"lblFechaPago", "lblValorPagado", "lblNumeroFactura", "lblSubtotal", "lblIva", "lblTotal",
          "lblDescuento"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        auto& v = *c.ventana;
        QTimer::singleShot(0, &v, [&] {
            QTest::keyClick(hijo<QTableView>(v, "DBGdDatos"), Qt::Key_Return); // the row's detail
            for (const char* nombre : c.etiquetas) {
                const auto* l = hijo<QLabel>(v, nombre);
                EXPECT_FALSE(!l || l->text().isEmpty()) << nombre << " empty on the row";
            }
            QTest::keyClick(v.focusWidget(), Qt::Key_Insert);
            EXPECT_EQ(v.modo(), ui::TfrmMaestra::Modo::Insertar);
            for (const char* nombre : c.etiquetas) {
                const auto* l = hijo<QLabel>(v, nombre);
                EXPECT_TRUE(l && l->text().isEmpty())
                    << nombre << " still reads " << (l ? l->text().toStdString() : "");
            }
            QTest::keyClick(v.focusWidget(), Qt::Key_Escape);
            EXPECT_EQ(v.modo(), ui::TfrmMaestra::Modo::Navegar);
            v.reject();
        });
        c.abrir();
    }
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
    int refrescos = 0; // the history behind the window reloads after the invoice
    ventana.alRegistrarPago = [&] {
        EXPECT_TRUE(conexion().primera(QStringLiteral("SELECT 1 FROM HISTOMOV")));
        ++refrescos;
    };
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
    EXPECT_EQ(refrescos, 1);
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
