#include "ui/parking/TfrmMaestra.h"

#include "core/comun/Avisos.h"
#include "core/parametros/TGlobalPar.h"
#include "core/reglas/ReglasCatalogos.h"
#include "core/reglas/TDatosPar.h"
#include "ui/core/Campos.h"
#include "ui/parking/CampoMaestra.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace est::ui {

namespace {

// The navigator, in the order of its buttons; `edita`: the button changes rows, and a
// read-only window goes without it.
struct BotonNavegador {
    TfrmMaestra::Accion accion;
    const char* nombre;
    const char* simbolo;
    const char* pista;
    void (TfrmMaestra::*paso)();
    bool edita;
};
using A = TfrmMaestra::Accion;
const BotonNavegador kNavegador[] = {
    {A::Primero, "btnPrimero", "|<", "Primero (Arriba)", &TfrmMaestra::btnPrimeroClick, false},
    {A::Anterior, "btnAnterior", "<", "Anterior (Izquierdo)", &TfrmMaestra::btnAnteriorClick,
     false},
    {A::Siguiente, "btnSiguiente", ">", "Siguiente (Derecho)", &TfrmMaestra::btnSiguienteClick,
     false},
    {A::Ultimo, "btnUltimo", ">|", "Ultimo (Abajo)", &TfrmMaestra::btnUltimoClick, false},
    {A::Insertar, "btnInsertar", "+", "Insertar (INS)", &TfrmMaestra::insertar, true},
    {A::Eliminar, "btnEliminar", "-", "Eliminar (DEL)", &TfrmMaestra::eliminar, true},
    {A::Editar, "btnEditar", "E", "Editar (F9)", &TfrmMaestra::editar, true},
    {A::Guardar, "btnGuardar", "OK", "Guardar (F11)", &TfrmMaestra::grabar, true},
    {A::Cancelar, "btnCancelar", "X", "Cancelar (ESC)", &TfrmMaestra::cancelar, true},
    {A::Refrescar, "btnRefrescar", "R", "Refrescar", &TfrmMaestra::refrescar, false},
};

const BotonNavegador& botonDe(TfrmMaestra::Accion a) {
    const auto& b = kNavegador[static_cast<int>(a)];
    Q_ASSERT(b.accion == a);
    return b;
}

} // namespace

