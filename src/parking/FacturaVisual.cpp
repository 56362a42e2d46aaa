#include "parking/FacturaVisual.h"

#include "core/comun/Avisos.h"
#include "core/comun/CodigoVerificacion.h"
#include "core/comun/Lib.h"
#include "core/comun/Reloj.h"
#include "core/db/Conexion.h"
#include "core/parametros/TGlobalPar.h"
#include "parking/VariablesEmpresa.h"
#include "report/Informe.h"
#include "report/SalidaInforme.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace est {

namespace {
// Columns shared by the three kinds of invoice line. A walk-in vehicle has no owner (and an
// old one may have no brand): its invoice lines are printed all the same.
const QString kComunes = QStringLiteral(
    "H.HMOVID, H.CODPREFIJO, H.CONS, T.DESCRIP AS TIPO, V.PLACA, H.FECHAINI, H.FECHAFIN, "
    "H.HORAINI, H.HORAFIN, H.FECHAHORAENVIO, H.CUFE, H.CAJEROID, H.VERIFI, V.LINEA, V.MODELO, "
    "TER.CEDULA, TER.NOMBRE, M.DESCRIP, T.TIPOFACT, H.EFECTIVO, H.CAMBIO, ");
const QString kOrigen = QStringLiteral(
    " FROM HISTOMOV H JOIN VEHICULO V ON H.VEHID = V.VEHID "
    "LEFT JOIN TERCEROS TER ON V.TERID = TER.TERID JOIN TIPOVEHI T ON V.TIPVEHID = T.TIPVEHID "
    "LEFT JOIN MARCA M ON V.MARCAID = M.MARCAID WHERE H.HMOVID = ? AND ");
// SUBTOTALDET and IVADET are per unit (an hour of a stay); TOTALDET and IVATOTALDET are the
// line's amounts, what a template adds up.
const QString kComunesFinal =
    QStringLiteral(", H.PORCIVA, %1 AS SUBTOTALDET, %2 AS IVADET, H.DESCU, H.TIPO AS TIPOHIST, "
                   "(%1) * (%3) AS TOTALDET, (%2) * (%3) AS IVATOTALDET");
} // namespace

QString FacturaVisual::plantillaPara(const QString& manejaFel, const QString& tipohist) {
    if (manejaFel != QLatin1String("S")) {
        return QStringLiteral("RepFE_TiqueSalidaPOS.fr3");
    }
    return tipohist == QLatin1String("S") ? QStringLiteral("RepFE_FacturaMensualFEL.fr3")
                                          : QStringLiteral("RepFE_TiqueSalidaFEL.fr3");
}

report::ConjuntoDatos FacturaVisual::consultaGeneral(TGlobalPar& global, qlonglong hmovid) {
    // A null TIPO counts as a daily invoice.
    const QString diaria = QStringLiteral("COALESCE(H.TIPO, '') <> 'S'");
    const QString servicio =
        QStringLiteral("SELECT ") + kComunes +
        QStringLiteral("CAST('ES001' AS VARCHAR(5)) AS CODIGO, "
                       "CAST('SERVICIO ESTACIONADERO' AS VARCHAR(30)) AS NOMBREART, "
                       "CAST(CASE WHEN H.TIPO = 'S' THEN H.TOTAL ELSE H.VRTARIFA END "
                       "AS DOUBLE PRECISION) AS VALOR, "
                       "CASE WHEN H.TIPO = 'S' THEN 1 ELSE H.HORAS END AS CANTIDAD") +
        kComunesFinal.arg(
            QStringLiteral("CAST(CASE WHEN H.TIPO = 'S' THEN H.SUBTOTAL ELSE H.SUBTOTALART END "
                           "AS DOUBLE PRECISION)"),
            QStringLiteral("CAST(CASE WHEN H.TIPO = 'S' THEN H.IVA ELSE H.IVAART END "
                           "AS DOUBLE PRECISION)"),
            QStringLiteral("CASE WHEN H.TIPO = 'S' THEN 1 ELSE H.HORAS END")) +
        kOrigen +
        QStringLiteral("(H.TIPO = 'S' OR (H.SUBTOTALART > 0 AND H.HORAS > 0 AND %1))").arg(diaria);
    const auto linea = [&](const char* codigo, const char* nombre, const char* valor,
                           const char* subtotal, const char* iva) {
        return QStringLiteral("SELECT ") + kComunes +
               QStringLiteral("CAST('%1' AS VARCHAR(5)), CAST('%2' AS VARCHAR(30)), "
                              "CAST(H.%3 AS DOUBLE PRECISION), 1")
                   .arg(QLatin1String(codigo), QLatin1String(nombre), QLatin1String(valor)) +
               kComunesFinal.arg(
                   QStringLiteral("CAST(H.%1 AS DOUBLE PRECISION)").arg(QLatin1String(subtotal)),
                   QStringLiteral("CAST(H.%1 AS DOUBLE PRECISION)").arg(QLatin1String(iva)),
                   QStringLiteral("1")) +
               kOrigen + QStringLiteral("H.%1 > 0 AND %2").arg(QLatin1String(valor), diaria);
    };
    const QString sql =
        servicio + QStringLiteral(" UNION ALL ") +
        linea("ES003", "RECARGO", "RECARGO", "SUBTOTALREC", "IVAREC") +
        QStringLiteral(" UNION ALL ") +
        linea("ES002", "SERVICIO ADICIONAL", "TOTADICIONAL", "SUBTOTALADI", "IVAADI");
    return report::ConjuntoDatos::desdeFilas(
        global.conexion().consultar(sql, {hmovid, hmovid, hmovid}));
}

