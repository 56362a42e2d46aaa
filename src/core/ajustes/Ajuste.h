#pragma once

#include <QString>
#include <span>
#include <string_view>

namespace est {

// How a setting's text is read.
enum class TipoAjuste {
    Texto,   // as stored (readers trim where they need to)
    Entero,  // a whole number; a list stores the index of its choice
    Decimal, // a number with decimals ('.' as the point)
    Marca,   // "S" ticked, anything else not
};

// Who edits a setting: the general parameters window, another window, or the program.
enum class EditorAjuste {
    Parametros,        // "Generales" (TParametros)
    ParametrosUsuario, // the cashier's own folder (TParametrosUsuario)
    Estadisticas,      // the statistics window keeps its last title
    Programa,          // written by the program itself (sign-in, sending, closing)
    Instalacion,       // set by hand with `var` for this installation
};

// One setting of table VARIOS: its key, its type, the value a reader uses when it is empty,
// whether reading an empty one writes that default back, and the numbers it admits.
struct DescriptorAjuste {
    std::string_view clave; // exact key in VARIOS, case included
    TipoAjuste tipo;
    std::string_view porDefecto;
    bool grabaDefecto;
    EditorAjuste editor;
    bool conRango;
    double minimo;
    double maximo;

    constexpr DescriptorAjuste(std::string_view clave_, TipoAjuste tipo_ = TipoAjuste::Texto,
                               std::string_view porDefecto_ = {}, bool grabaDefecto_ = false,
                               EditorAjuste editor_ = EditorAjuste::Parametros,
                               bool conRango_ = false, double minimo_ = 0, double maximo_ = 0)
        : clave(clave_), tipo(tipo_), porDefecto(porDefecto_), grabaDefecto(grabaDefecto_),
          editor(editor_), conRango(conRango_), minimo(minimo_), maximo(maximo_) {}

    QString nombre() const { return QString::fromLatin1(clave.data(), qsizetype(clave.size())); }
    QString valorPorDefecto() const {
        return QString::fromLatin1(porDefecto.data(), qsizetype(porDefecto.size()));
    }
};

// A setting with the C++ type its value is read as. Only the constants of `Ajuste` exist, so
// a key that is not in the table cannot be read.
template <typename T> struct AjusteDe { DescriptorAjuste d; };
using AjusteTexto = AjusteDe<QString>;
using AjusteEntero = AjusteDe<int>;
using AjusteDecimal = AjusteDe<double>;
using AjusteMarca = AjusteDe<bool>;

// Settings whose key ends with a part known at run time: the counter of an invoice prefix,
// the folder of a cashier, the device of an old-style port name.
struct FamiliaAjuste {
    std::string_view prefijo;
    EditorAjuste editor;

    QString clave(const QString& sufijo) const {
        return QString::fromLatin1(prefijo.data(), qsizetype(prefijo.size())) + sufijo;
    }
};

// The table of settings. Minutes of the minimum time and fractions, percent of VAT, pesos of
// the additional service, seconds of the electronic-invoice service's wait.
struct Ajuste {
    using T = TipoAjuste;
    using E = EditorAjuste;
    static constexpr double kMilMillones = 1e9;

    // Company and receipts
    static constexpr AjusteTexto Empresa{{"GEmpresa"}};
    static constexpr AjusteTexto RepresentanteLegal{{"GRepLegal"}};
    static constexpr AjusteTexto Nit{{"GNit"}};
    static constexpr AjusteTexto DigitoVerificacion{{"GDIGVER"}};
    static constexpr AjusteTexto Direccion{{"GDirec"}};
    static constexpr AjusteTexto Telefono{{"GTel"}};
    static constexpr AjusteTexto CorreoEmisor{{"GEMAILEMISOR"}};
    static constexpr AjusteTexto RutaBaseDatos{{"GRutaBd"}};
    static constexpr AjusteTexto RutaTemporal{{"GRutaUsu"}};
    static constexpr AjusteTexto EncabezadoUno{{"GElinuno"}};
    static constexpr AjusteTexto EncabezadoDos{{"GElindos"}};
    static constexpr AjusteTexto EncabezadoTres{{"GElintres"}};
    static constexpr AjusteTexto EncabezadoCuatro{{"GElincuatro"}};
    static constexpr AjusteTexto EncabezadoCinco{{"GElincinco"}};
    static constexpr AjusteTexto EncabezadoSeis{{"GElinseis"}};
    static constexpr AjusteTexto PieUno{{"GPlinuno"}};
    static constexpr AjusteTexto PieDos{{"GPlindos"}};
    static constexpr AjusteTexto PieTres{{"GPlintres"}};
    static constexpr AjusteTexto PieCuatro{{"GPlincuatro"}};
    static constexpr AjusteTexto PieCinco{{"GPlincinco"}};
    static constexpr AjusteTexto PieSeis{{"GPlinseis"}};

