#include "einvoice/DocumentoFel.h"
#include "BaseDePrueba.h"
#include "FacturaDePrueba.h"
#include "einvoice/TGlobalFEL.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace est::pruebas {
namespace {

QString json(const QJsonValue& v) {
    return QString::fromUtf8(v.isObject()
                                 ? QJsonDocument(v.toObject()).toJson(QJsonDocument::Compact)
                                 : QJsonDocument(v.toArray()).toJson(QJsonDocument::Compact));
}

class DocumentoFelTest : public BaseDePrueba {
protected:
    void SetUp() override {
        BaseDePrueba::SetUp();
        fel_.emplace(global(), salida_, QStringLiteral(ESTACIONADERO_BIN), ruta(QString()));
        sembrarCliente(conexion());
        global().ajustes().GrabarVarios(Ajuste::Nit, QStringLiteral("800111222"));
        global().ajustes().GrabarVarios(Ajuste::DigitoVerificacion, QStringLiteral("3"));
        global().ajustes().GrabarVarios(Ajuste::ResolucionDian, QStringLiteral(" 18760000001 "));
    }
    QJsonObject documento(const Factura& f) {
        sembrarFactura(conexion(), f);
        const auto d = fel_->DocumentoFel(f.id, QStringLiteral("2024-03-15T17:40:05"));
        EXPECT_TRUE(d.has_value()) << avisos_.ultimo().toStdString();
        return d.value_or(QJsonObject());
    }
    static QJsonObject factura(const QJsonObject& d) {
        return d.value(QStringLiteral("FACTURA")).toObject();
    }
    static QJsonArray items(const QJsonObject& d) {
        return d.value(QStringLiteral("DETALLES"))
            .toObject()
            .value(QStringLiteral("ITEMS"))
            .toArray();
    }

