#include "ServidorDePrueba.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace est;

// Four terminals take 250 invoice numbers each from one prefix on a Firebird server: 1,000
// distinct consecutive numbers.
TEST(Multiterminal, CuatroTerminalesNoRepitenFactura) {
    BASE_EN_SERVIDOR(base, "contadores");
    base->conexion().ejecutar(
        QStringLiteral("INSERT INTO VARIOS (VARIAB, CONTENIDO) VALUES (?, ?)"),
        {QStringLiteral("GPefijoFactVen"), QStringLiteral("MT")});
    const QStringList args{base->ruta(), QStringLiteral("250")};
    const auto salidas = pruebas::BaseEnServidor::enParalelo(QStringLiteral("tomar_numeros"),
                                                             {args, args, args, args});
    QSet<int> numeros;
    int lineas = 0;
    for (const auto& salida : salidas) {
        for (const QByteArray& l : salida.split('\n')) {
            if (!l.isEmpty()) {
                numeros.insert(l.toInt());
                ++lineas;
            }
        }
    }
    EXPECT_EQ(lineas, 1000);
    EXPECT_EQ(numeros.size(), 1000);
    EXPECT_EQ(*std::min_element(numeros.begin(), numeros.end()), 1);
    EXPECT_EQ(*std::max_element(numeros.begin(), numeros.end()), 1000);
    EXPECT_EQ(base->conexion()
                  .primera(QStringLiteral("SELECT CONTENIDO FROM VARIOS WHERE VARIAB = ?"),
                           {QStringLiteral("GConFactVenMT")})
                  ->texto(0),
              QStringLiteral("01000"));
}

namespace {

// The database files this process holds open, by their canonical paths.
QSet<QString> basesAbiertas() {
    QSet<QString> bases;
    const QDir fds(QStringLiteral("/proc/self/fd"));
    for (const QString& fd : fds.entryList(QDir::Files | QDir::System | QDir::NoDotAndDotDot)) {
        const QString destino = QFileInfo(fds.filePath(fd)).symLinkTarget();
        if (destino.endsWith(QLatin1String(".fdb"))) {
            bases.insert(QFileInfo(destino).canonicalFilePath());
        }
    }
    return bases;
}

} // namespace

// A program on the server's machine works on an embedded database while terminals sign in
// through the server. Reading its users is the surest way to make the embedded engine reach
// for a security database; were it the server's, the engine would hold it (and the server's
// logins would fail with "already opened with engine instance") or be refused it. The embedded
// attachment is its own security database: the logins all succeed, and this process opens no
// database file but its own.
TEST(Multiterminal, MotorEmbebidoNoCierraElServidorALosIngresos) {
    BASE_EN_SERVIDOR(base, "seguridad");
    QTemporaryDir carpeta;
    ASSERT_TRUE(carpeta.isValid());
    db::ParametrosConexion local;
    local.baseDatos = carpeta.filePath(QStringLiteral("embebida.fdb"));
    auto embebida = db::Conexion::crear(local);
    auto lectura = embebida->iniciar();
    QString fallo;
    try {
        lectura.primera(QStringLiteral("SELECT COUNT(*) FROM SEC$USERS"));
    } catch (const db::ErrorBD& e) {
        fallo = e.texto(); // its own file holds no users: refused, but by that file
    }
    EXPECT_FALSE(fallo.contains(QLatin1String("incompatible"))) << fallo.toStdString();
    for (int terminal = 1; terminal <= 4; ++terminal) {
        SCOPED_TRACE(terminal);
        EXPECT_NO_THROW(db::Conexion::abrir(pruebas::loginDePrueba(base->ruta()))
                            ->primera(QStringLiteral("SELECT 1 FROM RDB$DATABASE")));
    }
    EXPECT_EQ(basesAbiertas(), QSet<QString>{QFileInfo(local.baseDatos).canonicalFilePath()});
    lectura.confirmar();
}
