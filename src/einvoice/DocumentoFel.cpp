#include "einvoice/DocumentoFel.h"

#include "core/comun/Lib.h"
#include "core/parametros/TGlobalPar.h"
#include "parking/ImportesFactura.h"

#include <QJsonArray>
#include <stdexcept>
#include <utility>

namespace est {

namespace {

QString fechaIso(const QDateTime& f) {
    return f.isValid() ? f.date().toString(QStringLiteral("yyyy-MM-dd")) : QString();
}

} // namespace

QString TextoDinero(double valor) {
    return lib::FormatearNumero(valor, QStringLiteral("###########0.00"));
}

QString TextoDecimal(double valor) {
    QString t = QString::number(centavos(valor), 'f', 2);
    while (t.endsWith(QLatin1Char('0'))) {
        t.chop(1);
    }
    if (t.endsWith(QLatin1Char('.'))) {
        t.chop(1);
    }
    return t;
}

NitDividido DividirNit(const QString& nit) {
    const qsizetype guion = nit.indexOf(QLatin1Char('-'));
    if (guion < 0) {
        return {nit, {}};
    }
    return {nit.left(guion), nit.mid(guion + 1, 1)};
}

QString GetFactura(const QString& numero, const QString& prefijo) {
    return prefijo + numero;
}

QString GetTipoFactura() {
    return QStringLiteral("01");
}

QString GetObservacionesFEL() {
    return QStringLiteral("Servicio de estacionadero");
}

QString findCurrency(const QString& moneda) {
    if (moneda == QLatin1String("Dolar")) {
        return QStringLiteral("USD");
    }
    if (moneda == QLatin1String("Euros")) {
        return QStringLiteral("EUR");
    }
    if (moneda == QLatin1String("Bolivares")) {
        return QStringLiteral("VEF");
    }
    return QStringLiteral("COP"); // "Pesos", empty and anything else
}

std::vector<LineaFel> LineasFactura(TGlobalPar& global, qlonglong hmovid) {
    const auto fila = global.conexion().primera(
        QStringLiteral(
            "SELECT H.HMOVID, H.CODPREFIJO, H.CONS, H.TIPO, H.FECHAFIN, H.FECHAPAGO, H.HORAFIN, "
            "H.HORAS, H.SUBTOTALART, H.IVAART, H.SUBTOTALADI, H.IVAADI, H.SUBTOTALREC, H.IVAREC, "
            "H.SUBTOTAL, H.IVA, H.TOTAL, H.DESCU, H.PORCIVA, TER.CEDULA, TER.NOMBRE, "
            "TER.JURIDICA, TER.EMAIL, C.CODIGO AS CODCIUDAD, C.NOMBRE AS CIUDAD, C.CODPOSTAL, "
            "C.DEPARTAMENTO FROM HISTOMOV H JOIN VEHICULO V ON H.VEHID = V.VEHID "
            "JOIN TERCEROS TER ON V.TERID = TER.TERID JOIN CIUDANE C ON TER.CODCIUDAD = C.CODIGO "
            "WHERE H.HMOVID = ? AND (H.CUFE IS NULL OR H.CUFE = '')"),
        {hmovid});
    if (!fila) {
        return {};
    }
    const auto n = [&](const char* c) { return fila->numero(QLatin1String(c)); };
    const auto t = [&](const char* c) { return fila->texto(QLatin1String(c)); };
    const bool juridica = t("JURIDICA") == QLatin1String("S");

    LineaFel comun;
    comun.hmovid = fila->entero(QStringLiteral("HMOVID"));
    comun.codprefijo = t("CODPREFIJO");
    comun.numero = t("CONS");
    comun.hora = t("HORAFIN") + QStringLiteral(":00");
    comun.porcIva = n("PORCIVA");
    // The payable total is the amount charged and stored; the lines carry its rounding.
    const ImportesFactura importes = importesFactura(*fila);
    comun.vrDctos = importes.descuento.aDouble();
    comun.netoBase = importes.base.aDouble();
    comun.netoIva = importes.iva.aDouble();
    comun.vrTotal = importes.total.aDouble();
    comun.nitTri = t("CEDULA");
    comun.nombre = t("NOMBRE");
    comun.tipoIdentificacion = juridica ? QStringLiteral("31") : QStringLiteral("13");
    comun.codCiudad = t("CODCIUDAD");
    comun.ciudad = t("CIUDAD");
    comun.codPostal = t("CODPOSTAL");
    comun.departamento = t("DEPARTAMENTO");
    comun.email = t("EMAIL");
    comun.tipoPersona = QStringLiteral("2");

    std::vector<LineaFel> lineas;
    if (t("TIPO") == QLatin1String("S")) {
        LineaFel l = comun;
        l.fecha = l.fecvence = fechaIso(fila->fecha(QStringLiteral("FECHAPAGO")));
        l.numDetalles = 1;
        l.descrip = QStringLiteral("Servicio de Estacionadero");
        l.producto = QStringLiteral("ES001");
        l.canMat = 1;
        l.baseDetalle = l.precioBase = l.netoBase;
        l.precioIva = l.vrIva = l.netoIva;
        lineas.push_back(l);
        return lineas;
    }

    const double horas = n("HORAS");
    const double parqueo = centavos(n("SUBTOTALART") * horas);
    const double ivaParqueo = centavos(n("IVAART") * horas);
    comun.fecha = comun.fecvence = fechaIso(fila->fecha(QStringLiteral("FECHAFIN")));
    comun.numDetalles =
        (horas > 0 ? 1 : 0) + (n("SUBTOTALADI") > 0 ? 1 : 0) + (n("SUBTOTALREC") > 0 ? 1 : 0);

    const auto agregar = [&](const char* descrip, const char* producto, double cantidad,
                             double base, double precio, double iva, double vrIva, bool persona) {
        LineaFel l = comun;
        l.descrip = QLatin1String(descrip);
        l.producto = QLatin1String(producto);
        l.canMat = cantidad;
        l.baseDetalle = base;
        l.precioBase = precio;
        l.precioIva = iva;
        l.vrIva = vrIva;
        if (persona && juridica) {
            l.tipoPersona = QStringLiteral("1");
        }
        lineas.push_back(l);
    };
    // The rounding of the total goes into the first line, in its VAT or in its base.
    Dinero ajusteIva = importes.ajusteIva;
    Dinero ajusteBase = importes.ajusteBase;
    const auto conAjuste = [](double v, Dinero& ajuste) {
        return (Dinero::desdeDouble(v) + std::exchange(ajuste, Dinero())).aDouble();
    };
    if (horas > 0) {
        agregar("Servicio de Estacionadero", "ES001", horas, conAjuste(parqueo, ajusteBase),
                n("SUBTOTALART"), conAjuste(ivaParqueo, ajusteIva), n("IVAART"), true);
    }
    if (n("SUBTOTALADI") > 0) {
        agregar("Servicio Adicional", "ES002", 1, conAjuste(n("SUBTOTALADI"), ajusteBase),
                n("SUBTOTALADI"), conAjuste(n("IVAADI"), ajusteIva), n("IVAADI"), false);
    }
    if (n("SUBTOTALREC") > 0) {
        agregar("Servicio Recargo", "ES003", 1, conAjuste(n("SUBTOTALREC"), ajusteBase),
                n("SUBTOTALREC"), conAjuste(n("IVAREC"), ajusteIva), n("IVAREC"), false);
    }
    return lineas;
}

namespace {

QJsonObject item(const LineaFel& l, bool primera) {
    QJsonObject impuesto{{QStringLiteral("CODIGOIMP"), QStringLiteral("01")},
                         {QStringLiteral("BASEIMP"), TextoDinero(l.baseDetalle)}};
    const bool conIva = l.precioIva != 0 && l.porcIva > 0;
    impuesto.insert(QStringLiteral("VALORIMP"),
                    conIva ? TextoDinero(l.precioIva) : QStringLiteral("0.00"));
    impuesto.insert(QStringLiteral("PORCIMP"),
                    conIva ? TextoDinero(l.porcIva) : QStringLiteral("0.00"));
    QJsonObject o{
        {QStringLiteral("CODUNIDAD"), QStringLiteral("94")},
        {QStringLiteral("CANTIDAD"), l.canMat},
        {QStringLiteral("BASEDET"), l.baseDetalle},
        {QStringLiteral("PRECIOBASE"), TextoDecimal(l.precioBase)},
        {QStringLiteral("DESCRIPCION"), l.descrip},
        {QStringLiteral("CODIGO"), l.producto},
        {QStringLiteral("IMPUESTOS"), QJsonArray{impuesto}},
        {QStringLiteral("NROIMPUESTOS"), 1},
    };
    if (primera) {
        o.insert(QStringLiteral("RETENCIONES"),
                 QJsonArray{QJsonObject{{QStringLiteral("VRTOTALRET"), QStringLiteral("0.00")}}});
    }
    return o;
}

} // namespace

QJsonObject ConstruirDocumentoFel(const std::vector<LineaFel>& lineas, const DatosEmisor& emisor,
                                  const QString& fechaEnvio) {
    if (lineas.empty()) {
        throw std::runtime_error("La factura no tiene líneas");
    }
    const LineaFel& c = lineas.front();
    const QString cero = QStringLiteral("0.00");
    QJsonObject factura{
        {QStringLiteral("TIPOOPERACION"), QStringLiteral("10")},
        {QStringLiteral("NUMFAC"), GetFactura(c.numero, c.codprefijo)},
        {QStringLiteral("NUMERO"), c.numero},
        {QStringLiteral("CODPREFIJO"), c.codprefijo},
        {QStringLiteral("FECHA"), c.fecha},
        {QStringLiteral("HORA"), c.hora},
        {QStringLiteral("AMBIENTE"), QStringLiteral("1")},
        {QStringLiteral("FECHAENVIO"), fechaEnvio},
        {QStringLiteral("FECHAVENCIMIENTO"), c.fecvence.isEmpty() ? c.fecha : c.fecvence},
        {QStringLiteral("TIPOFACTURA"), GetTipoFactura()},
        {QStringLiteral("TIPOFEL"), QStringLiteral("1")},
        {QStringLiteral("OBSERVACIONES"), GetObservacionesFEL()},
        {QStringLiteral("CODIGOMONEDA"), findCurrency(emisor.moneda)},
        {QStringLiteral("DETALLES"), QString::number(c.numDetalles)},
        {QStringLiteral("NRODESCUENTOS"), c.vrDctos > 0 ? 1 : 0},
        {QStringLiteral("NRORETENCIONES"), 0},
        {QStringLiteral("VRTOTALRET"), 0.0},
        {QStringLiteral("FACTORCONV"), TextoDinero(1)},
        {QStringLiteral("NROIMPUESTOS"), 1},
        {QStringLiteral("TOTALIVA"), TextoDinero(c.netoIva)},
        {QStringLiteral("TOTIPUU"), cero},
        {QStringLiteral("TOTALICO"), cero},
        {QStringLiteral("TOTALIC"), cero},
        {QStringLiteral("TOTALINC"), cero},
    };
    if (c.vrDctos > 0) {
        if (c.netoBase == 0) {
            throw std::runtime_error("Descuento sobre una base de cero");
        }
        factura.insert(
            QStringLiteral("DESCUENTOS"),
            QJsonArray{QJsonObject{
                {QStringLiteral("CODDESCUENTO"), QStringLiteral("09")},
                {QStringLiteral("DESCRIPCODDESCUENTO"), QStringLiteral("Descuento general")},
                {QStringLiteral("PORCENTAJE"), centavos(c.vrDctos / c.netoBase)},
                {QStringLiteral("VALORDTO"), c.vrDctos},
                {QStringLiteral("PRECIOBASE"), c.netoBase},
            }});
    }
    factura.insert(QStringLiteral("IMPUESTOS"),
                   QJsonArray{QJsonObject{
                       {QStringLiteral("CODIGOIMP"), QStringLiteral("01")},
                       {QStringLiteral("BASEIMP"), c.netoBase},
                       {QStringLiteral("VALORIMP"), c.netoIva},
                       {QStringLiteral("PORCIMP"), c.porcIva},
                   }});

    const NitDividido empresa = DividirNit(emisor.nitEmpresa);
    const NitDividido cliente = DividirNit(c.nitTri);
    QJsonArray items;
    for (std::size_t i = 0; i < lineas.size(); ++i) {
        items.append(item(lineas[i], i == 0));
    }
    return QJsonObject{
        {QStringLiteral("INFOKRV"), QJsonObject{{QStringLiteral("MODULO"), QStringLiteral("6")},
                                                {QStringLiteral("SUCID"), QStringLiteral("0")},
                                                {QStringLiteral("PREFIJO"), c.codprefijo}}},
        {QStringLiteral("RESOLUCION"),
         QJsonObject{{QStringLiteral("PREFIJO"), c.codprefijo},
                     {QStringLiteral("SINPREFIJO"), QStringLiteral(" ")},
                     {QStringLiteral("NUMERO"), emisor.resolucion.trimmed()},
                     {QStringLiteral("FECHAINICIAL"), QString()},
                     {QStringLiteral("FECHAFINAL"), QString()},
                     {QStringLiteral("DESDE"), QString()},
                     {QStringLiteral("HASTA"), QString()},
                     {QStringLiteral("CLAVETECNICA"), QString()},
                     {QStringLiteral("CONTINGENCIA"), QStringLiteral("N")}}},
        {QStringLiteral("SALUD"), QJsonObject{{QStringLiteral("XMLSALUD"), QString()}}},
        {QStringLiteral("FACTURA"), factura},
        {QStringLiteral("EMISOR"),
         QJsonObject{{QStringLiteral("NUMERODOCUMENTO"), empresa.numero},
                     {QStringLiteral("DIGITOVERIFICACION"), empresa.digito}}},
        {QStringLiteral("CLIENTE"),
         QJsonObject{{QStringLiteral("TIPOPERSONA"), c.tipoPersona},
                     {QStringLiteral("NOMBRE"), c.nombre},
                     {QStringLiteral("TIPOIDENTIFICACION"), c.tipoIdentificacion},
                     {QStringLiteral("NUMERODOCUMENTO"), cliente.numero},
                     {QStringLiteral("DIGITOVERIFICACION"), cliente.digito},
                     {QStringLiteral("CODIGOCIUDAD"), c.codCiudad},
                     {QStringLiteral("NOMBRECIUDAD"), c.ciudad},
                     {QStringLiteral("CODIGOPOSTAL"), c.codPostal},
                     {QStringLiteral("CODIGODPTO"), c.codCiudad.left(2)},
                     {QStringLiteral("NOMBREDPTO"), c.departamento},
                     {QStringLiteral("DIRECCION"), QStringLiteral(" ")},
                     {QStringLiteral("CODIGOPAIS"), QStringLiteral("CO")},
                     {QStringLiteral("NOMBREPAIS"), QStringLiteral("Colombia")},
                     {QStringLiteral("RESPONSABILIDADES"), QStringLiteral("R-99-PN")},
                     {QStringLiteral("REGIMEN"), QStringLiteral("48")},
                     {QStringLiteral("TELEFONO"), QStringLiteral(" ")},
                     {QStringLiteral("EMAIL"), c.email}}},
        {QStringLiteral("MEDIOSPAGO"),
         QJsonObject{{QStringLiteral("FORMAPAGO"), QStringLiteral("1")},
                     {QStringLiteral("CODMEDIOPAGO"), QStringLiteral("10")},
                     {QStringLiteral("VENCIMIENTOPAGO"), c.fecha}}},
        {QStringLiteral("TOTALES"),
         QJsonObject{{QStringLiteral("BASETOTAL"), TextoDinero(c.netoBase)},
                     {QStringLiteral("TOTALEXCLUIDOIMP"), c.netoBase},
                     {QStringLiteral("TOTALINCLUIDOIMP"), TextoDinero(c.vrTotal + c.vrDctos)},
                     {QStringLiteral("TOTALDESCUENTOS"), TextoDinero(c.vrDctos)},
                     {QStringLiteral("TOTALRECARGOS"), cero},
                     {QStringLiteral("TOTALANTICIPOS"), cero},
                     {QStringLiteral("PAGOTOTAL"), TextoDinero(c.vrTotal)}}},
        {QStringLiteral("DETALLES"), QJsonObject{{QStringLiteral("ITEMS"), items}}},
    };
}

} // namespace est
