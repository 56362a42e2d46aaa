#include "core/arranque/FronteraErrores.h"

#include "core/comun/Avisos.h"
#include "core/comun/Bitacora.h"
#include "core/db/ErrorBD.h"

#include <QDebug>
#include <ibase.h>

namespace est {

bool esConexionPerdida(const db::ErrorBD& error) {
    for (long codigo :
         {isc_network_error, isc_net_read_err, isc_net_write_err, isc_conn_lost,
          isc_lost_db_connection, isc_shutdown, isc_att_shutdown, isc_bad_db_handle}) {
        if (error.contiene(codigo)) {
            return true;
        }
    }
    return false;
}

QString textoParaOperador(const db::ErrorBD& error) {
    QString frase;
    if (esConexionPerdida(error)) {
        frase = QStringLiteral("Se perdió la conexión con la base de datos.");
    } else if (error.esConflicto()) {
        frase = QStringLiteral("Otra terminal está modificando los mismos datos; intente de "
                               "nuevo en un momento.");
    } else if (error.esLlaveDuplicada()) {
        frase = QStringLiteral("Ya existe un registro con los mismos datos; no se grabó.");
    } else if (error.esLlaveForanea()) {
        frase = QStringLiteral("El registro está relacionado con otros datos; no se grabó.");
    } else {
        frase = QStringLiteral("La base de datos no pudo completar la operación.");
    }
    return frase + QStringLiteral("\n\nDetalle del motor de base de datos:\n") + error.texto();
}

void avisarErrorBD(Avisos& avisos, const db::ErrorBD& error) {
    if (esConexionPerdida(error)) {
        throw error;
    }
    avisos.error(textoParaOperador(error));
}

void FronteraErrores::atender(const std::exception_ptr& error) {
    if (atendiendo_) {
        qWarning("Error mientras se atendía otro; no se muestra de nuevo");
        return;
    }
    atendiendo_ = true;
    struct Fin {
        bool& bandera;
        ~Fin() { bandera = false; }
    } fin{atendiendo_};
    try {
        std::rethrow_exception(error);
    } catch (const db::ErrorBD& e) {
        if (esConexionPerdida(e) && reconectar_) {
            conexionPerdida(e);
        } else {
            avisos_.error(textoParaOperador(e));
        }
    } catch (const std::exception& e) {
        avisos_.error(QString::fromUtf8(e.what()));
    } catch (...) {
        bitacora::excepcion(QStringLiteral("Error inesperado en una ventana"),
                            bitacora::Nivel::Error);
        avisos_.error(QStringLiteral("Error inesperado"));
    }
}

void FronteraErrores::conexionPerdida(const db::ErrorBD& error) {
    QString texto = error.texto();
    for (;;) {
        if (!avisos_.elegir(
                QStringLiteral("Se perdió la conexión con la base de datos: el servidor no "
                               "responde, la red se cortó o un administrador cerró la sesión de "
                               "esta terminal. Lo que no alcanzó a grabarse no quedó grabado.\n\n"
                               "Puede reconectar cuando el servidor responda de nuevo.\n\n"
                               "Detalle del motor de base de datos:\n") +
                    texto,
                QStringLiteral("Conexión perdida"), QStringLiteral("&Reconectar"),
                QStringLiteral("&Cerrar el programa"))) {
            if (cerrar_) {
                cerrar_();
            }
            return;
        }
        if (reconectar_(texto)) {
            return;
        }
    }
}

} // namespace est
