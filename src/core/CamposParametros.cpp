#include "CamposParametros.h"

#include <QHash>

namespace est::parametros {

namespace {

// VARIOS.CONTENIDO holds 100 characters: no text may be longer than that.
constexpr int kLargoValor = 100;
// Company data, header and footer lines are printed on 40-column receipts.
constexpr int kLargoLinea = 40;

Campo texto(const char* control, const char* clave, int largo = kLargoValor,
            bool mayusculas = false) {
    return {QString::fromLatin1(control),
            QString::fromLatin1(clave),
            Forma::Texto,
            largo,
            mayusculas,
            {}};
}
Campo mayus(const char* control, const char* clave, int largo = kLargoValor) {
    return texto(control, clave, largo, true);
}
Campo lista(const char* control, const char* clave, QStringList opciones) {
    return {QString::fromLatin1(control), QString::fromLatin1(clave), Forma::Lista, 0, false,
            std::move(opciones)};
}
Campo marca(const char* control, const char* clave) {
    return {QString::fromLatin1(control), QString::fromLatin1(clave), Forma::Marca, 0, false, {}};
}

// The six header lines ("EdELinUno", key "GElinuno", ...) and the six footer lines.
void agregarLineas(std::vector<Campo>& todos, const char* control, const char* clave) {
    for (const char* linea : kLineas) {
        const QByteArray nombre = QByteArray(linea);
        todos.push_back(mayus((control + nombre).constData(),
                              (clave + nombre.toLower()).constData(), kLargoLinea));
    }
}

std::vector<Campo> construirCampos() {
    const QStringList siNo{QStringLiteral("S"), QStringLiteral("N")};
    std::vector<Campo> todos{
        // General
        mayus("EdNomEmpresa", "GEmpresa", kLargoLinea),
        mayus("EdRepLegal", "GRepLegal", kLargoLinea),
        mayus("EdNit", "GNit", kLargoLinea),
        mayus("EdDV", "GDIGVER", kLargoLinea),
        mayus("EdDirec", "GDirec", kLargoLinea),
        mayus("EdTel", "GTel", kLargoLinea),
        mayus("edEmailEmisor", "GEMAILEMISOR", kLargoLinea),
        // Paths keep their case: file names are case-sensitive on this platform.
        texto("EdRutaBd", "GRutaBd", kLargoLinea),
        texto("EdRutaUsu", "GRutaUsu", kLargoLinea),
        // Opciones
        texto("edTiempoMin", "GTiempoMin"),
        texto("edFracMin", "GFracMin"),
        texto("edSegFrac", "GSegFrac"),
        texto("edDiaOper", "GDiaOper"),
        mayus("edPrefijoFactVen", "GPefijoFactVen", 6),
        texto("EdConFactVen", ""),
        texto("EdConsContratos", "GConContrato"),
        lista("Cmbtiporegimen", "GTiporegimen",
              {QStringLiteral("No responsable de IVA"), QStringLiteral("Responsable de IVA")}),
        texto("Edporciva", "GPorciva"),
        texto("EdAperCaja", "GFVP_APERCAJA"),
        lista("CmbPtoMonedero", "GPTOMONE",
              {QStringLiteral("NINGUNO"), QStringLiteral("COM1"), QStringLiteral("COM2"),
               QStringLiteral("LPT1")}),
        texto("edNomServAdc", "GNomServAdc", 11),
        texto("edVlrServAdc", "GVlrServAdc"),
        marca("ChkResAdmin", "GResOpeAdmin"),
        marca("ChkModfechora", "GModFecyhor"),
        marca("Chkfactfrac", "GFactFrac"),
        marca("chkPrecIncluIVA", "GPrecInclIVA"),
        lista("CmbFact", "", {QStringLiteral("Horas"), QStringLiteral("Cuartos")}),
        // Impresión
        texto("EdPuerto", "GPuertoImp"),
        lista("CmbImprimir", "GImp", siNo),
        lista("CmbSolImpEnt", "GSolImpEnt", siNo),
        lista("CmbSolImpSal", "GSolImpSal", siNo),
        texto("EdResolucion", "GResolucion"),
        lista("CmbtipoReporte", "GTIPOREPORTE",
              {QStringLiteral("Estándar Gráfica"), QStringLiteral("Estándar Texto")}),
        marca("ChkImpDirecta", "GIMPDIRECTA"),
        // Integración
        texto("EdRutaCont", "GPRutaCont"),
        mayus("EdServidor", "GPServidor"),
        mayus("Edctacaja", "GPCtaCaja"),
        mayus("EdctaIngreso", "GPCtaIngreso"),
        mayus("EdIngAdicion", "GPIngAdicion"),
        mayus("EdCtaIva", "GPCtaIVa"),
        mayus("edCtaAjustePeso", "GPCtaAjustePeso"),
        // Facturación Electrónica
        marca("ChkManejaFEL", "GMANEJAFEL"),
        marca("ChkEnviarFEL", "GENVIARFEFACT"),
        mayus("EdResolucionDIAN", "GRESOLUCIONDIAN"),
    };
    agregarLineas(todos, "EdELin", "GElin");
    agregarLineas(todos, "EdPLin", "GPlin");
    return todos;
}

// The Return order: the main road through the pages, then the controls off it.
QHash<QString, QString> construirOrden() {
    const QStringList camino{
        "EdNomEmpresa",
        "EdRepLegal",
        "EdNit",
        "EdDV",
        "EdDirec",
        "EdTel",
        "edEmailEmisor",
        "EdRutaBd",
        "EdRutaUsu",
        "edTiempoMin",
        "edDiaOper",
        "edPrefijoFactVen",
        "EdConFactVen",
        "EdConsContratos",
        "Cmbtiporegimen",
        "Edporciva",
        "EdAperCaja",
        "CmbPtoMonedero",
        "edFracMin",
        "edNomServAdc",
        "edVlrServAdc",
        "ChkResAdmin",
        "ChkModfechora",
        "Chkfactfrac",
        "chkPrecIncluIVA",
        "ChkEnviarFEL",
        "EdResolucionDIAN",
        "EdPuerto",
        "CmbImprimir",
        "CmbSolImpEnt",
        "CmbSolImpSal",
        "EdELinUno",
        "EdELinDos",
        "EdELinTres",
        "EdELinCuatro",
        "EdELinCinco",
        "EdELinSeis",
        "EdPLinUno",
        "EdPLinDos",
        "EdPLinTres",
        "EdPLinCuatro",
        "EdPLinCinco",
        "EdPLinSeis",
        "EdRutaCont",
        "EdServidor",
        "Edctacaja",
        "EdctaIngreso",
        "EdIngAdicion",
        "EdCtaIva",
        "edCtaAjustePeso",
        "BtnAceptar",
    };
    QHash<QString, QString> orden;
    for (qsizetype i = 0; i + 1 < camino.size(); ++i) {
        orden.insert(camino[i], camino[i + 1]);
    }
    orden.insert(QStringLiteral("edSegFrac"), QStringLiteral("edNomServAdc"));
    orden.insert(QStringLiteral("EdResolucion"), QStringLiteral("CmbtipoReporte"));
    orden.insert(QStringLiteral("CmbtipoReporte"), QStringLiteral("EdELinUno"));
    orden.insert(QStringLiteral("ChkImpDirecta"), QStringLiteral("Chkfactfrac"));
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
        {QStringLiteral("edTiempoMin"), QStringLiteral("El tiempo esta dado en horas ")},
        {QStringLiteral("edFracMin"),
         QStringLiteral("El tiempo adicional que se le da al cliente ")},
        {QStringLiteral("edDiaOper"), QStringLiteral("Fecha en la cual se factura ")},
        {QStringLiteral("EdConFactVen"), QStringLiteral("Consecutivo de la factura de venta ")},
        {QStringLiteral("EdConsContratos"), QStringLiteral("Consecutivo de los contratos ")},
        {QStringLiteral("CmbImprimir"),
         QStringLiteral("Envia o No el archivo Impreso.txt a la impresora  ")},
        {QStringLiteral("EdPuerto"), QStringLiteral("En Red : \\\\ruta  -  Local : \\Puerto ")},
        {QStringLiteral("CmbSolImpEnt"),
         QStringLiteral("Muestra un mensaje solicitando la impresión ")},
        {QStringLiteral("CmbSolImpSal"),
         QStringLiteral("Muestra un mensaje solicitando la impresión ")},
        {QStringLiteral("Cmbtiporegimen"),
         QStringLiteral("Tipo de Régimen para la facturación.  ")},
        {QStringLiteral("Edporciva"), QStringLiteral("Porcentaje del Iva (%) ")},
        {QStringLiteral("EdResolucion"),
         QStringLiteral("Número de la Resolución y rango de la facturación dado por la UAE ")},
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
