#include "ui/parking/THistorico.h"

#include "core/comun/Avisos.h"
#include "core/comun/Lib.h"
#include "core/parametros/TGlobalPar.h"
#include "core/reglas/EstadiaManual.h"
#include "core/reglas/TDatosPar.h"
#include "parking/FacturaVisual.h"

#include <QAction>
#include <QBoxLayout>
#include <QCloseEvent>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>

namespace est::ui {

namespace {
// The amounts of the detail view, shown with the money mask.
constexpr const char* kMontos[] = {"VRTARIFA", "TOTADICIONAL", "RECARGO", "SUBTOTAL",
                                   "IVA",      "DESCU",        "TOTAL"};
} // namespace

THistorico::THistorico(TDatosPar& datos, FacturaVisual& factura, QWidget* padre)
    : TfrmMaestra(datos, &datos.THistorico, catalogoHistorico(), padre), factura_(factura) {
    setObjectName(QStringLiteral("THistorico"));
    const std::pair<const char*, const char*> campos[] = {
        {"CONS", "Nº Fact. Venta"},     {"CODPREFIJO", "Prefijo"},
        {"VERIFI", "Tique Nº"},         {"PLACA", "Nº Placa"},
        {"FECHAINI", "Fecha Entrada"},  {"HORAINI", "Hora Entrada"},
        {"FECHAFIN", "Fecha Salida"},   {"HORAFIN", "Hora Salida"},
        {"VRTARIFA", "Valor Unitario"}, {"TOTADICIONAL", "Adicional"},
        {"RECARGO", "Recargo"},         {"HORAS", "Horas"},
        {"SUBTOTAL", "Subtotal"},       {"IVA", "Valor IVA"},
        {"DESCU", "Valor Descuento"},   {"TOTAL", "Valor Facturado"},
    };
    for (const auto& [columna, titulo] : campos) {
        QLineEdit* e = agregarTexto(QLatin1String(columna), QString::fromUtf8(titulo), {});
        e->setReadOnly(true);
    }
    lblVehiculo = agregarEtiqueta(QStringLiteral("Propietario"), QStringLiteral("lblVehiculo"));
    lblCajeroEntrada = agregarEtiqueta(QStringLiteral("Cód. Cajero (Entrada)"),
                                       QStringLiteral("lblCajeroEntrada"));
    lblCajeroSalida =
        agregarEtiqueta(QStringLiteral("Cód. Cajero (Salida)"), QStringLiteral("lblCajeroSalida"));
    lblFechaPago = agregarEtiqueta(QString(), QStringLiteral("lblFechaPago"));

    soloLectura();
    Btnimprimir = new QPushButton(QStringLiteral("Imprimir"), this);
    Btnimprimir->setObjectName(QStringLiteral("Btnimprimir"));
    formulario()->addRow(QString(), Btnimprimir);
    connect(Btnimprimir, &QPushButton::clicked, this, &THistorico::BtnimprimirClick);

    // Each command is in the grid's menu (Space or the right button), on a button of a row of
    // its own under the search bar and on its own key, which works wherever the focus is
    // inside the window.
    auto* ordenes = new QWidget(this);
    ordenes->setObjectName(QStringLiteral("PnOrdenes"));
    auto* filaOrdenes = new QHBoxLayout(ordenes);
    filaOrdenes->setContentsMargins(0, 0, 0, 0);
    if (auto* capa = qobject_cast<QBoxLayout*>(layout())) {
        capa->insertWidget(1, ordenes);
    }
    auto accion = [this, ordenes, filaOrdenes](const char* nombre, const QString& texto,
                                               QKeyCombination tecla) {
        QAction* a = menu()->addAction(texto);
        a->setObjectName(QLatin1String(nombre));
        a->setShortcut(QKeySequence(tecla));
        a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        addAction(a);
        auto* boton = new QToolButton(ordenes);
        boton->setObjectName(QLatin1String(nombre) + QStringLiteral("Boton"));
        boton->setFocusPolicy(Qt::NoFocus);
        boton->setToolButtonStyle(Qt::ToolButtonTextOnly);
        // the button takes its caption, state and tooltip from the command
        a->setToolTip(texto + QStringLiteral(" (") +
                      a->shortcut().toString(QKeySequence::NativeText) + QLatin1Char(')'));
        boton->setDefaultAction(a);
        filaOrdenes->addWidget(boton);
        return a;
    };
    mniImprimir1 =
        accion("mniImprimir1", QStringLiteral("Reimprimir Factura"), Qt::CTRL | Qt::Key_R);
    connect(mniImprimir1, &QAction::triggered, this, &THistorico::BtnimprimirClick);
    // Electronic invoicing and the portal are services of their own; their commands stay
    // disabled until those services connect here.
    CEnviarFEL1 = accion("CEnviarFEL1", QStringLiteral("Enviar FEL"), Qt::CTRL | Qt::Key_E);
    CActualizarCUFE1 =
        accion("CActualizarCUFE1", QStringLiteral("Actualizar CUFE"), Qt::CTRL | Qt::Key_U);
    CargarFacturaenPortalKRV1 =
        accion("CargarFacturaenPortalKRV1", QStringLiteral("Cargar Factura en Portal KRV"),
               Qt::CTRL | Qt::Key_G);
    CResultsPortalKRV1 =
        accion("CResultsPortalKRV1", QStringLiteral("Resultado Portal KRV"), Qt::CTRL | Qt::Key_T);
    filaOrdenes->addStretch(1);
    for (QAction* a :
         {CEnviarFEL1, CActualizarCUFE1, CargarFacturaenPortalKRV1, CResultsPortalKRV1}) {
        a->setEnabled(false);
    }
}

void THistorico::habilitarFacturaElectronica(std::function<bool()> autorizar,
                                             std::function<void(long long)> enviar,
                                             std::function<void(long long)> actualizar) {
    auto enlazar = [this, autorizar](QAction* accion, std::function<void(long long)> orden) {
        accion->setEnabled(true);
        connect(accion, &QAction::triggered, this, [this, autorizar, orden] {
            if (!autorizar()) {
                return;
            }
            const db::Fila* fila = filaActual();
            orden(fila ? fila->entero(QStringLiteral("HMOVID")) : 0);
            cargar();
        });
    };
    enlazar(CEnviarFEL1, std::move(enviar));
    enlazar(CActualizarCUFE1, std::move(actualizar));
}

void THistorico::habilitarPortal(std::function<bool()> autorizar,
                                 std::function<void(long long)> cargarFactura) {
    CargarFacturaenPortalKRV1->setEnabled(true);
    connect(CargarFacturaenPortalKRV1, &QAction::triggered, this,
            [this, autorizar = std::move(autorizar), cargarFactura = std::move(cargarFactura)] {
                if (!autorizar()) {
                    return;
                }
                const db::Fila* fila = filaActual();
                cargarFactura(fila ? fila->entero(QStringLiteral("HMOVID")) : 0);
                cargar();
            });
    CResultsPortalKRV1->setEnabled(true);
    connect(CResultsPortalKRV1, &QAction::triggered, this, [this] {
        const db::Fila* fila = filaActual();
        if (!fila) {
            return;
        }
        // The list leaves the long messages out: the row is read for them.
        const auto r = datos_.global().conexion().primera(
            QStringLiteral("SELECT RESULTS FROM HISTOMOV WHERE HMOVID = ?"),
            {fila->entero(QStringLiteral("HMOVID"))});
        datos_.global().avisos().informacion(r ? r->texto(0) : QString());
    });
}

FiltroBusqueda THistorico::consultaInicial() const {
    const QDate dia = lib::LeerFechaCorta(datos_.global().sesion().DiaOperativo);
    const auto venta = datos_.global().conexion().primera(
        QStringLiteral("SELECT MIN(VENTASID) FROM VENTAS WHERE FECHAVEN = ?"), {dia});
    return filtroInicialHistorico(dia, venta ? venta->valor(0) : QVariant());
}

void THistorico::FormShow() {
    elegirCampo(0); // "Prefijo y Número"
}

bool THistorico::incrustado() const {
    return qobject_cast<QMdiSubWindow*>(parentWidget()) != nullptr;
}

void THistorico::done(int r) {
    // Inside the main window the history stays open: Escape and Tab, which end a catalogue
    // or pick its row, only bring it back to its list. Its frame's close button still closes.
    if (incrustado() && !cerrando_) {
        if (modo() == Modo::Navegar && !vistaLista()) {
            btnListaClick();
        }
        foco();
        return;
    }
    TfrmMaestra::done(r);
}

void THistorico::closeEvent(QCloseEvent* e) {
    cerrando_ = true;
    TfrmMaestra::closeEvent(e);
    cerrando_ = false;
}

void THistorico::alMostrarFila(const db::Fila* fila) {
    for (const char* columna : kMontos) {
        auto* campo = qobject_cast<QLineEdit*>(this->campo(QLatin1String(columna)));
        bool esNumero = false;
        const double monto = fila ? fila->valor(QLatin1String(columna)).toDouble(&esNumero) : 0;
        if (campo && esNumero) {
            campo->setText(lib::FormatearNumero(monto, QStringLiteral("###,###,##0.00")));
        }
    }
    if (!fila) {
        return;
    }
    auto& conexion = datos_.global().conexion();
    if (const auto v = vehiculoPorId(conexion, fila->valor(QStringLiteral("VEHID")))) {
        lblVehiculo->setText(v->propietario + QLatin1Char('\n') + v->descripcion);
    }
    lblCajeroEntrada->setText(cajeroPorId(conexion, fila->valor(QStringLiteral("CAJEROID"))));
    lblCajeroSalida->setText(cajeroPorId(conexion, fila->valor(QStringLiteral("CAJEROSID"))));
    const QDateTime pago = fila->fecha(QStringLiteral("FECHAPAGO"));
    if (pago.isValid()) {
        lblFechaPago->setText(lib::FechaCorta(pago.date()));
    }
}

void THistorico::BtnimprimirClick() {
    const db::Fila* fila = filaActual();
    ReimprimirFactura(datos_.global(), factura_,
                      fila ? fila->valor(QStringLiteral("HMOVID")) : QVariant());
}

} // namespace est::ui
