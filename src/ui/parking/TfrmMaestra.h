#pragma once

#include "core/catalogos/DefinicionesCatalogo.h"
#include "core/db/ModeloPaginado.h"
#include "core/reglas/Registro.h"

#include <QDialog>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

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

class CampoMaestra;

// The catalogue window: a navigator, a list/detail switch, a selection button, a search box
// with its field list, a grid of rows (list view) and the fields of one row (detail view).
// Derived windows add their fields and their own steps; the rules of the table are those of
// the data module. Also a picker: seleccionar() returns the chosen row's code.
class TfrmMaestra : public QDialog {
    Q_OBJECT
public:
    enum class Modo { Navegar, Editar, Insertar };
    // The navigator's buttons, in their order on the bar.
    enum class Accion {
        Primero,
        Anterior,
        Siguiente,
        Ultimo,
        Insertar,
        Eliminar,
        Editar,
        Guardar,
        Cancelar,
        Refrescar
    };

    TfrmMaestra(TDatosPar& datos, TablaEditable* tabla, DefinicionCatalogo def,
                QWidget* padre = nullptr);
    ~TfrmMaestra() override;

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

    // What the navigator's button does (and its key).
    void ejecutar(Accion accion);
    void btnPrimeroClick();
    void btnAnteriorClick();
    void btnSiguienteClick();
    void btnUltimoClick();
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
    // The grid in list view, the search box in detail view, takes the focus.
    void foco();

protected:
    // What a code field brings along: the caption naming the code (from the row's
    // `columnaFila` while browsing, from `describir` once a code is typed) and the picker that
    // fills the code (a "..." button beside the caption, and Space in the field).
    struct Codigo {
        QString etiqueta{};                                 // the caption's name; none if empty
        QString columnaFila{};                              // the row's column naming the code
        std::function<QString(const QString&)> describir{}; // the name of a typed code
        QString boton{};                                    // the button's name; none if empty
        std::function<QString(const QString&)> elegir{};    // the code picked, empty for none
        bool elegirSoloVacio = false;                       // Space picks in an empty field only
    };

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
    // The caption and picker of a code field, on the row after it; the caption, if any.
    QLabel* enlazarCodigo(QLineEdit* campo, Codigo codigo);
    // A caption that belongs to the row shown (an owner's name, a payment's figures): emptied
    // for a new row and before every row is shown, then filled from the row's `columnaFila`
    // or, without one, by alMostrarFila. Added to `capa`, the detail panel by default.
    QLabel* agregarEtiqueta(const QString& titulo, const QString& nombre,
                            const QString& columnaFila = {}, QFormLayout* capa = nullptr);
    // The same for a caption the window lays out itself.
    void etiquetaDeFila(QLabel* etiqueta, const QString& columnaFila = {});
    QFormLayout* formulario() const { return form_; }
    QMenu* menu() const { return popMenu; }
    void agregarABarra(QWidget* w);
    // A read-only window: the navigator keeps its moves and the refresh; a window without
    // a detail view (a picker) loses the list/detail switch as well.
    void soloLectura(bool conDetalle = true);
    // Read-only while it serves as another window's picker: its rows (the prices of the
    // vehicle types) change only from its own menu item, behind that item's checks.
    void soloLecturaComoSelector() { soloLecturaComoSelector_ = true; }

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

    void showEvent(QShowEvent* e) override;
    void done(int r) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

    TDatosPar& datos_;
    TablaEditable* tabla_;
    DefinicionCatalogo def_;

private:
    // A tool button that never takes the focus (the navigator's, the bar's, a code's picker).
    static QToolButton* boton(QWidget* padre, const QString& nombre, const QString& texto,
                              const QString& pista);
    // Set by soloLectura(): the editing actions refuse their keys as well as their buttons.
    bool soloLectura_ = false;
    bool soloLecturaComoSelector_ = false;
    // Whether the rows may be inserted, edited or deleted now.
    bool edicionPermitida() const {
        return !soloLectura_ && !(comoSelector_ && soloLecturaComoSelector_);
    }
    void mostrarEdicion(bool visible);
    struct Etiqueta {
        QLabel* etiqueta;
        QString columnaFila;
    };
    struct EnlaceCodigo {
        QLineEdit* campo;
        QLabel* etiqueta;
        Codigo codigo;
        std::optional<QString> descrito; // the code the caption names now, once looked up
    };
    struct Consulta {
        QString condicion;
        db::Parametros parametros;
        QString orden;
    };

    QToolButton* botonNavegador(Accion accion) const;
    template <typename C>
    C& agregar(const QString& columna, const QString& titulo, const QString& nombre);
    bool consultar(const Consulta& c);
    void mostrarFila();
    // The row's captions from `fila`, all empty without one.
    void mostrarEtiquetas(const db::Fila* fila);
    void fijarEditable(bool editable);
    void fijarVistaLista(bool lista);
    void ir(int fila);
    bool teclasComunes(int tecla);
    bool teclasEdicion(QObject* objeto, int tecla);
    bool teclasCodigo(QObject* objeto, QEvent* evento);
    EnlaceCodigo* enlaceDe(QObject* objeto);
    void describir(EnlaceCodigo& enlace);
    void elegir(EnlaceCodigo& enlace);
    QString textoPrimerCampo() const;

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

    ModeloPaginado* modelo_;
    QStackedWidget* pila_;
    QFormLayout* form_;
    std::vector<std::unique_ptr<CampoMaestra>> campos_;
    QList<Etiqueta> etiquetas_;
    QList<EnlaceCodigo> codigos_;
    QList<QToolButton*> navegador_;
    Modo modo_ = Modo::Navegar;
    std::optional<Registro> original_;
    Consulta consulta_;
    int campoBusqueda_ = 0;
    bool comoSelector_ = false;
};

} // namespace est::ui