TfrmMaestra::TfrmMaestra(TDatosPar& datos, TablaEditable* tabla, DefinicionCatalogo def,
                         QWidget* padre)
    : QDialog(padre), datos_(datos), tabla_(tabla), def_(std::move(def)) {
    setWindowTitle(def_.caption);
    resize(760, 520);
    auto* capa = new QVBoxLayout(this);

    PnBarra = new QWidget(this);
    PnBarra->setObjectName(QStringLiteral("PnBarra"));
    auto* barra = new QHBoxLayout(PnBarra);
    barra->setContentsMargins(0, 0, 0, 0);
    DBNavigator = new QWidget(PnBarra);
    DBNavigator->setObjectName(QStringLiteral("DBNavigator"));
    auto* nav = new QHBoxLayout(DBNavigator);
    nav->setContentsMargins(0, 0, 0, 0);
    for (const auto& b : kNavegador) {
        auto* nuevo = boton(DBNavigator, QLatin1String(b.nombre), QLatin1String(b.simbolo),
                            QString::fromUtf8(b.pista));
        nav->addWidget(nuevo);
        navegador_ << nuevo;
        connect(nuevo, &QToolButton::clicked, this, [this, a = b.accion] { ejecutar(a); });
    }
    barra->addWidget(DBNavigator);

    btnLista = boton(PnBarra, QStringLiteral("btnLista"), QStringLiteral("Detalle"),
                     QStringLiteral("Detalle"));
    btnExporta = boton(PnBarra, QStringLiteral("btnExporta"), QStringLiteral("Exportar"),
                       QStringLiteral("Exportar (TAB)"));
    lblBuscar = new QLabel(QStringLiteral("Filtrar"), PnBarra);
    lblBuscar->setObjectName(QStringLiteral("lblBuscar"));
    EdBuscar = new QLineEdit(PnBarra);
    EdBuscar->setObjectName(QStringLiteral("EdBuscar"));
    enMayusculas(EdBuscar);
    cboxBuscar = new QComboBox(PnBarra);
    cboxBuscar->setObjectName(QStringLiteral("cboxBuscar"));
    for (const auto& b : def_.busquedas) {
        cboxBuscar->addItem(b.titulo);
    }
    bbtnBuscar = boton(PnBarra, QStringLiteral("bbtnBuscar"), QStringLiteral("Buscar"),
                       QStringLiteral("Busqueda"));
    barra->addWidget(btnLista);
    barra->addWidget(btnExporta);
    barra->addWidget(lblBuscar);
    barra->addWidget(EdBuscar, 1);
    barra->addWidget(new QLabel(QStringLiteral("Por"), PnBarra));
    barra->addWidget(cboxBuscar);
    barra->addWidget(bbtnBuscar);
    capa->addWidget(PnBarra);
    connect(btnLista, &QToolButton::clicked, this, &TfrmMaestra::btnListaClick);
    connect(btnExporta, &QToolButton::clicked, this, &TfrmMaestra::btnExportaClick);
    connect(bbtnBuscar, &QToolButton::clicked, this, &TfrmMaestra::bbtnBuscarClick);
    connect(cboxBuscar, &QComboBox::activated, this, &TfrmMaestra::elegirCampo);

    lbltitulo = new QLabel(def_.titulo, this);
    lbltitulo->setObjectName(QStringLiteral("lbltitulo"));
    capa->addWidget(lbltitulo);

    pila_ = new QStackedWidget(this);
    DBGdDatos = new QTableView(pila_);
    DBGdDatos->setObjectName(QStringLiteral("DBGdDatos"));
    DBGdDatos->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGdDatos->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGdDatos->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGdDatos->horizontalHeader()->setStretchLastSection(true);
    DBGdDatos->verticalHeader()->hide();
    modelo_ = new ModeloPaginado(datos_.global().conexion(), this);
    modelo_->fijarColumnas(def_.columnas);
    DBGdDatos->setModel(modelo_);
    connect(DBGdDatos->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { mostrarFila(); });
    connect(DBGdDatos, &QTableView::doubleClicked, this, &TfrmMaestra::btnListaClick);
    pila_->addWidget(DBGdDatos);

    ScBoxDatos = new QScrollArea(pila_);
    ScBoxDatos->setObjectName(QStringLiteral("ScBoxDatos"));
    ScBoxDatos->setWidgetResizable(true);
    auto* panel = new QWidget(ScBoxDatos);
    form_ = new QFormLayout(panel);
    ScBoxDatos->setWidget(panel);
    pila_->addWidget(ScBoxDatos);
    capa->addWidget(pila_, 1);

    popMenu = new QMenu(this);
    popMenu->setObjectName(QStringLiteral("popMenu"));
    // The window's own commands (Space on the grid) also open with the mouse's right button.
    DBGdDatos->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(DBGdDatos, &QWidget::customContextMenuRequested, this, [this](const QPoint& punto) {
        if (!popMenu->isEmpty()) {
            popMenu->popup(DBGdDatos->viewport()->mapToGlobal(punto));
        }
    });
    DBGdDatos->installEventFilter(this);
    EdBuscar->installEventFilter(this);
}

void TfrmMaestra::reconfigurar(DefinicionCatalogo def) {
    def_ = std::move(def);
    modelo_->fijarColumnas(def_.columnas);
    cboxBuscar->clear();
    for (const auto& b : def_.busquedas) {
        cboxBuscar->addItem(b.titulo);
    }
    campoBusqueda_ = 0;
}

TfrmMaestra::~TfrmMaestra() = default;

