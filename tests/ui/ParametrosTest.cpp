#include "AjustesPorClave.h"
#include "AplicacionDePrueba.h"
#include "BaseDePrueba.h"

#include "ui/core/TParametros.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>

using namespace est;

namespace {
QString t(const char* s) {
    return QString::fromUtf8(s);
}
} // namespace

class ParametrosVentanaTest : public pruebas::BaseDePrueba {
protected:
    void SetUp() override {
        pruebas::aplicacion();
        BaseDePrueba::SetUp();
        est::pruebas::grabarAjuste(global().ajustes(), t("GEmpresa"), t("PARQUEADERO CENTRAL"));
        est::pruebas::grabarAjuste(global().ajustes(), t("GDiaOper"), t("15/03/2024"));
        est::pruebas::grabarAjuste(global().ajustes(), t("GRutaUsu"), t("/tmp/"));
        est::pruebas::grabarAjuste(global().ajustes(), t("GTiempoMin"), t("15"));
        est::pruebas::grabarAjuste(global().ajustes(), t("GFracMin"), t("15"));
        ventana_.emplace(global());
    }
    void TearDown() override {
        ventana_.reset();
        BaseDePrueba::TearDown();
    }

    ui::TParametros& v() { return *ventana_; }
    void abrir() {
        v().show();
        v().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&v()));
    }
    static QString foco() {
        return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
    }
    QString pagina() { return v().paginas()->tabText(v().paginas()->currentIndex()); }
    QLineEdit* edit(const char* nombre) { return qobject_cast<QLineEdit*>(v().control(t(nombre))); }
    void enter() { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return); }

    std::optional<ui::TParametros> ventana_;
};

TEST_F(ParametrosVentanaTest, AbreEnOpcionesYEnterRecorreLasPaginas) {
    abrir();
    EXPECT_EQ(v().windowTitle(), t("Parámetros"));
    QStringList paginas;
    for (int i = 0; i < v().paginas()->count(); ++i) {
        paginas << v().paginas()->tabText(i);
    }
    EXPECT_EQ(paginas, QStringList({t("  General "), t("  Opciones  "), t("  Impresión "),
                                    t("  Encabezado  "), t("  Pie de Página  "), t("Integración"),
                                    t("Facturación Electrónica")}));
    EXPECT_EQ(pagina(), t("  Opciones  "));
    EXPECT_EQ(foco(), t("edTiempoMin"));
    EXPECT_EQ(v().pista()->text(), t("El tiempo está dado en minutos"));
    EXPECT_FALSE(v().control(t("edFracMin"))->isEnabled());

    // The minimum time is copied into the fraction on the way to the next field.
    edit("edTiempoMin")->clear();
    QTest::keyClicks(edit("edTiempoMin"), t("20"));
    enter();
    EXPECT_EQ(foco(), t("edDiaOper"));
    EXPECT_EQ(edit("edFracMin")->text(), t("20"));
    EXPECT_EQ(v().pista()->text(), t("Fecha en la cual se factura "));

    // The prefix shows its own counter, typed in upper case, and the number the next invoice
    // takes beside it; crossing the prefix unchanged keeps a counter being typed.
    est::pruebas::grabarAjuste(global().ajustes(), t("GConFactVenFE"), t("00500"));
    enter();
    QTest::keyClicks(edit("edPrefijoFactVen"), t("fe"));
    enter();
    EXPECT_EQ(edit("edPrefijoFactVen")->text(), t("FE"));
    EXPECT_EQ(foco(), t("EdConFactVen"));
    EXPECT_EQ(edit("EdConFactVen")->text(), t("00500"));
    const auto* proxima = qobject_cast<QLabel*>(v().control(t("lblProximaFactura")));
    ASSERT_TRUE(proxima);
    EXPECT_EQ(proxima->text(), t("Próximo: FE00501"));
    edit("EdConFactVen")->selectAll();
    QTest::keyClicks(edit("EdConFactVen"), t("00000"));
    EXPECT_EQ(proxima->text(), t("Próximo: FE00001"));
    edit("edPrefijoFactVen")->setFocus();
    enter();
    EXPECT_EQ(foco(), t("EdConFactVen"));
    EXPECT_EQ(edit("EdConFactVen")->text(), t("00000"));

    // From the last field of a page to the first of the next one; the electronic-invoice
    // group is passed over while it is disabled.
    v().control(t("ChkConstanciasBarra"))->setFocus();
    enter();
    EXPECT_EQ(foco(), t("EdPuerto"));
    EXPECT_EQ(pagina(), t("  Impresión "));
    edit("EdRutaUsu")->setFocus();
    EXPECT_EQ(pagina(), t("  Impresión ")); // focus alone does not turn the page
    v().paginas()->setCurrentIndex(0);
    edit("EdRutaUsu")->setFocus();
    enter();
    EXPECT_EQ(foco(), t("edTiempoMin"));
    EXPECT_EQ(pagina(), t("  Opciones  "));

    // A failing check keeps the focus in its field.
    v().paginas()->setCurrentIndex(0);
    edit("EdNomEmpresa")->setFocus();
    edit("EdNomEmpresa")->clear();
    enter();
    EXPECT_EQ(foco(), t("EdNomEmpresa"));
    EXPECT_EQ(avisos_.ultimo(), t("Debe asignar un Nombre a la Empresa"));

    // Escape leaves without saving once the operator agrees to discard what was typed; the
    // next showing reloads the stored values.
    QTest::keyClicks(edit("EdNomEmpresa"), t("otra"));
    avisos_.respuestas.enqueue(true);
    QTest::keyClick(edit("EdNomEmpresa"), Qt::Key_Escape);
    EXPECT_EQ(avisos_.ultimo(), ParametrosGenerales::kDescartar);
    EXPECT_FALSE(v().isVisible());
    EXPECT_EQ(est::pruebas::leerAjuste(global().ajustes(), t("GEmpresa")),
              t("PARQUEADERO CENTRAL"));
    abrir();
    EXPECT_EQ(edit("EdNomEmpresa")->text(), t("PARQUEADERO CENTRAL"));
}

