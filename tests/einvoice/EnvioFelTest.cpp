#include "BaseDePrueba.h"
#include "FacturaDePrueba.h"
#include "ServicioFelFalso.h"
#include "TextoPdf.h"
#include "einvoice/AccionesHistorico.h"
#include "einvoice/DocumentoFel.h"
#include "einvoice/IntentoEnvioFel.h"
#include "einvoice/TGlobalFEL.h"
#include "parking/EnvioElectronico.h"
#include "parking/Facturacion.h"

#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTimer>

namespace est::pruebas {
namespace {

const QString kExito = QStringLiteral("Documento Transmitido Con Exito !!! ");
const QString kAdvertencias = QStringLiteral("Existen Advertencias Revisar Reporte");
const std::string kCufe = "9f1c2ab0e7";

class EnvioFelTest : public BaseDePrueba {
protected:
    void SetUp() override {
        BaseDePrueba::SetUp();
        fel_.emplace(global(), salida_, QStringLiteral(ESTACIONADERO_BIN), ruta(QString()));
        sembrarCliente(conexion());
        sembrarFactura(conexion(), {});
        global().ajustes().GrabarVarios(Ajuste::Nit, QStringLiteral("800111222"));
        global().ajustes().GrabarVarios(Ajuste::DigitoVerificacion, QStringLiteral("3"));
        global().ajustes().GrabarVarios(Ajuste::ManejaFel, QStringLiteral("S"));
        global().ajustes().GrabarVarios(Ajuste::CarpetaFel, ruta(QStringLiteral("fel")));
        global().ajustes().GrabarVarios(Ajuste::EsperaFel, QStringLiteral("2"));
        usar(servicio_);
        responderAceptada(servicio_, "120");
    }
    void usar(const ServicioFelFalso& s) {
        ASSERT_TRUE(s.activo());
        global().ajustes().GrabarVarios(Ajuste::DireccionFel, s.direccion());
    }
    static void responderAceptada(ServicioFelFalso& s, const std::string& numero) {
        s.responder("/FEL/GetDate", "2024-03-15T17:40:05");
        s.responder("/FEL/GetCufe", kCufe);
        s.responder("/FEL/CreateTransaction", numero);
        s.responder("/FEL/SendJsonFel",
                    R"({"success":true,"contenido":"Documento 'aceptado'","cufe":")" + kCufe +
                        R"(","fechatransaccion":"2024-03-15T17:40:09","estado":"EXITOSA"})");
    }
    db::Fila fila(qlonglong id = 81) {
        return *conexion().primera(QStringLiteral("SELECT CUFE, ESTADODIAN, MENSAJEFE, "
                                                  "FECHAHORAENVIO FROM HISTOMOV WHERE HMOVID = ?"),
                                   {id});
    }
    std::vector<std::string> rutas() const {
        std::vector<std::string> r;
        for (const auto& p : servicio_.peticiones()) {
            r.push_back(p.ruta);
        }
        return r;
    }

    ServicioFelFalso servicio_;
    SalidaNula salida_;
    std::optional<TGlobalFEL> fel_; // made once the database exists
};

