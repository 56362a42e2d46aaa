#pragma once

namespace est {

class TGlobalFEL;
class TGlobalPar;

// The electronic-invoice commands of the stay-history window, for its selected invoice
// (0 when the list is empty). The window asks for the cashier's password first.

// "Enviar FEL": sends the invoice showing its outcome, then reports the sale to the portal
// when it was sent. The series flags are cleared afterwards whatever the outcome, so that a
// later single sending is not taken for part of a series.
bool EnviarFELHistorico(TGlobalPar& global, TGlobalFEL& fel, long long hmovid);

// "Cargar Factura en Portal KRV": records the invoice's sale in the portal when the signed-in
// cashier has a portal company and the invoice has its CUFE.
void CargarFacturaPortalHistorico(TGlobalPar& global, TGlobalFEL& fel, long long hmovid);

// "Actualizar CUFE": refreshes the invoice's DIAN state from the service and tells the
// operator the result.
void ActualizarCUFEHistorico(TGlobalPar& global, TGlobalFEL& fel, long long hmovid);

} // namespace est
