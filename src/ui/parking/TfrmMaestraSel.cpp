#include "ui/parking/TfrmMaestraSel.h"

namespace est::ui {

TfrmMaestraSel::TfrmMaestraSel(TDatosPar& datos, QWidget* padre)
    : TfrmMaestra(datos, nullptr, {}, padre) {
    setObjectName(QStringLiteral("TfrmMaestraSel"));
    setWindowTitle(QStringLiteral("Seleccionar"));
    soloLectura(false);
}

void TfrmMaestraSel::configurar(const QString& cuerpo, const QList<ColumnaGrid>& columnas) {
    DefinicionCatalogo d;
    d.caption = QStringLiteral("Seleccionar");
    d.cuerpo = cuerpo;
    d.columnas = columnas.mid(0, 5);
    for (const auto& c : d.columnas.mid(0, 3)) {
        d.busquedas.append({c.titulo, c.campo, c.campo, Coincidencia::Empieza});
    }
    d.buscarPosicionando = true;
    d.campoSeleccion = d.columnaSeleccion = d.columnas.value(0).campo;
    d.columnaDescripcion = d.ordenInicial = d.columnaSeleccion;
    reconfigurar(d);
}

void TfrmMaestraSel::alSeleccionar(const db::Fila& fila) {
    descripcion_ = fila.columnas() > 0 ? fila.texto(def_.columnas.value(1).campo) : QString();
}

} // namespace est::ui