TEST_F(EnvioFelTest, AceptadaGuardaElCufeYEnviaElPdfConElCufe) {
    ASSERT_TRUE(fel_->GenerarJsonFEL(81));
    EXPECT_EQ(avisos_.ultimo(), kExito);
    EXPECT_EQ(rutas(), (std::vector<std::string>{"/FEL/GetDate", "/FEL/GetCufe",
                                                 "/FEL/CreateTransaction", "/FEL/SendJsonFel"}));
    const db::Fila f = fila();
    EXPECT_EQ(f.texto(QStringLiteral("CUFE")), QString::fromStdString(kCufe));
    EXPECT_EQ(f.texto(QStringLiteral("ESTADODIAN")), QStringLiteral("EXITOSA"));
    EXPECT_EQ(f.texto(QStringLiteral("MENSAJEFE")), QStringLiteral("Documento aceptado"));
    EXPECT_EQ(f.texto(QStringLiteral("FECHAHORAENVIO")), QStringLiteral("2024-03-15T17:40:09"));
    EXPECT_EQ(fel_->ultimoResultado(),
              QStringLiteral("{success:true,contenido:Documento aceptado}"));

    EXPECT_EQ(QJsonDocument::fromJson(servicio_.cuerpoDe("/FEL/CreateTransaction")).object(),
              (QJsonObject{{QStringLiteral("NITEMPRESA"), QStringLiteral("800111222")},
                           {QStringLiteral("TIPODOC"), QStringLiteral("1")},
                           {QStringLiteral("DOCUMENTO"), QStringLiteral("FE-120")},
                           {QStringLiteral("AMBIENTE"), QStringLiteral("1")}}));
    const QJsonArray cufePedido =
        QJsonDocument::fromJson(servicio_.cuerpoDe("/FEL/GetCufe")).array();
    ASSERT_EQ(cufePedido.size(), 1);
    EXPECT_FALSE(
        cufePedido.at(0)[QStringLiteral("FACTURA")].toObject().contains(QStringLiteral("CUFE")));
    const QJsonArray enviado =
        QJsonDocument::fromJson(servicio_.cuerpoDe("/FEL/SendJsonFel")).array();
    ASSERT_EQ(enviado.size(), 1);
    const QJsonObject factura = enviado.at(0)[QStringLiteral("FACTURA")].toObject();
    EXPECT_EQ(factura.value(QStringLiteral("CUFE")).toString(), QString::fromStdString(kCufe));
    EXPECT_EQ(factura.value(QStringLiteral("FECHAENVIO")).toString(),
              QStringLiteral("2024-03-15T17:40:05"));
    // The PDF that travels shows the CUFE being requested, and is not left behind.
    const QByteArray pdf =
        QByteArray::fromBase64(factura.value(QStringLiteral("PDF")).toString().toLatin1());
    ASSERT_TRUE(pdf.startsWith("%PDF"));
    QFile copia(ruta(QStringLiteral("enviado.pdf")));
    ASSERT_TRUE(copia.open(QIODevice::WriteOnly));
    copia.write(pdf);
    copia.close();
    EXPECT_TRUE(textoPdf(copia.fileName()).contains(QString::fromStdString(kCufe)));
    EXPECT_FALSE(QFile::exists(ruta(QStringLiteral("fel/FACTURA-FE120.PDF"))));
    EXPECT_TRUE(QFile::exists(ruta(QStringLiteral("fel/factElectronicaestac.json"))));
    EXPECT_EQ(QFile::permissions(ruta(QStringLiteral("fel/factElectronicaestac.json"))) &
                  (QFile::ReadGroup | QFile::ReadOther),
              QFile::Permissions());
    EXPECT_EQ(global().ajustes().LeerVarios(Ajuste::PdfParaServicio), QStringLiteral("N"));

    // Sent once: an invoice with CUFE is no longer pending.
    EXPECT_FALSE(fel_->GenerarJsonFEL(81));
    EXPECT_EQ(avisos_.ultimo(), QStringLiteral("NO Existe Factura o Falta Parametrizar Terceros, "
                                               "Ciudad, Zona, Prefijo  "));
}

