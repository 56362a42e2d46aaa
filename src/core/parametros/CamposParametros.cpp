#include "core/parametros/CamposParametros.h"

#include "core/esquema/ValoresVarios.h"

#include <QHash>

namespace est::parametros {

namespace {

// Texts other than paths keep the 100 characters VARIOS.CONTENIDO held in older databases;
// a path takes the whole column.
constexpr int kLargoValor = 100;
constexpr int kLargoRuta = kLargoValorVarios;
// Company data, header and footer lines are printed on 40-column receipts.
constexpr int kLargoLinea = 40;

using Clave = const DescriptorAjuste*;

Campo texto(const char* control, Clave ajuste, int largo = kLargoValor, bool mayusculas = false) {
    return {QString::fromLatin1(control), ajuste, Forma::Texto, largo, mayusculas, {}};
}
Campo mayus(const char* control, Clave ajuste, int largo = kLargoValor) {
    return texto(control, ajuste, largo, true);
}
Campo lista(const char* control, Clave ajuste, QStringList opciones) {
    return {QString::fromLatin1(control), ajuste, Forma::Lista, 0, false, std::move(opciones)};
}
Campo marca(const char* control, Clave ajuste) {
    return {QString::fromLatin1(control), ajuste, Forma::Marca, 0, false, {}};
}

// The six header lines ("EdELinUno" ... "EdELinSeis") or the six footer lines.
void agregarLineas(std::vector<Campo>& todos, const char* control,
                   const AjusteTexto* const (&lineas)[6]) {
    for (int i = 0; i < 6; ++i) {
        todos.push_back(
            mayus((control + QByteArray(kLineas[i])).constData(), &lineas[i]->d, kLargoLinea));
    }
}

std::vector<Campo> construirCampos() {
    const QStringList siNo{QStringLiteral("S"), QStringLiteral("N")};
    std::vector<Campo> todos{
        // General
        mayus("EdNomEmpresa", &Ajuste::Empresa.d, kLargoLinea),
        mayus("EdRepLegal", &Ajuste::RepresentanteLegal.d, kLargoLinea),
        mayus("EdNit", &Ajuste::Nit.d, kLargoLinea),
        mayus("EdDV", &Ajuste::DigitoVerificacion.d, kLargoLinea),
        mayus("EdDirec", &Ajuste::Direccion.d, kLargoLinea),
        mayus("EdTel", &Ajuste::Telefono.d, kLargoLinea),
        mayus("edEmailEmisor", &Ajuste::CorreoEmisor.d, kLargoLinea),
        // Paths keep their case: file names are case-sensitive on this platform. They are not
        // printed, so they take the whole column.
        texto("EdRutaBd", &Ajuste::RutaBaseDatos.d, kLargoRuta),
        texto("EdRutaUsu", &Ajuste::RutaTemporal.d, kLargoRuta),
        // Opciones
        texto("edTiempoMin", &Ajuste::TiempoMinimo.d),
        texto("edFracMin", &Ajuste::FraccionMinima.d),
        texto("edSegFrac", &Ajuste::SegundosFraccion.d),
        texto("edDiaOper", &Ajuste::DiaOperativo.d),
        mayus("edPrefijoFactVen", &Ajuste::PrefijoFactura.d, 6),
        texto("EdConFactVen", nullptr),
        texto("EdConsContratos", &Ajuste::ConsecutivoContrato.d),
        lista("Cmbtiporegimen", &Ajuste::RegimenIva.d,
              {QStringLiteral("No responsable de IVA"), QStringLiteral("Responsable de IVA")}),
        texto("Edporciva", &Ajuste::PorcentajeIva.d),
        texto("EdAperCaja", &Ajuste::AperturaCaja.d),
        lista("CmbPtoMonedero", &Ajuste::PuertoCajon.d,
              {QStringLiteral("NINGUNO"), QStringLiteral("COM1"), QStringLiteral("COM2"),
               QStringLiteral("LPT1")}),
        texto("edNomServAdc", &Ajuste::NombreServicioAdicional.d, 11),
        texto("edVlrServAdc", &Ajuste::ValorServicioAdicional.d),
        marca("ChkResAdmin", &Ajuste::RestringeOperacionAdmin.d),
        marca("ChkModfechora", &Ajuste::ModificaFechaHora.d),
        marca("Chkfactfrac", &Ajuste::FacturaFraccion.d),
        marca("chkPrecIncluIVA", &Ajuste::PrecioIncluyeIva.d),
        marca("ChkConstanciasBarra", &Ajuste::ConstanciasEnBarra.d),
        lista("CmbFact", nullptr, {QStringLiteral("Horas"), QStringLiteral("Cuartos")}),
        // Cupos y placas
        marca("ChkRechazaCupoLleno", &Ajuste::RechazaCupoLleno.d),
        marca("ChkConfirmaPlacaRara", &Ajuste::ConfirmaPlacaRara.d),
        marca("ChkBuscaPlacaParecida", &Ajuste::BuscaPlacaParecida.d),
        // Límites
        texto("EdMaxDiasEstadia", &Ajuste::MaximoDiasEstadia.d),
        texto("EdEsperaBloqueo", &Ajuste::EsperaBloqueo.d),
        texto("EdEsperaServidor", &Ajuste::EsperaServidor.d),
        texto("EdHorasTurnoCli", &Ajuste::HorasTurnoCli.d),
        // Impresión
        texto("EdPuerto", &Ajuste::PuertoImpresora.d),
        lista("CmbImprimir", &Ajuste::EnviaImpreso.d, siNo),
        lista("CmbSolImpEnt", &Ajuste::SolicitaImpresionEntrada.d, siNo),
        lista("CmbSolImpSal", &Ajuste::SolicitaImpresionSalida.d, siNo),
        texto("EdResolucion", &Ajuste::Resolucion.d),
        lista("CmbtipoReporte", &Ajuste::TipoReporte.d,
              {QStringLiteral("Estándar Gráfica"), QStringLiteral("Estándar Texto")}),
        marca("ChkImpDirecta", &Ajuste::ImpresionDirecta.d),
        texto("EdEsperaCajon", &Ajuste::EsperaCajon.d),
        texto("EdColaGrafica", &Ajuste::ColaGrafica.d),
        // Integración
        texto("EdRutaCont", &Ajuste::RutaContabilidad.d, kLargoRuta),
        mayus("EdServidor", &Ajuste::ServidorContabilidad.d),
        mayus("Edctacaja", &Ajuste::CuentaCaja.d),
        mayus("EdctaIngreso", &Ajuste::CuentaIngreso.d),
        mayus("EdIngAdicion", &Ajuste::CuentaIngresoAdicional.d),
        mayus("EdCtaIva", &Ajuste::CuentaIva.d),
        mayus("edCtaAjustePeso", &Ajuste::CuentaAjustePeso.d),
        // Facturación Electrónica
        marca("ChkManejaFEL", &Ajuste::ManejaFel.d),
        marca("ChkEnviarFEL", &Ajuste::EnviaFelAlFacturar.d),
        mayus("EdResolucionDIAN", &Ajuste::ResolucionDian.d),
        // Addresses, files and folders keep their case.
        texto("EdUrlFel", &Ajuste::DireccionFel.d),
        texto("EdCaFel", &Ajuste::CertificadoFel.d, kLargoRuta),
        texto("EdTiempoFel", &Ajuste::EsperaFel.d),
        texto("EdRutaFel", &Ajuste::CarpetaFel.d, kLargoRuta),
        texto("EdUrlDian", &Ajuste::CatalogoDian.d),
        mayus("EdMoneda", &Ajuste::Moneda.d),
        texto("EdUrlPortal", &Ajuste::DireccionPortal.d),
        texto("EdHorasPendFel", &Ajuste::HorasPendienteFel.d),
    };
    agregarLineas(todos, "EdELin", Ajuste::kEncabezado);
    agregarLineas(todos, "EdPLin", Ajuste::kPie);
    return todos;
}

// The Return order: the main road through the pages, then the controls off it.
QHash<QString, QString> construirOrden() {
    const QStringList camino{
        "EdNomEmpresa",    "EdRepLegal",
        "EdNit",           "EdDV",
        "EdDirec",         "EdTel",
        "edEmailEmisor",   "EdRutaBd",
        "EdRutaUsu",       "edTiempoMin",
        "edDiaOper",       "edPrefijoFactVen",
        "EdConFactVen",    "EdConsContratos",
        "Cmbtiporegimen",  "Edporciva",
        "EdAperCaja",      "CmbPtoMonedero",
        "edFracMin",       "edNomServAdc",
        "edVlrServAdc",    "ChkResAdmin",
        "ChkModfechora",   "Chkfactfrac",
        "chkPrecIncluIVA", "ChkConstanciasBarra",
        "ChkEnviarFEL",    "EdResolucionDIAN",
        "EdUrlFel",        "EdCaFel",
        "EdTiempoFel",     "EdRutaFel",
        "EdUrlDian",       "EdMoneda",
        "EdUrlPortal",     "EdHorasPendFel",
        "EdPuerto",        "CmbImprimir",
        "CmbSolImpEnt",    "CmbSolImpSal",
        "EdEsperaCajon",   "EdColaGrafica",
        "EdELinUno",       "EdELinDos",
        "EdELinTres",      "EdELinCuatro",
        "EdELinCinco",     "EdELinSeis",
        "EdPLinUno",       "EdPLinDos",
        "EdPLinTres",      "EdPLinCuatro",
        "EdPLinCinco",     "EdPLinSeis",
        "EdRutaCont",      "EdServidor",
        "Edctacaja",       "EdctaIngreso",
        "EdIngAdicion",    "EdCtaIva",
        "edCtaAjustePeso", "BtnAceptar",
    };
    QHash<QString, QString> orden;
    for (qsizetype i = 0; i + 1 < camino.size(); ++i) {
        orden.insert(camino[i], camino[i + 1]);
    }
    orden.insert(QStringLiteral("edSegFrac"), QStringLiteral("edNomServAdc"));
    orden.insert(QStringLiteral("EdResolucion"), QStringLiteral("CmbtipoReporte"));
    orden.insert(QStringLiteral("CmbtipoReporte"), QStringLiteral("EdELinUno"));
    orden.insert(QStringLiteral("ChkImpDirecta"), QStringLiteral("Chkfactfrac"));
    orden.insert(QStringLiteral("ChkRechazaCupoLleno"), QStringLiteral("ChkConfirmaPlacaRara"));
    orden.insert(QStringLiteral("ChkConfirmaPlacaRara"), QStringLiteral("ChkBuscaPlacaParecida"));
    orden.insert(QStringLiteral("ChkBuscaPlacaParecida"), QStringLiteral("EdMaxDiasEstadia"));
    orden.insert(QStringLiteral("EdMaxDiasEstadia"), QStringLiteral("EdEsperaBloqueo"));
    orden.insert(QStringLiteral("EdEsperaBloqueo"), QStringLiteral("EdEsperaServidor"));
    orden.insert(QStringLiteral("EdEsperaServidor"), QStringLiteral("EdHorasTurnoCli"));
    orden.insert(QStringLiteral("EdHorasTurnoCli"), QStringLiteral("BtnAceptar"));
    return orden;
}

} // namespace

const std::vector<Campo>& campos() {
    static const std::vector<Campo> todos = construirCampos();
    return todos;
}

const Campo* campo(const QString& control) {
    for (const Campo& c : campos()) {
        if (c.control == control) {
            return &c;
        }
    }
    return nullptr;
}

QString normalizar(const Campo& c, const QString& texto) {
    const QString t = c.mayusculas ? texto.toUpper() : texto;
    return c.largo > 0 ? t.left(c.largo) : t;
}

QString pista(const QString& control) {
    static const QHash<QString, QString> pistas{
        {QStringLiteral("edTiempoMin"), QStringLiteral("El tiempo está dado en minutos")},
        {QStringLiteral("edFracMin"),
         QStringLiteral("El tiempo adicional que se le da al cliente ")},
        {QStringLiteral("edDiaOper"), QStringLiteral("Fecha en la cual se factura ")},
        {QStringLiteral("EdConFactVen"),
         QStringLiteral("Último número de factura usado con este prefijo: la próxima factura "
                        "toma el siguiente")},
        {QStringLiteral("EdConsContratos"),
         QStringLiteral("Último número de contrato usado: el próximo contrato toma el "
                        "siguiente")},
        {QStringLiteral("CmbImprimir"),
         QStringLiteral("Envia o No el archivo Impreso.txt a la impresora  ")},
        {QStringLiteral("EdPuerto"),
         QStringLiteral("Cola de impresión (nombre o cups:Cola), dispositivo (/dev/usb/lp0) o "
                        "puerto (\\LPT1)")},
        {QStringLiteral("CmbSolImpEnt"),
         QStringLiteral("Muestra un mensaje solicitando la impresión ")},
        {QStringLiteral("CmbSolImpSal"),
         QStringLiteral("Muestra un mensaje solicitando la impresión ")},
        {QStringLiteral("Cmbtiporegimen"),
         QStringLiteral("Tipo de Régimen para la facturación.  ")},
        {QStringLiteral("Edporciva"), QStringLiteral("Porcentaje del Iva (%) ")},
        {QStringLiteral("EdResolucion"),
         QStringLiteral("Número de la Resolución y rango de la facturación dado por la UAE ")},
        {QStringLiteral("EdUrlFel"),
         QStringLiteral("Dirección del servicio de facturación electrónica: https://servidor"
                        "[:puerto]")},
        {QStringLiteral("EdCaFel"),
         QStringLiteral("Archivo PEM con certificados adicionales del servicio (vacío: los del "
                        "sistema)")},
        {QStringLiteral("EdTiempoFel"),
         QStringLiteral("Segundos que se espera la respuesta del servicio (1 a 600)")},
        {QStringLiteral("EdRutaFel"),
         QStringLiteral("Carpeta de los documentos enviados (vacío: tempo/ de la instalación)")},
        {QStringLiteral("EdUrlDian"),
         QStringLiteral("Catálogo de la DIAN al que apunta el código QR (vacío: el público)")},
        {QStringLiteral("EdUrlPortal"),
         QStringLiteral("Dirección del portal empresarial: https://servidor[:puerto] (vacío: no "
                        "se reporta)")},
        {QStringLiteral("EdHorasPendFel"),
         QStringLiteral("Horas tras las que se avisa de una factura pendiente (vacío: 24)")},
        {QStringLiteral("ChkConstanciasBarra"),
         QStringLiteral("Los avisos que no piden respuesta se muestran en la barra de estado")},
        {QStringLiteral("EdEsperaCajon"),
         QStringLiteral("Segundos que puede tardar el programa del cajón (vacío: 10)")},
        {QStringLiteral("EdColaGrafica"),
         QStringLiteral("Cola de CUPS para reportes y facturas gráficas (vacío: la "
                        "predeterminada); no una cola RAW de recibos")},
    };
    return pistas.value(control);
}

QString siguiente(const QString& control, const std::function<bool(const QString&)>& habilitado) {
    static const QHash<QString, QString> orden = construirOrden();
    QString actual = orden.value(control);
    // The order always ends at "BtnAceptar"; the bound only guards against a broken table.
    for (qsizetype paso = 0; paso < orden.size() && !actual.isEmpty(); ++paso) {
        if (actual == QLatin1String("BtnAceptar") || habilitado(actual)) {
            return actual;
        }
        actual = orden.value(actual);
    }
    return {};
}

} // namespace est::parametros
