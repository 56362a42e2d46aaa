#include "FacturarDePrueba.h"

#include "Capturas.h"
#include "Hijos.h"

#include "impresora/SalidaImpresora.h"
#include "parking/ImpresionFacturacion.h"
#include "ui/core/Anuncio.h"
#include "ui/parking/TCambio.h"
#include "ui/parking/Tfacturar.h"

#include <QCheckBox>
#include <QFile>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>
#include <QTimer>

using namespace est;

namespace {
class FacturarTest : public pruebas::FacturarDePrueba {};
} // namespace

TEST_F(FacturarTest, CaminoCompletoDeUnVehiculo) {
    report::SalidaImpresora salida;
    ImpresionFacturacion impresion(global(), salida, carpeta_.path(), carpeta_.path());
    ui::ServiciosFacturacion s;
    s.imprimirTique = [&](const QString& verifi, const CamposFacturacion& c) {
        impresion.imprimirTique(verifi, c);
    };
    s.imprimirFactura = [&](const FacturaRegistrada& f, const DatosFacturaTexto& d) {
        impresion.imprimirFactura(f, d);
    };
    ui::Tfacturar ventana(global(), s);
    ASSERT_NO_FATAL_FAILURE(abrir(ventana));

    // The whole road on the keyboard: Return from the check box to "Aceptar", Return there.
    placa(ventana, "abc123");
    EXPECT_TRUE(ventana.BtnAceptar->isEnabled());
    EXPECT_TRUE(ventana.chkfsadc->isEnabled()); // outside: the service may be billed
    ASSERT_EQ(ventana.focusWidget(), ventana.chkfsadc);
    QTest::keyClick(ventana.chkfsadc, Qt::Key_Return);
    ASSERT_EQ(ventana.focusWidget(), ventana.BtnAceptar);
    QTest::keyClick(ventana.BtnAceptar, Qt::Key_Return);
    EXPECT_TRUE(impreso().contains("Tique No :  7286409015080000-01"));
    EXPECT_TRUE(ventana.Edplaca->text().isEmpty());

    reloj_.fijar(QDateTime(QDate(2024, 3, 15), QTime(10, 5)));
    placa(ventana, "ABC123");
    EXPECT_FALSE(ventana.chkfsadc->isEnabled()); // inside
    ASSERT_EQ(ventana.focusWidget(), ventana.BtnAceptar);
    QTest::keyClick(ventana.BtnAceptar, Qt::Key_Enter);
    EXPECT_TRUE(ventana.PnValor->isVisibleTo(&ventana));
    EXPECT_EQ(ventana.Lblvalortotal->text(), QStringLiteral("4,000.00"));
    EXPECT_EQ(ventana.Edhoraf->text(), QStringLiteral("10:05"));
    ASSERT_TRUE(ventana.Btnimprimir->isEnabled());

    // The payment dialog: no discount, 5,000 received, change 1,000, Return on "Aceptar".
    QTimer::singleShot(0, [&] {
        auto* cambio = ventana.dialogoCambio();
        ASSERT_TRUE(QTest::qWaitForWindowActive(cambio));
        QTest::keyClick(cambio->eddescuento, Qt::Key_Return);
        ASSERT_EQ(cambio->focusWidget(), cambio->Edvlrpagado);
        QTest::keyClick(cambio->Edvlrpagado, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(cambio->Edvlrpagado, QStringLiteral("5000"));
        QTest::keyClick(cambio->Edvlrpagado, Qt::Key_Return);
        EXPECT_EQ(cambio->lblcambio->text(), QStringLiteral("1,000.00"));
        ASSERT_EQ(cambio->focusWidget(), cambio->BtnAceptar);
        QTest::keyClick(cambio->BtnAceptar, Qt::Key_Return);
    });
    ASSERT_EQ(ventana.focusWidget(), ventana.Btnimprimir);
    QTest::keyClick(ventana.Btnimprimir, Qt::Key_Return);

    const auto fila = conexion().primera(QStringLiteral("SELECT CONS, TOTAL FROM HISTOMOV"));
    ASSERT_TRUE(fila);
    EXPECT_EQ(fila->texto(0), QStringLiteral("00001"));
    EXPECT_DOUBLE_EQ(fila->numero(QStringLiteral("TOTAL")), 4000);
    const QByteArray recibo = impreso();
    EXPECT_TRUE(recibo.contains("Fact. Venta: 00001")) << recibo.toStdString();
    EXPECT_TRUE(recibo.contains("Cambio       :")) << recibo.toStdString();
    EXPECT_TRUE(ventana.Edplaca->text().isEmpty());
    EXPECT_FALSE(conexion().primera(QStringLiteral("SELECT 1 FROM MOVIMIENTO")));
}

// Asked before printing, the entry's question repeats what its box covers in the window (plate,
// date and time, ticket); No registers the entry without printing.
TEST_F(FacturarTest, PreguntaDeImprimirLaEntradaDiceLaHora) {
    pruebas::grabarAjuste(global().ajustes(), QStringLiteral("GSolImpEnt"), QStringLiteral("0"));
    global().CargarValoresTrabajo();
    int tiques = 0;
    ui::ServiciosFacturacion s;
    s.imprimirTique = [&](const QString&, const CamposFacturacion&) { ++tiques; };
    ui::Tfacturar ventana(global(), s);
    ASSERT_NO_FATAL_FAILURE(abrir(ventana));
    reloj_.fijar(QDateTime(QDate(2024, 3, 15), QTime(8, 7)));
    avisos_.respuestas.enqueue(false);
    placa(ventana, "abc123");
    QTest::keyClick(ventana.focusWidget(), Qt::Key_Return); // "Facturar Servicio Adicional"
    QTest::keyClick(ventana.focusWidget(), Qt::Key_Return); // "Aceptar": the entry

    const auto estadia = conexion().primera(QStringLiteral("SELECT VERIFI FROM MOVIMIENTO"));
    ASSERT_TRUE(estadia);
    ASSERT_FALSE(avisos_.mensajes.isEmpty());
    EXPECT_EQ(avisos_.mensajes.last().tipo, QStringLiteral("confirmar"));
    EXPECT_EQ(avisos_.ultimo(), QStringLiteral("Entrada de ABC123: 15/03/2024 08:07\nTique Nº ") +
                                    estadia->texto(0) + QStringLiteral("\n\nDesea Imprimir ?"));
    EXPECT_EQ(tiques, 0);
    EXPECT_TRUE(ventana.Edplaca->text().isEmpty());
}

TEST_F(FacturarTest, CancelarElCobroNoEscribeNada) {
    ui::Tfacturar ventana(global(), {});
    ASSERT_NO_FATAL_FAILURE(abrir(ventana));
    placa(ventana, "ABC123");
    QTest::keyClick(ventana.BtnAceptar, Qt::Key_Return);
    reloj_.fijar(QDateTime(QDate(2024, 3, 15), QTime(9, 30)));
    placa(ventana, "ABC123");
    QTest::keyClick(ventana.BtnAceptar, Qt::Key_Return);
    QTimer::singleShot(0, [&] { ventana.dialogoCambio()->BtnCancelar->click(); });
    QTest::keyClick(ventana.Btnimprimir, Qt::Key_Return);
    EXPECT_FALSE(conexion().primera(QStringLiteral("SELECT 1 FROM HISTOMOV")));
    EXPECT_TRUE(conexion().primera(QStringLiteral("SELECT 1 FROM MOVIMIENTO")));

    // An unknown plate asks whether to create it; No leaves the plate for another try.
    placa(ventana, "ZZZ999");
    EXPECT_EQ(avisos_.mensajes.last().texto,
              QStringLiteral("Este Vehículo no existe en la Base de Datos.\rDesea Crearlo ?"));
    EXPECT_EQ(ventana.Edplaca->text(), QStringLiteral("ZZZ999"));
}

// The plate turns upper case as it is typed, the cursor staying at the end of what was typed.
TEST_F(FacturarTest, LaPlacaSeVeEnMayusculasAlTeclearla) {
    ui::Tfacturar ventana(global(), {});
    ASSERT_NO_FATAL_FAILURE(abrir(ventana));
    ventana.Edplaca->setFocus();
    QTest::keyClicks(ventana.Edplaca, QStringLiteral("abc1"));
    EXPECT_EQ(ventana.Edplaca->text(), QStringLiteral("ABC1"));
    QTest::keyClicks(ventana.Edplaca, QStringLiteral("2x"));
    EXPECT_EQ(ventana.Edplaca->text(), QStringLiteral("ABC12X"));
}

// The payment dialog opens with the discount selected (typing replaces its 0), shows what is
// left to pay once a discount is accepted, and draws the total, that amount and the change
// large and bold: 4,000 less 500 is 3,500; 5,000 received gives 1,500 back.
TEST_F(FacturarTest, ElCobroMuestraLoQueSePagaTrasElDescuento) {
    ui::TCambio d(avisos_);
    d.cambio().llenar(Dinero::centavos(336134), Dinero(), Dinero::centavos(63866),
                      Dinero::pesos(4000), Dinero::pesos(4000));
    QTimer::singleShot(0, &d, [&] {
        d.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&d));
        EXPECT_EQ(d.focusWidget(), d.eddescuento);
        EXPECT_EQ(d.eddescuento->selectedText(), QStringLiteral("0"));
        QTest::keyClicks(d.eddescuento, QStringLiteral("500"));
        QTest::keyClick(d.eddescuento, Qt::Key_Return);
        auto* aPagar = pruebas::hijo<QLabel>(d, "lblapagar");
        EXPECT_EQ(aPagar ? aPagar->text() : QString(), QStringLiteral("3,500.00"));
        QTest::keyClicks(d.Edvlrpagado, QStringLiteral("5000"));
        QTest::keyClick(d.Edvlrpagado, Qt::Key_Return);
        EXPECT_EQ(d.lblcambio->text(), QStringLiteral("1,500.00"));
        pruebas::capturar(d, QStringLiteral("24b-cambio"));
        const int letra = QFontInfo(d.font()).pixelSize();
        for (QLabel* monto : {d.Lblvalortotal, aPagar, d.lblcambio}) {
            if (!monto) {
                continue;
            }
            SCOPED_TRACE(monto->objectName().toStdString());
            EXPECT_TRUE(monto->font().bold());
            EXPECT_GT(QFontInfo(monto->font()).pixelSize(), letra);
        }
        d.BtnCancelar->click();
    });
    d.cobrar();
}

