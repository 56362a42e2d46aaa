#include "AjustesPorClave.h"
#include "BaseDePrueba.h"

#include "core/acceso/Claves.h"
#include "core/acceso/Usuarios.h"
#include "core/arranque/FronteraErrores.h"
#include "core/db/ErrorBD.h"
#include "core/reglas/ReglasCatalogos.h"
#include "core/reglas/TDatosPar.h"

#include <QTemporaryDir>
#include <sys/stat.h>

using namespace est;

namespace {

struct Auditado {
    qlonglong usuario;
    QString operacion;
    QString documento;
    bool operator==(const Auditado&) const = default;
};

void PrintTo(const Auditado& a, std::ostream* os) {
    *os << a.usuario << " '" << a.operacion.toStdString() << "' " << a.documento.toStdString();
}

class ReglasTest : public pruebas::BaseDePrueba {
protected:
    void SetUp() override {
        BaseDePrueba::SetUp();
        datos_ = std::make_unique<TDatosPar>(global(), ruta(SecretoPortal::kArchivoLlave));
    }
    void TearDown() override {
        datos_.reset();
        BaseDePrueba::TearDown();
    }

    std::vector<Auditado> auditoria() {
        std::vector<Auditado> salida;
        for (const auto& f : conexion().consultar(
                 "SELECT USUID, OPERACION, DOCUMENTO FROM LOGAUDI ORDER BY LOGID")) {
            salida.push_back({f.entero("USUID"), f.texto("OPERACION"), f.texto("DOCUMENTO")});
        }
        return salida;
    }

    Registro tipo(const QString& codigo, const QString& fact, QVariant tarifa = 1000.0) {
        Registro r = datos_->TTipoVehi.registroVacio();
        r.fijar("CODTIPO", codigo);
        r.fijar("DESCRIP", "AUTOMOVIL");
        r.fijar("TIPOFACT", fact);
        r.fijar("TARIFA", tarifa);
        return r;
    }

    // A type, a brand and an owner, then a vehicle; returns its VEHID.
    qlonglong vehiculo(const QString& placa) {
        Registro t = tipo("AU", "Horas");
        if (!conexion().primera("SELECT 1 FROM TIPOVEHI WHERE CODTIPO = 'AU'")) {
            EXPECT_TRUE(datos_->TTipoVehi.grabar(t, std::nullopt).grabado());
        }
        Registro v = datos_->TVehiculo.registroVacio();
        v.fijar("PLACA", placa);
        v.fijar("CEDULA", "222222222222");
        v.fijar("CODTIPO", "AU");
        v.fijar("CODMARCA", "00");
        const auto r = datos_->TVehiculo.grabar(v, std::nullopt);
        EXPECT_TRUE(r.grabado()) << avisos_.textos().join('|').toStdString();
        return v.valor("VEHID").toLongLong();
    }

    // Cashier "C1" with the portal password "portal-1" and a token, saved.
    Registro cajeroConPortal(const QString& clave) {
        Registro c = datos_->TCajero.registroVacio();
        c.fijar("CODIGO", "C1");
        c.fijar("NOMBRE", "ANA");
        c.fijar("PASS", clave);
        c.fijar("PASSPORTAL", "portal-1");
        c.fijar("TOKENPORTAL", "tok-0123456789");
        EXPECT_TRUE(datos_->TCajero.grabar(c, std::nullopt).grabado());
        return c;
    }

