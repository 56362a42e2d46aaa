#pragma once

namespace est {
class Progreso;
class TDatosPar;
namespace ui {
class TPrincipalP;
class VentanasCatalogo;
class SalidaVentana;
} // namespace ui

// The progress window of the run, as the sending and the portal use it.
Progreso& progresoPrincipal();

// "Enviar Facturación Electrónica" and "Cargar Terceros a Portal KRV" (behind the cashier's
// sign-in), "Facturación Electronica Pendiente por Enviar", "Parámetros de Usuario"; the
// customer upload of the customer catalogue and of a new customer; the warning of invoices
// long pending when the main window shows and when the cash closing opens (connect this
// before the cash menu, so the warning comes first).
void conectarPortal(ui::TPrincipalP& principal, TDatosPar& datos, ui::VentanasCatalogo& ventanas,
                    ui::SalidaVentana& salida);

} // namespace est