// What the row keeps for each kind of reply to the sending. Only a 2xx JSON object saying
// EXITOSA with a CUFE that fits the column is an acceptance; a refusal is a known verdict too.
// Anything else leaves the outcome unknown: no CUFE, the service's words (or why) as the
// message, and the attempt on record so that the next sending asks the service first.
TEST_F(EnvioFelTest, RespuestasDelEnvio) {
    const std::string cufeLargo(301, 'c');
    const struct {
        const char* nombre;
        std::string respuesta;
        int http;
        QVariant cufe, estado;
        QString mensaje; // how it starts
        bool intentoQueda;
    } casos[] = {
        {"rechazada",
         R"({"success":false,"contenido":"Rechazo FAD06","cufe":"ZZ","estado":"RECHAZADA"})", 200,
         QVariant(), QStringLiteral("RECHAZADA"), QStringLiteral("Rechazo FAD06"), false},
        {"exitosa sin cufe", R"({"success":true,"contenido":"ok","cufe":"","estado":"EXITOSA"})",
         200, QVariant(), QVariant(), QStringLiteral("ok - El servicio de facturación dio"), true},
        {"cufe más largo que la columna",
         R"({"contenido":"ok","cufe":")" + cufeLargo + R"(","estado":"EXITOSA"})", 200, QVariant(),
         QVariant(), QStringLiteral("ok - El servicio"), true},
        {"HTTP 500 que dice EXITOSA", R"({"cufe":"CU-9","estado":"EXITOSA"})", 500, QVariant(),
         QVariant(), QStringLiteral("El servicio de facturación no dio una respuesta válida"),
         true},
        {"sin estado", R"({"contenido":"recibido"})", 200, QVariant(), QVariant(),
         QStringLiteral("recibido - El servicio"), true},
        {"no es JSON", "<html>Error 500</html>", 200, QVariant(), QVariant(),
         QStringLiteral("El servicio de facturación no dio una respuesta válida"), true},
        {"contenido con comillas",
         R"({"estado":"RECHAZADA","contenido":"\"a'b''c)" + std::string(3000, 'x') + R"("})", 200,
         QVariant(), QStringLiteral("RECHAZADA"),
         (QStringLiteral("abc") + QString(3000, QLatin1Char('x'))).left(1990), false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        conexion().ejecutar(QStringLiteral("UPDATE HISTOMOV SET CUFE = NULL, ESTADODIAN = NULL, "
                                           "MENSAJEFE = NULL WHERE HMOVID = 81"));
        conexion().ejecutar(QStringLiteral("DELETE FROM FELINTENTO"));
        servicio_.responder("/FEL/SendJsonFel", c.respuesta, c.http);
        EXPECT_FALSE(fel_->GenerarJsonFEL(81));
        EXPECT_EQ(avisos_.ultimo(), kAdvertencias);
        const db::Fila f = fila();
        EXPECT_EQ(f.valor(QStringLiteral("CUFE")), c.cufe);
        EXPECT_EQ(f.valor(QStringLiteral("ESTADODIAN")), c.estado);
        EXPECT_TRUE(f.texto(QStringLiteral("MENSAJEFE")).startsWith(c.mensaje))
            << f.texto(QStringLiteral("MENSAJEFE")).toStdString();
        EXPECT_EQ(intento_fel::hay(conexion(), 81), c.intentoQueda);
    }
    conexion().ejecutar(QStringLiteral("DELETE FROM FELINTENTO"));
    // Inside a series the outcome is not shown and the call counts as sent.
    servicio_.responder("/FEL/SendJsonFel", casos[0].respuesta);
    fel_->EnLote = QStringLiteral("S");
    fel_->MostrarResultado = QStringLiteral("N");
    const auto antes = avisos_.mensajes.size();
    EXPECT_TRUE(fel_->GenerarJsonFEL(81));
    EXPECT_EQ(avisos_.mensajes.size(), antes);
    fel_->MostrarResultado = QStringLiteral("S");
    EXPECT_FALSE(fel_->GenerarJsonFEL(81));
    EXPECT_EQ(avisos_.ultimo(), kAdvertencias);
}

// An earlier sending whose outcome never reached the row (a timeout, an odd reply, a program
// killed between the reply and the commit): the service is asked first, and the invoice is sent
// again only when the service does not have it or refused it.
TEST_F(EnvioFelTest, EnvioSinVeredictoSeConsultaAntesDeReenviar) {
    const struct {
        const char* nombre;
        std::string consulta;
        int http;
        bool enviaDeNuevo, resultado;
        QVariant cufe;
        bool intentoQueda;
    } casos[] = {
        {"la aceptó", R"({"success":true,"contenido":"Aceptada","cufe":"CU-7","estado":"EXITOSA"})",
         200, false, true, QStringLiteral("CU-7"), false},
        {"no la conoce", R"({"success":false,"contenido":"Documento no encontrado"})", 200, true,
         true, QString::fromStdString(kCufe), false},
        {"la rechazó", R"({"success":false,"contenido":"FAD06","estado":"RECHAZADA"})", 200, true,
         true, QString::fromStdString(kCufe), false},
        {"en proceso", R"({"success":false,"contenido":"En proceso","estado":"EN PROCESO"})", 200,
         false, false, QVariant(), true},
        {"consulta con error HTTP", R"({"success":false})", 500, false, false, QVariant(), true},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        conexion().ejecutar(QStringLiteral("UPDATE HISTOMOV SET CUFE = NULL, ESTADODIAN = NULL, "
                                           "MENSAJEFE = NULL WHERE HMOVID = 81"));
        intento_fel::registrar(conexion(), 81);
        servicio_.responder("/FEL/UpdateFEL", c.consulta, c.http);
        const auto antes = servicio_.peticiones().size();
        EXPECT_EQ(fel_->GenerarJsonFEL(81), c.resultado)
            << avisos_.textos().join(QLatin1Char('|')).toStdString();
        const auto todas = rutas();
        const std::vector<std::string> estas(todas.begin() + std::ptrdiff_t(antes), todas.end());
        ASSERT_FALSE(estas.empty());
        EXPECT_EQ(estas.front(), "/FEL/UpdateFEL");
        EXPECT_EQ(std::count(estas.begin(), estas.end(), "/FEL/SendJsonFel"),
                  c.enviaDeNuevo ? 1 : 0);
        EXPECT_EQ(fila().valor(QStringLiteral("CUFE")), c.cufe);
        EXPECT_EQ(intento_fel::hay(conexion(), 81), c.intentoQueda);
    }
    // Without an attempt on record the invoice is sent without asking.
    conexion().ejecutar(QStringLiteral("UPDATE HISTOMOV SET CUFE = NULL WHERE HMOVID = 81"));
    conexion().ejecutar(QStringLiteral("DELETE FROM FELINTENTO"));
    const auto antes = servicio_.peticiones().size();
    EXPECT_TRUE(fel_->GenerarJsonFEL(81));
    EXPECT_EQ(servicio_.peticiones()[antes].ruta, "/FEL/GetDate");
}

