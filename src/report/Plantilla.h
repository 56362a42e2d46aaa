#pragma once

#include <QColor>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <vector>

namespace est::report {

// Positions and sizes inside a template are in the format's own unit: pixels at 96 per inch
// (1 mm = 96 / 25.4 units). Paper sizes and margins are in millimetres.
inline constexpr double kUnidadesPorMm = 96.0 / 25.4;

struct Fuente {
    QString familia = QStringLiteral("Arial");
    double puntos = 10;
    bool negrita = false;
    bool cursiva = false;
    bool subrayada = false;
    QColor color = Qt::black;
};

enum class AlineacionH { Izquierda, Centro, Derecha, Justificada };
enum class AlineacionV { Arriba, Centro, Abajo };
enum class TipoFormato { Texto, Numero, Fecha };

struct Objeto {
    enum class Tipo { Memo, Imagen, Linea, Forma };
    enum class Figura { Rectangulo, RectanguloRedondeado, Elipse };
    Tipo tipo = Tipo::Memo;
    QString nombre;
    QRectF caja;
    // Memo
    QString texto;
    bool expresiones = true; // [ ... ] are evaluated
    Fuente fuente;
    AlineacionH alineacionH = AlineacionH::Izquierda;
    AlineacionV alineacionV = AlineacionV::Arriba;
    bool ajustarLineas = true;
    bool partirPalabras = false; // a word longer than the line is broken (a CUFE)
    bool estirar = false;        // grows with its text
    bool ocultarCeros = false;
    TipoFormato formato = TipoFormato::Texto;
    QString cadenaFormato;
    // Frame: bit 1 left, 2 right, 4 top, 8 bottom.
    int marco = 0;
    double grosorMarco = 1;
    QColor colorMarco = Qt::black;
    QColor relleno; // invalid: transparent
    // Picture: a file name, itself an expression ([vNomImageQR] ...)
    QString archivo;
    bool mantenerProporcion = true;
    // Shape
    Figura figura = Figura::Rectangulo;
};

enum class TipoBanda {
    TituloInforme,
    EncabezadoPagina,
    Encabezado, // column header above the master rows
    Maestro,
    Detalle,
    EncabezadoGrupo,
    PieGrupo,
    Pie, // below the master rows
    PiePagina,
    Resumen,
};

struct Banda {
    TipoBanda tipo = TipoBanda::Maestro;
    QString nombre;
    double arriba = 0; // designer position: orders nested groups
    double alto = 0;
    bool estirable = false;
    QString datos;      // dataset name of a data band
    int filasFijas = 0; // a data band without dataset prints this many times
    QString condicion;  // group header
    std::vector<Objeto> objetos;
};

struct PaginaPlantilla {
    QSizeF papelMm{210, 297};
    double margenIzquierdo = 10, margenDerecho = 10, margenSuperior = 10, margenInferior = 10;
    // Receipt paper: the page is as tall as what was printed on it.
    bool alturaContinua = false;
    std::vector<Banda> bandas;
};

struct Plantilla {
    QString archivo;
    std::vector<PaginaPlantilla> paginas;
    QStringList omitidos; // objects outside the supported subset, by class and name
};

} // namespace est::report
