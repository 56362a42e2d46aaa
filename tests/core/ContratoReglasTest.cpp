#include "BaseDePrueba.h"

#include "core/reglas/ReglasCatalogos.h"
#include "core/reglas/TDatosPar.h"

using namespace est;

namespace {

class ContratoTest : public pruebas::BaseDePrueba {
protected:
    void SetUp() override {
        BaseDePrueba::SetUp();
        datos_ = std::make_unique<TDatosPar>(global(), ruta(SecretoPortal::kArchivoLlave));
        conexion().ejecutar("INSERT INTO TIPOVEHI (CODTIPO, TARIFA) VALUES ('AU', 1000)");
        conexion().ejecutar("INSERT INTO VEHICULO (PLACA, TIPVEHID, MARCAID, TERID) "
                            "SELECT 'ABC123', T.TIPVEHID, M.MARCAID, 1 FROM TIPOVEHI T, MARCA M");
        global().sesion().AuditoriaActiva = true;
    }
    void TearDown() override {
        datos_.reset();
        BaseDePrueba::TearDown();
    }

    Registro contrato(const QDate& ini, const QDate& fin) {
        Registro c = datos_->TContrato.registroVacio();
        c.fijar("PLACA", "ABC123");
        c.fijar("VALOR", 90000.0);
        c.fijar("FECHAINI", ini);
        c.fijar("FECHAFIN", fin);
        return c;
    }

    QStringList documentos() {
        QStringList d;
        for (const auto& f :
             conexion().consultar("SELECT OPERACION, DOCUMENTO FROM LOGAUDI ORDER BY LOGID")) {
            d << f.texto(0) + " " + f.texto(1);
        }
        return d;
    }

    std::unique_ptr<TDatosPar> datos_;
};

TEST_F(ContratoTest, MensualidadesDeUnAnio) {
    Registro c = contrato(QDate(2023, 1, 1), QDate(2023, 12, 31));
    ASSERT_TRUE(datos_->TContrato.grabar(c, std::nullopt).grabado());
    EXPECT_EQ(c.valor("NUMCONT").toString(), "00001"); // taken from the counter
    const auto cuotas = conexion().consultar(
        "SELECT CONSEC, FECHAINI, FECHAFIN FROM CONDET WHERE CONTRAID = ? ORDER BY CONSEC",
        {c.valor("CONTRAID")});
    ASSERT_EQ(cuotas.size(), 12u);
    EXPECT_EQ(cuotas[1].fecha("FECHAINI").date(), QDate(2023, 2, 1));
    EXPECT_EQ(cuotas[1].fecha("FECHAFIN").date(), QDate(2023, 3, 3));
    EXPECT_EQ(cuotas[11].fecha("FECHAINI").date(), QDate(2023, 12, 8));
    EXPECT_EQ(cuotas[11].fecha("FECHAFIN").date(), QDate(2024, 1, 7));
    EXPECT_EQ(documentos(), QStringList{"081 Insertar Contrato Nº: 00001"});
    // A contract that already has instalments gets none added.
    EXPECT_EQ(GenerarMensualidades(conexion(), c.valor("CONTRAID").toLongLong(), QDate(2023, 1, 1),
                                   QDate(2023, 12, 31)),
              0);
    EXPECT_EQ(GenerarMensualidades(conexion(), 999, QDate(2023, 1, 1), QDate(2023, 1, 30)), 0);
}

TEST_F(ContratoTest, ChequeosDelContrato) {
    Registro c = contrato(QDate(2024, 3, 1), QDate(2024, 2, 1));
    EXPECT_EQ(datos_->TContrato.grabar(c, std::nullopt).campoFoco, "FECHAFIN");
    c.fijar("VALOR", {});
    EXPECT_EQ(datos_->TContrato.grabar(c, std::nullopt).campoFoco, "VALOR");
    c.fijar("PLACA", "NOESTA");
    EXPECT_EQ(datos_->TContrato.grabar(c, std::nullopt).campoFoco, "PLACA");
    EXPECT_EQ(avisos_.textos(),
              (QStringList{"La fecha final del Contrato debe ser mayor a la fecha Inicial",
                           "Debe digitar un Valor para el Contrato ", "Vehículo NO EXISTE!!!"}));
}

// A contract whose instalment was paid cannot go: the delete and its audit row roll back
// together. The paid instalment itself is refused before any question.
TEST_F(ContratoTest, BorradosDeContratoYMensualidad) {
    Registro c = contrato(QDate(2024, 1, 1), QDate(2024, 3, 1));
    ASSERT_TRUE(datos_->TContrato.grabar(c, std::nullopt).grabado());
    const QStringList antes = documentos();

    avisos_.respuestas.enqueue(true);
    EXPECT_EQ(datos_->TContrato.borrar(c), TablaEditable::Borrado::Rechazado);
    EXPECT_EQ(avisos_.ultimo(), "Contrato tiene movimiento. No se puede Eliminar!!!");
    EXPECT_EQ(documentos(), antes);

    conexion().ejecutar("UPDATE CONDET SET FECHAPAGO = '03/01/2024' WHERE CONSEC = 1");
    auto& d = datos_->TConDet;
    const auto cuota = [&](int consec) {
        return d.registroDe(*conexion().primera("SELECT * FROM CONDET WHERE CONSEC = ?", {consec}));
    };
    avisos_.mensajes.clear();
    EXPECT_EQ(d.borrar(cuota(1)), TablaEditable::Borrado::Rechazado);
    EXPECT_EQ(avisos_.textos(), QStringList{"Mensualidad pagada no se puede borrar"});

    avisos_.respuestas.enqueue(true);
    EXPECT_EQ(d.borrar(cuota(2)), TablaEditable::Borrado::Borrado);
    EXPECT_EQ(documentos().last(), "084 Borrar mensualidad 2 del Contrato 00001");

    conexion().ejecutar("DELETE FROM CONDET");
    avisos_.respuestas.enqueue(true);
    EXPECT_EQ(datos_->TContrato.borrar(c), TablaEditable::Borrado::Borrado);
    EXPECT_EQ(documentos().last(), "084 Borrar Contrato Nº: 00001");
    datos_->TContrato.antesDeCancelar(c, false);
    EXPECT_EQ(
        conexion().primera("SELECT USUID, DOCUMENTO FROM LOGAUDI ORDER BY LOGID DESC")->texto(1),
        "Cancelar Edición de Contrato00001");
}

TEST_F(ContratoTest, MensualidadNecesitaContratoYNumero) {
    Registro m = datos_->TConDet.registroVacio();
    m.fijar("FECHAINI", QDate(2024, 1, 1));
    m.fijar("FECHAFIN", QDate(2024, 1, 31));
    EXPECT_FALSE(datos_->TConDet.grabar(m, std::nullopt).grabado());
    Registro c = contrato(QDate(2024, 1, 1), QDate(2024, 1, 20));
    ASSERT_TRUE(datos_->TContrato.grabar(c, std::nullopt).grabado());
    datos_->ContratoActual = c.valor("CONTRAID");
    EXPECT_FALSE(datos_->TConDet.grabar(m, std::nullopt).grabado());
    m.fijar("CONSEC", 1);
    ASSERT_TRUE(datos_->TConDet.grabar(m, std::nullopt).grabado());
    EXPECT_EQ(avisos_.textos(),
              (QStringList{"Contrato NO EXISTE!!!", "debe digitar un número de mensualidad!!!"}));
    EXPECT_EQ(documentos().last(), "081 Insertar Mensualidad 1 del Contrato 00001");
}

} // namespace

