#include "BaseDePrueba.h"
#include "FacturaDePrueba.h"
#include "FelQueAcepta.h"
#include "ServicioFelFalso.h"
#include "TextoPdf.h"
#include "einvoice/EnvioPendientes.h"
#include "einvoice/PendientesFel.h"
#include "einvoice/ReporteFelPendiente.h"
#include "einvoice/TGlobalFEL.h"
#include "report/ConjuntoDatos.h"
#include "report/Informe.h"

#include <QFile>

namespace est::pruebas {
namespace {

const QString kExito = QStringLiteral("Documento Transmitido Con Exito !!! ");

class PendientesTest : public BaseDePrueba {
protected:
    void SetUp() override {
        BaseDePrueba::SetUp();
        fel_.emplace(global(), salida_, QStringLiteral(ESTACIONADERO_BIN), ruta(QString()));
        sembrarCliente(conexion());
        global().ajustes().GrabarVarios(Ajuste::Nit, QStringLiteral("800111222"));
        global().ajustes().GrabarVarios(Ajuste::DigitoVerificacion, QStringLiteral("3"));
        global().ajustes().GrabarVarios(Ajuste::ManejaFel, QStringLiteral("S"));
        global().ajustes().GrabarVarios(Ajuste::PrefijoFactura, QStringLiteral(" FE "));
        global().ajustes().GrabarVarios(Ajuste::CarpetaFel, ruta(QStringLiteral("fel")));
        global().ajustes().GrabarVarios(Ajuste::EsperaFel, QStringLiteral("5"));
        global().ajustes().GrabarVarios(Ajuste::DireccionFel, servicio_.direccion());
    }
    // Pending invoices of prefix FE numbered `numeros`, ids 1, 2, ...
    void sembrar(const QStringList& numeros) {
        qlonglong id = 0;
        for (const QString& n : numeros) {
            Factura f;
            f.id = ++id;
            f.cons = n;
            sembrarFactura(conexion(), f);
        }
    }
    QStringList numeros(const std::vector<qlonglong>& ids) {
        QStringList r;
        for (qlonglong id : ids) {
            r << conexion()
                     .primera(QStringLiteral("SELECT CONS FROM HISTOMOV WHERE HMOVID = ?"), {id})
                     ->texto(0);
        }
        return r;
    }

    ServicioFelFalso servicio_;
    SalidaNula salida_;
    std::optional<TGlobalFEL> fel_;
};

TEST(RangoTexto, CondicionesDelRango) {
    const struct {
        const char* inicial;
        const char* final;
        const char* sql;
        int parametros;
    } casos[] = {
        {"", "ZZ", "", 0},
        {"120", "120", " AND H.CONS = ?", 1},
        {"", "", " AND H.CONS = ?", 1},
        {"9", "10", " AND H.CONS BETWEEN ? AND ?", 2},
        {"", "500", " AND H.CONS BETWEEN ? AND ?", 2},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.inicial) + ".." + c.final);
        const CondicionRango r =
            RangoTexto(QStringLiteral("H.CONS"), QLatin1String(c.inicial), QLatin1String(c.final));
        EXPECT_EQ(r.sql, QLatin1String(c.sql));
        EXPECT_EQ(r.parametros.size(), c.parametros);
    }
}

