#include "BaseDePrueba.h"

#include "core/acceso/Claves.h"
#include "core/acceso/Usuarios.h"
#include "core/esquema/Migracion.h"

using namespace est;

namespace {

class AccesoTest : public pruebas::BaseDePrueba {
protected:
    qlonglong cajero(const QString& codigo, const QString& pass) {
        const auto f = conexion().primera(
            "INSERT INTO CAJERO (CODIGO, NOMBRE, PASS) VALUES (?, 'ANA', ?) RETURNING CAJEROID",
            {codigo, pass});
        GrabarUsuarioCajero(conexion(), f->valor(0).toLongLong(), codigo, "ANA", pass);
        return f->valor(0).toLongLong();
    }
    QString pass(qlonglong id) {
        return conexion().primera("SELECT PASS FROM CAJERO WHERE CAJEROID = ?", {id})->texto(0);
    }
};

TEST_F(AccesoTest, AdministradorAceptadoCierraLaSesionDelCajero) {
    Acceso acceso(global());
    global().sesion().CajeroActual = "7";
    EXPECT_FALSE(acceso.Administrador("otra").aceptado);
    EXPECT_EQ(global().sesion().CajeroActual, "7");
    EXPECT_TRUE(acceso.Administrador(pruebas::kClaveAdmin.toLower()).aceptado);
    EXPECT_EQ(global().sesion().CajeroActual, "");
    conexion().ejecutar("DELETE FROM USUARIOS");
    const auto r = acceso.Administrador("ADMIN1");
    EXPECT_FALSE(r.aceptado);
    EXPECT_EQ(r.campoFoco, Acceso::Campo::Clave);
    EXPECT_EQ(avisos_.textos(),
              (QStringList{"Contraseña Incorrecta", "Usuario Administrador no ha sido creado"}));
}

TEST_F(AccesoTest, MensajesDelCajeroEnSuOrden) {
    cajero("C1", claves::hash("CLAVE"));
    struct Caso {
        const char* codigo;
        const char* clave;
        QStringList mensajes;
        Acceso::Campo foco;
    };
    const std::vector<Caso> casos = {
        {"", "X", {"Debe Digitar Número de Cajero"}, Acceso::Campo::Cajero},
        {"zz", "", {"Cajero No. ZZ no existe", "Debe Digitar la contraseña"}, Acceso::Campo::Clave},
        {"zz", "x", {"Cajero No. ZZ no existe", "Contraseña Incorrecta"}, Acceso::Campo::Clave},
        {"c1", "MALA", {"Contraseña Incorrecta"}, Acceso::Campo::Clave},
    };
    Acceso acceso(global());
    global().sesion().CajeroActual = "99";
    for (const auto& c : casos) {
        avisos_.mensajes.clear();
        const auto r = acceso.Cajero(c.codigo, c.clave);
        EXPECT_FALSE(r.aceptado);
        EXPECT_EQ(r.campoFoco, c.foco);
        EXPECT_EQ(avisos_.textos(), c.mensajes);
    }
    EXPECT_EQ(global().sesion().CajeroActual, "99"); // a failed sign-in changes nobody
    EXPECT_EQ(global().ajustes().LeerVarios(Ajuste::UltimoCajero), "");
}

// A clear password of an older installation signs in once and is replaced by its hash, in the
// cashier's row and in its shadow user.
TEST_F(AccesoTest, ClaveClaraSeReemplazaPorSuHash) {
    const qlonglong id = cajero("C1", "VIEJA");
    Acceso acceso(global());
    ASSERT_TRUE(acceso.Cajero("c1", "vieja").aceptado);
    EXPECT_EQ(global().sesion().CajeroActual, QString::number(id));
    EXPECT_EQ(global().ajustes().LeerVarios(Ajuste::UltimoCajero), "C1");
    EXPECT_TRUE(claves::esHash(pass(id)));
    EXPECT_EQ(conexion().primera("SELECT CLAVE FROM USUARIOS WHERE VERIFI = ?", {id})->texto(0),
              pass(id));
    EXPECT_TRUE(acceso.Cajero("C1", "VIEJA").aceptado);

    conexion().ejecutar("UPDATE USUARIOS SET CLAVE = 'CLARA' WHERE USUID = 1");
    EXPECT_TRUE(acceso.Administrador("CLARA").aceptado);
    EXPECT_TRUE(
        claves::esHash(conexion().primera("SELECT CLAVE FROM USUARIOS WHERE USUID = 1")->texto(0)));
}

TEST_F(AccesoTest, MigracionEnsanchaColumnasDeClaves) {
    conexion().ejecutar("ALTER TABLE CAJERO DROP TOKENPORTAL");
    conexion().ejecutar("ALTER TABLE CAJERO ADD TOKENPORTAL VARCHAR(100)");
    Migracion(conexion()).ActualizarEsquema();
    Migracion(conexion()).ActualizarEsquema(); // a second run changes nothing
    const auto ancho = conexion().primera(
        "SELECT F.RDB$FIELD_LENGTH FROM RDB$RELATION_FIELDS R JOIN RDB$FIELDS F "
        "ON F.RDB$FIELD_NAME = R.RDB$FIELD_SOURCE WHERE R.RDB$RELATION_NAME = 'CAJERO' "
        "AND R.RDB$FIELD_NAME = 'TOKENPORTAL'");
    EXPECT_EQ(ancho->valor(0).toLongLong(), 400);
}

} // namespace
