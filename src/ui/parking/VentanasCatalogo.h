#pragma once

#include <QWidget>
#include <memory>

namespace est {
class TDatosPar;
class TGlobalPar;
} // namespace est

namespace est::ui {

class TTipoVehi;
class TMarca;
class TVehiculo;
class TCajeros;
class TUsuarios;
class TTerceros;
class TCiudane;
class TfrmMaestraSel;
class TContrato;
class Tcontrasena;
class TPasscajero;

// The catalogue windows and the two sign-in dialogs, each created the first time it is asked
// for and then kept for the rest of the run.
class VentanasCatalogo {
public:
    VentanasCatalogo(TDatosPar& datos, QWidget* padre);
    ~VentanasCatalogo();

    TTipoVehi& tipoVehi();
    TMarca& marca();
    TVehiculo& vehiculo();
    TCajeros& cajeros();
    TUsuarios& usuarios();
    TTerceros& terceros();
    TCiudane& ciudane();
    TfrmMaestraSel& seleccion();
    TContrato& contrato();
    Tcontrasena& contrasena();
    TPasscajero& passcajero();

    // The guards of the menu: the dialog's flag is cleared, the dialog shown, and the answer
    // is whether it accepted.
    bool administrador();
    bool cajero();

private:
    template <typename T> T& una(std::unique_ptr<T>& v);

    TDatosPar& datos_;
    QWidget* padre_;
    std::unique_ptr<TTipoVehi> tipoVehi_;
    std::unique_ptr<TMarca> marca_;
    std::unique_ptr<TVehiculo> vehiculo_;
    std::unique_ptr<TCajeros> cajeros_;
    std::unique_ptr<TUsuarios> usuarios_;
    std::unique_ptr<TTerceros> terceros_;
    std::unique_ptr<TCiudane> ciudane_;
    std::unique_ptr<TfrmMaestraSel> seleccion_;
    std::unique_ptr<TContrato> contrato_;
    std::unique_ptr<Tcontrasena> contrasena_;
    std::unique_ptr<TPasscajero> passcajero_;
};

} // namespace est::ui
