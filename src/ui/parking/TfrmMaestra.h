#pragma once

#include "ModeloPaginado.h"
#include "Registro.h"
#include "catalogos/DefinicionesCatalogo.h"

#include <QDialog>
#include <optional>

class QCheckBox;
class QComboBox;
class QFormLayout;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QScrollArea;
class QStackedWidget;
class QTableView;
class QToolButton;

namespace est {
class TDatosPar;
class TablaEditable;
} // namespace est

namespace est::ui {

// The catalogue window: a navigator, a list/detail switch, a selection button, a search box
// with its field list, a grid of rows (list view) and the fields of one row (detail view).
// Derived windows add their fields and their own steps; the rules of the table are those of
// the data module. Also a picker: seleccionar() returns the chosen row's code.
class TfrmMaestra : public QDialog {
    Q_OBJECT
public:
    enum class Modo { Navegar, Editar, Insertar };

    TfrmMaestra(TDatosPar& datos, TablaEditable* tabla, DefinicionCatalogo def,
                QWidget* padre = nullptr);

    // Opened from the menu: every row in the initial order, modally.
    void abrir();
    // Loads the opening rows without showing the window (a window shown inside the main one).
    void cargar();
    // The selection protocol: only the caller's code (or every row ordered by description),
    // modally; the code chosen, empty when none.
    QString seleccionar(const QString& codigo);
    // The same protocol over the rows of a search of the caller's (a plate's contracts).
    QString seleccionarFiltro(const FiltroBusqueda& filtro);

    bool vistaLista() const;
    Modo modo() const { return modo_; }
    ModeloPaginado* modelo() const { return modelo_; }
    const db::Fila* filaActual() const;
    QWidget* campo(const QString& columna) const;

    QWidget* PnBarra;
    QWidget* DBNavigator;
    QToolButton* btnLista;
    QToolButton* btnExporta;
    QLabel* lblBuscar;
    QLineEdit* EdBuscar;
    QComboBox* cboxBuscar;
    QToolButton* bbtnBuscar;
    QLabel* lbltitulo;
    QScrollArea* ScBoxDatos;
    QTableView* DBGdDatos;
    QMenu* popMenu;

    void btnListaClick();
    void bbtnBuscarClick();
    void btnExportaClick();
    void insertar();
    void editar();
    void grabar();
    void cancelar();
    void eliminar();
    void refrescar();
    void elegirCampo(int indice);

protected:
    // Width of a text column of the window's table (0: not a text column of it).
    int anchoColumna(const QString& columna);
    // Detail fields bound to columns; the first one added is EdCampo1. Text fields take the
    // width of their column when it has one.
    QLineEdit* agregarTexto(const QString& columna, const QString& titulo, const QString& nombre,
                            int largo = 0, bool mayusculas = false);
    QLineEdit* agregarClave(const QString& columna, const QString& titulo, const QString& nombre,
                            int largo);
    QLineEdit* agregarNumero(const QString& columna, const QString& titulo, const QString& nombre,
                             int largo = 0);
    QLineEdit* agregarFecha(const QString& columna, const QString& titulo, const QString& nombre);
    QComboBox* agregarLista(const QString& columna, const QString& titulo, const QString& nombre,
                            const QStringList& opciones);
    QCheckBox* agregarCasilla(const QString& columna, const QString& titulo, const QString& nombre);
    QPlainTextEdit* agregarMemo(const QString& columna, const QString& titulo,
                                const QString& nombre);
    QFormLayout* formulario() const { return form_; }

    // Steps of the derived windows.
    virtual void FormShow() {}
    virtual void alMostrarFila(const db::Fila*) {}
    virtual void alInsertar() {}
    virtual void alCambiarEstado() {}
    virtual void completarRegistro(Registro&) {}
    virtual void alSeleccionar(const db::Fila&) {}
    // The rows shown when the window opens.
    virtual FiltroBusqueda consultaInicial() const { return filtroInicial(def_); }
    void reconfigurar(DefinicionCatalogo def);
    QList<QToolButton*> botonesNavegador() const { return navegador_; }

    void showEvent(QShowEvent* e) override;
    void done(int r) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

    TDatosPar& datos_;
    TablaEditable* tabla_;
    DefinicionCatalogo def_;

private:
    enum class Tipo { Texto, Clave, Numero, Fecha, Lista, Casilla, Memo };
    struct Campo {
        QString columna;
        QWidget* widget;
        Tipo tipo;
    };
    struct Consulta {
        QString condicion;
        db::Parametros parametros;
        QString orden;
    };

    template <typename W>
    W* agregar(const QString& columna, const QString& titulo, const QString& nombre, Tipo tipo);
    bool consultar(const Consulta& c);
    void mostrarFila();
    void fijarEditable(bool editable);
    void fijarVistaLista(bool lista);
    void ir(int fila);
    bool teclasComunes(int tecla);
    bool teclasEdicion(QObject* objeto, int tecla);
    QString textoPrimerCampo() const;

    ModeloPaginado* modelo_;
    QStackedWidget* pila_;
    QFormLayout* form_;
    QList<Campo> campos_;
    QList<QToolButton*> navegador_;
    Modo modo_ = Modo::Navegar;
    std::optional<Registro> original_;
    Consulta consulta_;
    int campoBusqueda_ = 0;
    bool comoSelector_ = false;
};

} // namespace est::ui
