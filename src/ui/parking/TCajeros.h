#pragma once

#include "core/acceso/SecretoPortal.h"
#include "ui/parking/TfrmMaestra.h"

class QPushButton;

namespace est::ui {

// Cashiers with their portal block. The token is typed through "...", shown masked and saved
// at once; the portal password is shown masked.
class TCajeros : public TfrmMaestra {
    Q_OBJECT
public:
    explicit TCajeros(TDatosPar& datos, QWidget* padre = nullptr);

protected:
    void alMostrarFila(const db::Fila* fila) override;
    void alInsertar() override;
    void completarRegistro(Registro& registro) override;

private:
    QLineEdit* EdPassPortal;
    QLabel* lblToken;
    QPushButton* btnToken;
    QPushButton* btnBorrarToken;
    QString token_;
    // The row's stored secrets and how this terminal read them: an unreadable secret is
    // written back untouched.
    QString passGuardada_, tokenGuardado_;
    SecretoPortal::Lectura passLeida_, tokenLeido_;
};

} // namespace est::ui
