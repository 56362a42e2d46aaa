#include "AjustesPorClave.h"
#include "BaseDePrueba.h"
#include "CasosTarifa.h"

#include "parking/Tarifa.h"

using namespace est;

namespace {

// Rates of the test vehicle types: hour 2000, quarters 600/1100/1500.
class TarifaTest : public pruebas::BaseDePrueba {
protected:
    void SetUp() override {
        BaseDePrueba::SetUp();
        for (const char* tipo : {"HO", "CU"}) {
            conexion().ejecutar(
                QStringLiteral("INSERT INTO TIPOVEHI (CODTIPO, DESCRIP, TARIFA, TARIFCUARTA, "
                               "TARIF2CUARTO, TARIF3CUARTO, TIPOFACT) VALUES (?, ?, 2000, 600, "
                               "1100, 1500, ?)"),
                {QString::fromLatin1(tipo), QString::fromLatin1(tipo),
                 QString::fromLatin1(tipo[0] == 'H' ? "Horas" : "Cuartos")});
        }
    }

    ResultadoTarifa liquidar(const char* tipo, int minutos, bool adicional = false,
                             bool largaAutorizada = false) {
        const QDateTime entrada(QDate(2024, 3, 15), QTime(8, 0));
        const QDateTime salida = entrada.addSecs(minutos * 60);
        DatosEstadia e;
        e.fechaEntrada = entrada.toString(QStringLiteral("dd/MM/yyyy"));
        e.horaEntrada = entrada.toString(QStringLiteral("HH:mm"));
        e.fechaSalida = salida.toString(QStringLiteral("dd/MM/yyyy"));
        e.horaSalida = salida.toString(QStringLiteral("HH:mm"));
        e.entradaGuardada = entrada;
        e.facseradi = adicional;
        e.estadiaLargaAutorizada = largaAutorizada;
        e.codtipo = QString::fromLatin1(tipo);
        e.tipofact =
            e.codtipo == QLatin1String("HO") ? QStringLiteral("Horas") : QStringLiteral("Cuartos");
        Tarifa tarifa(conexion(), global().ajustes(), avisos_);
        return tarifa.CalcularTarifa(e);
    }

    void fijar(const char* clave, const char* valor) {
        est::pruebas::grabarAjuste(global().ajustes(), QString::fromLatin1(clave),
                                   QString::fromLatin1(valor));
    }
};

} // namespace

TEST_F(TarifaTest, ModosDeCobro) {
    for (const auto& c : pruebas::kModosDeCobro) {
        fijar("GFactFrac", c.modo);
        fijar("GTiempoMin", c.tiempoMin);
        const auto r = liquidar(c.tipo, c.minutos);
        const std::string donde = std::string(c.modo) + c.tipo + " " + std::to_string(c.minutos);
        EXPECT_TRUE(r.calculada) << donde;
        EXPECT_DOUBLE_EQ(r.liquidacion.VlrSubtotal.aDouble(), c.subtotal) << donde;
        EXPECT_DOUBLE_EQ(r.liquidacion.VlrTotal.aDouble(), c.subtotal) << donde;
        EXPECT_EQ(r.textos.unidad, QString::fromLatin1(c.unidad)) << donde;
        EXPECT_EQ(r.textos.unidadesCobradas, QString::fromLatin1(c.cantidad)) << donde;
        EXPECT_EQ(r.textos.recargo, QString::fromLatin1(c.recargo)) << donde;
    }
    EXPECT_TRUE(avisos_.mensajes.isEmpty());
}

TEST_F(TarifaTest, IvaIncluidoYDesglose) {
    fijar("GTiporegimen", "1");
    fijar("GPrecInclIVA", "S");
    fijar("GPorciva", "19");
    conexion().ejecutar(QStringLiteral("UPDATE TIPOVEHI SET TARIFA = 11900"));
    const auto r = liquidar("HO", 60);
    ASSERT_TRUE(r.calculada);
    EXPECT_DOUBLE_EQ(r.liquidacion.VlrSubtotal.aDouble(), 10000);
    EXPECT_NEAR(r.liquidacion.VlrIva.aDouble(), 1900, 1e-6);
    EXPECT_DOUBLE_EQ(r.liquidacion.VlrTotal.aDouble(), 11900);
    EXPECT_EQ(r.textos.total, QStringLiteral("11,900.00"));
    EXPECT_EQ(r.textos.subtotal, QStringLiteral("10,000.00"));
    EXPECT_EQ(r.textos.totalIva, QStringLiteral("1,900.00"));
    EXPECT_EQ(r.textos.iva, QStringLiteral("19.00"));
    EXPECT_EQ(r.textos.tarifa, QStringLiteral("11,900.00"));
}

