#include "TContrato.h"

#include "Reloj.h"
#include "TGlobalPar.h"
#include "TMensualidad.h"
#include "catalogos/CatalogosContrato.h"
#include "parking/TVehiculo.h"
#include "parking/VentanasCatalogo.h"
#include "reglas/TDatosPar.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>

namespace est::ui {

namespace {
QString fecha(const QDate& d) {
    return d.toString(QStringLiteral("dd/MM/yyyy"));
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
    DBValor = agregarNumero(QStringLiteral("VALOR"), QStringLiteral("Valor Contrato"),
                            QStringLiteral("DBValor"));
    DBObserva = agregarMemo(QStringLiteral("OBSERVA"), QStringLiteral("Observaciones"),
                            QStringLiteral("DBObserva"));

    auto* fila = new QWidget(this);
    auto* capa = new QHBoxLayout(fila);
    capa->setContentsMargins(0, 0, 0, 0);
    BtnVehiculo = new QToolButton(fila);
    BtnVehiculo->setObjectName(QStringLiteral("BtnVehiculo"));
    BtnVehiculo->setText(QStringLiteral("..."));
    BtnVehiculo->setFocusPolicy(Qt::NoFocus);
    lblnombre = new QLabel(fila);
    lblnombre->setObjectName(QStringLiteral("lblnombre"));
    capa->addWidget(BtnVehiculo);
    capa->addWidget(lblnombre, 1);
    formulario()->insertRow(4, QString(), fila);
    lbldescripcion = new QLabel(this);
    lbldescripcion->setObjectName(QStringLiteral("lbldescripcion"));
    formulario()->insertRow(5, QStringLiteral("Descripción Vehículo"), lbldescripcion);
    BtnMensualidad = new QPushButton(QStringLiteral("Mensualidad"), this);
    BtnMensualidad->setObjectName(QStringLiteral("BtnMensualidad"));
    BtnMensualidad->setFocusPolicy(Qt::NoFocus);
    PnBarra->layout()->addWidget(BtnMensualidad);

    connect(BtnVehiculo, &QToolButton::clicked, this, &TContrato::BtnVehiculoClick);
    connect(BtnMensualidad, &QPushButton::clicked, this, &TContrato::BtnMensualidadClick);
    popMenu->addAction(QStringLiteral("Mensualidades"), this, &TContrato::BtnMensualidadClick);
}

TContrato::~TContrato() = default;

FiltroBusqueda TContrato::consultaInicial() const {
    return filtroInicialContrato(datos_.global().reloj().ahora().date());
}

void TContrato::FormShow() {
    elegirCampo(0);
}

void TContrato::alMostrarFila(const db::Fila* fila) {
    if (!fila) {
        lblnombre->clear();
        lbldescripcion->clear();
        return;
    }
    lblnombre->setText(fila->texto(QStringLiteral("NOMBRE")));
    lbldescripcion->setText(fila->texto(QStringLiteral("NOMCLASE")) + QLatin1Char(' ') +
                            fila->texto(QStringLiteral("NOMMARCA")) + QLatin1Char(' ') +
                            fila->texto(QStringLiteral("LINEA")));
}

void TContrato::alInsertar() {
    lblnombre->clear();
    lbldescripcion->clear();
    const QDate hoy = datos_.global().reloj().ahora().date();
    DBfecini->setText(fecha(hoy));
    DBFecFin->setText(fecha(hoy.addDays(30)));
    // The counter advances now, even when the insert is cancelled later.
    EdCampo1->setText(datos_.global().contadores().SiguienteContrato());
}

void TContrato::describirPlaca() {
    const auto v = datos_.global().conexion().primera(
        QStringLiteral("SELECT T.NOMBRE, TV.DESCRIP AS NOMCLASE, M.DESCRIP AS NOMMARCA, V.LINEA "
                       "FROM VEHICULO V LEFT JOIN TERCEROS T ON T.TERID = V.TERID "
                       "LEFT JOIN TIPOVEHI TV ON TV.TIPVEHID = V.TIPVEHID "
                       "LEFT JOIN MARCA M ON M.MARCAID = V.MARCAID WHERE V.PLACA = ?"),
        {Edplaca->text().trimmed().toUpper()});
    if (v) {
        alMostrarFila(&*v);
    }
}

void TContrato::BtnVehiculoClick() {
    if (modo() == Modo::Navegar) {
        return;
    }
    const QString placa = ventanas_.vehiculo().seleccionar(Edplaca->text());
    if (!placa.isEmpty()) {
        Edplaca->setText(placa);
        describirPlaca();
    }
    Edplaca->setFocus();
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
    if (vistaLista()) {
        DBGdDatos->setFocus();
    } else {
        EdBuscar->setFocus();
    }
}

QString TContrato::seleccionarDePlaca(const QString& placa) {
    return seleccionarFiltro(filtroContratosDePlaca(placa));
}

bool TContrato::eventFilter(QObject* objeto, QEvent* evento) {
    const bool editando = modo() != Modo::Navegar;
    if (objeto == Edplaca && editando && evento->type() == QEvent::FocusOut) {
        describirPlaca();
    }
    if (evento->type() == QEvent::KeyPress && editando) {
        const int tecla = static_cast<QKeyEvent*>(evento)->key();
        if (objeto == Edplaca && tecla == Qt::Key_Space && Edplaca->text().trimmed().isEmpty()) {
            BtnVehiculoClick();
            return true;
        }
        // Return leaves the plate as well (also when the window is not the active one).
        if (objeto == Edplaca && (tecla == Qt::Key_Return || tecla == Qt::Key_Enter)) {
            describirPlaca();
        }
        // The remarks are the last field: Enter saves instead of breaking the line.
        if (objeto == DBObserva && (tecla == Qt::Key_Return || tecla == Qt::Key_Enter)) {
            grabar();
            return true;
        }
    }
    return TfrmMaestra::eventFilter(objeto, evento);
}

} // namespace est::ui
