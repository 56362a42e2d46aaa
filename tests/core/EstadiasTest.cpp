#include "BaseDePrueba.h"

#include "core/catalogos/DefinicionesCatalogo.h"
#include "core/reglas/EstadiaManual.h"
#include "core/reglas/TDatosPar.h"

using namespace est;

namespace {

const QDate kDia(2024, 3, 15);

// Three invoices (two on the operating day, one the day before) and a finished stay without
// a prefix, which the history never shows.
class EstadiasTest : public pruebas::BaseDePrueba {
protected:
    void SetUp() override {
        BaseDePrueba::SetUp();
        datos_ = std::make_unique<TDatosPar>(global(), ruta(SecretoPortal::kArchivoLlave));
        auto& c = conexion();
        c.ejecutar(QStringLiteral("INSERT INTO TIPOVEHI (CODTIPO, DESCRIP, TARIFA, TIPOFACT) "
                                  "VALUES ('01', 'CARRO', 2000, 'Horas')"));
        c.ejecutar(QStringLiteral("INSERT INTO VEHICULO (PLACA, TIPVEHID, MARCAID, TERID, LINEA) "
                                  "SELECT 'ABC123', MIN(TIPVEHID), (SELECT MIN(MARCAID) FROM "
                                  "MARCA), (SELECT MIN(TERID) FROM TERCEROS), 'SPARK' FROM "
                                  "TIPOVEHI"));
        c.ejecutar(QStringLiteral("INSERT INTO CAJERO (CODIGO, NOMBRE) VALUES ('01', 'ANA')"));
        c.ejecutar(QStringLiteral("INSERT INTO VENTAS (FECHAVEN, CERRADO) VALUES (?, 'N')"),
                   {kDia});
        const struct {
            const char* prefijo;
            const char* cons;
            QDate ini, fin;
        } facturas[] = {{"FE", "00002", kDia, kDia},
                        {"FE", "00001", kDia.addDays(-1), kDia},
                        {"FE", "00000", kDia.addDays(-2), kDia.addDays(-1)},
                        {nullptr, "00003", kDia, kDia}};
        for (const auto& f : facturas) {
            c.ejecutar(
                QStringLiteral("INSERT INTO HISTOMOV (VEHID, VENTASID, CAJEROID, CODPREFIJO, CONS, "
                               "FECHAINI, HORAINI, FECHAFIN, VERIFI) SELECT MIN(VEHID), "
                               "(SELECT MIN(VENTASID) FROM VENTAS), (SELECT MIN(CAJEROID) FROM "
                               "CAJERO), ?, ?, ?, '08:00', ?, ? FROM VEHICULO"),
                {f.prefijo ? QVariant(QString::fromLatin1(f.prefijo)) : QVariant(),
                 QString::fromLatin1(f.cons), f.ini, f.fin,
                 QStringLiteral("V") + QString::fromLatin1(f.cons)});
        }
    }
    void TearDown() override {
        datos_.reset();
        BaseDePrueba::TearDown();
    }

    // The invoice numbers a history query returns, in its order.
    QStringList numeros(const FiltroBusqueda& f) {
        const DefinicionCatalogo def = catalogoHistorico();
        QString sql = QStringLiteral("SELECT ") + def.cuerpo;
        if (!f.condicion.isEmpty()) {
            sql += QStringLiteral(" WHERE ") + f.condicion;
        }
        QStringList salida;
        for (const auto& fila :
             conexion().consultar(sql + QStringLiteral(" ORDER BY ") + f.orden, f.parametros)) {
            salida << fila.texto(QStringLiteral("CONS"));
        }
        return salida;
    }

