#include "Capturas.h"
#include "FacturarDePrueba.h"

#include "core/arranque/FronteraErrores.h"
#include "impresora/SalidaImpresora.h"
#include "parking/EnvioElectronico.h"
#include "parking/ImpresionFacturacion.h"
#include "ui/core/Anuncio.h"
#include "ui/core/AvisosVentana.h"
#include "ui/core/TPrincipalP.h"
#include "ui/parking/TCambio.h"
#include "ui/parking/Tfacturar.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>
#include <QTimer>

using namespace est;

namespace {

// The billing window's fixture, with the error boundary let go after each test.
class CarrilSalidaTest : public pruebas::FacturarDePrueba {
protected:
    void TearDown() override {
        pruebas::aplicacion().fijarFrontera(nullptr);
        BaseDePrueba::TearDown();
    }

    // The car entered at 08:00 and the window shows its exit at 10:05.
    void salidaPreparada(ui::Tfacturar& v) {
        placa(v, "ABC123");
        QTest::keyClick(v.focusWidget(), Qt::Key_Return); // "Facturar Servicio Adicional"
        QTest::keyClick(v.focusWidget(), Qt::Key_Return); // "Aceptar": the entry
        reloj_.fijar(QDateTime(QDate(2024, 3, 15), QTime(10, 5)));
        placa(v, "ABC123");
        QTest::keyClick(v.focusWidget(), Qt::Key_Return); // "Aceptar": the price
    }
    // With ESTACIONADERO_CAPTURAS naming a folder, each step of the lane is saved there as a
    // picture of the window in front ("S-3.png": confirmations in the bar, after 3 keys).
    static void capturar(QWidget* ventana, const char* caso, int teclas) {
        pruebas::capturar(*ventana, QStringLiteral("carril-%1-%2")
                                        .arg(QLatin1String(caso))
                                        .arg(teclas, 2, 10, QLatin1Char('0')));
    }
    qlonglong facturas() {
        return conexion()
            .primera(QStringLiteral("SELECT COUNT(*) FROM HISTOMOV"))
            ->entero(QStringLiteral("COUNT"));
    }
};

// The electronic sending as the service accepts it: the invoice gets its CUFE and the operator
// is told, as a confirmation that needs no answer.
struct FelQueConfirma : FacturaElectronica {
    TGlobalPar* global = nullptr;
    bool GenerarJsonFEL(long long hmovid) override {
        global->conexion().ejecutar(
            QStringLiteral("UPDATE HISTOMOV SET CUFE = 'cufe-prueba' WHERE HMOVID = ?"), {hmovid});
        global->avisos().constancia(QStringLiteral("Documento Transmitido Con Exito !!! "));
        return true;
    }
    void jsonVentas(long long) override {}
};

// Counts the modal windows that open (message boxes and dialogs), other than `aparte`.
class ContadorDeCajas : public QObject {
public:
    explicit ContadorDeCajas(const QWidget* aparte) : aparte_(aparte) {
        qApp->installEventFilter(this);
    }
    ~ContadorDeCajas() override { qApp->removeEventFilter(this); }
    int cajas = 0;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override {
        auto* w = qobject_cast<QWidget*>(objeto);
        if (evento->type() == QEvent::Show && w && w->isWindow() && w != aparte_ &&
            w->windowModality() != Qt::NonModal) {
            ++cajas;
        }
        return false;
    }

private:
    const QWidget* aparte_;
};

} // namespace

// With the dates editable, a wrong exit time gets one warning, keeps the focus and is never
// invoiced; once corrected the exit is priced and "Facturar" takes the focus.
TEST_F(CarrilSalidaTest, HoraDeSalidaImposibleVuelveAlCampoYNoSeFactura) {
    global().ajustes().GrabarVarios(Ajuste::ModificaFechaHora, QStringLiteral("S"));
    ui::Tfacturar ventana(global(), {});
    ASSERT_NO_FATAL_FAILURE(abrir(ventana));
    salidaPreparada(ventana);
    ASSERT_FALSE(ventana.Edhoraf->isReadOnly());

    avisos_.mensajes.clear();
    ventana.Edhoraf->setFocus();
    ventana.Edhoraf->setText(QStringLiteral("25:99"));
    QTest::keyClick(ventana.Edhoraf, Qt::Key_Return);
    ASSERT_EQ(avisos_.mensajes.size(), 1);
    EXPECT_EQ(avisos_.mensajes[0].texto, QStringLiteral("Debe digitar un Formato de Hora Válido"));
    EXPECT_EQ(ventana.focusWidget(), ventana.Edhoraf);
    EXPECT_FALSE(ventana.Edhoraf->isReadOnly());
    EXPECT_FALSE(ventana.Btnimprimir->isEnabled());
    QTest::keyClick(ventana.Btnimprimir, Qt::Key_Return);
    EXPECT_EQ(facturas(), 0);

    ventana.Edhoraf->setText(QStringLiteral("10:05"));
    QTest::keyClick(ventana.Edhoraf, Qt::Key_Return);
    EXPECT_EQ(avisos_.mensajes.size(), 1);
    EXPECT_EQ(ventana.focusWidget(), ventana.Btnimprimir);
    EXPECT_TRUE(ventana.Btnimprimir->isEnabled());
    EXPECT_EQ(ventana.Lblvalortotal->text(), QStringLiteral("4,000.00")); // 2 h 5 min: 2 hours
}

