#include "ui/parking/TMovimiento.h"

#include "core/comun/Lib.h"
#include "core/comun/Reloj.h"
#include "core/parametros/TGlobalPar.h"
#include "core/reglas/EstadiaManual.h"
#include "core/reglas/TDatosPar.h"
#include "ui/parking/TCajeros.h"
#include "ui/parking/TVehiculo.h"
#include "ui/parking/VentanasCatalogo.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>

namespace est::ui {

TMovimiento::TMovimiento(TDatosPar& datos, VentanasCatalogo& ventanas, QWidget* padre)
    : TfrmMaestra(datos, &datos.TMovimiento, catalogoMovimiento(), padre), ventanas_(ventanas) {
    setObjectName(QStringLiteral("TMovimiento"));
    agregarFecha(QStringLiteral("FECHAINI"), QStringLiteral("Fecha Entrada"), {});
    agregarTexto(QStringLiteral("HORAINI"), QStringLiteral("Hora Entrada"),
                 QStringLiteral("EdHoraIni"), 9);
    agregarTexto(QStringLiteral("VERIFI"), QStringLiteral("Nº Tique"), QStringLiteral("EdVerifi"));
    Edplaca = agregarTexto(QStringLiteral("PLACA"), QStringLiteral("Nº Placa"),
                           QStringLiteral("Edplaca"), 10, true);
    lblPropietario =
        agregarEtiqueta(QStringLiteral("Propietario"), QStringLiteral("lblPropietario"));
    lblDescripcion = agregarEtiqueta(QString(), QStringLiteral("lblDescripcion"));
    EdCajero = agregarTexto(QStringLiteral("CODCAJERO"), QStringLiteral("Cód. Cajero"),
                            QStringLiteral("EdCajero"), 15, true);
    lblCajero = agregarEtiqueta(QString(), QStringLiteral("lblCajero"));
    // Space in an empty plate or cashier field opens the catalogue as a picker.
    enlazarCodigo(
        Edplaca,
        {.elegir = [this](const QString& placa) { return ventanas_.vehiculo().seleccionar(placa); },
         .elegirSoloVacio = true});
    enlazarCodigo(EdCajero, {.elegir =
                                 [this](const QString& codigo) {
                                     return ventanas_.cajeros().seleccionar(codigo);
                                 },
                             .elegirSoloVacio = true});
    connect(Edplaca, &QLineEdit::editingFinished, this, [this] { EdplacaExit(); });
}

void TMovimiento::FormShow() {
    elegirCampo(1); // "No. Tique"
}

void TMovimiento::alMostrarFila(const db::Fila* fila) {
    if (!fila) {
        return;
    }
    auto& conexion = datos_.global().conexion();
    if (const auto v = vehiculoPorId(conexion, fila->valor(QStringLiteral("VEHID")))) {
        lblPropietario->setText(v->propietario);
        lblDescripcion->setText(v->descripcion);
    }
    lblCajero->setText(cajeroPorId(conexion, fila->valor(QStringLiteral("CAJEROID"))));
}

void TMovimiento::alInsertar() {
    const QDateTime ahora = datos_.global().reloj().ahora();
    qobject_cast<QLineEdit*>(campo(QStringLiteral("FECHAINI")))
        ->setText(lib::FechaCorta(ahora.date()));
    qobject_cast<QLineEdit*>(campo(QStringLiteral("HORAINI")))
        ->setText(ahora.time().toString(QStringLiteral("HH:mm")));
    Edplaca->setFocus();
}

void TMovimiento::EdplacaExit() {
    ActualizaLockup();
    if (modo() != Modo::Navegar) {
        Registro r = tabla_->registroVacio();
        completarRegistro(r);
        qobject_cast<QLineEdit*>(campo(QStringLiteral("VERIFI")))
            ->setText(r.valor(QStringLiteral("VERIFI")).toString());
    }
}

void TMovimiento::ActualizaLockup() {
    const auto v = vehiculoPorPlaca(datos_.global().conexion(), Edplaca->text());
    lblPropietario->setText(v ? v->propietario : QString());
    lblDescripcion->setText(v ? v->descripcion : QString());
}

void TMovimiento::completarRegistro(Registro& registro) {
    const auto* fecha = qobject_cast<QLineEdit*>(campo(QStringLiteral("FECHAINI")));
    const auto* hora = qobject_cast<QLineEdit*>(campo(QStringLiteral("HORAINI")));
    registro.fijar(QStringLiteral("VERIFI"),
                   codigoEstadiaManual(datos_.global(), fecha->text(), hora->text()));
}

} // namespace est::ui
