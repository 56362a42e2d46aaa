#include "CasosTarifa.h"

#include "parking/PrecioEstadia.h"

#include <QString>
#include <gtest/gtest.h>

using namespace est;

namespace {

const QDateTime kEntrada(QDate(2024, 3, 15), QTime(8, 0));

// A figure of the tables as written for the window ("1,100.00"), as a number.
double cifra(const char* texto) {
    return QString::fromLatin1(texto).remove(QLatin1Char(',')).toDouble();
}

UnidadCobro unidad(const char* letra) {
    switch (letra[0]) {
    case 'Q':
        return UnidadCobro::Cuarto;
    case 'M':
        return UnidadCobro::Minuto;
    case 'P':
        return UnidadCobro::Fraccion;
    default:
        return UnidadCobro::Hora;
    }
}

TarifasTipo tarifasHoraYCuartos(const char* tipo) {
    TarifasTipo t;
    t.tipo = tipo[0] == 'H' ? TipoFactura::Horas : TipoFactura::Cuartos;
    t.hora = Dinero::pesos(2000);
    t.cuarto = Dinero::pesos(600);
    t.dosCuartos = Dinero::pesos(1100);
    t.tresCuartos = Dinero::pesos(1500);
    return t;
}

} // namespace

TEST(PrecioEstadia, ModosDeCobro) {
    for (const auto& c : pruebas::kModosDeCobro) {
        SCOPED_TRACE(std::string(c.modo) + c.tipo + " " + std::to_string(c.minutos));
        AjustesPrecio a;
        a.facturaFraccion = c.modo[0] == 'S';
        a.tiempoMinimo = cifra(c.tiempoMin);
        const Estadia e{kEntrada, kEntrada.addSecs(c.minutos * 60), {}, {}, false};
        const auto p = preciarEstadia(e, tarifasHoraYCuartos(c.tipo), a);
        EXPECT_EQ(p.falta, TarifaFaltante::Ninguna);
        EXPECT_DOUBLE_EQ(p.liquidacion.VlrSubtotal.aDouble(), c.subtotal);
        EXPECT_EQ(p.total, Dinero::desdeDouble(c.subtotal));
        EXPECT_EQ(p.unidad, unidad(c.unidad));
        EXPECT_EQ(p.cifras.unidades, QString::fromLatin1(c.cantidad).toLongLong());
        EXPECT_EQ(p.cifras.recargo, Dinero::desdeDouble(cifra(c.recargo)));
    }
}

TEST(PrecioEstadia, MinutosEnterosTiempoMinimoYTopeDiario) {
    const QDateTime entrada(QDate(2024, 3, 15), QTime(8, 0, 20));
    for (const auto& c : pruebas::kMinutosEnteros) {
        SCOPED_TRACE(c.nombre);
        TarifasTipo t;
        t.tipo = TipoFactura::Minutos;
        t.hora = Dinero();
        t.minuto = Dinero::pesos(230);
        if (c.tarifaDia) {
            t.dia = Dinero::desdeDouble(cifra(c.tarifaDia));
        }
        AjustesPrecio a;
        a.tiempoMinimo = cifra(c.tiempoMin);
        // The minute fields and the exact moments, as the exit hands them over.
        const QDateTime salida = entrada.addSecs(c.segundos);
        const auto minuto = [](const QDateTime& m) {
            return QDateTime(m.date(), QTime(m.time().hour(), m.time().minute()));
        };
        const Estadia e{minuto(entrada), minuto(salida), entrada, salida, false};
        const auto p = preciarEstadia(e, t, a);
        EXPECT_EQ(p.falta, TarifaFaltante::Ninguna);
        EXPECT_EQ(p.unidad, UnidadCobro::Minuto);
        EXPECT_DOUBLE_EQ(p.tiempoContado, cifra(c.contados));
        EXPECT_EQ(p.cifras.unidades, QString::fromLatin1(c.cobrados).toLongLong());
        EXPECT_EQ(p.cifras.recargo, Dinero::desdeDouble(cifra(c.dias)));
        EXPECT_EQ(p.cifras.tarifa, Dinero::pesos(230));
        EXPECT_DOUBLE_EQ(p.liquidacion.VlrSubtotal.aDouble(), c.total);
        EXPECT_EQ(p.total, Dinero::desdeDouble(c.total));
    }
}

// A rate the mode needs and the type lacks stops the price (the caller says which); a missing
// quarter rate prices the quarters at 0 and is flagged.
TEST(PrecioEstadia, TarifasFaltantes) {
    const Estadia hora{kEntrada, kEntrada.addSecs(60 * 60), {}, {}, false};
    const Estadia cuartos{kEntrada, kEntrada.addSecs(20 * 60), {}, {}, false};
    TarifasTipo sinNada;
    sinNada.tipo = TipoFactura::Horas;
    EXPECT_EQ(preciarEstadia(hora, sinNada, {}).falta, TarifaFaltante::Hora);
    sinNada.tipo = TipoFactura::Minutos;
    EXPECT_EQ(preciarEstadia(hora, sinNada, {}).falta, TarifaFaltante::Minuto);

    TarifasTipo t = tarifasHoraYCuartos("CU");
    t.cuarto.reset();
    const auto p = preciarEstadia(cuartos, t, {});
    EXPECT_EQ(p.falta, TarifaFaltante::Ninguna);
    EXPECT_TRUE(p.sinTarifaCuartos);
    EXPECT_EQ(p.total, Dinero());
    AjustesPrecio fraccion;
    fraccion.facturaFraccion = true;
    // 10 minutes past the hour fall in the first band, priced by the quarter rate.
    const Estadia diezMinutos{kEntrada, kEntrada.addSecs(10 * 60), {}, {}, false};
    EXPECT_EQ(preciarEstadia(diezMinutos, t, fraccion).falta, TarifaFaltante::Cuarto);
}

// One hour at 2,550 with 19 % added: 2,550 + 484.50 = 3,034.50, charged 3,034 (half to even);
// with the service of 1,000 + 190 the lines add 4,224.50, charged 4,224.
TEST(PrecioEstadia, IvaAgregadoYServicioAdicional) {
    TarifasTipo t = tarifasHoraYCuartos("HO");
    t.hora = Dinero::pesos(2550);
    AjustesPrecio a;
    a.responsableIva = true;
    a.porcentajeIva = 19;
    a.servicioAdicional = Dinero::pesos(1000);
    Estadia e{kEntrada, kEntrada.addSecs(60 * 60), {}, {}, false};
    auto p = preciarEstadia(e, t, a);
    EXPECT_EQ(p.total, Dinero::pesos(3034));
    EXPECT_EQ(p.cifras.iva, Dinero::centavos(48450));
    e.servicioAdicional = true;
    p = preciarEstadia(e, t, a);
    EXPECT_EQ(p.cifras.subtotal, Dinero::pesos(3550));
    EXPECT_EQ(p.cifras.iva, Dinero::centavos(67450));
    EXPECT_EQ(p.total, Dinero::pesos(4224));
}
