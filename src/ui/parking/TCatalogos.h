#pragma once

#include "SecretoPortal.h"
#include "TfrmMaestra.h"

class QPushButton;

namespace est::ui {

// Brands of vehicles.
class TMarca : public TfrmMaestra {
    Q_OBJECT
public:
    explicit TMarca(TDatosPar& datos, QWidget* padre = nullptr);
};

// Users; the password is typed into a masked field and never shown.
class TUsuarios : public TfrmMaestra {
    Q_OBJECT
public:
    explicit TUsuarios(TDatosPar& datos, QWidget* padre = nullptr);
};

// Terceros (owners and customers) with their city.
class TTerceros : public TfrmMaestra {
    Q_OBJECT
public:
    explicit TTerceros(TDatosPar& datos, QWidget* padre = nullptr);
};

// Municipalities of the system: edited, never inserted nor deleted.
class TCiudane : public TfrmMaestra {
    Q_OBJECT
public:
    explicit TCiudane(TDatosPar& datos, QWidget* padre = nullptr);
};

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
