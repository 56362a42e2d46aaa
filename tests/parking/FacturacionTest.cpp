#include "AjustesPorClave.h"
#include "BaseDePrueba.h"

#include "core/comun/CodigoVerificacion.h"
#include "parking/EntradaRechazada.h"
#include "parking/EnvioElectronico.h"
#include "parking/Facturacion.h"
#include "parking/SalidaRechazada.h"
#include "parking/Tarifa.h"

using namespace est;

namespace {

class FacturacionTest : public pruebas::BaseDePrueba {
protected:
    void SetUp() override {
        BaseDePrueba::SetUp();
        conexion().ejecutar(QStringLiteral(
            "INSERT INTO TIPOVEHI (CODTIPO, DESCRIP, TARIFA, TIPOFACT) VALUES ('01', 'CARRO', "
            "2000, 'Horas')"));
        conexion().ejecutar(QStringLiteral(
            "INSERT INTO VEHICULO (PLACA, TIPVEHID, MARCAID, TERID) SELECT 'ABC123', "
            "(SELECT TIPVEHID FROM TIPOVEHI), (SELECT MARCAID FROM MARCA), (SELECT TERID FROM "
            "TERCEROS) FROM RDB$DATABASE"));
        conexion().ejecutar(
            QStringLiteral("INSERT INTO CAJERO (CODIGO, NOMBRE) VALUES ('01', 'ANA')"));
        cajero_ = conexion().primera(QStringLiteral("SELECT CAJEROID FROM CAJERO"))->texto(0);
        global().sesion().CajeroActual = cajero_;
        global().ajustes().GrabarVarios(Ajuste::PrefijoFactura, QStringLiteral("FE"));
        global().ajustes().GrabarVarios(Ajuste::DiaOperativo, QStringLiteral("15/03/2024"));
        global().CargarValoresTrabajo();
    }

    // Entry at `entrada`, exit `minutos` later, paid as shown (discount, annulment optional).
    FacturaRegistrada estadia(const QDateTime& entrada, int minutos, double descuento = 0,
                              bool anular = false) {
        return Facturacion(global()).Facturar(preparar(entrada, minutos, descuento, anular));
    }

    // The exit as the billing window holds it just before "&Facturar".
    DatosFactura preparar(const QDateTime& entrada, int minutos, double descuento = 0,
                          bool anular = false) {
        Facturacion f(global());
        reloj_.fijar(entrada);
        auto placa = f.BuscarPlaca(QStringLiteral("ABC123"));
        f.RegistrarEntrada(placa.vehiculo->vehid, false);
        reloj_.fijar(entrada.addSecs(minutos * 60));
        placa = f.BuscarPlaca(QStringLiteral("ABC123"));
        EXPECT_TRUE(placa.estadia);
        DatosEstadia paraTarifa;
        DatosFactura d;
        d.estadia = f.PrepararSalida(*placa.vehiculo, *placa.estadia, &paraTarifa);
        const auto r = Tarifa(conexion(), global().ajustes(), avisos_).CalcularTarifa(paraTarifa);
        d.cifras = r.cifras;
        d.liquidacion = r.liquidacion;
        d.liquidacion.VlrDescuento = Dinero::desdeDouble(descuento);
        d.anular = anular;
        return d;
    }

    qlonglong contar(const char* tabla) {
        return conexion()
            .primera(QStringLiteral("SELECT COUNT(*) FROM ") + QLatin1String(tabla))
            ->entero(QStringLiteral("COUNT"));
    }

    db::Fila venta() { return *conexion().primera(QStringLiteral("SELECT * FROM VENTAS")); }

    QString cajero_;
};

} // namespace

