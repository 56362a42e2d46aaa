#pragma once

#include "TfrmMaestra.h"

namespace est::ui {

// Vehicle types with their rates. The second- and third-quarter rates (fraction panel) show
// only with fractional billing and a type billed by quarters.
class TTipoVehi : public TfrmMaestra {
    Q_OBJECT
public:
    explicit TTipoVehi(TDatosPar& datos, QWidget* padre = nullptr);

    QComboBox* CmbFact;
    bool fraccionVisible() const;

protected:
    void FormShow() override;
    void alInsertar() override;
    void alMostrarFila(const db::Fila*) override { CmbFactChange(); }
    void alCambiarEstado() override { CmbFactChange(); }

private:
    void CmbFactChange();
    QWidget* tarifa2_;
    QWidget* tarifa3_;
};

} // namespace est::ui
