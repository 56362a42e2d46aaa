#include "ui/parking/THistorico.h"

#include "core/comun/Avisos.h"
#include "core/comun/Lib.h"
#include "core/parametros/TGlobalPar.h"
#include "core/reglas/EstadiaManual.h"
#include "core/reglas/TDatosPar.h"
#include "parking/FacturaVisual.h"

#include <QAction>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

namespace est::ui {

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

    auto accion = [this](const char* nombre, const QString& texto) {
        QAction* a = menu()->addAction(texto);
        a->setObjectName(QLatin1String(nombre));
        return a;
    };
    mniImprimir1 = accion("mniImprimir1", QStringLiteral("Reimprimir Factura"));
    connect(mniImprimir1, &QAction::triggered, this, &THistorico::BtnimprimirClick);
    // Electronic invoicing and the portal are services of their own; their commands stay
    // disabled until those services connect here.
    CEnviarFEL1 = accion("CEnviarFEL1", QStringLiteral("Enviar FEL"));
    CActualizarCUFE1 = accion("CActualizarCUFE1", QStringLiteral("Actualizar CUFE"));
    CargarFacturaenPortalKRV1 =
        accion("CargarFacturaenPortalKRV1", QStringLiteral("Cargar Factura en Portal KRV"));
    CResultsPortalKRV1 = accion("CResultsPortalKRV1", QStringLiteral("Results Portal KRV"));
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
    return filtroInicialHistorico(lib::LeerFechaCorta(datos_.global().sesion().DiaOperativo));
}

void THistorico::FormShow() {
    elegirCampo(0); // "Codprefijo-Número"
}

void THistorico::alMostrarFila(const db::Fila* fila) {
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
