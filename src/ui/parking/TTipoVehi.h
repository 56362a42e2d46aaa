#pragma once

#include "ui/parking/TfrmMaestra.h"

#include <array>

namespace est::ui {

// Vehicle types with their rates. The second- and third-quarter rates (fraction panel) show
// only with fractional billing and a type billed by quarters; the minute rate, its legal cap
// and the full-day rate only for a type billed by the minute.
class TTipoVehi : public TfrmMaestra {
    Q_OBJECT
public:
    explicit TTipoVehi(TDatosPar& datos, QWidget* padre = nullptr);

    bool fraccionVisible() const;
    bool minutosVisible() const;

protected:
    void FormShow() override;
    void alInsertar() override;
    void alMostrarFila(const db::Fila*) override { CmbFactChange(); }
    void alCambiarEstado() override { CmbFactChange(); }

private:
    void CmbFactChange();
    QComboBox* CmbFact;
    QWidget* tarifa2_;
    QWidget* tarifa3_;
    std::array<QWidget*, 3> minutos_;
};

} // namespace est::ui