    std::unique_ptr<TDatosPar> datos_;
};

// Each check in its order: the record is valid except for what the case breaks.
TEST_F(ReglasTest, ChequeosDelTipoDeVehiculoEnSuOrden) {
    struct Caso {
        const char* fraccion;
        std::function<void(Registro&)> romper;
        const char* campo;
        const char* mensaje;
    };
    const std::vector<Caso> casos = {
        {"N",
         [](Registro& r) {
             r.fijar("CODTIPO", " ");
             r.fijar("TARIFA", {});
         },
         "CODTIPO", "Debe asignar un Código al Tipo de Vehículo"},
        {"N",
         [](Registro& r) {
             r.fijar("TARIFA", {});
             r.fijar("TIPOFACT", {});
         },
         "TARIFA", "Debe asignar una Tarifa al Tipo de Vehículo"},
        {"N", [](Registro& r) { r.fijar("TIPOFACT", "DIAS"); }, "TIPOFACT",
         "Debe asignar un Tipo de Facturación"},
        {"S", [](Registro& r) { r.fijar("TARIFA", 0.0); }, "TARIFA",
         "Debe asignar un valor a la Tarifa por Hora al Tipo de Vehículo"},
        {"S", [](Registro& r) { r.fijar("TARIFCUARTA", {}); }, "TARIFCUARTA",
         "Debe asignar un valor a la Tarifa por 1 Cuarto al Tipo de Vehículo"},
        {"S", [](Registro& r) { r.fijar("TARIF3CUARTO", {}); }, "TARIF3CUARTO",
         "Debe asignar un valor a la Tarifa por 3 Cuarto al Tipo de Vehículo"},
    };
    for (const auto& c : casos) {
        global().ajustes().GrabarVarios(Ajuste::FacturaFraccion, QString::fromLatin1(c.fraccion));
        Registro r = tipo("AU", "cuartos");
        r.fijar("TARIFCUARTA", 300.0);
        r.fijar("TARIF2CUARTO", 600.0);
        r.fijar("TARIF3CUARTO", 900.0);
        c.romper(r);
        avisos_.mensajes.clear();
        const auto res = datos_->TTipoVehi.grabar(r, std::nullopt);
        EXPECT_EQ(res.estado, TablaEditable::Resultado::Estado::Rechazado) << c.mensaje;
        EXPECT_EQ(res.campoFoco, QString::fromUtf8(c.campo));
        EXPECT_EQ(avisos_.textos(), QStringList{QString::fromUtf8(c.mensaje)});
    }
    EXPECT_FALSE(conexion().primera("SELECT 1 FROM TIPOVEHI"));
    EXPECT_TRUE(auditoria().empty());
}

TEST_F(ReglasTest, CuartosSinFraccionNecesitaSoloCodigoTarifaYTipo) {
    global().ajustes().GrabarVarios(Ajuste::FacturaFraccion, QStringLiteral("N"));
    Registro r = tipo("MO", "Cuartos");
    ASSERT_TRUE(datos_->TTipoVehi.grabar(r, std::nullopt).grabado());
    EXPECT_TRUE(r.valor("TIPVEHID").isValid());
}

// Billing by the minute: the rate is required (0 counts as missing) and may not exceed the
// legal cap; the hour rate is not required and is stored as 0.
TEST_F(ReglasTest, TipoPorMinutoConTopeLegal) {
    struct Caso {
        const char* nombre;
        QVariant tarifa, tope;
        const char* mensaje; // NULL: saved
    };
    const Caso casos[] = {
        {"sin tarifa", {}, {}, "Debe asignar una Tarifa por Minuto al Tipo de Vehículo"},
        {"tarifa cero", 0.0, 230.0, "Debe asignar una Tarifa por Minuto al Tipo de Vehículo"},
        {"sobre el tope", 231.0, 230.0, "La tarifa por minuto supera el tope legal de $230"},
        {"sobre un tope con centavos", 10.5, 10.25,
         "La tarifa por minuto supera el tope legal de $10.25"},
        {"igual al tope", 230.0, 230.0, nullptr},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        conexion().ejecutar("DELETE FROM TIPOVEHI");
        Registro r = tipo("MI", "minutos", {});
        r.fijar("TARIFMINUTO", c.tarifa);
        r.fijar("TOPEMINUTO", c.tope);
        r.fijar("TARIFDIA", 50000.0);
        avisos_.mensajes.clear();
        const auto res = datos_->TTipoVehi.grabar(r, std::nullopt);
        if (c.mensaje) {
            EXPECT_EQ(res.estado, TablaEditable::Resultado::Estado::Rechazado);
            EXPECT_EQ(res.campoFoco, QStringLiteral("TARIFMINUTO"));
            EXPECT_EQ(avisos_.textos(), QStringList{QString::fromUtf8(c.mensaje)});
            EXPECT_FALSE(conexion().primera("SELECT 1 FROM TIPOVEHI"));
        } else {
            EXPECT_TRUE(res.grabado()) << avisos_.textos().join('|').toStdString();
            const auto fila = conexion().primera("SELECT * FROM TIPOVEHI");
            if (!fila) {
                ADD_FAILURE() << "no row saved";
                continue;
            }
            EXPECT_DOUBLE_EQ(fila->numero("TARIFA"), 0);
            EXPECT_DOUBLE_EQ(fila->numero("TARIFMINUTO"), 230);
            EXPECT_DOUBLE_EQ(fila->numero("TARIFDIA"), 50000);
        }
    }
    // The cap binds a type of another mode that carries a minute rate too.
    conexion().ejecutar("DELETE FROM TIPOVEHI");
    Registro h = tipo("HO", "Horas");
    h.fijar("TARIFMINUTO", 300.0);
    h.fijar("TOPEMINUTO", 230.0);
    EXPECT_FALSE(datos_->TTipoVehi.grabar(h, std::nullopt).grabado());
}

// The life cycle of a vehicle type: every hook writes its row, a cashier's rows go to the
// cashier's shadow user, cancels audit only while the switch is on.
TEST_F(ReglasTest, CicloDeVidaAuditadoDelTipoDeVehiculo) {
    auto& t = datos_->TTipoVehi;
    t.despuesDeInsertar(false); // grid view: nothing, switch stays off
    EXPECT_FALSE(global().sesion().AuditoriaActiva);
    t.despuesDeInsertar(true);
    Registro r = tipo("AU", "Horas");
    ASSERT_TRUE(t.grabar(r, std::nullopt).grabado());
    t.antesDeCancelar(tipo("", "Horas"), true);

    conexion().ejecutar("INSERT INTO CAJERO (CODIGO, NOMBRE, PASS) VALUES ('C1', 'ANA', 'X')");
    const qlonglong cajero =
        conexion().primera("SELECT CAJEROID FROM CAJERO")->valor(0).toLongLong();
    GrabarUsuarioCajero(conexion(), cajero, "C1", "ANA", "X");
    const qlonglong sombra = conexion()
                                 .primera("SELECT USUID FROM USUARIOS WHERE VERIFI = ?", {cajero})
                                 ->valor(0)
                                 .toLongLong();
    global().sesion().CajeroActual = QString::number(cajero);

    const Registro leido = t.registroDe(*t.leer(r.valor("TIPVEHID")));
    t.antesDeEditar(leido);
    Registro editado = leido;
    editado.fijar("DESCRIP", "CARRO");
    ASSERT_TRUE(t.grabar(editado, leido).grabado());
    t.antesDeCancelar(leido, false);
    avisos_.respuestas.enqueue(true);
    EXPECT_EQ(t.borrar(editado), TablaEditable::Borrado::Borrado);

    const std::vector<Auditado> esperado = {
        {1, "021", "Insertar Tipo de Vehículo"},
        {1, "023", "Grabar Tipo de Vehículo AU"},
        {1, "025", "Cancelar Inserción de Tipo de Vehículo"},
        {sombra, "022", "Editar Tipo de Vehículo AU"},
        {sombra, "023", "Grabar Tipo de Vehículo AU"},
        {sombra, "025", "Cancelar Edición del Tipo de Vehículo AU"},
        {sombra, "024", "Borrar Tipo de Vehículo AU"},
    };
    EXPECT_EQ(auditoria(), esperado);
    EXPECT_EQ(avisos_.mensajes.last().texto, "Desea eliminar el Tipo de Vehículo?");
}

// Another terminal changed the row after it was read: the edit is discarded, the server's row
// comes back, and the discard is audited. The same when the row was removed.
TEST_F(ReglasTest, EdicionConcurrenteSeDescarta) {
    global().sesion().AuditoriaActiva = true;
    auto& m = datos_->TMarca;
    Registro nueva = m.registroVacio();
    nueva.fijar("CODMARCA", "MZ");
    nueva.fijar("DESCRIP", "MAZDA");
    ASSERT_TRUE(m.grabar(nueva, std::nullopt).grabado());
    const Registro leido = m.registroDe(*m.leer(nueva.valor("MARCAID")));

    auto otra = otraConexion();
    otra->ejecutar("UPDATE MARCA SET DESCRIP = 'MAZDA MOTOR' WHERE CODMARCA = 'MZ'");

    Registro mio = leido;
    mio.fijar("DESCRIP", "MAZDITA");
    const auto res = m.grabar(mio, leido);
    EXPECT_EQ(res.estado, TablaEditable::Resultado::Estado::Conflicto);
    ASSERT_TRUE(res.fila);
    EXPECT_EQ(res.fila->texto("DESCRIP"), "MAZDA MOTOR");
    EXPECT_EQ(avisos_.ultimo(), "Los datos han sido modificados por otro usuario");
    EXPECT_EQ(auditoria().back(),
              (Auditado{1, "055", "El sistema canceló la edición de la Marca MZ"}));

    // Read again, edited by this terminal while the other one deletes it.
    const Registro actual = m.registroDe(*res.fila);
    otra->ejecutar("DELETE FROM MARCA WHERE CODMARCA = 'MZ'");
    Registro otraVez = actual;
    otraVez.fijar("DESCRIP", "X");
    const auto borrada = m.grabar(otraVez, actual);
    EXPECT_EQ(borrada.estado, TablaEditable::Resultado::Estado::Conflicto);
    EXPECT_FALSE(borrada.fila);
}

TEST_F(ReglasTest, BorradosRechazadosYCancelados) {
    global().sesion().AuditoriaActiva = true;
    vehiculo("ABC123");
    const Registro marca =
        datos_->TMarca.registroDe(*conexion().primera("SELECT * FROM MARCA WHERE CODMARCA = '00'"));
    avisos_.respuestas.enqueue(false);
    EXPECT_EQ(datos_->TMarca.borrar(marca), TablaEditable::Borrado::Cancelado);
    avisos_.respuestas.enqueue(true);
    EXPECT_EQ(datos_->TMarca.borrar(marca), TablaEditable::Borrado::Rechazado);
    EXPECT_EQ(avisos_.ultimo(), "Marca tiene movimiento. No se puede Eliminar!!!");
    EXPECT_TRUE(conexion().primera("SELECT 1 FROM MARCA WHERE CODMARCA = '00'"));

    const Registro ciudad = datos_->TCiudane.registroDe(
        *conexion().primera("SELECT * FROM CIUDANE WHERE CODIGO = '54001'"));
    EXPECT_EQ(datos_->TCiudane.borrar(ciudad), TablaEditable::Borrado::Rechazado);
    EXPECT_EQ(avisos_.ultimo(), "Registro de Sistema. No se puede Borrar");
}

// A vehicle with stays cannot be deleted; the failed transaction leaves no audit row. A vehicle
// without stays goes with its audit row.
TEST_F(ReglasTest, BorradoDeVehiculoEnUnaTransaccion) {
    global().sesion().AuditoriaActiva = true;
    const qlonglong conEstadia = vehiculo("ABC123");
    const qlonglong libre = vehiculo("XYZ789");
    conexion().ejecutar("INSERT INTO MOVIMIENTO (VEHID, VERIFI) VALUES (?, 'V1')", {conEstadia});
    const auto antes = auditoria();

    auto& v = datos_->TVehiculo;
    avisos_.respuestas.enqueue(true);
    EXPECT_EQ(v.borrar(v.registroDe(*v.leer(conEstadia))), TablaEditable::Borrado::Rechazado);
    EXPECT_EQ(avisos_.ultimo(), "Vehículo tiene movimiento. No se puede Eliminar!!!");
    EXPECT_EQ(auditoria(), antes);
    EXPECT_TRUE(v.leer(conEstadia));

    avisos_.respuestas.enqueue(true);
    EXPECT_EQ(v.borrar(v.registroDe(*v.leer(libre))), TablaEditable::Borrado::Borrado);
    EXPECT_FALSE(v.leer(libre));
    EXPECT_EQ(auditoria().back(), (Auditado{1, "014", "Borrar Vehículo XYZ789"}));
    EXPECT_EQ(antes.back(), (Auditado{1, "011", "Insertar Vehículo de placa XYZ789"}));
}

// A delete that meets a lost connection is no refusal ("tiene movimiento"): the engine's error
// goes on to the program's boundary, which offers to reconnect. Both forms of delete: the plain
// statement (a brand) and the transaction with its audit row (a vehicle).
TEST_F(ReglasTest, BorradoSinConexionVaALaFrontera) {
    const qlonglong vehid = vehiculo("XYZ789");
    auto& v = datos_->TVehiculo;
    const Registro vehiculoLibre = v.registroDe(*v.leer(vehid));
    const Registro marca =
        datos_->TMarca.registroDe(*conexion().primera("SELECT * FROM MARCA WHERE CODMARCA = '00'"));
    otraConexion()->ejecutar(
        "DELETE FROM MON$ATTACHMENTS WHERE MON$ATTACHMENT_ID <> CURRENT_CONNECTION");

    const std::pair<TablaEditable*, const Registro*> casos[] = {{&datos_->TMarca, &marca},
                                                                {&v, &vehiculoLibre}};
    for (const auto& [tabla, registro] : casos) {
        SCOPED_TRACE(tabla->regla().tabla.toStdString());
        avisos_.mensajes.clear();
        avisos_.respuestas.enqueue(true);
        bool perdida = false;
        try {
            tabla->borrar(*registro);
        } catch (const db::ErrorBD& e) {
            perdida = esConexionPerdida(e);
        }
        EXPECT_TRUE(perdida);
        ASSERT_EQ(avisos_.mensajes.size(), 1) << avisos_.textos().join('|').toStdString();
        EXPECT_EQ(avisos_.mensajes[0].tipo, "confirmar");
    }
}

TEST_F(ReglasTest, ChequeosDelVehiculoGuardanLasLlavesEncontradas) {
    Registro v = datos_->TVehiculo.registroVacio();
    v.fijar("PLACA", "ABC123");
    const std::vector<std::pair<std::function<void()>, QString>> pasos = {
        {[] {}, "Debe digitar una Cédula del Propietario del Vehículo"},
        {[&] { v.fijar("CEDULA", "999"); }, "Tercero no Existe"},
        {[&] { v.fijar("CEDULA", "222222222222"); }, "Tipo de Vehículo NO EXISTE!!!"},
    };
    for (const auto& [paso, mensaje] : pasos) {
        paso();
        avisos_.mensajes.clear();
        EXPECT_FALSE(datos_->TVehiculo.grabar(v, std::nullopt).grabado());
        EXPECT_EQ(avisos_.textos(), QStringList{mensaje});
    }
    EXPECT_TRUE(v.valor("TERID").isValid());
}

TEST_F(ReglasTest, ChequeosDelTercero) {
    struct Caso {
        const char* cedula;
        const char* juridica;
        const char* ciudad;
        const char* mensaje; // empty: saved
    };
    const Caso casos[] = {
        {"900123-4", "N", "54001", "Debe Marcar tercero como persona Jurídica"},
        {"900123", "S", "54001", "Debe contener Digito de verificación"},
        {"88111", "N", "", "Debe asignar una Ciudad al Tercero"},
        {"88111", "N", "99999", "Ciudad no existe!!"},
        {"900123-4", "S", "54001", ""},
    };
    for (const auto& c : casos) {
        Registro t = datos_->TTerceros.registroVacio();
        t.fijar("CEDULA", c.cedula);
        t.fijar("JURIDICA", c.juridica);
        t.fijar("NOMBRE", "EMPRESA");
        t.fijar("CODCIUDAD", c.ciudad);
        avisos_.mensajes.clear();
        const bool grabado = datos_->TTerceros.grabar(t, std::nullopt).grabado();
        EXPECT_EQ(grabado, QString::fromUtf8(c.mensaje).isEmpty()) << c.mensaje;
        EXPECT_EQ(avisos_.ultimo(), QString::fromUtf8(c.mensaje));
    }
}

TEST_F(ReglasTest, TerceroNuevoSeSubeAlPortalDelCajero) {
    QStringList subidos;
    datos_->subirTerceroPortal = [&](const QString& cedula) { subidos << cedula; };
    conexion().ejecutar(
        "INSERT INTO CAJERO (CODIGO, NOMBRE, PASS, EMPRESAPORTAL) VALUES ('C1', 'ANA', 'X', 'E1')");
    global().sesion().CajeroActual = conexion().primera("SELECT CAJEROID FROM CAJERO")->texto(0);
    Registro t = datos_->TTerceros.registroVacio();
    t.fijar("CEDULA", "88111");
    t.fijar("NOMBRE", "PEDRO");
    t.fijar("CODCIUDAD", "54001");
    ASSERT_TRUE(datos_->TTerceros.grabar(t, std::nullopt).grabado());
    EXPECT_EQ(subidos, QStringList{"88111"});
}

// The cashier's password is stored hashed and mirrored into its shadow user; the portal
// secrets are encrypted with the installation key and read back.
TEST_F(ReglasTest, CajeroConClaveHashYSecretosCifrados) {
    const Registro c = cajeroConPortal("SECRETA");
    ASSERT_TRUE(c.valor("CAJEROID").isValid());

    const auto fila = *datos_->TCajero.leer(c.valor("CAJEROID"));
    EXPECT_TRUE(claves::verificar("SECRETA", fila.texto("PASS")));
    EXPECT_TRUE(SecretoPortal::estaCifrado(fila.texto("PASSPORTAL")));
    EXPECT_EQ(datos_->secreto().descifrar(fila.texto("PASSPORTAL")), "portal-1");
    EXPECT_EQ(datos_->secreto().descifrar(fila.texto("TOKENPORTAL")), "tok-0123456789");
    const auto sombra = conexion().primera(
        "SELECT NOMBRE, DESCRIPCION, CLAVE FROM USUARIOS WHERE VERIFI = ?", {c.valor("CAJEROID")});
    ASSERT_TRUE(sombra);
    EXPECT_EQ(sombra->texto("NOMBRE"), "C1");
    EXPECT_EQ(sombra->texto("CLAVE"), fila.texto("PASS"));

    // An edit that keeps the stored hash does not hash it again; a new name is mirrored.
    const Registro leido = datos_->TCajero.registroDe(fila);
    Registro editado = leido;
    editado.fijar("NOMBRE", "ANA MARIA");
    ASSERT_TRUE(datos_->TCajero.grabar(editado, leido).grabado());
    EXPECT_EQ(datos_->TCajero.leer(c.valor("CAJEROID"))->texto("PASS"), fila.texto("PASS"));
    EXPECT_EQ(
        conexion()
            .primera("SELECT DESCRIPCION FROM USUARIOS WHERE VERIFI = ?", {c.valor("CAJEROID")})
            ->texto(0),
        "ANA MARIA");
}

TEST(SecretoPortalTest, LlaveCompartidaYValoresAntiguos) {
    QTemporaryDir carpeta;
    SecretoPortal primera(carpeta.filePath(SecretoPortal::kArchivoLlave));
    const QString cifrado = primera.cifrar("clave-portal");
    EXPECT_NE(cifrado, primera.cifrar("clave-portal")); // a new nonce each time
    EXPECT_EQ(QFile(primera.rutaLlave()).permissions() & (QFile::ReadOther | QFile::ReadGroup),
              QFile::Permissions());
    // A second terminal with a copy of the key file reads it; without it, nothing.
    QTemporaryDir otra;
    SecretoPortal sinLlave(otra.filePath(SecretoPortal::kArchivoLlave));
    EXPECT_EQ(sinLlave.descifrar(cifrado), "");
    ASSERT_TRUE(QFile::copy(primera.rutaLlave(), sinLlave.rutaLlave()));
    EXPECT_EQ(SecretoPortal(sinLlave.rutaLlave()).descifrar(cifrado), "clave-portal");
    EXPECT_EQ(primera.descifrar("clara-antigua"), "clara-antigua");
    EXPECT_EQ(primera.cifrar(""), "");
}

// A terminal without the key file, or with the key of another installation, recognises it:
// it reads nothing, creates no key, and refuses to encrypt beside the stored secrets.
TEST(SecretoPortalTest, LlaveAusenteOAjenaSeReconoce) {
    QTemporaryDir carpeta;
    SecretoPortal propia(carpeta.filePath("a/" + SecretoPortal::kArchivoLlave));
    const QString cifrado = propia.cifrar("clave-portal");
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(propia.rutaLlave()).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);

