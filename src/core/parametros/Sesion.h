#pragma once

#include <QString>

namespace est {

// The working values of one run of the program (one terminal), loaded at start-up and changed
// by sign-in, the parameters window and the cash closing.
struct Sesion {
    QString CajeroActual; // CAJEROID of the signed-in cashier; empty when nobody is
    QString DiaOperativo; // dd/mm/yyyy
    QString AperturaCaja; // cash-drawer opening sequence; empty = no drawer
    int PuertoCaja = 1;   // 0 none, 1 COM1, 2 COM2, 3 LPT1
    int TipoReporte = 0;  // 0 graphic report, 1 text receipt
    QString RutaTemporal; // folder for temporary and print files
    bool AuditoriaActiva = false;
    QString CodigoSeleccionado; // code chosen in a catalogue opened as a picker
};

} // namespace est
