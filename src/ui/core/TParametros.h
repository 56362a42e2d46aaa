#pragma once

#include "core/parametros/ParametrosGenerales.h"

#include <QDialog>
#include <QHash>

class QFormLayout;
class QGroupBox;
class QLabel;
class QPushButton;
class QTabWidget;

namespace est {
class TGlobalPar;
}

namespace est::ui {

// The general parameters window: seven pages of controls built from parametros::campos().
// It copies what the operator types into ParametrosGenerales and shows the model's values;
// every check and the saving live in the model.
class TParametros : public QDialog {
    Q_OBJECT
public:
    explicit TParametros(TGlobalPar& global, QWidget* padre = nullptr);

    QTabWidget* paginas() const { return paginas_; }
    QLabel* pista() const { return pista_; }
    // The control of a name ("EdNomEmpresa", ...), or the buttons "BtnAceptar"/"BtnCancelar".
    QWidget* control(const QString& nombre) const { return controles_.value(nombre); }
    // Cancel or Escape: asks before discarding what was typed.
    void reject() override;

Q_SIGNALS:
    // The operating day was saved: the period shown by the main window may have changed.
    void periodoCambiado();

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* objeto, QEvent* e) override;

private:
    QWidget* pagina(const QString& titulo, QFormLayout*& filas);
    QWidget* crear(const char* nombre);
    void fila(QFormLayout* filas, const QString& etiqueta, const char* nombre);
    struct Fila {
        const char* etiqueta; // UTF-8
        const char* control;
    };
    void filas(QFormLayout* filas, std::initializer_list<Fila> lista);
    void construirGeneral();
    void construirOpciones();
    void construirImpresion();
    void construirLineas(const QString& titulo, const char* prefijo);
    void construirIntegracion();
    void construirFacturacionElectronica();

    void mostrarValores();
    // The label beside a counter that shows the number its next document takes.
    QLabel* proximo(const char* nombre);
    void mostrarProximos();
    void enfocar(const QString& nombre);
    // The leave checks of a control; then the focus goes where a failing check points, or
    // else to `destino` (empty: it stays where the operator put it).
    void salirDe(const QString& nombre, const QString& destino = {});
    void paginaCambiada();
    void aceptar();
    void done(int resultado) override;

    ParametrosGenerales modelo_;
    QTabWidget* paginas_;
    QLabel* pista_;
    QGroupBox* grupoFEL_ = nullptr;
    QHash<QString, QWidget*> controles_;
    bool cerrando_ = false;
    // The window itself is moving the focus (the checks already ran): no check runs meanwhile.
    bool moviendo_ = false;
    QString dejado_; // the field whose page the operator turned away; its checks run next
};

} // namespace est::ui
