#include "AplicacionDePrueba.h"
#include "BaseDePrueba.h"
#include "DiaDePrueba.h"
#include "Hijos.h"

#include "app/MenuEstadias.h"
#include "core/arranque/FronteraErrores.h"
#include "core/comun/Lib.h"
#include "core/reglas/TDatosPar.h"
#include "ui/core/TPrincipalP.h"
#include "ui/parking/THistorico.h"
#include "ui/parking/VentanasCatalogo.h"
#include "ui/report/SalidaVentana.h"

#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScrollArea>
#include <QTableView>
#include <QTest>

using namespace est;
using pruebas::hijo;

namespace {

// The main window with the history opened inside it at start-up, on a day in use.
class DiaEnUsoTest : public pruebas::BaseDePrueba {
protected:
    void SetUp() override {
        pruebas::aplicacion();
        BaseDePrueba::SetUp();
        dia_ = pruebas::sembrarDia(global(), reloj_, QDate(2024, 3, 15));
        datos_ = std::make_unique<TDatosPar>(global(), ruta(SecretoPortal::kArchivoLlave));
        ventanas_ = std::make_unique<ui::VentanasCatalogo>(*datos_, nullptr);
        principal_ = std::make_unique<ui::TPrincipalP>();
        principal_->fijarGlobal(&global());
        conectarEstadias(*principal_, *datos_, *ventanas_, salida_);
        principal_->show();
        const auto hijas = principal_->area()->subWindowList();
        ASSERT_EQ(hijas.size(), 1);
        historico_ = qobject_cast<ui::THistorico*>(hijas[0]->widget());
        ASSERT_TRUE(historico_);
    }
    void TearDown() override {
        pruebas::aplicacion().fijarFrontera(nullptr);
        principal_.reset();
        ventanas_.reset();
        datos_.reset();
        BaseDePrueba::TearDown();
    }

    void buscar(const QString& texto) {
        auto* caja = hijo<QLineEdit>(*historico_, "EdBuscar");
        caja->setFocus();
        caja->setText(texto);
        QTest::keyClick(caja, Qt::Key_Return);
    }

    pruebas::DiaSembrado dia_;
    ui::SalidaVentana salida_;
    std::unique_ptr<TDatosPar> datos_;
    std::unique_ptr<ui::VentanasCatalogo> ventanas_;
    std::unique_ptr<ui::TPrincipalP> principal_;
    ui::THistorico* historico_ = nullptr;
};

// Every invoice of the day (plain, discounted, annulled, zero-value, accepted by DIAN) shows
// every detail field, on opening and after a search for every invoice ("*").
TEST_F(DiaEnUsoTest, HistoricoDelDiaMuestraTodoElDetalle) {
    auto revisar = [&](int filasEsperadas) {
        ASSERT_EQ(historico_->modelo()->rowCount(), filasEsperadas);
        auto* grilla = hijo<QTableView>(*historico_, "DBGdDatos");
        const auto* vehiculo = hijo<QLabel>(*historico_, "lblVehiculo");
        const auto* cajeroEntrada = hijo<QLabel>(*historico_, "lblCajeroEntrada");
        const auto* cajeroSalida = hijo<QLabel>(*historico_, "lblCajeroSalida");
        ASSERT_TRUE(grilla && vehiculo && cajeroEntrada && cajeroSalida);
        for (int i = 0; i < filasEsperadas; ++i) {
            SCOPED_TRACE(i);
            grilla->setCurrentIndex(historico_->modelo()->index(i, 0));
            if (historico_->vistaLista()) {
                historico_->btnListaClick();
            }
            const auto* fila = historico_->filaActual();
            if (!fila) {
                ADD_FAILURE() << "no current row";
                continue;
            }
            SCOPED_TRACE(fila->texto(QStringLiteral("CODPREFIJO")).toStdString() + "-" +
                         fila->texto(QStringLiteral("CONS")).toStdString());
            for (const char* columna :
                 {"CONS", "CODPREFIJO", "VERIFI", "PLACA", "FECHAINI", "HORAINI", "FECHAFIN",
                  "HORAFIN", "VRTARIFA", "TOTADICIONAL", "RECARGO", "HORAS", "SUBTOTAL", "IVA",
                  "DESCU", "TOTAL"}) {
                auto* campo = qobject_cast<QLineEdit*>(historico_->campo(QLatin1String(columna)));
                EXPECT_TRUE(campo) << columna;
                EXPECT_FALSE(campo && campo->text().isEmpty()) << columna;
            }
            EXPECT_TRUE(vehiculo->text().contains(QStringLiteral("JOSÉ NÚÑEZ")));
            EXPECT_FALSE(cajeroEntrada->text().isEmpty());
            EXPECT_FALSE(cajeroSalida->text().isEmpty());
            historico_->btnListaClick();
        }
    };
    // Four "FE" invoices and one of the "00" series, of the operating day.
    revisar(dia_.facturasFE + dia_.facturasCero);
    buscar(QStringLiteral("*"));
    revisar(dia_.facturasFE + dia_.facturasCero);

    // The discounted invoice, by hand: 2 hours at 2,000 pesos, 500 off, no VAT.
    buscar(QStringLiteral("FE00003"));
    ASSERT_EQ(historico_->modelo()->rowCount(), 1);
    historico_->btnListaClick();
    const std::pair<const char*, double> esperado[] = {
        {"VRTARIFA", 2000}, {"HORAS", 2}, {"SUBTOTAL", 4000}, {"DESCU", 500}, {"TOTAL", 3500}};
    for (const auto& [columna, valor] : esperado) {
        EXPECT_DOUBLE_EQ(
            lib::LeerNumero(
                qobject_cast<QLineEdit*>(historico_->campo(QLatin1String(columna)))->text()),
            valor)
            << columna;
    }
}

// The connection is ended from another attachment while the history is open. The next search
// reaches the database and fails; the failure stops at the program's error boundary: the
// operator is told and offered to reconnect, and the window stays.
TEST_F(DiaEnUsoTest, ConexionPerdidaConVentanaAbiertaSeAvisaYOfreceReconectar) {
    FronteraErrores frontera(avisos_);
    int reconexiones = 0;
    frontera.fijarReconexion([&](QString&) { return ++reconexiones > 0; });
    pruebas::aplicacion().fijarFrontera(&frontera);

    otraConexion()->ejecutar(QStringLiteral(
        "DELETE FROM MON$ATTACHMENTS WHERE MON$ATTACHMENT_ID <> CURRENT_CONNECTION"));
    avisos_.mensajes.clear();
    avisos_.respuestas.enqueue(true);
    buscar(QStringLiteral("*"));
    ASSERT_EQ(avisos_.mensajes.size(), 1);
    EXPECT_EQ(avisos_.mensajes[0].tipo, QStringLiteral("confirmar"));
    EXPECT_TRUE(avisos_.mensajes[0].texto.startsWith(
        QStringLiteral("Se perdió la conexión con la base de datos")));
    EXPECT_EQ(reconexiones, 1);
    EXPECT_TRUE(historico_->isVisible());
    EXPECT_TRUE(principal_->isVisible());
}

} // namespace
