#include "AplicacionDePrueba.h"
#include "BaseDePrueba.h"

#include "app/MenuReportes.h"
#include "core/reglas/TDatosPar.h"
#include "ui/cash/TRepEstadistica.h"
#include "ui/cash/TVenTipo.h"
#include "ui/core/TPrincipalP.h"
#include "ui/parking/VentanasCatalogo.h"
#include "ui/report/SalidaVentana.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace est;

namespace {

class SalidaContada : public report::SalidaInforme {
public:
    void vistaPrevia(const report::Documento&) override { ++vistas; }
    bool imprimir(const report::Documento&, bool) override { return true; }
    int vistas = 0;
};

class ReportesVentanaTest : public pruebas::BaseDePrueba {
protected:
    void SetUp() override {
        pruebas::aplicacion();
        BaseDePrueba::SetUp();
        global().ajustes().GrabarVarios(Ajuste::EnviaImpreso, QStringLiteral("1"));
    }
    SalidaContada salida_;
    const QString programa_ = QStringLiteral(ESTACIONADERO_BIN);
};

TEST_F(ReportesVentanaTest, MenuHabilitaLosCuatroReportes) {
    TDatosPar datos(global(), ruta(SecretoPortal::kArchivoLlave));
    ui::VentanasCatalogo ventanas(datos, nullptr);
    ui::SalidaVentana salida;
    ui::TPrincipalP principal;
    for (const char* t :
         {"Resumen de Ventas", "Facturación Mensual", "Estadisticas", "Ventas por Tipo"}) {
        EXPECT_FALSE(principal.accion(QString::fromUtf8(t))->isEnabled()) << t;
    }
    conectarReportes(principal, global(), ventanas, salida, carpeta_.path());
    for (const char* t :
         {"Resumen de Ventas", "Facturación Mensual", "Estadisticas", "Ventas por Tipo"}) {
        EXPECT_TRUE(principal.accion(QString::fromUtf8(t))->isEnabled()) << t;
    }
}

TEST_F(ReportesVentanaTest, VentasPorTipoPorTeclado) {
    ui::TVenTipo ventana(global(), salida_, carpeta_.path(), programa_);
    ventana.show();
    QApplication::setActiveWindow(&ventana);
    EXPECT_EQ(ventana.edfecini->text(), QStringLiteral("15/03/2024"));
    EXPECT_EQ(ventana.edfecfin->text(), QStringLiteral("15/03/2024"));
    EXPECT_FALSE(ventana.ChkDetalle->isEnabled());
    ventana.ChkControl->setChecked(true);
    EXPECT_TRUE(ventana.ChkDetalle->isEnabled());
    ventana.ChkDetalle->setChecked(true);
    ventana.ChkControl->setChecked(false);
    EXPECT_FALSE(ventana.ChkDetalle->isEnabled());
    EXPECT_FALSE(ventana.ChkDetalle->isChecked());

    // Return walks the dates to "Aceptar"; an empty date stops on the first field.
    ventana.edfecini->setFocus();
    ventana.edfecini->clear();
    QTest::keyClick(ventana.edfecini, Qt::Key_Return);
    EXPECT_TRUE(ventana.edfecfin->hasFocus());
    ventana.edfecfin->clear();
    QTest::keyClick(ventana.edfecfin, Qt::Key_Return);
    EXPECT_TRUE(ventana.BtnAceptar->hasFocus());
    QTest::mouseClick(ventana.BtnAceptar, Qt::LeftButton);
    EXPECT_EQ(avisos_.textos(), QStringList{QStringLiteral("Fecha NO válida")});
    EXPECT_TRUE(ventana.edfecini->hasFocus());
    EXPECT_TRUE(ventana.isVisible());

    // Valid dates: the receipt in the preview (report kind 0), the window closed.
    global().sesion().TipoReporte = 0;
    ventana.edfecini->setText(QStringLiteral("15/03/2024"));
    ventana.edfecfin->setText(QStringLiteral("15/03/2024"));
    QTest::mouseClick(ventana.BtnAceptar, Qt::LeftButton);
    EXPECT_EQ(salida_.vistas, 1);
    EXPECT_FALSE(ventana.isVisible());
}

TEST_F(ReportesVentanaTest, EstadisticasConElMesYElTituloGuardado) {
    global().ajustes().GrabarVarios(Ajuste::TituloEstadisticas, QStringLiteral("MENSUAL"));
    ui::TRepEstadistica ventana(global(), salida_, carpeta_.path(), programa_);
    ventana.show();
    QApplication::setActiveWindow(&ventana);
    EXPECT_EQ(ventana.edfecini->text(), QStringLiteral("01/03/2024"));
    EXPECT_EQ(ventana.edfecfin->text(), QStringLiteral("31/03/2024"));
    EXPECT_EQ(ventana.edhoraini->text(), QStringLiteral("00:00"));
    EXPECT_EQ(ventana.edhorafin->text(), QStringLiteral("23:59"));
    EXPECT_EQ(ventana.EdTitulo->text(), QStringLiteral("MENSUAL"));

    ventana.edfecfin->clear();
    QTest::mouseClick(ventana.BtnAceptar, Qt::LeftButton);
    EXPECT_EQ(avisos_.ultimo(), QStringLiteral("Debe Digitar la Fecha Final"));
    EXPECT_TRUE(ventana.edfecfin->hasFocus());

    ventana.edfecfin->setText(QStringLiteral("31/03/2024"));
    ventana.EdTitulo->setText(QStringLiteral("MARZO"));
    QTest::mouseClick(ventana.BtnAceptar, Qt::LeftButton);
    EXPECT_EQ(salida_.vistas, 1); // always the preview
    EXPECT_EQ(global().ajustes().LeerVarios(Ajuste::TituloEstadisticas), QStringLiteral("MARZO"));
}

} // namespace
