#include "einvoice/CodigoQR.h"

#include "core/comun/Lib.h"
#include "core/parametros/TGlobalPar.h"
#include "einvoice/DocumentoFel.h"
#include "parking/ImportesFactura.h"

#include <QPainter>
#include <memory>
#include <qrencode.h>

namespace est {

TextoQR GenerarTextoQR(TGlobalPar& global, qlonglong hmovid, const QString& catalogoDian,
                       const QString& cufeProvisional) {
    const auto fila = global.conexion().primera(
        QStringLiteral(
            "SELECT TER.CEDULA, H.CODPREFIJO, H.CONS, H.FECHAFIN, H.HORAFIN, H.TIPO, "
            "H.HORAS, H.SUBTOTALART, H.IVAART, H.SUBTOTALADI, H.IVAADI, H.SUBTOTALREC, "
            "H.IVAREC, H.SUBTOTAL, H.IVA, H.TOTAL, H.DESCU, H.CUFE, H.FECHAPAGO FROM HISTOMOV H "
            "JOIN VEHICULO V ON H.VEHID = V.VEHID "
            "JOIN TERCEROS TER ON V.TERID = TER.TERID WHERE H.HMOVID = ?"),
        {hmovid});
    if (!fila) {
        return {};
    }
    const auto dinero = [](double v) {
        return lib::FormatearNumero(centavos(v), QStringLiteral("###########0.00"));
    };
    // The figures of the electronic document: the lines' base and VAT (the rounding of the
    // total carried in the VAT), and the payable total, after the discount, as charged. The
    // withholdings of this format are always zero.
    const ImportesFactura importes = importesFactura(*fila);
    const double valFac = importes.base.aDouble();
    const double valIva = importes.iva.aDouble();
    const double total = importes.total.aDouble();
    const QString cufe =
        cufeProvisional.isEmpty() ? fila->texto(QStringLiteral("CUFE")) : cufeProvisional;
    // The invoice's date as the electronic document states it: a monthly payment's is the day
    // it was paid (FECHAFIN holds the end of the instalment paid).
    const bool mensual = fila->texto(QStringLiteral("TIPO")) == QLatin1String("S");
    const QDateTime fin =
        fila->fecha(mensual ? QStringLiteral("FECHAPAGO") : QStringLiteral("FECHAFIN"));

    TextoQR qr;
    qr.numfac =
        (fila->texto(QStringLiteral("CODPREFIJO")) + fila->texto(QStringLiteral("CONS"))).trimmed();
    const QString fin2 = QStringLiteral("\r\n");
    qr.texto = QStringLiteral("NumFac: ") + qr.numfac + fin2 + QStringLiteral("FecFac: ") +
               (fin.isValid() ? fin.date().toString(QStringLiteral("yyyy-MM-dd")) : QString()) +
               fin2 + QStringLiteral("HorFac: ") + fila->texto(QStringLiteral("HORAFIN")) +
               QStringLiteral(":00-05:00") + fin2 + QStringLiteral("NitFac: ") +
               DividirNit(global.ajustes().LeerVarios(Ajuste::Nit)).numero + fin2 +
               QStringLiteral("DocAdq: ") +
               DividirNit(fila->texto(QStringLiteral("CEDULA"))).numero + fin2 +
               QStringLiteral("ValFac: ") + dinero(valFac) + fin2 + QStringLiteral("ValIva: ") +
               dinero(valIva) + fin2 + QStringLiteral("ValOtroIm: 0.00") + fin2 +
               QStringLiteral("ValToIFac: ") + dinero(total) + fin2 + QStringLiteral("CUFE: ") +
               cufe + fin2 + catalogoDian + QStringLiteral("document/searchqr?documentkey=") + cufe;
    return qr;
}

namespace {

struct LiberarQR {
    void operator()(QRcode* c) const { QRcode_free(c); }
};
using CodigoPtr = std::unique_ptr<QRcode, LiberarQR>;

CodigoPtr codificar(const QByteArray& datos, int version, QRecLevel nivel) {
    return CodigoPtr(QRcode_encodeString8bit(datos.constData(), version, nivel));
}

} // namespace

QImage ImagenQR(const QString& texto, int pixeles) {
    const QByteArray datos = texto.toUtf8();
    CodigoPtr codigo = codificar(datos, 0, QR_ECLEVEL_L);
    if (!codigo) {
        return {};
    }
    // A higher correction level is taken while the symbol keeps its size.
    for (QRecLevel nivel : {QR_ECLEVEL_M, QR_ECLEVEL_Q, QR_ECLEVEL_H}) {
        CodigoPtr mejor = codificar(datos, codigo->version, nivel);
        if (!mejor || mejor->version != codigo->version) {
            break;
        }
        codigo = std::move(mejor);
    }
    constexpr int kMargen = 4;
    const int ancho = codigo->width;
    const int lado = (ancho + 2 * kMargen) * pixeles;
    QImage imagen(lado, lado, QImage::Format_RGB32);
    imagen.fill(Qt::white);
    QPainter pintor(&imagen);
    pintor.setPen(Qt::NoPen);
    pintor.setBrush(Qt::black);
    for (int y = 0; y < ancho; ++y) {
        for (int x = 0; x < ancho; ++x) {
            if ((codigo->data[y * ancho + x] & 1) != 0) {
                pintor.drawRect((x + kMargen) * pixeles, (y + kMargen) * pixeles, pixeles, pixeles);
            }
        }
    }
    pintor.end();
    return imagen;
}

} // namespace est