QString FacturaVisual::rutaPdf(const QString& prefijo, const QString& numero) const {
    const QString carpeta = global_.sesion().RutaTemporal;
    if (carpeta.trimmed().isEmpty() || carpeta == QLatin1String("\\")) {
        return {};
    }
    return QDir(carpeta).filePath(QStringLiteral("FACTURA-") + prefijo + numero +
                                  QStringLiteral(".PDF"));
}

bool FacturaVisual::Imp_facturaVisual(const QString& hmovid, bool vista, bool pdf) {
    general_ = consultaGeneral(global_, hmovid.trimmed().toLongLong());
    if (!cufeProvisional_.isEmpty()) {
        // Every line: a band printed after the detail reads the last one.
        for (int i = 0; i < general_.filas(); ++i) {
            general_.fijar(i, QStringLiteral("CUFE"), cufeProvisional_);
            general_.fijar(i, QStringLiteral("FECHAHORAENVIO"), envioProvisional_);
        }
    }
    importes_ = {};
    // The PDF is named after the invoice row itself, whatever its lines hold.
    QString prefijo, numero;
    if (const auto fila = global_.conexion().primera(
            QStringLiteral("SELECT TIPO, HORAS, SUBTOTALART, IVAART, SUBTOTALADI, IVAADI, "
                           "SUBTOTALREC, IVAREC, SUBTOTAL, IVA, TOTAL, DESCU, CODPREFIJO, CONS "
                           "FROM HISTOMOV WHERE HMOVID = ?"),
            {hmovid.trimmed().toLongLong()})) {
        importes_ = importesFactura(*fila);
        prefijo = fila->texto(QStringLiteral("CODPREFIJO"));
        numero = fila->texto(QStringLiteral("CONS"));
    }
    nomcaj_.clear();
    archivoQR_.clear();
    const QString cajero = general_.valor(0, QStringLiteral("CAJEROID")).toString();
    // No QR for an invoice without cashier: its report shows neither.
    if (!cajero.isEmpty() && generadorQR_) {
        archivoQR_ = generadorQR_(general_.valor(0, QStringLiteral("HMOVID")).toLongLong());
    }
    // The QR picture is read into the page when the page is laid out: it is removed once this
    // invoice is shown, printed or exported, so one picture per invoice does not pile up.
    struct BorrarQR {
        QString& archivo;
        ~BorrarQR() {
            if (!archivo.isEmpty()) {
                QFile::remove(archivo);
            }
        }
    } borrarQR{archivoQR_};
    if (!cajero.isEmpty()) {
        if (const auto c = global_.conexion().primera(
                QStringLiteral("SELECT CODIGO, NOMBRE FROM CAJERO WHERE CAJEROID = ?"),
                {cajero.toLongLong()})) {
            nomcaj_ = c->texto(0) + QLatin1Char(' ') + c->texto(1);
        }
    }
    const QString archivo = plantillaPara(global_.ajustes().LeerVarios(Ajuste::ManejaFel),
                                          general_.valor(0, QStringLiteral("TIPOHIST")).toString());
    report::Informe informe;
    if (!informe.cargar(carpetaPrograma_, archivo, global_.avisos())) {
        return false;
    }
    informe.titulo(QStringLiteral("Tique Factura - ") + archivo);
    informe.datos(QStringLiteral("Datos"), general_);
    informe.variables([this](const QString& n) { return ReportGetValue(n); });
    informe.momento(global_.reloj().ahora());
    if (vista) {
        salida_.vistaPrevia(informe.preparar());
        return true;
    }
    if (pdf) {
        const QString ruta = rutaPdf(prefijo, numero);
        if (ruta.isEmpty()) {
            global_.avisos().advertencia(
                QStringLiteral("Configurar en Parametros de Usuario la Ruta Archivos Temporales"));
            return false;
        }
        return informe.exportarPdf(ruta);
    }
    return salida_.imprimir(informe.preparar(), false);
}

