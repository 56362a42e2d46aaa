#include "AjustesPorClave.h"
#include "BaseDePrueba.h"

#include "cash/PagoMensualidad.h"
#include "core/comun/CodigoVerificacion.h"
#include "core/db/Texto1252.h"
#include "parking/EnvioElectronico.h"
#include "parking/ImpresionTexto.h"
#include "parking/Puertos.h"

#include <QFile>

using namespace est;

namespace {

// A payment of the dialog in whole pesos: received, change, discount.
CobroMensualidad enPesos(qint64 recibido, qint64 cambio, qint64 descuento, bool anulada) {
    return {Dinero::pesos(recibido), Dinero::pesos(cambio), Dinero::pesos(descuento), anulada};
}

using Campo = PagoMensualidad::Campo;

// A contract of March 2024 for ABC123 (a CARRO of MAZDA owned by JOSE PEREZ) with no
// instalments yet; cashier C1 ANA; prefix FE; operating day 15/03/2024; VAT regime "1" at 19 %
// on prices without VAT. Receipts go to the test folder only (GImp "1").
class PagoMensualidadTest : public pruebas::BaseDePrueba {
protected:
    void SetUp() override {
        BaseDePrueba::SetUp();
        auto& c = conexion();
        c.ejecutar(QStringLiteral("INSERT INTO TIPOVEHI (CODTIPO, DESCRIP, TARIFA, TIPOFACT) "
                                  "VALUES ('01', 'CARRO', 2000, 'Horas')"));
        c.ejecutar(QStringLiteral("INSERT INTO MARCA (CODMARCA, DESCRIP) VALUES ('MZ', 'MAZDA')"));
        c.ejecutar(QStringLiteral(
            "UPDATE TERCEROS SET CEDULA = '88123456', NOMBRE = 'JOSE PEREZ' WHERE TERID = "
            "(SELECT MIN(TERID) FROM TERCEROS)"));
        vehid_ = vehiculo(QStringLiteral("ABC123"));
        cajeroid_ = c.primera(QStringLiteral("INSERT INTO CAJERO (CODIGO, NOMBRE, PASS) VALUES "
                                             "('C1', 'ANA', 'X') RETURNING CAJEROID"))
                        ->entero(QStringLiteral("CAJEROID"));
        contraid_ = contrato(vehid_, QStringLiteral("C-1"), 100000);
        for (const auto& [clave, valor] :
             {std::pair{"GPefijoFactVen", "FE"}, std::pair{"GDiaOper", "15/03/2024"},
              std::pair{"GEmpresa", "PARQUEADERO EL SOL"}, std::pair{"GImp", "1"},
              std::pair{"GTiporegimen", "1"}, std::pair{"GPorciva", "19"},
              std::pair{"GPrecInclIVA", "N"}}) {
            est::pruebas::grabarAjuste(global().ajustes(), QString::fromLatin1(clave),
                                       QString::fromLatin1(valor));
        }
        global().CargarValoresTrabajo();
        global().sesion().TipoReporte = 1;
        puertos_ = std::make_unique<Puertos>(global().ajustes());
        recibo_ = std::make_unique<ImpresionTexto>(global(), *puertos_, carpeta_.path());
        destino_.recibo = recibo_.get();
    }

    qlonglong vehiculo(const QString& placa) {
        return conexion()
            .primera(QStringLiteral("INSERT INTO VEHICULO (PLACA, TIPVEHID, MARCAID, TERID, "
                                    "LINEA) SELECT ?, (SELECT MIN(TIPVEHID) FROM TIPOVEHI), "
                                    "(SELECT MARCAID FROM MARCA WHERE CODMARCA = 'MZ'), "
                                    "(SELECT MIN(TERID) FROM TERCEROS), 'CX5' FROM RDB$DATABASE "
                                    "RETURNING VEHID"),
                     {placa})
            ->entero(QStringLiteral("VEHID"));
    }

