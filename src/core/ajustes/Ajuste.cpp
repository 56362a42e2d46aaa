#include "core/ajustes/Ajuste.h"

#include <algorithm>

namespace est {

namespace {

// Every constant of the table, once.
constexpr const DescriptorAjuste* kTodos[] = {
    &Ajuste::Empresa.d,
    &Ajuste::RepresentanteLegal.d,
    &Ajuste::Nit.d,
    &Ajuste::DigitoVerificacion.d,
    &Ajuste::Direccion.d,
    &Ajuste::Telefono.d,
    &Ajuste::CorreoEmisor.d,
    &Ajuste::RutaBaseDatos.d,
    &Ajuste::RutaTemporal.d,
    &Ajuste::EncabezadoUno.d,
    &Ajuste::EncabezadoDos.d,
    &Ajuste::EncabezadoTres.d,
    &Ajuste::EncabezadoCuatro.d,
    &Ajuste::EncabezadoCinco.d,
    &Ajuste::EncabezadoSeis.d,
    &Ajuste::PieUno.d,
    &Ajuste::PieDos.d,
    &Ajuste::PieTres.d,
    &Ajuste::PieCuatro.d,
    &Ajuste::PieCinco.d,
    &Ajuste::PieSeis.d,
    &Ajuste::TiempoMinimo.d,
    &Ajuste::FraccionMinima.d,
    &Ajuste::SegundosFraccion.d,
    &Ajuste::DiaOperativo.d,
    &Ajuste::PrefijoFactura.d,
    &Ajuste::ConsecutivoContrato.d,
    &Ajuste::RegimenIva.d,
    &Ajuste::PorcentajeIva.d,
    &Ajuste::AperturaCaja.d,
    &Ajuste::PuertoCajon.d,
    &Ajuste::NombreServicioAdicional.d,
    &Ajuste::ValorServicioAdicional.d,
    &Ajuste::RestringeOperacionAdmin.d,
    &Ajuste::ModificaFechaHora.d,
    &Ajuste::FacturaFraccion.d,
    &Ajuste::PrecioIncluyeIva.d,
    &Ajuste::ConstanciasEnBarra.d,
    &Ajuste::RechazaCupoLleno.d,
    &Ajuste::ConfirmaPlacaRara.d,
    &Ajuste::BuscaPlacaParecida.d,
    &Ajuste::PuertoImpresora.d,
    &Ajuste::EnviaImpreso.d,
    &Ajuste::SolicitaImpresionEntrada.d,
    &Ajuste::SolicitaImpresionSalida.d,
    &Ajuste::Resolucion.d,
    &Ajuste::TipoReporte.d,
    &Ajuste::ImpresionDirecta.d,
    &Ajuste::EsperaCajon.d,
    &Ajuste::ColaGrafica.d,
    &Ajuste::RutaContabilidad.d,
    &Ajuste::ServidorContabilidad.d,
    &Ajuste::CuentaCaja.d,
    &Ajuste::CuentaIngreso.d,
    &Ajuste::CuentaIngresoAdicional.d,
    &Ajuste::CuentaIva.d,
    &Ajuste::CuentaAjustePeso.d,
    &Ajuste::ManejaFel.d,
    &Ajuste::EnviaFelAlFacturar.d,
    &Ajuste::ResolucionDian.d,
    &Ajuste::Moneda.d,
    &Ajuste::DireccionFel.d,
    &Ajuste::EsperaFel.d,
    &Ajuste::CertificadoFel.d,
    &Ajuste::CarpetaFel.d,
    &Ajuste::CatalogoDian.d,
    &Ajuste::DireccionPortal.d,
    &Ajuste::HorasPendienteFel.d,
    &Ajuste::PdfParaServicio.d,
    &Ajuste::TituloEstadisticas.d,
    &Ajuste::EsperaBloqueo.d,
    &Ajuste::EsperaServidor.d,
    &Ajuste::MaximoDiasEstadia.d,
    &Ajuste::UltimoCajero.d,
    &Ajuste::ContabilizacionEnCurso.d,
    &Ajuste::HorasTurnoCli.d,
};

constexpr const FamiliaAjuste* kFamilias[] = {&Ajuste::ConsecutivoFactura, &Ajuste::RutaCajero,
                                              &Ajuste::DestinoPuerto};

} // namespace

std::span<const DescriptorAjuste* const> Ajuste::todos() {
    return kTodos;
}

std::span<const FamiliaAjuste* const> Ajuste::familias() {
    return kFamilias;
}

const DescriptorAjuste* Ajuste::buscar(const QString& clave) {
    const auto it = std::find_if(std::begin(kTodos), std::end(kTodos),
                                 [&](const DescriptorAjuste* d) { return d->nombre() == clave; });
    return it == std::end(kTodos) ? nullptr : *it;
}

const FamiliaAjuste* Ajuste::familiaDe(const QString& clave) {
    for (const FamiliaAjuste* f : kFamilias) {
        const QString prefijo = f->clave({});
        if (clave.startsWith(prefijo) && clave.size() > prefijo.size()) {
            return f;
        }
    }
    return nullptr;
}

} // namespace est
