#pragma once

#include <QString>
#include <optional>

namespace est {

enum class Respuesta { Si, No };

// The only way the rules of the program speak to the operator. Windows show message boxes
// whose caption is the application title unless one is given; the command line writes to
// stderr; tests record every text and answer from a queue. Texts are the system's own.
class Avisos {
public:
    virtual ~Avisos() = default;
    virtual void error(const QString& texto) = 0;
    virtual void advertencia(const QString& texto) = 0;
    virtual void informacion(const QString& texto) = 0;
    // A confirmation that needs no answer (a document sent, the printer chosen). Windows show
    // it in the status bar where the installation asks for it, else as `informacion`.
    virtual void constancia(const QString& texto) { informacion(texto); }
    // A Yes/No question; `porDefecto` is the button that Return chooses.
    virtual bool confirmar(const QString& texto, const QString& titulo = {},
                           Respuesta porDefecto = Respuesta::Si) = 0;
    // A choice between two actions named by the buttons' captions. Escape, Return and closing
    // the box choose `primera`, so that a reflex never takes `segunda` (an action that cannot
    // be undone, such as closing the program). True when `primera` was chosen.
    virtual bool elegir(const QString& texto, const QString& titulo, const QString& primera,
                        const QString& segunda) {
        (void)primera;
        (void)segunda;
        return confirmar(texto, titulo, Respuesta::Si);
    }
    // Asks for a line of text; nullopt when the operator cancels.
    virtual std::optional<QString> pedirTexto(const QString& titulo, const QString& etiqueta,
                                              bool oculto = false) = 0;
    // Asks for a new password, hidden; a window's field takes at most `largoMaximo` characters
    // (what the password rule admits). nullopt when the operator cancels.
    virtual std::optional<QString> pedirClave(const QString& titulo, const QString& etiqueta,
                                              int largoMaximo) {
        (void)largoMaximo;
        return pedirTexto(titulo, etiqueta, true);
    }
};

} // namespace est