    SecretoPortal sinLlave(carpeta.filePath("b/" + SecretoPortal::kArchivoLlave));
    EXPECT_EQ(sinLlave.leer(cifrado).estado, SecretoPortal::Estado::SinLlave);
    EXPECT_EQ(sinLlave.impideCifrar(cifrado), SecretoPortal::kLlaveAusente);
    EXPECT_FALSE(QFile::exists(sinLlave.rutaLlave()));

    SecretoPortal ajena(carpeta.filePath("c/" + SecretoPortal::kArchivoLlave));
    ajena.cifrar("otra");
    EXPECT_EQ(ajena.leer(cifrado).estado, SecretoPortal::Estado::OtraLlave);
    EXPECT_EQ(ajena.impideCifrar(cifrado), SecretoPortal::kLlaveAjena);
    EXPECT_EQ(propia.impideCifrar(cifrado), std::nullopt);
    EXPECT_EQ(propia.leer(cifrado).texto, "clave-portal");

    // Damaged text under the right key is not taken for another key.
    QString roto = cifrado;
    roto.chop(4);
    EXPECT_EQ(propia.leer(roto + "AAAA").estado, SecretoPortal::Estado::Danado);
    // Nothing typed where nothing could be read keeps what is stored; anything typed wins.
    EXPECT_EQ(SecretoPortal::aGrabar("", cifrado, sinLlave.leer(cifrado)), cifrado);
    EXPECT_EQ(SecretoPortal::aGrabar("nueva", cifrado, sinLlave.leer(cifrado)), "nueva");
    EXPECT_EQ(SecretoPortal::aGrabar("", cifrado, propia.leer(cifrado)), "");
}

