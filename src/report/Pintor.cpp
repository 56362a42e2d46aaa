#include "report/Pintor.h"

#include "core/acceso/ArchivoPrivado.h"
#include "report/Estilo.h"

#include <QFile>
#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>

namespace est::report {

namespace {

// Template units become device dots without a painter transform: text painted through a
// scaled painter loses its glyphs in PDF output.
struct Escala {
    double f;
    QRectF operator()(const QRectF& r) const {
        return {r.x() * f, r.y() * f, r.width() * f, r.height() * f};
    }
    QLineF operator()(const QLineF& l) const { return {l.p1() * f, l.p2() * f}; }
};

QPen pluma(const Objeto& o, const Escala& e) {
    QPen p(o.colorMarco);
    p.setWidthF(std::max(0.5, o.grosorMarco) * e.f);
    return p;
}

void pintarMarco(QPainter& pintor, const Elemento& el, const Escala& e) {
    const Objeto& o = *el.objeto;
    const QRectF c = e(el.caja);
    if (o.relleno.isValid()) {
        pintor.fillRect(c, o.relleno);
    }
    if (o.marco == 0) {
        return;
    }
    pintor.setPen(pluma(o, e));
    if (o.marco & 1) {
        pintor.drawLine(c.topLeft(), c.bottomLeft());
    }
    if (o.marco & 2) {
        pintor.drawLine(c.topRight(), c.bottomRight());
    }
    if (o.marco & 4) {
        pintor.drawLine(c.topLeft(), c.topRight());
    }
    if (o.marco & 8) {
        pintor.drawLine(c.bottomLeft(), c.bottomRight());
    }
}

void pintarElemento(QPainter& pintor, const Elemento& el, const Escala& e) {
    const Objeto& o = *el.objeto;
    switch (el.tipo) {
    case Elemento::Tipo::Texto: {
        pintarMarco(pintor, el, e);
        pintor.setFont(fuenteQt(o.fuente));
        pintor.setPen(o.fuente.color);
        // The lines were broken by the engine: a device whose metrics differ by a fraction
        // paints them as they are, and a memo sized to its text shows every line rather than
        // clipping the last one.
        pintor.drawText(e(interiorTexto(o, el.caja, el.texto)),
                        banderasTexto(o) | (o.estirar ? Qt::TextDontClip : 0), el.texto);
        break;
    }
    case Elemento::Tipo::Linea:
        pintor.setPen(pluma(o, e));
        pintor.drawLine(e(el.linea));
        break;
    case Elemento::Tipo::Forma:
        pintor.setPen(pluma(o, e));
        pintor.setBrush(o.relleno.isValid() ? QBrush(o.relleno) : Qt::NoBrush);
        switch (o.figura) {
        case Objeto::Figura::Rectangulo:
            pintor.drawRect(e(el.caja));
            break;
        case Objeto::Figura::RectanguloRedondeado:
            pintor.drawRoundedRect(e(el.caja), 4 * e.f, 4 * e.f);
            break;
        case Objeto::Figura::Elipse:
            pintor.drawEllipse(e(el.caja));
            break;
        }
        pintor.setBrush(Qt::NoBrush);
        break;
    case Elemento::Tipo::Imagen: {
        const QRectF caja = e(el.caja);
        QRectF destino = caja;
        if (o.mantenerProporcion) {
            QSizeF s = el.imagen.size();
            s.scale(caja.size(), Qt::KeepAspectRatio);
            destino = QRectF(QPointF(), s);
            destino.moveCenter(caja.center());
        }
        // QR codes and logos stay sharp: no smoothing when they are enlarged
        pintor.setRenderHint(QPainter::SmoothPixmapTransform, false);
        pintor.drawImage(destino, el.imagen);
        pintarMarco(pintor, el, e);
        break;
    }
    }
}

QPageLayout disposicion(const PaginaPreparada& p) {
    return QPageLayout(QPageSize(p.papelMm, QPageSize::Millimeter), QPageLayout::Portrait,
                       QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}

} // namespace

void pintarPagina(QPainter& pintor, const PaginaPreparada& pagina, double dpi) {
    pintor.save();
    const Escala escala{dpi / 96.0};
    for (const Elemento& el : pagina.elementos) {
        pintarElemento(pintor, el, escala);
    }
    pintor.restore();
}

bool pintarDocumento(const Documento& documento, QPagedPaintDevice& dispositivo) {
    if (documento.paginas.empty()) {
        return false;
    }
    dispositivo.setPageLayout(disposicion(documento.paginas.front()));
    QPainter pintor;
    if (!pintor.begin(&dispositivo)) {
        return false;
    }
    const double dpi = dispositivo.logicalDpiY();
    for (std::size_t i = 0; i < documento.paginas.size(); ++i) {
        if (i > 0) {
            dispositivo.setPageLayout(disposicion(documento.paginas[i]));
            dispositivo.newPage();
        }
        pintarPagina(pintor, documento.paginas[i], dpi);
    }
    return pintor.end();
}

bool exportarPdf(const Documento& documento, const QString& archivo) {
    // Invoices and reports carry customer and sales data: the file is its owner's only.
    QFile destino(archivo);
    if (!abrirPrivado(destino, QIODevice::Truncate)) {
        return false;
    }
    QPdfWriter pdf(&destino);
    pdf.setResolution(600);
    pdf.setTitle(documento.titulo);
    pdf.setCreator(QStringLiteral("Estacionadero"));
    return pintarDocumento(documento, pdf);
}

} // namespace est::report
