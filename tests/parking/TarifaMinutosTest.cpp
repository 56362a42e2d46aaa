#include "AjustesPorClave.h"
#include "BaseDePrueba.h"
#include "CasosTarifa.h"

#include "parking/Tarifa.h"

using namespace est;

namespace {

// A type billed by the minute at 230 pesos, with a full-day maximum of 50,000 when asked.
class TarifaMinutosTest : public pruebas::BaseDePrueba {
protected:
    void SetUp() override {
        BaseDePrueba::SetUp();
        conexion().ejecutar(
            QStringLiteral("INSERT INTO TIPOVEHI (CODTIPO, DESCRIP, TARIFA, TIPOFACT, "
                           "TARIFMINUTO, TOPEMINUTO) VALUES ('MI', 'CARRO', 0, 'Minutos', 230, "
                           "230)"));
    }

    // A stay of `segundos` from `entrada` (seconds included) as the exit preparation hands
    // it over: minute fields plus the exact moments.
    ResultadoTarifa liquidar(qint64 segundos, bool adicional = false,
                             QDateTime entrada = QDateTime(QDate(2024, 3, 15), QTime(8, 0, 20))) {
        const QDateTime salida = entrada.addSecs(segundos);
        DatosEstadia e;
        e.fechaEntrada = entrada.toString(QStringLiteral("dd/MM/yyyy"));
        e.horaEntrada = entrada.toString(QStringLiteral("HH:mm"));
        e.fechaSalida = salida.toString(QStringLiteral("dd/MM/yyyy"));
        e.horaSalida = salida.toString(QStringLiteral("HH:mm"));
        e.entradaGuardada =
            QDateTime(entrada.date(), QTime(entrada.time().hour(), entrada.time().minute()));
        e.entradaSegundos = entrada;
        e.salidaSegundos = salida;
        e.facseradi = adicional;
        e.codtipo = QStringLiteral("MI");
        e.tipofact = QStringLiteral("Minutos");
        return Tarifa(conexion(), global().ajustes(), avisos_).CalcularTarifa(e);
    }

    void fijar(const char* clave, const char* valor) {
        est::pruebas::grabarAjuste(global().ajustes(), QString::fromLatin1(clave),
                                   QString::fromLatin1(valor));
    }
};

} // namespace

// Whole minutes, seconds dropped; the minimum time; each 24 hours and the rest capped by the
// full-day rate. No VAT (regime unset): the total is the charge.
TEST_F(TarifaMinutosTest, MinutosEnterosTiempoMinimoYTopeDiario) {
    for (const auto& c : pruebas::kMinutosEnteros) {
        SCOPED_TRACE(c.nombre);
        fijar("GTiempoMin", c.tiempoMin);
        conexion().ejecutar(
            QStringLiteral("UPDATE TIPOVEHI SET TARIFDIA = ?"),
            {c.tarifaDia ? QVariant(QString::fromLatin1(c.tarifaDia)) : QVariant()});
        const auto r = liquidar(c.segundos);
        EXPECT_TRUE(r.calculada);
        EXPECT_EQ(r.textos.unidad, QStringLiteral("M"));
        EXPECT_EQ(r.textos.tiempoContado, QString::fromLatin1(c.contados));
        EXPECT_EQ(r.textos.unidadesCobradas, QString::fromLatin1(c.cobrados));
        EXPECT_EQ(r.textos.recargo, QString::fromLatin1(c.dias));
        EXPECT_EQ(r.textos.tarifa, QStringLiteral("230.00"));
        EXPECT_EQ(r.textos.valorUnitario, QStringLiteral("230.00"));
        EXPECT_EQ(r.textos.tiempoTotal, QString::fromLatin1(c.tiempo));
        EXPECT_DOUBLE_EQ(r.liquidacion.VlrTarifa.aDouble(), 230);
        EXPECT_DOUBLE_EQ(r.liquidacion.VlrSubtotal.aDouble(), c.total);
        EXPECT_DOUBLE_EQ(r.liquidacion.VlrTotal.aDouble(), c.total);
    }
    EXPECT_TRUE(avisos_.mensajes.isEmpty()) << avisos_.textos().join('|').toStdString();
}

