#include "AplicacionDePrueba.h"
#include "BaseDePrueba.h"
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
#include <QCheckBox>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>

using namespace est;
using pruebas::hijo;

namespace {

class EstadiasVentanaTest : public pruebas::BaseDePrueba {
protected:
    void SetUp() override {
        pruebas::aplicacion();
        BaseDePrueba::SetUp();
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
    const QDate dia = lib::LeerFechaCorta(global().sesion().DiaOperativo);
    auto& c = conexion();
    c.ejecutar(QStringLiteral("INSERT INTO TIPOVEHI (CODTIPO, TARIFA) VALUES ('01', 1000)"));
    c.ejecutar(QStringLiteral("INSERT INTO VEHICULO (PLACA, TIPVEHID, MARCAID) SELECT 'ABC123', "
                              "MIN(TIPVEHID), (SELECT MIN(MARCAID) FROM MARCA) FROM TIPOVEHI"));
    c.ejecutar(QStringLiteral("INSERT INTO CAJERO (CAJEROID, CODIGO, NOMBRE) VALUES (7, '07', "
                              "'ANA')"));
    c.ejecutar(QStringLiteral("INSERT INTO VENTAS (VENTASID, FECHAVEN, CERRADO) VALUES (7, ?, "
                              "'N')"),
               {dia});
    c.ejecutar(QStringLiteral("INSERT INTO HISTOMOV (VEHID, FECHAINI, FECHAFIN, CAJEROID, "
                              "VENTASID, CONS, CODPREFIJO, TOTAL) SELECT VEHID, ?, ?, 7, 7, "
                              "'00001', 'FE', 2000 FROM VEHICULO"),
               {dia, dia});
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
