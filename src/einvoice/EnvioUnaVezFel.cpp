// Each invoice reaches the invoicing service once: the attempt on record before the request,
// the verdict stored with the attempt closed, and an unknown outcome asked about before any
// resend.
#include "core/comun/Avisos.h"
#include "core/parametros/TGlobalPar.h"
#include "einvoice/IntentoEnvioFel.h"
#include "einvoice/TGlobalFEL.h"

namespace est {

namespace {

QVariant textoONulo(const QString& texto) {
    return texto.isEmpty() ? QVariant() : QVariant(texto);
}

const QString kConsultaSinRespuesta =
    QStringLiteral("No se pudo consultar al servicio de facturación el estado de un envío "
                   "anterior de esta factura: queda pendiente y no se envía de nuevo hasta saber "
                   "si fue recibida.");

} // namespace

bool TGlobalFEL::guardarVeredicto(qlonglong hmovid, const VeredictoFel& v) {
    auto& avisos = global_.avisos();
    try {
        auto t = global_.conexion().iniciar();
        if (v.tipo == VeredictoFel::Tipo::Desconocida) {
            t.ejecutar(QStringLiteral("UPDATE HISTOMOV SET MENSAJEFE = ? WHERE HMOVID = ?"),
                       {v.contenido, hmovid});
        } else {
            t.ejecutar(
                QStringLiteral("UPDATE HISTOMOV SET ESTADODIAN = ?, MENSAJEFE = ?, CUFE = ?, "
                               "FECHAHORAENVIO = ? WHERE HMOVID = ?"),
                {v.estado, v.contenido, textoONulo(v.cufe), textoONulo(v.fecha), hmovid});
            intento_fel::cerrar(t, hmovid);
        }
        t.confirmar();
    } catch (const db::ErrorBD& e) {
        if (e.texto().toUpper().contains(QLatin1String("IDXCUFE"))) {
            avisos.error(QStringLiteral("El CUFE a Actualizar ya Existe."));
        } else {
            avisos.error(QStringLiteral("Inconsistencias al Actulizar Response del Webservice\r") +
                         e.texto());
        }
        return false;
    }
    if (v.tipo == VeredictoFel::Tipo::Desconocida) {
        avisos.advertencia(v.contenido);
    }
    return true;
}

void TGlobalFEL::olvidarIntento(qlonglong hmovid) {
    try {
        auto t = global_.conexion().iniciar();
        intento_fel::cerrar(t, hmovid);
        t.confirmar();
    } catch (const db::ErrorBD&) {
        // the next sending asks the service first, which costs one query
    }
}

bool TGlobalFEL::resolverIntentoPrevio(qlonglong hmovid, bool* aceptada) {
    *aceptada = false;
    if (!intento_fel::hay(global_.conexion(), hmovid)) {
        return true;
    }
    const db::Filas filas = facturasAConsultar(QString::number(hmovid));
    if (filas.empty()) {
        return true; // no invoice to ask about: the sending reports it
    }
    VeredictoFel v = veredictoConsulta(consultarEstado(filas.front(), nitEmpresa()));
    if (v.tipo == VeredictoFel::Tipo::NoLaConoce) {
        olvidarIntento(hmovid);
        return true;
    }
    if (v.tipo == VeredictoFel::Tipo::Desconocida && v.estado.isEmpty()) {
        v.contenido = kConsultaSinRespuesta;
    }
    if (!guardarVeredicto(hmovid, v)) {
        return false;
    }
    *aceptada = v.tipo == VeredictoFel::Tipo::Aceptada;
    return v.tipo == VeredictoFel::Tipo::Rechazada;
}

} // namespace est