QToolButton* TfrmMaestra::boton(QWidget* padre, const QString& nombre, const QString& texto,
                                const QString& pista) {
    auto* b = new QToolButton(padre);
    b->setObjectName(nombre);
    b->setText(texto);
    b->setToolTip(pista);
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

void TfrmMaestra::agregarABarra(QWidget* w) {
    PnBarra->layout()->addWidget(w);
}

QToolButton* TfrmMaestra::botonNavegador(Accion accion) const {
    return navegador_.value(static_cast<int>(accion));
}

void TfrmMaestra::mostrarEdicion(bool visible) {
    for (const auto& b : kNavegador) {
        if (b.edita) {
            botonNavegador(b.accion)->setVisible(visible);
        }
    }
}

void TfrmMaestra::soloLectura(bool conDetalle) {
    soloLectura_ = true;
    mostrarEdicion(false);
    btnLista->setVisible(conDetalle);
}

void TfrmMaestra::ejecutar(Accion accion) {
    // A read-only window (the history, a picker) has no Insert, Delete, Edit or Save: neither
    // by button nor by key. Escape still leaves it.
    if (!edicionPermitida() && botonDe(accion).edita && accion != Accion::Cancelar) {
        return;
    }
    (this->*botonDe(accion).paso)();
}

QWidget* TfrmMaestra::campo(const QString& columna) const {
    for (const auto& c : campos_) {
        if (c->columna().compare(columna, Qt::CaseInsensitive) == 0) {
            return c->widget();
        }
    }
    return nullptr;
}

bool TfrmMaestra::vistaLista() const {
    return pila_->currentWidget() == DBGdDatos;
}

const db::Fila* TfrmMaestra::filaActual() const {
    return modelo_->fila(DBGdDatos->currentIndex().row());
}

bool TfrmMaestra::consultar(const Consulta& c) {
    const bool hay = modelo_->consultar(def_.cuerpo, c.condicion, c.parametros, c.orden);
    consulta_ = c;
    if (hay) {
        ir(0);
    } else {
        mostrarFila();
    }
    return hay;
}

void TfrmMaestra::abrir() {
    cargar();
    exec();
}

void TfrmMaestra::cargar() {
    comoSelector_ = false;
    const FiltroBusqueda f = consultaInicial();
    consultar({f.condicion, f.parametros, f.orden});
}

QString TfrmMaestra::seleccionar(const QString& codigo) {
    if (codigo.trimmed().isEmpty()) {
        return seleccionarFiltro({{}, {}, def_.columnaDescripcion, {}});
    }
    return seleccionarFiltro({def_.columnaSeleccion + QStringLiteral(" = ?"),
                              {codigo.trimmed()},
                              def_.columnaDescripcion,
                              {}});
}

QString TfrmMaestra::seleccionarFiltro(const FiltroBusqueda& filtro) {
    auto& sesion = datos_.global().sesion();
    sesion.CodigoSeleccionado.clear();
    comoSelector_ = true;
    mostrarEdicion(edicionPermitida());
    consultar({filtro.condicion, filtro.parametros, filtro.orden});
    exec();
    comoSelector_ = false;
    mostrarEdicion(edicionPermitida());
    return sesion.CodigoSeleccionado;
}

void TfrmMaestra::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    if (const QScreen* pantalla = screen()) {
        const QRect r = pantalla->geometry();
        move(qRound(r.width() / 2.0 - width() / 2.0), qRound(r.height() / 2.0 - height() / 2.0));
    }
    EdBuscar->clear();
    fijarVistaLista(true);
    if (!comoSelector_) {
        FormShow();
    }
    DBGdDatos->setFocus();
}

void TfrmMaestra::done(int r) {
    // Closing discards a pending insert or edit and returns to list view.
    if (modo_ != Modo::Navegar) {
        cancelar();
    }
    fijarVistaLista(true);
    QDialog::done(r);
}

void TfrmMaestra::btnPrimeroClick() {
    ir(0);
}

void TfrmMaestra::btnAnteriorClick() {
    ir(std::max(0, DBGdDatos->currentIndex().row() - 1));
}

void TfrmMaestra::btnSiguienteClick() {
    ir(DBGdDatos->currentIndex().row() + 1);
}

void TfrmMaestra::btnUltimoClick() {
    while (modelo_->canFetchMore({})) {
        modelo_->fetchMore({});
    }
    ir(modelo_->rowCount() - 1);
}

