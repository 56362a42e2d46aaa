#include "AjustesPorClave.h"
#include "AplicacionDePrueba.h"
#include "BaseContableDePrueba.h"
#include "BaseDePrueba.h"
#include "ServidorDePrueba.h"
#include "app/MenuContabilidad.h"
#include "core/arranque/Instalacion.h"
#include "ui/cash/TGenerarContabilidad.h"
#include "ui/core/TPrincipalP.h"
#include "ui/core/TProgreso.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using namespace est;

// The posting window over three days of sales and a fresh local accounting database.
class GenerarContabilidadTest : public pruebas::BaseDePrueba {
protected:
    void SetUp() override {
        pruebas::aplicacion();
        BaseDePrueba::SetUp();
        const QString rutaContable = ruta(QStringLiteral("contable.fdb"));
        contable_ = pruebas::crearBaseContable(pruebas::loginDePrueba(rutaContable));
        global().ajustes().GrabarVarios(Ajuste::RutaContabilidad, rutaContable);
        for (const auto& c : pruebas::kCuentasDePrueba) {
            est::pruebas::grabarAjuste(global().ajustes(), QString::fromLatin1(c.clave),
                                       QString::fromLatin1(c.codigo));
        }
        for (int d : {1, 2, 3}) {
            conexion().ejecutar(QStringLiteral("INSERT INTO VENTAS (NROCOMPRA, FECHAVEN, CERRADO) "
                                               "VALUES (?, ?, 'S')"),
                                {QStringLiteral("ES2024030%1").arg(d), QDate(2024, 3, d)});
        }
        ventana_.emplace(global(), pruebas::loginDePrueba);
        v().show();
        v().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&v()));
    }
    void TearDown() override {
        ventana_.reset();
        BaseDePrueba::TearDown();
    }

    ui::TGenerarContabilidad& v() { return *ventana_; }
    static QString foco() {
        return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
    }
    void escribirRango(const char* desde, const char* hasta) {
        v().EdFecIni->setText(QString::fromLatin1(desde));
        v().EdfecFin->setText(QString::fromLatin1(hasta));
    }
    int vouchers() {
        return static_cast<int>(contable_->primera(QStringLiteral("SELECT COUNT(*) FROM MOVI"))
                                    ->entero(QStringLiteral("COUNT")));
    }

    std::unique_ptr<db::Conexion> contable_;
    std::optional<ui::TGenerarContabilidad> ventana_;
};

TEST_F(GenerarContabilidadTest, CamposTeclasYValidacion) {
    EXPECT_EQ(v().windowTitle(), QStringLiteral("GenerarContabilidad"));
    EXPECT_EQ(v().edPrefijo->text(), QStringLiteral("00"));
    EXPECT_EQ(v().EdFecIni->text(), QStringLiteral("//"));
    EXPECT_EQ(foco(), QStringLiteral("EdFecIni"));
    for (const char* siguiente : {"EdfecFin", "edPrefijo", "BtnAceptar"}) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_EQ(foco(), QString::fromLatin1(siguiente));
    }
    QTest::keyClicks(v().edPrefijo, QStringLiteral("ab"));
    EXPECT_EQ(v().edPrefijo->text(), QStringLiteral("00AB"));

    v().BtnAceptar->click();
    EXPECT_EQ(avisos_.textos(), QStringList{QStringLiteral("Fecha NO válida")});
    EXPECT_EQ(foco(), QStringLiteral("EdFecIni"));
    EXPECT_TRUE(v().isVisible());

    escribirRango("01032024", "01032024");
    v().edPrefijo->clear();
    v().BtnAceptar->click();
    EXPECT_EQ(avisos_.ultimo(), QStringLiteral("Prefijo debe ser Diligenciado"));
    EXPECT_EQ(foco(), QStringLiteral("EdFecIni"));
    EXPECT_EQ(vouchers(), 0);
}

TEST_F(GenerarContabilidadTest, ProgresoDeVariosDiasYCancelar) {
    escribirRango("01032024", "03032024");
    QStringList vistos;
    // While the run works, the operator presses "Cancelar" on the progress window.
    QTimer::singleShot(0, &v(), [&] {
        ASSERT_NE(v().progreso(), nullptr);
        vistos << v().progreso()->lblItem->text();
        v().progreso()->btnCancelar->click();
    });
    v().BtnAceptar->click();
    EXPECT_EQ(vistos, QStringList{QStringLiteral("Día 1 de 3: 01/03/2024")});
    EXPECT_EQ(
        avisos_.ultimo(),
        QStringLiteral("Generación a Contabilidad cancelada: no se grabó ningún comprobante"));
    EXPECT_EQ(vouchers(), 0);
    EXPECT_EQ(v().progreso(), nullptr);

    // The same range again, to the end.
    v().BtnAceptar->click();
    EXPECT_EQ(avisos_.ultimo(), QStringLiteral("Terminado con exito"));
    EXPECT_EQ(vouchers(), 3);
}

TEST_F(GenerarContabilidadTest, ElMenuPideAlAdministrador) {
    ui::TPrincipalP principal;
    Instalacion instalacion(carpeta_.path());
    int preguntas = 0;
    conectarContabilidad(principal, global(), instalacion, [&] {
        ++preguntas;
        return false;
    });
    QAction* item = principal.accion(QStringLiteral("Generar a Contabilidad"));
    ASSERT_TRUE(item->isEnabled());
    item->trigger();
    EXPECT_EQ(preguntas, 1);
    EXPECT_EQ(principal.findChild<ui::TGenerarContabilidad*>(), nullptr);
}
