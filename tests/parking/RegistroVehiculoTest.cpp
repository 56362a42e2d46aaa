#include "BaseDePrueba.h"

#include "parking/RegistroVehiculo.h"

using namespace est;

class RegistroVehiculoTest : public pruebas::BaseDePrueba {
protected:
    void SetUp() override {
        BaseDePrueba::SetUp();
        conexion().ejecutar(QStringLiteral("INSERT INTO TIPOVEHI (CODTIPO, DESCRIP, TARIFA, "
                                           "TIPOFACT) VALUES ('01', 'CARRO', 1, 'Horas')"));
    }
};

TEST_F(RegistroVehiculoTest, SoloPlacaYTipoUsanMarca00YConsumidorFinal) {
    RegistroVehiculo r(global());
    DatosVehiculoNuevo d;
    d.placa = QStringLiteral("ABC123");
    d.codigoTipo = QStringLiteral("01");
    ASSERT_TRUE(r.aceptar(d));
    EXPECT_EQ(d.placa, QStringLiteral("ABC123"));
    EXPECT_TRUE(d.codigoTipo.isEmpty());
    const auto v = conexion().primera(QStringLiteral(
        "SELECT M.CODMARCA, T.CEDULA, V.FECHAACT FROM VEHICULO V JOIN MARCA M ON M.MARCAID = "
        "V.MARCAID JOIN TERCEROS T ON T.TERID = V.TERID WHERE V.PLACA = 'ABC123'"));
    ASSERT_TRUE(v);
    EXPECT_EQ(v->texto(0), QStringLiteral("00"));
    EXPECT_EQ(v->texto(1), QStringLiteral("222222222222"));
    EXPECT_EQ(v->fecha(QStringLiteral("FECHAACT")).date(), QDate(2024, 3, 15));
    EXPECT_EQ(conexion().primera(QStringLiteral("SELECT DOCUMENTO FROM LOGAUDI"))->texto(0),
              QStringLiteral("Registro de Vehiculo ABC123"));
    EXPECT_EQ(r.descripcionTipo(QStringLiteral("01")), QStringLiteral("CARRO"));
    EXPECT_EQ(r.nombreTercero(QStringLiteral("222222222222")), QStringLiteral("CONSUMIDOR FINAL"));
}

TEST_F(RegistroVehiculoTest, ChequeosEnOrden) {
    RegistroVehiculo r(global());
    struct Caso {
        const char* tipo;
        const char* marca;
        const char* cedula;
        const char* mensaje;
        CampoVehiculo foco;
    };
    const Caso casos[] = {
        {"", "", "", "Debe asignar un Tipo de Vehículo.", CampoVehiculo::Tipo},
        {"99", "", "", "El Tipo del vehiculo No Existe", CampoVehiculo::Tipo},
        {"01", "ZZ", "", "Marca del vehiculo No Existe", CampoVehiculo::Marca},
        {"01", "", "123", "Tercero No Existe", CampoVehiculo::Tercero},
    };
    for (const auto& c : casos) {
        DatosVehiculoNuevo d;
        d.placa = QStringLiteral("XYZ1");
        d.codigoTipo = QString::fromLatin1(c.tipo);
        d.codigoMarca = QString::fromLatin1(c.marca);
        d.cedula = QString::fromLatin1(c.cedula);
        CampoVehiculo foco = CampoVehiculo::Ninguno;
        EXPECT_FALSE(r.aceptar(d, &foco)) << c.mensaje;
        EXPECT_EQ(avisos_.ultimo(), QString::fromUtf8(c.mensaje));
        EXPECT_EQ(foco, c.foco) << c.mensaje;
    }
    EXPECT_FALSE(conexion().primera(QStringLiteral("SELECT 1 FROM VEHICULO")));

    // A duplicate plate is refused by the database and shown with its text.
    DatosVehiculoNuevo d;
    d.placa = QStringLiteral("XYZ1");
    d.codigoTipo = QStringLiteral("01");
    ASSERT_TRUE(r.aceptar(d));
    d.codigoTipo = QStringLiteral("01");
    EXPECT_FALSE(r.aceptar(d));
    EXPECT_TRUE(avisos_.ultimo().contains(QStringLiteral("IDX_VEHICULO_PLACA")));
}