    qlonglong contrato(qlonglong vehid, const QString& numero, double valor) {
        return conexion()
            .primera(QStringLiteral("INSERT INTO CONTRATO (VEHID, NUMCONT, VALOR, FECHAINI, "
                                    "FECHAFIN) VALUES (?, ?, ?, ?, ?) RETURNING CONTRAID"),
                     {vehid, numero, valor, QDate(2024, 3, 1), QDate(2024, 3, 31)})
            ->entero(QStringLiteral("CONTRAID"));
    }

    std::optional<CuotaPorCobrar> preparar(Campo* foco = nullptr) {
        return PagoMensualidad(global()).Preparar(QStringLiteral("c1"), QStringLiteral("abc123"),
                                                  QStringLiteral("C-1"), foco);
    }

    std::optional<PagoRegistrado> pagar(const CobroMensualidad& cobro) {
        PagoMensualidad pago(global());
        const auto cuota =
            pago.Preparar(QStringLiteral("C1"), QStringLiteral("ABC123"), QStringLiteral("C-1"));
        EXPECT_TRUE(cuota);
        return cuota ? pago.Pagar(*cuota, cobro, destino_) : std::nullopt;
    }

    qlonglong cuenta(const QString& sql) { return conexion().primera(sql)->valor(0).toLongLong(); }

    QString impreso() const {
        QFile f(carpeta_.filePath(QStringLiteral("Impreso.txt")));
        return f.open(QIODevice::ReadOnly) ? db::desdeWindows1252(f.readAll()) : QString();
    }

    qlonglong vehid_ = 0, cajeroid_ = 0, contraid_ = 0;
    std::unique_ptr<Puertos> puertos_;
    std::unique_ptr<ImpresionTexto> recibo_;
    DestinoPago destino_;
};

TEST(MontosMensualidad, PorRegimenDeIva) {
    struct Caso {
        double valor;
        const char* regimen;
        const char* incluido;
        double porc;
        double subtotal, iva, total;
    };
    const Caso casos[] = {
        // not responsible for VAT: the value in whole pesos, half away from zero
        {100000.4, "0", "N", 19, 100000, 0, 100000},
        {60000.5, "2", "S", 19, 60001, 0, 60001},
        // rounded once from the cents: .45 is below the half (rounding first to .5 gave 100,001)
        {100000.45, "0", "N", 19, 100000, 0, 100000},
        // prices without VAT: 100000 + 19 % = 119000
        {100000, "1", "N", 19, 100000, 19000, 119000},
        {33333, "1", "", 19, 33333, 6333.27, 39666.27},
        // prices with VAT: 119000 = 100000 + 19000; 100000 = 84033.61 + 15966.39
        {119000, "1", "S", 19, 100000, 19000, 119000},
        {100000, "1", "S", 19, 84033.61, 15966.39, 100000},
        {100000, "1", "S", 0, 100000, 0, 100000},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(QStringLiteral("%1 regimen %2 incluido %3 p %4")
                         .arg(c.valor)
                         .arg(QLatin1String(c.regimen), QLatin1String(c.incluido))
                         .arg(c.porc)
                         .toStdString());
        const auto m =
            CalcularMontosMensualidad(Dinero::desdeDouble(c.valor), QLatin1String(c.regimen),
                                      QLatin1String(c.incluido), c.porc);
        EXPECT_EQ(m.subtotal, Dinero::desdeDouble(c.subtotal));
        EXPECT_EQ(m.iva, Dinero::desdeDouble(c.iva));
        EXPECT_EQ(m.total, Dinero::desdeDouble(c.total));
    }
}

TEST_F(PagoMensualidadTest, ChequeosEnOrdenSinEscribirNada) {
    vehiculo(QStringLiteral("OTR456"));
    contrato(vehid_, QStringLiteral("DUP"), 1000);
    contrato(vehid_, QStringLiteral("DUP"), 2000);
    struct Caso {
        const char *cajero, *placa, *contrato, *mensaje;
        Campo campo;
    };
    const Caso casos[] = {
        {"", "ABC123", "C-1", "Debe digitar un Código de Cajero", Campo::Cajero},
        {"ZZ", "ABC123", "C-1", "Código de Cajero No existe", Campo::Cajero},
        {"C1", " ", "C-1", "Debe digitar una Placa de Vehículo", Campo::Placa},
        {"C1", "XYZ999", "C-1", "Placa de Vehículo No existe", Campo::Placa},
        // a missing plate is named before a missing contract number
        {"C1", "XYZ999", "", "Placa de Vehículo No existe", Campo::Placa},
        {"C1", "ABC123", "", "Debe digitar un Contrato al Vehículo", Campo::Contrato},
        {"C1", "ABC123", "NOPE", "Contrato No existe", Campo::Contrato},
        {"C1", "OTR456", "C-1", "El contrato Nº: C-1 NO pertenece al Vehículo  ", Campo::Placa},
        {"C1", "ABC123", "DUP", "El Vehículo tiene  2 contratos ", Campo::Placa},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.mensaje);
        avisos_.mensajes.clear();
        Campo foco = Campo::Cancelar;
        EXPECT_FALSE(PagoMensualidad(global()).Preparar(QString::fromUtf8(c.cajero),
                                                        QString::fromUtf8(c.placa),
                                                        QString::fromUtf8(c.contrato), &foco));
        EXPECT_EQ(avisos_.textos(), QStringList{QString::fromUtf8(c.mensaje)});
        EXPECT_EQ(foco, c.campo);
    }
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM CONDET")), 0);
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM HISTOMOV")), 0);
}

