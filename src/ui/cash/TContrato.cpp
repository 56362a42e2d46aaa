#include "ui/cash/TContrato.h"

#include "core/catalogos/CatalogosContrato.h"
#include "core/comun/Reloj.h"
#include "core/parametros/TGlobalPar.h"
#include "core/reglas/TDatosPar.h"
#include "ui/cash/TMensualidad.h"
#include "ui/parking/TVehiculo.h"
#include "ui/parking/VentanasCatalogo.h"

#include <QAction>
#include <QFormLayout>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

namespace est::ui {

namespace {
QString fecha(const QDate& d) {
    return d.toString(QStringLiteral("dd/MM/yyyy"));
}
// Type, brand and line of a row with the vehicle's columns.
QString descripcionVehiculo(const db::Fila& f) {
    return f.texto(QStringLiteral("NOMCLASE")) + QLatin1Char(' ') +
           f.texto(QStringLiteral("NOMMARCA")) + QLatin1Char(' ') +
           f.texto(QStringLiteral("LINEA"));
}
} // namespace

TContrato::TContrato(TDatosPar& datos, VentanasCatalogo& ventanas, QWidget* padre)
    : TfrmMaestra(datos, &datos.TContrato, catalogoContrato(), padre), ventanas_(ventanas) {
    setObjectName(QStringLiteral("TContrato"));
    // Enter moves through the fields in the order they are added; the framework names the
    // first one EdCampo1, which here is the contract number.
    DBfecini = agregarFecha(QStringLiteral("FECHAINI"), QStringLiteral("Fecha Inicio"), {});
    DBfecini->setObjectName(QStringLiteral("DBfecini"));
    DBFecFin = agregarFecha(QStringLiteral("FECHAFIN"), QStringLiteral("Fecha Final"),
                            QStringLiteral("DBFecFin"));
    EdCampo1 = agregarTexto(QStringLiteral("NUMCONT"), QStringLiteral("Nº Contrato"),
                            QStringLiteral("EdCampo1"), 15, true);
    Edplaca = agregarTexto(QStringLiteral("PLACA"), QStringLiteral("Nº Placa"),
                           QStringLiteral("Edplaca"), 10, true);
    // The vehicle picker: its button, and Space in an empty plate.
    enlazarCodigo(
        Edplaca,
        {.etiqueta = QStringLiteral("lblnombre"),
         .columnaFila = QStringLiteral("NOMBRE"),
         .describir = [this](const QString& p) { return describirPlaca(p); },
         .boton = QStringLiteral("BtnVehiculo"),
         .elegir = [this](const QString& placa) { return ventanas_.vehiculo().seleccionar(placa); },
         .elegirSoloVacio = true});
    lbldescripcion =
        agregarEtiqueta(QStringLiteral("Descripción Vehículo"), QStringLiteral("lbldescripcion"));
    agregarNumero(QStringLiteral("VALOR"), QStringLiteral("Valor Contrato"),
                  QStringLiteral("DBValor"));
    // The remarks are the last field: Return there saves instead of breaking the line.
    agregarMemo(QStringLiteral("OBSERVA"), QStringLiteral("Observaciones"),
                QStringLiteral("DBObserva"));

    BtnMensualidad = new QPushButton(QStringLiteral("Mensualidad"), this);
    BtnMensualidad->setObjectName(QStringLiteral("BtnMensualidad"));
    BtnMensualidad->setFocusPolicy(Qt::NoFocus);
    agregarABarra(BtnMensualidad);

    connect(BtnMensualidad, &QPushButton::clicked, this, &TContrato::BtnMensualidadClick);
    // In the grid's menu and on a key that works wherever the focus is in the window.
    QAction* mensualidades =
        menu()->addAction(QStringLiteral("Mensualidades"), this, &TContrato::BtnMensualidadClick);
    mensualidades->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_M));
    mensualidades->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    addAction(mensualidades);
    BtnMensualidad->setToolTip(QStringLiteral("Mensualidades (") +
                               mensualidades->shortcut().toString(QKeySequence::NativeText) +
                               QLatin1Char(')'));
}

TContrato::~TContrato() = default;

FiltroBusqueda TContrato::consultaInicial() const {
    return filtroInicialContrato(datos_.global().reloj().ahora().date());
}

void TContrato::FormShow() {
    elegirCampo(0);
}

void TContrato::alMostrarFila(const db::Fila* fila) {
    lbldescripcion->setText(fila ? descripcionVehiculo(*fila) : QString());
}

void TContrato::alInsertar() {
    const QDate hoy = datos_.global().reloj().ahora().date();
    DBfecini->setText(fecha(hoy));
    DBFecFin->setText(fecha(hoy.addDays(30)));
    // The counter advances now, even when the insert is cancelled later.
    EdCampo1->setText(datos_.global().contadores().SiguienteContrato());
}

QString TContrato::describirPlaca(const QString& placa) {
    const auto v = datos_.global().conexion().primera(
        QStringLiteral("SELECT T.NOMBRE, TV.DESCRIP AS NOMCLASE, M.DESCRIP AS NOMMARCA, V.LINEA "
                       "FROM VEHICULO V LEFT JOIN TERCEROS T ON T.TERID = V.TERID "
                       "LEFT JOIN TIPOVEHI TV ON TV.TIPVEHID = V.TIPVEHID "
                       "LEFT JOIN MARCA M ON M.MARCAID = V.MARCAID WHERE V.PLACA = ?"),
        {placa.trimmed().toUpper()});
    lbldescripcion->setText(v ? descripcionVehiculo(*v) : QString());
    return v ? v->texto(QStringLiteral("NOMBRE")) : QString();
}

TMensualidad& TContrato::mensualidades() {
    if (!mensualidades_) {
        mensualidades_ = std::make_unique<TMensualidad>(datos_, this);
    }
    return *mensualidades_;
}

void TContrato::BtnMensualidadClick() {
    const db::Fila* f = filaActual();
    if (!f || modo() != Modo::Navegar) {
        return;
    }
    mensualidades().abrirDe(f->entero(QStringLiteral("CONTRAID")),
                            f->texto(QStringLiteral("NUMCONT")));
    foco();
}

QString TContrato::seleccionarDePlaca(const QString& placa) {
    return seleccionarFiltro(filtroContratosDePlaca(placa));
}

} // namespace est::ui
