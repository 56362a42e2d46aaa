#include "TMensualidad.h"

#include "Lib.h"
#include "Reloj.h"
#include "TGlobalPar.h"
#include "catalogos/CatalogosContrato.h"
#include "reglas/TDatosPar.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

namespace est::ui {

namespace {
QLabel* etiqueta(QWidget* padre, const char* nombre) {
    auto* l = new QLabel(padre);
    l->setObjectName(QLatin1String(nombre));
    return l;
}
QString monto(const db::Fila& f, const char* columna) {
    return f.esNulo(QLatin1String(columna))
               ? QString()
               : lib::FormatearNumero(f.numero(QLatin1String(columna)),
                                      QStringLiteral("###,###,##0.00"));
}
} // namespace

TMensualidad::TMensualidad(TDatosPar& datos, QWidget* padre)
    : TfrmMaestra(datos, &datos.TConDet, catalogoMensualidad(), padre) {
    setObjectName(QStringLiteral("TMensualidad"));
    lblcontrato = etiqueta(this, "lblcontrato");
    formulario()->addRow(lblcontrato);
    agregarNumero(QStringLiteral("CONSEC"), QStringLiteral("Número de cuota"), {}, 4);
    agregarFecha(QStringLiteral("FECHAINI"), QStringLiteral("Fecha Inicio"),
                 QStringLiteral("DBFecIni"));
    agregarFecha(QStringLiteral("FECHAFIN"), QStringLiteral("Fecha Final"),
                 QStringLiteral("DBFecFin"));
    lblFechaPago = etiqueta(this, "lblFechaPago");
    lblValorPagado = etiqueta(this, "lblValorPagado");
    formulario()->addRow(QStringLiteral("Fecha Pago"), lblFechaPago);
    formulario()->addRow(QStringLiteral("Valor Pagado"), lblValorPagado);
    auto* totales = new QGroupBox(QStringLiteral("Totales"), this);
    auto* capa = new QFormLayout(totales);
    lblNumeroFactura = etiqueta(totales, "lblNumeroFactura");
    lblSubtotal = etiqueta(totales, "lblSubtotal");
    lblIva = etiqueta(totales, "lblIva");
    lblTotal = etiqueta(totales, "lblTotal");
    lblDescuento = etiqueta(totales, "lblDescuento");
    capa->addRow(QStringLiteral("Numero factura"), lblNumeroFactura);
    capa->addRow(QStringLiteral("Subtotal"), lblSubtotal);
    capa->addRow(QStringLiteral("I.V.A."), lblIva);
    capa->addRow(QStringLiteral("Total"), lblTotal);
    capa->addRow(QStringLiteral("Descuento"), lblDescuento);
    formulario()->addRow(totales);
}

void TMensualidad::abrirDe(qlonglong contraid, const QString& numcont) {
    contraid_ = contraid;
    datos_.ContratoActual = contraid;
    setWindowTitle(QStringLiteral(" Mensualidades del Contrato No. ") + numcont);
    lblcontrato->setText(QStringLiteral("Contrato Nº ") + numcont);
    abrir();
}

FiltroBusqueda TMensualidad::consultaInicial() const {
    return filtroMensualidadesDe(contraid_);
}

void TMensualidad::alMostrarFila(const db::Fila* f) {
    for (QLabel* l : {lblFechaPago, lblValorPagado, lblNumeroFactura, lblSubtotal, lblIva, lblTotal,
                      lblDescuento}) {
        l->clear();
    }
    if (!f) {
        return;
    }
    lblFechaPago->setText(ModeloPaginado::textoDe(f->valor(QStringLiteral("FECHAPAGO"))));
    lblValorPagado->setText(monto(*f, "VALOR"));
    lblNumeroFactura->setText(f->texto(QStringLiteral("NUMFACT")));
    lblSubtotal->setText(monto(*f, "SUBTOTAL"));
    lblIva->setText(monto(*f, "IVA"));
    lblTotal->setText(monto(*f, "TOTAL"));
    lblDescuento->setText(monto(*f, "DESCU"));
}

void TMensualidad::alInsertar() {
    const QDate hoy = datos_.global().reloj().ahora().date();
    static_cast<QLineEdit*>(campo(QStringLiteral("FECHAINI")))
        ->setText(hoy.toString(QStringLiteral("dd/MM/yyyy")));
    static_cast<QLineEdit*>(campo(QStringLiteral("FECHAFIN")))
        ->setText(hoy.addDays(30).toString(QStringLiteral("dd/MM/yyyy")));
}

} // namespace est::ui