TEST_F(TarifaTest, RegimenNoResponsableConDesgloseYServicioAdicional) {
    fijar("GTiporegimen", "0");
    fijar("GPorciva", "19");
    fijar("GVlrServAdc", "1000");
    const auto r = liquidar("HO", 60, true);
    ASSERT_TRUE(r.calculada);
    EXPECT_DOUBLE_EQ(r.liquidacion.VlrIva.aDouble(), 0);
    EXPECT_EQ(r.textos.iva, QStringLiteral("0.00"));
    EXPECT_DOUBLE_EQ(r.liquidacion.VlrServAdic.aDouble(), 1000);
    EXPECT_DOUBLE_EQ(r.liquidacion.VlrTotal.aDouble(), 3000);
    EXPECT_EQ(r.textos.servicioAdicional, QStringLiteral("1,000.00"));
    // no VAT charged, none in the lines: they add up to the total
    EXPECT_EQ(r.textos.subtotal, QStringLiteral("3,000.00"));
    EXPECT_EQ(r.textos.totalIva, QStringLiteral("0.00"));
}

// The total shown is the one charged: the lines as stored, the additional service with its VAT.
// Two hours at 1,400 + 19 % and a service of 1,000 + 19 %: bases 2,800 + 1,000, VAT 532 + 190.
TEST_F(TarifaTest, ServicioAdicionalConIvaAgregadoEnElTotal) {
    fijar("GTiporegimen", "1");
    fijar("GPrecInclIVA", "N");
    fijar("GPorciva", "19");
    fijar("GVlrServAdc", "1000");
    conexion().ejecutar(QStringLiteral("UPDATE TIPOVEHI SET TARIFA = 1400"));
    const auto r = liquidar("HO", 120, true);
    ASSERT_TRUE(r.calculada);
    EXPECT_EQ(r.cifras.subtotal, Dinero::pesos(3800));
    EXPECT_EQ(r.cifras.iva, Dinero::pesos(722));
    EXPECT_EQ(r.cifras.lineaAdicional.iva, Dinero::pesos(190));
    EXPECT_DOUBLE_EQ(r.liquidacion.VlrTotal.aDouble(), 4522);
    EXPECT_EQ(r.textos.total, QStringLiteral("4,522.00"));
}

TEST_F(TarifaTest, TotalAlParYMensajes) {
    conexion().ejecutar(QStringLiteral("UPDATE TIPOVEHI SET TARIFA = 10000.5"));
    EXPECT_DOUBLE_EQ(liquidar("HO", 60).liquidacion.VlrTotal.aDouble(), 10000);

    // the additional service without a price is billed without it
    const auto sin = liquidar("HO", 60, true);
    EXPECT_TRUE(sin.calculada);
    EXPECT_EQ(avisos_.ultimo(),
              QStringLiteral("El servicio adicional no esta configurado, se facturara sin este"));

    // empty quarter rate: warned, billed at 0
    conexion().ejecutar(QStringLiteral("UPDATE TIPOVEHI SET TARIFCUARTA = NULL"));
    fijar("GFactFrac", "N");
    const auto cuartos = liquidar("CU", 20);
    EXPECT_TRUE(cuartos.calculada);
    EXPECT_DOUBLE_EQ(cuartos.liquidacion.VlrTotal.aDouble(), 0);
    EXPECT_EQ(
        avisos_.ultimo(),
        QStringLiteral("Debe configurar la tarifa para los cuartos en el tipo de vehiculo CU"));

    // an unknown type has no hour rate: the calculation ends with a conversion error
    EXPECT_FALSE(liquidar("ZZ", 60).calculada);
    EXPECT_EQ(avisos_.mensajes.last().tipo, QStringLiteral("error"));

    // the two defaults are written back
    EXPECT_EQ(global().ajustes().LeerVarios(Ajuste::TiempoMinimo), QStringLiteral("1"));
    EXPECT_EQ(global().ajustes().LeerVarios(Ajuste::FraccionMinima), QStringLiteral("10"));
}

