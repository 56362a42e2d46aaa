#include "einvoice/Portal.h"
#include "BaseDePrueba.h"
#include "FacturaDePrueba.h"
#include "ServicioFelFalso.h"
#include "core/comun/Progreso.h"
#include "einvoice/DocumentosPortal.h"
#include "einvoice/TGlobalFEL.h"
#include "einvoice/TercerosPortal.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace est::pruebas {
namespace {

// Records what the portal shows in the progress window.
class ProgresoGrabado final : public Progreso {
public:
    void mostrar(const QString& m, const QString& i, int maximo) override {
        pasos << QStringLiteral("mostrar %1|%2|%3").arg(m, i).arg(maximo);
    }
    void mensaje(const QString& t) override { pasos << QStringLiteral("mensaje ") + t; }
    void avanzar() override { pasos << QStringLiteral("avanzar"); }
    void ocultar() override { pasos << QStringLiteral("ocultar"); }
    QStringList pasos;
};

// A password and a token with every character a query treats specially.
const QString kClave = QStringLiteral("p&s=w+d %ñ?#");
const QString kToken = QStringLiteral("tok/en+&=1");

class PortalTest : public BaseDePrueba {
protected:
    void SetUp() override {
        BaseDePrueba::SetUp();
        QString certificado, llave;
        ASSERT_TRUE(crearCertificado(ruta(QString()), &certificado, &llave));
        portal_ = std::make_unique<ServicioFelFalso>(certificado, llave);
        ASSERT_TRUE(portal_->activo());
        fel_.emplace(global(), salida_, QStringLiteral(ESTACIONADERO_BIN), ruta(QString()));
        fel_->fijarProgreso(&progreso_);
        sembrarCliente(conexion());
        global().ajustes().GrabarVarios(Ajuste::DireccionPortal, portal_->direccion());
        global().ajustes().GrabarVarios(Ajuste::CertificadoFel, certificado);
        global().ajustes().GrabarVarios(Ajuste::EsperaFel, QStringLiteral("5"));
        // The token is stored encrypted, the password in clear as older installations left it.
        SecretoPortal secreto(QDir(ruta(QString())).filePath(SecretoPortal::kArchivoLlave));
        conexion().ejecutar(
            QStringLiteral("UPDATE CAJERO SET EMPRESAPORTAL = 'EMP1', USERPORTAL = 'ana', "
                           "PASSPORTAL = ?, CODSUCPORTAL = '01', TOKENPORTAL = ?, "
                           "BANCOPORTAL = 'BC', CENTROPORTAL = ' CC01 ' WHERE CAJEROID = 81"),
            {kClave, secreto.cifrar(kToken)});
        global().sesion().CajeroActual = QStringLiteral("81");
    }
    db::Fila estadoTercero(const QString& cedula) {
        return *conexion().primera(
            QStringLiteral("SELECT STATUS, RESULTS FROM TERCEROS WHERE CEDULA = ?"), {cedula});
    }
    db::Fila estadoFactura(qlonglong id = 81) {
        return *conexion().primera(
            QStringLiteral("SELECT STATUS, RESULTS FROM HISTOMOV WHERE HMOVID = ?"), {id});
    }
    static void credenciales(const ServicioFelFalso::Peticion& p) {
        EXPECT_EQ(p.param("empresa"), "EMP1");
        EXPECT_EQ(p.param("usuario"), "ana");
        EXPECT_EQ(QString::fromStdString(p.param("password")), kClave);
        EXPECT_EQ(QString::fromStdString(p.param("krvapitoken")), kToken);
    }

