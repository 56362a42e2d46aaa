#include "ui/core/TPrincipalP.h"

#include "core/comun/Lib.h"
#include "core/parametros/TGlobalPar.h"
#include "ui/core/Anuncio.h"
#include "ui/core/AvisosVentana.h"

#include <QApplication>
#include <QLabel>
#include <QMdiArea>
#include <QMenuBar>
#include <QPainter>
#include <QStandardPaths>
#include <QStatusBar>
#include <QToolBar>
#include <QVBoxLayout>

namespace est::ui {

QRect geometriaLogo(const QSize& cliente) {
    const double parte = cliente.width() <= 1190 ? 0.50 : 0.38;
    const int ancho = static_cast<int>(cliente.width() * parte);
    const int alto = static_cast<int>(cliente.height() * parte);
    return QRect((cliente.width() - ancho) / 2, (cliente.height() - alto) / 2 - 70, ancho, alto);
}

namespace {

QPixmap dibujarLogo() {
    QPixmap imagen(600, 300);
    imagen.fill(Qt::transparent);
    QPainter p(&imagen);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(QColor(31, 78, 156));
    p.setPen(Qt::NoPen);
    p.drawRoundedRect(QRect(0, 0, 600, 300), 40, 40);
    p.setPen(Qt::white);
    QFont letra(QStringLiteral("Sans"), 120, QFont::Bold);
    p.setFont(letra);
    p.drawText(QRect(0, -20, 600, 250), Qt::AlignCenter, QStringLiteral("P"));
    letra.setPointSize(30);
    p.setFont(letra);
    p.drawText(QRect(0, 200, 600, 90), Qt::AlignCenter, QStringLiteral("ESTACIONADERO"));
    return imagen;
}

} // namespace

TPrincipalP::TPrincipalP(QWidget* padre) : QMainWindow(padre) {
    setObjectName(QStringLiteral("TPrincipalP"));
    setWindowTitle(QApplication::applicationName());
    auto* centro = new QWidget(this);
    auto* capa = new QVBoxLayout(centro);
    capa->setContentsMargins(0, 0, 0, 0);
    capa->setSpacing(0);
    setCentralWidget(centro);
    construirEncabezado();
    area_ = new QMdiArea(centro);
    area_->setObjectName(QStringLiteral("AreaMdi"));
    capa->addWidget(area_, 1);

    logo = new QLabel(area_->viewport());
    logo->setObjectName(QStringLiteral("Logo"));
    logo->setPixmap(dibujarLogo());
    logo->setScaledContents(true);
    logo->setVisible(false);

    construirMenu();

    auto* estado = statusBar();
    fijarBarraDeAnuncios(estado);
    for (int ancho : {350, 300, 70}) {
        auto* panel = new QLabel(estado);
        panel->setAlignment(Qt::AlignCenter);
        panel->setMinimumWidth(ancho);
        estado->addWidget(panel);
    }
}

void TPrincipalP::construirEncabezado() {
    auto* franja = new QWidget(centralWidget());
    franja->setObjectName(QStringLiteral("Encabezado"));
    auto* capa = new QHBoxLayout(franja);
    auto negrita = [](QLabel* l, const char* color) {
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
        if (color) {
            l->setStyleSheet(QStringLiteral("color: %1;").arg(QLatin1String(color)));
        }
    };
    capa->addWidget(new QLabel(QStringLiteral("EMPRESA: "), franja));
    lblEmpresa = new QLabel(franja);
    lblEmpresa->setObjectName(QStringLiteral("lblEmpresa"));
    lblEmpresa->setStyleSheet(QStringLiteral("color: blue;"));
    capa->addWidget(lblEmpresa);
    capa->addSpacing(30);
    capa->addWidget(new QLabel(QStringLiteral("PERIODO: "), franja));
    lblperiodo = new QLabel(franja);
    lblperiodo->setObjectName(QStringLiteral("lblperiodo"));
    capa->addWidget(lblperiodo);
    capa->addSpacing(30);
    capa->addWidget(new QLabel(QStringLiteral("MODULO:"), franja));
    auto* modulo = new QLabel(QStringLiteral("ESTACIONADERO"), franja);
    negrita(modulo, "blue");
    capa->addWidget(modulo);
    capa->addStretch(1);
    static_cast<QVBoxLayout*>(centralWidget()->layout())->addWidget(franja);
}

QAction* TPrincipalP::item(QMenu* menu, const QString& titulo, const QString& pista) {
    QAction* a = menu->addAction(titulo);
    a->setObjectName(titulo);
    a->setStatusTip(pista.isEmpty() ? titulo : pista);
    a->setToolTip(kNoDisponible);
    menu->setToolTipsVisible(true);
    a->setEnabled(false);
    acciones_.insert(titulo, a);
    return a;
}

void TPrincipalP::construirMenu() {
    QMenu* archivo = menuBar()->addMenu(QStringLiteral("Archivo   "));
    QMenu* tablas = archivo->addMenu(QStringLiteral("Tablas"));
    for (const char* t : {"Movimiento de Vehículos", "Vehículos", "Tipos de Vehículo", "Marcas",
                          "Usuarios", "Cajeros", "Terceros", "Ciudades"}) {
        item(tablas, QString::fromUtf8(t));
    }
    QMenu* configuracion = archivo->addMenu(QStringLiteral("Configuración"));
    item(configuracion, QStringLiteral("Parámetros de Usuario"));
    item(configuracion, QStringLiteral("Generales"));
    archivo->addSeparator();
    QAction* salir = item(archivo, QStringLiteral("Salir"));
    salir->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    salir->setEnabled(true);
    connect(salir, &QAction::triggered, this, &QMainWindow::close);
    // Ctrl+P opens "Archivo" from the keyboard.
    auto* abrirArchivo = new QAction(this);
    abrirArchivo->setObjectName(QStringLiteral("AbrirArchivo"));
    abrirArchivo->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    addAction(abrirArchivo);
    connect(abrirArchivo, &QAction::triggered, this,
            [this, archivo] { menuBar()->setActiveAction(archivo->menuAction()); });

    QMenu* movimientos = menuBar()->addMenu(QStringLiteral("Movimientos   "));
    // The cashier's window opens with one key from the main window.
    item(movimientos, QStringLiteral("Facturación Diaria"))->setShortcut(QKeySequence(Qt::Key_F2));
    QMenu* procesos = movimientos->addMenu(QStringLiteral("Procesos"));
    for (const char* t :
         {"Cerrar Caja", "Contratos", "Pagos Mensuales", "Generar a Contabilidad"}) {
        item(procesos, QString::fromUtf8(t));
    }
    item(movimientos, QStringLiteral("Mov. Historico"));

    QMenu* reportes = menuBar()->addMenu(QStringLiteral("Reportes    "));
    for (const char* t : {"Facturación Electronica Pendiente por Enviar", "Reimprimir Cierre",
                          "Resumen de Ventas", "Arqueo de Caja", "Facturación Mensual",
                          "Estadisticas", "Ventas por Tipo", "Tarifas Vigentes"}) {
        item(reportes, QString::fromUtf8(t));
    }

    QMenu* herramientas = menuBar()->addMenu(QStringLiteral("Herramientas   "));
    QAction* calculadora = item(herramientas, QStringLiteral("Calculadora"));
    calculadora->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_L));
    calculadora->setEnabled(true);
    connect(calculadora, &QAction::triggered, this, &TPrincipalP::abrirCalculadora);
    item(herramientas, QStringLiteral("Enviar Facturación Electrónica"));
    item(herramientas, QStringLiteral("Cargar Terceros a Portal KRV"));

    QToolBar* barra = addToolBar(QStringLiteral("Herramientas"));
    barra->setObjectName(QStringLiteral("BarraHerramientas"));
    barra->setMovable(false);
    QAction* personal = barra->addAction(QStringLiteral("Personal"));
    personal->setObjectName(QStringLiteral("Personal"));
    personal->setToolTip(QStringLiteral("Terceros"));
    personal->setEnabled(false);
    connect(personal, &QAction::triggered, accion(QStringLiteral("Terceros")), &QAction::trigger);
    connect(accion(QStringLiteral("Terceros")), &QAction::changed, personal, [personal, this] {
        personal->setEnabled(accion(QStringLiteral("Terceros"))->isEnabled());
    });
    // "Periodo" and "Login" are bound to actions without a handler: they do nothing.
    barra->addAction(QStringLiteral("Periodo"))->setToolTip(QStringLiteral("Cambiar Periodo"));
    barra->addAction(QStringLiteral("Login"))->setToolTip(QStringLiteral("Cambio de Usuario"));
    barra->addAction(calculadora);
}

