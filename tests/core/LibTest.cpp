#include "core/comun/Lib.h"
#include "AvisosGrabados.h"

#include <gtest/gtest.h>

using namespace est;
using namespace est::lib;

TEST(Lib, Redondear) {
    struct Caso {
        int lugares;
        double monto;
        double esperado;
    };
    const Caso casos[] = {
        {2, 0.445, 0.45}, {1, 0.445, 0.5},  {-1, 149.5, 150},   {-2, 149.5, 200},   {0, -2.5, -3},
        {0, 2.5, 3},      {-2, 1234, 1200}, {0, 1899.49, 1900}, {2, -0.125, -0.13},
    };
    for (const auto& c : casos) {
        EXPECT_DOUBLE_EQ(Redondear(c.lugares, c.monto), c.esperado) << c.lugares << " " << c.monto;
    }
    EXPECT_DOUBLE_EQ(RedondearPar(2.5), 2);
    EXPECT_DOUBLE_EQ(RedondearPar(3.5), 4);
}

TEST(Lib, Cientos) {
    const std::pair<int, const char*> casos[] = {
        {100, "CIEN "},
        {101, "CIENTO UN "},
        {121, "CIENTO VEINTIUN "},
        {120, "CIENTO VEINTE"},
        {345, "TRESCIENTOS CUARENTA Y CINCO "},
        {0, ""},
        {15, "QUINCE "},
        {999, "NOVECIENTOS NOVENTA Y NUEVE "},
        {30, "TREINTA "},
    };
    for (const auto& [n, texto] : casos) {
        EXPECT_EQ(cientos(n), QString::fromLatin1(texto)) << n;
    }
}

TEST(Lib, FechasYTextos) {
    EXPECT_EQ(FechaLarga(QDate(2024, 3, 5)), QStringLiteral("Marzo 5 de 2024"));
    EXPECT_EQ(FechaSQL(QDate(2024, 3, 5)), QStringLiteral("03/05/2024"));
    EXPECT_EQ(LeerFechaCorta(QStringLiteral("05/03/2024")), QDate(2024, 3, 5));
    EXPECT_FALSE(LeerFechaCorta(QStringLiteral("31/02/2024")).isValid());
    EXPECT_EQ(NombreMes(0), QStringLiteral("Inicial"));
    EXPECT_EQ(NombreMes(13), QStringLiteral("Cierres"));
    EXPECT_EQ(DiasMes(2, 2024), 29);
    EXPECT_EQ(DiasMes(2, 2023), 28);
    EXPECT_EQ(DiasMes(2, 1900), 28);
    EXPECT_EQ(UltimoDiaMes(4, 2024), QDate(2024, 4, 30));
    EXPECT_EQ(CerosIzquierda(7, 3), QStringLiteral("007"));
    EXPECT_EQ(CerosIzquierda(1234, 3), QStringLiteral("234"));
    EXPECT_EQ(Hora12(QStringLiteral("15:20:05")), QStringLiteral("03:20:05 p.m."));
    EXPECT_EQ(Hora12(QStringLiteral("12:10:00")), QStringLiteral("12:10:00 a.m."));
    EXPECT_EQ(Hora12(QStringLiteral("00:10:00")), QStringLiteral("00:10:00 a.m."));
    EXPECT_EQ(PosicionN(QLatin1Char('/'), QStringLiteral("15/03/2024"), 2), 6);
    EXPECT_EQ(PosicionN(QLatin1Char('/'), QStringLiteral("15/03/2024"), 3), 11);
    EXPECT_EQ(ContarCaracter(QStringLiteral("a-b-c"), QLatin1Char('-')), 2);
}

TEST(Lib, ExtraerCampo) {
    pruebas::AvisosGrabados avisos;
    const QString t = QStringLiteral("JUAN CARLOS PEREZ");
    EXPECT_EQ(ExtraerCampo(t, 2, QLatin1Char(' '), avisos), QStringLiteral("CARLOS"));
    EXPECT_EQ(ExtraerCampo(t, 3, QLatin1Char(' '), avisos), QStringLiteral("PEREZ"));
    EXPECT_TRUE(avisos.mensajes.isEmpty());
    ExtraerCampo(t, 4, QLatin1Char(' '), avisos);
    EXPECT_EQ(avisos.ultimo(), QStringLiteral("Número de Campo No Existe"));
}

TEST(Lib, MascarasNumericas) {
    const std::tuple<double, const char*, const char*> casos[] = {
        {1234567.891, "###,###,##0.00", "1,234,567.89"}, {0, "###,###,##0.00", "0.00"},
        {-1500.5, "###,###,##0.00", "-1,500.50"},        {2.675, "##,###,##0.00", "2.68"},
        {999.995, "###,###,##0.00", "1,000.00"},         {1500, "0", "1500"},
    };
    for (const auto& [valor, mascara, texto] : casos) {
        EXPECT_EQ(FormatearNumero(valor, QString::fromLatin1(mascara)), QString::fromLatin1(texto))
            << valor;
    }
    EXPECT_DOUBLE_EQ(LeerNumero(QStringLiteral("1,234,567.89")), 1234567.89);
}
