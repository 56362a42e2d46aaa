#include "einvoice/DocumentosPortal.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QUrl>

namespace est {

namespace {

QString codificar(const QString& valor) {
    // Every reserved character, "+" and "&" included, travels percent-encoded.
    return QString::fromLatin1(QUrl::toPercentEncoding(valor));
}

QString credenciales(const CajeroPortal& c) {
    return QStringLiteral("?empresa=") + codificar(c.empresa) + QStringLiteral("&usuario=") +
           codificar(c.usuario) + QStringLiteral("&password=") + codificar(c.clave) +
           QStringLiteral("&krvapitoken=") + codificar(c.token);
}

QString miembroTexto(const QString& respuesta, const QString& clave) {
    const QJsonDocument d = QJsonDocument::fromJson(respuesta.toUtf8());
    const QJsonValue v = d.object().value(clave);
    if (v.isString()) {
        return v.toString();
    }
    if (v.isDouble()) {
        return QString::number(v.toDouble(), 'g', 17);
    }
    if (v.isBool()) {
        return v.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    }
    return {};
}

} // namespace

QStringList DividirNombre(const QString& nombre) {
    const QStringList palabras = nombre.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    QStringList r(4);
    switch (palabras.size()) {
    case 0:
        break;
    case 1:
        r[0] = palabras[0];
        break;
    case 2:
        r[0] = palabras[0];
        r[2] = palabras[1];
        break;
    case 3:
        r[0] = palabras[0];
        r[1] = palabras[1];
        r[2] = palabras[2];
        break;
    default:
        r = palabras.mid(0, 4);
        break;
    }
    return r;
}

QJsonObject DocumentoTercero(const TerceroPortal& t) {
    const bool juridica = t.juridica == QLatin1String("S");
    const QStringList partes = DividirNombre(t.nombre);
    return QJsonObject{
        {QStringLiteral("codigo"), t.cedula},
        {QStringLiteral("nit"), t.cedula},
        {QStringLiteral("natJuridica"), juridica ? QStringLiteral("J") : QStringLiteral("N")},
        {QStringLiteral("tipoDocIden"), juridica ? QStringLiteral("N") : QStringLiteral("C")},
        {QStringLiteral("nombre"), t.nombre},
        {QStringLiteral("nomRegTri"), t.nombre},
        {QStringLiteral("nombre1"), partes[0]},
        {QStringLiteral("nombre2"), partes[1]},
        {QStringLiteral("apellido1"), partes[2]},
        {QStringLiteral("apellido2"), partes[3]},
        {QStringLiteral("direcc1"), t.ciudad},
        {QStringLiteral("ciudad"), t.ciudad},
        {QStringLiteral("codCiudane"), t.codCiudad},
        {QStringLiteral("zona1"), QStringLiteral("00")},
        {QStringLiteral("clasificacion"), QStringLiteral("00")},
        {QStringLiteral("inactivo"), false},
        {QStringLiteral("privada"), QStringLiteral("N")},
        {QStringLiteral("mixta"), QStringLiteral("N")},
        {QStringLiteral("telef1"), QStringLiteral("12345")},
        {QStringLiteral("email"), t.email},
        {QStringLiteral("comision"), 0},
        {QStringLiteral("ciudadExp"), QString()},
        {QStringLiteral("fechaExp"), QString()},
        {QStringLiteral("fecNacimiento"), QString()},
        {QStringLiteral("codctacli"), QString()},
    };
}

QJsonObject DocumentoVenta(const VentaPortal& v, const QString& banco, const QString& centro) {
    const QString centroCostos = centro.trimmed();
    QJsonArray items;
    for (const LineaVentaPortal& l : v.lineas) {
        QJsonObject item{
            {QStringLiteral("codMat"), l.codigo},
            {QStringLiteral("codBodega"), QStringLiteral("00")},
            {QStringLiteral("codTalla"), QString()},
            {QStringLiteral("codColor"), QString()},
            {QStringLiteral("cantidad"), l.cantidad},
            {QStringLiteral("tipoUnidad"), QStringLiteral("D")},
            {QStringLiteral("descuento"), l.descuento.aDouble()},
            {QStringLiteral("porcIva"), l.porcIva},
            {QStringLiteral("valor"), l.valor.aDouble()},
            {QStringLiteral("impConsumo"), 0},
            {QStringLiteral("observacion"), l.nombre},
        };
        if (!centroCostos.isEmpty()) {
            item.insert(QStringLiteral("centrosCostos"), centroCostos);
        }
        items.append(item);
    }
    const QJsonObject formaPago{{QStringLiteral("codFormaPago"), QString()},
                                {QStringLiteral("plazoDias"), QString()},
                                {QStringLiteral("fechaVencimiento"), QString()},
                                {QStringLiteral("valor"), QString()}};
    return QJsonObject{
        {QStringLiteral("codPrefijo"), v.codprefijo},
        {QStringLiteral("numero"), v.numero},
        {QStringLiteral("fecha"), v.fecha},
        {QStringLiteral("fechaVence"), v.fecha},
        {QStringLiteral("codTercero"), v.cedula},
        {QStringLiteral("codDespachar"), v.cedula},
        {QStringLiteral("codVendedor"), QStringLiteral("00")},
        {QStringLiteral("codFormaPago"), QStringLiteral("CO")},
        {QStringLiteral("codBanco"), banco},
        {QStringLiteral("plazoDias"), 0},
        {QStringLiteral("observacion"), QStringLiteral("Generado de Estacionadero, Placa: ") +
                                            v.placa + QStringLiteral(" Número de Factura: ") +
                                            v.codprefijo + v.numero + QStringLiteral(" CUFE:") +
                                            v.cufe},
        {QStringLiteral("itemsPedido"), items},
        {QStringLiteral("itemsFormaPago"), QJsonArray{formaPago}},
    };
}

QString ConsultaPortal(const QString& ruta, const CajeroPortal& cajero) {
    QString q = credenciales(cajero);
    if (ruta.contains(QLatin1String("Tercero"))) {
        q += QStringLiteral("&codsuc=") + codificar(cajero.sucursal);
    } else if (ruta.contains(QLatin1String("Ventas"))) {
        q += QStringLiteral("&codsucursal=") + codificar(cajero.sucursal);
    }
    return q;
}

QString ConsultaActualizaPortal(const CajeroPortal& cajero, const QString& kardexId,
                                const QString& cufe) {
    return credenciales(cajero) + QStringLiteral("&kardexId=") + codificar(kardexId) +
           QStringLiteral("&cufe=") + codificar(cufe);
}

bool RespuestaTercero::registrado() const {
    // The errors keep their member name and brackets ("errors:[El codigo ...]}"): the
    // portal's sentence is looked for inside them.
    return status == QLatin1String("OK") ||
           (status == QLatin1String("ERROR") &&
            errores.contains(QLatin1String("El codigo del tercero ya esta registrado")));
}

RespuestaTercero LeerRespuestaTercero(const QString& respuesta) {
    RespuestaTercero r;
    r.status = miembroTexto(respuesta, QStringLiteral("status"));
    const qsizetype desde = respuesta.indexOf(QLatin1String("\"errors\":"));
    r.errores = desde < 0 ? respuesta : respuesta.mid(desde);
    r.errores.remove(QLatin1Char('"'));
    return r;
}

QString RespuestaVenta::estadoGuardado() const {
    return aceptada || resultados == QLatin1String("Ya existe factura") ? QStringLiteral("OK")
                                                                        : status;
}

RespuestaVenta LeerRespuestaVenta(const QString& respuesta) {
    RespuestaVenta r;
    r.status = miembroTexto(respuesta, QStringLiteral("status"));
    r.aceptada = r.status == QLatin1String("OK");
    r.resultados = miembroTexto(respuesta, QStringLiteral("results"));
    r.resultados.remove(QLatin1Char('"'));
    const QString marca = QStringLiteral("pedidoID\":\"");
    const qsizetype desde = respuesta.indexOf(marca);
    if (desde >= 0) {
        QString pedido = respuesta.mid(desde);
        pedido.remove(QLatin1Char('"'));
        pedido = pedido.mid(pedido.indexOf(QLatin1Char(':')) + 1);
        // The id ends at the next member or, as the last member, at the closing brace.
        const qsizetype fin = pedido.indexOf(QRegularExpression(QStringLiteral("[,}]")));
        r.pedido = fin < 0 ? pedido : pedido.left(fin);
    }
    return r;
}

} // namespace est
