#pragma once

#include "core/db/ErrorBD.h"
#include "core/db/Fila.h"
#include "core/db/FilaCruda.h"

#include <QHash>
#include <QString>
#include <QVariantList>
#include <functional>
#include <memory>
#include <optional>

namespace Firebird {
class IAttachment;
class IStatement;
class ITransaction;
} // namespace Firebird

namespace est::db {

// Values bound to the '?' markers of a statement, in order. An invalid QVariant is NULL;
// QString, integers, double, QDate, QDateTime and QByteArray (raw bytes) are accepted.
using Parametros = QVariantList;

struct ParametrosConexion {
    QString baseDatos; // "servidor:ruta" reaches a server; a bare path, the embedded engine
    QString usuario = QStringLiteral("SYSDBA");
    QString clave; // not needed by the embedded engine
};

class Conexion;

// Receives each row of a query; returning false stops the fetch.
using VisitanteFila = std::function<bool(const Fila&)>;

// A transaction in read-committed isolation that waits on locks. It rolls back in its
// destructor unless confirmar() was called.
class Transaccion {
public:
    Transaccion(Transaccion&& otra) noexcept;
    Transaccion& operator=(Transaccion&&) = delete;
    Transaccion(const Transaccion&) = delete;
    ~Transaccion();

    quint64 ejecutar(const QString& sql, const Parametros& parametros = {});
    Filas consultar(const QString& sql, const Parametros& parametros = {});
    std::optional<Fila> primera(const QString& sql, const Parametros& parametros = {});
    void recorrer(const QString& sql, const Parametros& parametros, const VisitanteFila& visitante);
    // As recorrer, each row read in place where the engine leaves it: for the reports that visit
    // a year of rows and would otherwise build a QVariant (a QString for a text) per value.
    void recorrerEnSitio(const QString& sql, const Parametros& parametros,
                         const VisitanteFilaCruda& visitante);

    void confirmar();
    void deshacer();
    bool activa() const { return tra_ != nullptr; }

private:
    friend class Conexion;
    Transaccion(Conexion& conexion, Firebird::ITransaction* tra, bool compartida = false);
    void soltar();

    Conexion* conexion_;
    Firebird::ITransaction* tra_;
    // The connection's read transaction, lent: ending it here asks nothing of the engine.
    bool compartida_;
};

// One attachment to a database in SQL dialect 1. Every statement is prepared in dialect 1 and
// receives its values as bound parameters only. The forms without a Transaccion run each
// statement in a transaction of its own that is committed at once.
class Conexion {
public:
    static std::unique_ptr<Conexion> abrir(const ParametrosConexion& parametros);
    // Creates a new, empty dialect-1 database and attaches to it. The database is written
    // without a disk flush per commit until it is opened again with forzarEscritura().
    static std::unique_ptr<Conexion> crear(const ParametrosConexion& parametros);
    // Attaches turning on the flush of every commit to disk (forced writes) for good.
    static std::unique_ptr<Conexion> forzarEscritura(const ParametrosConexion& parametros);
    ~Conexion();
    Conexion(const Conexion&) = delete;
    Conexion& operator=(const Conexion&) = delete;

    const QString& baseDatos() const { return baseDatos_; }
    // Drops the database this connection is attached to (used by tests and tools).
    void eliminarBase();

    Transaccion iniciar();
    // How long a writing transaction waits for a row another one holds before the engine
    // reports the conflict (lock time-out), in seconds; 0 waits until the other one ends.
    // Affects the transactions started afterwards.
    void fijarEsperaBloqueo(int segundos) { esperaBloqueo_ = segundos; }
    int esperaBloqueo() const { return esperaBloqueo_; }
    // Read-only and read-committed: each statement sees what was committed when it ran. Every
    // one of them is lent the connection's one read transaction, started on the first and kept
    // open: the engine takes a read-only read-committed transaction as committed from its
    // start (it holds back no garbage collection and waits on no other terminal), and a read
    // then costs the server no start and no commit, two round trips less on a slow link. A
    // statement on the monitoring tables (MON$...) runs in a transaction of its own instead:
    // they show one picture per transaction.
    Transaccion iniciarLectura();

    // Each statement runs in a transaction of its own, committed at once: read-only for a
    // SELECT, a write one for anything else (including INSERT ... RETURNING).
    quint64 ejecutar(const QString& sql, const Parametros& parametros = {});
    Filas consultar(const QString& sql, const Parametros& parametros = {});
    std::optional<Fila> primera(const QString& sql, const Parametros& parametros = {});
    void recorrer(const QString& sql, const Parametros& parametros, const VisitanteFila& visitante);

    // What this connection has asked of the engine since it was opened: statements run
    // (each execution, prepared or reused) and transactions started. The benchmarks and the
    // tests that count an operation's round trips read them; nothing else depends on them.
    struct Recuento {
        quint64 sentencias = 0;
        quint64 transacciones = 0;
    };
    const Recuento& recuento() const { return recuento_; }

private:
    friend class Transaccion;
    Conexion(Firebird::IAttachment* att, QString baseDatos)
        : att_(att), baseDatos_(std::move(baseDatos)) {}

    // Rows go to `visitante` as Fila or, when given, to `enSitio` as FilaCruda.
    quint64 correr(Firebird::ITransaction* tra, const QString& sql, const Parametros& parametros,
                   const VisitanteFila* visitante, const VisitanteFilaCruda* enSitio = nullptr);
    template <typename F> auto enTransaccionPropia(bool escribe, F&& f);
    void olvidarSentencias();
    // Commits the read transaction when no read holds it (before a schema change, which would
    // otherwise wait for it, and before the attachment ends).
    void terminarLectura();

    // Statements that read or write rows stay prepared for the next call with the same text
    // (the program repeats the same few dozen statements all day); schema changes release them.
    static constexpr int kMaximoSentencias = 200;
    Firebird::IAttachment* att_;
    QString baseDatos_;
    QHash<QByteArray, Firebird::IStatement*> sentencias_;
    Recuento recuento_;
    int esperaBloqueo_ = 0;
    Firebird::ITransaction* lectura_ = nullptr;
    int lecturasPrestadas_ = 0;
};

} // namespace est::db
