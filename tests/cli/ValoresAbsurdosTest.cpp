// Absurd values refused at the rule, whatever route brings them: each case is refused in
// Spanish with a non-zero status, and nothing is written.
#include "CliDePrueba.h"

using est::pruebas::cli;
using est::pruebas::CliTest;

namespace {

class ValoresAbsurdos : public CliTest {
protected:
    void SetUp() override {
        CliTest::SetUp();
        c_ = vehiculoYCajero();
        grabarAjustes({{"GPefijoFactVen", "FE"},
                       {"GDiaOper", "15/03/2024"},
                       {"GImp", "1"},
                       {"GSolImpEnt", "1"},
                       {"GSolImpSal", "1"}});
    }
    qlonglong contar(const char* sql) {
        return base().primera(QString::fromLatin1(sql))->valor(0).toLongLong();
    }
};

struct Caso {
    const char* nombre;
    QStringList argumentos;
    QString mensaje; // a part of the refusal
};

} // namespace

// The exit: the discount and the amount received are amounts (finite, to the cent, the discount
// not negative), the stay runs forward and within GMAXDIASESTADIA (60 days) unless an
// administrator authorises it.
TEST_F(ValoresAbsurdos, SalidaRechazaMontosYEstadiasImposibles) {
    ASSERT_EQ(en(QStringLiteral("15/03/2024 08:00:00"),
                 {QStringLiteral("entrada"), QStringLiteral("XYZ987"), QStringLiteral("--cajero"),
                  QStringLiteral("C1"), QStringLiteral("--clave"), QStringLiteral("CLAVE")})
                  .codigo,
              0);
    const QStringList salida{QStringLiteral("salida"),   QStringLiteral("XYZ987"),
                             QStringLiteral("--cajero"), QStringLiteral("C1"),
                             QStringLiteral("--clave"),  QStringLiteral("CLAVE")};
    const QString nueve = QStringLiteral("15/03/2024 09:00:00");
    const struct {
        const char* nombre;
        QString momento;
        QStringList opciones;
        QString mensaje;
    } casos[] = {
        {"descuento negativo",
         nueve,
         {QStringLiteral("--descuento"), QStringLiteral("-100")},
         QStringLiteral("el descuento")},
        {"descuento de milésimas",
         nueve,
         {QStringLiteral("--descuento"), QStringLiteral("0.001")},
         QStringLiteral("dos decimales")},
        {"recibido nan",
         nueve,
         {QStringLiteral("--recibido"), QStringLiteral("nan")},
         QStringLiteral("lo recibido")},
        {"recibido 1e300",
         nueve,
         {QStringLiteral("--recibido"), QStringLiteral("1e300")},
         QStringLiteral("lo recibido")},
        {"salida antes de la entrada",
         QStringLiteral("15/03/2024 07:00:00"),
         {},
         QStringLiteral("anterior a la entrada")},
        {"reloj del año 9999",
         QStringLiteral("15/03/9999 09:00:00"),
         {},
         QStringLiteral("GMAXDIASESTADIA")},
        {"61 días sin autorización",
         QStringLiteral("15/05/2024 09:00:00"),
         {},
         QStringLiteral("GMAXDIASESTADIA")},
        {"61 días con una clave errada",
         QStringLiteral("15/05/2024 09:00:00"),
         {QStringLiteral("--estadia-larga"), QStringLiteral("--clave-admin"),
          QStringLiteral("mala")},
         QString()},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        const auto r = en(c.momento, salida + c.opciones);
        EXPECT_EQ(r.codigo, 1) << r.err.toStdString();
        EXPECT_TRUE(r.err.contains(c.mensaje)) << r.err.toStdString();
        EXPECT_EQ(contar("SELECT COUNT(*) FROM HISTOMOV"), 0);
        EXPECT_EQ(contar("SELECT COUNT(*) FROM VENTAS"), 0);
        EXPECT_EQ(contar("SELECT COUNT(*) FROM MOVIMIENTO"), 1);
    }
    // An administrator authorises the long stay: it is billed.
    const auto r = en(QStringLiteral("15/05/2024 09:00:00"),
                      salida + QStringList{QStringLiteral("--estadia-larga"),
                                           QStringLiteral("--clave-admin"), QStringLiteral("x1")});
    EXPECT_EQ(r.codigo, 0) << r.err.toStdString();
    EXPECT_EQ(contar("SELECT COUNT(*) FROM HISTOMOV"), 1);
}

