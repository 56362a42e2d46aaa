#include "core/parametros/ParametrosGenerales.h"

#include "core/ajustes/Contadores.h"
#include "core/ajustes/LimitesVarios.h"
#include "core/arranque/FronteraErrores.h"
#include "core/comun/Avisos.h"
#include "core/db/ErrorBD.h"
#include "core/parametros/RequisitosFel.h"
#include "core/parametros/TGlobalPar.h"

#include <QFileInfo>
#include <stdexcept>

namespace est {

using parametros::Campo;
using parametros::Forma;

namespace {

const QString kValorNoValido = QStringLiteral("Valor NO válido");
const QString kFaltaIva = QStringLiteral("Debe asignar un Porcentaje de I.V.A.");

// The index stored for a list: the default when the setting is empty or names no choice.
int indiceGuardado(const QString& valor, const Campo& c, int porDefecto) {
    bool ok = false;
    const int n = valor.trimmed().toInt(&ok);
    return ok && n >= 0 && n < c.opciones.size() ? n : porDefecto;
}

bool esDecimal(const QString& texto) {
    bool ok = false;
    texto.trimmed().toDouble(&ok);
    return ok;
}

bool esEntero(const QString& texto) {
    bool ok = false;
    texto.trimmed().toInt(&ok);
    return ok;
}

} // namespace

ParametrosGenerales::ParametrosGenerales(TGlobalPar& global) : global_(global) {}

QString ParametrosGenerales::consecutivoDe(const QString& prefijo) const {
    return global_.ajustes().LeerVarios(Ajuste::ConsecutivoFactura, prefijo.trimmed());
}

void ParametrosGenerales::fijarTexto(const QString& control, const QString& valor) {
    const Campo* c = parametros::campo(control);
    textos_.insert(control, c ? parametros::normalizar(*c, valor) : valor);
}

bool ParametrosGenerales::modificado() const {
    return textos_ != textosCargados_ || indices_ != indicesCargados_ || marcas_ != marcasCargadas_;
}

bool ParametrosGenerales::cargar() {
    try {
        cargarValores();
        textosCargados_ = textos_;
        indicesCargados_ = indices_;
        marcasCargadas_ = marcas_;
        return true;
    } catch (const db::ErrorBD& e) {
        avisarErrorBD(global_.avisos(), e);
        return false;
    }
}

void ParametrosGenerales::cargarValores() {
    textos_.clear();
    indices_.clear();
    marcas_.clear();
    auto& ajustes = global_.ajustes();
    const auto operacion = ajustes.operacion(); // every control from one read of VARIOS
    for (const Campo& c : parametros::campos()) {
        if (!c.ajuste) {
            continue;
        }
        const QString valor = ajustes.LeerVarios(*c.ajuste);
        switch (c.forma) {
        case Forma::Texto:
            textos_.insert(c.control, valor);
            break;
        case Forma::Marca:
            marcas_.insert(c.control, valor == QLatin1String("S"));
            break;
        case Forma::Lista: {
            // An empty regime or printing choice is stored as "0" at once; the report kind and
            // the drawer port only show their default.
            int porDefecto = 0;
            if (c.control == QLatin1String("CmbtipoReporte") ||
                c.control == QLatin1String("CmbPtoMonedero")) {
                porDefecto = 1;
            } else if (valor.isEmpty()) {
                ajustes.GrabarVarios(*c.ajuste, QStringLiteral("0"));
            }
            indices_.insert(c.control, indiceGuardado(valor, c, porDefecto));
            break;
        }
        }
    }
    prefijoDelConsecutivo_ = texto(QStringLiteral("edPrefijoFactVen")).trimmed();
    textos_.insert(QStringLiteral("EdConFactVen"), consecutivoDe(prefijoDelConsecutivo_));
    indices_.insert(QStringLiteral("CmbFact"), 0);
}

bool ParametrosGenerales::esDelGrupoFEL(const QString& control) {
    static const QStringList grupo{
        QStringLiteral("ChkEnviarFEL"), QStringLiteral("EdResolucionDIAN"),
        QStringLiteral("EdUrlFel"),     QStringLiteral("EdCaFel"),
        QStringLiteral("EdTiempoFel"),  QStringLiteral("EdRutaFel"),
        QStringLiteral("EdUrlDian"),    QStringLiteral("EdMoneda"),
        QStringLiteral("EdUrlPortal"),  QStringLiteral("EdHorasPendFel")};
    return grupo.contains(control);
}

QString ParametrosGenerales::proximoNumero(const QString& control) const {
    const QString usado = texto(control).trimmed();
    // An empty counter starts at 00000, so its first number is 00001.
    const QString siguiente =
        Contadores::avanzar(usado.isEmpty() ? QStringLiteral("00000") : usado);
    if (control == QLatin1String("EdConFactVen")) {
        return texto(QStringLiteral("edPrefijoFactVen")).trimmed() + siguiente;
    }
    return siguiente;
}

bool ParametrosGenerales::habilitado(const QString& control) const {
    if (control == QLatin1String("edFracMin")) {
        return false;
    }
    if (esDelGrupoFEL(control)) {
        return grupoFELHabilitado();
    }
    return parametros::campo(control) != nullptr || control == QLatin1String("BtnAceptar");
}

QString ParametrosGenerales::siguiente(const QString& control) const {
    return parametros::siguiente(control, [this](const QString& c) { return habilitado(c); });
}

bool ParametrosGenerales::vacio(const char* control) const {
    return texto(QString::fromLatin1(control)).trimmed().isEmpty();
}

void ParametrosGenerales::avisar(const QString& texto, const char* control, bool soloInformacion) {
    if (soloInformacion) {
        global_.avisos().informacion(texto);
    } else {
        global_.avisos().advertencia(texto);
    }
    foco_ = QString::fromLatin1(control);
}

std::optional<QString> ParametrosGenerales::salirDe(const QString& control) {
    foco_.clear();
    // The fields whose only check is that they are not left empty.
    static const QHash<QString, QString> obligatorios{
        {QStringLiteral("EdNomEmpresa"), QStringLiteral("Debe asignar un Nombre a la Empresa")},
        {QStringLiteral("EdRepLegal"),
         QStringLiteral("Debe asignar un Representante Legal a la Empresa")},
        {QStringLiteral("EdRutaBd"), QStringLiteral("Debe asignar un Ruta a la Base de Datos")},
        {QStringLiteral("edDiaOper"), QStringLiteral("Debe asignar un Día Operativo")},
        {QStringLiteral("edTiempoMin"),
         QStringLiteral("Debe asignar un Tiempo Mínimo en Minutos para el cobro de la tarifa")},
        {QStringLiteral("edFracMin"), QStringLiteral("Debe asignar una Fracción Mínima en "
                                                     "minutos para el cobro de la tarifa")},
        {QStringLiteral("EdConFactVen"),
         QStringLiteral("Debe asignar un Consecutivo de Factura de Venta")},
        {QStringLiteral("EdConsContratos"),
         QStringLiteral("Debe asignar un Consecutivo a los Contratos")},
    };
    const QByteArray nombre = control.toLatin1();
    const char* c = nombre.constData();
    if (const auto it = obligatorios.constFind(control); it != obligatorios.cend() && vacio(c)) {
        avisar(*it, c);
    }

    if (control == QLatin1String("edTiempoMin")) {
        // The minimum fraction always follows the minimum time.
        textos_.insert(QStringLiteral("edFracMin"), texto(control));
    } else if (control == QLatin1String("edPrefijoFactVen")) {
        // Only another prefix brings its own counter: crossing the field unchanged keeps what
        // the operator typed in the counter.
        const QString prefijo = texto(control).trimmed();
        if (prefijo != prefijoDelConsecutivo_) {
            try {
                textos_.insert(QStringLiteral("EdConFactVen"), consecutivoDe(prefijo));
                prefijoDelConsecutivo_ = prefijo;
            } catch (const db::ErrorBD& e) {
                avisarErrorBD(global_.avisos(), e);
            }
        }
    } else if (control == QLatin1String("EdNit")) {
        if (texto(control).contains(QLatin1Char('-'))) {
            avisar(QStringLiteral("Campo no valido, Por Favor solo Ingresa el Nit de la Empresa."),
                   c);
        }
    } else if (control == QLatin1String("Edporciva")) {
        if (indice(QStringLiteral("Cmbtiporegimen")) == 1 && vacio(c)) {
            avisar(kFaltaIva, c);
        }
    } else if (control == QLatin1String("edSegFrac")) {
        if (!vacio(c)) {
            const double segunda = texto(control).trimmed().toDouble();
            if (texto(QStringLiteral("edFracMin")).trimmed().toDouble() >= segunda) {
                avisar(QStringLiteral("El valor de Segunda Fracción debe ser mayor que el "
                                      "valor de Fracción Mínima "),
                       c);
            }
            if (segunda >= 60) {
                avisar(QStringLiteral("El valor de Segunda Fracción debe ser menor a 60 Minutos "),
                       c);
            }
        }
    } else if (control == QLatin1String("edNomServAdc")) {
        if (vacio(c) && !vacio("edVlrServAdc")) {
            avisar(QStringLiteral("Si se configura un valor para el servicio adicional, este "
                                  "debe tener un nombre"),
                   c);
        }
    } else if (control == QLatin1String("edVlrServAdc")) {
        if (!vacio("edNomServAdc") && vacio(c)) {
            avisar(QStringLiteral("Si se configura un nombre de valor adicional, este debe "
                                  "tener un valor"),
                   c);
        }
    }
    return foco_.isEmpty() ? std::nullopt : std::optional<QString>(foco_);
}

QString ParametrosGenerales::valorGuardado(const Campo& c) const {
    switch (c.forma) {
    case Forma::Lista:
        return QString::number(indice(c.control));
    case Forma::Marca:
        return marcado(c.control) ? QStringLiteral("S") : QStringLiteral("N");
    case Forma::Texto:
        break;
    }
    return texto(c.control);
}

void ParametrosGenerales::grabarControles(std::initializer_list<const char*> controles) {
    for (const char* nombre : controles) {
        const Campo* c = parametros::campo(QString::fromLatin1(nombre));
        if (!c || !c->ajuste) {
            throw std::logic_error(std::string("control sin clave: ") + nombre);
        }
        global_.ajustes().GrabarVarios(*c->ajuste, valorGuardado(*c));
    }
}

ParametrosGenerales::Resultado ParametrosGenerales::Aceptar() {
    foco_.clear();
    // The temporary folder always ends with the separator, so file names are appended to it.
    QString carpeta = texto(QStringLiteral("EdRutaUsu")).trimmed();
    if (!carpeta.endsWith(kSeparador)) {
        carpeta += kSeparador;
    }
    textos_.insert(QStringLiteral("EdRutaUsu"), carpeta);
    if (!QFileInfo(carpeta).isDir()) {
        avisar(QStringLiteral("Directorio de Archivos de Usuario No Existe!!!"), "EdRutaUsu");
        return {false, foco_};
    }
    // No length is suggested for the folder: file names on this platform have no 8-character
    // limit, and a suggestion on every save only teaches the owner to ignore messages.
    // A number the rules cannot use (not finite, out of range) is refused before anything is
    // saved: the operator corrects it with every other page still as typed.
    for (const parametros::Campo& c : parametros::campos()) {
        if (!c.ajuste || c.forma != parametros::Forma::Texto) {
            continue;
        }
        if (const auto motivo = limites::valorNoAdmitido(c.ajuste->nombre(), texto(c.control),
                                                         limites::Rigor::SoloNumeros)) {
            global_.avisos().advertencia(*motivo);
            foco_ = c.control;
            return {false, foco_};
        }
    }
    global_.sesion().RutaTemporal = carpeta;
    if (vacio("EdNomEmpresa")) {
        avisar(QStringLiteral("Debe asignar un Nombre a la Empresa"), "EdNomEmpresa");
    }

    try {
        grabarEmpresa();
        grabarTiempos();
        grabarConsecutivos();
        grabarMarcas();
        grabarImpuestosYCaja();
        grabarImpresion();
        grabarDocumentos();
    } catch (const db::ErrorBD& e) {
        avisarErrorBD(global_.avisos(), e);
        return {false, foco_};
    }
    return {true, foco_};
}

void ParametrosGenerales::grabarEmpresa() {
    grabarControles({"EdNomEmpresa", "EdRepLegal", "EdNit"});
    if (vacio("EdDV")) {
        avisar(QStringLiteral("Por Favor Ingresa el Digito de Verificacion del Nit Empresa!!"),
               "EdDV", true);
    } else {
        grabarControles({"EdDV"});
    }
    grabarControles({"EdDirec", "EdTel", "edEmailEmisor", "EdRutaBd", "EdRutaUsu"});
}

void ParametrosGenerales::grabarTiempos() {
    // Checked only to warn: the values are saved as typed.
    if (!esDecimal(texto(QStringLiteral("edTiempoMin")))) {
        avisar(kValorNoValido, "edTiempoMin");
    }
    if (!esEntero(texto(QStringLiteral("edFracMin")))) {
        avisar(kValorNoValido, "edFracMin");
    }
    if (!vacio("edSegFrac") && !esEntero(texto(QStringLiteral("edSegFrac")))) {
        avisar(QStringLiteral("Valor de Segunda Fracción NO válido"), "edSegFrac");
    }
    grabarControles(
        {"edTiempoMin", "edFracMin", "edSegFrac", "edNomServAdc", "edVlrServAdc", "edDiaOper"});
    if (alGrabarDiaOperativo) {
        alGrabarDiaOperativo();
    }
}

void ParametrosGenerales::grabarConsecutivos() {
    // The counter goes under the key of the prefix now typed, trimmed as the numbering reads it.
    global_.ajustes().GrabarVarios(Ajuste::ConsecutivoFactura,
                                   texto(QStringLiteral("edPrefijoFactVen")).trimmed(),
                                   texto(QStringLiteral("EdConFactVen")));
    grabarControles({"EdConsContratos", "edPrefijoFactVen"});
}

void ParametrosGenerales::grabarMarcas() {
    grabarControles({"ChkResAdmin", "ChkModfechora", "ChkImpDirecta", "Chkfactfrac",
                     "chkPrecIncluIVA", "ChkEnviarFEL", "EdResolucionDIAN", "ChkManejaFEL",
                     "ChkConstanciasBarra"});
    grabarControles({"EdUrlFel", "EdCaFel", "EdTiempoFel", "EdRutaFel", "EdUrlDian", "EdMoneda",
                     "EdUrlPortal", "EdHorasPendFel"});
    // Saved as typed; the owner is told at once what still keeps invoices from being sent.
    if (marcado(QStringLiteral("ChkManejaFEL"))) {
        if (const auto falta = faltaParaFacturaElectronica(texto(QStringLiteral("EdUrlFel")),
                                                           texto(QStringLiteral("EdCaFel")))) {
            avisar(*falta,
                   texto(QStringLiteral("EdUrlFel")).trimmed().isEmpty() ? "EdUrlFel" : "EdCaFel");
        }
    }
}

void ParametrosGenerales::grabarImpuestosYCaja() {
    if (indice(QStringLiteral("Cmbtiporegimen")) == 1 && vacio("Edporciva")) {
        avisar(kFaltaIva, "Edporciva");
    } else if (!vacio("Edporciva") && !esDecimal(texto(QStringLiteral("Edporciva")))) {
        avisar(kValorNoValido, "Edporciva");
    }
    Sesion& s = global_.sesion();
    s.AperturaCaja = texto(QStringLiteral("EdAperCaja")).trimmed();
    s.PuertoCaja = indice(QStringLiteral("CmbPtoMonedero"));
    s.TipoReporte = indice(QStringLiteral("CmbtipoReporte"));
    grabarControles({"Cmbtiporegimen", "EdResolucion", "Edporciva", "EdAperCaja", "CmbPtoMonedero",
                     "CmbtipoReporte"});
}

void ParametrosGenerales::grabarImpresion() {
    // Stored in the form older installations use; the printing layer maps port names to
    // the printers of this machine.
    if (vacio("EdPuerto")) {
        textos_.insert(QStringLiteral("EdPuerto"), QStringLiteral("\\LPT1"));
    }
    grabarControles({"EdPuerto", "CmbImprimir", "CmbSolImpEnt", "CmbSolImpSal", "EdEsperaCajon",
                     "EdColaGrafica"});
}

void ParametrosGenerales::grabarDocumentos() {
    grabarControles({"EdELinUno", "EdELinDos", "EdELinTres", "EdELinCuatro", "EdELinCinco",
                     "EdELinSeis", "EdPLinUno", "EdPLinDos", "EdPLinTres", "EdPLinCuatro",
                     "EdPLinCinco", "EdPLinSeis", "EdRutaCont", "EdServidor", "Edctacaja",
                     "EdctaIngreso", "EdIngAdicion", "EdCtaIva", "edCtaAjustePeso"});
}

} // namespace est
