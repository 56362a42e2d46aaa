#pragma once

#include "ui/parking/TfrmMaestra.h"

namespace est::ui {

// The read-only picker ("Seleccionar"), configured before each use with its query and up to
// five columns; the first column is the code returned, the second its description.
class TfrmMaestraSel : public TfrmMaestra {
    Q_OBJECT
public:
    explicit TfrmMaestraSel(TDatosPar& datos, QWidget* padre = nullptr);

    // `cuerpo`: select list and FROM clause, from code.
    void configurar(const QString& cuerpo, const QList<ColumnaGrid>& columnas);
    const QString& DescripcionSeleccionada() const { return descripcion_; }

protected:
    void alSeleccionar(const db::Fila& fila) override;

private:
    QString descripcion_;
};

} // namespace est::ui