// A type billed by the minute: the window shows the minutes and the unit "M". The entry's
// seconds (its ticket code) and the exit's (the clock) count: 08:00:50 to 08:17:20 is 16
// minutes 30 seconds, 16 minutes charged, though the fields show 08:00 and 08:17.
TEST_F(FacturarTest, TipoPorMinutoMuestraLosMinutos) {
    conexion().ejecutar(
        QStringLiteral("UPDATE TIPOVEHI SET TIPOFACT = 'Minutos', TARIFMINUTO = 230"));
    ui::Tfacturar ventana(global(), {});
    ventana.show();
    reloj_.fijar(QDateTime(QDate(2024, 3, 15), QTime(8, 0, 50)));
    placa(ventana, "ABC123");
    QTest::mouseClick(ventana.BtnAceptar, Qt::LeftButton);
    reloj_.fijar(QDateTime(QDate(2024, 3, 15), QTime(8, 17, 20)));
    placa(ventana, "ABC123");
    QTest::mouseClick(ventana.BtnAceptar, Qt::LeftButton);
    EXPECT_EQ(ventana.Edhoraf->text(), QStringLiteral("08:17"));
    EXPECT_EQ(ventana.LbTime->text(), QStringLiteral("M"));
    EXPECT_EQ(ventana.lblhoras->text(), QStringLiteral("16"));
    EXPECT_EQ(ventana.lblhoravalor->text(), QStringLiteral("16"));
    EXPECT_EQ(ventana.lbltarifavalor->text(), QStringLiteral("230.00"));
    EXPECT_EQ(ventana.Lblvalortotal->text(), QStringLiteral("3,680.00"));
    EXPECT_EQ(ventana.EdTotHoras->text(), QStringLiteral("00:16"));
}

