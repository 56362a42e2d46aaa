#include "ui/core/Teclado.h"

#include <QCoreApplication>
#include <QDialog>
#include <QEvent>
#include <QKeyEvent>
#include <QPushButton>
#include <algorithm>

namespace est::ui {

namespace {

// One filter for every button of the program: Enter presses the button it reaches.
class IntroEnBoton : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override {
        if (evento->type() != QEvent::KeyPress) {
            return false;
        }
        const int tecla = static_cast<QKeyEvent*>(evento)->key();
        auto* boton = qobject_cast<QPushButton*>(objeto);
        if (!boton || (tecla != Qt::Key_Return && tecla != Qt::Key_Enter)) {
            return false;
        }
        if (boton->isEnabled()) {
            boton->click();
        }
        return true;
    }
};

IntroEnBoton& filtro() {
    static auto* unico = new IntroEnBoton;
    return *unico;
}

// A thick frame on the focused button: a plain focus rectangle is easy to miss on a receipt
// terminal's screen.
const QString kMarcaFoco = QStringLiteral("QPushButton:focus { border: 2px solid #1a4fa0; "
                                          "border-radius: 3px; background: #dce8fb; "
                                          "padding: 3px 10px; }"
                                          "QCheckBox:focus { background: #dce8fb; }"
                                          "QComboBox:focus { border: 2px solid #1a4fa0; }");

// The frame and the padding of the marked button, in pixels, each side.
constexpr int kBordeFoco = 2;
constexpr int kRellenoFocoX = 10;
constexpr int kRellenoFocoY = 3;

// A button keeps the size the layout gave it when it takes the focus: at least what its caption
// needs inside the marked frame, so the caption is never cut ("Acepta").
void reservarMarcaFoco(QPushButton* boton) {
    const QFontMetrics medida(boton->font());
    const QString texto = QString(boton->text()).remove(QLatin1Char('&'));
    const int ancho = medida.horizontalAdvance(texto) + 2 * (kBordeFoco + kRellenoFocoX) +
                      (boton->icon().isNull() ? 0 : boton->iconSize().width() + 4);
    const int alto = medida.height() + 2 * (kBordeFoco + kRellenoFocoY);
    boton->setMinimumSize(std::max(boton->minimumWidth(), ancho),
                          std::max(boton->minimumHeight(), alto));
}

} // namespace

bool dialogoDelToolkit(const QWidget& dialogo) {
    for (const char* clase :
         {"QMessageBox", "QInputDialog", "QFileDialog", "QProgressDialog", "QColorDialog",
          "QFontDialog", "QErrorMessage", "QAbstractPrintDialog", "QPageSetupDialog",
          "QPrintPreviewDialog", "QWizard"}) {
        if (dialogo.inherits(clase)) {
            return true;
        }
    }
    return false;
}

namespace {

// Every dialog of the program as it shows: the toolkit's own dialogs (message boxes, input
// and file dialogs) are left alone.
class TecladoComun : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override {
        if (evento->type() == QEvent::Show) {
            auto* dialogo = qobject_cast<QDialog*>(objeto);
            if (dialogo && !dialogoDelToolkit(*dialogo)) {
                prepararTeclado(dialogo);
            }
        }
        return false;
    }
};

} // namespace

void instalarTecladoComun() {
    static TecladoComun* unico = nullptr;
    if (!unico && QCoreApplication::instance()) {
        unico = new TecladoComun(QCoreApplication::instance());
        QCoreApplication::instance()->installEventFilter(unico);
    }
}

void prepararTeclado(QWidget* ventana) {
    for (auto* boton : ventana->findChildren<QPushButton*>()) {
        boton->setAutoDefault(false);
        boton->setDefault(false);
        boton->installEventFilter(&filtro());
        reservarMarcaFoco(boton);
    }
    if (!ventana->styleSheet().contains(kMarcaFoco)) {
        ventana->setStyleSheet(ventana->styleSheet() + kMarcaFoco);
    }
}

} // namespace est::ui
