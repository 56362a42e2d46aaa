#include "AplicacionDePrueba.h"
#include "BaseDePrueba.h"
#include "Capturas.h"
#include "Hijos.h"

#include "app/MenuEstadias.h"
#include "core/comun/Lib.h"
#include "core/reglas/TDatosPar.h"
#include "ui/cash/Tcierrecaja.h"
#include "ui/core/TPrincipalP.h"
#include "ui/parking/THistorico.h"
#include "ui/parking/VentanasCatalogo.h"
#include "ui/report/SalidaVentana.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolButton>

using namespace est;
using pruebas::hijo;

namespace {

class EstadiasVentanaTest : public pruebas::BaseDePrueba {
protected:
    void SetUp() override {
        pruebas::aplicacion();
        BaseDePrueba::SetUp();
    }

    // An invoice FE00001 of the operating day for 2,000 pesos, with its vehicle and cashier.
    void facturaDelDia() {
        const QDate dia = lib::LeerFechaCorta(global().sesion().DiaOperativo);
        auto& c = conexion();
        c.ejecutar(QStringLiteral("INSERT INTO TIPOVEHI (CODTIPO, TARIFA) VALUES ('01', 1000)"));
        c.ejecutar(QStringLiteral("INSERT INTO VEHICULO (PLACA, TIPVEHID, MARCAID) SELECT "
                                  "'ABC123', MIN(TIPVEHID), (SELECT MIN(MARCAID) FROM MARCA) "
                                  "FROM TIPOVEHI"));
        c.ejecutar(QStringLiteral("INSERT INTO CAJERO (CAJEROID, CODIGO, NOMBRE) VALUES (7, "
                                  "'07', 'ANA')"));
        c.ejecutar(QStringLiteral("INSERT INTO VENTAS (VENTASID, FECHAVEN, CERRADO) VALUES (7, "
                                  "?, 'N')"),
                   {dia});
        c.ejecutar(QStringLiteral("INSERT INTO HISTOMOV (VEHID, FECHAINI, FECHAFIN, CAJEROID, "
                                  "VENTASID, CONS, CODPREFIJO, TOTAL) SELECT VEHID, ?, ?, 7, 7, "
                                  "'00001', 'FE', 2000 FROM VEHICULO"),
                   {dia, dia});
    }
};

TEST_F(EstadiasVentanaTest, HistoricoSeAbreAlMostrarYElMenuMuestraLaMismaVentana) {
    TDatosPar datos(global(), ruta(SecretoPortal::kArchivoLlave));
    ui::VentanasCatalogo ventanas(datos, nullptr);
    ui::SalidaVentana salida;
    ui::TPrincipalP principal;
    principal.fijarGlobal(&global());
    const auto refrescar = conectarEstadias(principal, datos, ventanas, salida);
    principal.show();
    auto hijas = principal.area()->subWindowList();
    ASSERT_EQ(hijas.size(), 1);
    EXPECT_TRUE(hijas[0]->isMaximized());
    auto* historico = qobject_cast<ui::THistorico*>(hijas[0]->widget());
    ASSERT_TRUE(historico);
    // Electronic invoicing and the portal are connected.
    for (const char* accion : {"CEnviarFEL1", "CargarFacturaenPortalKRV1", "mniImprimir1"}) {
        const auto* a = hijo<QAction>(*historico, accion);
        EXPECT_TRUE(a && a->isEnabled()) << accion;
    }

    principal.accion(QStringLiteral("Mov. Historico"))->trigger();
    hijas = principal.area()->subWindowList();
    ASSERT_EQ(hijas.size(), 1);
    EXPECT_EQ(hijas[0]->widget(), historico);
    // With an empty list the print button does nothing.
    historico->BtnimprimirClick();
    EXPECT_TRUE(avisos_.mensajes.isEmpty());

    // An invoice of the operating day made meanwhile shows once the billing refreshes it.
    auto& c = conexion();
    facturaDelDia();
    const auto* grilla = hijo<QTableView>(*historico, "DBGdDatos");
    ASSERT_TRUE(grilla);
    const int antes = grilla->model()->rowCount();
    refrescar();
    EXPECT_EQ(grilla->model()->rowCount(), antes + 1);

    // The history is read-only also by key: Insert, Delete, F9 and F11 change nothing.
    for (const Qt::Key tecla : {Qt::Key_Insert, Qt::Key_F9, Qt::Key_F11, Qt::Key_Delete}) {
        SCOPED_TRACE(tecla);
        QTest::keyClick(grilla->viewport(), tecla);
        QTest::keyClick(grilla->viewport(), Qt::Key_F11);
    }
    EXPECT_EQ(c.primera(QStringLiteral("SELECT COUNT(*) FROM HISTOMOV"))->valor(0).toInt(), 1);
    EXPECT_EQ(grilla->model()->rowCount(), antes + 1);
}

// The history on the main screen never closes by a key (Escape and Tab end a catalogue or pick
// its row); its commands have a key, a button and the grid's context menu; the detail view
// shows the amounts with the money mask.
TEST_F(EstadiasVentanaTest, HistoricoSigueAbiertoYSusOrdenesTienenTeclaYBoton) {
    global().CargarValoresTrabajo(); // the operating day, as the main window's show reads it
    facturaDelDia();
    conexion().ejecutar(QStringLiteral("UPDATE HISTOMOV SET RESULTS = 'Factura cargada'"));
    TDatosPar datos(global(), ruta(SecretoPortal::kArchivoLlave));
    ui::VentanasCatalogo ventanas(datos, nullptr);
    ui::SalidaVentana salida;
    ui::TPrincipalP principal;
    principal.fijarGlobal(&global());
    conectarEstadias(principal, datos, ventanas, salida);
    principal.resize(1000, 700);
    principal.show();
    principal.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&principal));
    auto* marco = principal.area()->subWindowList().value(0);
    ASSERT_TRUE(marco);
    auto* historico = qobject_cast<ui::THistorico*>(marco->widget());
    ASSERT_TRUE(historico);
    auto* grilla = hijo<QTableView>(*historico, "DBGdDatos");
    ASSERT_TRUE(grilla);
    ASSERT_EQ(grilla->model()->rowCount(), 1);
    pruebas::capturar(principal, QStringLiteral("24-historico-lista"));

    // Detail view: the amounts read as money.
    QTest::keyClick(grilla, Qt::Key_Return);
    ASSERT_FALSE(historico->vistaLista());
    EXPECT_EQ(qobject_cast<QLineEdit*>(historico->campo(QStringLiteral("TOTAL")))->text(),
              QStringLiteral("2,000.00"));
    pruebas::capturar(principal, QStringLiteral("24-historico-detalle"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    ASSERT_TRUE(historico->vistaLista());

    grilla->setFocus();
    for (const Qt::Key tecla :
         {Qt::Key_Escape, Qt::Key_Tab, Qt::Key_Return, Qt::Key_Escape, Qt::Key_Escape}) {
        SCOPED_TRACE(tecla);
        QTest::keyClick(QApplication::focusWidget(), tecla);
        EXPECT_TRUE(historico->isVisible());
        EXPECT_TRUE(marco->isVisible());
        EXPECT_EQ(principal.area()->subWindowList().size(), 1);
    }
    pruebas::capturar(principal, QStringLiteral("24-historico-tras-escape"));

    // The portal's answer by its key, from the grid; its button shows the key.
    grilla->setFocus();
    QTest::keyClick(grilla, Qt::Key_T, Qt::ControlModifier);
    EXPECT_EQ(avisos_.ultimo(), QStringLiteral("Factura cargada"));
    const auto* boton = hijo<QToolButton>(*historico, "CResultsPortalKRV1Boton");
    ASSERT_TRUE(boton);
    EXPECT_TRUE(boton->isVisible());
    EXPECT_TRUE(boton->isEnabled());
    EXPECT_TRUE(boton->toolTip().contains(QStringLiteral("Ctrl+T")))
        << boton->toolTip().toStdString();

    // The right button on the grid opens the same commands.
    auto* menu = hijo<QMenu>(*historico, "popMenu");
    ASSERT_TRUE(menu);
    Q_EMIT grilla->customContextMenuRequested(QPoint(5, 5));
    EXPECT_TRUE(menu->isVisible());
    menu->hide();
}

TEST_F(EstadiasVentanaTest, CierreSinDiaPendienteSoloPermiteCancelar) {
    ui::SalidaVentana salida;
    ui::Tcierrecaja ventana(global(), salida, carpeta_.path(), carpeta_.path());
    QTimer::singleShot(0, &ventana, [&] {
        EXPECT_EQ(ventana.lblmensaje->text(), QStringLiteral(" No hay Cierre Pendiente "));
        EXPECT_FALSE(ventana.BtnAceptar->isEnabled());
        EXPECT_FALSE(ventana.ChkDetalle->isVisible());
        ventana.BtnCancelar->click();
    });
    EXPECT_EQ(ventana.exec(), QDialog::Rejected);
}

} // namespace
