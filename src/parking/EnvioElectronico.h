#pragma once

namespace est {

class TGlobalPar;
struct FacturaRegistrada;

// The electronic invoice and the portal as the billing flow sees them. Until the invoicing
// service is configured, SinFacturaElectronica stands in and sends nothing.
class FacturaElectronica {
public:
    virtual ~FacturaElectronica() = default;
    // Builds, sends and records the electronic invoice of the row (its CUFE on success).
    // May throw; the caller records the failure on the row.
    virtual bool GenerarJsonFEL(long long hmovid) = 0;
    // Reports the sale of the row to the business portal.
    virtual void jsonVentas(long long hmovid) = 0;
};

class SinFacturaElectronica final : public FacturaElectronica {
public:
    bool GenerarJsonFEL(long long) override { return false; }
    void jsonVentas(long long) override {}
};

// Reports the sale of the row to the portal when the signed-in cashier has a portal company.
void ReportarVentaAlPortal(TGlobalPar& global, FacturaElectronica& fel, long long hmovid);

// Sends one committed invoice: an exception of the sending is recorded on the row (CUFE null,
// MENSAJEFE), and a row left without CUFE is warned about (it stays pending). True when the
// row has its CUFE.
bool EnviarFacturaElectronica(TGlobalPar& global, FacturaElectronica& fel, long long hmovid);

// After the invoice is committed: sends it electronically when the company invoices
// electronically and sends on invoicing, warns when the row stays without CUFE, and reports
// the sale to the portal for a cashier with a portal company. A failed sending never undoes
// the invoice.
void EnviarDespuesDeFacturar(TGlobalPar& global, FacturaElectronica& fel,
                             const FacturaRegistrada& factura);

} // namespace est