// The switch off, as the start leaves it or as a picker opened during the edit leaves it: every
// write of a contract, an instalment or a vehicle is still recorded.
TEST_F(ContratoTest, CambiosAuditadosConElInterruptorApagado) {
    const auto apagar = [&] { global().sesion().AuditoriaActiva = false; };
    apagar();
    Registro c = contrato(QDate(2024, 1, 1), QDate(2024, 3, 1));
    ASSERT_TRUE(datos_->TContrato.grabar(c, std::nullopt).grabado());

    const Registro leido =
        datos_->TContrato.registroDe(*datos_->TContrato.leer(c.valor("CONTRAID")));
    datos_->TContrato.antesDeEditar(leido);
    apagar(); // a picker opened from the window
    Registro editado = leido;
    editado.fijar("VALOR", 95000.0);
    editado.fijar("PLACA", "ABC123"); // the window shows the vehicle's plate
    ASSERT_TRUE(datos_->TContrato.grabar(editado, leido).grabado())
        << avisos_.textos().join('|').toStdString();

    auto& d = datos_->TConDet;
    const Registro cuota =
        d.registroDe(*conexion().primera("SELECT * FROM CONDET WHERE CONSEC = 1"));
    Registro cuotaEditada = cuota;
    cuotaEditada.fijar("FECHAFIN", QDate(2024, 2, 2));
    apagar();
    datos_->ContratoActual = c.valor("CONTRAID");
    ASSERT_TRUE(d.grabar(cuotaEditada, cuota).grabado());
    apagar();
    avisos_.respuestas.enqueue(true);
    EXPECT_EQ(d.borrar(cuotaEditada), TablaEditable::Borrado::Borrado);

    auto& v = datos_->TVehiculo;
    const Registro vehiculo =
        v.registroDe(*conexion().primera("SELECT * FROM VEHICULO WHERE PLACA = 'ABC123'"));
    Registro vehiculoEditado = vehiculo;
    vehiculoEditado.fijar("CEDULA", "222222222222");
    vehiculoEditado.fijar("CODTIPO", "AU");
    vehiculoEditado.fijar("CODMARCA", "00");
    vehiculoEditado.fijar("COLOR", "ROJO");
    apagar();
    ASSERT_TRUE(v.grabar(vehiculoEditado, vehiculo).grabado())
        << avisos_.textos().join('|').toStdString();

    EXPECT_EQ(documentos(),
              (QStringList{"081 Insertar Contrato Nº: 00001", "082 Editar Contrato Nº: 00001",
                           "082 Editar mensualidad 1 del Contrato 00001",
                           "084 Borrar mensualidad 1 del Contrato 00001",
                           "012 Editar Vehículo de Placa ABC123"}));
}