void TPrincipalP::abrirCon(const QString& titulo, std::function<void()> abrir) {
    QAction* a = accion(titulo);
    if (!a) {
        return;
    }
    a->setEnabled(true);
    a->setToolTip(a->statusTip());
    connect(a, &QAction::triggered, this, [abrir = std::move(abrir)] { abrir(); });
}

QString calculadoraInstalada() {
    // The desktop's own calculator: the first one installed of the usual ones.
    for (const char* programa : kCalculadoras) {
        const QString ruta = QStandardPaths::findExecutable(QString::fromLatin1(programa));
        if (!ruta.isEmpty()) {
            return ruta;
        }
    }
    return {};
}

void TPrincipalP::abrirCalculadora() {
    const QString ruta = calculadoraInstalada();
    if (ruta.isEmpty() || !lib::Ejecutar(ruta, {})) {
        QStringList nombres;
        for (const char* programa : kCalculadoras) {
            nombres.append(QString::fromLatin1(programa));
        }
        AvisosVentana(this).informacion(
            QStringLiteral("No hay una calculadora instalada en este equipo. Instale una de "
                           "estas: %1.")
                .arg(nombres.join(QStringLiteral(", "))));
    }
}

void TPrincipalP::showEvent(QShowEvent* e) {
    QMainWindow::showEvent(e);
    if (!mostrado_) {
        mostrado_ = true;
        FormShow();
    }
}

void TPrincipalP::FormShow() {
    setWindowState(windowState() | Qt::WindowMaximized);
    if (global_) {
        global_->CargarValoresTrabajo();
        lblEmpresa->setText(global_->ajustes().LeerVarios(Ajuste::Empresa));
        refrescarPeriodo();
    }
    logo->setGeometry(geometriaLogo(area_->viewport()->size()));
    logo->setVisible(true);
    setWindowTitle(kTitulo);
    for (auto& f : alMostrar_) {
        f();
    }
}

void TPrincipalP::refrescarPeriodo() {
    if (global_) {
        lblperiodo->setText(global_->TextoPeriodo());
    }
}

void TPrincipalP::refrescarEncabezado() {
    if (global_) {
        lblEmpresa->setText(global_->ajustes().LeerVarios(Ajuste::Empresa));
    }
    refrescarPeriodo();
}

void TPrincipalP::resizeEvent(QResizeEvent* e) {
    QMainWindow::resizeEvent(e);
    logo->setGeometry(geometriaLogo(area_->viewport()->size()));
}

} // namespace est::ui