    std::unique_ptr<ServicioFelFalso> portal_;
    SalidaNula salida_;
    ProgresoGrabado progreso_;
    std::optional<TGlobalFEL> fel_;
};

TEST(DocumentosPortal, NombreDivididoEnPalabras) {
    const struct {
        const char* nombre;
        QStringList partes;
    } casos[] = {
        {"ANA MARIA PEREZ GOMEZ DIAZ", {"ANA", "MARIA", "PEREZ", "GOMEZ"}},
        {"PARQUEADEROS", {"PARQUEADEROS", "", "", ""}},
        {"JUAN  PEREZ", {"JUAN", "", "PEREZ", ""}},
        {"JUAN CARLOS PEREZ", {"JUAN", "CARLOS", "PEREZ", ""}},
        {"ANA MARIA PEREZ GOMEZ", {"ANA", "MARIA", "PEREZ", "GOMEZ"}},
        {"", {"", "", "", ""}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        EXPECT_EQ(DividirNombre(QString::fromUtf8(c.nombre)), c.partes);
    }
}

TEST(DocumentosPortal, RespuestasDeVentaYTercero) {
    RespuestaVenta v = LeerRespuestaVenta(
        QStringLiteral(R"({"status":"OK","results":"Pedido \"creado\"","pedidoID":"4711"})"));
    EXPECT_TRUE(v.aceptada);
    EXPECT_EQ(v.pedido, QStringLiteral("4711"));
    EXPECT_EQ(v.resultados, QStringLiteral("Pedido creado"));
    v = LeerRespuestaVenta(
        QStringLiteral(R"({"status":"ERROR","results":"Ya existe factura","pedidoID":"9","x":1})"));
    EXPECT_FALSE(v.aceptada);
    EXPECT_EQ(v.estadoGuardado(), QStringLiteral("OK"));
    v = LeerRespuestaVenta(QStringLiteral(R"({"status":"ERROR","results":"Bodega no existe"})"));
    EXPECT_EQ(v.estadoGuardado(), QStringLiteral("ERROR"));
    EXPECT_TRUE(v.pedido.isEmpty());

    const RespuestaTercero t = LeerRespuestaTercero(QStringLiteral(
        R"({"status":"ERROR","errors":["El codigo del tercero ya esta registrado"]})"));
    EXPECT_TRUE(t.registrado());
    EXPECT_EQ(t.errores, QStringLiteral("errors:[El codigo del tercero ya esta registrado]}"));
    EXPECT_FALSE(LeerRespuestaTercero(QStringLiteral("<html>502</html>")).registrado());
}

TEST_F(PortalTest, TerceroNaturalMiembroAMiembro) {
    conexion().ejecutar(QStringLiteral("INSERT INTO TERCEROS (CEDULA, NOMBRE, EMAIL, CODCIUDAD, "
                                       "JURIDICA) VALUES ('52111222', 'ANA MARIA PEREZ GOMEZ "
                                       "DIAZ', 'ana@correo.co', '54001', 'N')"));
    portal_->responder("/api/Tercero/Crear", R"({"status":"OK","results":"Creado"})");
    EXPECT_EQ(fel_->jsonTercero(QStringLiteral("52111222")),
              QStringLiteral(R"({"status":"OK","results":"Creado"})"));

    const auto peticiones = portal_->peticiones();
    ASSERT_EQ(peticiones.size(), 1u);
    const auto& p = peticiones.front();
    EXPECT_EQ(p.metodo, "POST");
    credenciales(p);
    EXPECT_EQ(p.param("codsuc"), "01");
    EXPECT_EQ(p.params.count("codsucursal"), 0u);
    // Nothing of the secrets travels in clear inside the request line.
    EXPECT_EQ(p.objetivo.find("p&s"), std::string::npos);
    const QJsonObject esperado{
        {QStringLiteral("codigo"), QStringLiteral("52111222")},
        {QStringLiteral("nit"), QStringLiteral("52111222")},
        {QStringLiteral("natJuridica"), QStringLiteral("N")},
        {QStringLiteral("tipoDocIden"), QStringLiteral("C")},
        {QStringLiteral("nombre"), QStringLiteral("ANA MARIA PEREZ GOMEZ DIAZ")},
        {QStringLiteral("nomRegTri"), QStringLiteral("ANA MARIA PEREZ GOMEZ DIAZ")},
        {QStringLiteral("nombre1"), QStringLiteral("ANA")},
        {QStringLiteral("nombre2"), QStringLiteral("MARIA")},
        {QStringLiteral("apellido1"), QStringLiteral("PEREZ")},
        {QStringLiteral("apellido2"), QStringLiteral("GOMEZ")},
        {QStringLiteral("direcc1"), QStringLiteral("CÚCUTA")},
        {QStringLiteral("ciudad"), QStringLiteral("CÚCUTA")},
        {QStringLiteral("codCiudane"), QStringLiteral("54001")},
        {QStringLiteral("zona1"), QStringLiteral("00")},
        {QStringLiteral("clasificacion"), QStringLiteral("00")},
        {QStringLiteral("inactivo"), false},
        {QStringLiteral("privada"), QStringLiteral("N")},
        {QStringLiteral("mixta"), QStringLiteral("N")},
        {QStringLiteral("telef1"), QStringLiteral("12345")},
        {QStringLiteral("email"), QStringLiteral("ana@correo.co")},
        {QStringLiteral("comision"), 0},
        {QStringLiteral("ciudadExp"), QString()},
        {QStringLiteral("fechaExp"), QString()},
        {QStringLiteral("fecNacimiento"), QString()},
        {QStringLiteral("codctacli"), QString()},
    };
    const QJsonObject recibido = QJsonDocument::fromJson(p.cuerpo).object();
    EXPECT_EQ(recibido.keys(), esperado.keys());
    for (const QString& clave : esperado.keys()) {
        SCOPED_TRACE(clave.toStdString());
        EXPECT_EQ(recibido.value(clave), esperado.value(clave));
    }
    EXPECT_EQ(estadoTercero(QStringLiteral("52111222")).texto(0), QStringLiteral("OK"));
    EXPECT_EQ(progreso_.pasos,
              (QStringList{QStringLiteral("mostrar Creando Tercero|Un momento por favor...|2"),
                           QStringLiteral("avanzar"), QStringLiteral("avanzar"),
                           QStringLiteral("ocultar")}));
}

// What a customer row keeps for each reply, and what a company uploads.
TEST_F(PortalTest, TerceroEmpresaYRespuestasDelPortal) {
    conexion().ejecutar(QStringLiteral("INSERT INTO TERCEROS (CEDULA, NOMBRE, CODCIUDAD, "
                                       "JURIDICA) VALUES ('900123', 'PARQUEADEROS', '54001', "
                                       "'S')"));
    const struct {
        const char* nombre;
        std::string respuesta;
        QString status, results;
    } casos[] = {
        {"ya registrado",
         R"({"status":"ERROR","errors":"El codigo del tercero ya esta registrado"})",
         QStringLiteral("OK"), QString()},
        {"rechazado", R"({"status":"ERROR","errors":{"nit":"\"invalido\""}})",
         QStringLiteral("ERROR"), QStringLiteral("errors:{nit:\\invalido\\}}")},
        {"sin JSON", "<html>502</html>", QString(), QStringLiteral("<html>502</html>")},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        conexion().ejecutar(QStringLiteral("UPDATE TERCEROS SET STATUS = NULL, RESULTS = NULL"));
        portal_->responder("/api/Tercero/Crear", c.respuesta);
        fel_->jsonTercero(QStringLiteral("900123"));
        const db::Fila f = estadoTercero(QStringLiteral("900123"));
        EXPECT_EQ(f.texto(0), c.status);
        EXPECT_EQ(f.texto(1), c.results);
    }
    const QJsonObject recibido =
        QJsonDocument::fromJson(portal_->cuerpoDe("/api/Tercero/Crear")).object();
    EXPECT_EQ(recibido.value(QStringLiteral("natJuridica")).toString(), QStringLiteral("J"));
    EXPECT_EQ(recibido.value(QStringLiteral("tipoDocIden")).toString(), QStringLiteral("N"));
    EXPECT_EQ(recibido.value(QStringLiteral("nombre1")).toString(), QStringLiteral("PARQUEADEROS"));
    EXPECT_EQ(recibido.value(QStringLiteral("apellido1")).toString(), QString());
}

