#include "BaseDePrueba.h"

#include "Claves.h"
#include "Usuarios.h"
#include "core/DialogosAcceso.h"
#include "parking/TCatalogos.h"
#include "parking/TTipoVehi.h"
#include "parking/TVehiculo.h"
#include "parking/VentanasCatalogo.h"
#include "reglas/TDatosPar.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>

using namespace est;

namespace {

// Never destroyed: QTest's keyboard device is a static that outlives any static application
// object and would be torn down against a dead one at exit.
QApplication& aplicacion() {
    static int argc = 1;
    static char nombre[] = "pruebas_ui";
    static char* argv[] = {nombre, nullptr};
    static auto* app = new QApplication(argc, argv);
    return *app;
}

class CatalogosTest : public pruebas::BaseDePrueba {
protected:
    void SetUp() override {
        aplicacion();
        BaseDePrueba::SetUp();
        datos_ = std::make_unique<TDatosPar>(global(), ruta(SecretoPortal::kArchivoLlave));
        ventanas_ = std::make_unique<ui::VentanasCatalogo>(*datos_, nullptr);
    }
    void TearDown() override {
        ventanas_.reset();
        datos_.reset();
        BaseDePrueba::TearDown();
    }

    // Opens the window modally and runs `pasos` inside its event loop, then closes it.
    void conVentana(ui::TfrmMaestra& v, const std::function<void()>& pasos) {
        QTimer::singleShot(0, &v, [&] {
            pasos();
            v.reject();
        });
        v.abrir();
    }

    template <typename T> T* hijo(QWidget& w, const char* nombre) {
        auto* h = w.findChild<T*>(QString::fromLatin1(nombre));
        EXPECT_NE(h, nullptr) << nombre;
        return h;
    }

