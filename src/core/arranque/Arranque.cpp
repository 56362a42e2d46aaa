#include "core/arranque/Arranque.h"

#include "core/arranque/Instalacion.h"
#include "core/comun/Avisos.h"
#include "core/esquema/VersionEsquema.h"

#include <QFileInfo>
#include <QLocale>
#include <ibase.h>

namespace est {

namespace {

// What the technician checks first for the usual refusals; the engine's own text follows.
QString pistaConexion(const db::ErrorBD& e) {
    if (e.contiene(isc_login)) {
        return QStringLiteral("El servidor rechazó el usuario o la clave (USUARIOBD= del archivo "
                              "de instalación y BDESTACIONADERO.clave).\n");
    }
    if (e.contiene(isc_network_error) || e.contiene(isc_net_connect_err)) {
        return QStringLiteral("No se llegó al servidor: revise que esté encendido, que el nombre "
                              "de SERVIDOR= lo alcance desde esta terminal y que el puerto 3050 "
                              "esté abierto.\n");
    }
    return {};
}

} // namespace

bool formatoNumericoValido() {
    return !QLocale().toString(99.99, 'f', 2).contains(QLatin1Char(','));
}

void fijarFormatoNumerico() {
    QLocale formato(QLocale::English, QLocale::UnitedStates);
    QLocale::setDefault(formato);
}

std::unique_ptr<db::Conexion> conectarCadena(const db::ParametrosConexion& parametros,
                                             Avisos& avisos) {
    try {
        return db::Conexion::abrir(parametros);
    } catch (const db::ErrorBD& e) {
        if (e.esBaseEnUso()) {
            // A local database opened by the embedded engine belongs to one program at a time.
            avisos.error(QStringLiteral("La base de datos ") + parametros.baseDatos +
                         QStringLiteral(" está abierta por otro programa en este equipo.\n\n"
                                        "Una base local sirve a un solo programa a la vez: "
                                        "cierre el otro, o compártala entre terminales "
                                        "con un servidor (scripts/servidor.sh, "
                                        "docs/terminales.md)."));
            return nullptr;
        }
        avisos.error(QStringLiteral("Imposible conectar con la base de datos : ") +
                     parametros.baseDatos + QStringLiteral("\n\n") + pistaConexion(e) +
                     QStringLiteral("Motivo: ") + e.texto());
        return nullptr;
    }
}

namespace {
// The database password file is still used when others can read it (the terminal must work),
// but the operator is told to narrow it.
void avisarClaveLegible(const Instalacion& instalacion, Avisos& avisos) {
    const QFileInfo clave(instalacion.ruta(Instalacion::kArchivoClave));
    if (clave.exists() && (clave.permissions() & (QFile::ReadGroup | QFile::ReadOther)) != 0) {
        avisos.advertencia(QStringLiteral("El archivo de la contraseña de la base de datos ") +
                           clave.absoluteFilePath() +
                           QStringLiteral(" puede ser leído por otros usuarios de este equipo: "
                                          "déjelo solo para su dueño (chmod 600 ") +
                           clave.absoluteFilePath() + QLatin1Char(')'));
    }
}
} // namespace

std::unique_ptr<db::Conexion> ConectarBase(Instalacion& instalacion, Avisos& avisos) {
    if (!formatoNumericoValido()) {
        avisos.advertencia(QStringLiteral("Debe Modificar la Configuración Regional de Números en "
                                          "Panel de Control: \n\rSeparador de decimales "
                                          "(.)\n\rSeparador de miles (,)"));
        return nullptr;
    }
    const QString cadena = instalacion.LeerInstalacion(avisos);
    if (cadena.isEmpty()) {
        return nullptr;
    }
    const QFileInfo clave(instalacion.ruta(Instalacion::kArchivoClave));
    if (clave.exists() && !clave.isReadable()) {
        avisos.error(QStringLiteral("No se puede leer la clave de la base de datos ") +
                     clave.absoluteFilePath() +
                     QStringLiteral(": este usuario no tiene permiso. Su dueño debe ser quien "
                                    "abre el programa (modo 0600)."));
        return nullptr;
    }
    avisarClaveLegible(instalacion, avisos);
    auto conexion = conectarCadena(instalacion.login(cadena), avisos);
    if (conexion) {
        if (const auto motivo = esquemaNoAdmitido(*conexion)) {
            avisos.error(*motivo);
            return nullptr;
        }
    }
    return conexion;
}

} // namespace est