TEST_F(PortalTest, VentaMiembroAMiembroConCufeAdjunto) {
    // A stay of 2 hours at 1000 + 190 VAT, a surcharge of 500 + 95, an additional service of
    // 300 + 57 and a discount of 100 on the parking line.
    Factura f;
    f.subtotalRec = 500;
    f.ivaRec = 95;
    f.subtotalAdi = 300;
    f.ivaAdi = 57;
    f.descu = 100;
    f.cufe = QStringLiteral("cufe-81");
    sembrarFactura(conexion(), f);
    portal_->responder("/api/Ventas/Crear",
                       R"({"status":"OK","results":"Pedido creado","pedidoID":"4711"})");
    portal_->responder("/api/Ventas/ActualizarCufe", R"({"status":"OK"})");
    fel_->jsonVentas(81);

    const auto peticiones = portal_->peticiones();
    ASSERT_EQ(peticiones.size(), 2u);
    const auto& venta = peticiones[0];
    EXPECT_EQ(venta.ruta, "/api/Ventas/Crear");
    credenciales(venta);
    EXPECT_EQ(venta.param("codsucursal"), "01");
    const auto linea = [](const char* cod, double cantidad, double descuento, double valor,
                          const char* nombre) {
        return QJsonObject{
            {QStringLiteral("codMat"), QLatin1String(cod)},
            {QStringLiteral("codBodega"), QStringLiteral("00")},
            {QStringLiteral("codTalla"), QString()},
            {QStringLiteral("codColor"), QString()},
            {QStringLiteral("cantidad"), cantidad},
            {QStringLiteral("tipoUnidad"), QStringLiteral("D")},
            {QStringLiteral("descuento"), descuento},
            {QStringLiteral("centrosCostos"), QStringLiteral("CC01")},
            {QStringLiteral("porcIva"), 19},
            {QStringLiteral("valor"), valor},
            {QStringLiteral("impConsumo"), 0},
            {QStringLiteral("observacion"), QLatin1String(nombre)},
        };
    };
    const QJsonObject esperado{
        {QStringLiteral("codPrefijo"), QStringLiteral("FE")},
        {QStringLiteral("numero"), QStringLiteral("120")},
        {QStringLiteral("fecha"), QStringLiteral("15/03/2024")},
        {QStringLiteral("fechaVence"), QStringLiteral("15/03/2024")},
        {QStringLiteral("codTercero"), QStringLiteral("88123456")},
        {QStringLiteral("codDespachar"), QStringLiteral("88123456")},
        {QStringLiteral("codVendedor"), QStringLiteral("00")},
        {QStringLiteral("codFormaPago"), QStringLiteral("CO")},
        {QStringLiteral("codBanco"), QStringLiteral("BC")},
        {QStringLiteral("plazoDias"), 0},
        {QStringLiteral("observacion"),
         QStringLiteral("Generado de Estacionadero, Placa: ABC123 Número de Factura: FE120 "
                        "CUFE:cufe-81")},
        // Parking at its hourly rate (1000 + 190), then surcharge and additional service
        // with their VAT; only the parking line carries the discount.
        {QStringLiteral("itemsPedido"),
         QJsonArray{linea("ES001", 2, 100, 1190, "SERVICIO ESTACIONADERO"),
                    linea("ES003", 1, 0, 595, "RECARGO"),
                    linea("ES002", 1, 0, 357, "SERVICIO ADICIONAL")}},
        {QStringLiteral("itemsFormaPago"),
         QJsonArray{QJsonObject{{QStringLiteral("codFormaPago"), QString()},
                                {QStringLiteral("plazoDias"), QString()},
                                {QStringLiteral("fechaVencimiento"), QString()},
                                {QStringLiteral("valor"), QString()}}}},
    };
    const QJsonObject recibido = QJsonDocument::fromJson(venta.cuerpo).object();
    EXPECT_EQ(recibido.keys(), esperado.keys());
    for (const QString& clave : esperado.keys()) {
        SCOPED_TRACE(clave.toStdString());
        EXPECT_EQ(recibido.value(clave), esperado.value(clave));
    }

    const auto& cufe = peticiones[1];
    EXPECT_EQ(cufe.metodo, "PUT");
    EXPECT_EQ(cufe.ruta, "/api/Ventas/ActualizarCufe");
    EXPECT_TRUE(cufe.cuerpo.isEmpty());
    credenciales(cufe);
    EXPECT_EQ(cufe.param("kardexId"), "4711");
    EXPECT_EQ(cufe.param("cufe"), "cufe-81");
    EXPECT_EQ(estadoFactura().texto(0), QStringLiteral("OK"));
    EXPECT_EQ(estadoFactura().texto(1), QStringLiteral("Pedido creado"));
}

