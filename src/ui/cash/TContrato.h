#pragma once

#include "ui/parking/TfrmMaestra.h"

#include <memory>

class QPushButton;

namespace est::ui {

class TMensualidad;
class VentanasCatalogo;

// Monthly contracts of the vehicles. A new contract starts today, ends 30 days later and
// takes the next contract number at once; its instalments are created when it is saved.
class TContrato : public TfrmMaestra {
    Q_OBJECT
public:
    TContrato(TDatosPar& datos, VentanasCatalogo& ventanas, QWidget* padre = nullptr);
    ~TContrato() override;

    // The contract picker of the monthly payment: the contracts of a plate.
    QString seleccionarDePlaca(const QString& placa);
    // The instalment window of the current contract, created on first use.
    TMensualidad& mensualidades();
    void BtnMensualidadClick();

protected:
    FiltroBusqueda consultaInicial() const override;
    void FormShow() override;
    void alMostrarFila(const db::Fila* fila) override;
    void alInsertar() override;

private:
    // The owner's name of a typed plate; its vehicle goes to the description.
    QString describirPlaca(const QString& placa);

    VentanasCatalogo& ventanas_;
    QLineEdit* DBfecini;
    QLineEdit* DBFecFin;
    QLineEdit* EdCampo1;
    QLineEdit* Edplaca;
    QPushButton* BtnMensualidad;
    QLabel* lbldescripcion;
    std::unique_ptr<TMensualidad> mensualidades_;
};

} // namespace est::ui
