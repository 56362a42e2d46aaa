#include "ui/core/AvisosVentana.h"

#include "core/comun/Bitacora.h"
#include "ui/core/Anuncio.h"
#include "ui/core/PadreAviso.h"

#include <QApplication>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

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

void AvisosVentana::constancia(const QString& texto) {
    if (enBarra_ && enBarra_() && hayBarraDeAnuncios()) {
        anunciar(texto.trimmed());
        return;
    }
    informacion(texto);
}

bool AvisosVentana::confirmar(const QString& texto, const QString& propio, Respuesta porDefecto) {
    const auto boton = QMessageBox::question(
        padreDeAviso(padre_), titulo(propio), texto, QMessageBox::Yes | QMessageBox::No,
        porDefecto == Respuesta::Si ? QMessageBox::Yes : QMessageBox::No);
    return boton == QMessageBox::Yes;
}

bool AvisosVentana::elegir(const QString& texto, const QString& propio, const QString& primera,
                           const QString& segunda) {
    QMessageBox caja(QMessageBox::Question, titulo(propio), texto, QMessageBox::NoButton,
                     padreDeAviso(padre_));
    QPushButton* primero = caja.addButton(primera, QMessageBox::AcceptRole);
    QPushButton* segundo = caja.addButton(segunda, QMessageBox::DestructiveRole);
    caja.setDefaultButton(primero);
    caja.setEscapeButton(primero);
    caja.exec();
    return caja.clickedButton() != segundo;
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

std::optional<QString> AvisosVentana::pedirClave(const QString& propio, const QString& etiqueta,
                                                 int largoMaximo) {
    QInputDialog dialogo(padreDeAviso(padre_));
    dialogo.setWindowTitle(titulo(propio));
    dialogo.setLabelText(etiqueta);
    dialogo.setTextEchoMode(QLineEdit::Password);
    // The field stops where the rule does: a longer password is never typed to be refused.
    if (auto* campo = dialogo.findChild<QLineEdit*>()) {
        campo->setMaxLength(largoMaximo);
    }
    if (dialogo.exec() != QDialog::Accepted) {
        return std::nullopt;
    }
    return dialogo.textValue();
}

} // namespace est::ui