// Amounts go out as their two-decimal figures. A rate line summed as doubles is stored as
// 1000.10 + 190.02 = 1190.1200000000001, a discount of 0.80 as 0.7999999999883585: the sale
// says 1190.12 and 0.8.
TEST_F(PortalTest, VentaConMontosAlCentavo) {
    Factura f;
    f.subtotalArt = 1000.1;
    f.ivaArt = 190.02;
    f.descu = 0.7999999999883585;
    sembrarFactura(conexion(), f);
    portal_->responder("/api/Ventas/Crear",
                       R"({"status":"OK","results":"Pedido creado","pedidoID":"4711"})");
    portal_->responder("/api/Ventas/ActualizarCufe", R"({"status":"OK"})");
    fel_->jsonVentas(81);
    const QJsonObject linea = QJsonDocument::fromJson(portal_->cuerpoDe("/api/Ventas/Crear"))
                                  .object()
                                  .value(QStringLiteral("itemsPedido"))
                                  .toArray()
                                  .at(0)
                                  .toObject();
    EXPECT_EQ(linea.value(QStringLiteral("valor")).toDouble(), 1190.12);
    EXPECT_EQ(linea.value(QStringLiteral("descuento")).toDouble(), 0.8);
}

// A cashier without cost centre, a monthly invoice, and the refusals of a sale.
TEST_F(PortalTest, VentaSinCentroMensualYRechazos) {
    conexion().ejecutar(QStringLiteral("UPDATE CAJERO SET CENTROPORTAL = '  '"));
    Factura mensual;
    mensual.tipo = QStringLiteral("S");
    mensual.fechaPago = QDate(2024, 4, 2);
    mensual.cufe = QStringLiteral("cufe-m");
    sembrarFactura(conexion(), mensual);
    const struct {
        const char* nombre;
        std::string respuesta;
        QString status;
        bool actualizaCufe;
    } casos[] = {
        {"aceptada", R"({"status":"OK","results":"ok","pedidoID":"77"})", QStringLiteral("OK"),
         true},
        {"ya existe", R"({"status":"ERROR","results":"Ya existe factura"})", QStringLiteral("OK"),
         false},
        {"rechazada", R"({"status":"ERROR","results":"Bodega \"00\" no existe"})",
         QStringLiteral("ERROR"), false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        const std::size_t antes = portal_->peticiones().size();
        portal_->responder("/api/Ventas/Crear", c.respuesta);
        fel_->jsonVentas(81);
        const auto peticiones = portal_->peticiones();
        EXPECT_EQ(peticiones.size() - antes, c.actualizaCufe ? 2u : 1u);
        EXPECT_EQ(estadoFactura().texto(0), c.status);
    }
    EXPECT_EQ(estadoFactura().texto(1), QStringLiteral("Bodega 00 no existe"));
    const QJsonObject venta =
        QJsonDocument::fromJson(portal_->cuerpoDe("/api/Ventas/Crear")).object();
    EXPECT_EQ(venta.value(QStringLiteral("fecha")).toString(), QStringLiteral("02/04/2024"));
    const QJsonArray lineas = venta.value(QStringLiteral("itemsPedido")).toArray();
    ASSERT_EQ(lineas.size(), 1);
    EXPECT_FALSE(lineas[0].toObject().contains(QStringLiteral("centrosCostos")));
    EXPECT_EQ(lineas[0].toObject().value(QStringLiteral("valor")).toDouble(), 2380);
    EXPECT_EQ(lineas[0].toObject().value(QStringLiteral("cantidad")).toDouble(), 1);
}