// A space typed with the plate reaches the check box the lookup has just focused: it does not
// tick the additional service. Once the box has been seen, Space ticks it.
TEST_F(FacturarTest, EspacioTrasLaBusquedaNoMarcaElServicio) {
    ui::Tfacturar ventana(global(), {});
    ASSERT_NO_FATAL_FAILURE(abrir(ventana));
    placa(ventana, "ABC123");
    ASSERT_EQ(ventana.focusWidget(), ventana.chkfsadc);
    QTest::keyClick(ventana.chkfsadc, Qt::Key_Space);
    EXPECT_FALSE(ventana.chkfsadc->isChecked());
    QTest::qWait(ui::Tfacturar::kEsperaServicioMs + 100);
    QTest::keyClick(ventana.chkfsadc, Qt::Key_Space);
    EXPECT_TRUE(ventana.chkfsadc->isChecked());
}

// A stay that cannot be priced (the service's price typed "1,500") leaves "Facturar" disabled
// and no amounts on screen, not those of the vehicle priced before it; once the price is fixed
// the stay is priced and can be billed.
TEST_F(FacturarTest, SinPrecioNoSeFacturaConLosMontosDeOtro) {
    conexion().ejecutar(QStringLiteral("INSERT INTO TIPOVEHI (CODTIPO, DESCRIP, TARIFA, TIPOFACT) "
                                       "VALUES ('02', 'CAMION', 5000, 'Horas')"));
    conexion().ejecutar(
        QStringLiteral("INSERT INTO VEHICULO (PLACA, TIPVEHID, MARCAID) SELECT 'TRK001', TIPVEHID, "
                       "(SELECT MIN(MARCAID) FROM MARCA) FROM TIPOVEHI WHERE CODTIPO = '02'"));
    global().ajustes().GrabarVarios(Ajuste::ValorServicioAdicional, QStringLiteral("1,500"));
    ui::Tfacturar ventana(global(), {});
    ventana.show();
    placa(ventana, "ABC123");
    QTest::mouseClick(ventana.BtnAceptar, Qt::LeftButton);
    placa(ventana, "TRK001");
    ventana.chkfsadc->setChecked(true);
    QTest::mouseClick(ventana.BtnAceptar, Qt::LeftButton);

    reloj_.fijar(QDateTime(QDate(2024, 3, 15), QTime(10, 0)));
    placa(ventana, "ABC123");
    QTest::mouseClick(ventana.BtnAceptar, Qt::LeftButton);
    EXPECT_EQ(ventana.Lblvalortotal->text(), QStringLiteral("4,000.00"));
    EXPECT_TRUE(ventana.Btnimprimir->isEnabled());

    placa(ventana, "TRK001");
    QTest::mouseClick(ventana.BtnAceptar, Qt::LeftButton);
    EXPECT_FALSE(ventana.Btnimprimir->isEnabled());
    EXPECT_TRUE(ventana.Lblvalortotal->text().isEmpty());
    EXPECT_TRUE(ventana.lblsubtotal->text().isEmpty());
    QTest::mouseClick(ventana.Btnimprimir, Qt::LeftButton);
    EXPECT_FALSE(conexion().primera(QStringLiteral("SELECT 1 FROM HISTOMOV")));

    global().ajustes().GrabarVarios(Ajuste::ValorServicioAdicional, QStringLiteral("1500"));
    placa(ventana, "TRK001");
    QTest::mouseClick(ventana.BtnAceptar, Qt::LeftButton);
    EXPECT_TRUE(ventana.Btnimprimir->isEnabled());
    EXPECT_EQ(ventana.Lblvalortotal->text(), QStringLiteral("11,500.00")); // 2 h + 1,500
}

