#include "cli/Comandos.h"

#include "core/acceso/SecretoPortal.h"
#include "core/acceso/Usuarios.h"
#include "core/comun/Lib.h"
#include "core/reglas/TDatosPar.h"

namespace est::cli {

namespace {

// The rate options and the columns they fill.
struct OpcionTarifa {
    const char* opcion;
    const char* columna;
};
constexpr OpcionTarifa kTarifas[] = {
    {"--tarifa", "TARIFA"},
    {"--tarifa-cuarto", "TARIFCUARTA"},
    {"--tarifa-2cuarto", "TARIF2CUARTO"},
    {"--tarifa-3cuarto", "TARIF3CUARTO"},
    {"--tarifa-minuto", "TARIFMINUTO"},
    {"--tope-minuto", "TOPEMINUTO"},
    {"--tarifa-dia", "TARIFDIA"},
};

// The billing type as the window's list writes it; any other text is left for the table's
// check to refuse.
QString modoFacturacion(const QString& texto) {
    for (const char* m : {"Horas", "Cuartos", "Minutos"}) {
        if (texto.trimmed().compare(QLatin1String(m), Qt::CaseInsensitive) == 0) {
            return QLatin1String(m);
        }
    }
    return texto.trimmed();
}

// tipo-vehiculo CODTIPO --descripcion TEXTO --modo Horas|Cuartos|Minutos [rates]: creates the
// type or updates the one of that code, as the catalogue window does: the same checks and
// messages, the same audit rows (insert or edit, then save; a refused record is cancelled).
// Options not given keep the stored values of an existing type.
int tipoVehiculo(Contexto& c, QStringList args) {
    const auto descripcion = tomarOpcion(args, QStringLiteral("--descripcion"));
    const auto modo = tomarOpcion(args, QStringLiteral("--modo"));
    const QString clave = tomarOpcion(args, QStringLiteral("--clave-admin"))
                              .value_or(qEnvironmentVariable("ESTACIONADERO_CLAVE_ADMIN"));
    std::vector<std::pair<QString, double>> tarifas;
    for (const auto& t : kTarifas) {
        const auto texto = tomarOpcion(args, QLatin1String(t.opcion));
        if (!texto) {
            continue;
        }
        bool ok = false;
        const double valor = lib::LeerNumero(*texto, &ok);
        if (!ok || valor < 0) {
            c.avisos().error(QStringLiteral("Valor no válido para ") + QLatin1String(t.opcion) +
                             QStringLiteral(": ") + *texto);
            return 2;
        }
        tarifas.emplace_back(QLatin1String(t.columna), valor);
    }
    const auto cupos = tomarOpcion(args, QStringLiteral("--cupos"));
    if (!descripcion || !modo || args.size() != 1) {
        c.avisos().error(QStringLiteral("Uso: estacionadero-cli tipo-vehiculo ") +
                         comandos()[QStringLiteral("tipo-vehiculo")].uso);
        return 2;
    }
    TGlobalPar* g = c.global();
    if (!g || !Acceso(*g).Administrador(clave).aceptado) {
        return 1;
    }
    TDatosPar datos(*g, c.instalacion().ruta(SecretoPortal::kArchivoLlave));
    TablaEditable& tabla = datos.TTipoVehi;
    const QString codigo = args.first().trimmed().toUpper();
    std::optional<Registro> original;
    if (const auto fila = g->conexion().primera(
            QStringLiteral("SELECT * FROM TIPOVEHI WHERE CODTIPO = ?"), {codigo})) {
        original = tabla.registroDe(*fila);
        tabla.antesDeEditar(*original);
    } else {
        tabla.despuesDeInsertar(true);
    }
    Registro registro = original ? *original : tabla.registroVacio();
    registro.fijar(QStringLiteral("CODTIPO"), codigo);
    registro.fijar(QStringLiteral("DESCRIP"), descripcion->trimmed().toUpper());
    registro.fijar(QStringLiteral("TIPOFACT"), modoFacturacion(*modo));
    for (const auto& [columna, valor] : tarifas) {
        registro.fijar(columna, valor);
    }
    if (cupos) {
        // checked by the table's rule, as the window's field is (0: no limit)
        registro.fijar(QStringLiteral("CUPOS"),
                       cupos->trimmed().isEmpty() ? QVariant() : QVariant(cupos->trimmed()));
    }
    const auto resultado = tabla.grabar(registro, original);
    if (!resultado.grabado()) {
        if (resultado.estado == TablaEditable::Resultado::Estado::Rechazado) {
            tabla.antesDeCancelar(original ? *original : registro, !original);
        }
        return 1;
    }
    c.salida() << registro.valor(QStringLiteral("TIPVEHID")).toString() << Qt::endl;
    return 0;
}

} // namespace

void registrarComandosTipoVehiculo() {
    registrar(QStringLiteral("tipo-vehiculo"),
              QStringLiteral("CODTIPO --descripcion TEXTO --modo Horas|Cuartos|Minutos "
                             "[--tarifa N] [--tarifa-cuarto N] [--tarifa-2cuarto N] "
                             "[--tarifa-3cuarto N] [--tarifa-minuto N] [--tope-minuto N] "
                             "[--tarifa-dia N] [--cupos N] [--clave-admin CLAVE]"),
              tipoVehiculo);
}

} // namespace est::cli
