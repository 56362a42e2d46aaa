#include "AplicacionDePrueba.h"
#include "AvisosGrabados.h"

#include "ui/core/Anuncio.h"
#include "ui/core/AvisosVentana.h"
#include "ui/core/Geometria.h"
#include "ui/core/PadreAviso.h"
#include "ui/core/TPrincipalP.h"
#include "ui/parking/TCambio.h"

#include <QAction>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QStandardItemModel>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace est;
using pruebas::aplicacion;

namespace {

// Runs `accion` on the message box that is shown next, then closes it.
void alAparecerCaja(std::function<void(QMessageBox&)> accion) {
    QTimer::singleShot(0, [accion = std::move(accion)] {
        auto* caja = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(caja, nullptr) << "no message box is shown";
        accion(*caja);
        caja->done(QMessageBox::No);
    });
}

// The width a field needs for `n` characters of `letra` at its own font, text margins aside.
int anchoTexto(const QLineEdit& campo, int n, char letra) {
    return QFontMetrics(campo.font()).horizontalAdvance(QString(n, QLatin1Char(letra)));
}

class VentanasAjustadasTest : public ::testing::Test {
protected:
    void SetUp() override {
        aplicacion();
        ui::MedidaVentanas::instalar();
    }
};

TEST(Geometria, CaracteresVisiblesSegunElLargoMaximo) {
    const std::tuple<int, int> casos[] = {
        {6, 6},                           // a plate: whole
        {15, 15},                         // an amount
        {60, ui::kCaracteresMaximos},     // a long name scrolls past the bound
        {32767, ui::kCaracteresSinLargo}, // no length set (a search box)
        {0, ui::kCaracteresSinLargo},
    };
    for (const auto& [largo, esperado] : casos) {
        SCOPED_TRACE(largo);
        EXPECT_EQ(ui::caracteresVisibles(largo), esperado);
    }
}

// A dialog squeezed by its author: a bar of buttons beside the search box, fields of several
// lengths, tabs and a hint slot.
struct Dialogo : QDialog {
    Dialogo() {
        setObjectName(QStringLiteral("DialogoDePrueba"));
        auto* capa = new QVBoxLayout(this);
        auto* barra = new QHBoxLayout;
        for (int i = 0; i < 10; ++i) {
            barra->addWidget(new QLabel(QStringLiteral("[%1]").arg(i), this));
        }
        buscar = new QLineEdit(this);
        barra->addWidget(buscar);
        capa->addLayout(barra);
        placa = new QLineEdit(this);
        placa->setMaxLength(6);
        nombre = new QLineEdit(this);
        nombre->setMaxLength(60);
        capa->addWidget(placa);
        capa->addWidget(nombre);
        paginas = new QTabWidget(this);
        for (const char* t :
             {"  General  ", "  Opciones  ", "  Impresión  ", "  Encabezado  ", "  Pie de Página  ",
              "  Integración  ", "  Facturación Electrónica  "}) {
            paginas->addTab(new QWidget(paginas), QString::fromUtf8(t));
        }
        capa->addWidget(paginas);
        auto* estado = new QStatusBar(this);
        pista = new QLabel(estado);
        estado->addWidget(pista, 1);
        capa->addWidget(estado);
        resize(200, 100); // smaller than its content
    }
    QLineEdit* buscar;
    QLineEdit* placa;
    QLineEdit* nombre;
    QTabWidget* paginas;
    QLabel* pista;
};

TEST_F(VentanasAjustadasTest, CamposEnterosPestanasVisiblesYTamanoQueNoCrece) {
    Dialogo d;
    d.show();
    QCoreApplication::processEvents(); // the second fit, queued by the window's own show handler
    // each field at least as wide as its characters at the window's font
    EXPECT_GE(d.placa->width(), anchoTexto(*d.placa, 6, 'W'));
    EXPECT_GE(d.buscar->width(), anchoTexto(*d.buscar, ui::kCaracteresSinLargo, 'N'));
    EXPECT_GE(d.nombre->width(), anchoTexto(*d.nombre, ui::kCaracteresMaximos, 'N'));
    // every tab caption whole
    EXPECT_GE(d.paginas->width(), d.paginas->tabBar()->sizeHint().width());
    // a long hint does not grow the window
    const QSize antes = d.size();
    d.pista->setText(QString(300, QLatin1Char('x')));
    QCoreApplication::processEvents();
    EXPECT_EQ(d.size(), antes);
}

// A window narrower than its caption grows so that the title bar shows the caption whole.
TEST_F(VentanasAjustadasTest, TituloEnteroEnLaBarra) {
    QDialog d;
    d.setWindowTitle(QStringLiteral("Cargar Terceros a Portal KRV Estacionadero"));
    auto* capa = new QVBoxLayout(&d);
    capa->addWidget(new QPushButton(QStringLiteral("Aceptar"), &d));
    d.show();
    QFont negrita = d.font();
    negrita.setBold(true);
    EXPECT_GT(d.width(), QFontMetrics(negrita).horizontalAdvance(d.windowTitle()));
}

// A small search dialog, opened again and again.
struct Busqueda : QDialog {
    Busqueda() {
        setObjectName(QStringLiteral("BusquedaDePrueba"));
        auto* capa = new QVBoxLayout(this);
        capa->addWidget(new QLineEdit(this));
    }
};

TEST_F(VentanasAjustadasTest, ReabreDondeSeDejo) {
    Busqueda d;
    d.show();
    QCoreApplication::processEvents();
    const QRect dejada(QPoint(140, 90), d.size() + QSize(40, 30));
    d.setGeometry(dejada);
    QCoreApplication::processEvents();
    d.hide();
    for (int vez = 0; vez < 3; ++vez) {
        d.show();
        QCoreApplication::processEvents();
        EXPECT_EQ(d.geometry(), dejada) << "showing " << vez + 2;
        d.hide();
    }
    // a new window of the same kind opens there too
    Busqueda otro;
    otro.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(otro.geometry(), dejada);
}

TEST_F(VentanasAjustadasTest, GrillaMuestraCeldasEnteras) {
    QDialog d;
    auto* capa = new QVBoxLayout(&d);
    QStandardItemModel modelo(0, 3);
    modelo.setHorizontalHeaderLabels(
        {QStringLiteral("Nº Tique"), QStringLiteral("Nombre"), QStringLiteral("Correo")});
    auto* grilla = new QTableView(&d);
    grilla->setModel(&modelo);
    capa->addWidget(grilla);
    d.show();
    QCoreApplication::processEvents();
    // rows arrive after the window opened, as a requery brings them
    const QStringList fila = {QStringLiteral("7286409015140509-C1"),
                              QStringLiteral("ANA MARÍA RODRÍGUEZ JIMÉNEZ"),
                              QStringLiteral("facturacion.electronica@parqueaderoelcentro.com.co")};
    modelo.clear(); // a requery resets the model, then fills it
    modelo.setHorizontalHeaderLabels(
        {QStringLiteral("Nº Tique"), QStringLiteral("Nombre"), QStringLiteral("Correo")});
    modelo.appendRow(
        {new QStandardItem(fila[0]), new QStandardItem(fila[1]), new QStandardItem(fila[2])});
    QCoreApplication::processEvents();
    EXPECT_FALSE(grilla->wordWrap());
    for (int c = 0; c < 3; ++c) {
        SCOPED_TRACE(c);
        EXPECT_GE(grilla->columnWidth(c), grilla->fontMetrics().horizontalAdvance(fila[c]));
    }
}

TEST_F(VentanasAjustadasTest, LaPreguntaSeAbreSobreElDialogoQuePregunta) {
    QWidget principal;
    principal.show();
    ui::AvisosVentana avisos(&principal);
    QDialog dialogo(&principal);
    QWidget* padre = nullptr;
    QTimer::singleShot(0, [&] {
        alAparecerCaja([&](QMessageBox& caja) { padre = caja.parentWidget(); });
        avisos.confirmar(QStringLiteral("Desea eliminar el registro?"), {}, Respuesta::No);
        dialogo.reject();
    });
    dialogo.exec();
    EXPECT_EQ(padre, &dialogo);
    // with no window in front, the box belongs to the window given
    EXPECT_EQ(ui::padreDeAviso(&principal),
              QApplication::activeWindow() ? QApplication::activeWindow() : &principal);
}

TEST_F(VentanasAjustadasTest, PagoMarcaLaFacturaAnuladaTrasF4) {
    pruebas::AvisosGrabados avisos;
    ui::TCambio cambio(avisos);
    cambio.confirmarAdministrador = [] { return true; };
    QTimer::singleShot(0, [&] {
        EXPECT_TRUE(cambio.lblAnulada->text().isEmpty());
        QTest::keyClick(cambio.eddescuento, Qt::Key_F4);
        EXPECT_EQ(cambio.lblAnulada->text(), ui::TCambio::kFacturaAnulada);
        EXPECT_TRUE(cambio.windowTitle().contains(ui::TCambio::kFacturaAnulada));
        cambio.BtnCancelar->click();
    });
    cambio.cambio().llenar(Dinero::pesos(8000), Dinero(), Dinero(), Dinero::pesos(8000),
                           Dinero::pesos(8000));
    cambio.cobrar();
    // the next payment starts unmarked
    QTimer::singleShot(0, [&] {
        EXPECT_TRUE(cambio.lblAnulada->text().isEmpty());
        cambio.BtnCancelar->click();
    });
    cambio.cobrar();
}

TEST_F(VentanasAjustadasTest, BarraDeEstadoMenusYCalculadora) {
    ui::TPrincipalP principal;
    // what was done shows in the status bar
    ui::anunciar(QStringLiteral("Entrada registrada: placa ABC123, tique 1"));
    EXPECT_EQ(principal.statusBar()->currentMessage(),
              QStringLiteral("Entrada registrada: placa ABC123, tique 1"));
    // an item without its window says why; once bound it says what it opens
    QAction* marcas = principal.accion(QStringLiteral("Marcas"));
    EXPECT_EQ(marcas->toolTip(), ui::TPrincipalP::kNoDisponible);
    principal.abrirCon(QStringLiteral("Marcas"), [] {});
    EXPECT_EQ(marcas->toolTip(), QStringLiteral("Marcas"));
    // no calculator on the path: the operator is told
    QTemporaryDir vacia;
    const QByteArray ruta = qgetenv("PATH");
    qputenv("PATH", vacia.path().toLocal8Bit());
    EXPECT_TRUE(ui::calculadoraInstalada().isEmpty());
    QString texto;
    alAparecerCaja([&](QMessageBox& caja) { texto = caja.text(); });
    principal.accion(QStringLiteral("Calculadora"))->trigger();
    qputenv("PATH", ruta);
    EXPECT_TRUE(texto.startsWith(QStringLiteral("No hay una calculadora instalada")))
        << texto.toStdString();
}

} // namespace