    std::unique_ptr<TDatosPar> datos_;
    std::unique_ptr<ui::VentanasCatalogo> ventanas_;
};

// Insert from the grid, Return from field to field; with fractional billing off the quarter
// rate is the last field and Return on it posts.
TEST_F(CatalogosTest, InsertarYGrabarTipoDeVehiculoConTeclas) {
    auto& v = ventanas_->tipoVehi();
    conVentana(v, [&] {
        QTest::keyClick(v.DBGdDatos, Qt::Key_Insert);
        ASSERT_EQ(v.modo(), ui::TfrmMaestra::Modo::Insertar);
        EXPECT_FALSE(v.vistaLista());
        EXPECT_EQ(v.CmbFact->currentText(), "Cuartos");
        EXPECT_FALSE(v.fraccionVisible());
        auto* codigo = hijo<QLineEdit>(v, "EdCampo1");
        QTest::keyClicks(codigo, "au");
        QTest::keyClick(codigo, Qt::Key_Return);
        QTest::keyClicks(hijo<QLineEdit>(v, "DBDescrip"), "automovil");
        QTest::keyClick(hijo<QLineEdit>(v, "DBDescrip"), Qt::Key_Return);
        QTest::keyClick(v.CmbFact, Qt::Key_Return);
        QTest::keyClicks(hijo<QLineEdit>(v, "DBTarifa"), "2,000");
        QTest::keyClick(hijo<QLineEdit>(v, "DBTarifa"), Qt::Key_Return);
        QTest::keyClicks(hijo<QLineEdit>(v, "EdTARIFCUARTA"), "500");
        QTest::keyClick(hijo<QLineEdit>(v, "EdTARIFCUARTA"), Qt::Key_Return);
        EXPECT_EQ(v.modo(), ui::TfrmMaestra::Modo::Navegar);
    });
    const auto fila = conexion().primera("SELECT * FROM TIPOVEHI");
    ASSERT_TRUE(fila) << avisos_.textos().join('|').toStdString();
    EXPECT_EQ(fila->texto("CODTIPO"), "AU");
    EXPECT_EQ(fila->texto("DESCRIP"), "AUTOMOVIL");
    EXPECT_EQ(fila->texto("TIPOFACT"), "Cuartos");
    EXPECT_EQ(fila->numero("TARIFA"), 2000.0);
}

// A type billed by the minute shows its three fields; a rate above the legal cap is refused
// with the focus on the rate, and Return from the full-day rate posts the corrected row.
TEST_F(CatalogosTest, TipoPorMinutoConTopeLegal) {
    auto& v = ventanas_->tipoVehi();
    conVentana(v, [&] {
        QTest::keyClick(v.DBGdDatos, Qt::Key_Insert);
        EXPECT_FALSE(v.minutosVisible());
        QTest::keyClicks(hijo<QLineEdit>(v, "EdCampo1"), "mi");
        QTest::keyClicks(hijo<QLineEdit>(v, "DBDescrip"), "carro");
        v.CmbFact->setCurrentIndex(v.CmbFact->findText("Minutos"));
        EXPECT_TRUE(v.minutosVisible());
        auto* tarifa = hijo<QLineEdit>(v, "DBTarifaMinuto");
        QTest::keyClicks(tarifa, "231");
        QTest::keyClicks(hijo<QLineEdit>(v, "DBTopeMinuto"), "230");
        QTest::keyClick(hijo<QLineEdit>(v, "DBTopeMinuto"), Qt::Key_F11);
        EXPECT_EQ(avisos_.ultimo(), "La tarifa por minuto supera el tope legal de $230");
        EXPECT_EQ(v.focusWidget(), tarifa);
        EXPECT_EQ(v.modo(), ui::TfrmMaestra::Modo::Insertar);
        tarifa->setText("230");
        QTest::keyClicks(hijo<QLineEdit>(v, "DBTarifaDia"), "50,000");
        QTest::keyClick(hijo<QLineEdit>(v, "DBTarifaDia"), Qt::Key_Return);
        EXPECT_EQ(v.modo(), ui::TfrmMaestra::Modo::Navegar);
    });
    const auto fila = conexion().primera("SELECT * FROM TIPOVEHI");
    ASSERT_TRUE(fila) << avisos_.textos().join('|').toStdString();
    EXPECT_EQ(fila->texto("TIPOFACT"), "Minutos");
    EXPECT_EQ(fila->numero("TARIFMINUTO"), 230.0);
    EXPECT_EQ(fila->numero("TARIFDIA"), 50000.0);
}

// A letter typed in the grid starts a search; Return runs it; no row keeps the previous ones.
TEST_F(CatalogosTest, BuscarDesdeLaGrilla) {
    for (const char* m : {"RENAULT", "MAZDA", "CHEVROLET"}) {
        conexion().ejecutar("INSERT INTO MARCA (CODMARCA, DESCRIP) VALUES (?, ?)",
                            {QString::fromLatin1(m).left(2), QString::fromLatin1(m)});
    }
    auto& v = ventanas_->marca();
    conVentana(v, [&] {
        const int todas = v.modelo()->rowCount();
        QTest::keyClick(v.DBGdDatos, Qt::Key_F6); // search by description
        QTest::keyClick(v.DBGdDatos, Qt::Key_M);
        EXPECT_EQ(v.EdBuscar->text(), "M");
        EXPECT_EQ(v.focusWidget(), v.EdBuscar);
        QTest::keyClick(v.EdBuscar, Qt::Key_Return);
        ASSERT_EQ(v.modelo()->rowCount(), 1);
        EXPECT_EQ(v.filaActual()->texto("DESCRIP"), "MAZDA");
        EXPECT_EQ(v.lbltitulo->text(), "Modo Filtrado: DESCRIP=M");

        QTest::keyClicks(v.EdBuscar, "zz");
        QTest::keyClick(v.EdBuscar, Qt::Key_Return);
        EXPECT_EQ(avisos_.ultimo(), "Entidad no Encontrado!!!");
        EXPECT_EQ(v.modelo()->rowCount(), 1);
        QTest::keyClicks(v.EdBuscar, "*");
        QTest::keyClick(v.EdBuscar, Qt::Key_Return);
        EXPECT_EQ(v.modelo()->rowCount(), todas);
    });
}

// Space in the type code opens the types window as a picker; Tab there returns its code.
TEST_F(CatalogosTest, CatalogoComoSelector) {
    conexion().ejecutar("INSERT INTO TIPOVEHI (CODTIPO, DESCRIP, TARIFA) VALUES ('MO', 'MOTO', 1)");
    auto& v = ventanas_->vehiculo();
    QString elegido;
    conVentana(v, [&] {
        QTest::keyClick(v.DBGdDatos, Qt::Key_Insert);
        QTimer::singleShot(0, [&] {
            auto& selector = ventanas_->tipoVehi();
            EXPECT_TRUE(selector.isVisible());
            QTest::keyClick(selector.DBGdDatos, Qt::Key_Tab);
        });
        v.EdTipo->setFocus();
        QTest::keyClick(v.EdTipo, Qt::Key_Space);
        elegido = v.EdTipo->text();
        EXPECT_EQ(v.lblTipo->text(), "MOTO");
        QTest::keyClick(v.EdTipo, Qt::Key_Escape);
    });
    EXPECT_EQ(elegido, "MO");
    EXPECT_EQ(global().sesion().CodigoSeleccionado, "MO");
}

TEST_F(CatalogosTest, CiudadesNoSeInsertan) {
    auto& v = ventanas_->ciudane();
    conVentana(v, [&] {
        QTest::keyClick(v.DBGdDatos, Qt::Key_Insert);
        EXPECT_EQ(v.modo(), ui::TfrmMaestra::Modo::Navegar);
        EXPECT_TRUE(v.vistaLista());
    });
    EXPECT_EQ(avisos_.textos(), QStringList{"Registro de Sistema. No se puede Insertar"});
}

TEST_F(CatalogosTest, DialogosDeAcceso) {
    const auto f = conexion().primera(
        "INSERT INTO CAJERO (CODIGO, NOMBRE, PASS) VALUES ('C1', 'ANA', ?) RETURNING CAJEROID",
        {claves::hash("CLAVE")});
    auto& cajero = ventanas_->passcajero();
    QTimer::singleShot(0, &cajero, [&] {
        QTest::keyClicks(cajero.EdCajero, "c1");
        QTest::keyClick(cajero.EdCajero, Qt::Key_Return);
        EXPECT_EQ(cajero.focusWidget(), cajero.EdContrasena);
        QTest::keyClicks(cajero.EdContrasena, "clave");
        QTest::keyClick(cajero.EdContrasena, Qt::Key_Return);
        EXPECT_EQ(cajero.focusWidget(), cajero.BtnAceptar);
        QTest::keyClick(cajero.BtnAceptar, Qt::Key_Return); // Enter presses the focused button
    });
    EXPECT_TRUE(ventanas_->cajero());
    EXPECT_EQ(global().sesion().CajeroActual, f->texto(0));

    auto& admin = ventanas_->contrasena();
    QTimer::singleShot(0, &admin, [&] {
        QTest::keyClicks(admin.EdContrasena, "mala");
        QTest::keyClick(admin.EdContrasena, Qt::Key_Return);
        EXPECT_TRUE(admin.isVisible()); // a failed check keeps the dialog open
        QTest::keyClick(admin.EdContrasena, Qt::Key_Escape);
    });
    EXPECT_FALSE(ventanas_->administrador());
    EXPECT_EQ(avisos_.ultimo(), "Contraseña Incorrecta");
    EXPECT_EQ(global().sesion().CajeroActual, f->texto(0));
}

// The vehicle catalogue on the keyboard: Return and Tab leave "Observaciones" for the
// required "Cédula"; in the detail view Left and Right move between rows.
TEST_F(CatalogosTest, VehiculoConTeclas) {
    conexion().ejecutar("INSERT INTO TIPOVEHI (CODTIPO, DESCRIP, TARIFA) VALUES ('AU', 'AUTO', 1)");
    for (const char* p : {"AAA111", "BBB222", "CCC333"}) {
        conexion().ejecutar("INSERT INTO VEHICULO (PLACA, TIPVEHID, MARCAID, TERID) "
                            "SELECT ?, T.TIPVEHID, M.MARCAID, 1 FROM TIPOVEHI T, MARCA M",
                            {QString::fromLatin1(p)});
    }
    auto& v = ventanas_->vehiculo();
    conVentana(v, [&] {
        QTest::keyClick(v.DBGdDatos, Qt::Key_Return); // to the detail view
        ASSERT_FALSE(v.vistaLista());
        auto* placa = hijo<QLineEdit>(v, "EdCampo1");
        const QString primera = placa->text();
        QWidget* foco = v.focusWidget();
        ASSERT_NE(foco, nullptr);
        QTest::keyClick(foco, Qt::Key_Right);
        EXPECT_NE(placa->text(), primera);
        QTest::keyClick(v.focusWidget(), Qt::Key_Left);
        EXPECT_EQ(placa->text(), primera);

        QTest::keyClick(v.focusWidget(), Qt::Key_F9); // edit
        ASSERT_EQ(v.modo(), ui::TfrmMaestra::Modo::Editar);
        auto* obs = hijo<QPlainTextEdit>(v, "DBObservaciones");
        for (const auto tecla : {Qt::Key_Return, Qt::Key_Tab}) {
            obs->setFocus();
            QTest::keyClicks(obs, "nota");
            QTest::keyClick(obs, tecla);
            EXPECT_EQ(v.focusWidget(), v.EdCedula) << tecla;
        }
        EXPECT_EQ(obs->toPlainText(), "notanota");
        QTest::keyClick(v.EdCedula, Qt::Key_Escape);
    });
}

// A cashier of an older installation keeps its whole code when edited: the window's fields
// are as wide as their columns, and the portal password as long as its encrypted form fits.
TEST_F(CatalogosTest, CamposDelCajeroTanAnchosComoSusColumnas) {
    conexion().ejecutar("INSERT INTO CAJERO (CODIGO, NOMBRE, PASS) VALUES ('CAJ02', 'ANA', 'X')");
    auto& v = ventanas_->cajeros();
    conVentana(v, [&] {
        auto* codigo = hijo<QLineEdit>(v, "EdCampo1");
        EXPECT_EQ(codigo->maxLength(), 8);
        EXPECT_EQ(codigo->text(), "CAJ02");
        EXPECT_GT(v.EdPassPortal->maxLength(), 10);
    });
}

// Amounts in a grid read as money.
TEST_F(CatalogosTest, TarifaEnLaGrillaConFormatoDeDinero) {
    conexion().ejecutar(
        "INSERT INTO TIPOVEHI (CODTIPO, DESCRIP, TARIFA) VALUES ('AU', 'AUTO', 1234567.5)");
    auto& v = ventanas_->tipoVehi();
    conVentana(v, [&] {
        const auto* modelo = v.DBGdDatos->model();
        EXPECT_EQ(modelo->index(0, 2).data().toString(), "1,234,567.50");
        EXPECT_EQ(modelo->index(0, 0).data().toString(), "AU");
    });
}

} // namespace