// The contract had no instalments: the first payment creates its one instalment (30 days),
// collects it and opens the day's sales row; then nothing is pending.
TEST_F(PagoMensualidadTest, PrimerPagoGeneraLaCuotaYAbreLaVentaDelDia) {
    const auto pago = pagar(enPesos(120000, 10000, 9000, false));
    ASSERT_TRUE(pago);
    EXPECT_EQ(pago->numero, QStringLiteral("00001"));

    const auto d = *conexion().primera(QStringLiteral("SELECT * FROM CONDET"));
    EXPECT_EQ(d.entero(QStringLiteral("CONSEC")), 1);
    EXPECT_EQ(d.fecha(QStringLiteral("FECHAPAGO")).date(), QDate(2024, 3, 15));
    EXPECT_EQ(d.entero(QStringLiteral("CAJEROID")), cajeroid_);
    EXPECT_EQ(d.texto(QStringLiteral("NUMFACT")), QStringLiteral("00001"));
    EXPECT_DOUBLE_EQ(d.numero(QStringLiteral("SUBTOTAL")), 100000);
    EXPECT_DOUBLE_EQ(d.numero(QStringLiteral("IVA")), 19000);
    EXPECT_DOUBLE_EQ(d.numero(QStringLiteral("TOTAL")), 119000);
    EXPECT_DOUBLE_EQ(d.numero(QStringLiteral("DESCU")), 9000);
    EXPECT_DOUBLE_EQ(d.numero(QStringLiteral("VALOR")), 110000); // what the customer paid

    // VALORAC takes the total before the discount, so VALORAC - DESAC is what was collected.
    const auto v = *conexion().primera(QStringLiteral("SELECT * FROM VENTAS"));
    EXPECT_EQ(v.texto(QStringLiteral("NROCOMPRA")), QStringLiteral("ES20240315"));
    EXPECT_EQ(v.texto(QStringLiteral("CERRADO")), QStringLiteral("N"));
    EXPECT_DOUBLE_EQ(v.numero(QStringLiteral("VALORAC")), 119000);
    EXPECT_DOUBLE_EQ(v.numero(QStringLiteral("DESAC")), 9000);
    EXPECT_DOUBLE_EQ(v.numero(QStringLiteral("VALORSUBAC")), 100000);
    EXPECT_DOUBLE_EQ(v.numero(QStringLiteral("VALORIVAAC")), 19000);
    EXPECT_DOUBLE_EQ(v.numero(QStringLiteral("VALORADICIOAC")), 0);

    const auto& h = pago->fila;
    EXPECT_EQ(h.texto(QStringLiteral("TIPO")), QStringLiteral("S"));
    EXPECT_EQ(h.texto(QStringLiteral("CODPREFIJO")), QStringLiteral("FE"));
    EXPECT_EQ(h.texto(QStringLiteral("CONS")), QStringLiteral("00001"));
    EXPECT_EQ(h.entero(QStringLiteral("VEHID")), vehid_);
    EXPECT_EQ(h.entero(QStringLiteral("VENTASID")), v.entero(QStringLiteral("VENTASID")));
    EXPECT_EQ(h.fecha(QStringLiteral("FECHAINI")).date(), QDate(2024, 3, 1));
    EXPECT_EQ(h.fecha(QStringLiteral("FECHAFIN")).date(), QDate(2024, 3, 31));
    EXPECT_EQ(h.fecha(QStringLiteral("FECHAPAGO")).date(), QDate(2024, 3, 15));
    EXPECT_EQ(h.texto(QStringLiteral("HORAINI")), QStringLiteral("14:05"));
    EXPECT_EQ(h.texto(QStringLiteral("HORAFIN")), QStringLiteral("14:05"));
    EXPECT_EQ(h.texto(QStringLiteral("VERIFI")),
              componerCodigoVerificacion(QDate(2024, 3, 1), QStringLiteral("14:05:09"),
                                         QStringLiteral("C1")));
    EXPECT_EQ(h.entero(QStringLiteral("CAJEROID")), cajeroid_);
    EXPECT_TRUE(h.esNulo(QStringLiteral("CAJEROSID")));
    EXPECT_DOUBLE_EQ(h.numero(QStringLiteral("VALOR")), 100000);
    EXPECT_DOUBLE_EQ(h.numero(QStringLiteral("TOTAL")), 119000);
    EXPECT_DOUBLE_EQ(h.numero(QStringLiteral("DESCU")), 9000);
    EXPECT_DOUBLE_EQ(h.numero(QStringLiteral("PORCIVA")), 19);
    // the cash handed over and the change, for the invoice's reprints
    EXPECT_DOUBLE_EQ(h.numero(QStringLiteral("EFECTIVO")), 120000);
    EXPECT_DOUBLE_EQ(h.numero(QStringLiteral("CAMBIO")), 10000);
    EXPECT_EQ(conexion().primera(QStringLiteral("SELECT DOCUMENTO FROM LOGAUDI"))->texto(0),
              QStringLiteral("Registrar Factura Nro. 00001Pago de Mensualidad Valor $119000"));

    // Nothing is pending: on the day it was paid the operator is told who took it; on a later
    // day only that nothing is pending. Nothing is written either way.
    const struct {
        const char* dia;
        const char* mensaje;
    } despues[] = {
        {"15/03/2024", "La mensualidad 1 del Contrato C-1 ya fue pagada hoy (factura Nro. "
                       "00001, cajero ANA): no hay otra mensualidad pendiente"},
        {"16/03/2024", "Vehículo No tiene Facturas Pendientes "},
    };
    for (const auto& caso : despues) {
        SCOPED_TRACE(caso.dia);
        global().sesion().DiaOperativo = QString::fromLatin1(caso.dia);
        Campo foco = Campo::Cajero;
        EXPECT_FALSE(preparar(&foco));
        EXPECT_EQ(avisos_.ultimo(), QString::fromUtf8(caso.mensaje));
        EXPECT_EQ(foco, Campo::Placa);
    }
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM HISTOMOV")), 1);
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM CONDET")), 1);
}