TEST_F(EnvioFelTest, TransaccionQueNoEsElNumeroNoEnvia) {
    servicio_.responder("/FEL/CreateTransaction", "000120");
    EXPECT_FALSE(fel_->GenerarJsonFEL(81));
    EXPECT_TRUE(avisos_.textos().contains(QStringLiteral(
        "Inconvenientes al Crear la Transaccion, Posiblemente NO estas en Produccion !!!")));
    EXPECT_EQ(servicio_.cuerpoDe("/FEL/SendJsonFel"), QByteArray());
    EXPECT_FALSE(fila().valor(QStringLiteral("ESTADODIAN")).isValid());
}

TEST_F(EnvioFelTest, CufeDeOtraFilaNoSeGuarda) {
    Factura otra;
    otra.id = 82;
    otra.cons = QStringLiteral("119");
    otra.cufe = QStringLiteral("CUFE-OTRA");
    sembrarFactura(conexion(), otra);
    servicio_.responder("/FEL/SendJsonFel", R"({"cufe":"CUFE-OTRA","estado":"EXITOSA"})");
    conexion().ejecutar(QStringLiteral("CREATE UNIQUE INDEX IDXCUFE ON HISTOMOV (CUFE)"));
    EXPECT_FALSE(fel_->GenerarJsonFEL(81));
    EXPECT_TRUE(avisos_.textos().contains(QStringLiteral("El CUFE a Actualizar ya Existe.")));
    EXPECT_FALSE(fila().valor(QStringLiteral("CUFE")).isValid());
    EXPECT_FALSE(fila().valor(QStringLiteral("ESTADODIAN")).isValid());
}

// A service that never answers is a connection failure after the configured time.
TEST_F(EnvioFelTest, SinRespuestaEsFallaDeConexion) {
    const QString sinApi =
        QStringLiteral("Inconvenientes al conectar con el API, Revisa las Rutas !!!");
    global().ajustes().GrabarVarios(Ajuste::EsperaFel, QStringLiteral("1"));
    servicio_.responder("/FEL/GetDate", ServicioFelFalso::kSinRespuesta);
    QElapsedTimer reloj;
    reloj.start();
    EXPECT_FALSE(fel_->GenerarJsonFEL(81));
    EXPECT_LT(reloj.elapsed(), 4000);
    EXPECT_EQ(avisos_.ultimo(), sinApi);
    EXPECT_EQ(servicio_.cuerpoDe("/FEL/GetCufe"), QByteArray());

    // The sending itself unanswered within the limit: the service may have accepted it, so
    // the invoice stays pending and the operator learns how to find out.
    servicio_.responder("/FEL/GetDate", "2024-03-15T17:40:05");
    servicio_.responder("/FEL/SendJsonFel", ServicioFelFalso::kSinRespuesta);
    EXPECT_FALSE(fel_->GenerarJsonFEL(81));
    EXPECT_TRUE(avisos_.textos().contains(QStringLiteral(
        "El servicio de facturación no respondió a tiempo: no se sabe si la factura fue "
        "aceptada. Queda pendiente; el próximo envío consultará su estado antes de enviarla "
        "de nuevo.")))
        << avisos_.textos().join(QLatin1Char('|')).toStdString();
    EXPECT_FALSE(fila().valor(QStringLiteral("CUFE")).isValid());
    EXPECT_FALSE(fila().valor(QStringLiteral("ESTADODIAN")).isValid());
    EXPECT_FALSE(LineasFactura(global(), 81).empty()); // still pending
    EXPECT_TRUE(intento_fel::hay(conexion(), 81));

    // The next sending asks first; the service has no record of it, so it goes again.
    servicio_.responder("/FEL/UpdateFEL", R"({"success":false,"contenido":"No existe"})");
    servicio_.responder("/FEL/GetCufe", "");
    EXPECT_FALSE(fel_->GenerarJsonFEL(81));
    EXPECT_TRUE(avisos_.textos().contains(QStringLiteral("Incosistencias al Crear el CUFE")));
    EXPECT_EQ(rutas().back(), "/FEL/GetCufe");
    EXPECT_FALSE(intento_fel::hay(conexion(), 81));
}

