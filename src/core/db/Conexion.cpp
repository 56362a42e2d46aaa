#include "core/db/Conexion.h"

#include "core/arranque/Senales.h"
#include "core/db/CancelacionPorSenal.h"
#include "core/db/EsperaServidor.h"
#include "core/db/Texto1252.h"

#include <QDir>
#include <firebird/Interface.h>
#include <ibase.h>

#include <cstdlib>
#include <cstring>
#include <limits>

using namespace Firebird;

namespace est::db {

namespace {

constexpr unsigned kDialecto = 1;

IMaster* maestro() {
    static IMaster* m = fb_get_master_interface();
    return m;
}

IUtil* utilidad() {
    return maestro()->getUtilInterface();
}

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

std::vector<long> codigosDe(const intptr_t* v) {
    std::vector<long> codigos;
    for (int i = 0; v && v[i] != isc_arg_end;) {
        switch (v[i]) {
        case isc_arg_gds:
            codigos.push_back(static_cast<long>(v[i + 1]));
            i += 2;
            break;
        case isc_arg_cstring:
            i += 3;
            break;
        default:
            i += 2;
            break;
        }
    }
    return codigos;
}

// Status holder that turns an engine error into ErrorBD with the engine's full text.
class Estado {
public:
    Estado() : status_(maestro()->getStatus()), envoltura_(status_) {}
    ~Estado() { status_->dispose(); }
    Estado(const Estado&) = delete;
    Estado& operator=(const Estado&) = delete;

    CheckStatusWrapper* operator&() { return &envoltura_; }