TEST_F(PagoMensualidadTest, ReciboEnImpreso) {
    ASSERT_TRUE(pagar(enPesos(120000, 10000, 9000, false)));
    const auto monto = [](const char* etiqueta, const char* cifra) {
        return QString::fromUtf8(etiqueta) + QLatin1Char(' ') +
               QString::fromLatin1(cifra).rightJustified(23);
    };
    const QStringList lineas = {
        QStringLiteral("PARQUEADERO EL SOL"),
        QString(),
        QStringLiteral("FACTURA DE VENTA No.00001"),
        QString(),
        QStringLiteral("PAGO MENSUAL           "),
        QStringLiteral("Fecha Inicio: 01/03/2024"),
        QStringLiteral("Fecha Final : 31/03/2024"),
        QString(),
        QString(),
        QStringLiteral("Cajero No   : C1 ANA"),
        QString(),
        QStringLiteral("DATOS DEL VEHICULO "),
        QString(),
        QStringLiteral("Placa       : ABC123"),
        QStringLiteral("Descripción : CARRO MAZDA"),
        QString(),
        QStringLiteral("DATOS DEL PROPIETARIO "),
        QString(),
        QStringLiteral("Cédula      : 88123456"),
        QStringLiteral("Nombre      : JOSE PEREZ"),
        QString(),
        monto("Valor Mes   :", "$100,000.00"),
        monto("I.V.A. 19   :", "$19,000.00"),
        monto("Subtotal    :", "$119,000.00"),
        monto("Descuento   :", "$9,000.00"),
        monto("Vr. a Pagar  :", "$110,000.00"),
        QString(),
        monto("Vr. Recibido:", "$120,000.00"),
        monto("Cambio      :", "$10,000.00"),
        QString(),
        QStringLiteral("FORMA DE PAGO: EFECTIVO"),
        QString(),
        QStringLiteral("Elaborado el 15/03/2024 14:05:09"),
    };
    const QString esperado =
        QLatin1Char(' ') + lineas.join(QStringLiteral("\r\n ")) + QStringLiteral("\r\n ");
    const QString texto = impreso();
    EXPECT_EQ(texto.left(esperado.size()), esperado);
    EXPECT_FALSE(texto.contains(QStringLiteral("A N U L A D O")));
    EXPECT_TRUE(texto.endsWith(QStringLiteral("\r\n\n\n\x1b"
                                              "i")));
}