// TLS: a private CA is trusted only when configured.
TEST_F(EnvioFelTest, HttpsVerificaElCertificado) {
    QString certificado, llave;
    if (!crearCertificado(ruta(QString()), &certificado, &llave)) {
        GTEST_SKIP() << "openssl no disponible";
    }
    ServicioFelFalso seguro(certificado, llave);
    usar(seguro);
    responderAceptada(seguro, "120");
    EXPECT_FALSE(fel_->GenerarJsonFEL(81));
    EXPECT_EQ(avisos_.ultimo(),
              QStringLiteral("Inconvenientes al conectar con el API, Revisa las Rutas !!!"));
    // A CA file that is not a certificate (the key by mistake), or no file at all: said so,
    // and nothing is sent.
    const std::pair<QString, QString> malos[] = {
        {llave, QStringLiteral("El archivo de autoridades GCAFEL (") + llave +
                    QStringLiteral(") no es un certificado PEM")},
        {ruta(QStringLiteral("falta.pem")), QStringLiteral("No existe el archivo de autoridades "
                                                           "GCAFEL (") +
                                                ruta(QStringLiteral("falta.pem")) +
                                                QLatin1Char(')')},
    };
    for (const auto& [archivo, mensaje] : malos) {
        SCOPED_TRACE(archivo.toStdString());
        global().ajustes().GrabarVarios(Ajuste::CertificadoFel, archivo);
        const auto antes = seguro.peticiones().size();
        EXPECT_FALSE(fel_->GenerarJsonFEL(81));
        EXPECT_EQ(avisos_.ultimo(), mensaje);
        EXPECT_EQ(seguro.peticiones().size(), antes);
    }
    global().ajustes().GrabarVarios(Ajuste::CertificadoFel, certificado);
    avisos_.mensajes.clear();
    EXPECT_TRUE(fel_->GenerarJsonFEL(81)) << avisos_.textos().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(fila().texto(QStringLiteral("CUFE")), QString::fromStdString(kCufe));
}

TEST_F(EnvioFelTest, ActualizarEstadoDesdeElServicio) {
    servicio_.responder("/FEL/UpdateFEL",
                        R"({"success":true,"contenido":"Aceptada DIAN","cufe":"CU-1",)"
                        R"("estado":"EXITOSA","estadoacuse":"","observacion":""})");
    EXPECT_EQ(fel_->ActualizaFELKRVVP(QStringLiteral("81")), QStringLiteral("EXITOSA"));
    EXPECT_EQ(fila().texto(QStringLiteral("CUFE")), QStringLiteral("CU-1"));
    EXPECT_EQ(fila().texto(QStringLiteral("MENSAJEFE")), QStringLiteral("Aceptada DIAN"));
    const QJsonObject cuerpo =
        QJsonDocument::fromJson(servicio_.cuerpoDe("/FEL/UpdateFEL")).object();
    EXPECT_EQ(QString::fromUtf8(QJsonDocument(cuerpo).toJson(QJsonDocument::Compact)),
              QStringLiteral(R"({"baseConImpuesto":2380,"baseTotal":2000,"fecha":"2024-03-15",)"
                             R"("nitCliente":"88123456","nitSucursal":"800111222","numero":"120",)"
                             R"("prefijo":"FE","tipofel":"1"})"));

    // A later reply without a CUFE does not erase the accepted invoice's one.
    servicio_.responder("/FEL/UpdateFEL", R"({"success":false,"contenido":"En proceso"})");
    EXPECT_EQ(fel_->ActualizaFELKRVVP(QStringLiteral("81")), QStringLiteral("En proceso"));
    EXPECT_EQ(fila().texto(QStringLiteral("CUFE")), QStringLiteral("CU-1"));
    EXPECT_EQ(fel_->ActualizaFELKRVVP(QStringLiteral("999")),
              QStringLiteral("No se Encontraron Documentos a Actualizar!!!"));
}

