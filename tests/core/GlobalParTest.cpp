#include "AjustesPorClave.h"
#include "BaseDePrueba.h"

using namespace est;

class GlobalParTest : public pruebas::BaseDePrueba {
protected:
    void venta(const QDate& dia, const char* cerrado) {
        conexion().ejecutar(QStringLiteral("INSERT INTO VENTAS (FECHAVEN, CERRADO) VALUES (?, ?)"),
                            {dia, QString::fromLatin1(cerrado)});
    }
};

TEST_F(GlobalParTest, ValoresDeTrabajoPorDefecto) {
    global().CargarValoresTrabajo();
    const auto& s = global().sesion();
    EXPECT_EQ(s.DiaOperativo, QStringLiteral("15/03/2024"));
    EXPECT_EQ(global().ajustes().LeerVarios(Ajuste::DiaOperativo), QStringLiteral("15/03/2024"));
    EXPECT_EQ(s.PuertoCaja, 1);
    EXPECT_EQ(s.TipoReporte, 0);
    EXPECT_EQ(global().TextoPeriodo(), QStringLiteral("MARZO 2024"));

    global().ajustes().GrabarVarios(Ajuste::PuertoCajon, QStringLiteral("3"));
    global().ajustes().GrabarVarios(Ajuste::TipoReporte, QStringLiteral("1"));
    global().ajustes().GrabarVarios(Ajuste::DiaOperativo, QStringLiteral("02/12/2023"));
    global().CargarValoresTrabajo();
    EXPECT_EQ(s.PuertoCaja, 3);
    EXPECT_EQ(s.TipoReporte, 1);
    EXPECT_EQ(s.DiaOperativo, QStringLiteral("02/12/2023"));
    EXPECT_EQ(global().TextoPeriodo(), QStringLiteral("DICIEMBRE 2023"));
}

TEST_F(GlobalParTest, DiaOperativoIgualAHoySinVentas) {
    global().ajustes().GrabarVarios(Ajuste::DiaOperativo, QStringLiteral("15/03/2024"));
    EXPECT_TRUE(global().VerificarDiaOperativo());
    EXPECT_TRUE(avisos_.mensajes.isEmpty());
}

TEST_F(GlobalParTest, DiaDiferenteSePreguntaYNoDetiene) {
    global().ajustes().GrabarVarios(Ajuste::DiaOperativo, QStringLiteral("14/03/2024"));
    EXPECT_FALSE(global().VerificarDiaOperativo()); // answered No
    ASSERT_EQ(avisos_.mensajes.size(), 1);
    EXPECT_EQ(avisos_.mensajes[0].titulo, QStringLiteral("Confirme"));
    EXPECT_EQ(avisos_.mensajes[0].texto,
              QStringLiteral("El día operativo es diferente a la fecha actual 15/03/2024.\nEsta "
                             "seguro de Facturar con Día Operativo 14/03/2024 ?"));
    avisos_.respuestas.enqueue(true);
    EXPECT_TRUE(global().VerificarDiaOperativo());
}

TEST_F(GlobalParTest, DiaAnteriorAbiertoODiaCerrado) {
    global().ajustes().GrabarVarios(Ajuste::DiaOperativo, QStringLiteral("15/03/2024"));
    venta(QDate(2024, 3, 10), "S");
    venta(QDate(2024, 3, 13), "N");
    EXPECT_FALSE(global().VerificarDiaOperativo());
    EXPECT_EQ(avisos_.ultimo(),
              QStringLiteral("Debe hacer primero el Cierre de Caja del Día 13/03/2024"));

    conexion().ejecutar(QStringLiteral("UPDATE VENTAS SET CERRADO = 'S'"));
    venta(QDate(2024, 3, 15), "S");
    EXPECT_FALSE(global().VerificarDiaOperativo());
    EXPECT_EQ(avisos_.ultimo(),
              QStringLiteral("Debe cambiar el día operativo para seguir "
                             "facturando, porque el día 15/03/2024 esta cerrado"));
}

// A cash-drawer port or report kind that is not an integer (typed by hand in the database) is
// reported by name and its default is used; the start goes on.
TEST_F(GlobalParTest, AjusteNoNumericoSeAvisaYUsaElDefecto) {
    struct Caso {
        const char* clave;
        const char* valor;
        int puerto;
        int reporte;
    };
    for (const Caso& c : {Caso{"GPTOMONE", "COM1", 1, 0}, Caso{"GPTOMONE", "2.5", 1, 0},
                          Caso{"GTIPOREPORTE", "x", 1, 0}, Caso{"GTIPOREPORTE", " 1 ", 1, 1}}) {
        SCOPED_TRACE(std::string(c.clave) + "=" + c.valor);
        global().ajustes().GrabarVarios(Ajuste::PuertoCajon, {});
        global().ajustes().GrabarVarios(Ajuste::TipoReporte, {});
        est::pruebas::grabarAjuste(global().ajustes(), QLatin1String(c.clave),
                                   QLatin1String(c.valor));
        avisos_.mensajes.clear();
        global().CargarValoresTrabajo();
        EXPECT_EQ(global().sesion().PuertoCaja, c.puerto);
        EXPECT_EQ(global().sesion().TipoReporte, c.reporte);
        const bool valido = QString::fromLatin1(c.valor).trimmed() == QLatin1String("1");
        if (valido) {
            EXPECT_TRUE(avisos_.mensajes.isEmpty());
        } else {
            EXPECT_EQ(avisos_.mensajes.size(), 1);
            EXPECT_EQ(avisos_.mensajes.value(0).tipo, QStringLiteral("advertencia"));
            EXPECT_TRUE(avisos_.mensajes.value(0).texto.contains(QLatin1String(c.clave)));
        }
    }
}