// An annulled payment prints its receipt with zeros, consumes its number and writes what an
// annulled daily invoice writes (its row of zeros and audit line); the instalment stays
// unpaid and is collected by the next payment with the next number.
TEST_F(PagoMensualidadTest, AnuladaConsumeNumeroYDejaLaCuotaPendiente) {
    const auto anulada = pagar(enPesos(120000, 10000, 9000, true));
    ASSERT_TRUE(anulada);
    EXPECT_EQ(anulada->numero, QStringLiteral("00001"));
    const QString texto = impreso();
    EXPECT_TRUE(texto.contains(QStringLiteral("FACTURA DE VENTA No.00001")));
    EXPECT_TRUE(texto.contains(QStringLiteral(
        "Elaborado el 15/03/2024 14:05:09\r\n  ******* A N U L A D O ******* \r\n ")));
    EXPECT_TRUE(texto.contains(QStringLiteral("Vr. a Pagar  : ") +
                               QStringLiteral("$.00").rightJustified(23)));
    for (const char* col :
         {"VALOR", "TOTAL", "SUBTOTAL", "IVA", "DESCU", "PORCIVA", "EFECTIVO", "CAMBIO"}) {
        EXPECT_DOUBLE_EQ(anulada->fila.numero(QString::fromLatin1(col)), 0) << col;
    }
    EXPECT_TRUE(conexion().primera(QStringLiteral("SELECT 1 FROM CONDET WHERE FECHAPAGO IS NULL "
                                                  "AND NUMFACT IS NULL")));
    EXPECT_DOUBLE_EQ(
        conexion().primera(QStringLiteral("SELECT VALORAC FROM VENTAS"))->valor(0).toDouble(), 0);
    EXPECT_EQ(conexion().primera(QStringLiteral("SELECT DOCUMENTO FROM LOGAUDI"))->texto(0),
              QStringLiteral("Anular Factura Nro. 00001 Valor $0"));

    const auto pagada = pagar(enPesos(119000, 0, 0, false));
    ASSERT_TRUE(pagada);
    EXPECT_EQ(pagada->numero, QStringLiteral("00002"));
    EXPECT_EQ(conexion().primera(QStringLiteral("SELECT NUMFACT FROM CONDET"))->texto(0),
              QStringLiteral("00002"));
}