QVariant FacturaVisual::ReportGetValue(const QString& nombre) const {
    if (QVariant v = variableEmpresa(global_.ajustes(), nombre); v.isValid()) {
        return v;
    }
    const QString n = nombre.toLower();
    const QString envio = general_.valor(0, QStringLiteral("FECHAHORAENVIO")).toString();
    if (n == QLatin1String("numtique")) {
        // The stored ticket code is the one printed at the entry; rebuilding it from HORAINI
        // (hours and minutes only) would lose its seconds. Rebuilt only for rows without one.
        if (const QString verifi = general_.valor(0, QStringLiteral("VERIFI")).toString();
            !verifi.isEmpty()) {
            return verifi;
        }
        return CodigoVerificacionCajero(global_.conexion(),
                                        general_.valor(0, QStringLiteral("FECHAINI")).toDate(),
                                        general_.valor(0, QStringLiteral("CAJEROID")).toString(),
                                        general_.valor(0, QStringLiteral("HORAINI")).toString());
    }
    if (n == QLatin1String("nomcaj")) {
        return nomcaj_;
    }
    // The invoice's figures as the electronic document and the QR state them.
    if (n == QLatin1String("vbasefactura")) {
        return importes_.base.aDouble();
    }
    if (n == QLatin1String("vivafactura")) {
        return importes_.iva.aDouble();
    }
    if (n == QLatin1String("vdescuentofactura")) {
        return importes_.descuento.aDouble();
    }
    if (n == QLatin1String("vtotalfactura")) {
        return importes_.total.aDouble();
    }
    // The cash received and the change as the payment recorded them (0 on older invoices).
    if (n == QLatin1String("vpagado")) {
        return general_.valor(0, QStringLiteral("EFECTIVO")).toDouble();
    }
    if (n == QLatin1String("vcambio")) {
        return general_.valor(0, QStringLiteral("CAMBIO")).toDouble();
    }
    if (n == QLatin1String("dscto") || n == QLatin1String("vvrseradi")) {
        return 0;
    }
    if (n == QLatin1String("vminutos")) {
        // A stay billed by the minute: the minutes charged at the rate and the rate (the
        // parking line is the first row when it has minutes).
        const bool porMinuto =
            general_.valor(0, QStringLiteral("TIPOFACT")).toString().trimmed().toUpper() ==
                QLatin1String("MINUTOS") &&
            general_.valor(0, QStringLiteral("CODIGO")).toString() == QLatin1String("ES001");
        if (!porMinuto ||
            general_.valor(0, QStringLiteral("TIPOHIST")).toString() == QLatin1String("S")) {
            return QString();
        }
        return QStringLiteral("Minutos: ") +
               general_.valor(0, QStringLiteral("CANTIDAD")).toString() + QStringLiteral(" x ") +
               lib::Pesos(general_.valor(0, QStringLiteral("VALOR")).toDouble()) +
               QStringLiteral(" por minuto");
    }
    if (n == QLatin1String("vnomimageqr")) {
        return QFileInfo(archivoQR_).completeBaseName(); // NUMFAC, empty without a QR
    }
    if (n == QLatin1String("varchivoqr")) {
        return archivoQR_;
    }
    if (n == QLatin1String("vfechaenvio") && !envio.isEmpty()) {
        return envio.mid(8, 2) + QLatin1Char('/') + envio.mid(5, 2) + QLatin1Char('/') +
               envio.mid(0, 4);
    }
    if (n == QLatin1String("vhoraenvio") && !envio.isEmpty()) {
        return lib::Hora12(envio.mid(11, 9));
    }
    return {}; // fechainifact, horainifact, fechafinfact, horafinfact and unknown names
}

bool ReimprimirFactura(TGlobalPar& global, FacturaVisual& factura, const QVariant& hmovid) {
    if (hmovid.toString().trimmed().isEmpty()) {
        return false;
    }
    const bool directa = global.ajustes().get(Ajuste::ImpresionDirecta);
    return factura.Imp_facturaVisual(hmovid.toString(), !directa, false);
}

} // namespace est