// The payment dialog gives one result whichever way its fields are left: a discount of 500 on
// a stay of 4,000 and 5,000 received store TOTAL 3,500, DESCU 500 and give 1,500 of change by
// Return, Tab, the mouse, "Aceptar" straight from the field and F4 (refused) on the way.
TEST_F(FacturarTest, ElCobroDaLoMismoPorCualquierCamino) {
    enum class Camino { Retorno, Tabulador, Raton, AceptarDesdeElCampo, F4 };
    const struct {
        const char* nombre;
        Camino camino;
    } caminos[] = {{"Return", Camino::Retorno},
                   {"Tab", Camino::Tabulador},
                   {"ratón", Camino::Raton},
                   {"Aceptar desde el campo", Camino::AceptarDesdeElCampo},
                   {"F4", Camino::F4}};
    ui::Tfacturar ventana(global(), {});
    ventana.show();
    QStatusBar barra; // where the main window says what was done
    ui::fijarBarraDeAnuncios(&barra);
    int hora = 8;
    for (const auto& c : caminos) {
        SCOPED_TRACE(c.nombre);
        conexion().ejecutar(QStringLiteral("DELETE FROM HISTOMOV"));
        reloj_.fijar(QDateTime(QDate(2024, 3, 15), QTime(hora, 0)));
        placa(ventana, "ABC123");
        QTest::mouseClick(ventana.BtnAceptar, Qt::LeftButton);
        reloj_.fijar(QDateTime(QDate(2024, 3, 15), QTime(hora + 2, 0)));
        hora += 2;
        placa(ventana, "ABC123");
        QTest::mouseClick(ventana.BtnAceptar, Qt::LeftButton);
        ASSERT_EQ(ventana.Lblvalortotal->text(), QStringLiteral("4,000.00"));

        QString cambio;
        QTimer::singleShot(0, [&] {
            auto* d = ventana.dialogoCambio();
            d->activateWindow();
            d->confirmarAdministrador = [] { return false; };
            d->eddescuento->setFocus();
            d->eddescuento->selectAll();
            QTest::keyClicks(d->eddescuento, QStringLiteral("500"));
            const auto recibir = [&] {
                d->Edvlrpagado->selectAll();
                QTest::keyClicks(d->Edvlrpagado, QStringLiteral("5000"));
            };
            switch (c.camino) {
            case Camino::Retorno:
            case Camino::Tabulador: {
                const auto tecla = c.camino == Camino::Retorno ? Qt::Key_Return : Qt::Key_Tab;
                QTest::keyClick(d->eddescuento, tecla);
                recibir();
                QTest::keyClick(d->Edvlrpagado, tecla);
                break;
            }
            case Camino::Raton: // each field left by clicking another one
                QTest::mouseClick(d->Edvlrpagado, Qt::LeftButton);
                d->Edvlrpagado->setFocus(Qt::MouseFocusReason);
                recibir();
                QTest::mouseClick(d->eddescuento, Qt::LeftButton);
                d->eddescuento->setFocus(Qt::MouseFocusReason);
                break;
            case Camino::AceptarDesdeElCampo: // "Aceptar" clicked with the field still focused
                QTest::keyClick(d->eddescuento, Qt::Key_Tab);
                recibir();
                break;
            case Camino::F4:
                QTest::keyClick(d->eddescuento, Qt::Key_F4);
                d->Edvlrpagado->setFocus(Qt::MouseFocusReason);
                recibir();
                QTest::keyClick(d->Edvlrpagado, Qt::Key_F4);
                break;
            }
            if (c.camino == Camino::AceptarDesdeElCampo) {
                d->BtnAceptar->click(); // the focus never leaves the field
            } else {
                // A click on "Aceptar" takes the focus first.
                d->BtnAceptar->setFocus(Qt::MouseFocusReason);
                QTest::mouseClick(d->BtnAceptar, Qt::LeftButton);
            }
            cambio = d->lblcambio->text();
        });
        QTest::mouseClick(ventana.Btnimprimir, Qt::LeftButton);

        const auto fila =
            conexion().primera(QStringLiteral("SELECT TOTAL, DESCU, HORAS, SUBTOTALART, IVAART "
                                              "FROM HISTOMOV"));
        if (!fila) {
            ADD_FAILURE() << "no invoice";
            continue;
        }
        EXPECT_DOUBLE_EQ(fila->numero(QStringLiteral("TOTAL")), 4000 - 500);
        EXPECT_DOUBLE_EQ(fila->numero(QStringLiteral("DESCU")), 500);
        EXPECT_EQ(fila->entero(QStringLiteral("HORAS")), 2);
        EXPECT_DOUBLE_EQ(fila->numero(QStringLiteral("SUBTOTALART")) * 2 +
                             fila->numero(QStringLiteral("IVAART")) * 2 - 500,
                         3500);
        EXPECT_EQ(cambio, QStringLiteral("1,500.00"));
        // The feedback names the amount charged: 4,000 less the 500 discount.
        EXPECT_TRUE(barra.currentMessage().endsWith(QStringLiteral(" por $3,500.00")))
            << barra.currentMessage().toStdString();
    }
    ui::fijarBarraDeAnuncios(nullptr);
}