// Which invoices the send window takes: prefix, dates, stay amount, CUFE and number range.
TEST_F(PendientesTest, FacturasDeLaSerie) {
    sembrar({QStringLiteral("9"), QStringLiteral("10"), QStringLiteral("120"),
             QStringLiteral("121"), QStringLiteral("122"), QStringLiteral("123"),
             QStringLiteral("124")});
    conexion().ejecutar(QStringLiteral("UPDATE HISTOMOV SET CODPREFIJO = 'FX' WHERE HMOVID = 4"));
    conexion().ejecutar(QStringLiteral("UPDATE HISTOMOV SET CUFE = 'c5' WHERE HMOVID = 5"));
    // A monthly payment made on 20 March for the instalment ending 31 May: dated by its payment.
    conexion().ejecutar(
        QStringLiteral("UPDATE HISTOMOV SET TIPO = 'S', SUBTOTALART = NULL, "
                       "IVAART = NULL, HORAS = NULL, FECHAFIN = ?, FECHAPAGO = ? "
                       "WHERE HMOVID = 6"),
        {QDateTime(QDate(2024, 5, 31), QTime(0, 0)), QDateTime(QDate(2024, 3, 20), QTime(0, 0))});
    conexion().ejecutar(QStringLiteral("UPDATE HISTOMOV SET FECHAFIN = ? WHERE HMOVID = 7"),
                        {QDateTime(QDate(2024, 4, 1), QTime(0, 0))});
    const QDate marzo1(2024, 3, 1), marzo31(2024, 3, 31);
    const struct {
        const char* inicial;
        const char* final;
        QStringList esperados;
    } casos[] = {
        {"", "ZZ", {"9", "10", "120", "123"}},
        {"120", "120", {"120"}},
        {"10", "9", {"9", "10", "120", "123"}}, // "9" lies after "10"
        {"9", "10", {}},
        {"100", "130", {"120", "123"}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.inicial) + ".." + c.final);
        EXPECT_EQ(numeros(FacturasPorEnviar(global(), marzo1, marzo31, QLatin1String(c.inicial),
                                            QLatin1String(c.final))),
                  c.esperados);
    }
    EXPECT_EQ(
        numeros(FacturasPorEnviar(global(), marzo1, QDate(2024, 4, 1), {}, QStringLiteral("ZZ"))),
        (QStringList{"9", "10", "120", "123", "124"}));
    EXPECT_EQ(PendientesDelPrefijo(global(), std::nullopt, std::nullopt),
              (std::vector<qlonglong>{1, 2, 3, 6, 7}));
    EXPECT_EQ(PendientesDelPrefijo(global(), QDate(2024, 4, 1), std::nullopt),
              (std::vector<qlonglong>{7}));
    // The same monthly invoice annulled (total 0) is never sent.
    conexion().ejecutar(QStringLiteral("UPDATE HISTOMOV SET TOTAL = 0 WHERE HMOVID = 6"));
    EXPECT_EQ(PendientesDelPrefijo(global(), std::nullopt, std::nullopt),
              (std::vector<qlonglong>{1, 2, 3, 7}));
}

TEST_F(PendientesTest, SerieDeTresConLaSegundaRechazada) {
    sembrar({QStringLiteral("120"), QStringLiteral("121"), QStringLiteral("122")});
    FelQueAcepta dian(servicio_, {QStringLiteral("121")});
    EXPECT_EQ(EnviarSerie(global(), *fel_, {1, 2, 3}), 3);
    EXPECT_EQ(dian.envios(), (std::map<QString, int>{{"120", 1}, {"121", 1}, {"122", 1}}));
    // Only the last outcome is announced.
    EXPECT_EQ(avisos_.textos(), QStringList{kExito});
    EXPECT_TRUE(fel_->EnLote.isEmpty());
    EXPECT_EQ(fel_->MostrarResultado, QStringLiteral("N"));

    RangoReporteFel marzo;
    marzo.desde = QDate(2024, 3, 1);
    marzo.hasta = QDate(2024, 3, 31);
    const auto datos = DatosFelPendiente(global(), marzo);
    ASSERT_EQ(datos.filas(), 1);
    EXPECT_EQ(datos.valor(0, QStringLiteral("factura")).toString(), QStringLiteral("FE 121"));
    EXPECT_EQ(datos.valor(0, QStringLiteral("mensajefe")).toString(),
              QStringLiteral("Rechazo FAD06 factura 121"));
    EXPECT_EQ(datos.valor(0, QStringLiteral("nit")).toString(), QStringLiteral("88123456"));
}