TEST_F(TarifaTest, FechasManuales) {
    fijar("GModFecyhor", "S");
    DatosEstadia e;
    e.fechaEntrada = QStringLiteral("15/03/2024");
    e.horaEntrada = QStringLiteral(":");
    e.fechaSalida = QStringLiteral("15/03/2024");
    e.horaSalida = QStringLiteral("10:00");
    e.codtipo = QStringLiteral("HO");
    e.tipofact = QStringLiteral("Horas");
    Tarifa t(conexion(), global().ajustes(), avisos_);
    auto r = t.CalcularTarifa(e);
    EXPECT_FALSE(r.calculada);
    EXPECT_EQ(r.campoFoco, CampoEstadia::HoraEntrada);
    EXPECT_EQ(avisos_.ultimo(), QStringLiteral("Debe digitar un Formato de Hora Valido"));

    e.horaEntrada = QStringLiteral("11:00");
    r = t.CalcularTarifa(e);
    EXPECT_FALSE(r.calculada);
    EXPECT_TRUE(r.salidaEditable);
    EXPECT_EQ(r.campoFoco, CampoEstadia::HoraSalida);
    e.fechaEntrada = QStringLiteral("16/03/2024");
    EXPECT_EQ(t.CalcularTarifa(e).campoFoco, CampoEstadia::FechaSalida);

    e.fechaEntrada = QStringLiteral("15/03/2024");
    e.horaEntrada = QStringLiteral("10:00");
    r = t.CalcularTarifa(e); // equal entry and exit is accepted
    EXPECT_TRUE(r.calculada);
    EXPECT_EQ(r.textos.tiempoTotal, QStringLiteral("00:00"));
}

// Beyond GMAXDIASESTADIA a stay is refused and flagged as one an administrator may authorise;
// an exit before the entry is refused without that flag; authorised, the long stay is priced.
TEST_F(TarifaTest, EstadiaLargaSoloConAutorizacion) {
    fijar("GMAXDIASESTADIA", "2");
    struct Caso {
        int minutos;
        bool autorizada, calculada, larga;
    };
    const Caso casos[] = {
        {2 * 24 * 60, false, true, false},     // exactly two days
        {2 * 24 * 60 + 1, false, false, true}, // a minute more
        {2 * 24 * 60 + 1, true, true, false},  // authorised
        {-60, false, false, false},            // exit an hour before the entry
        {-60, true, false, false},             // which no authorisation mends
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(testing::Message() << c.minutos << (c.autorizada ? " autorizada" : ""));
        const auto r = liquidar("HO", c.minutos, false, c.autorizada);
        EXPECT_EQ(r.calculada, c.calculada);
        EXPECT_EQ(r.estadiaLarga, c.larga);
    }
}

TEST(TiempoTotal, HorasYMinutos) {
    EXPECT_EQ(Tarifa::MostrarTiempoTotal(125.4), QStringLiteral("02:05"));
    EXPECT_EQ(Tarifa::MostrarTiempoTotal(605), QStringLiteral("10:05"));
    EXPECT_EQ(Tarifa::MostrarTiempoTotal(0), QStringLiteral("00:00"));
}

// A database written before the limits may hold a setting no rule can use: the tariff uses
// the setting's default and says which one is wrong, instead of billing nothing ("nan") or an
// absurd VAT.
TEST_F(TarifaTest, AjusteFueraDeLimitesUsaElValorPorDefecto) {
    fijar("GFactFrac", "N");
    fijar("GTiporegimen", "1");
    for (const auto& [clave, valor] : {std::pair{"GTiempoMin", "nan"}, {"GPorciva", "1e300"}}) {
        conexion().ejecutar(QStringLiteral("INSERT INTO VARIOS (VARIAB, CONTENIDO) VALUES (?, ?)"),
                            {QString::fromLatin1(clave), QString::fromLatin1(valor)});
    }
    const auto r = liquidar("HO", 130);
    ASSERT_TRUE(r.calculada);
    // 2 h 10 min at 2,000 an hour with the default minimum time and fraction: the 10 minutes
    // past the hour are free, 2 hours = 4,000; VAT at the default 0 %.
    EXPECT_DOUBLE_EQ(r.liquidacion.VlrSubtotal.aDouble(), 4000);
    EXPECT_DOUBLE_EQ(r.liquidacion.VlrIva.aDouble(), 0);
    ASSERT_EQ(avisos_.mensajes.size(), 2) << avisos_.textos().join('|').toStdString();
    EXPECT_TRUE(avisos_.mensajes[0].texto.contains(QStringLiteral("GTiempoMin")));
    EXPECT_TRUE(avisos_.mensajes[1].texto.contains(QStringLiteral("GPorciva")));
}
