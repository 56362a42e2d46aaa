#pragma once

#include <QImage>
#include <QString>

namespace est {

class TGlobalPar;

struct TextoQR {
    QString numfac; // prefix and number: the name of the QR picture
    QString texto;  // the lines, each ended by CR LF except the last
};

// The QR text of the invoice `hmovid` for DIAN's catalogue; numfac empty when the invoice,
// its vehicle or its customer is missing. `catalogoDian` ends with "/". `cufe`, when not
// empty, stands for the row's (the PDF of a sending, before the invoice is accepted).
TextoQR GenerarTextoQR(TGlobalPar& global, qlonglong hmovid, const QString& catalogoDian,
                       const QString& cufe = {});

// The QR symbol of `texto`: error correction L, raised to the highest level that still fits
// the same symbol version, 8-bit mode, 4-module quiet zone; `pixeles` per module. A null
// image when the text cannot be encoded.
QImage ImagenQR(const QString& texto, int pixeles = 4);

} // namespace est