// Entry 23:50:30, exit 00:20:10 the next day: 29 minutes 40 seconds, 29 minutes charged, even
// though the clocks shown (23:50 and 00:20) are 30 minutes apart.
TEST_F(TarifaMinutosTest, CruzandoLaMedianoche) {
    const auto r =
        liquidar(pruebas::hm(0, 29, 40), false, QDateTime(QDate(2024, 3, 15), QTime(23, 50, 30)));
    ASSERT_TRUE(r.calculada);
    EXPECT_EQ(r.textos.tiempoContado, QStringLiteral("29"));
    EXPECT_DOUBLE_EQ(r.liquidacion.VlrTotal.aDouble(), 29 * 230);
    EXPECT_EQ(r.textos.tiempoTotal, QStringLiteral("00:29"));

    // Without the seconds (a stay typed by hand) the minute fields are what is measured.
    DatosEstadia e;
    e.fechaEntrada = QStringLiteral("15/03/2024");
    e.horaEntrada = QStringLiteral("23:50");
    e.fechaSalida = QStringLiteral("16/03/2024");
    e.horaSalida = QStringLiteral("00:20");
    e.entradaGuardada = QDateTime(QDate(2024, 3, 15), QTime(23, 50));
    e.codtipo = QStringLiteral("MI");
    e.tipofact = QStringLiteral("Minutos");
    EXPECT_DOUBLE_EQ(Tarifa(conexion(), global().ajustes(), avisos_)
                         .CalcularTarifa(e)
                         .liquidacion.VlrTotal.aDouble(),
                     30 * 230);
}

// 17 minutes = 3,910 pesos through both VAT passes, the regime and the additional service.
TEST_F(TarifaMinutosTest, IvaRegimenYServicioAdicional) {
    struct Caso {
        const char* nombre;
        const char* regimen;
        const char* incluido;
        const char* porciva;
        bool adicional;
        double subtotal, iva, total;
        const char* textoSubtotal; // line breakdown
        const char* textoTotalIva;
        const char* textoIva;
    };
    const Caso casos[] = {
        // 3910 / 1.19 = 3285.714.. to the cent 3285.71, VAT the rest 624.29; per minute
        // 230 / 1.19 = 193.28 + 36.72, x 17
        {"IVA incluido", "1", "S", "19", false, 3285.71, 624.29, 3910, "3,285.76", "624.24",
         "19.00"},
        // 19 % on top: 3910 + 742.90 = 4652.90, total 4653
        {"IVA aparte", "1", "N", "19", false, 3910, 742.9, 4653, "3,910.00", "742.90", "19.00"},
        // not responsible: no VAT charged, and its invoice lines carry none either
        {"regimen 0", "0", "N", "19", false, 3910, 0, 3910, "3,910.00", "0.00", "0.00"},
        // the service adds 1,000 pesos; without a VAT rate it is a line of its own
        {"servicio adicional", "0", "N", "", true, 3910, 0, 4910, "4,910.00", "0.00", "0.00"},
    };
    fijar("GVlrServAdc", "1000");
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        fijar("GTiporegimen", c.regimen);
        fijar("GPrecInclIVA", c.incluido);
        fijar("GPorciva", c.porciva);
        const auto r = liquidar(pruebas::hm(0, 17, 30), c.adicional);
        EXPECT_TRUE(r.calculada);
        EXPECT_NEAR(r.liquidacion.VlrSubtotal.aDouble(), c.subtotal, 1e-6);
        EXPECT_NEAR(r.liquidacion.VlrIva.aDouble(), c.iva, 1e-6);
        EXPECT_DOUBLE_EQ(r.liquidacion.VlrTotal.aDouble(), c.total);
        EXPECT_DOUBLE_EQ(r.liquidacion.VlrServAdic.aDouble(), c.adicional ? 1000 : 0);
        EXPECT_EQ(r.textos.subtotal, QString::fromLatin1(c.textoSubtotal));
        EXPECT_EQ(r.textos.totalIva, QString::fromLatin1(c.textoTotalIva));
        EXPECT_EQ(r.textos.iva, QString::fromLatin1(c.textoIva));
        EXPECT_EQ(r.textos.unidadesCobradas, QStringLiteral("17"));
    }
}

// A type of the minute mode without its rate (a row written behind the program's back) is not
// priced at 0: the calculation stops with a message.
TEST_F(TarifaMinutosTest, SinTarifaPorMinutoNoSeCobraCero) {
    conexion().ejecutar(QStringLiteral("UPDATE TIPOVEHI SET TARIFMINUTO = NULL"));
    EXPECT_FALSE(liquidar(pruebas::hm(1, 0)).calculada);
    EXPECT_EQ(avisos_.ultimo(),
              QStringLiteral("Debe configurar la tarifa por minuto en el tipo de vehiculo MI"));
}
