#pragma once

#include "core/comun/Dinero.h"

#include <QString>

namespace est {

class TGlobalPar;
class ImpresionTexto;

// What the billing window knows of an exit when it prints the invoice: its fields as shown
// and the settlement of the stay.
struct DatosFacturaTexto {
    QString placa;
    QString verifi; // ticket code
    QString fechaEntrada, horaEntrada, fechaSalida, horaSalida;
    bool servicioAdicional = false; // the additional service was billed
    QString leyendaServicio;        // the window's caption of the service, as shown
    Dinero VlrServAdic;
    Dinero VlrDescuento;
    Dinero VlrPagado;
    Dinero VlrCambio;
    bool anulada = false;
    QString minutos; // billing by the minute: the whole minutes of the stay; empty otherwise
};

// The entry ticket and the exit invoice of the text route.
class RecibosTexto {
public:
    RecibosTexto(TGlobalPar& global, ImpresionTexto& impresion)
        : global_(global), impresion_(impresion) {}

    // False when no open stay has the ticket code (nothing is printed).
    bool ImprimirTiqueTexto(const QString& verifi);
    // False when the invoice row is not found (nothing is printed).
    bool ImprimirFacturaTexto(const DatosFacturaTexto& datos);

private:
    TGlobalPar& global_;
    ImpresionTexto& impresion_;
};

} // namespace est