    void verificar() {
        if ((envoltura_.getState() & IStatus::STATE_ERRORS) == 0) {
            return;
        }
        char texto[4096];
        const unsigned largo = utilidad()->formatStatus(texto, sizeof texto, status_);
        const auto codigos = codigosDe(envoltura_.getErrors());
        envoltura_.init();
        throw ErrorBD(desdeWindows1252(texto, largo), codigos);
    }

private:
    IStatus* status_;
    CheckStatusWrapper envoltura_;
};

// Ends the engine's work (attachments still open are closed) while its library is loaded.
void apagarMotor() {
    Estado st;
    proveedor()->shutdown(&st, 10000, fb_shutrsn_app_stopped);
}

// Releases a reference-counted engine object when it goes out of scope.
template <typename T> struct Liberar {
    void operator()(T* p) const {
        if (p) {
            p->release();
        }
    }
};
template <> struct Liberar<IXpbBuilder> {
    void operator()(IXpbBuilder* p) const {
        if (p) {
            p->dispose();
        }
    }
};
template <typename T> using Ref = std::unique_ptr<T, Liberar<T>>;

enum class Modo { abrir, crear, forzarEscritura };

// A bare path (a drive letter's colon aside) is opened by the embedded engine; "servidor:ruta",
// "inet://..." and "\\\\servidor\\ruta" (a named pipe) reach a server.
bool esRutaLocal(const QString& baseDatos) {
    const qsizetype dosPuntos = baseDatos.indexOf(QLatin1Char(':'));
    return !baseDatos.startsWith(QLatin1String("\\\\")) && (dosPuntos < 0 || dosPuntos == 1);
}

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

// Runs requests to the engine under the server's time limit (embedded attachments are not
// watched). A request abandoned for it fails with the operator's message; its codes still say
// the connection is lost, so the window offers to reconnect.
template <typename F>
auto conLimite(IAttachment* att, const QString& baseDatos, int esperaBloqueo, F&& f) {
    EsperaServidor espera(esRutaLocal(baseDatos) ? nullptr : att, esperaBloqueo);
    try {
        return f(espera);
    } catch (const ErrorBD&) {
        if (espera.abandonada()) {
            throw ErrorBD(textoServidorSinRespuesta(esperaServidor()),
                          {isc_network_error, isc_net_read_err});
        }
        throw;
    }
}

ISC_TIMESTAMP aTimestamp(const QDateTime& fechaHora) {
    const QDate d = fechaHora.date();
    const QTime t = fechaHora.time();
    ISC_TIMESTAMP ts{};
    ts.timestamp_date =
        utilidad()->encodeDate(static_cast<unsigned>(d.year()), static_cast<unsigned>(d.month()),
                               static_cast<unsigned>(d.day()));
    ts.timestamp_time = utilidad()->encodeTime(
        static_cast<unsigned>(t.hour()), static_cast<unsigned>(t.minute()),
        static_cast<unsigned>(t.second()), static_cast<unsigned>(t.msec() * 10));
    return ts;
}

QDate desdeFecha(ISC_DATE fecha) {
    unsigned y = 0, m = 0, d = 0;
    utilidad()->decodeDate(fecha, &y, &m, &d);
    return QDate(static_cast<int>(y), static_cast<int>(m), static_cast<int>(d));
}

QTime desdeHora(ISC_TIME hora) {
    unsigned h = 0, mi = 0, s = 0, fr = 0;
    utilidad()->decodeTime(hora, &h, &mi, &s, &fr);
    return QTime(static_cast<int>(h), static_cast<int>(mi), static_cast<int>(s),
                 static_cast<int>(fr / 10));
}

// An input message shaped after the values the caller gives: texts as VARCHAR of their own
// length in character set NONE, integers, doubles and timestamps in their own types. The engine
// converts each to the type of its marker, and reports truncation or overflow as it should.
struct MensajeEntrada {
    Ref<IMessageMetadata> meta;
    std::vector<unsigned char> buffer;
};

// The longest VARCHAR the engine takes as a message field.
constexpr qsizetype kTextoMaximo = 32765;

MensajeEntrada armarEntrada(Estado& st, IStatement* stmt, const Parametros& parametros) {
    MensajeEntrada m;
    Ref<IMessageMetadata> declarada(stmt->getInputMetadata(&st));
    st.verificar();
    const unsigned cuenta = declarada->getCount(&st);
    if (cuenta != static_cast<unsigned>(parametros.size())) {
        throw ErrorBD(QStringLiteral("La sentencia espera %1 parámetros y recibió %2")
                          .arg(cuenta)
                          .arg(parametros.size()),
                      {});
    }
    if (cuenta == 0) {
        return m;
    }
    Ref<IMetadataBuilder> constructor(declarada->getBuilder(&st));
    st.verificar();
    std::vector<QByteArray> textos(cuenta);
    for (unsigned i = 0; i < cuenta; ++i) {
        const QVariant& v = parametros.at(static_cast<qsizetype>(i));
        if (!v.isValid() || v.isNull()) {
            continue; // keeps the declared type; the null flag is set below
        }
        switch (v.typeId()) {
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Long:
        case QMetaType::Short:
            constructor->setType(&st, i, SQL_INT64 | 1);
            constructor->setLength(&st, i, sizeof(ISC_INT64));
            constructor->setScale(&st, i, 0);
            break;
        case QMetaType::Double:
        case QMetaType::Float:
            constructor->setType(&st, i, SQL_DOUBLE | 1);
            constructor->setLength(&st, i, sizeof(double));
            constructor->setScale(&st, i, 0);
            break;
        case QMetaType::QDate:
        case QMetaType::QDateTime:
            constructor->setType(&st, i, SQL_TIMESTAMP | 1);
            constructor->setLength(&st, i, sizeof(ISC_TIMESTAMP));
            constructor->setScale(&st, i, 0);
            break;
        default:
            if (v.typeId() != QMetaType::QByteArray) {
                // Stored as '?', a character would be lost without a word: refused, named.
                if (const QString fuera = fueraDeWindows1252(v.toString()); !fuera.isEmpty()) {
                    throw ErrorBD(QStringLiteral("El texto tiene caracteres que la base de datos "
                                                 "no puede guardar: %1")
                                      .arg(fuera),
                                  {});
                }
            }
            textos[i] =
                v.typeId() == QMetaType::QByteArray ? v.toByteArray() : aWindows1252(v.toString());
            // A VARCHAR message field carries a 16-bit length: a longer text would reach the
            // engine wrapped around (65,541 characters arriving as 5), never refused.
            if (textos[i].size() > kTextoMaximo) {
                throw ErrorBD(QStringLiteral("Un texto de %1 caracteres es más largo de lo que "
                                             "admite la base de datos (%2)")
                                  .arg(textos[i].size())
                                  .arg(kTextoMaximo),
                              {});
            }
            constructor->setType(&st, i, SQL_VARYING | 1);
            constructor->setLength(&st, i,
                                   static_cast<unsigned>(std::max<qsizetype>(textos[i].size(), 1)));
            constructor->setCharSet(&st, i, 0);
            constructor->setScale(&st, i, 0);
            break;
        }
        st.verificar();
    }
    m.meta.reset(constructor->getMetadata(&st));
    st.verificar();
    m.buffer.assign(m.meta->getMessageLength(&st), 0);
    st.verificar();
    for (unsigned i = 0; i < cuenta; ++i) {
        const QVariant& v = parametros.at(static_cast<qsizetype>(i));
        unsigned char* campo = m.buffer.data() + m.meta->getOffset(&st, i);
        auto* nulo = reinterpret_cast<short*>(m.buffer.data() + m.meta->getNullOffset(&st, i));
        st.verificar();
        if (!v.isValid() || v.isNull()) {
            *nulo = -1;
            continue;
        }
        *nulo = 0;
        switch (v.typeId()) {
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Long:
        case QMetaType::Short: {
            const ISC_INT64 n = v.toLongLong();
            std::memcpy(campo, &n, sizeof n);
            break;
        }
        case QMetaType::Double:
        case QMetaType::Float: {
            const double d = v.toDouble();
            std::memcpy(campo, &d, sizeof d);
            break;
        }
        case QMetaType::QDate:
        case QMetaType::QDateTime: {
            const QDateTime fh = v.typeId() == QMetaType::QDate ? QDateTime(v.toDate(), QTime(0, 0))
                                                                : v.toDateTime();
            const ISC_TIMESTAMP ts = aTimestamp(fh);
            std::memcpy(campo, &ts, sizeof ts);
            break;
        }
        default: {
            const auto largo = static_cast<ISC_USHORT>(textos[i].size());
            std::memcpy(campo, &largo, sizeof largo);
            std::memcpy(campo + sizeof largo, textos[i].constData(), largo);
            break;
        }
        }
    }
    return m;
}

QString leerBlob(Estado& st, IAttachment* att, ITransaction* tra, ISC_QUAD id, bool texto,
                 QByteArray* crudo) {
    Ref<IBlob> blob(att->openBlob(&st, tra, &id, 0, nullptr));
    st.verificar();
    QByteArray datos;
    char trozo[16384];
    for (;;) {
        unsigned leidos = 0;
        const int r = blob->getSegment(&st, sizeof trozo, trozo, &leidos);
        st.verificar();
        if (r != IStatus::RESULT_OK && r != IStatus::RESULT_SEGMENT) {
            break;
        }
        datos.append(trozo, leidos);
    }
    blob->close(&st);
    st.verificar();
    (void)blob.release(); // close() released it
    if (!texto && crudo) {
        *crudo = datos;
    }
    return texto ? desdeWindows1252(datos) : QString();
}

using Columna = ColumnaMensaje;

std::vector<Columna> columnasDe(Estado& st, IMessageMetadata* meta, QStringList& nombres) {
    const unsigned cuenta = meta->getCount(&st);
    std::vector<Columna> cols;
    cols.reserve(cuenta);
    for (unsigned i = 0; i < cuenta; ++i) {
        Columna c{meta->getType(&st, i) & ~1u, meta->getOffset(&st, i), meta->getNullOffset(&st, i),
                  meta->getLength(&st, i),     meta->getScale(&st, i),  meta->getSubType(&st, i)};
        const char* alias = meta->getAlias(&st, i);
        const char* campo = meta->getField(&st, i);
        st.verificar();
        nombres.append(QString::fromLatin1(alias && *alias ? alias : campo).toUpper());
        cols.push_back(c);
    }
    return cols;
}

QVariant decodificar(Estado& st, IAttachment* att, ITransaction* tra, const Columna& c,
                     const unsigned char* buffer) {
    if (*reinterpret_cast<const short*>(buffer + c.nulo) != 0) {
        return {};
    }
    const unsigned char* p = buffer + c.desplazamiento;
    switch (c.tipo) {
    case SQL_TEXT: {
        QString s = desdeWindows1252(reinterpret_cast<const char*>(p), c.largo);
        // CHAR columns come padded with blanks; their values are compared without them.
        qsizetype fin = s.size();
        while (fin > 0 && s.at(fin - 1) == QLatin1Char(' ')) {
            --fin;
        }
        s.truncate(fin);
        return s;
    }
    case SQL_VARYING: {
        ISC_USHORT largo = 0;
        std::memcpy(&largo, p, sizeof largo);
        return desdeWindows1252(reinterpret_cast<const char*>(p + sizeof largo), largo);
    }
    case SQL_SHORT: {
        ISC_SHORT v;
        std::memcpy(&v, p, sizeof v);
        return c.escala < 0 ? QVariant(escalarEntero(v, c.escala)) : QVariant(qlonglong(v));
    }
    case SQL_LONG: {
        ISC_LONG v;
        std::memcpy(&v, p, sizeof v);
        return c.escala < 0 ? QVariant(escalarEntero(v, c.escala)) : QVariant(qlonglong(v));
    }
    case SQL_INT64: {
        ISC_INT64 v;
        std::memcpy(&v, p, sizeof v);
        return c.escala < 0 ? QVariant(escalarEntero(v, c.escala)) : QVariant(qlonglong(v));
    }
    case SQL_FLOAT: {
        float v;
        std::memcpy(&v, p, sizeof v);
        return QVariant(static_cast<double>(v));
    }
    case SQL_DOUBLE:
    case SQL_D_FLOAT: {
        double v;
        std::memcpy(&v, p, sizeof v);
        return QVariant(v);
    }
    case SQL_TIMESTAMP: {
        ISC_TIMESTAMP ts;
        std::memcpy(&ts, p, sizeof ts);
        return QDateTime(desdeFecha(ts.timestamp_date), desdeHora(ts.timestamp_time));
    }
    case SQL_TYPE_DATE: {
        ISC_DATE d;
        std::memcpy(&d, p, sizeof d);
        return QDateTime(desdeFecha(d), QTime(0, 0));
    }
    case SQL_TYPE_TIME: {
        ISC_TIME t;
        std::memcpy(&t, p, sizeof t);
        return desdeHora(t);
    }
    case SQL_BOOLEAN:
        return QVariant(*p != 0);
    case SQL_BLOB: {
        ISC_QUAD id;
        std::memcpy(&id, p, sizeof id);
        QByteArray crudo;
        const bool texto = c.subtipo == 1;
        const QString s = leerBlob(st, att, tra, id, texto, &crudo);
        return texto ? QVariant(s) : QVariant(crudo);
    }
    default:
        return {};
    }
}

} // namespace

// ---------------------------------------------------------------------------------------------

namespace {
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
        cancelacion::olvidar(att_);
        Estado st;
        // A frozen server does not hold the program at its end either.
        conLimite(att_, baseDatos_, 0, [&](EsperaServidor&) { att_->detach(&st); });
        if (st.operator&()->getState() & IStatus::STATE_ERRORS) {
            att_->release();
        }
    }
}

