#include "cli/Comandos.h"

#include "cli/AvisosTerminal.h"
#include "core/acceso/Claves.h"
#include "core/ajustes/LimitesVarios.h"
#include "core/arranque/Arranque.h"
#include "core/arranque/Senales.h"
#include "core/arranque/UbicacionInstalacion.h"
#include "core/comun/Bitacora.h"
#include "core/comun/CodigoVerificacion.h"
#include "core/comun/Lib.h"
#include "core/comun/Validacion.h"
#include "core/esquema/CreacionBase.h"
#include "core/esquema/Migracion.h"

#include "Version.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <iostream>

namespace est::cli {

TGlobalPar* Contexto::global() {
    if (!global_) {
        auto conexion = ConectarBase(instalacion_, avisos_);
        if (!conexion) {
            return nullptr;
        }
        global_ = std::make_unique<TGlobalPar>(std::move(conexion), avisos_, reloj_);
    }
    return global_.get();
}

std::map<QString, DescripcionComando>& comandos() {
    static std::map<QString, DescripcionComando> tabla;
    return tabla;
}

void registrar(const QString& nombre, const QString& uso, Comando comando) {
    comandos()[nombre] = {uso, std::move(comando)};
}

bool esOpcion(const QString& argumento) {
    return argumento.startsWith(QStringLiteral("--")) || argumento == QStringLiteral("-h");
}

std::optional<QString> tomarOpcion(QStringList& argumentos, const QString& nombre) {
    const qsizetype i = argumentos.indexOf(nombre);
    if (i < 0 || i + 1 >= argumentos.size() || esOpcion(argumentos.at(i + 1))) {
        return std::nullopt;
    }
    const QString valor = argumentos.at(i + 1);
    argumentos.remove(i, 2);
    return valor;
}

bool tomarBandera(QStringList& argumentos, const QString& nombre) {
    return argumentos.removeAll(nombre) > 0;
}

// Usage goes straight to stderr: a mistyped command is not an event for the technician's log.
static void mostrarUso(const QString& texto) {
    std::cerr << texto.toStdString() << std::endl;
}

int uso(Contexto&, const QString& nombre) {
    mostrarUso(QStringLiteral("Uso: estacionadero-cli ") + nombre + QLatin1Char(' ') +
               comandos()[nombre].uso);
    return 2;
}

namespace {

QDateTime leerMomento(const QString& texto) {
    return QDateTime::fromString(texto.trimmed(), QStringLiteral("dd/MM/yyyy HH:mm:ss"));
}

int crearBase(Contexto& c, QStringList args) {
    auto clave = tomarOpcion(args, QStringLiteral("--clave-admin"));
    if (args.size() != 1 || esOpcion(args.first())) {
        return uso(c, QStringLiteral("crear-base"));
    }
    if (!clave) {
        clave = c.avisos().pedirTexto(QStringLiteral("Nueva base de datos"),
                                      QStringLiteral("Contraseña del administrador"), true);
        // A password the rule refuses is refused before it is typed again.
        const auto motivo =
            clave ? claves::claveNoAdmitida(*clave, QStringLiteral("del administrador"))
                  : std::nullopt;
        if (motivo) {
            c.avisos().error(*motivo);
            return 1;
        }
        if (clave) {
            const auto repetida = c.avisos().pedirTexto(
                {}, QStringLiteral("Repita la contraseña del administrador"), true);
            if (!repetida || *repetida != *clave) {
                c.avisos().error(QStringLiteral("Las contraseñas no coinciden"));
                return 1;
            }
        }
    }
    if (!clave || clave->trimmed().isEmpty()) {
        c.avisos().error(QStringLiteral("Debe asignar una clave a el Usuario"));
        return 1;
    }
    if (const auto motivo = claves::claveNoAdmitida(*clave, QStringLiteral("del administrador"))) {
        c.avisos().error(*motivo);
        return 1;
    }
    const QString ruta = QFileInfo(args.first()).absoluteFilePath();
    if (QFileInfo::exists(ruta)) {
        c.avisos().error(QStringLiteral("Ya existe el archivo ") + ruta);
        return 1;
    }
    try {
        crearBaseDatos(c.instalacion().login(ruta), *clave);
    } catch (const db::ErrorBD& e) {
        c.avisos().error(e.texto());
        return 1;
    }
    c.salida() << ruta << Qt::endl;
    return 0;
}

int migrar(Contexto& c, QStringList args) {
    if (!args.isEmpty()) {
        return uso(c, QStringLiteral("migrar"));
    }
    auto* g = c.global();
    if (!g) {
        return 1;
    }
    Migracion migracion(g->conexion());
    migracion.ActualizarEsquema();
    for (const QString& reparacion : migracion.reparaciones()) {
        bitacora::advertencia(reparacion);
        c.salida() << reparacion << Qt::endl;
    }
    for (const QString& hecho : migracion.hechos()) {
        bitacora::informacion(hecho);
        c.salida() << hecho << Qt::endl;
    }
    return 0;
}

int var(Contexto& c, QStringList args) {
    if (args.size() != 1 && args.size() != 2) {
        return uso(c, QStringLiteral("var"));
    }
    auto* g = c.global();
    if (!g) {
        return 1;
    }
    // Only the settings of the table (and of its families) exist: a mistyped name is refused
    // instead of reading an empty value or creating a row nobody reads.
    const QString& clave = args[0];
    const DescriptorAjuste* ajuste = Ajuste::buscar(clave);
    const FamiliaAjuste* familia = ajuste ? nullptr : Ajuste::familiaDe(clave);
    // The invoice counter of an empty prefix is the family's bare key: the program numbers
    // with it, so it is read and written like the others.
    if (!ajuste && !familia && clave == Ajuste::ConsecutivoFactura.clave({})) {
        familia = &Ajuste::ConsecutivoFactura;
    }
    if (!ajuste && !familia) {
        c.avisos().error(QStringLiteral("%1 no es un parámetro de VARIOS").arg(clave));
        return 1;
    }
    const QString sufijo = familia ? clave.mid(familia->clave({}).size()) : QString();
    auto& ajustes = g->ajustes();
    if (args.size() == 1) {
        c.salida() << (ajuste ? ajustes.LeerVarios(*ajuste) : ajustes.LeerVarios(*familia, sufijo))
                   << Qt::endl;
    } else {
        if (const auto motivo = limites::valorNoAdmitido(clave, args[1])) {
            c.avisos().error(*motivo);
            return 1;
        }
        // The operating day names the sales of the entries and exits: a real date near today.
        if (ajuste == &Ajuste::DiaOperativo.d) {
            if (const auto motivo = validacion::diaOperativo(args[1], g->reloj().hoy())) {
                c.avisos().error(*motivo);
                return 1;
            }
        }
        try {
            if (ajuste) {
                ajustes.GrabarVarios(*ajuste, args[1]);
            } else {
                ajustes.GrabarVarios(*familia, sufijo, args[1]);
            }
        } catch (const db::ErrorBD& e) {
            c.avisos().error(e.texto());
            return 1;
        }
    }
    return 0;
}

int siguienteFactura(Contexto& c, QStringList args) {
    if (!args.isEmpty()) {
        return uso(c, QStringLiteral("siguiente-factura"));
    }
    auto* g = c.global();
    if (!g) {
        return 1;
    }
    c.salida() << g->contadores().SiguienteFactura() << Qt::endl;
    return 0;
}

int siguienteContrato(Contexto& c, QStringList args) {
    if (!args.isEmpty()) {
        return uso(c, QStringLiteral("siguiente-contrato"));
    }
    auto* g = c.global();
    if (!g) {
        return 1;
    }
    c.salida() << g->contadores().SiguienteContrato() << Qt::endl;
    return 0;
}

int codigoVerificacion(Contexto& c, QStringList args) {
    if (args.size() != 2 && args.size() != 3) {
        return uso(c, QStringLiteral("codigo-verificacion"));
    }
    const QDateTime momento = leerMomento(args[0] + QLatin1Char(' ') + args[1]);
    if (!momento.isValid()) {
        c.avisos().error(QStringLiteral("Fecha u hora no válida: ") + args[0] + QLatin1Char(' ') +
                         args[1]);
        return 2;
    }
    auto* g = c.global();
    if (!g) {
        return 1;
    }
    const QString cajero = args.size() == 3 ? args[2] : g->sesion().CajeroActual;
    c.salida() << CodigoVerificacionCajero(g->conexion(), momento.date(), cajero,
                                           momento.time().toString(QStringLiteral("HH:mm:ss")))
               << Qt::endl;
    return 0;
}

} // namespace

void registrarComandosBase() {
    registrar(QStringLiteral("crear-base"), QStringLiteral("RUTA [--clave-admin CLAVE]"),
              crearBase);
    registrar(QStringLiteral("migrar"), {}, migrar);
    registrar(
        QStringLiteral("var"),
        QStringLiteral("CLAVE [VALOR]\n      Los consecutivos GConFactVen+prefijo y GConContrato "
                       "guardan el último número usado: con 00000 el próximo es el 00001."),
        var);
    registrar(QStringLiteral("siguiente-factura"), {}, siguienteFactura);
    registrar(QStringLiteral("siguiente-contrato"), {}, siguienteContrato);
    registrar(QStringLiteral("codigo-verificacion"),
              QStringLiteral("dd/mm/aaaa HH:MM:SS [CAJEROID]"), codigoVerificacion);
}

namespace {

// An installation of an older version in the program's own folder is taken over by the window
// program at its next start; the command line only points at it.
QString instalacionAntigua(const UbicacionInstalacion& ubicacion) {
    const QString programa = QCoreApplication::applicationDirPath();
    if (ubicacion.buscadas.contains(programa) ||
        !QFileInfo::exists(QDir(programa).filePath(Instalacion::kArchivo))) {
        return {};
    }
    return QStringLiteral("\nHay una instalación de una versión anterior en ") + programa +
           QStringLiteral(": abra una vez el programa de ventanas para trasladarla, o use "
                          "--instalacion ") +
           programa + QLatin1Char('.');
}

const QString kOpcionesGlobales =
    QStringLiteral("[--instalacion DIR] [--ahora \"dd/mm/aaaa HH:MM:SS\"] [--si] COMANDO");

void registrarTodos() {
    if (!comandos().empty()) {
        return;
    }
    registrarComandosBase();
    registrarComandosTarifa();
    registrarComandosFacturacion();
    registrarComandosFel();
    registrarComandosCaja();
    registrarComandosContabilidad();
    registrarComandosContrato();
    registrarComandosReporte();
    registrarComandosTipoVehiculo();
    registrarComandosTarifasVigentes();
    registrarComandosOcupacion();
    registrarComandosPortal();
    registrarComandosReporteFel();
}

QString ayudaGeneral() {
    QString ayuda = QStringLiteral("Uso: estacionadero-cli ") + kOpcionesGlobales +
                    QStringLiteral("\n       estacionadero-cli --help | --version | COMANDO "
                                   "--help\n\nOpciones:\n"
                                   "  --instalacion DIR  carpeta de BDESTACIONADERO.inf (también "
                                   "ESTACIONADERO_INSTALACION; si no, la carpeta de trabajo, "
                                   "~/.config/estacionadero o /etc/estacionadero)\n"
                                   "  --ahora FECHA      fecha y hora de la operación en vez del "
                                   "reloj\n"
                                   "  --si               responde Sí a cada confirmación\n"
                                   "\nComandos:");
    for (const auto& [nombre, d] : comandos()) {
        if (nombre == QStringLiteral("reporte")) {
            for (const auto& [informe, r] : reportes()) {
                ayuda += QStringLiteral("\n  reporte ") + informe + QLatin1Char(' ') + r.uso;
            }
        } else {
            ayuda += QStringLiteral("\n  ") + nombre + QLatin1Char(' ') + d.uso;
        }
    }
    return ayuda + QStringLiteral("\n\nEstado de salida: 0 bien, 1 operación fallida, 2 mal "
                                  "uso, 128+N terminado por la señal N.\n");
}

// "COMANDO --help": its usage line (each report's for "reporte [INFORME] --help").
QString ayudaComando(const QString& nombre, const QStringList& args) {
    QString ayuda;
    const QString linea = QStringLiteral("Uso: estacionadero-cli ");
    if (nombre == QStringLiteral("reporte")) {
        for (const auto& [informe, r] : reportes()) {
            if (args.isEmpty() || args.first() == informe || esOpcion(args.first())) {
                ayuda += linea + QStringLiteral("reporte ") + informe + QLatin1Char(' ') + r.uso +
                         QLatin1Char('\n');
            }
        }
        return ayuda;
    }
    return linea + nombre + QLatin1Char(' ') + comandos()[nombre].uso + QLatin1Char('\n');
}

} // namespace

int ejecutar(QStringList argumentos, QTextStream& salida) {
    fijarFormatoNumerico();
    registrarTodos();
    const QString primero = argumentos.value(0);
    if (primero == QStringLiteral("--help") || primero == QStringLiteral("-h")) {
        salida << ayudaGeneral();
        return 0;
    }
    if (primero == QStringLiteral("--version")) {
        salida << QStringLiteral("estacionadero-cli " ESTACIONADERO_VERSION) << Qt::endl;
        return 0;
    }
    const bool conInstalacion = argumentos.contains(QStringLiteral("--instalacion"));
    const auto opcionInstalacion = tomarOpcion(argumentos, QStringLiteral("--instalacion"));
    const auto ahora = tomarOpcion(argumentos, QStringLiteral("--ahora"));
    const bool si = tomarBandera(argumentos, QStringLiteral("--si"));
    AvisosTerminal avisos(si);
    if (conInstalacion && (!opcionInstalacion || opcionInstalacion->isEmpty())) {
        mostrarUso(QStringLiteral("--instalacion espera una carpeta"));
        return 2;
    }

    std::unique_ptr<Reloj> reloj;
    if (ahora) {
        const QDateTime momento = leerMomento(*ahora);
        if (!momento.isValid()) {
            mostrarUso(QStringLiteral("--ahora espera \"dd/mm/aaaa HH:MM:SS\": ") + *ahora);
            return 2;
        }
        reloj = std::make_unique<RelojFijo>(momento);
    } else {
        reloj = std::make_unique<RelojSistema>();
    }

    if (argumentos.isEmpty() || !comandos().contains(argumentos.first())) {
        if (!argumentos.isEmpty()) {
            mostrarUso(QStringLiteral("Comando desconocido: ") + argumentos.first());
        }
        mostrarUso(ayudaGeneral());
        return 2;
    }
    if (argumentos.contains(QStringLiteral("--help")) ||
        argumentos.contains(QStringLiteral("-h"))) {
        salida << ayudaComando(argumentos.first(), argumentos.mid(1));
        return 0;
    }
    const auto ubicacion =
        UbicacionInstalacion::buscar(opcionInstalacion.value_or(QString()), QDir::currentPath());
    if (ubicacion.encontrada) {
        bitacora::fijarCarpeta(ubicacion.carpeta);
    }
    const QString nombre = argumentos.takeFirst();
    int codigo = 1;
    {
        // The context (and with it the database attachment) ends before the exit status is
        // decided: a command ended by a signal has committed or rolled back its work by then.
        Contexto contexto(ubicacion.carpeta, avisos, *reloj, salida);
        if (!ubicacion.encontrada) {
            contexto.instalacion().fijarDondeSeBusco(ubicacion.dondeSeBusco() +
                                                     instalacionAntigua(ubicacion));
        }
        try {
            if (senales::recibida() == 0) {
                codigo = comandos()[nombre].ejecutar(contexto, argumentos);
            }
        } catch (const db::ErrorBD& e) {
            avisos.error(e.texto());
        } catch (const std::exception& e) {
            avisos.error(QString::fromStdString(e.what()));
        }
    }
    if (const int senal = senales::recibida(); senal != 0) {
        avisos.error(QStringLiteral("Terminado por la señal %1: la base de datos quedó cerrada "
                                    "y la operación en curso, completa o deshecha.")
                         .arg(senal));
        return senales::codigoSalida(senal);
    }
    return codigo;
}

} // namespace est::cli
