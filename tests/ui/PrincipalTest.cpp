#include "AplicacionDePrueba.h"
#include "BaseDePrueba.h"

#include "ui/core/TPrincipalP.h"
#include "ui/core/TProgreso.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

using namespace est;
using pruebas::aplicacion;

TEST(Principal, GeometriaDelLogo) {
    EXPECT_EQ(ui::geometriaLogo(QSize(1190, 800)), QRect(297, 130, 595, 400));
    EXPECT_EQ(ui::geometriaLogo(QSize(2000, 1000)), QRect(620, 240, 760, 380));
}

class PrincipalTest : public pruebas::BaseDePrueba {
protected:
    void SetUp() override {
        aplicacion();
        BaseDePrueba::SetUp();
    }
};

TEST_F(PrincipalTest, AlMostrarseCargaElPeriodoYLaEmpresa) {
    global().ajustes().GrabarVarios(Ajuste::Empresa, QStringLiteral("PARQUEADERO CENTRAL"));
    ui::TPrincipalP ventana;
    ventana.fijarGlobal(&global());
    int abiertas = 0;
    ventana.alMostrar([&] { ++abiertas; });
    ventana.show();
    EXPECT_EQ(ventana.lblEmpresa->text(), QStringLiteral("PARQUEADERO CENTRAL"));
    EXPECT_EQ(ventana.lblperiodo->text(), QStringLiteral("MARZO 2024"));
    EXPECT_EQ(ventana.windowTitle(), ui::TPrincipalP::kTitulo);
    EXPECT_EQ(abiertas, 1);
    EXPECT_EQ(global().ajustes().LeerVarios(Ajuste::DiaOperativo), QStringLiteral("15/03/2024"));
}

TEST_F(PrincipalTest, MenuCompletoConItemsSinVentanaDeshabilitados) {
    ui::TPrincipalP ventana;
    for (const char* t : {"Vehículos", "Cajeros", "Generales", "Facturación Diaria", "Cerrar Caja",
                          "Mov. Historico", "Ventas por Tipo", "Cargar Terceros a Portal KRV"}) {
        SCOPED_TRACE(t);
        const QAction* a = ventana.accion(QString::fromUtf8(t));
        EXPECT_NE(a, nullptr);
        EXPECT_FALSE(a && a->isEnabled());
    }
    EXPECT_TRUE(ventana.accion(QStringLiteral("Salir"))->isEnabled());
    int veces = 0;
    ventana.abrirCon(QStringLiteral("Marcas"), [&] { ++veces; });
    ventana.accion(QStringLiteral("Marcas"))->trigger();
    EXPECT_EQ(veces, 1);
}

TEST(Progreso, Controles) {
    aplicacion();
    ui::TProgreso p;
    EXPECT_EQ(p.lblItem->text(), QStringLiteral("Un momento..."));
    EXPECT_FALSE(p.btnCancelar->isEnabled());
    p.fijarMaximo(2);
    p.avanzar();
    EXPECT_EQ(p.barprogreso->value(), 1);
}