// "Actualizar CUFE" on an HTTP error or a reply that is not JSON reports the failure and
// changes nothing; a rejection never stores a CUFE.
TEST_F(EnvioFelTest, ActualizarNoBorraNiGuardaCufesQueNoSon) {
    const QString sinApi = QStringLiteral("Inconvenientes al Conectar con la API, No es Posible "
                                          "Descargar los Estados de la Facturas!!!");
    conexion().ejecutar(QStringLiteral("UPDATE HISTOMOV SET CUFE = 'CU-1', ESTADODIAN = "
                                       "'EXITOSA', MENSAJEFE = 'ok' WHERE HMOVID = 81"));
    const struct {
        const char* nombre;
        std::string cuerpo;
        int estado;
    } fallas[] = {
        {"error HTTP", R"({"success":false,"cufe":"","estado":""})", 500},
        {"no es JSON", "<html>Error</html>", 200},
        {"sin respuesta", ServicioFelFalso::kSinRespuesta, 200},
    };
    global().ajustes().GrabarVarios(Ajuste::EsperaFel, QStringLiteral("1"));
    for (const auto& f : fallas) {
        SCOPED_TRACE(f.nombre);
        avisos_.mensajes.clear();
        servicio_.responder("/FEL/UpdateFEL", f.cuerpo, f.estado);
        fel_->ActualizaFELKRVVP(QStringLiteral("81"));
        EXPECT_EQ(avisos_.textos(), QStringList{sinApi});
        EXPECT_EQ(fila().texto(QStringLiteral("CUFE")), QStringLiteral("CU-1"));
        EXPECT_EQ(fila().texto(QStringLiteral("ESTADODIAN")), QStringLiteral("EXITOSA"));
        EXPECT_EQ(fila().texto(QStringLiteral("MENSAJEFE")), QStringLiteral("ok"));
    }
    conexion().ejecutar(QStringLiteral("UPDATE HISTOMOV SET CUFE = NULL WHERE HMOVID = 81"));
    servicio_.responder(
        "/FEL/UpdateFEL",
        R"({"success":false,"contenido":"Rechazo","cufe":"ZZ","estado":"RECHAZADA"})");
    fel_->ActualizaFELKRVVP(QStringLiteral("81"));
    EXPECT_FALSE(fila().valor(QStringLiteral("CUFE")).isValid());
    EXPECT_EQ(fila().texto(QStringLiteral("ESTADODIAN")), QStringLiteral("RECHAZADA"));
}

// The row never holds a CUFE the service did not accept, not even while the PDF that travels
// with the sending is made: a trigger records every CUFE the row is given.
TEST_F(EnvioFelTest, ElCufeSoloLlegaALaFilaConLaAceptacion) {
    conexion().ejecutar(
        QStringLiteral("CREATE TABLE CUFES_VISTOS (CUFE VARCHAR(300), ESTADO VARCHAR(50))"));
    conexion().ejecutar(
        QStringLiteral("CREATE TRIGGER TR_CUFES_VISTOS FOR HISTOMOV AFTER UPDATE AS BEGIN "
                       "IF (NEW.CUFE IS NOT NULL) THEN INSERT INTO CUFES_VISTOS VALUES (NEW.CUFE, "
                       "NEW.ESTADODIAN); END"));
    const auto vistos = [&] {
        QStringList v;
        for (const auto& f :
             conexion().consultar(QStringLiteral("SELECT CUFE, ESTADO FROM CUFES_VISTOS"))) {
            v << f.texto(0) + QLatin1Char('/') + f.texto(1);
        }
        return v;
    };
    servicio_.responder("/FEL/SendJsonFel", R"({"estado":"RECHAZADA","contenido":"no",)"
                                            R"("cufe":")" +
                                                kCufe + R"("})");
    EXPECT_FALSE(fel_->GenerarJsonFEL(81));
    EXPECT_EQ(vistos(), QStringList());
    responderAceptada(servicio_, "120");
    EXPECT_TRUE(fel_->GenerarJsonFEL(81));
    EXPECT_EQ(vistos(), QStringList{QString::fromStdString(kCufe) + QStringLiteral("/EXITOSA")});
}

