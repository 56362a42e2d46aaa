#include "AjustesPorClave.h"
#include "BaseDePrueba.h"

#include "core/ajustes/Contadores.h"
#include "core/comun/CodigoVerificacion.h"

using namespace est;
using est::pruebas::BaseDePrueba;

class VariosTest : public BaseDePrueba {};

TEST_F(VariosTest, NombresExactosYUnaSolaFila) {
    auto& v = global().ajustes();
    v.GrabarVarios(Ajuste::Empresa, QStringLiteral("PARQUEADERO CENTRAL"));
    v.GrabarVarios(Ajuste::Empresa, QStringLiteral("PARQUEADERO NORTE"));
    EXPECT_EQ(v.LeerVarios(Ajuste::Empresa), QStringLiteral("PARQUEADERO NORTE"));
    // A key in another case is another name: no setting of the table, and no row of VARIOS.
    EXPECT_EQ(Ajuste::buscar(QStringLiteral("GEMPRESA")), nullptr);
    EXPECT_FALSE(
        conexion().primera(QStringLiteral("SELECT 1 FROM VARIOS WHERE VARIAB = 'GEMPRESA'")));
    const auto filas =
        conexion().primera(QStringLiteral("SELECT COUNT(*) FROM VARIOS WHERE VARIAB = 'GEmpresa'"));
    EXPECT_EQ(filas->entero(QStringLiteral("COUNT")), 1);
}

TEST(Contadores, AvanzarConservaCabezaYAncho) {
    const std::pair<const char*, const char*> casos[] = {
        {"00000", "00001"}, {"FV0099", "FV0100"}, {"999", "1000"}, {"AB", "AB001"},
        {"A12B", "A001"},   {"99999", "100000"},  {"", "001"},     {"FE-7", "FE-8"},
    };
    for (const auto& [antes, despues] : casos) {
        EXPECT_EQ(Contadores::avanzar(QString::fromLatin1(antes)), QString::fromLatin1(despues))
            << antes;
    }
}

TEST_F(VariosTest, FacturasPorPrefijoYContratos) {
    auto& c = global().contadores();
    auto& v = global().ajustes();
    // Empty prefix: the key is "GConFactVen" itself, started at 00000.
    EXPECT_EQ(c.SiguienteFactura(), QStringLiteral("00001"));
    EXPECT_EQ(v.LeerVarios(Ajuste::ConsecutivoFactura, QString()), QStringLiteral("00001"));

    v.GrabarVarios(Ajuste::PrefijoFactura, QStringLiteral(" FE "));
    est::pruebas::grabarAjuste(v, QStringLiteral("GConFactVenFE"), QStringLiteral("99999"));
    EXPECT_EQ(c.SiguienteFactura(), QStringLiteral("100000"));
    EXPECT_EQ(est::pruebas::leerAjuste(v, QStringLiteral("GConFactVenFE")),
              QStringLiteral("100000"));
    EXPECT_EQ(v.LeerVarios(Ajuste::ConsecutivoFactura, QString()), QStringLiteral("00001"));

    v.GrabarVarios(Ajuste::ConsecutivoContrato, QStringLiteral("99999"));
    EXPECT_EQ(c.SiguienteContrato(), QStringLiteral("100000"));
}

TEST_F(VariosTest, DosConexionesNoRecibenElMismoNumero) {
    auto otra = otraConexion();
    Contadores a(conexion()), b(*otra);
    QStringList numeros;
    for (int i = 0; i < 20; ++i) {
        numeros << a.SiguienteContrato() << b.SiguienteContrato();
    }
    numeros.removeDuplicates();
    EXPECT_EQ(numeros.size(), 40);
    EXPECT_EQ(global().ajustes().LeerVarios(Ajuste::ConsecutivoContrato), QStringLiteral("00040"));
}

TEST_F(VariosTest, CodigoDeVerificacion) {
    conexion().ejecutar(QStringLiteral("INSERT INTO CAJERO (CODIGO, NOMBRE) VALUES ('C1', 'ANA')"));
    const auto id = conexion().primera(QStringLiteral("SELECT CAJEROID FROM CAJERO"))->texto(0);
    const QDate dia(2024, 3, 15);
    EXPECT_EQ(CodigoVerificacionCajero(conexion(), dia, id, QStringLiteral("14:05:09")),
              QStringLiteral("7286409015140509-C1"));
    EXPECT_EQ(CodigoVerificacionCajero(conexion(), dia, QStringLiteral("999"),
                                       QStringLiteral("14:05:09")),
              QStringLiteral("7286409015140509-"));
    global().sesion().CajeroActual = id;
    EXPECT_EQ(global().CodigoVerificacion(QDate(2024, 12, 1), QStringLiteral("08:00:00")),
              QStringLiteral("7286403601080000-C1"));
}

TEST_F(VariosTest, AuditoriaSegunInterruptorYCajero) {
    auto& s = global().sesion();
    auto& a = global().auditoria();
    auto contar = [&] {
        return conexion().consultar(
            QStringLiteral("SELECT USUID, OPERACION, DOCUMENTO FROM LOGAUDI ORDER BY LOGID"));
    };
    a.Auditar(QStringLiteral("011"), QStringLiteral("apagado"));
    EXPECT_TRUE(contar().empty());

    s.AuditoriaActiva = true;
    a.Auditar(QStringLiteral("011"), QStringLiteral("sin cajero"));

    conexion().ejecutar(QStringLiteral("INSERT INTO CAJERO (CODIGO, NOMBRE) VALUES ('C1', 'ANA')"));
    const auto cajero = conexion()
                            .primera(QStringLiteral("SELECT CAJEROID FROM CAJERO"))
                            ->entero(QStringLiteral("CAJEROID"));
    conexion().ejecutar(QStringLiteral("INSERT INTO USUARIOS (NOMBRE, VERIFI) VALUES ('C1', ?)"),
                        {cajero});
    const auto sombra =
        conexion()
            .primera(QStringLiteral("SELECT USUID FROM USUARIOS WHERE VERIFI = ?"), {cajero})
            ->entero(QStringLiteral("USUID"));
    s.CajeroActual = QString::number(cajero);
    a.registrar(QString(), QStringLiteral("con cajero"));
    a.AuditarAdministrador(QStringLiteral("041"), QStringLiteral("admin"));

    const auto filas = contar();
    ASSERT_EQ(filas.size(), 3u);
    EXPECT_EQ(filas[0].entero(QStringLiteral("USUID")), 1);
    EXPECT_EQ(filas[1].entero(QStringLiteral("USUID")), sombra);
    EXPECT_EQ(filas[1].texto(QStringLiteral("OPERACION")), QString());
    EXPECT_EQ(filas[2].entero(QStringLiteral("USUID")), 1);
    EXPECT_EQ(filas[2].texto(QStringLiteral("OPERACION")), QStringLiteral("041"));
}
