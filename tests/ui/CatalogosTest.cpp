#include "AplicacionDePrueba.h"
#include "BaseDePrueba.h"

#include "Capturas.h"
#include "Hijos.h"
#include "core/acceso/Claves.h"
#include "core/acceso/Usuarios.h"
#include "core/reglas/TDatosPar.h"
#include "ui/core/TPasscajero.h"
#include "ui/core/Tcontrasena.h"
#include "ui/parking/TCajeros.h"
#include "ui/parking/TCiudane.h"
#include "ui/parking/TMarca.h"
#include "ui/parking/TTerceros.h"
#include "ui/parking/TTipoVehi.h"
#include "ui/parking/TVehiculo.h"
#include "ui/parking/TfrmMaestraSel.h"
#include "ui/parking/VentanasCatalogo.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolButton>

using namespace est;
using pruebas::hijo;

namespace {

QTableView* grilla(QWidget& ventana) {
    return hijo<QTableView>(ventana, "DBGdDatos");
}

// Types each value into its field, which has the focus, and goes on with Return.
void teclear(QWidget& ventana, std::initializer_list<std::pair<const char*, const char*>> campos) {
    for (const auto& [campo, valor] : campos) {
        SCOPED_TRACE(campo);
        auto* e = hijo<QLineEdit>(ventana, campo);
        ASSERT_TRUE(e);
        EXPECT_EQ(ventana.focusWidget(), e);
        QTest::keyClicks(e, valor);
        QTest::keyClick(e, Qt::Key_Return);
    }
}

class CatalogosTest : public pruebas::BaseDePrueba {
protected:
    void SetUp() override {
        pruebas::aplicacion(); // the program's own, with its keyboard preparation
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

    std::unique_ptr<TDatosPar> datos_;
    std::unique_ptr<ui::VentanasCatalogo> ventanas_;
};

// Insert from the grid, Return from field to field; with fractional billing off the quarter
// rate is the last field and Return on it posts.
TEST_F(CatalogosTest, InsertarYGrabarTipoDeVehiculoConTeclas) {
    auto& v = ventanas_->tipoVehi();
    conVentana(v, [&] {
        auto* facturacion = hijo<QComboBox>(v, "CmbFact");
        QTest::keyClick(grilla(v), Qt::Key_Insert);
        ASSERT_EQ(v.modo(), ui::TfrmMaestra::Modo::Insertar);
        EXPECT_FALSE(v.vistaLista());
        EXPECT_EQ(facturacion->currentText(), "Cuartos");
        EXPECT_FALSE(v.fraccionVisible());
        auto* codigo = hijo<QLineEdit>(v, "EdCampo1");
        QTest::keyClicks(codigo, "au");
        QTest::keyClick(codigo, Qt::Key_Return);
        QTest::keyClicks(hijo<QLineEdit>(v, "DBDescrip"), "automovil");
        QTest::keyClick(hijo<QLineEdit>(v, "DBDescrip"), Qt::Key_Return);
        QTest::keyClick(facturacion, Qt::Key_Return);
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
        QTest::keyClick(grilla(v), Qt::Key_Insert);
        EXPECT_FALSE(v.minutosVisible());
        QTest::keyClicks(hijo<QLineEdit>(v, "EdCampo1"), "mi");
        QTest::keyClicks(hijo<QLineEdit>(v, "DBDescrip"), "carro");
        auto* facturacion = hijo<QComboBox>(v, "CmbFact");
        facturacion->setCurrentIndex(facturacion->findText("Minutos"));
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
        auto* buscar = hijo<QLineEdit>(v, "EdBuscar");
        QTest::keyClick(grilla(v), Qt::Key_F6); // search by description
        QTest::keyClick(grilla(v), Qt::Key_M);
        EXPECT_EQ(buscar->text(), "M");
        EXPECT_EQ(v.focusWidget(), buscar);
        QTest::keyClick(buscar, Qt::Key_Return);
        ASSERT_EQ(v.modelo()->rowCount(), 1);
        EXPECT_EQ(v.filaActual()->texto("DESCRIP"), "MAZDA");
        EXPECT_EQ(hijo<QLabel>(v, "lbltitulo")->text(), "Filtrado por Descripción: M");
        pruebas::capturar(v, QStringLiteral("24b-filtrado"));

        QTest::keyClicks(buscar, "zz");
        QTest::keyClick(buscar, Qt::Key_Return);
        EXPECT_EQ(avisos_.ultimo(), "Entidad no Encontrado!!!");
        EXPECT_EQ(v.modelo()->rowCount(), 1);
        QTest::keyClicks(buscar, "*");
        QTest::keyClick(buscar, Qt::Key_Return);
        EXPECT_EQ(v.modelo()->rowCount(), todas);
    });
}

// Space in the type code opens the types window as a picker; Tab there returns its code. The
// types hold the prices, changed only behind the administrator's password of their menu item:
// the picker inserts, edits and deletes nothing, by key or by button.
TEST_F(CatalogosTest, CatalogoComoSelector) {
    conexion().ejecutar("INSERT INTO TIPOVEHI (CODTIPO, DESCRIP, TARIFA) VALUES ('MO', 'MOTO', 1)");
    auto& v = ventanas_->vehiculo();
    QString elegido;
    conVentana(v, [&] {
        QTest::keyClick(grilla(v), Qt::Key_Insert);
        QTimer::singleShot(0, [&] {
            auto& selector = ventanas_->tipoVehi();
            EXPECT_TRUE(selector.isVisible());
            pruebas::capturar(selector, QStringLiteral("24b-tipos-como-selector"));
            for (const auto tecla : {Qt::Key_Insert, Qt::Key_F9}) {
                QTest::keyClick(grilla(selector), tecla);
                EXPECT_EQ(selector.modo(), ui::TfrmMaestra::Modo::Navegar);
                if (selector.modo() != ui::TfrmMaestra::Modo::Navegar) {
                    selector.ejecutar(ui::TfrmMaestra::Accion::Cancelar); // so that Tab picks
                }
            }
            for (const char* boton : {"btnInsertar", "btnEliminar", "btnEditar"}) {
                auto* b = hijo<QToolButton>(selector, boton);
                EXPECT_TRUE(b && b->isHidden()) << boton;
            }
            QTest::keyClick(grilla(selector), Qt::Key_Tab);
        });
        auto* tipo = hijo<QLineEdit>(v, "EdTipo");
        tipo->setFocus();
        QTest::keyClick(tipo, Qt::Key_Space);
        elegido = tipo->text();
        EXPECT_EQ(hijo<QLabel>(v, "lblTipo")->text(), "MOTO");
        QTest::keyClick(tipo, Qt::Key_Escape);
    });
    EXPECT_EQ(elegido, "MO");
    EXPECT_EQ(global().sesion().CodigoSeleccionado, "MO");
    auto* insertar = hijo<QToolButton>(ventanas_->tipoVehi(), "btnInsertar");
    EXPECT_TRUE(insertar && !insertar->isHidden()); // its own menu item still edits
}

// Insert after browsing a vehicle leaves none of its captions: a brand or owner named beside
// an empty code read as chosen, and saving then refused the "missing" brand. The codes typed
// name themselves again and the row saves.
TEST_F(CatalogosTest, InsertarVehiculoSinLasEtiquetasDeLaFilaAnterior) {
    auto& c = conexion();
    c.ejecutar("INSERT INTO TIPOVEHI (CODTIPO, DESCRIP, TARIFA) VALUES ('AU', 'AUTO', 1)");
    c.ejecutar("INSERT INTO TIPOVEHI (CODTIPO, DESCRIP, TARIFA) VALUES ('MO', 'MOTO', 1)");
    c.ejecutar("INSERT INTO MARCA (CODMARCA, DESCRIP) VALUES ('RE', 'RENAULT')");
    c.ejecutar("INSERT INTO MARCA (CODMARCA, DESCRIP) VALUES ('YA', 'YAMAHA')");
    c.ejecutar("INSERT INTO TERCEROS (CEDULA, NOMBRE) VALUES ('111', 'ANA')");
    c.ejecutar("INSERT INTO TERCEROS (CEDULA, NOMBRE) VALUES ('222', 'LUIS')");
    c.ejecutar("INSERT INTO VEHICULO (PLACA, TIPVEHID, MARCAID, TERID) "
               "SELECT 'AAA111', T.TIPVEHID, M.MARCAID, P.TERID FROM TIPOVEHI T, MARCA M, "
               "TERCEROS P WHERE T.CODTIPO = 'AU' AND M.CODMARCA = 'RE' AND P.CEDULA = '111'");
    struct Etiqueta {
        const char* nombre;
        const char* fila;  // the browsed row's
        const char* nueva; // once the new row's codes are typed
    };
    const Etiqueta etiquetas[] = {{"lblTipo", "AUTO", "MOTO"},
                                  {"lblMarca", "RENAULT", "YAMAHA"},
                                  {"lblNombre", "ANA", "LUIS"}};
    auto texto = [&](const ui::TfrmMaestra& v, const char* nombre) {
        const auto* l = hijo<QLabel>(v, nombre);
        return l ? l->text() : QStringLiteral("<none>");
    };
    auto& v = ventanas_->vehiculo();
    conVentana(v, [&] {
        QTest::keyClick(grilla(v), Qt::Key_Return); // the row in the detail view
        for (const auto& e : etiquetas) {
            SCOPED_TRACE(e.nombre);
            EXPECT_EQ(texto(v, e.nombre), e.fila);
        }
        QTest::keyClick(v.focusWidget(), Qt::Key_Insert);
        ASSERT_EQ(v.modo(), ui::TfrmMaestra::Modo::Insertar);
        for (const auto& e : etiquetas) {
            SCOPED_TRACE(e.nombre);
            EXPECT_EQ(texto(v, e.nombre), "");
        }
        // Plate, type and brand with Return from field to field; the owner last.
        teclear(v, {{"EdCampo1", "bbb222"}, {"EdTipo", "mo"}, {"EdMarca", "ya"}});
        EXPECT_EQ(texto(v, "lblTipo"), "MOTO");
        EXPECT_EQ(texto(v, "lblMarca"), "YAMAHA");
        auto* cedula = hijo<QLineEdit>(v, "EdCedula");
        ASSERT_TRUE(cedula);
        cedula->setFocus();
        QTest::keyClicks(cedula, "222");
        QTest::keyClick(cedula, Qt::Key_Return); // the last field: saves
        EXPECT_EQ(v.modo(), ui::TfrmMaestra::Modo::Navegar)
            << avisos_.textos().join('|').toStdString();
        for (const auto& e : etiquetas) {
            SCOPED_TRACE(e.nombre);
            EXPECT_EQ(texto(v, e.nombre), e.nueva);
        }
    });
    const auto fila = conexion().primera(
        "SELECT T.CODTIPO, M.CODMARCA, P.CEDULA FROM VEHICULO V "
        "JOIN TIPOVEHI T ON T.TIPVEHID = V.TIPVEHID JOIN MARCA M ON M.MARCAID = V.MARCAID "
        "JOIN TERCEROS P ON P.TERID = V.TERID WHERE V.PLACA = 'BBB222'");
    ASSERT_TRUE(fila) << avisos_.textos().join('|').toStdString();
    EXPECT_EQ(fila->texto("CODTIPO"), "MO");
    EXPECT_EQ(fila->texto("CODMARCA"), "YA");
    EXPECT_EQ(fila->texto("CEDULA"), "222");
}

// The same for a tercero's city: Insert empties its name, the typed code names its city.
TEST_F(CatalogosTest, InsertarTerceroSinLaCiudadDeLaFilaAnterior) {
    conexion().ejecutar("INSERT INTO CIUDANE (CODIGO, NOMBRE) VALUES ('ZZ001', 'VILLA UNO')");
    conexion().ejecutar("INSERT INTO CIUDANE (CODIGO, NOMBRE) VALUES ('ZZ002', 'VILLA DOS')");
    conexion().ejecutar(
        "INSERT INTO TERCEROS (CEDULA, NOMBRE, CODCIUDAD) VALUES ('111', 'ANA', 'ZZ001')");
    auto& v = ventanas_->terceros();
    conVentana(v, [&] {
        auto* ciudad = hijo<QLabel>(v, "lblCiudad");
        ASSERT_TRUE(ciudad);
        QTest::keyClick(grilla(v), Qt::Key_F5); // by cédula: ANA's row first
        QTest::keyClick(grilla(v), Qt::Key_Return);
        ASSERT_EQ(v.filaActual()->texto("CEDULA"), "111");
        EXPECT_EQ(ciudad->text(), "VILLA UNO");
        QTest::keyClick(v.focusWidget(), Qt::Key_Insert);
        EXPECT_EQ(ciudad->text(), "");
        teclear(v, {{"EdCampo1", "333"},
                    {"DBNombre", "EVA"},
                    {"DBEmail", "eva@correo.co"},
                    {"EdCiudad", "ZZ002"}});
        EXPECT_EQ(ciudad->text(), "VILLA DOS");
        QTest::keyClick(v.focusWidget(), Qt::Key_F11);
        EXPECT_EQ(v.modo(), ui::TfrmMaestra::Modo::Navegar)
            << avisos_.textos().join('|').toStdString();
        EXPECT_EQ(ciudad->text(), "VILLA DOS");
    });
    const auto fila = conexion().primera("SELECT CODCIUDAD FROM TERCEROS WHERE CEDULA = '333'");
    ASSERT_TRUE(fila) << avisos_.textos().join('|').toStdString();
    EXPECT_EQ(fila->texto("CODCIUDAD"), "ZZ002");
}

// Each move of the navigator lands on the same row by its button and by its key in the
// detail view; the picker's navigator keeps only the moves and the refresh.
TEST_F(CatalogosTest, NavegadorPorBotonYPorTecla) {
    for (const char* m : {"AUDI", "BMW", "CITROEN", "DAEWOO"}) {
        conexion().ejecutar("INSERT INTO MARCA (CODMARCA, DESCRIP) VALUES (?, ?)",
                            {QString::fromLatin1(m).left(2), QString::fromLatin1(m)});
    }
    auto& v = ventanas_->marca();
    conVentana(v, [&] {
        QTableView* g = grilla(v);
        const int ultima = v.modelo()->rowCount() - 1;
        ASSERT_GE(ultima, 3);
        QTest::keyClick(g, Qt::Key_Return); // the detail view
        ASSERT_FALSE(v.vistaLista());
        const struct {
            const char* boton;
            Qt::Key tecla;
            int fila; // from the second row
        } casos[] = {{"btnPrimero", Qt::Key_Up, 0},
                     {"btnAnterior", Qt::Key_Left, 0},
                     {"btnSiguiente", Qt::Key_Right, 2},
                     {"btnUltimo", Qt::Key_Down, ultima}};
        for (const auto& c : casos) {
            SCOPED_TRACE(c.boton);
            g->setCurrentIndex(v.modelo()->index(1, 0));
            if (auto* b = hijo<QToolButton>(v, c.boton)) {
                b->click();
            }
            EXPECT_EQ(g->currentIndex().row(), c.fila);
            g->setCurrentIndex(v.modelo()->index(1, 0));
            QTest::keyClick(v.focusWidget(), c.tecla);
            EXPECT_EQ(g->currentIndex().row(), c.fila);
        }
    });
    auto& selector = ventanas_->seleccion();
    const std::pair<const char*, bool> botones[] = {
        {"btnPrimero", true},   {"btnAnterior", true},  {"btnSiguiente", true},
        {"btnUltimo", true},    {"btnRefrescar", true}, {"btnInsertar", false},
        {"btnEliminar", false}, {"btnEditar", false},   {"btnGuardar", false},
        {"btnCancelar", false}, {"btnLista", false}};
    for (const auto& [nombre, visible] : botones) {
        SCOPED_TRACE(nombre);
        const auto* b = hijo<QToolButton>(selector, nombre);
        EXPECT_EQ(b && b->isVisibleTo(&selector), visible);
    }
}

TEST_F(CatalogosTest, CiudadesNoSeInsertan) {
    auto& v = ventanas_->ciudane();
    conVentana(v, [&] {
        QTest::keyClick(grilla(v), Qt::Key_Insert);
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

    // The refused password is selected: the right one typed next replaces it.
    QTimer::singleShot(0, &admin, [&] {
        QTest::keyClicks(admin.EdContrasena, "mala");
        QTest::keyClick(admin.EdContrasena, Qt::Key_Return);
        EXPECT_EQ(admin.EdContrasena->selectionLength(), 4);
        QTest::keyClicks(admin.EdContrasena, pruebas::kClaveAdmin.toLower());
        QTest::keyClick(admin.EdContrasena, Qt::Key_Return);
        if (admin.isVisible()) {
            ADD_FAILURE() << "the second password was not taken alone";
            admin.reject();
        }
    });
    EXPECT_TRUE(ventanas_->administrador());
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
        QTest::keyClick(grilla(v), Qt::Key_Return); // to the detail view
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
        auto* cedula = hijo<QLineEdit>(v, "EdCedula");
        for (const auto tecla : {Qt::Key_Return, Qt::Key_Tab}) {
            obs->setFocus();
            QTest::keyClicks(obs, "nota");
            QTest::keyClick(obs, tecla);
            EXPECT_EQ(v.focusWidget(), cedula) << tecla;
        }
        EXPECT_EQ(obs->toPlainText(), "notanota");
        QTest::keyClick(cedula, Qt::Key_Escape);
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
        EXPECT_GT(hijo<QLineEdit>(v, "EdPassPortal")->maxLength(), 10);
    });
}

// Amounts in a grid read as money; the quarter rate is listed beside the hourly one.
TEST_F(CatalogosTest, TarifaEnLaGrillaConFormatoDeDinero) {
    conexion().ejecutar("INSERT INTO TIPOVEHI (CODTIPO, DESCRIP, TARIFA, TARIFCUARTA, TIPOFACT) "
                        "VALUES ('AU', 'AUTO', 1234567.5, 800, 'Cuartos')");
    auto& v = ventanas_->tipoVehi();
    conVentana(v, [&] {
        const auto* modelo = grilla(v)->model();
        EXPECT_EQ(modelo->index(0, 2).data().toString(), "1,234,567.50");
        EXPECT_EQ(modelo->headerData(3, Qt::Horizontal).toString(), "Tarifa Cuarto");
        EXPECT_EQ(modelo->index(0, 3).data().toString(), "800.00");
        EXPECT_EQ(modelo->index(0, 0).data().toString(), "AU");
        pruebas::capturar(v, QStringLiteral("24-tipos-vehiculo"));
    });
}

} // namespace