// The billing flow: a refused sending keeps the invoice and warns that it stays pending.
TEST_F(EnvioFelTest, FacturacionAvisaSiQuedaSinCufe) {
    global().ajustes().GrabarVarios(Ajuste::EnviaFelAlFacturar, QStringLiteral("S"));
    servicio_.responder("/FEL/SendJsonFel", R"({"estado":"RECHAZADA","contenido":"no"})");
    FacturaRegistrada registrada;
    registrada.hmovid = 81;
    registrada.prefijo = QStringLiteral("FE");
    registrada.conValor = true;
    EnviarDespuesDeFacturar(global(), *fel_, registrada);
    EXPECT_EQ(avisos_.ultimo(), QStringLiteral("No se Pudo Enviar Facturación Electrónica,\r\nPor "
                                               "Favor Verificar Reporte Facturación Pendiente por "
                                               "Enviar!!!"));
    EXPECT_EQ(fila().texto(QStringLiteral("ESTADODIAN")), QStringLiteral("RECHAZADA"));

    responderAceptada(servicio_, "120");
    avisos_.mensajes.clear();
    EnviarDespuesDeFacturar(global(), *fel_, registrada);
    EXPECT_EQ(avisos_.textos(), QStringList{kExito});
}

// The history window's commands: a refused sending is shown even though it runs with the
// series flags, which are cleared afterwards; the refresh reports its result.
TEST_F(EnvioFelTest, ComandosDelHistorico) {
    servicio_.responder("/FEL/SendJsonFel", R"({"estado":"RECHAZADA","contenido":"no"})");
    EXPECT_FALSE(EnviarFELHistorico(global(), *fel_, 81));
    EXPECT_EQ(avisos_.ultimo(), kAdvertencias);
    EXPECT_EQ(fel_->EnLote, QString());
    EXPECT_EQ(fel_->MostrarResultado, QStringLiteral("N"));

    servicio_.responder("/FEL/UpdateFEL", R"({"success":"true","cufe":"CU-2","estado":"EXITOSA"})");
    ActualizarCUFEHistorico(global(), *fel_, 81);
    EXPECT_EQ(avisos_.ultimo(), QStringLiteral("Actualización de Factura Electronica Exitosa."));
    EXPECT_EQ(fila().texto(QStringLiteral("CUFE")), QStringLiteral("CU-2"));

    const auto pedidas = servicio_.peticiones().size();
    ActualizarCUFEHistorico(global(), *fel_, 0);
    EXPECT_EQ(avisos_.ultimo(), QStringLiteral("No se Encontraron Documentos a Actualizar!!!"));
    EXPECT_EQ(servicio_.peticiones().size(), pedidas);
}

// While a request is awaited, a second operation (a timer, a repaint) sends nothing.
TEST_F(EnvioFelTest, UnaPeticionALaVez) {
    global().ajustes().GrabarVarios(Ajuste::EsperaFel, QStringLiteral("1"));
    servicio_.responder("/FEL/GetDate", ServicioFelFalso::kSinRespuesta);
    QString segunda = QStringLiteral("sin llamar");
    QTimer::singleShot(200, [&] { segunda = fel_->GetCUFE(QJsonArray{}); });
    EXPECT_FALSE(fel_->GenerarJsonFEL(81));
    EXPECT_EQ(segunda, QString());
    EXPECT_EQ(rutas(), std::vector<std::string>{"/FEL/GetDate"});
}

TEST_F(EnvioFelTest, CalentamientoPideUpdateFelVacio) {
    CalentarServicioFel(fel_->configuracion());
    ASSERT_EQ(rutas(), std::vector<std::string>{"/FEL/UpdateFEL"});
    EXPECT_EQ(servicio_.peticiones().front().metodo, "POST");
    EXPECT_EQ(servicio_.peticiones().front().cuerpo, QByteArray());
}

} // namespace
} // namespace est::pruebas