void TfrmMaestra::ir(int fila) {
    if (fila < 0 || fila >= modelo_->rowCount()) {
        return;
    }
    DBGdDatos->setCurrentIndex(modelo_->index(fila, 0));
    mostrarFila();
}

QString TfrmMaestra::textoPrimerCampo() const {
    if (campos_.empty()) {
        return {};
    }
    const auto* e = qobject_cast<QLineEdit*>(campos_.front()->widget());
    return e ? e->text().trimmed() : QString();
}

void TfrmMaestra::mostrarFila() {
    if (modo_ != Modo::Navegar) {
        return;
    }
    const db::Fila* f = filaActual();
    for (const auto& c : campos_) {
        c->mostrar(f ? f->valor(c->columna().toUpper()) : QVariant());
    }
    mostrarEtiquetas(f);
    alMostrarFila(f);
}

void TfrmMaestra::mostrarEtiquetas(const db::Fila* f) {
    for (const auto& e : etiquetas_) {
        e.etiqueta->setText(f && !e.columnaFila.isEmpty() ? f->texto(e.columnaFila) : QString());
    }
    for (auto& c : codigos_) {
        c.descrito.reset();
    }
}

void TfrmMaestra::fijarEditable(bool editable) {
    for (const auto& c : campos_) {
        c->fijarEditable(editable);
    }
    for (QWidget* w : {static_cast<QWidget*>(EdBuscar), static_cast<QWidget*>(cboxBuscar),
                       static_cast<QWidget*>(bbtnBuscar), static_cast<QWidget*>(btnLista)}) {
        w->setEnabled(!editable);
    }
}

void TfrmMaestra::fijarVistaLista(bool lista) {
    pila_->setCurrentWidget(lista ? static_cast<QWidget*>(DBGdDatos) : ScBoxDatos);
    btnLista->setToolTip(lista ? QStringLiteral("Detalle") : QStringLiteral("Listado"));
    btnLista->setText(btnLista->toolTip());
    if (lista) {
        lbltitulo->setText(def_.titulo);
    }
    alCambiarEstado();
}

void TfrmMaestra::btnListaClick() {
    const bool aDetalle = vistaLista();
    EdBuscar->clear();
    fijarVistaLista(!aDetalle);
    if (aDetalle) {
        EdBuscar->setFocus();
    } else {
        DBGdDatos->setFocus();
    }
}

void TfrmMaestra::elegirCampo(int indice) {
    if (indice < 0 || indice >= def_.busquedas.size()) {
        return;
    }
    campoBusqueda_ = indice;
    cboxBuscar->setCurrentIndex(indice);
    if (def_.ordenFijo.isEmpty()) {
        Consulta c = consulta_;
        c.orden = def_.busquedas[indice].columna;
        consultar(c);
    }
}

void TfrmMaestra::bbtnBuscarClick() {
    const QString texto = EdBuscar->text().trimmed();
    if (texto.isEmpty()) {
        if (!textoPrimerCampo().isEmpty()) {
            editar();
            return;
        }
    } else if (def_.buscarPosicionando) {
        const int fila = modelo_->buscarPrefijo(def_.busquedas[campoBusqueda_].campo, texto);
        if (fila >= 0) {
            ir(fila);
        }
    } else {
        const FiltroBusqueda f = filtroBusqueda(def_, campoBusqueda_, texto);
        const Consulta anterior = consulta_;
        if (consultar({f.condicion, f.parametros, f.orden})) {
            if (vistaLista()) {
                lbltitulo->setText(f.leyenda);
            }
        } else {
            datos_.global().avisos().informacion(def_.noEncontrado);
            consultar(anterior);
        }
    }
    EdBuscar->clear();
    foco();
}

void TfrmMaestra::foco() {
    if (vistaLista()) {
        DBGdDatos->setFocus();
    } else {
        EdBuscar->setFocus();
    }
}

