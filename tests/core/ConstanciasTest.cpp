#include "core/comun/Constancias.h"
#include "core/comun/Moneda.h"

#include <gtest/gtest.h>

namespace est {
namespace {

TEST(Moneda, FormatoDeLosRecibos) {
    const std::tuple<double, int, const char*> casos[] = {
        {8000, 2, "$8,000.00"},
        {0, 2, "$0.00"},
        {1234567.875, 2, "$1,234,567.88"},
        {0.005, 2, "$0.01"},
        {-1500.5, 2, "-$1,500.50"},
        {-0.001, 2, "$0.00"},
        {2000, 0, "$2,000"},
    };
    for (const auto& [valor, decimales, esperado] : casos) {
        SCOPED_TRACE(valor);
        EXPECT_EQ(lib::Moneda(valor, decimales), QString::fromLatin1(esperado));
    }
}

TEST(Constancias, DicenQueSeHizoYConQue) {
    const std::pair<QString, const char*> casos[] = {
        {constanciaEntrada(QStringLiteral("ABC123"), QStringLiteral("7286409015140509-C1")),
         "Entrada registrada: placa ABC123, tique 7286409015140509-C1"},
        {constanciaSalida(QStringLiteral("ABC123"), QStringLiteral("FE120"), 8000, false),
         "Salida registrada: placa ABC123, factura FE120 por $8,000.00"},
        {constanciaSalida(QStringLiteral("ABC123"), QStringLiteral("0045"), 0, true),
         "Salida registrada: placa ABC123, factura 0045 ANULADA"},
        {constanciaArqueo(QStringLiteral("C1"), 3800),
         "Arqueo de caja del cajero C1: neto $3,800.00"},
        {constanciaArqueoContado(QStringLiteral("C1"), 3800, 200.5),
         "Arqueo de caja del cajero C1: neto $3,800.00, sobrante $200.50"},
        {constanciaArqueoContado(QStringLiteral("C1"), 3800, -5300),
         "Arqueo de caja del cajero C1: neto $3,800.00, faltante $5,300.00"},
        {constanciaArqueoContado(QStringLiteral("C1"), 3800, 0),
         "Arqueo de caja del cajero C1: neto $3,800.00, sin diferencia"},
        {constanciaCierre(QStringLiteral("15/03/2024"), QStringLiteral("FE1"),
                          QStringLiteral("FE20")),
         "Cierre de caja del 15/03/2024 hecho: facturas FE1 a FE20"},
        {constanciaCierre(QStringLiteral("15/03/2024"), QStringLiteral("0"), QStringLiteral("0")),
         "Cierre de caja del 15/03/2024 hecho"},
        {constanciaEnvio(3), "Envío de facturación electrónica terminado: 3 factura(s)"},
    };
    for (const auto& [texto, esperado] : casos) {
        EXPECT_EQ(texto, QString::fromUtf8(esperado));
    }
}

} // namespace
} // namespace est