TEST_F(PortalTest, SinTlsOSinRespuestaNadaCambia) {
    sembrarFactura(conexion(), {});
    // A clear-text address would carry the credentials in the open: nothing is sent.
    global().ajustes().GrabarVarios(
        Ajuste::DireccionPortal,
        QString(portal_->direccion()).replace(QStringLiteral("https"), QStringLiteral("http")));
    fel_->jsonVentas(81);
    EXPECT_TRUE(portal_->peticiones().empty());
    EXPECT_TRUE(avisos_.ultimo().startsWith(QStringLiteral("Inconvenientes al conectar con el "
                                                           "Portal KRV")));
    EXPECT_TRUE(estadoFactura().valor(0).isNull());

    // A certificate that is not trusted is refused as well.
    global().ajustes().GrabarVarios(Ajuste::DireccionPortal, portal_->direccion());
    global().ajustes().GrabarVarios(Ajuste::CertificadoFel, QString());
    EXPECT_TRUE(fel_->jsonTercero(QStringLiteral("88123456")).isEmpty());
    EXPECT_TRUE(estadoTercero(QStringLiteral("88123456")).valor(0).isNull());
}

TEST_F(PortalTest, VentanaDeTercerosSubeLosPendientesDelRango) {
    for (const char* cedula : {"500", "600", "700", "800"}) {
        conexion().ejecutar(QStringLiteral("INSERT INTO TERCEROS (CEDULA, NOMBRE, CODCIUDAD) "
                                           "VALUES (?, 'CLIENTE', '54001')"),
                            {QLatin1String(cedula)});
    }
    conexion().ejecutar(QStringLiteral("UPDATE TERCEROS SET STATUS = 'OK' WHERE CEDULA = '600'"));
    conexion().ejecutar(
        QStringLiteral("UPDATE TERCEROS SET STATUS = 'ERROR' WHERE CEDULA = '700'"));
    portal_->responder("/api/Tercero/Crear", R"({"status":"OK"})");
    ASSERT_TRUE(SubirTercerosPortal(global(), fel_->portal(), QStringLiteral("500"),
                                    QStringLiteral("700")));
    QStringList subidos;
    for (const auto& p : portal_->peticiones()) {
        subidos << QJsonDocument::fromJson(p.cuerpo)
                       .object()
                       .value(QStringLiteral("codigo"))
                       .toString();
    }
    EXPECT_EQ(subidos, (QStringList{QStringLiteral("500"), QStringLiteral("700")}));

    conexion().ejecutar(QStringLiteral("UPDATE CAJERO SET EMPRESAPORTAL = NULL"));
    EXPECT_FALSE(SubirTercerosPortal(global(), fel_->portal(), {}, QStringLiteral("ZZ")));
    EXPECT_EQ(avisos_.ultimo(), QStringLiteral("Debe parametrizar datos de Portal en el cajero"));
    EXPECT_EQ(portal_->peticiones().size(), 2u);
}

} // namespace
} // namespace est::pruebas
