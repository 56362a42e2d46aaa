#include "ui/core/TParametros.h"

#include "core/comun/Avisos.h"
#include "core/parametros/TGlobalPar.h"
#include "ui/core/Teclado.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>
#include <utility>

namespace est::ui {

using parametros::Forma;

namespace {
const QString kPaginaOpciones = QStringLiteral("  Opciones  ");
} // namespace

TParametros::TParametros(TGlobalPar& global, QWidget* padre)
    : QDialog(padre), modelo_(global), paginas_(new QTabWidget(this)), pista_(new QLabel(this)) {
    setWindowTitle(QStringLiteral("Parámetros"));
    setObjectName(QStringLiteral("TParametros"));
    paginas_->setObjectName(QStringLiteral("PageControl"));
    modelo_.alGrabarDiaOperativo = [this] { Q_EMIT periodoCambiado(); };
    connect(paginas_, &QTabWidget::currentChanged, this, &TParametros::paginaCambiada);

    construirGeneral();
    construirOpciones();
    construirImpresion();
    construirLineas(QStringLiteral("  Encabezado  "), "EdELin");
    construirLineas(QStringLiteral("  Pie de Página  "), "EdPLin");
    construirIntegracion();
    construirFacturacionElectronica();

    auto* aceptar = new QPushButton(QStringLiteral("Aceptar"), this);
    aceptar->setObjectName(QStringLiteral("BtnAceptar"));
    aceptar->setAutoDefault(true);
    auto* cancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    cancelar->setObjectName(QStringLiteral("BtnCancelar"));
    cancelar->setAutoDefault(false);
    controles_.insert(aceptar->objectName(), aceptar);
    controles_.insert(cancelar->objectName(), cancelar);
    connect(aceptar, &QPushButton::clicked, this, &TParametros::aceptar);
    connect(cancelar, &QPushButton::clicked, this, &QDialog::reject);

    auto* estado = new QStatusBar(this);
    estado->setSizeGripEnabled(false);
    pista_->setObjectName(QStringLiteral("lblPista"));
    estado->addWidget(pista_, 1);
    estado->addWidget(new QLabel(QStringLiteral("ESC- Salir sin Grabar"), estado));
    estado->addWidget(new QLabel(QStringLiteral("Flechas Izq - Der desplazamiento por páginas")));

    auto* botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(aceptar);
    botones->addWidget(cancelar);
    auto* todo = new QVBoxLayout(this);
    todo->addWidget(paginas_);
    todo->addLayout(botones);
    todo->addWidget(estado);
    prepararTeclado(this);
}

QWidget* TParametros::pagina(const QString& titulo, QFormLayout*& filas) {
    auto* p = new QWidget;
    filas = new QFormLayout(p);
    paginas_->addTab(p, titulo);
    p->installEventFilter(this);
    return p;
}

QWidget* TParametros::crear(const char* nombre) {
    const QString control = QString::fromLatin1(nombre);
    const parametros::Campo* c = parametros::campo(control);
    QWidget* w = nullptr;
    switch (c->forma) {
    case Forma::Texto: {
        auto* e = new QLineEdit;
        if (c->largo > 0) {
            e->setMaxLength(c->largo);
        }
        connect(e, &QLineEdit::textChanged, this, [this, e, control](const QString& t) {
            modelo_.fijarTexto(control, t);
            if (modelo_.texto(control) != t) {
                const int cursor = e->cursorPosition();
                e->setText(modelo_.texto(control));
                e->setCursorPosition(cursor);
            }
            if (controles_.contains(QStringLiteral("lblProximoContrato"))) {
                mostrarProximos();
            }
        });
        w = e;
        break;
    }
    case Forma::Lista: {
        auto* l = new QComboBox;
        l->addItems(c->opciones);
        connect(l, &QComboBox::currentIndexChanged, this,
                [this, control](int i) { modelo_.fijarIndice(control, i); });
        w = l;
        break;
    }
    case Forma::Marca: {
        auto* m = new QCheckBox;
        connect(m, &QCheckBox::toggled, this, [this, control](bool v) {
            modelo_.fijarMarcado(control, v);
            if (grupoFEL_) {
                grupoFEL_->setEnabled(modelo_.grupoFELHabilitado());
            }
        });
        w = m;
        break;
    }
    }
    w->setObjectName(control);
    w->installEventFilter(this);
    controles_.insert(control, w);
    return w;
}

void TParametros::fila(QFormLayout* filas, const QString& etiqueta, const char* nombre) {
    QWidget* w = crear(nombre);
    if (auto* m = qobject_cast<QCheckBox*>(w)) {
        m->setText(etiqueta);
        filas->addRow(m);
    } else {
        filas->addRow(etiqueta, w);
    }
}

void TParametros::filas(QFormLayout* filas, std::initializer_list<Fila> lista) {
    for (const Fila& f : lista) {
        fila(filas, QString::fromUtf8(f.etiqueta), f.control);
    }
}

void TParametros::construirGeneral() {
    QFormLayout* f = nullptr;
    pagina(QStringLiteral("  General "), f);
    filas(f, {{"Nombre de la Empresa ", "EdNomEmpresa"},
              {"Representante Legal", "EdRepLegal"},
              {"Nit", "EdNit"},
              {"DV", "EdDV"},
              {"Dirección", "EdDirec"},
              {"Teléfonos", "EdTel"},
              {"Email", "edEmailEmisor"},
              {"Ruta de la BD", "EdRutaBd"},
              {"Ruta Archivos Tempo", "EdRutaUsu"}});
}

void TParametros::construirOpciones() {
    QFormLayout* f = nullptr;
    QWidget* p = pagina(kPaginaOpciones, f);
    filas(f, {{"Tiempo Mínimo (Minutos)", "edTiempoMin"}, {"Fracción Mínima", "edFracMin"}});
    control(QStringLiteral("edFracMin"))->setEnabled(false);
    fila(f, QStringLiteral("Segunda Fracción"), "edSegFrac");
    f->setRowVisible(control(QStringLiteral("edSegFrac")), false);
    fila(f, QStringLiteral("Día Operativo (dd/mm/aaaa)"), "edDiaOper");

    // The counters hold the last number used; the next number is shown beside them.
    auto* consecutivo = new QHBoxLayout;
    consecutivo->addWidget(crear("edPrefijoFactVen"), 1);
    consecutivo->addWidget(crear("EdConFactVen"), 3);
    consecutivo->addWidget(proximo("lblProximaFactura"), 3);
    f->addRow(QStringLiteral("Cons. Factura Venta (último número usado)"), consecutivo);
    auto* contratos = new QHBoxLayout;
    contratos->addWidget(crear("EdConsContratos"), 4);
    contratos->addWidget(proximo("lblProximoContrato"), 3);
    f->addRow(QStringLiteral("Cons. Contratos (último número usado)"), contratos);
    filas(f, {{"Tipo de Régimen", "Cmbtiporegimen"},
              {"Porcentaje Iva %", "Edporciva"},
              {"Apertura Caja", "EdAperCaja"},
              {"Puerto Monedero", "CmbPtoMonedero"}});

    auto* servicio = new QGroupBox(QStringLiteral("Servicio Adicional"), p);
    auto* s = new QFormLayout(servicio);
    filas(s, {{"Nombre", "edNomServAdc"}, {"Valor", "edVlrServAdc"}});
    f->addRow(servicio);

    filas(f, {{"Restringir Operaciones a Usuario Admin.", "ChkResAdmin"},
              {"Permitir modificar Fecha y Hora", "ChkModfechora"},
              {"Facturación Fraccionada", "Chkfactfrac"},
              {"Precios Incluyen IVA", "chkPrecIncluIVA"},
              {"Confirmaciones en la Barra de Estado", "ChkConstanciasBarra"},
              {"Tipo de Facturación", "CmbFact"}});
    f->setRowVisible(control(QStringLiteral("CmbFact")), false);

    auto* cuposPlacas = new QGroupBox(QStringLiteral("Cupos y Placas"), p);
    auto* cp = new QFormLayout(cuposPlacas);
    filas(cp, {{"Rechazar la entrada de un tipo sin cupos libres", "ChkRechazaCupoLleno"},
               {"Confirmar placas sin forma colombiana", "ChkConfirmaPlacaRara"},
               {"Buscar placas parecidas dentro del estacionadero", "ChkBuscaPlacaParecida"}});
    f->addRow(cuposPlacas);

    auto* limites = new QGroupBox(QStringLiteral("Límites"), p);
    auto* li = new QFormLayout(limites);
    filas(li, {{"Días máximos de una estadía", "EdMaxDiasEstadia"},
               {"Espera por otra terminal (segundos)", "EdEsperaBloqueo"},
               {"Espera por el servidor (segundos)", "EdEsperaServidor"},
               {"Horas de un turno en línea de comandos", "EdHorasTurnoCli"}});
    f->addRow(limites);
}

void TParametros::construirImpresion() {
    QFormLayout* f = nullptr;
    pagina(QStringLiteral("  Impresión "), f);
    filas(f, {{"Puerto Impresora", "EdPuerto"},
              {"Imprimir Siempre", "CmbImprimir"},
              {"Solicitar Impresión de Tique de Entrada", "CmbSolImpEnt"},
              {"Solicitar Impresión de Tique de Salida", "CmbSolImpSal"},
              {"Obs. Resolución", "EdResolucion"},
              {"Tipo de Reporte", "CmbtipoReporte"},
              {"Imprimir directamente a Impresora", "ChkImpDirecta"},
              {"Espera del Cajón (segundos)", "EdEsperaCajon"},
              {"Cola de Páginas Gráficas", "EdColaGrafica"}});
}

void TParametros::construirLineas(const QString& titulo, const char* prefijo) {
    QFormLayout* f = nullptr;
    pagina(titulo, f);
    int n = 1;
    for (const char* linea : parametros::kLineas) {
        const QByteArray nombre = QByteArray(prefijo) + linea;
        fila(f, QStringLiteral("Línea %1").arg(n++), nombre.constData());
    }
}

void TParametros::construirIntegracion() {
    QFormLayout* f = nullptr;
    QWidget* p = pagina(QStringLiteral("Integración"), f);
    auto* grupo = new QGroupBox(QStringLiteral("Integración Contable"), p);
    auto* g = new QFormLayout(grupo);
    filas(g, {{"Ruta Base de Datos:", "EdRutaCont"},
              {"Servidor:", "EdServidor"},
              {"Cta Caja:", "Edctacaja"},
              {"Cta Ingreso:", "EdctaIngreso"},
              {"Cta Ingreso Adicional:", "EdIngAdicion"},
              {"Cta de IVA:", "EdCtaIva"},
              {"Cta Ajuste al Peso:", "edCtaAjustePeso"}});
    f->addRow(grupo);
}

void TParametros::construirFacturacionElectronica() {
    QFormLayout* f = nullptr;
    QWidget* p = pagina(QStringLiteral("Facturación Electrónica"), f);
    // The switch stays outside the group it enables, or it could never be ticked again.
    fila(f, QStringLiteral("Maneja Facturación Electrónica"), "ChkManejaFEL");
    grupoFEL_ = new QGroupBox(p);
    grupoFEL_->setObjectName(QStringLiteral("GroupFEL"));
    auto* g = new QFormLayout(grupoFEL_);
    filas(g, {{"Enviar Facturación Electrónica al Facturar", "ChkEnviarFEL"},
              {"Resolución DIAN", "EdResolucionDIAN"},
              {"Dirección del Servicio", "EdUrlFel"},
              {"Certificados CA del Servicio (archivo PEM)", "EdCaFel"},
              {"Espera del Servicio (segundos)", "EdTiempoFel"},
              {"Carpeta de Documentos", "EdRutaFel"},
              {"Catálogo DIAN (código QR)", "EdUrlDian"},
              {"Moneda", "EdMoneda"},
              {"Dirección del Portal Empresarial", "EdUrlPortal"},
              {"Horas para Avisar Pendientes", "EdHorasPendFel"}});
    f->addRow(grupoFEL_);
}

void TParametros::mostrarValores() {
    for (const parametros::Campo& c : parametros::campos()) {
        QWidget* w = control(c.control);
        const QSignalBlocker bloqueo(w);
        switch (c.forma) {
        case Forma::Texto:
            if (auto* e = static_cast<QLineEdit*>(w); e->text() != modelo_.texto(c.control)) {
                e->setText(modelo_.texto(c.control));
            }
            break;
        case Forma::Lista:
            static_cast<QComboBox*>(w)->setCurrentIndex(modelo_.indice(c.control));
            break;
        case Forma::Marca:
            static_cast<QCheckBox*>(w)->setChecked(modelo_.marcado(c.control));
            break;
        }
    }
    grupoFEL_->setEnabled(modelo_.grupoFELHabilitado());
    mostrarProximos();
}

QLabel* TParametros::proximo(const char* nombre) {
    auto* l = new QLabel(this);
    l->setObjectName(QLatin1String(nombre));
    controles_.insert(l->objectName(), l);
    return l;
}

void TParametros::mostrarProximos() {
    const std::pair<const char*, const char*> proximos[] = {
        {"lblProximaFactura", "EdConFactVen"}, {"lblProximoContrato", "EdConsContratos"}};
    for (const auto& [etiqueta, campo] : proximos) {
        static_cast<QLabel*>(control(QLatin1String(etiqueta)))
            ->setText(QStringLiteral("Próximo: ") + modelo_.proximoNumero(QLatin1String(campo)));
    }
}

void TParametros::enfocar(const QString& nombre) {
    QWidget* w = control(nombre);
    if (!w) {
        return;
    }
    // Show the page that holds the control before giving it the focus.
    for (int i = 0; i < paginas_->count(); ++i) {
        if (paginas_->widget(i)->isAncestorOf(w)) {
            paginas_->setCurrentIndex(i);
        }
    }
    moviendo_ = true;
    w->setFocus(Qt::OtherFocusReason);
    moviendo_ = false;
}

void TParametros::salirDe(const QString& nombre, const QString& destino) {
    const auto foco = modelo_.salirDe(nombre);
    mostrarValores();
    if (foco) {
        enfocar(*foco);
    } else if (!destino.isEmpty()) {
        enfocar(destino);
    }
}

void TParametros::showEvent(QShowEvent* e) {
    // Every showing starts again from the stored values: what a cancelled visit typed is gone.
    cerrando_ = false;
    moviendo_ = false;
    dejado_.clear();
    modelo_.cargar();
    mostrarValores();
    QDialog::showEvent(e);
    enfocar(QStringLiteral("edTiempoMin"));
}

void TParametros::paginaCambiada() {
    if (dejado_.isEmpty()) {
        return;
    }
    // The operator turned the page away from a field: the page tabs take the focus (the
    // arrows then turn the pages) and the field's leave checks run.
    const QString campo = std::exchange(dejado_, QString());
    paginas_->tabBar()->setFocus(Qt::OtherFocusReason);
    moviendo_ = false;
    salirDe(campo);
}

bool TParametros::eventFilter(QObject* objeto, QEvent* e) {
    if (e->type() == QEvent::Hide && paginas_->indexOf(qobject_cast<QWidget*>(objeto)) >= 0) {
        // A page hidden with the focus inside: Qt hands the focus to whatever control comes
        // next, which is no leaving of a field; the check runs once the new page shows.
        QWidget* foco = QApplication::focusWidget();
        if (!moviendo_ && !cerrando_ && foco && static_cast<QWidget*>(objeto)->isAncestorOf(foco)) {
            dejado_ = foco->objectName();
            moviendo_ = true;
        }
        return false;
    }
    const QString nombre = objeto->objectName();
    switch (e->type()) {
    case QEvent::FocusIn:
        pista_->setText(parametros::pista(nombre));
        break;
    case QEvent::FocusOut: {
        pista_->clear();
        const auto razon = static_cast<QFocusEvent*>(e)->reason();
        // Another window taking the focus (a message box, a list's popup) is not leaving the
        // field.
        if (!cerrando_ && !moviendo_ && razon != Qt::ActiveWindowFocusReason &&
            razon != Qt::PopupFocusReason) {
            salirDe(nombre);
        }
        break;
    }
    case QEvent::KeyPress: {
        const int tecla = static_cast<QKeyEvent*>(e)->key();
        if (tecla == Qt::Key_Escape) {
            reject();
            return true;
        }
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            // The leave checks run first; a failing one keeps the focus where it is.
            if (const QString destino = modelo_.siguiente(nombre); !destino.isEmpty()) {
                salirDe(nombre, destino);
            }
            return true;
        }
        break;
    }
    default:
        break;
    }
    return QDialog::eventFilter(objeto, e);
}

void TParametros::aceptar() {
    const auto r = modelo_.Aceptar();
    mostrarValores();
    if (!r.grabado) {
        // Nothing typed is lost: the window stays open on the field to correct.
        enfocar(r.foco);
        return;
    }
    accept();
}

void TParametros::reject() {
    if (modelo_.modificado() &&
        !modelo_.global().avisos().confirmar(ParametrosGenerales::kDescartar, {}, Respuesta::No)) {
        return;
    }
    QDialog::reject();
}

void TParametros::done(int resultado) {
    cerrando_ = true;
    QDialog::done(resultado);
}

} // namespace est::ui
