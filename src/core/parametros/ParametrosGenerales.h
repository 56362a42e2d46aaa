#pragma once

#include "core/parametros/CamposParametros.h"

#include <QHash>
#include <QString>
#include <functional>
#include <optional>

namespace est {

class TGlobalPar;

// The general parameters window without its widgets: the value of every control, the loading
// from VARIOS, the checks made when the operator leaves a field, and the saving of
// "Aceptar". Controls are named as in the window (parametros::campos()).
class ParametrosGenerales {
public:
    explicit ParametrosGenerales(TGlobalPar& global);
    TGlobalPar& global() { return global_; }

    // Called once the new operating day is stored, so the main window can show its period.
    std::function<void()> alGrabarDiaOperativo;

    // Every control from its setting. Some empty settings get their default written at once
    // (the tax regime and the three printing lists). A database error is shown with the
    // engine's text and gives false.
    bool cargar();

    QString texto(const QString& control) const { return textos_.value(control); }
    int indice(const QString& control) const { return indices_.value(control, -1); }
    bool marcado(const QString& control) const { return marcas_.value(control); }
    // A text as the control keeps it (upper case, length).
    void fijarTexto(const QString& control, const QString& valor);
    void fijarIndice(const QString& control, int indice) { indices_.insert(control, indice); }
    void fijarMarcado(const QString& control, bool valor) { marcas_.insert(control, valor); }

    // The electronic-invoice group is usable only while "Maneja Facturación Electrónica" is
    // ticked.
    bool grupoFELHabilitado() const { return marcado(QStringLiteral("ChkManejaFEL")); }
    static bool esDelGrupoFEL(const QString& control);
    // The counters hold the last number used. The number the next document will take from the
    // counter control ("EdConFactVen" with its prefix, "EdConsContratos") as now typed.
    QString proximoNumero(const QString& control) const;
    // Whether a control can take the focus: the minimum fraction is only ever filled from the
    // minimum time, and the electronic-invoice group follows its switch.
    bool habilitado(const QString& control) const;
    // Where Return takes the focus from a control ("BtnAceptar" at the end; empty: nowhere).
    QString siguiente(const QString& control) const;
    // Whether any control differs from what was loaded: leaving then asks before discarding.
    bool modificado() const;
    static inline const QString kDescartar =
        QStringLiteral("Se modificaron parámetros que no se han grabado. ¿Desea descartarlos?");

    // The checks made when the operator leaves a control. They warn and give the control that
    // must take the focus back; they never block the window. Leaving the minimum time copies
    // it into the minimum fraction; leaving the prefix shows that prefix's counter.
    std::optional<QString> salirDe(const QString& control);

    struct Resultado {
        // false when the temporary folder does not exist (nothing saved) or the database
        // refused a value (the keys before it stay saved)
        bool grabado = false;
        QString foco; // the control the last warning pointed at; empty when none
    };
    // "Aceptar": checks and saves every setting in a fixed order and refreshes the working
    // values of the session. A missing temporary folder or a numeric setting out of its
    // limits stops it before anything is saved; every other check warns and the values are
    // saved as typed. A database error is shown with the engine's text and
    // ends the saving; what was saved before it stays saved.
    Resultado Aceptar();

    // The separator that ends a folder on this platform.
    static constexpr QChar kSeparador = QLatin1Char('/');

private:
    void cargarValores();
    // Saves the value of each control under its own key.
    void grabarControles(std::initializer_list<const char*> controles);
    QString valorGuardado(const parametros::Campo& c) const;
    // The counter of an invoice prefix (Ajuste::ConsecutivoFactura + prefix without blanks).
    QString consecutivoDe(const QString& prefijo) const;
    // Warns and remembers the control that must take the focus.
    void avisar(const QString& texto, const char* control, bool soloInformacion = false);
    bool vacio(const char* control) const;

    void grabarEmpresa();
    void grabarTiempos();
    void grabarConsecutivos();
    void grabarMarcas();
    void grabarImpuestosYCaja();
    void grabarImpresion();
    void grabarDocumentos();

    TGlobalPar& global_;
    QHash<QString, QString> textos_;
    QHash<QString, int> indices_;
    QHash<QString, bool> marcas_;
    // As loaded, to tell an edited window from an untouched one.
    QHash<QString, QString> textosCargados_;
    QHash<QString, int> indicesCargados_;
    QHash<QString, bool> marcasCargadas_;
    QString foco_;
    // The prefix whose counter "EdConFactVen" shows (trimmed).
    QString prefijoDelConsecutivo_;
};

} // namespace est
