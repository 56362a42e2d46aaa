#include "TfrmMaestra.h"

#include "Avisos.h"
#include "Lib.h"
#include "TGlobalPar.h"
#include "core/Campos.h"
#include "reglas/ReglasCatalogos.h"
#include "reglas/TDatosPar.h"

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

QToolButton* boton(QWidget* padre, const QString& nombre, const QString& texto,
                   const QString& pista) {
    auto* b = new QToolButton(padre);
    b->setObjectName(nombre);
    b->setText(texto);
    b->setToolTip(pista);
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

bool esCaracterDeBusqueda(const QString& t) {
    if (t.size() != 1) {
        return false;
    }
    const QChar c = t.at(0);
    return (c >= QLatin1Char('0') && c <= QLatin1Char('z')) || c == QLatin1Char('*') ||
           c == QLatin1Char('%');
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
    const std::pair<const char*, const char*> botones[] = {
        {"btnPrimero", "Primero (Arriba)"},
        {"btnAnterior", "Anterior (Izquierdo)"},
        {"btnSiguiente", "Siguiente (Derecho)"},
        {"btnUltimo", "Ultimo (Abajo)"},
        {"btnInsertar", "Insertar (INS)"},
        {"btnEliminar", "Eliminar (DEL)"},
        {"btnEditar", "Editar (F9)"},
        {"btnGuardar", "Guardar (F11)"},
        {"btnCancelar", "Cancelar (ESC)"},
        {"btnRefrescar", "Refrescar"},
    };
    const char* simbolos[] = {"|<", "<", ">", ">|", "+", "-", "E", "OK", "X", "R"};
    for (int i = 0; i < 10; ++i) {
        auto* b = boton(DBNavigator, QLatin1String(botones[i].first), QLatin1String(simbolos[i]),
                        QString::fromUtf8(botones[i].second));
        nav->addWidget(b);
        navegador_ << b;
    }
    connect(navegador_[0], &QToolButton::clicked, this, [this] { ir(0); });
    connect(navegador_[1], &QToolButton::clicked, this,
            [this] { ir(std::max(0, DBGdDatos->currentIndex().row() - 1)); });
    connect(navegador_[2], &QToolButton::clicked, this,
            [this] { ir(DBGdDatos->currentIndex().row() + 1); });
    connect(navegador_[3], &QToolButton::clicked, this, [this] {
        while (modelo_->canFetchMore({})) {
            modelo_->fetchMore({});
        }
        ir(modelo_->rowCount() - 1);
    });
    connect(navegador_[4], &QToolButton::clicked, this, &TfrmMaestra::insertar);
    connect(navegador_[5], &QToolButton::clicked, this, &TfrmMaestra::eliminar);
    connect(navegador_[6], &QToolButton::clicked, this, &TfrmMaestra::editar);
    connect(navegador_[7], &QToolButton::clicked, this, &TfrmMaestra::grabar);
    connect(navegador_[8], &QToolButton::clicked, this, &TfrmMaestra::cancelar);
    connect(navegador_[9], &QToolButton::clicked, this, &TfrmMaestra::refrescar);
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

template <typename W>
W* TfrmMaestra::agregar(const QString& columna, const QString& titulo, const QString& nombre,
                        Tipo tipo) {
    auto* w = new W(form_->parentWidget());
    w->setObjectName(campos_.isEmpty() ? QStringLiteral("EdCampo1") : nombre);
    form_->addRow(titulo, w);
    w->installEventFilter(this);
    campos_.append({columna, w, tipo});
    fijarEditable(false);
    return w;
}

QLineEdit* TfrmMaestra::agregarTexto(const QString& columna, const QString& titulo,
                                     const QString& nombre, int largo, bool mayusculas) {
    auto* e = agregar<QLineEdit>(columna, titulo, nombre, Tipo::Texto);
    const int ancho = anchoColumna(columna);
    if (ancho > 0 || largo > 0) {
        e->setMaxLength(ancho > 0 ? ancho : largo);
    }
    if (mayusculas) {
        enMayusculas(e);
    }
    return e;
}

int TfrmMaestra::anchoColumna(const QString& columna) {
    // The stored value is what the field may hold: a narrower field would cut a value on edit.
    return tabla_ ? tabla_->anchos().value(columna.toUpper(), 0) : 0;
}

QLineEdit* TfrmMaestra::agregarClave(const QString& columna, const QString& titulo,
                                     const QString& nombre, int largo) {
    auto* e = agregar<QLineEdit>(columna, titulo, nombre, Tipo::Clave);
    e->setEchoMode(QLineEdit::Password);
    e->setMaxLength(largo);
    return e;
}

QLineEdit* TfrmMaestra::agregarNumero(const QString& columna, const QString& titulo,
                                      const QString& nombre, int largo) {
    auto* e = agregar<QLineEdit>(columna, titulo, nombre, Tipo::Numero);
    if (largo > 0) {
        e->setMaxLength(largo);
    }
    return e;
}

QLineEdit* TfrmMaestra::agregarFecha(const QString& columna, const QString& titulo,
                                     const QString& nombre) {
    auto* e = agregar<QLineEdit>(columna, titulo, nombre, Tipo::Fecha);
    e->setInputMask(QStringLiteral("99/99/9999;_"));
    return e;
}

QComboBox* TfrmMaestra::agregarLista(const QString& columna, const QString& titulo,
                                     const QString& nombre, const QStringList& opciones) {
    auto* c = agregar<QComboBox>(columna, titulo, nombre, Tipo::Lista);
    c->addItems(opciones);
    c->setCurrentIndex(-1);
    return c;
}

QCheckBox* TfrmMaestra::agregarCasilla(const QString& columna, const QString& titulo,
                                       const QString& nombre) {
    return agregar<QCheckBox>(columna, titulo, nombre, Tipo::Casilla);
}

QPlainTextEdit* TfrmMaestra::agregarMemo(const QString& columna, const QString& titulo,
                                         const QString& nombre) {
    auto* m = agregar<QPlainTextEdit>(columna, titulo, nombre, Tipo::Memo);
    m->setTabChangesFocus(true); // Tab leaves the remarks for the next field
    return m;
}

QWidget* TfrmMaestra::campo(const QString& columna) const {
    for (const auto& c : campos_) {
        if (c.columna.compare(columna, Qt::CaseInsensitive) == 0) {
            return c.widget;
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
    consultar({filtro.condicion, filtro.parametros, filtro.orden});
    exec();
    comoSelector_ = false;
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

void TfrmMaestra::ir(int fila) {
    if (fila < 0 || fila >= modelo_->rowCount()) {
        return;
    }
    DBGdDatos->setCurrentIndex(modelo_->index(fila, 0));
    mostrarFila();
}

QString TfrmMaestra::textoPrimerCampo() const {
    if (campos_.isEmpty()) {
        return {};
    }
    const auto* e = qobject_cast<QLineEdit*>(campos_.first().widget);
    return e ? e->text().trimmed() : QString();
}

void TfrmMaestra::mostrarFila() {
    if (modo_ != Modo::Navegar) {
        return;
    }
    const db::Fila* f = filaActual();
    for (const auto& c : campos_) {
        const QVariant v = f ? f->valor(c.columna.toUpper()) : QVariant();
        switch (c.tipo) {
        case Tipo::Clave: // a stored password is never shown, not even its hash
            static_cast<QLineEdit*>(c.widget)->clear();
            break;
        case Tipo::Texto:
        case Tipo::Numero:
        case Tipo::Fecha:
            static_cast<QLineEdit*>(c.widget)->setText(ModeloPaginado::textoDe(v));
            break;
        case Tipo::Lista: {
            auto* lista = static_cast<QComboBox*>(c.widget);
            lista->setCurrentIndex(lista->findText(v.toString().trimmed(), Qt::MatchFixedString));
            break;
        }
        case Tipo::Casilla:
            static_cast<QCheckBox*>(c.widget)->setChecked(v.toString() == QLatin1String("S"));
            break;
        case Tipo::Memo:
            static_cast<QPlainTextEdit*>(c.widget)->setPlainText(v.toString());
            break;
        }
    }
    alMostrarFila(f);
}

void TfrmMaestra::fijarEditable(bool editable) {
    for (const auto& c : campos_) {
        if (auto* e = qobject_cast<QLineEdit*>(c.widget)) {
            e->setReadOnly(!editable);
        } else if (auto* m = qobject_cast<QPlainTextEdit*>(c.widget)) {
            m->setReadOnly(!editable);
        } else {
            c.widget->setEnabled(editable);
        }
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
                lbltitulo->setText(QStringLiteral("Modo Filtrado: ") + f.leyenda);
            }
        } else {
            datos_.global().avisos().informacion(def_.noEncontrado);
            consultar(anterior);
        }
    }
    EdBuscar->clear();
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
    if (!tabla_ || modo_ != Modo::Navegar) {
        return;
    }
    if (!tabla_->regla().refusoInsertar.isEmpty()) {
        datos_.global().avisos().informacion(tabla_->regla().refusoInsertar);
        return;
    }
    const bool enDetalle = !vistaLista();
    modo_ = Modo::Insertar;
    original_.reset();
    for (const auto& c : campos_) {
        if (auto* e = qobject_cast<QLineEdit*>(c.widget)) {
            e->clear();
        } else if (auto* l = qobject_cast<QComboBox*>(c.widget)) {
            l->setCurrentIndex(-1);
        } else if (auto* k = qobject_cast<QCheckBox*>(c.widget)) {
            k->setChecked(false);
        } else if (auto* m = qobject_cast<QPlainTextEdit*>(c.widget)) {
            m->clear();
        }
    }
    alInsertar();
    tabla_->despuesDeInsertar(enDetalle);
    fijarVistaLista(false);
    fijarEditable(true);
    campos_.first().widget->setFocus();
}

void TfrmMaestra::editar() {
    const db::Fila* f = filaActual();
    if (!tabla_ || modo_ != Modo::Navegar || !f || textoPrimerCampo().isEmpty()) {
        return;
    }
    original_ = tabla_->registroDe(*f);
    tabla_->antesDeEditar(*original_);
    modo_ = Modo::Editar;
    fijarVistaLista(false);
    fijarEditable(true);
    campos_.first().widget->setFocus();
}

void TfrmMaestra::grabar() {
    if (modo_ == Modo::Navegar) {
        return;
    }
    Registro r = original_ ? *original_ : tabla_->registroVacio();
    for (const auto& c : campos_) {
        QVariant v;
        if (auto* e = qobject_cast<QLineEdit*>(c.widget)) {
            const QString t = e->text().trimmed();
            if (c.tipo == Tipo::Clave && t.isEmpty() && original_) {
                continue; // an empty password field keeps the stored one
            }
            if (c.tipo == Tipo::Numero) {
                bool ok = false;
                const double n = lib::LeerNumero(t, &ok);
                v = t.isEmpty() ? QVariant() : (ok ? QVariant(n) : QVariant(t));
            } else if (c.tipo == Tipo::Fecha) {
                const QDate d = fechaDe(QVariant(t));
                v = d.isValid() ? QVariant(d) : QVariant();
            } else if (!t.isEmpty()) {
                v = t;
            }
        } else if (auto* l = qobject_cast<QComboBox*>(c.widget)) {
            v = l->currentIndex() < 0 ? QVariant() : QVariant(l->currentText());
        } else if (auto* k = qobject_cast<QCheckBox*>(c.widget)) {
            v = k->isChecked() ? QStringLiteral("S") : QStringLiteral("N");
        } else if (auto* m = qobject_cast<QPlainTextEdit*>(c.widget)) {
            v = m->toPlainText().isEmpty() ? QVariant() : QVariant(m->toPlainText());
        }
        r.fijar(c.columna, v);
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
    if (!vistaLista() && !campos_.isEmpty()) {
        campos_.first().widget->setFocus();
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
    if (!vistaLista() && !campos_.isEmpty()) {
        campos_.first().widget->setFocus();
    }
}

void TfrmMaestra::eliminar() {
    const db::Fila* f = filaActual();
    if (!tabla_ || modo_ != Modo::Navegar || !f || textoPrimerCampo().isEmpty()) {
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

bool TfrmMaestra::teclasComunes(int tecla) {
    const bool lista = vistaLista();
    switch (tecla) {
    case Qt::Key_F9:
        editar();
        return true;
    case Qt::Key_F5:
    case Qt::Key_F6:
    case Qt::Key_F7:
    case Qt::Key_F8:
        elegirCampo(tecla - Qt::Key_F5);
        break;
    case Qt::Key_Insert:
        insertar();
        return true;
    case Qt::Key_Delete:
        eliminar();
        break;
    case Qt::Key_Tab:
        btnExportaClick();
        break;
    case Qt::Key_Up:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Down: {
        if (lista) {
            return false;
        }
        const int actual = DBGdDatos->currentIndex().row();
        if (tecla == Qt::Key_Up) {
            ir(0);
        } else if (tecla == Qt::Key_Left) {
            ir(std::max(0, actual - 1));
        } else if (tecla == Qt::Key_Right) {
            ir(actual + 1);
        } else {
            navegador_[3]->click();
        }
        return true;
    }
    default:
        return false;
    }
    if (lista && isVisible()) {
        EdBuscar->clear();
        DBGdDatos->setFocus();
    }
    return true;
}

bool TfrmMaestra::teclasEdicion(QObject* objeto, int tecla) {
    if (tecla == Qt::Key_F11) {
        grabar();
        return true;
    }
    if (tecla == Qt::Key_Escape) {
        cancelar();
        return true;
    }
    if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
        // Return moves to the next visible field, a remarks field included (its lines wrap);
        // on the last one it posts the row.
        bool despues = false;
        for (const auto& c : campos_) {
            if (despues && c.widget->isVisibleTo(this) && c.widget->isEnabled()) {
                c.widget->setFocus();
                return true;
            }
            despues = despues || c.widget == objeto;
        }
        grabar();
        return true;
    }
    return false;
}

bool TfrmMaestra::eventFilter(QObject* objeto, QEvent* evento) {
    if (evento->type() != QEvent::KeyPress) {
        return QDialog::eventFilter(objeto, evento);
    }
    auto* k = static_cast<QKeyEvent*>(evento);
    const int tecla = k->key();
    if (modo_ != Modo::Navegar) {
        return teclasEdicion(objeto, tecla) || QDialog::eventFilter(objeto, evento);
    }
    if (objeto == EdBuscar) {
        if (tecla == Qt::Key_Escape) {
            if (vistaLista()) {
                EdBuscar->clear();
                DBGdDatos->setFocus();
            } else if (!EdBuscar->text().isEmpty()) {
                EdBuscar->clear();
            } else {
                btnListaClick();
            }
            return true;
        }
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            bbtnBuscarClick();
            return true;
        }
        // Left and Right move the cursor of a typed search; with nothing typed, in the detail
        // view, they move between rows like everywhere else in that view.
        const bool flecha = tecla == Qt::Key_Left || tecla == Qt::Key_Right;
        if (EdBuscar->text().isEmpty() && (!flecha || !vistaLista())) {
            return teclasComunes(tecla) || QDialog::eventFilter(objeto, evento);
        }
        return QDialog::eventFilter(objeto, evento);
    }
    if (teclasComunes(tecla)) {
        return true;
    }
    const bool lista = vistaLista();
    if (tecla == Qt::Key_Escape) {
        if (lista) {
            reject();
        } else {
            btnListaClick();
        }
        return true;
    }
    if (objeto == DBGdDatos && lista) {
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            btnListaClick();
            return true;
        }
        if (tecla == Qt::Key_Space) {
            popMenu->popup(DBGdDatos->mapToGlobal(DBGdDatos->rect().center()));
            return true;
        }
        if (esCaracterDeBusqueda(k->text())) {
            EdBuscar->setText(k->text().toUpper());
            EdBuscar->setFocus();
            EdBuscar->setCursorPosition(EdBuscar->text().size());
            return true;
        }
    }
    return QDialog::eventFilter(objeto, evento);
}

} // namespace est::ui
