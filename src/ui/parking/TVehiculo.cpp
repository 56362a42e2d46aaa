#include "ui/parking/TVehiculo.h"

#include "core/db/SqlGenerico.h"
#include "core/parametros/TGlobalPar.h"
#include "core/reglas/TDatosPar.h"
#include "ui/parking/TMarca.h"
#include "ui/parking/TTerceros.h"
#include "ui/parking/TTipoVehi.h"
#include "ui/parking/VentanasCatalogo.h"

namespace est::ui {

namespace {
// A code of another table kept in the vehicle: its field (`campo`), the caption and picker
// button beside it ("lbl" and "btn" + `sufijo`), the column of the window's row that names
// the code, and the table and column where a typed code's name is read.
struct CodigoVehiculo {
    const char* columna;
    const char* titulo;
    int largo;
    bool mayusculas;
    const char* campo;
    const char* sufijo;
    const char* columnaFila;
    const char* tabla;
    const char* nombre;
};
const CodigoVehiculo kTipo{.columna = "CODTIPO",
                           .titulo = "Tipo",
                           .largo = 2,
                           .mayusculas = true,
                           .campo = "EdTipo",
                           .sufijo = "Tipo",
                           .columnaFila = "NOMCLASE",
                           .tabla = "TIPOVEHI",
                           .nombre = "DESCRIP"};
const CodigoVehiculo kMarca{.columna = "CODMARCA",
                            .titulo = "Marca",
                            .largo = 2,
                            .mayusculas = true,
                            .campo = "EdMarca",
                            .sufijo = "Marca",
                            .columnaFila = "NOMMARCA",
                            .tabla = "MARCA",
                            .nombre = "DESCRIP"};
const CodigoVehiculo kCedula{.columna = "CEDULA",
                             .titulo = "Cédula",
                             .largo = 20,
                             .mayusculas = false,
                             .campo = "EdCedula",
                             .sufijo = "Nombre",
                             .columnaFila = "NOMBRE",
                             .tabla = "TERCEROS",
                             .nombre = "NOMBRE"};
} // namespace

TVehiculo::TVehiculo(TDatosPar& datos, VentanasCatalogo& ventanas, QWidget* padre)
    : TfrmMaestra(datos, &datos.TVehiculo, catalogoVehiculo(), padre), ventanas_(ventanas) {
    setObjectName(QStringLiteral("TVehiculo"));
    // The code field with its caption and its table's catalogue as picker, created on first
    // use. Picking is not audited.
    auto codigo = [this](const CodigoVehiculo& c, std::function<TfrmMaestra&()> catalogo) {
        const QString columna = QLatin1String(c.columna);
        enlazarCodigo(agregarTexto(columna, QString::fromUtf8(c.titulo), QLatin1String(c.campo),
                                   c.largo, c.mayusculas),
                      {.etiqueta = QStringLiteral("lbl") + QLatin1String(c.sufijo),
                       .columnaFila = QLatin1String(c.columnaFila),
                       .describir =
                           [this, c, columna](const QString& valor) {
                               return BuscarValor(datos_.global().conexion(), valor,
                                                  QLatin1String(c.tabla), QLatin1String(c.nombre),
                                                  columna);
                           },
                       .boton = QStringLiteral("btn") + QLatin1String(c.sufijo),
                       .elegir =
                           [this, catalogo = std::move(catalogo)](const QString& valor) {
                               datos_.global().sesion().AuditoriaActiva = false;
                               return catalogo().seleccionar(valor);
                           }});
    };
    agregarTexto(QStringLiteral("PLACA"), QStringLiteral("Nº Placa"), {}, 8, true);
    codigo(kTipo, [this]() -> TfrmMaestra& { return ventanas_.tipoVehi(); });
    codigo(kMarca, [this]() -> TfrmMaestra& { return ventanas_.marca(); });
    agregarTexto(QStringLiteral("LINEA"), QStringLiteral("Línea"), QStringLiteral("DBLinea"), 20,
                 true);
    agregarTexto(QStringLiteral("MODELO"), QStringLiteral("Modelo"), QStringLiteral("DBModelo"), 4);
    agregarTexto(QStringLiteral("COLOR"), QStringLiteral("Color"), QStringLiteral("DBColor"), 30,
                 true);
    agregarFecha(QStringLiteral("FECHAACT"), QStringLiteral("Fecha Actualización"),
                 QStringLiteral("DBFechaAct"));
    agregarMemo(QStringLiteral("OBSERVACIONES"), QStringLiteral("Observaciones"),
                QStringLiteral("DBObservaciones"));
    codigo(kCedula, [this]() -> TfrmMaestra& { return ventanas_.terceros(); });
}

} // namespace est::ui
