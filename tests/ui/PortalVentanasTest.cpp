#include "AjustesPorClave.h"
#include "AplicacionDePrueba.h"
#include "BaseDePrueba.h"

#include "app/MenuPortal.h"
#include "core/reglas/TDatosPar.h"
#include "ui/core/TPrincipalP.h"
#include "ui/einvoice/TConfiguracionUsuP.h"
#include "ui/einvoice/TEnviarFactElectronicaEstacionadero.h"
#include "ui/einvoice/TTercerosPortal.h"
#include "ui/parking/VentanasCatalogo.h"
#include "ui/report/SalidaVentana.h"

#include "FacturaDePrueba.h"
#include "einvoice/Portal.h"
#include "einvoice/TGlobalFEL.h"

#include <QAction>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace est;

namespace {

class PortalVentanasTest : public pruebas::BaseDePrueba {
protected:
    void SetUp() override {
        pruebas::aplicacion();
        BaseDePrueba::SetUp();
    }
};

TEST_F(PortalVentanasTest, MenuHabilitaLasCuatroVentanas) {
    TDatosPar datos(global(), ruta(SecretoPortal::kArchivoLlave));
    ui::VentanasCatalogo ventanas(datos, nullptr);
    ui::SalidaVentana salida;
    ui::TPrincipalP principal;
    conectarPortal(principal, datos, ventanas, salida);
    for (const char* t :
         {"Enviar Facturación Electrónica", "Facturación Electronica Pendiente por Enviar",
          "Cargar Terceros a Portal KRV", "Parámetros de Usuario"}) {
        SCOPED_TRACE(t);
        EXPECT_TRUE(principal.accion(QString::fromUtf8(t))->isEnabled());
    }
    EXPECT_TRUE(datos.subirTerceroPortal);
}

TEST_F(PortalVentanasTest, EnvioPideFechasYRecorreLosCamposConEnter) {
    pruebas::SalidaNula salida;
    TGlobalFEL fel(global(), salida, QStringLiteral(ESTACIONADERO_BIN), ruta(QString()));
    ui::TEnviarFactElectronicaEstacionadero v(global(), fel, {});
    v.show();
    v.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&v));
    EXPECT_EQ(QApplication::focusWidget(), v.Edfechaini);
    EXPECT_EQ(v.windowTitle(), QStringLiteral("Facturacion Electronica"));
    EXPECT_EQ(v.Edfechaini->text(), QStringLiteral("01/03/2024"));
    EXPECT_EQ(v.Edfechafin->text(), QStringLiteral("31/03/2024"));
    EXPECT_EQ(v.EdNumIni->text(), QString());
    EXPECT_EQ(v.EdNumfin->text(), QStringLiteral("ZZ"));
    for (QWidget* siguiente :
         std::initializer_list<QWidget*>{v.Edfechafin, v.EdNumIni, v.EdNumfin, v.BtnEnviar}) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_EQ(QApplication::focusWidget(), siguiente);
    }
    // Return on the focused button sends; without the service's address nothing is tried and
    // the one message says what to set.
    QTest::keyClick(v.BtnEnviar, Qt::Key_Return);
    ASSERT_EQ(avisos_.mensajes.size(), 1);
    EXPECT_TRUE(avisos_.ultimo().contains(QStringLiteral("GURLFEL")))
        << avisos_.ultimo().toStdString();
    v.Edfechaini->clear();
    v.BtnEnviar->click();
    EXPECT_EQ(avisos_.ultimo(), QStringLiteral("Debe Seleccionar Rango de Fechas !!!"));
}

// Return walks the range to "Aceptar" and never opens the third-party picker (Space does).
TEST_F(PortalVentanasTest, TercerosRecorreElRangoConEnterHastaAceptar) {
    Portal portal(global(), ruta(SecretoPortal::kArchivoLlave));
    int elegidos = 0;
    ui::TTercerosPortal v(global(), portal, [&] {
        ++elegidos;
        return QString();
    });
    v.show();
    v.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&v));
    ASSERT_EQ(QApplication::focusWidget(), v.EdNumeroIni);
    for (QWidget* siguiente : std::initializer_list<QWidget*>{v.EdNumeroFin, v.BtnAceptar}) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_EQ(QApplication::focusWidget(), siguiente);
    }
    EXPECT_EQ(elegidos, 0);
    v.EdNumeroFin->setFocus();
    QTest::keyClick(v.EdNumeroFin, Qt::Key_Space);
    EXPECT_EQ(elegidos, 1);
}

TEST_F(PortalVentanasTest, CarpetaDeUsuarioConSeparadorFinal) {
    global().sesion().CajeroActual = QStringLiteral("7");
    ui::TConfiguracionUsuP v(global());
    v.show();
    v.EdRutaUsu->setText(ruta(QStringLiteral("no-existe")));
    v.BtnAceptar->click();
    EXPECT_EQ(avisos_.ultimo(), QStringLiteral("Directorio de Archivos de Usuario No Existe!!!"));
    EXPECT_TRUE(v.isVisible());

    const QString carpeta = QDir(ruta(QString())).absolutePath();
    v.EdRutaUsu->setText(QStringLiteral("  ") + carpeta + QStringLiteral(" "));
    v.BtnAceptar->click();
    EXPECT_FALSE(v.isVisible());
    // A long folder name is saved without a word: the last message is still the refusal.
    EXPECT_EQ(avisos_.ultimo(), QStringLiteral("Directorio de Archivos de Usuario No Existe!!!"));
    EXPECT_EQ(est::pruebas::leerAjuste(global().ajustes(), QStringLiteral("GRUTAUSU7")),
              carpeta + QLatin1Char('/'));
    EXPECT_EQ(global().sesion().RutaTemporal, carpeta + QLatin1Char('/'));
}

} // namespace