// The instalment update fails: the sales row, the counter, the invoice row and the audit line
// stay as they were.
TEST_F(PagoMensualidadTest, FalloAlMarcarLaCuotaNoDejaNadaEscrito) {
    conexion().ejecutar(QStringLiteral("CREATE EXCEPTION E_PRUEBA 'cuota bloqueada'"));
    conexion().ejecutar(QStringLiteral("CREATE TRIGGER T_PRUEBA FOR CONDET BEFORE UPDATE AS "
                                       "BEGIN EXCEPTION E_PRUEBA; END"));
    Campo foco = Campo::Cajero;
    PagoMensualidad pago(global());
    const auto cuota =
        pago.Preparar(QStringLiteral("C1"), QStringLiteral("ABC123"), QStringLiteral("C-1"));
    ASSERT_TRUE(cuota);
    EXPECT_FALSE(pago.Pagar(*cuota, enPesos(119000, 0, 0, false), destino_, &foco));
    EXPECT_EQ(avisos_.mensajes.back().tipo, QStringLiteral("error"));
    EXPECT_TRUE(avisos_.ultimo().contains(QStringLiteral("cuota bloqueada")));
    EXPECT_EQ(foco, Campo::Cancelar);
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM VENTAS")), 0);
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM HISTOMOV")), 0);
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM LOGAUDI")), 0);
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM CONDET WHERE FECHAPAGO IS NULL")), 1);
    EXPECT_TRUE(
        est::pruebas::leerAjuste(global().ajustes(), QStringLiteral("GConFactVenFE")).isEmpty());
    EXPECT_FALSE(QFile::exists(carpeta_.filePath(QStringLiteral("Impreso.txt"))));
}

// Terminal B prepared the instalment, terminal A paid it first: B writes nothing and is told.
TEST_F(PagoMensualidadTest, SegundaTerminalEncuentraLaCuotaPagada) {
    pruebas::AvisosGrabados avisosB;
    TGlobalPar b(otraConexion(), avisosB, reloj_);
    b.CargarValoresTrabajo();
    PagoMensualidad pagoB(b);
    const auto cuotaB =
        pagoB.Preparar(QStringLiteral("C1"), QStringLiteral("ABC123"), QStringLiteral("C-1"));
    ASSERT_TRUE(cuotaB);
    ASSERT_TRUE(pagar(enPesos(119000, 0, 0, false)));

    DestinoPago sinRecibo;
    Campo foco = Campo::Cajero;
    EXPECT_FALSE(pagoB.Pagar(*cuotaB, enPesos(119000, 0, 0, false), sinRecibo, &foco));
    EXPECT_EQ(avisosB.textos(),
              QStringList{QStringLiteral("La mensualidad 1 del Contrato C-1 ya fue pagada en "
                                         "otra terminal")});
    EXPECT_EQ(foco, Campo::Placa);
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM HISTOMOV")), 1);
    EXPECT_DOUBLE_EQ(
        conexion().primera(QStringLiteral("SELECT VALORAC FROM VENTAS"))->valor(0).toDouble(),
        119000);
    EXPECT_EQ(est::pruebas::leerAjuste(global().ajustes(), QStringLiteral("GConFactVenFE")),
              QStringLiteral("00001"));
}