    SalidaNula salida_;
    std::optional<TGlobalFEL> fel_; // made once the database exists
};

// Every member of a one-line stay, with its form: texts, money texts, numbers, integers.
TEST_F(DocumentoFelTest, UnaLineaDeParqueoConCadaMiembroEnSuForma) {
    conexion().ejecutar(QStringLiteral(
        "UPDATE TERCEROS SET CEDULA = '900123456-7', JURIDICA = 'S' WHERE TERID = 81"));
    const QString ciudad =
        conexion()
            .primera(QStringLiteral("SELECT NOMBRE FROM CIUDANE WHERE CODIGO = '54001'"))
            ->texto(0);
    const QJsonObject d = documento({});
    QJsonObject esperado = QJsonDocument::fromJson(QByteArray(R"({
 "INFOKRV":{"MODULO":"6","SUCID":"0","PREFIJO":"FE"},
 "RESOLUCION":{"PREFIJO":"FE","SINPREFIJO":" ","NUMERO":"18760000001","FECHAINICIAL":"",
   "FECHAFINAL":"","DESDE":"","HASTA":"","CLAVETECNICA":"","CONTINGENCIA":"N"},
 "SALUD":{"XMLSALUD":""},
 "FACTURA":{"TIPOOPERACION":"10","NUMFAC":"FE120","NUMERO":"120","CODPREFIJO":"FE",
   "FECHA":"2024-03-15","HORA":"17:40:00","AMBIENTE":"1","FECHAENVIO":"2024-03-15T17:40:05",
   "FECHAVENCIMIENTO":"2024-03-15","TIPOFACTURA":"01","TIPOFEL":"1",
   "OBSERVACIONES":"Servicio de estacionadero","CODIGOMONEDA":"COP","DETALLES":"1",
   "NRODESCUENTOS":0,"NRORETENCIONES":0,"VRTOTALRET":0,"FACTORCONV":"1.00",
   "IMPUESTOS":[{"CODIGOIMP":"01","BASEIMP":2000,"VALORIMP":380,"PORCIMP":19}],
   "NROIMPUESTOS":1,"TOTALIVA":"380.00","TOTIPUU":"0.00","TOTALICO":"0.00","TOTALIC":"0.00",
   "TOTALINC":"0.00"},
 "EMISOR":{"NUMERODOCUMENTO":"800111222","DIGITOVERIFICACION":"3"},
 "CLIENTE":{"TIPOPERSONA":"1","NOMBRE":"JOSÉ NÚÑEZ","TIPOIDENTIFICACION":"31",
   "NUMERODOCUMENTO":"900123456","DIGITOVERIFICACION":"7","CODIGOCIUDAD":"54001",
   "NOMBRECIUDAD":"","CODIGOPOSTAL":"540010","CODIGODPTO":"54",
   "NOMBREDPTO":"Norte de Santander","DIRECCION":" ","CODIGOPAIS":"CO","NOMBREPAIS":"Colombia",
   "RESPONSABILIDADES":"R-99-PN","REGIMEN":"48","TELEFONO":" ","EMAIL":"jose@correo.co"},
 "MEDIOSPAGO":{"FORMAPAGO":"1","CODMEDIOPAGO":"10","VENCIMIENTOPAGO":"2024-03-15"},
 "TOTALES":{"BASETOTAL":"2000.00","TOTALEXCLUIDOIMP":2000,"TOTALINCLUIDOIMP":"2380.00",
   "TOTALDESCUENTOS":"0.00","TOTALRECARGOS":"0.00","TOTALANTICIPOS":"0.00",
   "PAGOTOTAL":"2380.00"},
 "DETALLES":{"ITEMS":[{"CODUNIDAD":"94","CANTIDAD":2,"BASEDET":2000,"PRECIOBASE":"1000",
   "DESCRIPCION":"Servicio de Estacionadero","CODIGO":"ES001",
   "IMPUESTOS":[{"CODIGOIMP":"01","BASEIMP":"2000.00","VALORIMP":"380.00","PORCIMP":"19.00"}],
   "NROIMPUESTOS":1,"RETENCIONES":[{"VRTOTALRET":"0.00"}]}]}
})"))
                               .object();
    QJsonObject cliente = esperado.value(QStringLiteral("CLIENTE")).toObject();
    cliente.insert(QStringLiteral("NOMBRECIUDAD"), ciudad);
    esperado.insert(QStringLiteral("CLIENTE"), cliente);
    for (const QString& clave : esperado.keys()) {
        EXPECT_EQ(json(d.value(clave)), json(esperado.value(clave))) << clave.toStdString();
    }
    EXPECT_EQ(d.keys(), esperado.keys());
}

TEST_F(DocumentoFelTest, TresLineasEnOrdenConRetencionesSoloEnLaPrimera) {
    Factura f;
    f.horas = 3;
    f.subtotalAdi = 500;
    f.ivaAdi = 95;
    f.subtotalRec = 260.5;
    f.ivaRec = 49.5;
    f.total = 4475; // 3 x 1,190 + 595 + 310, as charged
    const QJsonObject d = documento(f);
    const QJsonArray l = items(d);
    ASSERT_EQ(l.size(), 3);
    const char* codigos[] = {"ES001", "ES002", "ES003"};
    const char* precios[] = {"1000", "500", "260.5"};
    for (int i = 0; i < 3; ++i) {
        const QJsonObject o = l.at(i).toObject();
        EXPECT_EQ(o.value(QStringLiteral("CODIGO")).toString(), QLatin1String(codigos[i]));
        EXPECT_EQ(o.value(QStringLiteral("PRECIOBASE")).toString(), QLatin1String(precios[i]));
        EXPECT_EQ(o.contains(QStringLiteral("RETENCIONES")), i == 0);
    }
    EXPECT_EQ(
        json(l.at(0).toObject().value(QStringLiteral("IMPUESTOS"))),
        QStringLiteral(
            R"([{"BASEIMP":"3000.00","CODIGOIMP":"01","PORCIMP":"19.00","VALORIMP":"570.00"}])"));
    EXPECT_EQ(json(l.at(2).toObject()),
              QStringLiteral(R"({"BASEDET":260.5,"CANTIDAD":1,"CODIGO":"ES003","CODUNIDAD":"94",)"
                             R"("DESCRIPCION":"Servicio Recargo","IMPUESTOS":[{"BASEIMP":"260.50",)"
                             R"("CODIGOIMP":"01","PORCIMP":"19.00","VALORIMP":"49.50"}],)"
                             R"("NROIMPUESTOS":1,"PRECIOBASE":"260.5"})"));
    const QJsonObject fa = factura(d);
    EXPECT_EQ(fa.value(QStringLiteral("DETALLES")), QJsonValue(QStringLiteral("3")));
    EXPECT_EQ(fa.value(QStringLiteral("TOTALIVA")), QJsonValue(QStringLiteral("714.50")));
    EXPECT_EQ(json(d.value(QStringLiteral("TOTALES"))),
              QStringLiteral(R"({"BASETOTAL":"3760.50","PAGOTOTAL":"4475.00",)"
                             R"("TOTALANTICIPOS":"0.00","TOTALDESCUENTOS":"0.00",)"
                             R"("TOTALEXCLUIDOIMP":3760.5,"TOTALINCLUIDOIMP":"4475.00",)"
                             R"("TOTALRECARGOS":"0.00"})"));
}

// A monthly payment of 50,000 + 19 % VAT.
Factura mensualidad() {
    Factura f;
    f.tipo = QStringLiteral("S");
    f.horas = 0;
    f.subtotal = 50000;
    f.iva = 9500;
    f.total = 59500;
    f.fechaPago = QDate(2024, 4, 1);
    return f;
}

TEST_F(DocumentoFelTest, MensualidadUnaLineaConFechaDePagoYTotalesDeLaFactura) {
    conexion().ejecutar(QStringLiteral("UPDATE TERCEROS SET JURIDICA = 'S' WHERE TERID = 81"));
    const QJsonObject d = documento(mensualidad());
    const QJsonObject fa = factura(d);
    EXPECT_EQ(fa.value(QStringLiteral("FECHA")).toString(), QStringLiteral("2024-04-01"));
    EXPECT_EQ(fa.value(QStringLiteral("FECHAVENCIMIENTO")).toString(),
              QStringLiteral("2024-04-01"));
    EXPECT_EQ(fa.value(QStringLiteral("DETALLES")), QJsonValue(QStringLiteral("1")));
    const QJsonObject cliente = d.value(QStringLiteral("CLIENTE")).toObject();
    EXPECT_EQ(cliente.value(QStringLiteral("TIPOPERSONA")).toString(), QStringLiteral("2"));
    EXPECT_EQ(cliente.value(QStringLiteral("TIPOIDENTIFICACION")).toString(), QStringLiteral("31"));
    ASSERT_EQ(items(d).size(), 1);
    EXPECT_EQ(
        json(items(d).at(0).toObject()),
        QStringLiteral(R"({"BASEDET":50000,"CANTIDAD":1,"CODIGO":"ES001","CODUNIDAD":"94",)"
                       R"("DESCRIPCION":"Servicio de Estacionadero","IMPUESTOS":[{"BASEIMP":)"
                       R"("50000.00","CODIGOIMP":"01","PORCIMP":"19.00","VALORIMP":"9500.00"}],)"
                       R"("NROIMPUESTOS":1,"PRECIOBASE":"50000","RETENCIONES":[{"VRTOTALRET":)"
                       R"("0.00"}]})"));
    EXPECT_EQ(d.value(QStringLiteral("TOTALES")).toObject().value(QStringLiteral("PAGOTOTAL")),
              QJsonValue(QStringLiteral("59500.00")));
}

// A monthly invoice keeps its total before the discount: the customer paid 59500 - 5000.
TEST_F(DocumentoFelTest, MensualidadConDescuentoPagaLoCobrado) {
    Factura f = mensualidad();
    f.descu = 5000;
    const QJsonObject totales = documento(f).value(QStringLiteral("TOTALES")).toObject();
    EXPECT_EQ(totales.value(QStringLiteral("PAGOTOTAL")), QJsonValue(QStringLiteral("54500.00")));
    EXPECT_EQ(totales.value(QStringLiteral("TOTALINCLUIDOIMP")),
              QJsonValue(QStringLiteral("59500.00")));
    EXPECT_EQ(totales.value(QStringLiteral("TOTALDESCUENTOS")),
              QJsonValue(QStringLiteral("5000.00")));
}

// A discount brings its object and counter; a line without VAT keeps its base only.
TEST_F(DocumentoFelTest, DescuentoYLineaSinIva) {
    Factura f;
    f.horas = 1;
    f.subtotalArt = 1500;
    f.ivaArt = 0;
    f.porciva = 0;
    f.descu = 150;
    f.total = 1350; // stored after the discount
    const QJsonObject d = documento(f);
    const QJsonObject fa = factura(d);
    EXPECT_EQ(fa.value(QStringLiteral("NRODESCUENTOS")), QJsonValue(1));
    EXPECT_EQ(json(fa.value(QStringLiteral("DESCUENTOS"))),
              QStringLiteral(R"([{"CODDESCUENTO":"09","DESCRIPCODDESCUENTO":"Descuento general",)"
                             R"("PORCENTAJE":0.1,"PRECIOBASE":1500,"VALORDTO":150}])"));
    EXPECT_EQ(
        json(items(d).at(0).toObject().value(QStringLiteral("IMPUESTOS"))),
        QStringLiteral(
            R"([{"BASEIMP":"1500.00","CODIGOIMP":"01","PORCIMP":"0.00","VALORIMP":"0.00"}])"));
    const QJsonObject totales = d.value(QStringLiteral("TOTALES")).toObject();
    EXPECT_EQ(totales.value(QStringLiteral("PAGOTOTAL")), QJsonValue(QStringLiteral("1350.00")));
    EXPECT_EQ(totales.value(QStringLiteral("TOTALINCLUIDOIMP")),
              QJsonValue(QStringLiteral("1500.00")));
    EXPECT_EQ(totales.value(QStringLiteral("TOTALDESCUENTOS")),
              QJsonValue(QStringLiteral("150.00")));
    // A VAT percent without VAT value is still a line without VAT.
    Factura g;
    g.id = 82;
    g.cons = QStringLiteral("121");
    g.ivaArt = 0;
    g.total = 2000;
    EXPECT_EQ(
        json(items(documento(g)).at(0).toObject().value(QStringLiteral("IMPUESTOS"))),
        QStringLiteral(
            R"([{"BASEIMP":"2000.00","CODIGOIMP":"01","PORCIMP":"0.00","VALORIMP":"0.00"}])"));
}

TEST_F(DocumentoFelTest, DocumentoSinGuionYMonedas) {
    const struct {
        const char* moneda;
        const char* codigo;
    } casos[] = {{"Pesos", "COP"},     {"pesos", "COP"}, {"Dolar", "USD"}, {"Euros", "EUR"},
                 {"Bolivares", "VEF"}, {"", "COP"},      {"DOLAR", "COP"}};
    sembrarFactura(conexion(), {});
    for (const auto& c : casos) {
        SCOPED_TRACE(c.moneda);
        global().ajustes().GrabarVarios(Ajuste::Moneda, QString::fromUtf8(c.moneda));
        const auto d = fel_->DocumentoFel(81, {});
        if (!d) {
            ADD_FAILURE() << "no document";
            continue;
        }
        EXPECT_EQ(factura(*d).value(QStringLiteral("CODIGOMONEDA")).toString(),
                  QLatin1String(c.codigo));
    }
    const auto d = fel_->DocumentoFel(81, {});
    const QJsonObject cliente = d->value(QStringLiteral("CLIENTE")).toObject();
    EXPECT_EQ(cliente.value(QStringLiteral("NUMERODOCUMENTO")).toString(),
              QStringLiteral("88123456"));
    EXPECT_EQ(cliente.value(QStringLiteral("DIGITOVERIFICACION")), QJsonValue(QString()));
    EXPECT_EQ(cliente.value(QStringLiteral("TIPOIDENTIFICACION")).toString(), QStringLiteral("13"));
    EXPECT_EQ(cliente.value(QStringLiteral("TIPOPERSONA")).toString(), QStringLiteral("2"));
    EXPECT_EQ(factura(*d).value(QStringLiteral("FECHAENVIO")), QJsonValue(QString()));
}

TEST_F(DocumentoFelTest, SinDocumentoYSusMensajes) {
    const QString sinFactura =
        QStringLiteral("NO Existe Factura o Falta Parametrizar Terceros, Ciudad, Zona, Prefijo  ");
    Factura conCufe;
    conCufe.cufe = QStringLiteral("ABC");
    sembrarFactura(conexion(), conCufe);
    EXPECT_FALSE(fel_->DocumentoFel(81, {}));
    EXPECT_EQ(avisos_.ultimo(), sinFactura);
    EXPECT_FALSE(fel_->DocumentoFel(0, {})); // an empty list never means every invoice
    EXPECT_EQ(avisos_.ultimo(), sinFactura);

    Factura cero;
    cero.id = 82;
    cero.horas = 0;
    sembrarFactura(conexion(), cero);
    EXPECT_FALSE(fel_->DocumentoFel(82, {}));
    EXPECT_EQ(avisos_.ultimo(), sinFactura);

    Factura baseCero; // a discount on a base of zero cannot give a percentage
    baseCero.id = 83;
    baseCero.subtotalArt = 0;
    baseCero.descu = 10;
    sembrarFactura(conexion(), baseCero);
    EXPECT_FALSE(fel_->DocumentoFel(83, {}));
    EXPECT_TRUE(avisos_.ultimo().startsWith(QStringLiteral("Inconsistencias al Crear al JSON\r")));

    global().ajustes().GrabarVarios(Ajuste::Nit, QString());
    EXPECT_FALSE(fel_->GenerarJsonFEL(81));
    EXPECT_EQ(avisos_.ultimo(),
              QStringLiteral("Parametrizar el Tercero Empresa, Configuración/General "));
}

} // namespace
} // namespace est::pruebas
