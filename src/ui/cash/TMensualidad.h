#pragma once

#include "ui/parking/TfrmMaestra.h"

namespace est::ui {

// The instalments of one contract. The payment columns are shown, never edited here.
class TMensualidad : public TfrmMaestra {
    Q_OBJECT
public:
    explicit TMensualidad(TDatosPar& datos, QWidget* padre = nullptr);

    // Opens the instalments of the contract modally, positioned on the first one.
    void abrirDe(qlonglong contraid, const QString& numcont);

protected:
    FiltroBusqueda consultaInicial() const override;
    void alMostrarFila(const db::Fila* fila) override;
    void alInsertar() override;

private:
    qlonglong contraid_ = 0;
    QLabel* lblcontrato;
    QLabel* lblFechaPago;
    QLabel* lblValorPagado;
    QLabel* lblSubtotal;
    QLabel* lblIva;
    QLabel* lblTotal;
    QLabel* lblDescuento;
};

} // namespace est::ui