void TfrmMaestra::btnExportaClick() {
    if (!EdBuscar->text().isEmpty() || modo_ != Modo::Navegar) {
        return;
    }
    if (const db::Fila* f = filaActual()) {
        datos_.global().sesion().CodigoSeleccionado = f->texto(def_.campoSeleccion).trimmed();
        alSeleccionar(*f);
        accept();
    }
}

void TfrmMaestra::insertar() {
    if (!tabla_ || modo_ != Modo::Navegar || !edicionPermitida()) {
        return;
    }
    if (!tabla_->regla().refusoInsertar.isEmpty()) {
        datos_.global().avisos().informacion(tabla_->regla().refusoInsertar);
        return;
    }
    const bool enDetalle = !vistaLista();
    modo_ = Modo::Insertar;
    original_.reset();
    // Nothing of the row shown before stays: its fields nor the captions that named its
    // codes (a brand left on screen would read as chosen while its code is empty).
    for (const auto& c : campos_) {
        c->limpiar();
    }
    mostrarEtiquetas(nullptr);
    alInsertar();
    tabla_->despuesDeInsertar(enDetalle);
    fijarVistaLista(false);
    fijarEditable(true);
    campos_.front()->widget()->setFocus();
}

void TfrmMaestra::editar() {
    const db::Fila* f = filaActual();
    if (!tabla_ || modo_ != Modo::Navegar || !f || textoPrimerCampo().isEmpty() ||
        !edicionPermitida()) {
        return;
    }
    original_ = tabla_->registroDe(*f);
    tabla_->antesDeEditar(*original_);
    modo_ = Modo::Editar;
    fijarVistaLista(false);
    fijarEditable(true);
    campos_.front()->widget()->setFocus();
}

void TfrmMaestra::grabar() {
    if (modo_ == Modo::Navegar) {
        return;
    }
    Registro r = original_ ? *original_ : tabla_->registroVacio();
    for (const auto& c : campos_) {
        c->escribir(r, original_.has_value());
    }
    completarRegistro(r);
    const bool nuevo = modo_ == Modo::Insertar;
    const auto res = tabla_->grabar(r, original_);
    if (res.estado == TablaEditable::Resultado::Estado::Rechazado) {
        if (QWidget* w = campo(res.campoFoco)) {
            w->setFocus();
        }
        return;
    }
    modo_ = Modo::Navegar;
    original_.reset();
    fijarEditable(false);
    const QString codigo = r.valor(def_.campoSeleccion).toString();
    modelo_->refrescar();
    int fila = modelo_->buscar(def_.campoSeleccion, codigo);
    if (fila < 0 && nuevo) {
        consultar({def_.columnaSeleccion + QStringLiteral(" = ?"), {codigo}, consulta_.orden});
        fila = 0;
    }
    ir(std::max(fila, 0));
    mostrarFila();
    if (!vistaLista() && !campos_.empty()) {
        campos_.front()->widget()->setFocus();
    }
}

void TfrmMaestra::cancelar() {
    if (modo_ == Modo::Navegar) {
        return;
    }
    Registro r = original_ ? *original_ : tabla_->registroVacio();
    tabla_->antesDeCancelar(r, modo_ == Modo::Insertar);
    modo_ = Modo::Navegar;
    original_.reset();
    fijarEditable(false);
    mostrarFila();
    if (!vistaLista() && !campos_.empty()) {
        campos_.front()->widget()->setFocus();
    }
}

void TfrmMaestra::eliminar() {
    const db::Fila* f = filaActual();
    if (!tabla_ || modo_ != Modo::Navegar || !f || textoPrimerCampo().isEmpty() ||
        !edicionPermitida()) {
        return;
    }
    if (tabla_->borrar(tabla_->registroDe(*f)) == TablaEditable::Borrado::Borrado) {
        const int fila = DBGdDatos->currentIndex().row();
        modelo_->refrescar();
        ir(std::min(fila, modelo_->rowCount() - 1));
    }
    mostrarFila();
}

void TfrmMaestra::refrescar() {
    const int fila = DBGdDatos->currentIndex().row();
    modelo_->refrescar();
    ir(std::clamp(fila, 0, std::max(0, modelo_->rowCount() - 1)));
}

} // namespace est::ui