void Conexion::eliminarBase() {
    olvidarSentencias();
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

Transaccion Conexion::iniciarLectura() {
    // A read-only read-committed transaction costs the engine no write when it ends.
    static const unsigned char tpb[] = {isc_tpb_version3, isc_tpb_read, isc_tpb_read_committed,
                                        isc_tpb_rec_version, isc_tpb_wait};
    ITransaction* tra = conLimite(att_, baseDatos_, esperaBloqueo_, [&](EsperaServidor&) {
        Estado st;
        ITransaction* t = att_->startTransaction(&st, sizeof tpb, tpb);
        st.verificar();
        return t;
    });
    ++recuento_.transacciones;
    return Transaccion(*this, tra);
}

quint64 Conexion::correr(ITransaction* tra, const QString& sql, const Parametros& parametros,
                         const VisitanteFila* visitante, const VisitanteFilaCruda* enSitio) {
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

// ---------------------------------------------------------------------------------------------

Transaccion::Transaccion(Transaccion&& otra) noexcept
    : conexion_(otra.conexion_), tra_(std::exchange(otra.tra_, nullptr)) {}

Transaccion::~Transaccion() {
    if (tra_) {
        try {
            deshacer();
        } catch (const ErrorBD&) {
            // the attachment is gone; the engine drops the transaction with it
        }
    }
}

quint64 Transaccion::ejecutar(const QString& sql, const Parametros& parametros) {
    return conexion_->correr(tra_, sql, parametros, nullptr);
}

Filas Transaccion::consultar(const QString& sql, const Parametros& parametros) {
    Filas filas;
    const VisitanteFila guardar = [&](const Fila& f) {
        filas.push_back(f);
        return true;
    };
    conexion_->correr(tra_, sql, parametros, &guardar);
    return filas;
}

std::optional<Fila> Transaccion::primera(const QString& sql, const Parametros& parametros) {
    std::optional<Fila> fila;
    const VisitanteFila tomar = [&](const Fila& f) {
        fila = f;
        return false;
    };
    conexion_->correr(tra_, sql, parametros, &tomar);
    return fila;
}

void Transaccion::recorrer(const QString& sql, const Parametros& parametros,
                           const VisitanteFila& visitante) {
    conexion_->correr(tra_, sql, parametros, &visitante);
}

void Transaccion::recorrerEnSitio(const QString& sql, const Parametros& parametros,
                                  const VisitanteFilaCruda& visitante) {
    conexion_->correr(tra_, sql, parametros, nullptr, &visitante);
}

void Transaccion::confirmar() {
    conLimite(conexion_->att_, conexion_->baseDatos_, conexion_->esperaBloqueo_,
              [&](EsperaServidor&) {
                  Estado st;
                  tra_->commit(&st);
                  st.verificar();
              });
    tra_ = nullptr; // commit() released it
}

void Transaccion::deshacer() {
    Estado st;
    ITransaction* tra = std::exchange(tra_, nullptr);
    conLimite(conexion_->att_, conexion_->baseDatos_, conexion_->esperaBloqueo_,
              [&](EsperaServidor&) {
                  tra->rollback(&st);
                  if (st.operator&()->getState() & IStatus::STATE_ERRORS) {
                      tra->release();
                  }
                  st.verificar();
              });
}

} // namespace est::db
