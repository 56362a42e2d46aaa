#include "ui/core/AvisosVentana.h"

#include "core/comun/Bitacora.h"

#include "ui/core/PadreAviso.h"

#include <QApplication>
#include <QInputDialog>
#include <QMessageBox>

namespace est::ui {

namespace {
QString titulo(const QString& propio) {
    return propio.isEmpty() ? QApplication::applicationName() : propio;
}
} // namespace

void AvisosVentana::error(const QString& texto) {
    bitacora::error(texto);
    QMessageBox::critical(padreDeAviso(padre_), titulo({}), texto);
}

void AvisosVentana::advertencia(const QString& texto) {
    bitacora::advertencia(texto);
    QMessageBox::warning(padreDeAviso(padre_), titulo({}), texto);
}

void AvisosVentana::informacion(const QString& texto) {
    QMessageBox::information(padreDeAviso(padre_), titulo({}), texto);
}

bool AvisosVentana::confirmar(const QString& texto, const QString& propio, Respuesta porDefecto) {
    const auto boton = QMessageBox::question(
        padreDeAviso(padre_), titulo(propio), texto, QMessageBox::Yes | QMessageBox::No,
        porDefecto == Respuesta::Si ? QMessageBox::Yes : QMessageBox::No);
    return boton == QMessageBox::Yes;
}

std::optional<QString> AvisosVentana::pedirTexto(const QString& propio, const QString& etiqueta,
                                                 bool oculto) {
    bool ok = false;
    const QString texto =
        QInputDialog::getText(padreDeAviso(padre_), titulo(propio), etiqueta,
                              oculto ? QLineEdit::Password : QLineEdit::Normal, {}, &ok);
    if (!ok) {
        return std::nullopt;
    }
    return texto;
}

} // namespace est::ui
