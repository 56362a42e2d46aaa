#include "core/comun/Validacion.h"

#include <gtest/gtest.h>
#include <limits>

using namespace est;

// Each row: the check's verdict on one value (true: admitted).
TEST(Validacion, MontosDescuentosYRecibidos) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const struct {
        const char* nombre;
        std::optional<QString> motivo;
        bool admitido;
    } casos[] = {
        {"cero", validacion::monto(0, QStringLiteral("x")), true},
        {"al centavo", validacion::monto(1785.01, QStringLiteral("x")), true},
        {"mil millones", validacion::monto(1e9, QStringLiteral("x")), true},
        {"un centavo más de mil millones", validacion::monto(1e9 + 0.01, QStringLiteral("x")),
         false},
        {"milésimas", validacion::monto(5204.999, QStringLiteral("x")), false},
        {"medio centavo", validacion::monto(0.005, QStringLiteral("x")), false},
        {"negativo", validacion::monto(-100, QStringLiteral("x")), false},
        {"nan", validacion::monto(nan, QStringLiteral("x")), false},
        {"inf", validacion::monto(inf, QStringLiteral("x")), false},
        {"bajo el mínimo", validacion::monto(0, QStringLiteral("x"), 0.01), false},
        {"descuento igual a lo cobrado", validacion::descuento(2000, 2000), true},
        {"descuento mayor a lo cobrado", validacion::descuento(2000.01, 2000), false},
        {"recibido justo", validacion::recibido(1785, 1785), true},
        {"recibido corto", validacion::recibido(1784.99, 1785), false},
        {"recibido 1e300", validacion::recibido(1e300, 1785), false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        EXPECT_EQ(!c.motivo.has_value(), c.admitido) << c.motivo.value_or(QString()).toStdString();
    }
}

TEST(Validacion, EstadiasContratosYDiaOperativo) {
    const QDateTime ocho(QDate(2024, 3, 15), QTime(8, 0));
    const QDate hoy(2024, 3, 15);
    const struct {
        const char* nombre;
        std::optional<QString> motivo;
        bool admitido;
    } casos[] = {
        {"misma hora", validacion::estadia(ocho, ocho, 60), true},
        {"salida antes de la entrada", validacion::estadia(ocho, ocho.addSecs(-60), 60), false},
        {"sesenta días justos", validacion::estadia(ocho, ocho.addDays(60), 60), true},
        {"un minuto más", validacion::estadia(ocho, ocho.addDays(60).addSecs(60), 60), false},
        {"sin máximo (autorizada)", validacion::estadia(ocho, ocho.addYears(5), 0), true},
        {"entrada inválida", validacion::estadia(QDateTime(), ocho, 60), false},
        {"contrato de un mes", validacion::contrato(90000, hoy, hoy.addDays(30)), true},
        {"contrato de valor cero", validacion::contrato(0, hoy, hoy.addDays(30)), false},
        {"contrato de diez años", validacion::contrato(90000, hoy, hoy.addDays(3660)), true},
        {"contrato de cien años", validacion::contrato(90000, hoy, hoy.addYears(100)), false},
        {"día de hoy", validacion::diaOperativo(QStringLiteral("15/03/2024"), hoy), true},
        {"día del año pasado", validacion::diaOperativo(QStringLiteral("15/03/2023"), hoy), true},
        {"31 de febrero", validacion::diaOperativo(QStringLiteral("31/02/2024"), hoy), false},
        {"texto", validacion::diaOperativo(QStringLiteral("hello"), hoy), false},
        {"año 9999", validacion::diaOperativo(QStringLiteral("15/03/9999"), hoy), false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        EXPECT_EQ(!c.motivo.has_value(), c.admitido) << c.motivo.value_or(QString()).toStdString();
    }
}