TEST_F(FacturacionTest, EntradaYSalidaDejanFacturaYVentaDelDia) {
    // Entered the day before the operating day: the invoice keeps the real entry date.
    const auto f = estadia(QDateTime(QDate(2024, 3, 14), QTime(8, 0)), 24 * 60 + 131, 500);
    EXPECT_EQ(f.prefijo, QStringLiteral("FE"));
    EXPECT_EQ(f.numero, QStringLiteral("00001"));
    const auto& h = f.fila;
    EXPECT_EQ(h.fecha(QStringLiteral("FECHAINI")).date(), QDate(2024, 3, 14));
    EXPECT_EQ(h.fecha(QStringLiteral("FECHAFIN")).date(), QDate(2024, 3, 15));
    EXPECT_EQ(h.texto(QStringLiteral("HORAINI")), QStringLiteral("08:00"));
    EXPECT_EQ(h.texto(QStringLiteral("HORAFIN")), QStringLiteral("10:11"));
    EXPECT_DOUBLE_EQ(h.numero(QStringLiteral("VALOR")), 2000);
    EXPECT_DOUBLE_EQ(h.numero(QStringLiteral("TOTAL")), 27 * 2000 - 500);
    EXPECT_DOUBLE_EQ(h.numero(QStringLiteral("DESCU")), 500);
    EXPECT_EQ(h.entero(QStringLiteral("HORAS")), 27);
    EXPECT_DOUBLE_EQ(h.numero(QStringLiteral("SUBTOTALART")), 2000);
    EXPECT_EQ(h.texto(QStringLiteral("CAJEROSID")), cajero_);
    EXPECT_TRUE(f.conValor);
    EXPECT_FALSE(conexion().primera(QStringLiteral("SELECT 1 FROM MOVIMIENTO")));

    auto v = venta();
    EXPECT_EQ(v.texto(QStringLiteral("NROCOMPRA")), QStringLiteral("ES20240315"));
    EXPECT_EQ(v.texto(QStringLiteral("CERRADO")), QStringLiteral("N"));
    EXPECT_DOUBLE_EQ(v.numero(QStringLiteral("VALORAC")), 54000);
    EXPECT_DOUBLE_EQ(v.numero(QStringLiteral("DESAC")), 500);

    // Paid with 5,000 for 2,000: the cash and the change stay on the invoice for its reprints.
    auto pagada = preparar(QDateTime(QDate(2024, 3, 15), QTime(11, 0)), 60);
    pagada.liquidacion.VlrPagado = Dinero::pesos(5000);
    pagada.liquidacion.VlrCambio = Dinero::pesos(3000);
    const auto g = Facturacion(global()).Facturar(pagada);
    EXPECT_EQ(g.numero, QStringLiteral("00002"));
    EXPECT_DOUBLE_EQ(g.fila.numero(QStringLiteral("EFECTIVO")), 5000);
    EXPECT_DOUBLE_EQ(g.fila.numero(QStringLiteral("CAMBIO")), 3000);
    v = venta();
    EXPECT_DOUBLE_EQ(v.numero(QStringLiteral("VALORAC")), 56000);
    EXPECT_DOUBLE_EQ(v.numero(QStringLiteral("DESAC")), 500);
    EXPECT_EQ(conexion()
                  .primera(QStringLiteral("SELECT COUNT(*) FROM VENTAS"))
                  ->entero(QStringLiteral("COUNT")),
              1);
    const auto audit =
        conexion().consultar(QStringLiteral("SELECT DOCUMENTO FROM LOGAUDI ORDER BY LOGID"));
    ASSERT_EQ(audit.size(), 2u);
    EXPECT_EQ(audit[0].texto(0), QStringLiteral("Registrar Factura Nro. 00001 Valor $53500"));
}

TEST_F(FacturacionTest, TotalCeroVaALaSerie00YAnuladaGuardaCeros) {
    const auto a = estadia(QDateTime(QDate(2024, 3, 15), QTime(8, 0)), 0);
    const auto b = estadia(QDateTime(QDate(2024, 3, 15), QTime(9, 0)), 0);
    EXPECT_EQ(a.prefijo, QStringLiteral("00"));
    EXPECT_EQ(a.numero, QStringLiteral("1"));
    EXPECT_EQ(b.numero, QStringLiteral("2"));
    EXPECT_FALSE(a.conValor);

    const auto n = estadia(QDateTime(QDate(2024, 3, 15), QTime(10, 0)), 60, 0, true);
    EXPECT_EQ(n.numero, QStringLiteral("00001")); // the number is consumed
    for (const char* col : {"VALOR", "TOTAL", "SUBTOTAL", "IVA", "DESCU", "SUBTOTALART", "HORAS"}) {
        EXPECT_DOUBLE_EQ(n.fila.numero(QString::fromLatin1(col)), 0) << col;
    }
    EXPECT_EQ(n.fila.texto(QStringLiteral("PORCIVA")), QStringLiteral("0"));
    EXPECT_DOUBLE_EQ(venta().numero(QStringLiteral("VALORAC")), 0);
    EXPECT_FALSE(conexion().primera(QStringLiteral("SELECT 1 FROM MOVIMIENTO")));
    EXPECT_EQ(conexion()
                  .consultar(QStringLiteral("SELECT DOCUMENTO FROM LOGAUDI ORDER BY LOGID"))
                  .back()
                  .texto(0),
              QStringLiteral("Anular Factura Nro. 00001 Valor $0"));
}