// The connection is cut while billing is open: the next plate's lookup fails and the failure
// reaches the program's boundary, which offers to reconnect (no box with the engine's text
// first), and the window stays.
TEST_F(CarrilSalidaTest, ConexionPerdidaEnFacturacionLlegaALaFrontera) {
    FronteraErrores frontera(avisos_);
    int reconexiones = 0;
    frontera.fijarReconexion([&](QString&) { return ++reconexiones > 0; });
    bool cerrado = false;
    frontera.fijarCierre([&] { cerrado = true; });
    pruebas::aplicacion().fijarFrontera(&frontera);
    ui::Tfacturar ventana(global(), {});
    ASSERT_NO_FATAL_FAILURE(abrir(ventana));

    otraConexion()->ejecutar(QStringLiteral(
        "DELETE FROM MON$ATTACHMENTS WHERE MON$ATTACHMENT_ID <> CURRENT_CONNECTION"));
    avisos_.mensajes.clear();
    avisos_.respuestas.enqueue(true); // "Reconectar"
    placa(ventana, "ABC123");
    ASSERT_EQ(avisos_.mensajes.size(), 1);
    EXPECT_EQ(avisos_.mensajes[0].tipo, QStringLiteral("confirmar"));
    EXPECT_TRUE(avisos_.mensajes[0].texto.startsWith(
        QStringLiteral("Se perdió la conexión con la base de datos")));
    EXPECT_EQ(reconexiones, 1);
    EXPECT_FALSE(cerrado);
    EXPECT_TRUE(ventana.isVisible());
}