// The cashier edited on a terminal without the key: the portal password and token stay as
// stored, and a new one typed there is refused instead of being encrypted with a second key.
TEST_F(ReglasTest, TerminalSinLlaveNoBorraLosSecretos) {
    const Registro c = cajeroConPortal("secreta");
    ASSERT_TRUE(c.valor("CAJEROID").isValid());
    const auto antes = *datos_->TCajero.leer(c.valor("CAJEROID"));
    // Sign-in upper-cases what is typed: a password typed in lower case still signs in.
    EXPECT_TRUE(Acceso(global()).Cajero("c1", "secreta").aceptado);

    QTemporaryDir otra;
    TDatosPar terminal(global(), otra.filePath(SecretoPortal::kArchivoLlave));
    auto& t = terminal.TCajero;
    const Registro leido = t.registroDe(antes);
    Registro editado = leido;
    editado.fijar("NOMBRE", "ANA MARIA");
    for (const char* campo : {"PASSPORTAL", "TOKENPORTAL"}) {
        const QString guardado = antes.texto(campo);
        editado.fijar(campo,
                      SecretoPortal::aGrabar("", guardado, terminal.secreto().leer(guardado)));
    }
    ASSERT_TRUE(t.grabar(editado, leido).grabado());
    const auto despues = *datos_->TCajero.leer(c.valor("CAJEROID"));
    EXPECT_EQ(despues.texto("NOMBRE"), "ANA MARIA");
    EXPECT_EQ(datos_->secreto().descifrar(despues.texto("PASSPORTAL")), "portal-1");
    EXPECT_EQ(datos_->secreto().descifrar(despues.texto("TOKENPORTAL")), "tok-0123456789");

    const Registro leido2 = t.registroDe(despues);
    Registro nuevo = leido2;
    nuevo.fijar("PASSPORTAL", "otra-clave");
    const auto r = t.grabar(nuevo, leido2);
    EXPECT_FALSE(r.grabado());
    EXPECT_EQ(r.campoFoco, "PASSPORTAL");
    EXPECT_EQ(avisos_.ultimo(), SecretoPortal::kLlaveAusente);
    EXPECT_FALSE(QFile::exists(otra.filePath(SecretoPortal::kArchivoLlave)));
}

