#include "core/db/Conexion.h"

#include "core/arranque/Senales.h"
#include "core/db/CancelacionPorSenal.h"
#include "core/db/MensajesFirebird.h"
#include "core/db/MotorFirebird.h"
#include "core/db/Texto1252.h"

#include <QDir>
#include <firebird/Interface.h>
#include <ibase.h>

#include <cstdlib>

using namespace Firebird;

namespace est::db {

namespace {

void apagarMotor();

IProvider* proveedor() {
    static IProvider* p = [] {
        IProvider* d = maestro()->getDispatcher();
        // The embedded engine runs threads of its own; left running at exit, they meet the
        // engine library already unloaded by the client's own clean-up and the process dies
        // with a segmentation fault after its work is done (a program ended by SIGTERM then
        // reports signal 11). Handlers run in reverse order, so this one runs before that
        // clean-up.
        std::atexit(apagarMotor);
        return d;
    }();
    return p;
}

// Ends the engine's work (attachments still open are closed) while its library is loaded.
void apagarMotor() {
    Estado st;
    proveedor()->shutdown(&st, 10000, fb_shutrsn_app_stopped);
}

enum class Modo { abrir, crear, forzarEscritura };

std::vector<unsigned char> parametrosConexion(const ParametrosConexion& p, Modo modo) {
    Estado st;
    Ref<IXpbBuilder> dpb(utilidad()->getXpbBuilder(&st, IXpbBuilder::DPB, nullptr, 0));
    st.verificar();
    dpb->insertInt(&st, isc_dpb_sql_dialect, kDialecto);
    const QString usuario = p.usuario.isEmpty() ? QStringLiteral("SYSDBA") : p.usuario;
    dpb->insertString(&st, isc_dpb_user_name, usuario.toUtf8().constData());
    if (!p.clave.isEmpty()) {
        dpb->insertString(&st, isc_dpb_password, p.clave.toUtf8().constData());
    }
    dpb->insertString(&st, isc_dpb_lc_ctype, "NONE");
    if (esRutaLocal(p.baseDatos)) {
        // The embedded engine would otherwise open the machine's security database for any
        // look at its users or mappings, and while it holds it the local server cannot open it:
        // every login through that server then fails ("already opened with engine instance,
        // incompatible"). This attachment is its own security database instead (its own
        // mappings, no users), so an embedded process never touches the server's.
        // A relative path names the same file as the attachment's, from this folder.
        const QString ruta = p.baseDatos.contains(QLatin1Char(':'))
                                 ? p.baseDatos
                                 : QDir::current().absoluteFilePath(p.baseDatos);
        const QString valor = QStringLiteral("SecurityDatabase = \"%1\"").arg(ruta);
        dpb->insertString(&st, isc_dpb_config, valor.toLocal8Bit().constData());
    }
    if (!esRutaLocal(p.baseDatos) && esperaServidor() > 0) {
        // A server that accepts the link but never answers is given up on at the same limit.
        dpb->insertInt(&st, isc_dpb_connect_timeout, esperaServidor());
    }
    if (modo == Modo::forzarEscritura) {
        dpb->insertInt(&st, isc_dpb_force_write, 1);
    }
    if (modo == Modo::crear) {
        // Built without a disk flush per statement; the creator reopens it with
        // forzarEscritura(), which turns flushing on.
        dpb->insertInt(&st, isc_dpb_force_write, 0);
        dpb->insertInt(&st, isc_dpb_page_size, 8192);
        dpb->insertString(&st, isc_dpb_set_db_charset, "NONE");
    }
    st.verificar();
    const unsigned char* buffer = dpb->getBuffer(&st);
    const unsigned largo = dpb->getBufferLength(&st);
    st.verificar();
    return {buffer, buffer + largo};
}

IAttachment* adjuntar(const ParametrosConexion& parametros, Modo modo) {
    const auto dpb = parametrosConexion(parametros, modo);
    const QByteArray ruta = parametros.baseDatos.toLocal8Bit();
    const auto largo = static_cast<unsigned>(dpb.size());
    Estado st;
    IAttachment* att = modo == Modo::crear
                           ? proveedor()->createDatabase(&st, ruta.constData(), largo, dpb.data())
                           : proveedor()->attachDatabase(&st, ruta.constData(), largo, dpb.data());
    senales::recuperar();
    st.verificar();
    cancelacion::vigilar(att);
    return att;
}
} // namespace

std::unique_ptr<Conexion> Conexion::abrir(const ParametrosConexion& parametros) {
    return std::unique_ptr<Conexion>(
        new Conexion(adjuntar(parametros, Modo::abrir), parametros.baseDatos));
}

std::unique_ptr<Conexion> Conexion::forzarEscritura(const ParametrosConexion& parametros) {
    return std::unique_ptr<Conexion>(
        new Conexion(adjuntar(parametros, Modo::forzarEscritura), parametros.baseDatos));
}

std::unique_ptr<Conexion> Conexion::crear(const ParametrosConexion& parametros) {
    return std::unique_ptr<Conexion>(
        new Conexion(adjuntar(parametros, Modo::crear), parametros.baseDatos));
}

void Conexion::olvidarSentencias() {
    for (IStatement* s : std::as_const(sentencias_)) {
        s->release();
    }
    sentencias_.clear();
}

Conexion::~Conexion() {
    olvidarSentencias();
    if (att_) {
        lecturasPrestadas_ = 0; // a read still lent ends with the attachment
        try {
            terminarLectura();
        } catch (const ErrorBD&) {
            // the server is gone: the detach below gives up the same way
        }
        cancelacion::olvidar(att_);
        Estado st;
        // A frozen server does not hold the program at its end either.
        conLimite(att_, baseDatos_, 0, [&](EsperaServidor&) { att_->detach(&st); });
        if (st.fallo()) {
            att_->release();
        }
    }
}

void Conexion::eliminarBase() {
    olvidarSentencias();
    terminarLectura();
    cancelacion::olvidar(att_);
    Estado st;
    att_->dropDatabase(&st);
    st.verificar();
    att_ = nullptr; // dropDatabase() released the attachment
}

Transaccion Conexion::iniciar() {
    unsigned char tpb[] = {isc_tpb_version3,
                           isc_tpb_write,
                           isc_tpb_read_committed,
                           isc_tpb_rec_version,
                           isc_tpb_wait,
                           isc_tpb_lock_timeout,
                           4, // the time-out's length in bytes, then its seconds, low byte first
                           0,
                           0,
                           0,
                           0};
    unsigned largo = sizeof tpb;
    if (esperaBloqueo_ > 0) {
        const auto segundos = static_cast<quint32>(esperaBloqueo_);
        for (int i = 0; i < 4; ++i) {
            tpb[7 + i] = static_cast<unsigned char>(segundos >> (8 * i));
        }
    } else {
        largo = 5; // no time-out: waits until the other transaction ends
    }
    ITransaction* tra = conLimite(att_, baseDatos_, esperaBloqueo_, [&](EsperaServidor&) {
        Estado st;
        ITransaction* t = att_->startTransaction(&st, largo, tpb);
        st.verificar();
        return t;
    });
    ++recuento_.transacciones;
    return Transaccion(*this, tra);
}

namespace {
// A read-only read-committed transaction costs the engine no write when it ends.
ITransaction* empezarLectura(IAttachment* att, const QString& baseDatos, int esperaBloqueo) {
    static const unsigned char tpb[] = {isc_tpb_version3, isc_tpb_read, isc_tpb_read_committed,
                                        isc_tpb_rec_version, isc_tpb_wait};
    return conLimite(att, baseDatos, esperaBloqueo, [&](EsperaServidor&) {
        Estado st;
        ITransaction* t = att->startTransaction(&st, sizeof tpb, tpb);
        st.verificar();
        return t;
    });
}

// The monitoring tables (MON$...) show the server as it was at their first read in a
// transaction, for as long as it lasts.
bool leeMonitoreo(const QString& sql) {
    return sql.contains(QLatin1String("MON$"), Qt::CaseInsensitive);
}
} // namespace

Transaccion Conexion::iniciarLectura() {
    if (!lectura_) {
        lectura_ = empezarLectura(att_, baseDatos_, esperaBloqueo_);
        ++recuento_.transacciones;
    }
    ++lecturasPrestadas_;
    return Transaccion(*this, lectura_, true);
}

void Conexion::terminarLectura() {
    if (!lectura_ || lecturasPrestadas_ > 0) {
        return;
    }
    ITransaction* tra = std::exchange(lectura_, nullptr);
    Estado st;
    conLimite(att_, baseDatos_, 0, [&](EsperaServidor&) { tra->commit(&st); });
    if (st.fallo()) {
        tra->release(); // the attachment is gone; the engine dropped the transaction with it
    }
}

quint64 Conexion::correr(ITransaction* tra, const QString& sql, const Parametros& parametros,
                         const VisitanteFila* visitante, const VisitanteFilaCruda* enSitio) {
    if (tra == lectura_ && leeMonitoreo(sql)) {
        // The shared read lives all day: a look at the monitoring tables gets a transaction of
        // its own, so that each look sees the server as it is now.
        Transaccion propia(*this, empezarLectura(att_, baseDatos_, esperaBloqueo_));
        ++recuento_.transacciones;
        const quint64 filas = correr(propia.tra_, sql, parametros, visitante, enSitio);
        propia.confirmar();
        return filas;
    }
    return conLimite(att_, baseDatos_, esperaBloqueo_, [&](EsperaServidor& espera) -> quint64 {
        Estado st;
        ++recuento_.sentencias;
        const QByteArray texto = aWindows1252(sql);
        IStatement* preparada = sentencias_.value(texto);
        Ref<IStatement> propia; // a statement that is not kept is released when this call ends
        if (!preparada) {
            preparada =
                att_->prepare(&st, tra, static_cast<unsigned>(texto.size()), texto.constData(),
                              kDialecto, IStatement::PREPARE_PREFETCH_METADATA);
            st.verificar();
            const unsigned clase = preparada->getType(&st);
            st.verificar();
            if (clase == isc_info_sql_stmt_select || clase == isc_info_sql_stmt_insert ||
                clase == isc_info_sql_stmt_update || clase == isc_info_sql_stmt_delete ||
                clase == isc_info_sql_stmt_select_for_upd) {
                if (sentencias_.size() >= kMaximoSentencias) {
                    olvidarSentencias();
                }
                sentencias_.insert(texto, preparada);
            } else {
                // A prepared statement holds its tables: a change of the schema waits for none.
                if (clase == isc_info_sql_stmt_ddl) {
                    olvidarSentencias();
                    terminarLectura();
                }
                propia.reset(preparada);
            }
        }
        IStatement* stmt = preparada;
        MensajeEntrada entrada = armarEntrada(st, stmt, parametros);
        Ref<IMessageMetadata> salida(stmt->getOutputMetadata(&st));
        st.verificar();
        const unsigned tipo = stmt->getType(&st);
        const unsigned columnas = salida->getCount(&st);
        st.verificar();
        void* bufferEntrada = entrada.buffer.empty() ? nullptr : entrada.buffer.data();

        if (columnas == 0) {
            stmt->execute(&st, tra, entrada.meta.get(), bufferEntrada, nullptr, nullptr);
            st.verificar();
            const quint64 afectadas = stmt->getAffectedRecords(&st);
            st.verificar();
            return afectadas;
        }

        auto nombres = std::make_shared<QStringList>();
        const auto cols = columnasDe(st, salida.get(), *nombres);
        std::vector<unsigned char> buffer(salida->getMessageLength(&st));
        st.verificar();
        // One row object refilled for every row: a visitor that keeps a row copies it.
        Fila fila(nombres, std::vector<QVariant>(enSitio ? 0 : cols.size()));
        const FilaCruda cruda(cols, buffer.data());
        // The caller's handling of a row is no wait for the server.
        const auto fuera = [&](auto&& visitar) {
            espera.pausar();
            const bool seguir = visitar();
            espera.reanudar();
            return seguir;
        };
        auto entregar = [&]() {
            if (enSitio) {
                return fuera([&] { return (*enSitio)(cruda); });
            }
            for (std::size_t i = 0; i < cols.size(); ++i) {
                fila.celda(static_cast<int>(i)) =
                    decodificar(st, att_, tra, cols[i], buffer.data());
            }
            return !visitante || fuera([&] { return (*visitante)(fila); });
        };

        if (tipo != isc_info_sql_stmt_select && tipo != isc_info_sql_stmt_select_for_upd) {
            // EXECUTE PROCEDURE and INSERT ... RETURNING give one row without a cursor.
            stmt->execute(&st, tra, entrada.meta.get(), bufferEntrada, salida.get(), buffer.data());
            st.verificar();
            entregar();
            return 1;
        }

        Ref<IResultSet> cursor(
            stmt->openCursor(&st, tra, entrada.meta.get(), bufferEntrada, salida.get(), 0));
        st.verificar();
        quint64 filas = 0;
        while (cursor->fetchNext(&st, buffer.data()) == IStatus::RESULT_OK) {
            ++filas;
            if (!entregar()) {
                break;
            }
        }
        st.verificar();
        cursor->close(&st);
        st.verificar();
        (void)cursor.release(); // close() released it
        return filas;
    });
}

namespace {
// A statement that only reads runs in a read-only transaction; any other (INSERT ... RETURNING,
// EXECUTE PROCEDURE) needs a write one even when it returns a row.
bool soloLee(const QString& sql) {
    return sql.trimmed().startsWith(QLatin1String("SELECT"), Qt::CaseInsensitive);
}
} // namespace

template <typename F> auto Conexion::enTransaccionPropia(bool escribe, F&& f) {
    Transaccion t = escribe ? iniciar() : iniciarLectura();
    if constexpr (std::is_void_v<decltype(f(t))>) {
        f(t);
        t.confirmar();
    } else {
        auto r = f(t);
        t.confirmar();
        return r;
    }
}

quint64 Conexion::ejecutar(const QString& sql, const Parametros& parametros) {
    return enTransaccionPropia(true, [&](Transaccion& t) { return t.ejecutar(sql, parametros); });
}

Filas Conexion::consultar(const QString& sql, const Parametros& parametros) {
    return enTransaccionPropia(!soloLee(sql),
                               [&](Transaccion& t) { return t.consultar(sql, parametros); });
}

std::optional<Fila> Conexion::primera(const QString& sql, const Parametros& parametros) {
    return enTransaccionPropia(!soloLee(sql),
                               [&](Transaccion& t) { return t.primera(sql, parametros); });
}

void Conexion::recorrer(const QString& sql, const Parametros& parametros,
                        const VisitanteFila& visitante) {
    enTransaccionPropia(!soloLee(sql),
                        [&](Transaccion& t) { t.recorrer(sql, parametros, visitante); });
}

} // namespace est::db