// Escape, Return or closing the box on a two-way choice take the first action; only the
// second button takes the other.
TEST_F(CarrilSalidaTest, EscapeEnUnaEleccionNuncaTomaLaSegunda) {
    ui::AvisosVentana avisos;
    const struct {
        const char* caso;
        std::function<void(QMessageBox&)> responder;
        bool primera;
    } casos[] = {
        {"Escape", [](QMessageBox& m) { QTest::keyClick(&m, Qt::Key_Escape); }, true},
        {"Return", [](QMessageBox& m) { QTest::keyClick(&m, Qt::Key_Return); }, true},
        {"cerrar", [](QMessageBox& m) { m.close(); }, true},
        {"segundo botón", [](QMessageBox& m) { m.buttons().at(1)->click(); }, false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        QTimer::singleShot(0, [&] {
            auto* caja = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_TRUE(caja);
            c.responder(*caja);
        });
        EXPECT_EQ(avisos.elegir(QStringLiteral("¿Qué hago?"), {}, QStringLiteral("&Reconectar"),
                                QStringLiteral("&Cerrar el programa")),
                  c.primera);
    }
}

// The exit lane as a cashier drives it, every key counted: F2 on the main window opens billing,
// the plate is typed, then Return on whatever has the focus (the price, "Facturar", the payment
// dialog's discount, amount received and "Aceptar", and any box that opens) until the receipt
// is printed and the plate field is ready for the next car. With confirmations in the status
// bar an exact-cash exit with printing and electronic invoicing takes at most 8 keys besides the
// plate and opens one modal box (the payment dialog); as installed (boxes for confirmations),
// the document sent is one more box and one more key.
TEST_F(CarrilSalidaTest, SalidaEnEfectivoExactoEnPocasTeclas) {
    struct Caso {
        const char* configuracion;
        const char* enBarra;
        int maxTeclas;
        int cajas;
    };
    const Caso casos[] = {{"confirmaciones en la barra", "S", 8, 1},
                          {"como se instala", "N", 9, 2}};
    int hora = 8;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.configuracion);
        ui::AvisosVentana avisos;
        TGlobalPar global(otraConexion(), avisos, reloj_);
        avisos.fijarConstanciasEnBarra(
            [&global] { return global.ajustes().get(Ajuste::ConstanciasEnBarra); });
        auto& a = global.ajustes();
        a.GrabarVarios(Ajuste::ConstanciasEnBarra, QLatin1String(c.enBarra));
        a.GrabarVarios(Ajuste::ManejaFel, QStringLiteral("S"));
        a.GrabarVarios(Ajuste::EnviaFelAlFacturar, QStringLiteral("S"));
        a.GrabarVarios(Ajuste::DireccionFel, QStringLiteral("https://fel.prueba"));
        a.GrabarVarios(Ajuste::TipoReporte, QStringLiteral("1"));
        a.GrabarVarios(Ajuste::PuertoImpresora, ruta(QStringLiteral("impresora.prn")));
        global.sesion().CajeroActual = global_->sesion().CajeroActual;
        global.CargarValoresTrabajo();

        // The car entered two hours before.
        reloj_.fijar(QDateTime(QDate(2024, 3, 15), QTime(hora, 0)));
        Facturacion entrada(global);
        entrada.RegistrarEntrada(entrada.BuscarPlaca(QStringLiteral("ABC123")).vehiculo->vehid,
                                 false);
        reloj_.fijar(QDateTime(QDate(2024, 3, 15), QTime(hora + 2, 0)));
        hora += 3;

        report::SalidaImpresora salida;
        ImpresionFacturacion impresion(global, salida, carpeta_.path(), carpeta_.path());
        FelQueConfirma fel;
        fel.global = &global;
        ui::ServiciosFacturacion servicios;
        servicios.imprimirFactura = [&](const FacturaRegistrada& f, const DatosFacturaTexto& d) {
            impresion.imprimirFactura(f, d);
        };
        servicios.despuesDeFacturar = [&](const FacturaRegistrada& f) {
            EnviarDespuesDeFacturar(global, fel, f);
        };
        ui::Tfacturar ventana(global, servicios);
        ui::TPrincipalP principal;
        principal.abrirCon(QStringLiteral("Facturación Diaria"), [&] { ventana.exec(); });
        avisos.fijarPadre(&principal);
        ASSERT_NO_FATAL_FAILURE(abrir(principal));
        QFile::remove(carpeta_.filePath(QStringLiteral("Impreso.txt")));

        ContadorDeCajas contador(&ventana);
        int teclas = 0;
        bool placaEscrita = false, terminado = false;
        const QDeadlineTimer limite(60000);
        std::function<void()> paso = [&] {
            QWidget* frente = QApplication::activeModalWidget();
            if (limite.hasExpired()) {
                ADD_FAILURE() << "the lane did not end";
                if (frente) {
                    frente->close();
                }
                QTimer::singleShot(0, paso);
                return;
            }
            if (frente == &ventana && facturas() > 0 && ventana.focusWidget() == ventana.Edplaca) {
                capturar(frente, c.enBarra, teclas);
                terminado = true;
                ventana.reject(); // the lane is over: the window would stay for the next car
                return;
            }
            // The next key goes to the window in front once it has the keyboard (a window that
            // a closed dialog leaves behind is given it back, as a window system would).
            if (!frente || QApplication::activeWindow() != frente) {
                if (frente) {
                    frente->activateWindow();
                }
                QTimer::singleShot(1, paso);
                return;
            }
            QWidget* foco = frente->focusWidget() ? frente->focusWidget() : frente;
            capturar(frente, c.enBarra, teclas);
            QTimer::singleShot(0, paso);
            if (frente == &ventana && !placaEscrita) {
                placaEscrita = true;
                QTest::keyClicks(foco, QStringLiteral("ABC123")); // the plate is not counted
                QTest::keyClick(foco, Qt::Key_Return);
                ++teclas;
                return;
            }
            ++teclas;
            QTest::keyClick(foco, Qt::Key_Return);
        };
        QTimer::singleShot(0, paso);
        ++teclas;
        QTest::keyClick(&principal, Qt::Key_F2);

        EXPECT_TRUE(terminado);
        EXPECT_LE(teclas, c.maxTeclas);
        EXPECT_EQ(contador.cajas, c.cajas);
        QFile recibo(carpeta_.filePath(QStringLiteral("Impreso.txt")));
        ASSERT_TRUE(recibo.open(QIODevice::ReadOnly));
        EXPECT_TRUE(recibo.readAll().contains("Fact. Venta"));
        if (*c.enBarra == 'S') {
            EXPECT_TRUE(ventana.barraEstado->currentMessage().contains(
                QStringLiteral("Documento Transmitido Con Exito")))
                << ventana.barraEstado->currentMessage().toStdString();
        }
        RecordProperty(c.configuracion, std::to_string(teclas) + " teclas, " +
                                            std::to_string(contador.cajas) + " cajas");
        std::printf("carril (%s): %d teclas, %d cajas\n", c.configuracion, teclas, contador.cajas);
        conexion().ejecutar(QStringLiteral("DELETE FROM HISTOMOV"));
    }
}