TEST_F(PendientesTest, SerieQueSeDetieneEnLaPrimeraLimpiaLasBanderas) {
    sembrar({QStringLiteral("120"), QStringLiteral("121")});
    // No service date: the first invoice cannot be sent and the series stops there.
    servicio_.responder("/FEL/GetDate", ServicioFelFalso::kSinRespuesta);
    global().ajustes().GrabarVarios(Ajuste::EsperaFel, QStringLiteral("1"));
    EXPECT_EQ(EnviarSerie(global(), *fel_, {1, 2}), 1);
    EXPECT_EQ(servicio_.peticiones().size(), 1u);
    EXPECT_TRUE(fel_->EnLote.isEmpty());

    // The next invoice sent alone shows its outcome again.
    servicio_.responder("/FEL/GetDate", "2024-03-15T17:40:05");
    FelQueAcepta dian(servicio_);
    avisos_.mensajes.clear();
    EXPECT_TRUE(fel_->GenerarJsonFEL(2));
    EXPECT_EQ(avisos_.textos(), QStringList{kExito});
}

// The report lists every pending invoice of the prefix range, other prefixes included, with
// group and overall totals.
TEST_F(PendientesTest, ReporteConOtrosPrefijosYTotales) {
    sembrar({QStringLiteral("120"), QStringLiteral("121"), QStringLiteral("122")});
    conexion().ejecutar(QStringLiteral("UPDATE HISTOMOV SET CODPREFIJO = 'AB', MENSAJEFE = "
                                       "'Sin conexion' WHERE HMOVID = 3"));
    conexion().ejecutar(QStringLiteral("UPDATE HISTOMOV SET TOTAL = 1500.5 WHERE HMOVID = 2"));
    global().ajustes().GrabarVarios(Ajuste::Empresa, QStringLiteral("PARQUEADERO CENTRAL"));
    RangoReporteFel rango;
    rango.desde = QDate(2024, 3, 1);
    rango.hasta = QDate(2024, 3, 31);
    auto datos = DatosFelPendiente(global(), rango);
    ASSERT_EQ(datos.filas(), 3);
    EXPECT_EQ(datos.valor(0, QStringLiteral("factura")).toString(), QStringLiteral("AB 122"));
    rango.prefijoInicial = rango.prefijoFinal = QStringLiteral("FE");
    EXPECT_EQ(DatosFelPendiente(global(), rango).filas(), 2);

    // What is never sent stays out of the report: a stay billed at 0 ("00" series) and an
    // annulled invoice; a monthly invoice is listed by its payment date, not its instalment's
    // end.
    {
        Factura cero;
        cero.id = 4;
        cero.cons = QStringLiteral("00007");
        cero.subtotalArt = cero.ivaArt = cero.subtotal = cero.iva = cero.total = 0;
        sembrarFactura(conexion(), cero);
        conexion().ejecutar(
            QStringLiteral("UPDATE HISTOMOV SET CODPREFIJO = '00' WHERE HMOVID = 4"));
        Factura anulada = cero;
        anulada.id = 5;
        anulada.cons = QStringLiteral("125");
        sembrarFactura(conexion(), anulada);
        Factura mensual;
        mensual.id = 6;
        mensual.cons = QStringLiteral("126");
        mensual.tipo = QStringLiteral("S");
        mensual.descu = 380;
        sembrarFactura(conexion(), mensual);
        conexion().ejecutar(
            QStringLiteral("UPDATE HISTOMOV SET FECHAFIN = ?, FECHAPAGO = ? WHERE HMOVID = 6"),
            {QDateTime(QDate(2024, 4, 30), QTime(0, 0)),
             QDateTime(QDate(2024, 3, 2), QTime(0, 0))});
    }
    rango.prefijoInicial.clear();
    rango.prefijoFinal = QStringLiteral("ZZ");
    datos = DatosFelPendiente(global(), rango);
    QStringList listadas;
    for (int i = 0; i < datos.filas(); ++i) {
        listadas << datos.valor(i, QStringLiteral("factura")).toString();
    }
    EXPECT_EQ(listadas, (QStringList{"AB 122", "FE 120", "FE 121", "FE 126"}));
    EXPECT_EQ(datos.valor(3, QStringLiteral("fecha")).toDateTime().date(), QDate(2024, 3, 2));
    // Listed at what it charges: its TOTAL of 2,380 is before its discount of 380.
    EXPECT_DOUBLE_EQ(datos.valor(3, QStringLiteral("total")).toDouble(), 2000);
    conexion().ejecutar(QStringLiteral("DELETE FROM HISTOMOV WHERE HMOVID > 3"));

    rango.prefijoInicial.clear();
    rango.prefijoFinal = QStringLiteral("ZZ");
    report::Informe informe;
    ASSERT_TRUE(
        PrepararReporteFelPendiente(informe, global(), QStringLiteral(ESTACIONADERO_BIN), rango));
    const QString pdf = ruta(QStringLiteral("pendientes.pdf"));
    ASSERT_TRUE(informe.exportarPdf(pdf));
    const QString texto = textoPdf(pdf);
    EXPECT_TRUE(texto.contains(QStringLiteral("FACTURACION ELECTRONICA PENDIENTE POR ENVIAR")));
    EXPECT_TRUE(texto.contains(QStringLiteral("PARQUEADERO CENTRAL")));
    EXPECT_TRUE(texto.contains(QStringLiteral("Sin conexion")));
    // Two invoices of 2380 and one of 1500.50: 6260.50.
    EXPECT_TRUE(texto.contains(QStringLiteral("6,260.50"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("TOTAL FACTURAS DE VENTA")));

    report::Informe sinPlantilla;
    EXPECT_FALSE(PrepararReporteFelPendiente(sinPlantilla, global(), ruta(QString()), rango));
    EXPECT_EQ(avisos_.ultimo(),
              QStringLiteral("No se encuentra el archivo RepF_FactElectronica.fr3"));
}

// An invoice another attachment is sending is left to it; the mark of a gone attachment or a
// finished sending does not hold it.
TEST_F(PendientesTest, UnaFacturaEnviandoseEnOtraTerminalNoSeEnvia) {
    sembrar({QStringLiteral("120")});
    FelQueAcepta dian(servicio_);
    auto otra = otraConexion();
    otra->ejecutar(QStringLiteral("INSERT INTO FELENVIO (HMOVID, ATTACHMENT, INICIO) VALUES "
                                  "(1, CURRENT_CONNECTION, CURRENT_TIMESTAMP)"));
    EXPECT_FALSE(fel_->GenerarJsonFEL(1));
    EXPECT_TRUE(fel_->enOtraTerminal());
    EXPECT_TRUE(servicio_.peticiones().empty());

    otra.reset(); // that terminal is gone
    EXPECT_TRUE(fel_->GenerarJsonFEL(1));
    EXPECT_EQ(dian.envios(), (std::map<QString, int>{{"120", 1}}));
    EXPECT_FALSE(conexion().primera(QStringLiteral("SELECT 1 FROM FELENVIO")));
}

TEST_F(PendientesTest, AvisoDeFacturasPendientesAntiguas) {
    sembrar({QStringLiteral("120"), QStringLiteral("121")});
    conexion().ejecutar(QStringLiteral("UPDATE HISTOMOV SET FECHAFIN = ? WHERE HMOVID = 1"),
                        {QDateTime(QDate(2024, 3, 12), QTime(0, 0))});
    // Now is 15/03/2024 14:05; invoice 121 ended today at 17:40 (not yet 24 hours).
    const struct {
        const char* horas;
        int cuantas;
    } casos[] = {{"", 1}, {"24", 1}, {"100", 0}, {"x", 1}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.horas);
        global().ajustes().GrabarVarios(Ajuste::HorasPendienteFel, QLatin1String(c.horas));
        const PendientesAntiguas p = BuscarPendientesAntiguas(global());
        EXPECT_EQ(p.cuantas, c.cuantas);
        if (p.cuantas > 0) {
            EXPECT_EQ(p.masAntigua, QDate(2024, 3, 12));
        }
    }
    global().ajustes().GrabarVarios(Ajuste::HorasPendienteFel, QString());
    EXPECT_TRUE(AvisarPendientesAntiguas(global()));
    EXPECT_EQ(avisos_.ultimo(),
              QStringLiteral("Hay 1 Facturas Electrónicas Pendientes por Enviar desde el "
                             "12/03/2024.\r\nPor Favor Enviarlas desde Herramientas, Enviar "
                             "Facturación Electrónica!!!"));
    global().ajustes().GrabarVarios(Ajuste::ManejaFel, QStringLiteral("N"));
    EXPECT_FALSE(AvisarPendientesAntiguas(global()));
}

} // namespace
} // namespace est::pruebas
