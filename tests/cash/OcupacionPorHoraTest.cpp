#include "CajaDePrueba.h"

#include "cash/Estadisticas.h"
#include "cash/OcupacionPorHora.h"

using namespace est;

namespace {

QDateTime m(int dia, int hora, int minuto = 0) {
    return QDateTime(QDate(2024, 3, dia), QTime(hora, minuto));
}

} // namespace

// Two days, 15 and 16 of March, whole. By hand, vehicles inside per slot (minutes / 60):
//   15th 00h: 1 (the stay from 23:00 of the 14th)       16th 00h: 0
//   15th 08h: 1 + 0.5 (a second car 08:30 to 09:00)     16th 08h: 0
//   15th 09h: 1                                         16th 09h: 0.5 (09:15 to 09:45)
//   15th 10h: 0.5 (the first car left at 10:30)         16th 10h: 0
//   15th 23h: 0                                         16th 23h: 0.5 (23:30, leaves the 17th)
TEST(OcupacionPorHora, PromedioYMaximoPorHoraDelDia) {
    const std::vector<IntervaloEstadia> estadias{
        {m(15, 8), m(15, 10, 30)},    {m(15, 8, 30), m(15, 9)},
        {m(16, 9, 15), m(16, 9, 45)}, {m(14, 23), m(15, 1)},
        {m(16, 23, 30), m(17, 2)},    {m(15, 12), m(15, 11)}, // reversed: nothing
    };
    const auto horas = ocupacionPorHora(estadias, m(15, 0), m(16, 23, 59));
    ASSERT_EQ(horas.size(), 24u);
    struct Caso {
        int hora;
        double promedio, maximo;
    };
    for (const Caso& c : {Caso{0, 0.5, 1}, Caso{1, 0, 0}, Caso{8, 0.75, 1.5}, Caso{9, 0.75, 1},
                          Caso{10, 0.25, 0.5}, Caso{12, 0, 0}, Caso{23, 0.25, 0.5}}) {
        SCOPED_TRACE(c.hora);
        const auto& h = horas[static_cast<std::size_t>(c.hora)];
        EXPECT_EQ(h.hora, c.hora);
        EXPECT_EQ(h.franjas, 2);
        EXPECT_DOUBLE_EQ(h.promedio, c.promedio);
        EXPECT_DOUBLE_EQ(h.maximo, c.maximo);
    }
    // A range of part of a day: the slots of 08h and 09h only (08:20 rounds down to 08:00).
    const auto parte = ocupacionPorHora(estadias, m(15, 8, 20), m(15, 9, 10));
    EXPECT_EQ(parte[8].franjas, 1);
    EXPECT_DOUBLE_EQ(parte[8].promedio, 1.5);
    EXPECT_EQ(parte[9].franjas, 1);
    EXPECT_EQ(parte[10].franjas, 0);
    EXPECT_DOUBLE_EQ(parte[10].promedio, 0);
}

namespace {
class OcupacionEstadisticasTest : public pruebas::CajaDePrueba {};
} // namespace

// The statistics read the invoices (an overnight one stores the operating day as its entry
// date) and the stays still inside, up to the clock (14:05:09); monthly payments are no stays.
TEST_F(OcupacionEstadisticasTest, LasEstadisticasLeenFacturasYEstadiasDentro) {
    const qlonglong cajeroid = cajero(QStringLiteral("C1"), QStringLiteral("ANA"));
    const qlonglong ventas = dia(QDate(2024, 3, 15));
    for (const QVariant& tipo : {QVariant(), QVariant(QStringLiteral("S"))}) {
        conexion().ejecutar(
            QStringLiteral("INSERT INTO HISTOMOV (VEHID, VENTASID, CAJEROID, CONS, CODPREFIJO, "
                           "TIPO, TOTAL, FECHAINI, HORAINI, FECHAFIN, HORAFIN) VALUES (?, ?, ?, "
                           "'1', 'FE', ?, 8000, ?, '22:00', ?, '06:00')"),
            {vehid_, ventas, cajeroid, tipo, QDate(2024, 3, 15), QDate(2024, 3, 15)});
    }
    conexion().ejecutar(QStringLiteral("INSERT INTO MOVIMIENTO (VEHID, FECHAINI, HORAINI, VERIFI, "
                                       "FACSERADI, CAJEROID) VALUES (?, ?, '10:00', 'X', 'N', ?)"),
                        {vehid_, QDate(2024, 3, 15), cajeroid});
    EstadisticasMovimiento e(global(), nullptr, carpeta_.path());
    FiltroEstadisticas f;
    f.fechaInicial = f.fechaFinal = QStringLiteral("15/03/2024");
    ASSERT_TRUE(e.preparar(f));
    ASSERT_EQ(e.data3.filas(), 24);
    const auto promedio = [&](int h) {
        return e.data3.valor(h, QStringLiteral("promedio")).toDouble();
    };
    EXPECT_EQ(e.data3.valor(5, QStringLiteral("hora")).toString(), QStringLiteral("05"));
    EXPECT_DOUBLE_EQ(promedio(0), 1);
    EXPECT_DOUBLE_EQ(promedio(5), 1);
    EXPECT_DOUBLE_EQ(promedio(6), 0);
    EXPECT_DOUBLE_EQ(promedio(9), 0);
    EXPECT_DOUBLE_EQ(promedio(10), 1);
    EXPECT_DOUBLE_EQ(promedio(13), 1);
    EXPECT_DOUBLE_EQ(promedio(14), 309.0 / 3600);
    EXPECT_DOUBLE_EQ(promedio(15), 0);
    EXPECT_EQ(e.porOcupacion.size(), 24u);
}