// Contracts: a positive amount to the cent within a thousand million, a term of at most ten
// years. A refused contract uses up no number.
TEST_F(ValoresAbsurdos, ContratoRechazaValoresYPlazosImposibles) {
    const auto contrato = [](const char* valor, const char* fin) {
        return QStringList{QStringLiteral("contrato"), QStringLiteral("XYZ987"),
                           QStringLiteral("--inicio"), QStringLiteral("01/03/2024"),
                           QStringLiteral("--fin"),    QLatin1String(fin),
                           QStringLiteral("--valor"),  QLatin1String(valor)};
    };
    const Caso casos[] = {
        {"valor nan", contrato("nan", "31/03/2024"), QStringLiteral("el contrato")},
        {"valor negativo", contrato("-90000", "31/03/2024"), QStringLiteral("el contrato")},
        {"valor cero", contrato("0", "31/03/2024"), QStringLiteral("el contrato")},
        {"valor 1e20", contrato("1e20", "31/03/2024"), QStringLiteral("el contrato")},
        {"cien años", contrato("90000", "01/03/2124"), QStringLiteral("diez años")},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        const auto r = en(QStringLiteral("15/03/2024 09:00:00"), c.argumentos);
        EXPECT_EQ(r.codigo, 1) << r.err.toStdString();
        EXPECT_TRUE(r.err.contains(c.mensaje)) << r.err.toStdString();
        EXPECT_EQ(contar("SELECT COUNT(*) FROM CONTRATO"), 0);
        EXPECT_EQ(contar("SELECT COUNT(*) FROM CONDET"), 0);
    }
    c_.reset();
    EXPECT_EQ(cli(dir_.path(), {QStringLiteral("siguiente-contrato")}).out,
              QStringLiteral("00001\n"));
}

// Vehicle-type rates, the operating day and texts the database cannot hold.
TEST_F(ValoresAbsurdos, TarifasDiaOperativoYTextos) {
    const auto tipo = [](const char* tarifa) {
        return QStringList{QStringLiteral("tipo-vehiculo"), QStringLiteral("02"),
                           QStringLiteral("--descripcion"), QStringLiteral("MOTO"),
                           QStringLiteral("--modo"),        QStringLiteral("Horas"),
                           QStringLiteral("--tarifa"),      QLatin1String(tarifa),
                           QStringLiteral("--clave-admin"), QStringLiteral("x1")};
    };
    const auto var = [](const QString& clave, const QString& valor) {
        return QStringList{QStringLiteral("var"), clave, valor};
    };
    const Caso casos[] = {
        {"tarifa nan", tipo("nan"), QString()},
        {"tarifa inf", tipo("inf"), QString()},
        {"tarifa de milésimas", tipo("1500.005"), QStringLiteral("dos decimales")},
        {"día operativo que no es fecha", var(QStringLiteral("GDiaOper"), QStringLiteral("hello")),
         QStringLiteral("GDiaOper")},
        {"31 de febrero", var(QStringLiteral("GDiaOper"), QStringLiteral("31/02/2026")),
         QStringLiteral("GDiaOper")},
        {"día operativo a seis años", var(QStringLiteral("GDiaOper"), QStringLiteral("15/03/2030")),
         QStringLiteral("más de un año")},
        {"emoji y CJK", var(QStringLiteral("GEmpresa"), QStringLiteral("Café 😀 中")),
         QStringLiteral("😀 中")},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        const auto r = en(QStringLiteral("15/03/2024 09:00:00"), c.argumentos);
        EXPECT_NE(r.codigo, 0) << r.err.toStdString();
        EXPECT_FALSE(r.err.isEmpty());
        EXPECT_TRUE(r.err.contains(c.mensaje)) << r.err.toStdString();
        EXPECT_EQ(contar("SELECT COUNT(*) FROM TIPOVEHI WHERE CODTIPO = '02'"), 0);
        EXPECT_EQ(base()
                      .primera(QStringLiteral("SELECT CONTENIDO FROM VARIOS WHERE VARIAB = "
                                              "'GDiaOper'"))
                      ->texto(0),
                  QStringLiteral("15/03/2024"));
        EXPECT_EQ(contar("SELECT COUNT(*) FROM VARIOS WHERE VARIAB = 'GEmpresa' AND CONTENIDO "
                         "STARTING WITH 'Caf'"),
                  0);
    }
}