TEST_F(FacturacionTest, UnFalloNoDejaNadaEscrito) {
    estadia(QDateTime(QDate(2024, 3, 15), QTime(8, 0)), 60);
    const auto antes = venta();
    Facturacion f(global());
    reloj_.fijar(QDateTime(QDate(2024, 3, 15), QTime(12, 0)));
    auto placa = f.BuscarPlaca(QStringLiteral("ABC123"));
    f.RegistrarEntrada(placa.vehiculo->vehid, false);
    placa = f.BuscarPlaca(QStringLiteral("ABC123"));
    DatosFactura d;
    d.estadia = f.PrepararSalida(*placa.vehiculo, *placa.estadia, nullptr);
    d.estadia.CajeroEntrada = 9999; // no such cashier: the invoice row is refused
    d.liquidacion.VlrTotal = Dinero::pesos(2000);
    d.liquidacion.VlrSubtotal = Dinero::pesos(2000);
    EXPECT_THROW(f.Facturar(d), db::ErrorBD);

    const auto despues = venta();
    EXPECT_DOUBLE_EQ(despues.numero(QStringLiteral("VALORAC")),
                     antes.numero(QStringLiteral("VALORAC")));
    EXPECT_EQ(est::pruebas::leerAjuste(global().ajustes(), QStringLiteral("GConFactVenFE")),
              QStringLiteral("00001"));
    EXPECT_TRUE(conexion().primera(QStringLiteral("SELECT 1 FROM MOVIMIENTO")));
    EXPECT_EQ(conexion()
                  .primera(QStringLiteral("SELECT COUNT(*) FROM LOGAUDI"))
                  ->entero(QStringLiteral("COUNT")),
              1);
}

TEST_F(FacturacionTest, NumeroYaUsadoReajustaElConsecutivo) {
    estadia(QDateTime(QDate(2024, 3, 15), QTime(8, 0)), 60);
    estadia(QDateTime(QDate(2024, 3, 15), QTime(9, 0)), 60);
    est::pruebas::grabarAjuste(global().ajustes(), QStringLiteral("GConFactVenFE"),
                               QStringLiteral("00000"));
    const auto f = estadia(QDateTime(QDate(2024, 3, 15), QTime(10, 0)), 60);
    EXPECT_EQ(f.numero, QStringLiteral("00003"));
    EXPECT_EQ(est::pruebas::leerAjuste(global().ajustes(), QStringLiteral("GConFactVenFE")),
              QStringLiteral("00003"));
}

namespace {
// Records what the billing flow asks of the electronic invoicing; may store a CUFE or fail.
struct FelDePrueba : FacturaElectronica {
    db::Conexion* conexion = nullptr;
    bool falla = false;
    QString cufe;
    QList<long long> enviadas, portal;
    bool GenerarJsonFEL(long long hmovid) override {
        enviadas << hmovid;
        if (falla) {
            throw std::runtime_error("servicio caido");
        }
        conexion->ejecutar(QStringLiteral("UPDATE HISTOMOV SET CUFE = ? WHERE HMOVID = ?"),
                           {cufe, hmovid});
        return true;
    }
    void jsonVentas(long long hmovid) override { portal << hmovid; }
};
} // namespace

