#pragma once

namespace est::ui {
class TPrincipalP;
class VentanasCatalogo;
} // namespace est::ui

namespace est {

// Enables the catalogue items of the main menu with their guards: users and cashiers behind
// the administrator password, terceros behind the cashier sign-in.
void conectarCatalogos(ui::TPrincipalP& principal, ui::VentanasCatalogo& ventanas);

} // namespace est