// A stay longer than GMAXDIASESTADIA (two days here) is priced only once the cashier asks for
// an administrator and the administrator's password is given; otherwise nothing can be billed.
// 15/03 08:00 to 18/03 09:00 is 73 hours at 2,000.
TEST_F(FacturarTest, EstadiaLargaConAutorizacionDelAdministrador) {
    pruebas::grabarAjuste(global().ajustes(), QStringLiteral("GMAXDIASESTADIA"),
                          QStringLiteral("2"));
    struct Caso {
        const char* nombre;
        bool pide, clave;
        const char* total;
    };
    const Caso casos[] = {
        {"autorizada", true, true, "146,000.00"},
        {"sin pedirla", false, true, ""},
        {"clave errada", true, false, ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        conexion().ejecutar(QStringLiteral("DELETE FROM MOVIMIENTO"));
        ui::ServiciosFacturacion s;
        s.confirmarAdministrador = [&] { return c.clave; };
        ui::Tfacturar ventana(global(), s);
        ventana.show();
        reloj_.fijar(QDateTime(QDate(2024, 3, 15), QTime(8, 0)));
        placa(ventana, "ABC123");
        QTest::mouseClick(ventana.BtnAceptar, Qt::LeftButton);
        reloj_.fijar(QDateTime(QDate(2024, 3, 18), QTime(9, 0)));
        avisos_.respuestas.clear();
        avisos_.respuestas.enqueue(c.pide);
        placa(ventana, "ABC123");
        QTest::mouseClick(ventana.BtnAceptar, Qt::LeftButton);
        EXPECT_EQ(ventana.Lblvalortotal->text(), QString::fromLatin1(c.total));
        EXPECT_EQ(ventana.Btnimprimir->isEnabled(), c.pide && c.clave);
    }
}