// The owner cannot be locked out: user 1 is never deleted, a password longer than the
// sign-in field takes is refused, and a text longer than its column is refused by name.
TEST_F(ReglasTest, NingunCambioDejaAlDuenoFuera) {
    auto& u = datos_->TUsuarios;
    const Registro admin = u.registroDe(*u.leer(1));
    EXPECT_EQ(u.borrar(admin), TablaEditable::Borrado::Rechazado);
    EXPECT_EQ(avisos_.ultimo(), "El Usuario Administrador no se puede Eliminar");
    EXPECT_TRUE(u.leer(1));

    Registro larga = admin;
    larga.fijar("CLAVE", "ONCELETRASX");
    EXPECT_FALSE(u.grabar(larga, admin).grabado());
    EXPECT_EQ(avisos_.ultimo(), "La contraseña del usuario no puede tener más de 10 caracteres: "
                                "el campo de ingreso no admite más");
    Registro minuscula = admin;
    minuscula.fijar("CLAVE", "nueva");
    ASSERT_TRUE(u.grabar(minuscula, admin).grabado());
    EXPECT_TRUE(Acceso(global()).Administrador("nueva").aceptado);

    Registro cajero = datos_->TCajero.registroVacio();
    cajero.fijar("CODIGO", "CAJ02");
    cajero.fijar("NOMBRE", QString(41, 'N'));
    cajero.fijar("PASS", "X");
    const auto r = datos_->TCajero.grabar(cajero, std::nullopt);
    EXPECT_FALSE(r.grabado());
    EXPECT_EQ(r.campoFoco, "NOMBRE");
    EXPECT_EQ(avisos_.ultimo(), "El campo NOMBRE admite a lo sumo 40 caracteres");
    EXPECT_EQ(datos_->TCajero.anchos().value("CODIGO"), 8);
}

// A letter in a rate is refused in Spanish by the field's name, before the engine sees it.
TEST_F(ReglasTest, LetraEnUnaTarifa) {
    Registro r = tipo("AU", "Horas", QStringLiteral("1O00"));
    const auto res = datos_->TTipoVehi.grabar(r, std::nullopt);
    EXPECT_FALSE(res.grabado());
    EXPECT_EQ(res.campoFoco, "TARIFA");
    EXPECT_EQ(avisos_.ultimo(), "El campo TARIFA debe ser un número");
    EXPECT_FALSE(conexion().primera("SELECT 1 FROM TIPOVEHI WHERE CODTIPO = 'AU'"));
}

TEST(MascaraTokenTest, TresPrimerosPuntosYDosUltimos) {
    EXPECT_EQ(MascaraToken("ABCDEFGHIJ"), "ABC" + QString(34, '.') + "IJ");
    EXPECT_EQ(MascaraToken(""), "");
}

} // namespace