TEST_F(ParametrosVentanaTest, AceptarGrabaYAvisaElPeriodo) {
    QSignalSpy periodo(&v(), &ui::TParametros::periodoCambiado);
    abrir();
    auto* fel = qobject_cast<QCheckBox*>(v().control(t("ChkManejaFEL")));
    QWidget* grupo = v().findChild<QWidget*>(t("GroupFEL"));
    ASSERT_TRUE(fel && grupo);
    EXPECT_FALSE(grupo->isEnabled());
    fel->click();
    EXPECT_TRUE(grupo->isEnabled());
    edit("EdUrlFel")->setText(t("https://fel.prueba")); // e-invoicing on needs its address

    edit("edDiaOper")->setFocus();
    edit("edDiaOper")->selectAll();
    QTest::keyClicks(edit("edDiaOper"), t("01/04/2024"));
    v().paginas()->setCurrentIndex(0);
    edit("EdRutaUsu")->setFocus();
    edit("EdRutaUsu")->clear();
    QTest::keyClicks(edit("EdRutaUsu"), t("/tmp"));
    // From the last field Return reaches "Aceptar", and Return there saves.
    v().paginas()->setCurrentIndex(5);
    edit("edCtaAjustePeso")->setFocus();
    QTest::keyClicks(edit("edCtaAjustePeso"), t("425005ab"));
    enter();
    ASSERT_EQ(foco(), t("BtnAceptar"));
    enter();

    EXPECT_FALSE(v().isVisible());
    EXPECT_EQ(v().result(), QDialog::Accepted);
    EXPECT_EQ(periodo.count(), 1);
    // Turning pages away from valid fields warned about nothing; only the missing check digit.
    EXPECT_EQ(avisos_.textos(),
              QStringList{t("Por Favor Ingresa el Digito de Verificacion del Nit Empresa!!")});
    EXPECT_EQ(est::pruebas::leerAjuste(global().ajustes(), t("GRutaUsu")), t("/tmp/"));
    EXPECT_EQ(est::pruebas::leerAjuste(global().ajustes(), t("GDiaOper")), t("01/04/2024"));
    EXPECT_EQ(est::pruebas::leerAjuste(global().ajustes(), t("GPCtaAjustePeso")), t("425005AB"));
    EXPECT_EQ(est::pruebas::leerAjuste(global().ajustes(), t("GMANEJAFEL")), t("S"));
    EXPECT_EQ(est::pruebas::leerAjuste(global().ajustes(), t("GPuertoImp")), t("\\LPT1"));
}

// Nothing typed is thrown away: a missing temporary folder or a number the rules cannot use
// keeps the window open on the field, every page still as typed; Escape asks first.
TEST_F(ParametrosVentanaTest, ErroresNoDescartanLoEscrito) {
    abrir();
    v().paginas()->setCurrentIndex(0);
    edit("EdRepLegal")->setFocus();
    QTest::keyClicks(edit("EdRepLegal"), t("ANA"));
    edit("EdRutaUsu")->setFocus();
    edit("EdRutaUsu")->clear();
    QTest::keyClicks(edit("EdRutaUsu"), t("/no/existe/jamas"));
    auto* aceptar = v().control(t("BtnAceptar"));
    aceptar->setFocus();
    QTest::keyClick(aceptar, Qt::Key_Return);
    EXPECT_TRUE(v().isVisible());
    EXPECT_EQ(avisos_.ultimo(), t("Directorio de Archivos de Usuario No Existe!!!"));
    EXPECT_EQ(foco(), t("EdRutaUsu"));
    EXPECT_EQ(edit("EdRepLegal")->text(), t("ANA"));

    struct Caso {
        const char* control;
        const char* valor;
        const char* clave;
    };
    for (const Caso& c :
         {Caso{"edTiempoMin", "nan", "GTiempoMin"}, Caso{"Edporciva", "1e300", "GPorciva"}}) {
        SCOPED_TRACE(c.control);
        edit("EdRutaUsu")->setText(t("/tmp/"));
        v().paginas()->setCurrentIndex(1); // "  Opciones  "
        edit(c.control)->setFocus();
        edit(c.control)->selectAll();
        QTest::keyClicks(edit(c.control), t(c.valor));
        aceptar->setFocus();
        avisos_.mensajes.clear();
        QTest::keyClick(aceptar, Qt::Key_Return);
        EXPECT_TRUE(v().isVisible());
        EXPECT_EQ(foco(), t(c.control));
        const QString aviso = avisos_.textos().value(0);
        EXPECT_TRUE(aviso.contains(t(c.clave))) << aviso.toStdString();
        EXPECT_NE(est::pruebas::leerAjuste(global().ajustes(), t(c.clave)), t(c.valor));
        edit(c.control)->setText(t("15"));
    }
    EXPECT_NE(est::pruebas::leerAjuste(global().ajustes(), t("GRepLegal")), t("ANA"));

    // Escape with changes asks; "No" keeps the window and what was typed.
    avisos_.respuestas.enqueue(false);
    QTest::keyClick(edit("edTiempoMin"), Qt::Key_Escape);
    EXPECT_EQ(avisos_.ultimo(), ParametrosGenerales::kDescartar);
    EXPECT_TRUE(v().isVisible());
    EXPECT_EQ(edit("EdRepLegal")->text(), t("ANA"));
}
