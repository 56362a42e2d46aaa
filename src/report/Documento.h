#pragma once

#include "report/Plantilla.h"

#include <QImage>
#include <QLineF>
#include <QString>
#include <vector>

namespace est::report {

// A prepared report: pages of positioned elements, in template units from the paper's
// top-left corner.
struct Elemento {
    enum class Tipo { Texto, Linea, Forma, Imagen };
    Tipo tipo = Tipo::Texto;
    QRectF caja;
    QLineF linea;
    QString texto;
    const Objeto* objeto = nullptr; // style: font, alignment, frame, colours
    QImage imagen;
};

struct PaginaPreparada {
    QSizeF papelMm;
    std::vector<Elemento> elementos;
};

struct Documento {
    QString titulo;
    std::vector<PaginaPreparada> paginas;
};

} // namespace est::report
