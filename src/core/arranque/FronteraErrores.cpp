#include "core/arranque/FronteraErrores.h"

#include "core/comun/Avisos.h"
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
            avisos_.error(e.texto());
        }
    } catch (const std::exception& e) {
        avisos_.error(QString::fromUtf8(e.what()));
    } catch (...) {
        avisos_.error(QStringLiteral("Error inesperado"));
    }
}

void FronteraErrores::conexionPerdida(const db::ErrorBD& error) {
    QString texto = error.texto();
    for (;;) {
        if (!avisos_.confirmar(QStringLiteral("Se perdió la conexión con la base de datos:\n") +
                                   texto +
                                   QStringLiteral("\n\n¿Desea reconectar? Si responde No, el "
                                                  "programa se cerrará."),
                               QStringLiteral("Conexión perdida"))) {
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
