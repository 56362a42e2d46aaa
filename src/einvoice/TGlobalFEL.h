#pragma once

#include "core/db/Fila.h"
#include "einvoice/ClienteHttp.h"
#include "einvoice/ConfiguracionFel.h"
#include "einvoice/VeredictoFel.h"
#include "parking/EnvioElectronico.h"
#include "parking/FacturaVisual.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QStringList>
#include <QVariant>
#include <memory>

namespace est {

class TGlobalPar;
class Portal;
class Progreso;
namespace report {
class SalidaInforme;
}

// The electronic-invoicing module: the document of an invoice, its sending through the
// invoicing service, the refresh of its DIAN state, and the graphic invoice with its QR.
class TGlobalFEL final : public FacturaElectronica {
public:
    // `carpetaPrograma` holds the templates; `carpetaTrabajo` is the installation's folder,
    // whose "tempo" sub-folder takes the documents when GRUTAFEL is not set.
    TGlobalFEL(TGlobalPar& global, report::SalidaInforme& salida, QString carpetaPrograma,
               QString carpetaTrabajo);
    ~TGlobalFEL() override;

    // Builds and sends the invoice `hmovid`; true when it was sent and, when the outcome is
    // shown, accepted. An id of 0 (an empty list) finds no invoice and sends nothing.
    bool GenerarJsonFEL(long long hmovid) override;
    // The sale of `hmovid` to the business portal (Portal::jsonVentas).
    void jsonVentas(long long hmovid) override;
    // The customer CEDULA to the business portal (Portal::jsonTercero); the decoded reply.
    QString jsonTercero(const QString& cedula);
    Portal& portal();
    // The progress window of the sendings; none by default.
    void fijarProgreso(Progreso* progreso);
    // Server time when the running series began (HoraServidor); null outside a series.
    void fijarInicioSerie(const QVariant& inicio) { inicioSerie_ = inicio; }
    // The last GenerarJsonFEL found the invoice being sent by another attachment.
    bool enOtraTerminal() const { return enOtraTerminal_; }

    // The document of `hmovid` as it would be sent, with the given sending time and without
    // CUFE and PDF; nullopt (with the operator told why) when there is none.
    std::optional<QJsonObject> DocumentoFel(qlonglong hmovid, const QString& fechaEnvio);

    // {"TRUE", date} or {"FALSE", ""}.
    QStringList GetDateServer();
    QString GetCUFE(const QJsonArray& arreglo);
    QString GetPDF(const QJsonObject& documento, qlonglong hmovid);
    QString SendJSON(QJsonArray arreglo, QJsonObject documento, const QString& numero,
                     const QString& prefijo, const QString& emisor, qlonglong hmovid);
    // Empty `hmovid`: every invoice.
    QString ActualizaFELKRVVP(const QString& hmovid);
    QString CreaPDF(qlonglong hmovid, const QString& numero, const QString& fechaEnvio,
                    const QString& cufe, const QString& codprefijo, const QString& tipofel);
    bool Imp_facturaVisual(const QString& hmovid, bool vista, bool pdf);
    // The graphic invoice with the DIAN QR, as the billing prints it (the history's reprint).
    FacturaVisual& facturaVisual() { return visual_; }
    // The QR picture of the invoice, saved in the documents folder; its path, or empty.
    QString GenerarQRFactura(qlonglong hmovid);

    static QString GetValue(const QByteArray& json, const QString& clave, const QString& actual);
    static bool SuccesSendJson(const QString& resultado);
    static QString ContenidoSendJson(const QString& resultado);

    ConfiguracionFel configuracion() const;
    // The outcome text of the last SendJSON.
    const QString& ultimoResultado() const { return ultimoResultado_; }

    QString EnLote;           // "S" while a series is being sent
    QString MostrarResultado; // "S": show this invoice's outcome inside a series

private:
    ClienteHttp& cliente();
    bool mensajesVisibles() const;
    QString nitEmpresa() const;
    // The rows the status query reads (every invoice when `hmovid` is empty).
    db::Filas facturasAConsultar(const QString& hmovid);
    // "/FEL/UpdateFEL" for one row of facturasAConsultar.
    RespuestaHttp consultarEstado(const db::Fila& factura, const QString& nit);

    // Sending once (EnvioUnaVezFel.cpp). A sending whose outcome is unknown is settled by
    // asking the service: true when the invoice may be sent now (the service does not have it,
    // or refused it); false when it is accepted (`aceptada`) or still unknown, stored either way.
    bool resolverIntentoPrevio(qlonglong hmovid, bool* aceptada);
    // Stores a verdict: a known one with the attempt closed in the same transaction, an unknown
    // one as the message only (the attempt stays). False, with the operator told, when the row
    // could not be written.
    bool guardarVeredicto(qlonglong hmovid, const VeredictoFel& veredicto);
    // The request never left: there is nothing to ask the service about.
    void olvidarIntento(qlonglong hmovid);

    TGlobalPar& global_;
    QString carpetaTrabajo_;
    FacturaVisual visual_;
    QString cufeProvisional_; // the CUFE the PDF of a sending shows (never stored by it)
    std::unique_ptr<ClienteHttp> cliente_;
    QString ultimoResultado_;
    std::unique_ptr<Portal> portal_;
    Progreso* progreso_ = nullptr;
    QVariant inicioSerie_;
    bool enOtraTerminal_ = false;
};

// The start-up request that wakes the invoicing service (an empty "/FEL/UpdateFEL"); its
// reply and every failure are ignored. Nothing is sent when no address is configured.
void CalentarServicioFel(const ConfiguracionFel& configuracion);

} // namespace est