    std::unique_ptr<TDatosPar> datos_;
};

TEST_F(EstadiasTest, HistoricoAbreEnElDiaYBuscaSoloFacturasConPrefijo) {
    EXPECT_EQ(numeros(filtroInicialHistorico(kDia, QVariant())),
              (QStringList{QStringLiteral("00002"), QStringLiteral("00001")}));

    const DefinicionCatalogo def = catalogoHistorico();
    const struct {
        int campo;
        QString texto;
        QStringList esperado;
    } casos[] = {
        // "*": every invoice with a prefix, by id
        {0, QStringLiteral("*"), {"00002", "00001", "00000"}},
        {0, QStringLiteral("fe00001"), {"00001"}},
        {1, QStringLiteral("0000"), {"00000", "00001", "00002"}},
        {2, QStringLiteral("V00002"), {"00002"}},
        // by entry date, latest first; a text that is no date finds nothing
        {3, QStringLiteral("14/03/2024"), {"00001"}},
        {3, QStringLiteral("abc"), {}},
        {4, QStringLiteral("abc1"), {"00002", "00001", "00000"}},
        {4, QStringLiteral("XYZ"), {}},
    };
    for (const auto& c : casos) {
        const FiltroBusqueda f = filtroBusqueda(def, c.campo, c.texto);
        const QStringList encontrados = numeros(f);
        if (c.campo == 4 || c.campo == 1) {
            // ordered by plate or number: compare as sets of the same order key
            EXPECT_EQ(QSet<QString>(encontrados.begin(), encontrados.end()),
                      QSet<QString>(c.esperado.begin(), c.esperado.end()))
                << c.texto.toStdString();
        } else {
            EXPECT_EQ(encontrados, c.esperado) << c.texto.toStdString();
        }
    }
    EXPECT_EQ(filtroBusqueda(def, 0, QStringLiteral("fe")).leyenda,
              QStringLiteral("Filtrado por Prefijo y Número: FE"));
}

// The day's invoices are also those billed on its sales row whatever their dates: a monthly
// payment (the instalment's dates) and an exit after midnight of a day still open. An invoice
// of another day's sales row stays out.
TEST_F(EstadiasTest, HistoricoDelDiaIncluyeLoFacturadoEnSuVenta) {
    auto& c = conexion();
    const QVariant ventaDelDia = c.primera(QStringLiteral("SELECT VENTASID FROM VENTAS"))->valor(0);
    const QVariant ventaAnterior =
        c.primera(QStringLiteral("INSERT INTO VENTAS (FECHAVEN, CERRADO) VALUES (?, 'S') "
                                 "RETURNING VENTASID"),
                  {kDia.addDays(-1)})
            ->valor(0);
    c.ejecutar(QStringLiteral("UPDATE HISTOMOV SET VENTASID = ? WHERE CONS = '00000'"),
               {ventaAnterior});
    c.ejecutar(QStringLiteral("INSERT INTO HISTOMOV (VEHID, VENTASID, CAJEROID, CODPREFIJO, CONS, "
                              "FECHAINI, FECHAFIN, TIPO) SELECT MIN(VEHID), ?, (SELECT "
                              "MIN(CAJEROID) FROM CAJERO), 'FE', '00005', ?, ?, 'S' FROM VEHICULO"),
               {ventaDelDia, kDia.addDays(10), kDia.addDays(40)});
    c.ejecutar(QStringLiteral("INSERT INTO HISTOMOV (VEHID, VENTASID, CAJEROID, CODPREFIJO, CONS, "
                              "FECHAINI, FECHAFIN) SELECT MIN(VEHID), ?, (SELECT MIN(CAJEROID) "
                              "FROM CAJERO), 'FE', '00006', ?, ? FROM VEHICULO"),
               {ventaDelDia, kDia.addDays(-3), kDia.addDays(1)});
    EXPECT_EQ(numeros(filtroInicialHistorico(kDia, ventaDelDia)),
              (QStringList{"00002", "00001", "00005", "00006"}));
}

TEST_F(EstadiasTest, UnaFacturaNuncaSeBorra) {
    const auto fila = conexion().primera(QStringLiteral("SELECT * FROM HISTOMOV"));
    EXPECT_EQ(datos_->THistorico.borrar(datos_->THistorico.registroDe(*fila)),
              TablaEditable::Borrado::Rechazado);
    EXPECT_EQ(avisos_.ultimo(), QStringLiteral("No se puede Borrar movimiento"));
    EXPECT_EQ(conexion()
                  .primera(QStringLiteral("SELECT COUNT(*) FROM HISTOMOV"))
                  ->entero(QStringLiteral("COUNT")),
              4);
}

TEST_F(EstadiasTest, EstadiaManualGuardaVehiculoCajeroYCodigoRecalculado) {
    global().sesion().AuditoriaActiva = true;
    Registro r = datos_->TMovimiento.registroVacio();
    r.fijar(QStringLiteral("FECHAINI"), kDia);
    r.fijar(QStringLiteral("HORAINI"), QStringLiteral("09:30"));
    r.fijar(QStringLiteral("PLACA"), QStringLiteral("NOEXISTE"));
    r.fijar(QStringLiteral("CODCAJERO"), QStringLiteral("01"));
    EXPECT_FALSE(datos_->TMovimiento.grabar(r, std::nullopt).grabado());
    EXPECT_EQ(avisos_.ultimo(), QStringLiteral("Vehículo NO EXISTE!!!"));

    r.fijar(QStringLiteral("PLACA"), QStringLiteral("ABC123"));
    r.fijar(QStringLiteral("CODCAJERO"), QStringLiteral("99"));
    EXPECT_FALSE(datos_->TMovimiento.grabar(r, std::nullopt).grabado());
    EXPECT_EQ(avisos_.ultimo(), QStringLiteral("Cajero NO EXISTE!!!"));

    r.fijar(QStringLiteral("CODCAJERO"), QStringLiteral("01"));
    const QString codigo =
        codigoEstadiaManual(global(), r.valor(QStringLiteral("FECHAINI")), QStringLiteral("09:30"));
    EXPECT_EQ(codigo, global().CodigoVerificacion(kDia, QStringLiteral("09:30:00")));
    r.fijar(QStringLiteral("VERIFI"), codigo);
    ASSERT_TRUE(datos_->TMovimiento.grabar(r, std::nullopt).grabado());
    const auto m = conexion().primera(
        QStringLiteral("SELECT M.VERIFI, V.PLACA, C.CODIGO FROM MOVIMIENTO M JOIN VEHICULO V ON "
                       "V.VEHID = M.VEHID JOIN CAJERO C ON C.CAJEROID = M.CAJEROID"));
    ASSERT_TRUE(m);
    EXPECT_EQ(m->texto(QStringLiteral("VERIFI")), codigo);
    EXPECT_EQ(m->texto(QStringLiteral("PLACA")), QStringLiteral("ABC123"));
    EXPECT_EQ(m->texto(QStringLiteral("CODIGO")), QStringLiteral("01"));
    EXPECT_TRUE(conexion().primera(QStringLiteral("SELECT 1 FROM LOGAUDI WHERE OPERACION = '033' "
                                                  "AND DOCUMENTO = ?"),
                                   {QStringLiteral("Grabar Movimiento ") + codigo}));

    const auto v = vehiculoPorPlaca(conexion(), QStringLiteral("abc123"));
    ASSERT_TRUE(v);
    EXPECT_TRUE(v->descripcion.startsWith(QStringLiteral("CARRO ")));
    EXPECT_TRUE(v->descripcion.endsWith(QStringLiteral(" SPARK")));
}

} // namespace
