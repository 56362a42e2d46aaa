#include "ui/cash/TMensualidad.h"

#include "core/catalogos/CatalogosContrato.h"
#include "core/comun/Lib.h"
#include "core/comun/Reloj.h"
#include "core/parametros/TGlobalPar.h"
#include "core/reglas/TDatosPar.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

namespace est::ui {

namespace {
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
    // The contract the instalments belong to: it stays while rows change.
    lblcontrato = new QLabel(this);
    lblcontrato->setObjectName(QStringLiteral("lblcontrato"));
    formulario()->addRow(lblcontrato);
    agregarNumero(QStringLiteral("CONSEC"), QStringLiteral("Número de cuota"), {}, 4);
    agregarFecha(QStringLiteral("FECHAINI"), QStringLiteral("Fecha Inicio"),
                 QStringLiteral("DBFecIni"));
    agregarFecha(QStringLiteral("FECHAFIN"), QStringLiteral("Fecha Final"),
                 QStringLiteral("DBFecFin"));
    lblFechaPago = agregarEtiqueta(QStringLiteral("Fecha Pago"), QStringLiteral("lblFechaPago"));
    lblValorPagado =
        agregarEtiqueta(QStringLiteral("Valor Pagado"), QStringLiteral("lblValorPagado"));
    auto* totales = new QGroupBox(QStringLiteral("Totales"), this);
    auto* capa = new QFormLayout(totales);
    agregarEtiqueta(QStringLiteral("Numero factura"), QStringLiteral("lblNumeroFactura"),
                    QStringLiteral("NUMFACT"), capa);
    lblSubtotal =
        agregarEtiqueta(QStringLiteral("Subtotal"), QStringLiteral("lblSubtotal"), {}, capa);
    lblIva = agregarEtiqueta(QStringLiteral("I.V.A."), QStringLiteral("lblIva"), {}, capa);
    lblTotal = agregarEtiqueta(QStringLiteral("Total"), QStringLiteral("lblTotal"), {}, capa);
    lblDescuento =
        agregarEtiqueta(QStringLiteral("Descuento"), QStringLiteral("lblDescuento"), {}, capa);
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
    if (!f) {
        return;
    }
    lblFechaPago->setText(ModeloPaginado::textoDe(f->valor(QStringLiteral("FECHAPAGO"))));
    lblValorPagado->setText(monto(*f, "VALOR"));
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