TEST_F(FacturacionTest, EnvioElectronicoDespuesDeFacturar) {
    FelDePrueba fel;
    fel.conexion = &conexion();
    conexion().ejecutar(QStringLiteral("UPDATE CAJERO SET EMPRESAPORTAL = 'KRV1'"));
    const auto sinEnvio = estadia(QDateTime(QDate(2024, 3, 15), QTime(8, 0)), 60);
    EnviarDespuesDeFacturar(global(), fel, sinEnvio); // electronic invoicing off: portal only
    EXPECT_TRUE(fel.enviadas.isEmpty());
    EXPECT_EQ(fel.portal, QList<long long>{sinEnvio.hmovid});

    global().ajustes().GrabarVarios(Ajuste::ManejaFel, QStringLiteral("S"));
    global().ajustes().GrabarVarios(Ajuste::EnviaFelAlFacturar, QStringLiteral("S"));
    fel.cufe = QStringLiteral("abc123");
    // Without the service's address nothing is tried: one warning says what to set, and the
    // invoice stays pending.
    const auto sinDireccion = estadia(QDateTime(QDate(2024, 3, 15), QTime(12, 0)), 60);
    EnviarDespuesDeFacturar(global(), fel, sinDireccion);
    EXPECT_TRUE(fel.enviadas.isEmpty());
    ASSERT_EQ(avisos_.mensajes.size(), 1);
    EXPECT_TRUE(avisos_.ultimo().contains(QStringLiteral("dirección del servicio")) &&
                avisos_.ultimo().contains(QStringLiteral("GURLFEL")))
        << avisos_.ultimo().toStdString();
    avisos_.mensajes.clear();
    global().ajustes().GrabarVarios(Ajuste::DireccionFel, QStringLiteral("https://fel.prueba"));
    const auto conCufe = estadia(QDateTime(QDate(2024, 3, 15), QTime(9, 0)), 60);
    EnviarDespuesDeFacturar(global(), fel, conCufe);
    EXPECT_EQ(fel.enviadas.back(), conCufe.hmovid);
    EXPECT_EQ(fel.portal.back(), conCufe.hmovid);
    EXPECT_TRUE(avisos_.mensajes.isEmpty());

    fel.falla = true;
    const auto fallida = estadia(QDateTime(QDate(2024, 3, 15), QTime(10, 0)), 60);
    EnviarDespuesDeFacturar(global(), fel, fallida);
    const auto fila = conexion().primera(
        QStringLiteral("SELECT CUFE, MENSAJEFE FROM HISTOMOV WHERE HMOVID = ?"), {fallida.hmovid});
    EXPECT_TRUE(fila->esNulo(QStringLiteral("CUFE")));
    EXPECT_EQ(fila->texto(QStringLiteral("MENSAJEFE")),
              QStringLiteral(
                  "Inconsistencias al Crear el PDF, Revisar Reporte de Venta: servicio caido"));
    EXPECT_EQ(avisos_.ultimo(), QStringLiteral("No se Pudo Enviar Facturación Electrónica,\r\nPor "
                                               "Favor Verificar Reporte Facturación Pendiente por "
                                               "Enviar!!!"));

    const auto cero = estadia(QDateTime(QDate(2024, 3, 15), QTime(11, 0)), 0);
    const auto antes = fel.enviadas.size();
    EnviarDespuesDeFacturar(global(), fel, cero); // the "00" series is never sent
    EXPECT_EQ(fel.enviadas.size(), antes);
}

// A counter with a head ("A00001") whose next numbers were already used: the exit moves it past
// the highest number of its own form and keeps head and width; numbers of another form (a
// plain "99999", another head) do not move it.
TEST_F(FacturacionTest, ContadorConLetrasSeReajustaConCabezaYAncho) {
    est::pruebas::grabarAjuste(global().ajustes(), QStringLiteral("GConFactVenFE"),
                               QStringLiteral("A00001"));
    conexion().ejecutar(QStringLiteral("INSERT INTO VENTAS (FECHAVEN, CERRADO) VALUES (?, 'S')"),
                        {QDate(2024, 1, 2)});
    for (const char* cons : {"A00002", "A00003", "99999", "B00009"}) {
        conexion().ejecutar(
            QStringLiteral("INSERT INTO HISTOMOV (VEHID, CAJEROID, VENTASID, CODPREFIJO, CONS) "
                           "SELECT VEHID, ?, (SELECT MAX(VENTASID) FROM VENTAS), 'FE', ? "
                           "FROM VEHICULO"),
            {cajero_, QLatin1String(cons)});
    }
    EXPECT_EQ(estadia(QDateTime(QDate(2024, 3, 15), QTime(8, 0)), 60).numero,
              QStringLiteral("A00004"));
    EXPECT_EQ(est::pruebas::leerAjuste(global().ajustes(), QStringLiteral("GConFactVenFE")),
              QStringLiteral("A00004"));
    EXPECT_EQ(estadia(QDateTime(QDate(2024, 3, 15), QTime(9, 0)), 60).numero,
              QStringLiteral("A00005"));
}

// Another terminal acts between this terminal's exit preparation and its invoice: it closes the
// day (this billing window was opened before), or it invoices the same stay first. The exit is
// refused with the operator's message and writes nothing: no number taken, no sales, no audit
// line, no invoice.
TEST_F(FacturacionTest, SalidaRechazadaSiOtroCerroElDiaOFacturoLaEstadia) {
    estadia(QDateTime(QDate(2024, 3, 15), QTime(8, 0)), 60); // FE 00001, 2,000 pesos
    const DatosFactura d = preparar(QDateTime(QDate(2024, 3, 15), QTime(9, 0)), 60);
    auto otra = otraConexion();
    struct Caso {
        const char* otraTerminal;
        QString mensaje;
    };
    for (const Caso& c :
         {Caso{"UPDATE VENTAS SET CERRADO = 'S'",
               QStringLiteral("Debe cambiar el día operativo para seguir facturando, porque el "
                              "día 15/03/2024 esta cerrado")},
          Caso{"DELETE FROM MOVIMIENTO",
               QStringLiteral("El Vehículo no se encuentra en el Estacionadero")}}) {
        SCOPED_TRACE(c.otraTerminal);
        otra->ejecutar(QStringLiteral("UPDATE VENTAS SET CERRADO = 'N'"));
        otra->ejecutar(QLatin1String(c.otraTerminal));
        try {
            Facturacion(global()).Facturar(d);
            ADD_FAILURE() << "the exit was invoiced";
        } catch (const SalidaRechazada& e) {
            EXPECT_EQ(e.texto(), c.mensaje);
        }
        EXPECT_EQ(contar("HISTOMOV"), 1);
        EXPECT_EQ(contar("LOGAUDI"), 1);
        EXPECT_DOUBLE_EQ(venta().numero(QStringLiteral("VALORAC")), 2000);
        EXPECT_EQ(est::pruebas::leerAjuste(global().ajustes(), QStringLiteral("GConFactVenFE")),
                  QStringLiteral("00001"));
    }
}