    // Billing
    static constexpr AjusteDecimal TiempoMinimo{
        {"GTiempoMin", T::Decimal, "1", true, E::Parametros, true, 0, 1440}};
    static constexpr AjusteEntero FraccionMinima{
        {"GFracMin", T::Entero, "10", true, E::Parametros, true, 0, 1440}};
    static constexpr AjusteEntero SegundosFraccion{
        {"GSegFrac", T::Entero, "", false, E::Parametros, true, 0, 59}};
    // dd/mm/yyyy; an empty one becomes today, written back, when a terminal starts.
    static constexpr AjusteTexto DiaOperativo{{"GDiaOper", T::Texto, "", true}};
    static constexpr AjusteTexto PrefijoFactura{{"GPefijoFactVen"}};
    static constexpr AjusteTexto ConsecutivoContrato{{"GConContrato"}};
    // 0 "No responsable de IVA", 1 "Responsable de IVA".
    static constexpr AjusteEntero RegimenIva{{"GTiporegimen", T::Entero, "0"}};
    static constexpr AjusteDecimal PorcentajeIva{
        {"GPorciva", T::Decimal, "0", false, E::Parametros, true, 0, 100}};
    static constexpr AjusteTexto AperturaCaja{{"GFVP_APERCAJA"}};
    // 0 none, 1 COM1, 2 COM2, 3 LPT1.
    static constexpr AjusteEntero PuertoCajon{{"GPTOMONE", T::Entero, "1"}};
    static constexpr AjusteTexto NombreServicioAdicional{{"GNomServAdc"}};
    static constexpr AjusteEntero ValorServicioAdicional{
        {"GVlrServAdc", T::Entero, "0", false, E::Parametros, true, 0, kMilMillones}};
    static constexpr AjusteMarca RestringeOperacionAdmin{{"GResOpeAdmin", T::Marca, "N"}};
    // "S" the dates of a stay can be typed; "N" not even offered.
    static constexpr AjusteTexto ModificaFechaHora{{"GModFecyhor"}};
    static constexpr AjusteMarca FacturaFraccion{{"GFactFrac", T::Marca, "N"}};
    static constexpr AjusteMarca PrecioIncluyeIva{{"GPrecInclIVA", T::Marca, "N"}};
    // "S": confirmations that need no answer (a document sent, the printer chosen) go to the
    // status bar instead of a message box.
    static constexpr AjusteMarca ConstanciasEnBarra{{"GCONSTBARRA", T::Marca, "N"}};
    // Days a stay may last before its exit is refused as a wrong date (an administrator may
    // authorise a longer one).
    static constexpr AjusteEntero MaximoDiasEstadia{
        {"GMAXDIASESTADIA", T::Entero, "60", false, E::Parametros, true, 1, 3660}};

    // Capacity and plates (all off by default: a lot that does not use them sees no change).
    // "S": an entry of a vehicle type whose spaces are all taken is refused; otherwise it is
    // registered with a warning.
    static constexpr AjusteMarca RechazaCupoLleno{{"GRechazaCupoLleno", T::Marca, "N"}};
    // "S": an entry whose plate has none of the Colombian shapes asks for confirmation.
    static constexpr AjusteMarca ConfirmaPlacaRara{{"GConfirmaPlacaRara", T::Marca, "N"}};
    // "S": a plate not inside is compared with the plates inside that differ from it by one
    // commonly confused character or one swap of neighbours, and the operator is asked.
    static constexpr AjusteMarca BuscaPlacaParecida{{"GBuscaPlacaParecida", T::Marca, "N"}};

    // Printing
    static constexpr AjusteTexto PuertoImpresora{{"GPuertoImp", T::Texto, "\\LPT1", true}};
    // "0" sends Impreso.txt to the printer, "1" only writes it.
    static constexpr AjusteTexto EnviaImpreso{{"GImp", T::Texto, "0", true}};
    // "0" asks before printing the entry ticket / the invoice; anything else prints.
    static constexpr AjusteTexto SolicitaImpresionEntrada{{"GSolImpEnt"}};
    static constexpr AjusteTexto SolicitaImpresionSalida{{"GSolImpSal"}};
    static constexpr AjusteTexto Resolucion{{"GResolucion"}};
    // 0 graphic reports, 1 text.
    static constexpr AjusteEntero TipoReporte{{"GTIPOREPORTE", T::Entero, "0"}};
    static constexpr AjusteMarca ImpresionDirecta{{"GIMPDIRECTA", T::Marca, "N"}};
    // Seconds the drawer program may take; empty or not above 0: the program's own wait.
    static constexpr AjusteTexto EsperaCajon{{"GEsperaCajon", T::Texto, "", false, E::Parametros}};
    // The print server's queue for graphic pages printed without a dialog (the command line);
    // empty: the default queue. Receipts go raw to GPuertoImp.
    static constexpr AjusteTexto ColaGrafica{{"GColaGrafica", T::Texto, "", false, E::Parametros}};

