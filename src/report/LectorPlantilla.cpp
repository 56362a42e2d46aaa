#include "report/LectorPlantilla.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLoggingCategory>
#include <QXmlStreamReader>

Q_LOGGING_CATEGORY(lcPlantillas, "estacionadero.plantillas")

namespace est::report {

namespace {

const QHash<QString, TipoBanda>& clasesBanda() {
    static const QHash<QString, TipoBanda> tabla = {
        {QStringLiteral("TfrxReportTitle"), TipoBanda::TituloInforme},
        {QStringLiteral("TfrxPageHeader"), TipoBanda::EncabezadoPagina},
        {QStringLiteral("TfrxHeader"), TipoBanda::Encabezado},
        {QStringLiteral("TfrxMasterData"), TipoBanda::Maestro},
        {QStringLiteral("TfrxDetailData"), TipoBanda::Detalle},
        {QStringLiteral("TfrxGroupHeader"), TipoBanda::EncabezadoGrupo},
        {QStringLiteral("TfrxGroupFooter"), TipoBanda::PieGrupo},
        {QStringLiteral("TfrxFooter"), TipoBanda::Pie},
        {QStringLiteral("TfrxPageFooter"), TipoBanda::PiePagina},
        {QStringLiteral("TfrxReportSummary"), TipoBanda::Resumen},
    };
    return tabla;
}

class Atributos {
public:
    explicit Atributos(QXmlStreamAttributes a) : a_(std::move(a)) {}
    bool tiene(const char* n) const { return a_.hasAttribute(QLatin1String(n)); }
    QString texto(const char* n, const QString& defecto = {}) const {
        return tiene(n) ? a_.value(QLatin1String(n)).toString() : defecto;
    }
    double numero(const char* n, double defecto = 0) const {
        bool ok = false;
        const double v = texto(n).toDouble(&ok);
        return ok ? v : defecto;
    }
    bool logico(const char* n, bool defecto) const {
        return tiene(n) ? texto(n).compare(QLatin1String("True"), Qt::CaseInsensitive) == 0
                        : defecto;
    }
    // Colours are stored as the number 0x00BBGGRR; clNone and system colours give `defecto`.
    QColor color(const char* n, const QColor& defecto) const {
        bool ok = false;
        const qlonglong v = texto(n).toLongLong(&ok);
        if (!ok || v < 0 || v > 0xFFFFFF) {
            return defecto;
        }
        return QColor(static_cast<int>(v & 0xFF), static_cast<int>((v >> 8) & 0xFF),
                      static_cast<int>((v >> 16) & 0xFF));
    }
    QRectF caja() const {
        return {numero("Left"), numero("Top"), numero("Width"), numero("Height")};
    }

private:
    QXmlStreamAttributes a_; // a copy: attributes() returns a temporary
};

Fuente leerFuente(const Atributos& a) {
    Fuente f;
    f.familia = a.texto("Font.Name", f.familia);
    if (a.tiene("Font.Size")) {
        f.puntos = a.numero("Font.Size", f.puntos);
    } else if (a.tiene("Font.Height")) {
        // a negative height is the character height in pixels at 96 per inch
        f.puntos = std::abs(a.numero("Font.Height")) * 72.0 / 96.0;
    }
    const int estilo = a.texto("Font.Style").toInt();
    f.negrita = estilo & 1;
    f.cursiva = estilo & 2;
    f.subrayada = estilo & 4;
    f.color = a.color("Font.Color", Qt::black);
    return f;
}

void leerMarco(const Atributos& a, Objeto& o) {
    o.marco = a.texto("Frame.Typ").toInt() & 15;
    o.grosorMarco = a.numero("Frame.Width", 1);
    o.colorMarco = a.color("Frame.Color", Qt::black);
}

Objeto leerMemo(const Atributos& a) {
    Objeto o;
    o.texto = a.tiene("Text") ? a.texto("Text") : a.texto("Memo.UTF8", a.texto("Memo.Text"));
    o.expresiones = a.logico("AllowExpressions", true);
    o.fuente = leerFuente(a);
    const QString h = a.texto("HAlign");
    o.alineacionH = h == QLatin1String("haCenter")  ? AlineacionH::Centro
                    : h == QLatin1String("haRight") ? AlineacionH::Derecha
                    : h == QLatin1String("haBlock") ? AlineacionH::Justificada
                                                    : AlineacionH::Izquierda;
    const QString v = a.texto("VAlign");
    o.alineacionV = v == QLatin1String("vaCenter")   ? AlineacionV::Centro
                    : v == QLatin1String("vaBottom") ? AlineacionV::Abajo
                                                     : AlineacionV::Arriba;
    o.ajustarLineas = a.logico("WordWrap", true);
    o.partirPalabras = a.logico("WordBreak", false);
    o.estirar = a.tiene("StretchMode") && a.texto("StretchMode") != QLatin1String("smDontStretch");
    o.ocultarCeros = a.logico("HideZeros", false);
    const QString tipo = a.texto("DisplayFormat.Kind");
    o.formato = tipo == QLatin1String("fkNumeric")    ? TipoFormato::Numero
                : tipo == QLatin1String("fkDateTime") ? TipoFormato::Fecha
                                                      : TipoFormato::Texto;
    o.cadenaFormato = a.texto("DisplayFormat.FormatStr");
    if (o.formato == TipoFormato::Texto && !o.cadenaFormato.isEmpty()) {
        o.formato = TipoFormato::Numero; // a format string without its kind is numeric
    }
    o.relleno = a.color("Color", QColor());
    leerMarco(a, o);
    return o;
}

// Reads one object element; false when it is outside the subset.
bool leerObjeto(const QString& clase, const Atributos& a, Objeto& o) {
    if (clase == QLatin1String("TfrxMemoView") || clase == QLatin1String("TfrxSysMemoView")) {
        o = leerMemo(a);
        o.tipo = Objeto::Tipo::Memo;
    } else if (clase == QLatin1String("TfrxLineView")) {
        o.tipo = Objeto::Tipo::Linea;
        leerMarco(a, o);
    } else if (clase == QLatin1String("TfrxShapeView")) {
        o.tipo = Objeto::Tipo::Forma;
        leerMarco(a, o);
        o.relleno = a.color("Color", QColor());
        const QString f = a.texto("Shape");
        o.figura = f == QLatin1String("skEllipse")          ? Objeto::Figura::Elipse
                   : f == QLatin1String("skRoundRectangle") ? Objeto::Figura::RectanguloRedondeado
                                                            : Objeto::Figura::Rectangulo;
    } else if (clase == QLatin1String("TfrxPictureView")) {
        o.tipo = Objeto::Tipo::Imagen;
        o.archivo = a.texto("FileLink");
        o.mantenerProporcion = a.logico("KeepAspectRatio", true);
        leerMarco(a, o);
    } else {
        return false;
    }
    o.nombre = a.texto("Name");
    o.caja = a.caja();
    return true;
}

void omitir(Plantilla& p, QXmlStreamReader& xml, const QString& donde) {
    const QString nombre = xml.attributes().value(QLatin1String("Name")).toString();
    const QString texto =
        xml.name().toString() + (nombre.isEmpty() ? QString() : QLatin1Char(' ') + nombre);
    qCInfo(lcPlantillas) << p.archivo << "omite" << texto << "en" << donde;
    p.omitidos.append(texto);
    xml.skipCurrentElement();
}

void leerBanda(Plantilla& p, QXmlStreamReader& xml, Banda& b) {
    const Atributos a(xml.attributes());
    b.nombre = a.texto("Name");
    b.arriba = a.numero("Top");
    b.alto = a.numero("Height");
    b.estirable = a.logico("Stretched", false);
    b.datos = a.texto("DataSetName", a.texto("DataSet"));
    b.filasFijas = a.texto("RowCount").toInt();
    b.condicion = a.texto("Condition");
    while (xml.readNextStartElement()) {
        const Atributos ao(xml.attributes());
        Objeto o;
        if (ao.logico("Visible", true) && leerObjeto(xml.name().toString(), ao, o)) {
            b.objetos.push_back(std::move(o));
            xml.skipCurrentElement();
        } else {
            omitir(p, xml, b.nombre);
        }
    }
}

void leerPagina(Plantilla& p, QXmlStreamReader& xml) {
    const Atributos a(xml.attributes());
    PaginaPlantilla pagina;
    pagina.papelMm = {a.numero("PaperWidth", 210), a.numero("PaperHeight", 297)};
    pagina.margenIzquierdo = a.numero("LeftMargin", 10);
    pagina.margenDerecho = a.numero("RightMargin", 10);
    pagina.margenSuperior = a.numero("TopMargin", 10);
    pagina.margenInferior = a.numero("BottomMargin", 10);
    pagina.alturaContinua = a.logico("EndlessHeight", false);
    while (xml.readNextStartElement()) {
        const auto tipo = clasesBanda().constFind(xml.name().toString());
        if (tipo == clasesBanda().constEnd() ||
            !Atributos(xml.attributes()).logico("Visible", true)) {
            omitir(p, xml, QStringLiteral("página"));
            continue;
        }
        Banda b;
        b.tipo = *tipo;
        leerBanda(p, xml, b);
        pagina.bandas.push_back(std::move(b));
    }
    p.paginas.push_back(std::move(pagina));
}

} // namespace

Plantilla leerPlantillaDeTexto(const QByteArray& contenido, const QString& nombre) {
    Plantilla p;
    p.archivo = nombre;
    QXmlStreamReader xml(contenido);
    if (xml.readNextStartElement()) {
        if (xml.name() != QLatin1String("TfrxReport")) {
            throw ErrorPlantilla(
                QStringLiteral("El archivo %1 no es una plantilla de informe").arg(nombre));
        }
        const QString guion = xml.attributes().value(QLatin1String("ScriptText.Text")).toString();
        if (!guion.simplified().remove(QLatin1Char(' ')).isEmpty() &&
            guion.simplified().remove(QLatin1Char(' ')).toLower() != QLatin1String("beginend.")) {
            qCInfo(lcPlantillas) << nombre << "omite el guion de la plantilla";
            p.omitidos.append(QStringLiteral("ScriptText"));
        }
        while (xml.readNextStartElement()) {
            if (xml.name() == QLatin1String("TfrxReportPage")) {
                leerPagina(p, xml);
            } else {
                omitir(p, xml, QStringLiteral("informe"));
            }
        }
    }
    if (xml.hasError()) {
        throw ErrorPlantilla(
            QStringLiteral("La plantilla %1 está dañada: %2 (línea %3, columna %4)")
                .arg(nombre, xml.errorString())
                .arg(xml.lineNumber())
                .arg(xml.columnNumber()));
    }
    if (p.paginas.empty()) {
        throw ErrorPlantilla(QStringLiteral("La plantilla %1 no tiene ninguna página").arg(nombre));
    }
    return p;
}

Plantilla leerPlantilla(const QString& ruta) {
    QFile f(ruta);
    if (!f.open(QIODevice::ReadOnly)) {
        throw ErrorPlantilla(
            QStringLiteral("No se pudo leer la plantilla %1: %2").arg(ruta, f.errorString()));
    }
    return leerPlantillaDeTexto(f.readAll(), QFileInfo(ruta).fileName());
}

} // namespace est::report