// An impossible date or time never reaches an invoice, whichever window let it through:
// nothing is written and no number is taken.
TEST_F(FacturacionTest, FechaUHoraImposibleNoSeFactura) {
    const DatosFactura buena = preparar(QDateTime(QDate(2024, 3, 15), QTime(8, 0)), 60);
    const struct {
        const char* caso;
        void (*estropear)(EstadiaActual&);
    } casos[] = {
        {"hora de salida 25:99", [](EstadiaActual& e) { e.HoraSalida = QStringLiteral("25:99"); }},
        {"hora de salida vacía", [](EstadiaActual& e) { e.HoraSalida = QStringLiteral(":"); }},
        {"fecha de salida inválida", [](EstadiaActual& e) { e.FechaSalida = QDate(); }},
        {"hora de entrada 12:60",
         [](EstadiaActual& e) { e.HoraEntrada = QStringLiteral("12:60"); }},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        DatosFactura d = buena;
        c.estropear(d.estadia);
        EXPECT_THROW(Facturacion(global()).Facturar(d), SalidaRechazada);
        EXPECT_EQ(contar("HISTOMOV"), 0);
        EXPECT_EQ(contar("MOVIMIENTO"), 1);
    }
    EXPECT_EQ(Facturacion(global()).Facturar(buena).numero, QStringLiteral("00001"));
}

// Entries of one cashier in the same second get one ticket code each (the code, then "-2",
// "-3"...), also past a code an invoice already carries; a vehicle already inside is refused
// with the operator's message and nothing written.
TEST_F(FacturacionTest, EntradasDelMismoSegundoTienenTiquesDistintos) {
    for (const char* placa : {"BBB222", "CCC333", "DDD444"}) {
        conexion().ejecutar(QStringLiteral("INSERT INTO VEHICULO (PLACA, TIPVEHID, MARCAID) SELECT "
                                           "?, TIPVEHID, (SELECT MARCAID FROM MARCA) FROM "
                                           "TIPOVEHI"),
                            {QLatin1String(placa)});
    }
    const QString codigo = QStringLiteral("7286409015140509-01"); // 15/03/2024 14:05:09, "01"
    // An invoice of this second already carries the plain code.
    estadia(QDateTime(QDate(2024, 3, 15), QTime(14, 5, 9)), 0);
    ASSERT_EQ(conexion().primera(QStringLiteral("SELECT VERIFI FROM HISTOMOV"))->texto(0), codigo);
    reloj_.fijar(QDateTime(QDate(2024, 3, 15), QTime(14, 5, 9)));
    Facturacion f(global());
    QStringList codigos;
    for (const char* placa : {"ABC123", "BBB222", "CCC333", "DDD444"}) {
        codigos << f.RegistrarEntrada(f.BuscarPlaca(QLatin1String(placa)).vehiculo->vehid, false);
    }
    EXPECT_EQ(codigos, (QStringList{codigo + QStringLiteral("-2"), codigo + QStringLiteral("-3"),
                                    codigo + QStringLiteral("-4"), codigo + QStringLiteral("-5")}));
    EXPECT_EQ(horaDeCodigoVerificacion(codigos.last()), QTime(14, 5, 9));

    try {
        f.RegistrarEntrada(f.BuscarPlaca(QStringLiteral("BBB222")).vehiculo->vehid, false);
        ADD_FAILURE() << "a second open stay";
    } catch (const EntradaRechazada& e) {
        EXPECT_EQ(e.texto(), QStringLiteral("El Vehículo ya se encuentra en el Estacionadero"));
    }
    EXPECT_EQ(contar("MOVIMIENTO"), 4);
}