    // Accounting integration
    static constexpr AjusteTexto RutaContabilidad{{"GPRutaCont"}};
    static constexpr AjusteTexto ServidorContabilidad{{"GPServidor"}};
    static constexpr AjusteTexto CuentaCaja{{"GPCtaCaja"}};
    static constexpr AjusteTexto CuentaIngreso{{"GPCtaIngreso"}};
    static constexpr AjusteTexto CuentaIngresoAdicional{{"GPIngAdicion"}};
    static constexpr AjusteTexto CuentaIva{{"GPCtaIVa"}};
    static constexpr AjusteTexto CuentaAjustePeso{{"GPCtaAjustePeso"}};

    // Electronic invoicing
    static constexpr AjusteMarca ManejaFel{{"GMANEJAFEL", T::Marca, "N"}};
    static constexpr AjusteMarca EnviaFelAlFacturar{{"GENVIARFEFACT", T::Marca, "N"}};
    static constexpr AjusteTexto ResolucionDian{{"GRESOLUCIONDIAN"}};
    static constexpr AjusteTexto Moneda{{"GMONEDA", T::Texto, "", false, E::Parametros}};
    static constexpr AjusteTexto DireccionFel{{"GURLFEL", T::Texto, "", false, E::Parametros}};
    static constexpr AjusteEntero EsperaFel{
        {"GTIEMPOFEL", T::Entero, "60", false, E::Parametros, true, 1, 600}};
    static constexpr AjusteTexto CertificadoFel{{"GCAFEL", T::Texto, "", false, E::Parametros}};
    static constexpr AjusteTexto CarpetaFel{{"GRUTAFEL", T::Texto, "", false, E::Parametros}};
    static constexpr AjusteTexto CatalogoDian{{"GURLDIAN", T::Texto, "", false, E::Parametros}};
    static constexpr AjusteTexto DireccionPortal{
        {"GURLPORTAL", T::Texto, "", false, E::Parametros}};
    // Hours after which a pending invoice is reported; empty or not above 0: 24.
    static constexpr AjusteTexto HorasPendienteFel{
        {"GHORASPENDIENTEFEL", T::Texto, "", false, E::Parametros}};
    // Tells a template that the PDF being made is the one for the service.
    static constexpr AjusteTexto PdfParaServicio{{"GENVIAPDF", T::Texto, "", false, E::Programa}};

    // Seconds a writing transaction waits for a row another terminal holds (the day's sales,
    // a counter) before it gives up and retries; a stalled terminal then delays the others by
    // this much, not for good.
    static constexpr AjusteEntero EsperaBloqueo{
        {"GESPERABLOQUEO", T::Entero, "10", false, E::Parametros, true, 1, 120}};
    // Seconds a request waits for the database server's answer before the terminal gives up
    // on it (a frozen server, a dropped link), on top of GESPERABLOQUEO for a request that may
    // wait on another terminal; also the limit of the link's sign-in.
    static constexpr AjusteEntero EsperaServidor{
        {"GESPERASERVIDOR", T::Entero, "60", false, E::Parametros, true, 5, 600}};

    // Kept by the program
    static constexpr AjusteTexto TituloEstadisticas{
        {"GTITREPEST", T::Texto, "", false, E::Estadisticas}};
    static constexpr AjusteTexto UltimoCajero{{"gcajero", T::Texto, "", false, E::Programa}};
    // The posting to accounting in course (prefix and range): its row stays locked by the
    // terminal posting until its vouchers are committed, so postings never overlap.
    static constexpr AjusteTexto ContabilizacionEnCurso{
        {"GCONTABILIZANDO", T::Texto, "", false, E::Programa}};
    // Hours a cashier's shift on a command-line terminal lasts at most (it also ends with the
    // operating day).
    static constexpr AjusteEntero HorasTurnoCli{
        {"GHORASTURNOCLI", T::Entero, "12", false, E::Parametros, true, 1, 24}};

    // Families
    static constexpr FamiliaAjuste ConsecutivoFactura{"GConFactVen", E::Parametros};
    static constexpr FamiliaAjuste RutaCajero{"GRUTAUSU", E::ParametrosUsuario};
    static constexpr FamiliaAjuste DestinoPuerto{"GDestino", E::Instalacion};

    // The six header and the six footer lines of the receipts, in print order.
    static constexpr const AjusteTexto* kEncabezado[] = {&EncabezadoUno,   &EncabezadoDos,
                                                         &EncabezadoTres,  &EncabezadoCuatro,
                                                         &EncabezadoCinco, &EncabezadoSeis};
    static constexpr const AjusteTexto* kPie[] = {&PieUno,    &PieDos,   &PieTres,
                                                  &PieCuatro, &PieCinco, &PieSeis};

    // Every setting of the table, and the one of a key (exact, case included); null when the
    // key is none of them.
    static std::span<const DescriptorAjuste* const> todos();
    static std::span<const FamiliaAjuste* const> familias();
    static const DescriptorAjuste* buscar(const QString& clave);
    // The family a key belongs to, when it is no setting of its own.
    static const FamiliaAjuste* familiaDe(const QString& clave);
};

} // namespace est
