#include "einvoice/EnvioPendientes.h"

#include "core/arranque/Senales.h"
#include "core/comun/Avisos.h"
#include "core/comun/Bitacora.h"
#include "core/parametros/TGlobalPar.h"
#include "einvoice/PendientesFel.h"
#include "einvoice/ReservaEnvioFel.h"
#include "einvoice/TGlobalFEL.h"
#include "parking/EnvioElectronico.h"

namespace est {

namespace {

// The series flags are cleared however the series ends.
struct Lote {
    explicit Lote(TGlobalFEL& fel) : fel_(fel) {
        fel_.EnLote = QStringLiteral("S");
        fel_.MostrarResultado = QStringLiteral("N");
    }
    ~Lote() {
        fel_.MostrarResultado = QStringLiteral("N");
        fel_.EnLote.clear();
        fel_.fijarInicioSerie({});
    }
    TGlobalFEL& fel_;
};

bool tieneCufe(TGlobalPar& global, qlonglong hmovid) {
    const auto f = global.conexion().primera(
        QStringLiteral("SELECT CUFE FROM HISTOMOV WHERE HMOVID = ?"), {hmovid});
    return f && !f->texto(0).isEmpty();
}

} // namespace

int EnviarSerie(TGlobalPar& global, TGlobalFEL& fel, const std::vector<qlonglong>& facturas) {
    const Lote lote(fel);
    int intentadas = 0;
    for (std::size_t i = 0; i < facturas.size() && senales::recibida() == 0; ++i) {
        if (i + 1 == facturas.size()) {
            fel.MostrarResultado = QStringLiteral("S");
        }
        ++intentadas;
        bool enviada = false;
        try {
            enviada = fel.GenerarJsonFEL(facturas[i]);
        } catch (...) {
            // The series stops here; the operator learns why, and the invoice stays pending.
            const QString causa =
                bitacora::excepcion(QStringLiteral("Envío en serie, factura %1").arg(facturas[i]),
                                    bitacora::Nivel::Error);
            global.avisos().error(
                QStringLiteral("El envío se detuvo: no se pudo preparar una factura (%1).")
                    .arg(causa));
            enviada = false;
        }
        if (!enviada) {
            break;
        }
        try {
            // A refused invoice is no sale yet: the portal gets it once DIAN accepts it.
            if (tieneCufe(global, facturas[i])) {
                ReportarVentaAlPortal(global, fel, facturas[i]);
            }
        } catch (...) {
            // the invoice is sent; its sale can be recorded from the history window
            bitacora::excepcion(QStringLiteral("Venta %1 al portal").arg(facturas[i]));
        }
    }
    return intentadas;
}

QString TextoResultado(EnvioPendiente::Resultado r) {
    switch (r) {
    case EnvioPendiente::Resultado::Enviada:
        return QStringLiteral("ENVIADA");
    case EnvioPendiente::Resultado::Rechazada:
        return QStringLiteral("RECHAZADA");
    case EnvioPendiente::Resultado::EnOtraTerminal:
        return QStringLiteral("EN OTRA TERMINAL");
    case EnvioPendiente::Resultado::YaEnviada:
        return QStringLiteral("YA ENVIADA");
    case EnvioPendiente::Resultado::Pendiente:
        break;
    }
    return QStringLiteral("PENDIENTE");
}

std::vector<EnvioPendiente>
EnviarPendientes(TGlobalPar& global, TGlobalFEL& fel, std::optional<QDate> desde,
                 std::optional<QDate> hasta, const std::function<QString()>& ultimoAviso,
                 const std::function<void(const EnvioPendiente&)>& alEnviar) {
    const std::vector<qlonglong> facturas = PendientesDelPrefijo(global, desde, hasta);
    const Lote lote(fel);
    fel.fijarInicioSerie(HoraServidor(global.conexion()));
    std::vector<EnvioPendiente> resultados;
    for (const qlonglong id : facturas) {
        if (senales::recibida() != 0) {
            break; // asked to end: the invoices not begun stay pending for the next run
        }
        EnvioPendiente e;
        e.hmovid = id;
        const QString antes = ultimoAviso ? ultimoAviso() : QString();
        bool enviada = false;
        try {
            enviada = fel.GenerarJsonFEL(id);
        } catch (const std::exception& ex) {
            e.mensaje = QString::fromUtf8(ex.what());
        }
        const auto f = global.conexion().primera(
            QStringLiteral("SELECT CODPREFIJO, CONS, CUFE, ESTADODIAN, MENSAJEFE FROM HISTOMOV "
                           "WHERE HMOVID = ?"),
            {id});
        if (!f) {
            continue; // deleted meanwhile
        }
        e.factura = f->texto(0) + QLatin1Char('-') + f->texto(1);
        const QString aviso = ultimoAviso ? ultimoAviso() : QString();
        const bool avisoNuevo = aviso != antes && !aviso.isEmpty();
        if (fel.enOtraTerminal()) {
            e.resultado = EnvioPendiente::Resultado::EnOtraTerminal;
        } else if (!f->texto(2).isEmpty()) {
            e.resultado =
                enviada ? EnvioPendiente::Resultado::Enviada : EnvioPendiente::Resultado::YaEnviada;
            e.mensaje = f->texto(4);
        } else if (enviada && !f->texto(3).isEmpty()) {
            e.resultado = EnvioPendiente::Resultado::Rechazada;
            e.mensaje = f->texto(4);
        } else {
            e.resultado = EnvioPendiente::Resultado::Pendiente;
            if (e.mensaje.isEmpty()) {
                e.mensaje = avisoNuevo ? aviso : f->texto(4);
            }
        }
        if (e.resultado == EnvioPendiente::Resultado::Enviada) {
            try {
                ReportarVentaAlPortal(global, fel, id);
            } catch (...) {
                // recorded from the history window later
                bitacora::excepcion(QStringLiteral("Venta %1 al portal").arg(id));
            }
        }
        if (alEnviar) {
            alEnviar(e);
        }
        resultados.push_back(e);
    }
    return resultados;
}

} // namespace est
