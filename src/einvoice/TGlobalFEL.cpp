#include "einvoice/TGlobalFEL.h"

#include "core/comun/Avisos.h"
#include "core/comun/Bitacora.h"
#include "core/comun/Progreso.h"
#include "core/parametros/TGlobalPar.h"
#include "einvoice/ClienteHttp.h"
#include "einvoice/CodigoQR.h"
#include "einvoice/DocumentoFel.h"
#include "einvoice/Portal.h"
#include "einvoice/ReservaEnvioFel.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QTimer>

namespace est {

namespace {

const QString kEnOtraTerminal =
    QStringLiteral("La Factura se está Enviando desde otra Terminal, Intente más Tarde");
const QString kSinFactura =
    QStringLiteral("NO Existe Factura o Falta Parametrizar Terceros, Ciudad, Zona, Prefijo  ");

// Base64 (RFC 4648) of a file's bytes; empty when it cannot be read.
QString ArchivoABase64(const QString& archivo) {
    QFile f(archivo);
    if (!f.open(QIODevice::ReadOnly)) {
        return {};
    }
    return QString::fromLatin1(f.readAll().toBase64());
}

// GENVIAPDF is one row every terminal writes: when two send at the same moment one of them
// meets an update conflict, which must not cost it its invoice.
void marcarPdfDelServicio(TGlobalPar& global, const QString& valor) {
    try {
        global.ajustes().GrabarVarios(Ajuste::PdfParaServicio, valor);
    } catch (const db::ErrorBD&) {
        // the flag only tells a template that a PDF for the service is being made
    }
}

// Waits keeping the windows painted.
void esperar(int milisegundos) {
    QEventLoop espera;
    QTimer::singleShot(milisegundos, &espera, &QEventLoop::quit);
    espera.exec(QEventLoop::ExcludeUserInputEvents);
}

} // namespace

TGlobalFEL::TGlobalFEL(TGlobalPar& global, report::SalidaInforme& salida, QString carpetaPrograma,
                       QString carpetaTrabajo)
    : global_(global), carpetaTrabajo_(std::move(carpetaTrabajo)),
      visual_(global, salida, std::move(carpetaPrograma)) {
    visual_.fijarGeneradorQR([this](qlonglong hmovid) { return GenerarQRFactura(hmovid); });
}

TGlobalFEL::~TGlobalFEL() = default;

Portal& TGlobalFEL::portal() {
    if (!portal_) {
        portal_ = std::make_unique<Portal>(
            global_, QDir(carpetaTrabajo_).filePath(SecretoPortal::kArchivoLlave));
        portal_->fijarProgreso(progreso_);
    }
    return *portal_;
}

void TGlobalFEL::fijarProgreso(Progreso* progreso) {
    progreso_ = progreso;
    if (portal_) {
        portal_->fijarProgreso(progreso);
    }
}

void TGlobalFEL::jsonVentas(long long hmovid) {
    portal().jsonVentas(hmovid);
}

QString TGlobalFEL::jsonTercero(const QString& cedula) {
    return portal().jsonTercero(cedula);
}

ConfiguracionFel TGlobalFEL::configuracion() const {
    return ConfiguracionFel::leer(global_.ajustes(), carpetaTrabajo_);
}

ClienteHttp& TGlobalFEL::cliente() {
    if (!cliente_) {
        cliente_ = std::make_unique<ClienteHttp>(configuracion());
    } else {
        cliente_->configurar(configuracion());
    }
    return *cliente_;
}

bool TGlobalFEL::mensajesVisibles() const {
    return EnLote.isEmpty() ||
           (EnLote == QLatin1String("S") && MostrarResultado == QLatin1String("S"));
}

std::optional<QJsonObject> TGlobalFEL::DocumentoFel(qlonglong hmovid, const QString& fechaEnvio) {
    auto& avisos = global_.avisos();
    DatosEmisor emisor;
    emisor.resolucion = global_.ajustes().LeerVarios(Ajuste::ResolucionDian).trimmed();
    emisor.moneda = global_.ajustes().LeerVarios(Ajuste::Moneda);
    const QString nit = global_.ajustes().LeerVarios(Ajuste::Nit);
    if (nit.isEmpty()) {
        avisos.advertencia(
            QStringLiteral("Parametrizar el Tercero Empresa, Configuración/General "));
        return std::nullopt;
    }
    emisor.nitEmpresa =
        nit + QLatin1Char('-') + global_.ajustes().LeerVarios(Ajuste::DigitoVerificacion);
    try {
        const auto lineas = LineasFactura(global_, hmovid);
        if (lineas.empty()) {
            avisos.advertencia(kSinFactura);
            return std::nullopt;
        }
        return ConstruirDocumentoFel(lineas, emisor, fechaEnvio);
    } catch (const std::exception& e) {
        avisos.error(QStringLiteral("Inconsistencias al Crear al JSON\r") +
                     QString::fromUtf8(e.what()));
        return std::nullopt;
    }
}

bool TGlobalFEL::GenerarJsonFEL(long long hmovid) {
    auto& avisos = global_.avisos();
    enOtraTerminal_ = false;
    const ConfiguracionFel conf = configuracion();
    // The saved document, the PDF and the QR pictures go to the documents folder.
    global_.sesion().RutaTemporal = conf.carpeta;
    QDir().mkpath(conf.carpeta);
    const QString nit = global_.ajustes().LeerVarios(Ajuste::Nit);
    if (nit.isEmpty()) {
        avisos.advertencia(
            QStringLiteral("Parametrizar el Tercero Empresa, Configuración/General "));
        return false;
    }
    const QString emisor = DividirNit(nit + QLatin1Char('-') +
                                      global_.ajustes().LeerVarios(Ajuste::DigitoVerificacion))
                               .numero;
    // Another terminal, history command or timer run may be sending this invoice right now.
    const ReservaEnvioFel reserva(global_.conexion(), hmovid, inicioSerie_);
    enOtraTerminal_ = !reserva.tomada();
    if (enOtraTerminal_) {
        avisos.advertencia(kEnOtraTerminal);
        return false;
    }
    // An earlier sending of this invoice whose outcome never reached the database: the service
    // is asked first, and the invoice is sent again only when the service does not have it.
    bool aceptada = false;
    if (!resolverIntentoPrevio(hmovid, &aceptada)) {
        if (aceptada && mensajesVisibles()) {
            avisos.informacion(QStringLiteral("Documento Transmitido Con Exito !!! "));
        }
        return aceptada;
    }
    static ProgresoNulo sinProgreso;
    Progreso& progreso = progreso_ ? *progreso_ : sinProgreso;
    std::size_t lineas = 0;
    try {
        lineas = LineasFactura(global_, hmovid).size();
        if (lineas == 0) {
            avisos.advertencia(kSinFactura);
            return false;
        }
    } catch (const std::exception& e) {
        avisos.error(QStringLiteral("Inconsistencias al Crear al JSON\r") +
                     QString::fromUtf8(e.what()));
        return false;
    }
    progreso.mostrar(QStringLiteral("Enviando Facturación Electronica"),
                     QStringLiteral("Un momento por favor..."), int(lineas));
    const std::unique_ptr<Progreso, void (*)(Progreso*)> ocultar(&progreso,
                                                                 [](Progreso* p) { p->ocultar(); });
    const QStringList fecha = GetDateServer();
    if (fecha.value(0) != QLatin1String("TRUE")) {
        return false; // the date request told the operator
    }
    const auto documento = DocumentoFel(hmovid, fecha.value(1));
    if (!documento) {
        return false;
    }
    const QJsonObject factura = documento->value(QStringLiteral("FACTURA")).toObject();
    progreso.mensaje(QStringLiteral("Enviando Factura ") +
                     factura.value(QStringLiteral("NUMFAC")).toString());
    progreso.avanzar();
    const QString resultado = SendJSON(
        QJsonArray{*documento}, *documento, factura.value(QStringLiteral("NUMERO")).toString(),
        factura.value(QStringLiteral("CODPREFIJO")).toString(), emisor, hmovid);
    const bool advertencia = !SuccesSendJson(resultado);
    if (!mensajesVisibles()) {
        return true; // a series reads the stored state afterwards
    }
    if (advertencia) {
        avisos.advertencia(QStringLiteral("Existen Advertencias Revisar Reporte"));
        return false;
    }
    avisos.constancia(QStringLiteral("Documento Transmitido Con Exito !!! "));
    return true;
}

bool TGlobalFEL::Imp_facturaVisual(const QString& hmovid, bool vista, bool pdf) {
    return visual_.Imp_facturaVisual(hmovid, vista, pdf);
}

QString TGlobalFEL::GenerarQRFactura(qlonglong hmovid) {
    const ConfiguracionFel conf = configuracion();
    const TextoQR qr = GenerarTextoQR(global_, hmovid, conf.catalogoDian, cufeProvisional_);
    if (qr.numfac.isEmpty()) {
        return {};
    }
    const QImage imagen = ImagenQR(qr.texto);
    QDir().mkpath(conf.carpeta);
    const QString archivo = conf.carpeta + qr.numfac + QStringLiteral(".bmp");
    if (imagen.isNull() || !imagen.save(archivo, "BMP")) {
        return {};
    }
    return archivo;
}

QString TGlobalFEL::CreaPDF(qlonglong hmovid, const QString& numero, const QString& fechaEnvio,
                            const QString& cufe, const QString& codprefijo, const QString&) {
    const QString carpeta = global_.sesion().RutaTemporal;
    if (carpeta.trimmed().isEmpty() || carpeta == QLatin1String("\\")) {
        global_.avisos().advertencia(
            QStringLiteral("Configurar en Parametros de Usuario la Ruta Archivos Temporales"));
        return {};
    }
    marcarPdfDelServicio(global_, QStringLiteral("S"));
    QString base64;
    const QString archivo = QDir(carpeta).filePath(QStringLiteral("FACTURA-") + codprefijo +
                                                   numero + QStringLiteral(".PDF"));
    try {
        // The report and its QR show the CUFE being requested, given to them directly: the row
        // is not written here. It keeps a CUFE only once the service accepts the invoice, so a
        // process that dies now leaves the invoice pending, not marked as sent.
        struct Provisional {
            TGlobalFEL& fel;
            Provisional(TGlobalFEL& f, const QString& c, const QString& envio) : fel(f) {
                fel.cufeProvisional_ = c;
                fel.visual_.fijarEnvioProvisional(c, envio);
            }
            ~Provisional() {
                fel.cufeProvisional_.clear();
                fel.visual_.fijarEnvioProvisional({}, {});
            }
        } provisional(*this, cufe, fechaEnvio);
        bool hecho = false;
        try {
            hecho = Imp_facturaVisual(QString::number(hmovid), false, true);
        } catch (...) {
            bitacora::excepcion(QStringLiteral("PDF de la factura %1").arg(hmovid),
                                bitacora::Nivel::Error);
            hecho = false;
        }
        if (hecho) {
            base64 = ArchivoABase64(archivo);
            if (base64.isEmpty()) {
                esperar(2000); // the file may still be held by the writer
                base64 = ArchivoABase64(archivo);
            }
            if (base64.isEmpty()) {
                global_.avisos().error(QStringLiteral("No Fue Posible Convertir el PDF en BASE64"));
            }
        }
    } catch (const std::exception&) {
        base64.clear();
    }
    marcarPdfDelServicio(global_, QStringLiteral("N"));
    QFile::remove(archivo);
    return base64;
}

} // namespace est
