#include "ServidorDePrueba.h"

#include <gtest/gtest.h>

using namespace est;

// Terminals close the same day at once: the day is closed by one of them, the operating day
// moves one day and one closing is audited; the others write nothing.
TEST(CierreConcurrente, TresTerminalesCierranElMismoDia) {
    BASE_EN_SERVIDOR(base, "cierre");
    auto& c = base->conexion();
    for (const auto& [clave, valor] :
         {std::pair{"GDiaOper", "14/03/2024"}, std::pair{"GImp", "1"}}) {
        c.ejecutar(QStringLiteral("UPDATE OR INSERT INTO VARIOS (VARIAB, CONTENIDO) VALUES (?, ?) "
                                  "MATCHING (VARIAB)"),
                   {QString::fromLatin1(clave), QString::fromLatin1(valor)});
    }
    c.ejecutar(QStringLiteral("INSERT INTO VENTAS (FECHAVEN, CERRADO) VALUES (?, 'N')"),
               {QDate(2024, 3, 14)});
    const auto salidas = pruebas::BaseEnServidor::enParalelo(
        QStringLiteral("cerrar_caja"), {{base->ruta()}, {base->ruta()}, {base->ruta()}});
    int cerrados = 0;
    for (const auto& s : salidas) {
        cerrados += s.trimmed() == "cerrado" ? 1 : 0;
    }
    EXPECT_EQ(cerrados, 1);
    EXPECT_EQ(c.primera(QStringLiteral("SELECT CERRADO FROM VENTAS WHERE FECHAVEN = ?"),
                        {QDate(2024, 3, 14)})
                  ->texto(0),
              QStringLiteral("S"));
    EXPECT_EQ(c.primera(QStringLiteral("SELECT CONTENIDO FROM VARIOS WHERE VARIAB = 'GDiaOper'"))
                  ->texto(0),
              QStringLiteral("15/03/2024"));
    EXPECT_EQ(c.primera(QStringLiteral("SELECT COUNT(*) FROM LOGAUDI WHERE DOCUMENTO = "
                                       "'Cierre de Caja del dia 14/03/2024'"))
                  ->entero(QStringLiteral("COUNT")),
              1);
}
