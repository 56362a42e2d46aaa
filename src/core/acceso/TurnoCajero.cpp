#include "core/acceso/TurnoCajero.h"

#include "core/acceso/ArchivoPrivado.h"
#include "core/comun/Avisos.h"
#include "core/comun/Reloj.h"
#include "core/db/Conexion.h"
#include "core/parametros/TGlobalPar.h"

#include <QDir>
#include <QFileInfo>
#include <ibase.h>
#include <sodium.h>
#include <unistd.h>

namespace est {

namespace {

const QString kPrefijoArchivo = QStringLiteral("BDESTACIONADERO.turno-");

QString hex(const unsigned char* bytes, std::size_t largo) {
    return QString::fromLatin1(
        QByteArray(reinterpret_cast<const char*>(bytes), static_cast<qsizetype>(largo)).toHex());
}

// What the database keeps of a token: its BLAKE2b hash, in hexadecimal (64 characters).
QString huella(const QString& token) {
    const QByteArray t = token.toLatin1();
    unsigned char h[crypto_generichash_BYTES];
    crypto_generichash(h, sizeof h, reinterpret_cast<const unsigned char*>(t.constData()),
                       static_cast<unsigned long long>(t.size()), nullptr, 0);
    return hex(h, sizeof h);
}

// A database not yet migrated has no table of shifts: no shift can be valid there.
bool sinTablaDeTurnos(const db::ErrorBD& e) {
    return e.contiene(isc_dsql_relation_err);
}

struct ContenidoTurno {
    QString baseDatos;
    QString cajero;
    QString token;
};

std::optional<ContenidoTurno> leer(QFile& f) {
    ContenidoTurno c;
    while (!f.atEnd()) {
        const QString linea = QString::fromUtf8(f.readLine()).trimmed();
        const qsizetype igual = linea.indexOf(QLatin1Char('='));
        if (igual <= 0) {
            continue;
        }
        const QString clave = linea.left(igual);
        const QString valor = linea.mid(igual + 1);
        if (clave == QLatin1String("BASE")) {
            c.baseDatos = valor;
        } else if (clave == QLatin1String("CAJERO")) {
            c.cajero = valor;
        } else if (clave == QLatin1String("TOKEN")) {
            c.token = valor;
        }
    }
    if (c.token.isEmpty()) {
        return std::nullopt;
    }
    return c;
}

} // namespace

TurnoCajero::TurnoCajero(TGlobalPar& global, QString carpeta, QString baseDatos)
    : global_(global), carpeta_(QDir(carpeta).absolutePath()), baseDatos_(std::move(baseDatos)) {}

QString TurnoCajero::archivo(const QString& codigo) const {
    // The code in hexadecimal: any code makes a plain file name of this folder.
    return QDir(carpeta_).filePath(
        kPrefijoArchivo + QString::fromLatin1(codigo.trimmed().toUpper().toUtf8().toHex()));
}

std::optional<QDateTime> TurnoCajero::abrir(const QString& codigo) {
    auto& avisos = global_.avisos();
    bool esNumero = false;
    const qlonglong cajero = global_.sesion().CajeroActual.toLongLong(&esNumero);
    if (!esNumero) {
        avisos.error(QStringLiteral("Debe iniciar sesión el cajero antes de abrir su turno"));
        return std::nullopt;
    }
    if (sodium_init() < 0) {
        avisos.error(QStringLiteral("No se pudo generar la llave del turno"));
        return std::nullopt;
    }
    unsigned char aleatorio[32];
    randombytes_buf(aleatorio, sizeof aleatorio);
    const QString token = hex(aleatorio, sizeof aleatorio);
    const int horas = global_.ajustes().get(Ajuste::HorasTurnoCli, &avisos);
    const QDateTime vence = global_.reloj().ahora().addSecs(qint64(horas) * 3600);
    const QString dia = global_.ajustes().leerOEscribir(
        Ajuste::DiaOperativo, global_.reloj().hoy().toString(QStringLiteral("dd/MM/yyyy")));

    // The file first, so a shift whose file cannot be written never replaces a working one.
    const QString ruta = archivo(codigo);
    const QString temporal = ruta + QStringLiteral(".nuevo");
    QFile f(temporal);
    if (!abrirPrivado(f, QIODevice::Truncate)) {
        avisos.error(QStringLiteral("No se pudo escribir el archivo del turno ") + temporal);
        return std::nullopt;
    }
    f.write("BASE=" + baseDatos_.toUtf8() + "\nCAJERO=" + codigo.trimmed().toUpper().toUtf8() +
            "\nTOKEN=" + token.toLatin1() + "\n");
    f.close();
    try {
        global_.conexion().ejecutar(
            QStringLiteral("UPDATE OR INSERT INTO TURNOCLI (CAJEROID, TOKEN, DIAOPER, VENCE) "
                           "VALUES (?, ?, ?, ?) MATCHING (CAJEROID)"),
            {cajero, huella(token), dia, vence});
    } catch (const db::ErrorBD& e) {
        QFile::remove(temporal);
        avisos.error(sinTablaDeTurnos(e)
                         ? QStringLiteral("La base de datos no tiene la tabla de turnos: "
                                          "actualícela con 'estacionadero-cli migrar'")
                         : e.texto());
        return std::nullopt;
    }
    QFile::remove(ruta);
    if (!QFile::rename(temporal, ruta)) {
        avisos.error(QStringLiteral("No se pudo escribir el archivo del turno ") + ruta);
        return std::nullopt;
    }
    return vence;
}

bool TurnoCajero::firmar(const QString& codigo) {
    auto& avisos = global_.avisos();
    const QString ruta = archivo(codigo);
    const QFileInfo info(ruta);
    if (!info.exists()) {
        return false;
    }
    const QString codigoMayus = codigo.trimmed().toUpper();
    const auto rechazar = [&](const QString& motivo) {
        avisos.advertencia(QStringLiteral("El turno del cajero ") + codigoMayus +
                           QStringLiteral(" no sirve: ") + motivo);
        return false;
    };
    // Only the owner may read it, and the owner is whoever runs the command.
    const auto otros = QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther |
                       QFile::ExeGroup | QFile::ExeOther;
    if ((info.permissions() & otros) != 0 || info.ownerId() != ::getuid()) {
        return rechazar(QStringLiteral("el archivo ") + ruta +
                        QStringLiteral(" puede ser leído por otros usuarios (debe ser 0600 y "
                                       "suyo); inicie el turno de nuevo"));
    }
    QFile f(ruta);
    if (!f.open(QIODevice::ReadOnly)) {
        return rechazar(QStringLiteral("no se pudo leer ") + ruta);
    }
    const auto contenido = leer(f);
    if (!contenido || contenido->cajero != codigoMayus || contenido->baseDatos != baseDatos_) {
        return rechazar(QStringLiteral("el archivo es de otro cajero o de otra base de datos; "
                                       "inicie el turno de nuevo"));
    }
    std::optional<db::Fila> fila;
    try {
        fila = global_.conexion().primera(
            QStringLiteral("SELECT C.CAJEROID FROM CAJERO C JOIN TURNOCLI T ON T.CAJEROID = "
                           "C.CAJEROID WHERE C.CODIGO = ? AND T.TOKEN = ? AND T.VENCE > ? AND "
                           "T.DIAOPER = (SELECT FIRST 1 V.CONTENIDO FROM VARIOS V WHERE "
                           "V.VARIAB = ? ORDER BY V.VARIOSID)"),
            {codigoMayus, huella(contenido->token), global_.reloj().ahora(),
             Ajuste::DiaOperativo.d.nombre()});
    } catch (const db::ErrorBD& e) {
        if (!sinTablaDeTurnos(e)) {
            throw;
        }
    }
    if (!fila) {
        return rechazar(QStringLiteral("venció, se cerró el día o se inició otro turno; "
                                       "inicie el turno de nuevo"));
    }
    global_.sesion().CajeroActual = QString::number(fila->valor(0).toLongLong());
    return true;
}

void TurnoCajero::cerrar(const QString& codigo) {
    QFile::remove(archivo(codigo));
    try {
        global_.conexion().ejecutar(
            QStringLiteral("DELETE FROM TURNOCLI WHERE CAJEROID = (SELECT CAJEROID FROM CAJERO "
                           "WHERE CODIGO = ?)"),
            {codigo.trimmed().toUpper()});
    } catch (const db::ErrorBD& e) {
        if (!sinTablaDeTurnos(e)) {
            throw;
        }
    }
}

} // namespace est
