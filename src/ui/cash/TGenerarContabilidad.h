#pragma once

#include "cash/ContabilizacionVentas.h"

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace est::ui {

class TProgreso;

// "GenerarContabilidad": the range of days and the voucher prefix, then the posting of
// est::ContabilizacionVentas. A run of several days shows the progress window, whose
// "Cancelar" stops it before anything is committed.
class TGenerarContabilidad : public QDialog {
public:
    TGenerarContabilidad(TGlobalPar& global, ConexionContable::Login login,
                         QWidget* padre = nullptr);
    ~TGenerarContabilidad() override;

    QLineEdit* EdFecIni;
    QLineEdit* EdfecFin;
    QLineEdit* edPrefijo;
    QPushButton* BtnAceptar;
    QPushButton* BtnCancelar;

    // The progress window of the run in course (null outside a run), for tests.
    TProgreso* progreso() const { return progreso_; }

protected:
    void showEvent(QShowEvent* e) override;
    // Escape during a run cancels it instead of closing the window under it.
    void reject() override;
    // Return and Enter move to the next field even with a date half typed (a masked field
    // signals Return only when its text fits the mask).
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void BtnAceptarClick();
    bool avanzar(int dia, int total, const QDate& fecha);

    est::ContabilizacionVentas reglas_;
    TProgreso* progreso_ = nullptr;
    bool cancelado_ = false;
    bool enCurso_ = false;
};

} // namespace est::ui
