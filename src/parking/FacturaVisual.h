#pragma once

#include "parking/ImportesFactura.h"
#include "report/ConjuntoDatos.h"

#include <QString>
#include <QVariant>
#include <functional>
#include <optional>

namespace est {

class TGlobalPar;
namespace report {
class SalidaInforme;
}

// The graphic invoice of a stored invoice (a HISTOMOV row): one dataset row per invoice line
// (service, surcharge, additional service), published as "Datos", with the invoicing cashier.
class FacturaVisual {
public:
    FacturaVisual(TGlobalPar& global, report::SalidaInforme& salida, QString carpetaPrograma)
        : global_(global), salida_(salida), carpetaPrograma_(std::move(carpetaPrograma)) {}

    // vista: preview; otherwise pdf: the file FACTURA-<prefix><number>.PDF in the user folder;
    // otherwise printed without a dialog. False when nothing was produced.
    bool Imp_facturaVisual(const QString& hmovid, bool vista, bool pdf);

    // "RepFE_TiqueSalidaPOS.fr3" unless electronic invoicing is on (GMANEJAFEL "S"); then the
    // electronic layout of a daily or of a monthly invoice (tipohist "S").
    static QString plantillaPara(const QString& manejaFel, const QString& tipohist);
    static report::ConjuntoDatos consultaGeneral(TGlobalPar& global, qlonglong hmovid);
    // The PDF's path, empty when no user folder is configured.
    QString rutaPdf(const QString& prefijo, const QString& numero) const;

    QVariant ReportGetValue(const QString& nombre) const;

    // Makes the QR picture of an invoice and answers its file; empty when none was made.
    using GeneradorQR = std::function<QString(qlonglong hmovid)>;
    // Electronic invoices carry the DIAN QR: once set, every invoice with a cashier gets it
    // before its report is prepared ("vNomImageQR" its name, "vArchivoQR" its file).
    void fijarGeneradorQR(GeneradorQR generador) { generadorQR_ = std::move(generador); }

    // The PDF that travels with a sending shows the CUFE being requested and the sending time,
    // which the row does not hold yet (it keeps a CUFE only once the invoice is accepted).
    // Empty texts: the row's own values again.
    void fijarEnvioProvisional(const QString& cufe, const QString& fechaEnvio) {
        cufeProvisional_ = cufe;
        envioProvisional_ = fechaEnvio;
    }

private:
    TGlobalPar& global_;
    report::SalidaInforme& salida_;
    QString carpetaPrograma_;
    report::ConjuntoDatos general_;
    ImportesFactura importes_;
    QString nomcaj_;
    GeneradorQR generadorQR_;
    QString archivoQR_;
    QString cufeProvisional_;
    QString envioProvisional_;
};

// "Reimprimir Factura" of the history: the visual invoice of a row, previewed unless
// GIMPDIRECTA is "S" (then printed without a dialog). Nothing when the row has no HMOVID.
bool ReimprimirFactura(TGlobalPar& global, FacturaVisual& factura, const QVariant& hmovid);

} // namespace est