TEST_F(PagoMensualidadTest, DiaCerradoNoRecibePagos) {
    conexion().ejecutar(QStringLiteral("INSERT INTO VENTAS (FECHAVEN, CERRADO) VALUES (?, 'S')"),
                        {QDate(2024, 3, 15)});
    Campo foco = Campo::Cajero;
    EXPECT_FALSE(preparar(&foco));
    EXPECT_EQ(avisos_.ultimo(), QStringLiteral("Debe cambiar el día operativo para seguir "
                                               "facturando, porque el día 15/03/2024 esta "
                                               "cerrado"));
    EXPECT_EQ(foco, Campo::Cancelar);
}

namespace {
// Stores a CUFE, or fails as a service that is down.
struct FelDePrueba : FacturaElectronica {
    db::Conexion* conexion = nullptr;
    bool falla = false;
    QList<long long> enviadas;
    bool GenerarJsonFEL(long long hmovid) override {
        enviadas << hmovid;
        if (falla) {
            throw std::runtime_error("servicio caido");
        }
        conexion->ejecutar(QStringLiteral("UPDATE HISTOMOV SET CUFE = 'cufe1' WHERE HMOVID = ?"),
                           {hmovid});
        return true;
    }
    void jsonVentas(long long) override {}
};
} // namespace

// After the commit: the electronic invoice when both switches are "S", then the graphic
// invoice for report kind 0 (the text receipt stays in "Impreso.txt").
TEST_F(PagoMensualidadTest, EnvioElectronicoEImpresionGrafica) {
    FelDePrueba fel;
    fel.conexion = &conexion();
    QList<qlonglong> graficas;
    destino_.fel = &fel;
    destino_.imprimirGrafico = [&](qlonglong hmovid) { graficas << hmovid; };
    global().ajustes().GrabarVarios(Ajuste::ManejaFel, QStringLiteral("S"));
    global().ajustes().GrabarVarios(Ajuste::EnviaFelAlFacturar, QStringLiteral("N"));
    global().sesion().TipoReporte = 0;
    contrato(vehid_, QStringLiteral("C-2"), 50000);
    const auto sinEnvio = pagar(enPesos(119000, 0, 0, false));
    ASSERT_TRUE(sinEnvio);
    EXPECT_TRUE(fel.enviadas.isEmpty());
    EXPECT_EQ(graficas, QList<qlonglong>{sinEnvio->hmovid});

    global().ajustes().GrabarVarios(Ajuste::EnviaFelAlFacturar, QStringLiteral("S"));
    global().sesion().TipoReporte = 1;
    fel.falla = true;
    PagoMensualidad pago(global());
    const auto cuota =
        pago.Preparar(QStringLiteral("C1"), QStringLiteral("ABC123"), QStringLiteral("C-2"));
    ASSERT_TRUE(cuota);
    const auto fallida = pago.Pagar(*cuota, enPesos(59500, 0, 0, false), destino_);
    ASSERT_TRUE(fallida);
    EXPECT_EQ(fel.enviadas, QList<long long>{fallida->hmovid});
    EXPECT_EQ(graficas.size(), 1);
    const auto fila = conexion().primera(
        QStringLiteral("SELECT CUFE, MENSAJEFE FROM HISTOMOV WHERE HMOVID = ?"), {fallida->hmovid});
    EXPECT_TRUE(fila->esNulo(QStringLiteral("CUFE")));
    EXPECT_EQ(fila->texto(QStringLiteral("MENSAJEFE")),
              QStringLiteral(
                  "Inconsistencias al Crear el PDF, Revisar Reporte de Venta: servicio caido"));
    EXPECT_TRUE(avisos_.textos().contains(
        QStringLiteral("No se Pudo Enviar Facturación Electrónica,\r\nPor Favor Verificar "
                       "Reporte Facturación Pendiente por Enviar!!!")));
}

} // namespace
