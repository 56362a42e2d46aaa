#pragma once

#include <QMainWindow>
#include <QMap>
#include <functional>

class QLabel;
class QMdiArea;

namespace est {
class TGlobalPar;
}

namespace est::ui {

// The calculators looked for by "Calculadora", in order.
inline constexpr const char* kCalculadoras[] = {"gnome-calculator", "kcalc", "galculator",
                                                "mate-calc", "xcalc"};
// The path of the first calculator installed; empty when there is none.
QString calculadoraInstalada();

// Where the logo sits in a client area: 38 % of each side (50 % when the client is 1190
// pixels wide or less), centred, 70 pixels above the middle.
QRect geometriaLogo(const QSize& cliente);

// The main window: a multi-document parent with the header strip, the menu, the tool bar and
// the logo. Menu items whose window does not exist yet are present and disabled; each issue
// that builds a window enables its item with abrirCon().
class TPrincipalP : public QMainWindow {
    Q_OBJECT
public:
    // The tooltip of a menu item whose window this installation does not have.
    static inline const QString kNoDisponible =
        QStringLiteral("No disponible: esta ventana no está incluida en esta versión");
    static inline const QString kTitulo =
        QStringLiteral("Estacionadero - Zezavid Ererevez Uzirerada KRV - 2024");

    explicit TPrincipalP(QWidget* padre = nullptr);

    void fijarGlobal(TGlobalPar* global) { global_ = global; }

    // The action of a menu item by its caption ("Vehículos", "Facturación Diaria", ...).
    QAction* accion(const QString& titulo) const { return acciones_.value(titulo); }
    // Enables an item and binds what it opens.
    void abrirCon(const QString& titulo, std::function<void()> abrir);

    QMdiArea* area() const { return area_; }
    QLabel* lblEmpresa;
    QLabel* lblperiodo;
    QLabel* logo;

    // The show handler: working values, caption, header strip; then `alMostrar` hooks (the
    // history window opens there).
    void FormShow();
    void alMostrar(std::function<void()> f) { alMostrar_.push_back(std::move(f)); }
    void refrescarPeriodo();
    // The company name and the period, as saved in the general parameters.
    void refrescarEncabezado();

protected:
    void showEvent(QShowEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    QAction* item(QMenu* menu, const QString& titulo, const QString& pista = {});
    void construirMenu();
    void construirEncabezado();
    void abrirCalculadora();

    TGlobalPar* global_ = nullptr;
    QMdiArea* area_;
    QMap<QString, QAction*> acciones_;
    std::vector<std::function<void()>> alMostrar_;
    bool mostrado_ = false;
};

} // namespace est::ui
