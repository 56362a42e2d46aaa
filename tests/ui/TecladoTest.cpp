#include "AplicacionDePrueba.h"
#include "BaseDePrueba.h"
#include "Capturas.h"

#include "core/acceso/Claves.h"

#include "report/SalidaInforme.h"
#include "ui/cash/TArqueo.h"
#include "ui/cash/TReimpcierre.h"
#include "ui/core/AvisosVentana.h"
#include "ui/core/TPrincipalP.h"
#include "ui/core/Teclado.h"
#include "ui/core/Traduccion.h"
#include "ui/parking/TCambio.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <cstdlib>

using namespace est;

namespace {

class SalidaNula : public report::SalidaInforme {
public:
    void vistaPrevia(const report::Documento&) override {}
    bool imprimir(const report::Documento&, bool) override { return false; }
};

class TecladoTest : public pruebas::BaseDePrueba {
protected:
    void SetUp() override {
        pruebas::aplicacion();
        BaseDePrueba::SetUp();
    }
    static void activar(QWidget& w) {
        w.show();
        w.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    }
    SalidaNula salida_;
};

// In the cash count and the closing reprint, Enter in the field moves to "Aceptar" and never
// presses "Cancelar" (the toolkit's default button of a dialog).
TEST_F(TecladoTest, IntroEnLosCamposDeCajaNoCancela) {
    ui::TArqueo arqueo(global(), salida_, carpeta_.path(), carpeta_.path(), nullptr);
    ui::TReimpcierre reimpresion(global(), salida_, carpeta_.path(), carpeta_.path(), nullptr);
    const std::pair<QDialog*, QLineEdit*> casos[] = {{&arqueo, arqueo.EdCajero},
                                                     {&reimpresion, reimpresion.edfecini}};
    for (const auto& [dialogo, campo] : casos) {
        SCOPED_TRACE(dialogo->windowTitle().toStdString());
        activar(*dialogo);
        campo->setFocus();
        QTest::keyClick(campo, Qt::Key_Return);
        EXPECT_TRUE(dialogo->isVisible());
        const auto* aceptar = qobject_cast<QPushButton*>(QApplication::focusWidget());
        EXPECT_NE(aceptar, nullptr);
        EXPECT_EQ(aceptar ? aceptar->text() : QString(), QStringLiteral("Aceptar"));
        dialogo->reject();
    }
}

// Enter on a focused button presses it, and the focused button is drawn differently from the
// others.
TEST_F(TecladoTest, BotonEnfocadoSeMarcaYSePulsaConIntro) {
    ui::TCambio cambio(avisos_);
    activar(cambio);
    cambio.BtnAceptar->setFocus();
    QCoreApplication::processEvents();
    const QImage sinFoco = cambio.BtnCancelar->grab().toImage();
    cambio.BtnCancelar->setFocus();
    QCoreApplication::processEvents();
    ASSERT_TRUE(cambio.BtnCancelar->hasFocus());
    EXPECT_NE(cambio.BtnCancelar->grab().toImage(), sinFoco);
    QSignalSpy rechazado(&cambio, &QDialog::rejected);
    QTest::keyClick(cambio.BtnCancelar, Qt::Key_Return);
    EXPECT_FALSE(cambio.isVisible());
    EXPECT_EQ(rechazado.count(), 1);
}

// A line of the focus frame's colour (#1a4fa0, as the keyboard preparation draws it, give or
// take the smoothing of its corners) along the widget's left edge.
bool tieneMarcaDeFoco(const QImage& imagen) {
    const QColor marca(0x1a, 0x4f, 0xa0);
    int puntos = 0;
    for (int y = 0; y < imagen.height(); ++y) {
        for (int x = 0; x < std::min(4, imagen.width()); ++x) {
            const QColor c = imagen.pixelColor(x, y);
            if (std::abs(c.red() - marca.red()) < 40 && std::abs(c.green() - marca.green()) < 40 &&
                std::abs(c.blue() - marca.blue()) < 40) {
                ++puntos;
                break;
            }
        }
    }
    return puntos >= imagen.height() / 2;
}

// A focused combo box carries the same frame as a focused button; another one does not.
TEST_F(TecladoTest, ListaEnfocadaSeMarca) {
    QDialog d;
    auto* capa = new QHBoxLayout(&d);
    auto* lista = new QComboBox(&d);
    lista->addItems({QStringLiteral("Sí"), QStringLiteral("No")});
    auto* campo = new QLineEdit(&d);
    capa->addWidget(lista);
    capa->addWidget(campo);
    ui::prepararTeclado(&d); // as every dialog gets it when it shows
    activar(d);
    campo->setFocus();
    EXPECT_FALSE(tieneMarcaDeFoco(lista->grab().toImage()));
    lista->setFocus();
    ASSERT_TRUE(lista->hasFocus());
    EXPECT_TRUE(tieneMarcaDeFoco(lista->grab().toImage()));
    pruebas::capturar(d, QStringLiteral("24b-lista-enfocada"));
}

// The new password's field stops at what the password rule admits: the twelfth character of
// "ABCDEFGHIJKL" is never typed in.
TEST_F(TecladoTest, ClaveNuevaNoPasaDelLargoDeLaRegla) {
    ui::AvisosVentana avisos;
    QTimer::singleShot(0, [] {
        auto* dialogo = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
        auto* campo = dialogo ? dialogo->findChild<QLineEdit*>() : nullptr;
        if (!campo) {
            ADD_FAILURE() << "no input dialog";
            if (dialogo) {
                dialogo->reject();
            }
            return;
        }
        EXPECT_EQ(campo->echoMode(), QLineEdit::Password);
        QTest::keyClicks(campo, QStringLiteral("ABCDEFGHIJKL"));
        pruebas::capturar(*dialogo, QStringLiteral("24b-clave-nueva"));
        dialogo->accept();
    });
    const auto clave =
        avisos.pedirClave(QStringLiteral("Nueva base de datos"),
                          QStringLiteral("Contraseña del administrador"), claves::kLargoMaximo);
    EXPECT_EQ(clave, std::optional<QString>(QStringLiteral("ABCDEFGHIJ")));
}

// Ctrl+P opens "Archivo".
// A long caption stays whole inside the marked frame once its button takes the focus, even in
// a layout that would squeeze it.
TEST_F(TecladoTest, BotonEnfocadoNoCortaSuTexto) {
    QDialog d;
    auto* capa = new QHBoxLayout(&d);
    auto* enviar = new QPushButton(QStringLiteral("&Enviar Facturación Electrónica"), &d);
    capa->addWidget(enviar);
    capa->addWidget(new QPushButton(QStringLiteral("Cancelar"), &d));
    ui::prepararTeclado(&d);
    d.resize(10, 10);
    d.show();
    enviar->setFocus();
    // what the caption needs inside a 2-pixel frame and 10 pixels of padding each side
    const int texto = QFontMetrics(enviar->font())
                          .horizontalAdvance(QStringLiteral("Enviar Facturación Electrónica"));
    EXPECT_GE(enviar->width(), texto + 24);
    EXPECT_GE(enviar->height(), QFontMetrics(enviar->font()).height() + 10);
}

TEST_F(TecladoTest, ControlPAbreArchivo) {
    ui::TPrincipalP ventana;
    ventana.fijarGlobal(&global());
    activar(ventana);
    QTest::keyClick(&ventana, Qt::Key_P, Qt::ControlModifier);
    QAction* activa = ventana.menuBar()->activeAction();
    ASSERT_NE(activa, nullptr);
    EXPECT_EQ(activa->text(), QStringLiteral("Archivo   "));
    ventana.menuBar()->setActiveAction(nullptr);
}

// The toolkit's own buttons speak Spanish.
TEST_F(TecladoTest, BotonesEstandarEnEspanol) {
    ASSERT_TRUE(ui::cargarTraduccionQt(pruebas::aplicacion()));
    QMessageBox caja;
    caja.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Ok |
                            QMessageBox::Cancel);
    EXPECT_EQ(caja.button(QMessageBox::Yes)->text().remove('&'), QStringLiteral("Sí"));
    EXPECT_EQ(caja.button(QMessageBox::No)->text().remove('&'), QStringLiteral("No"));
    EXPECT_EQ(caja.button(QMessageBox::Ok)->text().remove('&'), QStringLiteral("Aceptar"));
    EXPECT_EQ(caja.button(QMessageBox::Cancel)->text().remove('&'), QStringLiteral("Cancelar"));
}

} // namespace
