#include "ui/core/Geometria.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QHash>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMessageBox>
#include <QProgressDialog>
#include <QScreen>
#include <QStatusBar>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>

namespace est::ui {

namespace {

// A QLineEdit without a maximum length reports 32767.
constexpr int kSinLargo = 32767;
// What a window manager's title bar takes besides its caption: the window's icon, the
// minimise, maximise and close buttons and their margins, in pixels.
constexpr int kMarcoDelTitulo = 160;

// Where each kind of dialog was left: its class and object name.
QHash<QString, QRect>& geometrias() {
    static QHash<QString, QRect> g;
    return g;
}

QString clave(const QWidget* w) {
    return QString::fromLatin1(w->metaObject()->className()) + QLatin1Char('/') + w->objectName();
}

bool esDialogoMedido(const QObject* o) {
    const auto* d = qobject_cast<const QDialog*>(o);
    // message boxes and progress dialogs size and place themselves
    return d != nullptr && d->isWindow() && qobject_cast<const QMessageBox*>(d) == nullptr &&
           qobject_cast<const QProgressDialog*>(d) == nullptr;
}

// Columns as wide as their widest visible value and caption. The last one fills what the
// grid has left, never narrower than its values (then the grid scrolls sideways).
void medirColumnas(QTableView* grilla) {
    QHeaderView* cabecera = grilla->horizontalHeader();
    cabecera->setStretchLastSection(false);
    grilla->resizeColumnsToContents();
    cabecera->setStretchLastSection(cabecera->length() < grilla->viewport()->width());
}

void ajustarGrilla(QTableView* grilla) {
    grilla->setWordWrap(false);
    grilla->setTextElideMode(Qt::ElideNone);
    if (QAbstractItemModel* m = grilla->model()) {
        medirColumnas(grilla);
        const auto medir = [grilla] { medirColumnas(grilla); };
        QObject::connect(m, &QAbstractItemModel::modelReset, grilla, medir, Qt::QueuedConnection);
        QObject::connect(m, &QAbstractItemModel::layoutChanged, grilla, medir,
                         Qt::QueuedConnection);
    }
}

} // namespace

int caracteresVisibles(int largoMaximo) {
    if (largoMaximo <= 0 || largoMaximo >= kSinLargo) {
        return kCaracteresSinLargo;
    }
    return std::min(largoMaximo, kCaracteresMaximos);
}

int anchoParaCaracteres(const QLineEdit& campo, int caracteres) {
    const QFontMetrics m(campo.font());
    // 'W' is the widest capital: a field of plates or codes shows all of them; longer fields
    // are measured on digits and capitals mixed, what names and amounts look like.
    const QString muestra = caracteres <= 8 ? QString(caracteres, QLatin1Char('W'))
                                            : QString(caracteres, QLatin1Char('N'));
    QStyleOptionFrame opcion;
    opcion.initFrom(&campo);
    opcion.lineWidth =
        campo.hasFrame() ? campo.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opcion, &campo)
                         : 0;
    const QMargins margenes = campo.textMargins();
    // 2 pixels each side: QLineEdit's own horizontal margin around its text
    const int texto = m.horizontalAdvance(muestra) + margenes.left() + margenes.right() + 4;
    return campo.style()
        ->sizeFromContents(QStyle::CT_LineEdit, &opcion, QSize(texto, m.height()), &campo)
        .width();
}

void ajustarAlContenido(QWidget* ventana) {
    for (QLineEdit* campo : ventana->findChildren<QLineEdit*>()) {
        // the editors inside combo boxes, spin boxes and grids follow their owner
        const QWidget* dueno = campo->parentWidget();
        if (dueno->inherits("QComboBox") || dueno->inherits("QAbstractSpinBox") ||
            qobject_cast<const QAbstractItemView*>(dueno->parentWidget()) != nullptr) {
            continue;
        }
        if (campo->maximumWidth() < QWIDGETSIZE_MAX) {
            continue; // a width the window chose on purpose
        }
        const int ancho = anchoParaCaracteres(*campo, caracteresVisibles(campo->maxLength()));
        campo->setMinimumWidth(std::max(campo->minimumWidth(), ancho));
    }
    for (QTableView* grilla : ventana->findChildren<QTableView*>()) {
        if (!grilla->property("estacionadero.medida").toBool()) {
            grilla->setProperty("estacionadero.medida", true);
            ajustarGrilla(grilla);
        } else {
            medirColumnas(grilla); // the window set its own widths while it showed
        }
    }
    for (QTabWidget* paginas : ventana->findChildren<QTabWidget*>()) {
        // every tab caption whole: the window is as wide as the row of tabs
        paginas->setUsesScrollButtons(false);
        paginas->tabBar()->setElideMode(Qt::ElideNone);
    }
    for (QStatusBar* estado : ventana->findChildren<QStatusBar*>()) {
        for (QLabel* pista : estado->findChildren<QLabel*>()) {
            if (pista->text().isEmpty()) {
                // a slot for hints: a longer hint is cut at the window's edge rather than
                // growing the window each time it shows
                pista->setSizePolicy(QSizePolicy::Ignored, pista->sizePolicy().verticalPolicy());
            }
        }
    }
    QLayout* capa = ventana->layout();
    if (capa == nullptr) {
        return;
    }
    capa->activate();
    QSize pedido =
        ventana->size().expandedTo(capa->totalSizeHint()).expandedTo(capa->totalMinimumSize());
    if (const QString titulo = ventana->windowTitle(); !titulo.isEmpty()) {
        // the whole caption in the title bar, which draws it bold at about the window's font
        QFont negrita = ventana->font();
        negrita.setBold(true);
        pedido.setWidth(std::max(pedido.width(), QFontMetrics(negrita).horizontalAdvance(titulo) +
                                                     kMarcoDelTitulo));
    }
    if (capa->hasHeightForWidth()) {
        // word-wrapped messages take as many lines as they need at that width
        pedido.setHeight(std::max(pedido.height(), capa->totalHeightForWidth(pedido.width())));
    }
    const bool fija = ventana->minimumSize() == ventana->maximumSize();
    QSize limite = fija ? QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX) : ventana->maximumSize();
    if (const QScreen* pantalla = ventana->screen()) {
        limite = limite.boundedTo(pantalla->availableGeometry().size());
    }
    if (fija) {
        // a window fixed at what its content asked for when it was built: at what its content
        // asks for now
        ventana->setFixedSize(pedido.boundedTo(limite));
    } else {
        ventana->resize(pedido.boundedTo(limite));
    }
}

void MedidaVentanas::instalar() {
    static MedidaVentanas* filtro = [] {
        auto* f = new MedidaVentanas(qApp);
        qApp->installEventFilter(f);
        return f;
    }();
    Q_UNUSED(filtro);
}

bool MedidaVentanas::eventFilter(QObject* objeto, QEvent* evento) {
    const QEvent::Type tipo = evento->type();
    if (tipo == QEvent::Show) {
        // grids of windows inside the main window too (the history)
        if (auto* grilla = qobject_cast<QTableView*>(objeto);
            grilla != nullptr && !grilla->property("estacionadero.medida").toBool()) {
            grilla->setProperty("estacionadero.medida", true);
            ajustarGrilla(grilla);
        }
    }
    if ((tipo != QEvent::Show && tipo != QEvent::Hide) || !esDialogoMedido(objeto)) {
        return false;
    }
    auto* ventana = static_cast<QWidget*>(objeto);
    if (tipo == QEvent::Hide) {
        // the frame's place (what the window manager positions) and the client's size
        geometrias().insert(clave(ventana), QRect(ventana->pos(), ventana->size()));
        return false;
    }
    if (!ventana->property("estacionadero.medida").toBool()) {
        ventana->setProperty("estacionadero.medida", true);
        ajustarAlContenido(ventana);
    }
    if (const auto it = geometrias().constFind(clave(ventana)); it != geometrias().constEnd()) {
        // where it was left: the frame where the window manager had it (a client position
        // given instead is taken as the frame's, and the window creeps down by its title bar)
        ventana->resize(
            it->size().expandedTo(ventana->minimumSize()).boundedTo(ventana->maximumSize()));
        ventana->move(it->topLeft());
    }
    // once the window's own show handler has filled its captions ("Pendiente Cierre del ..."),
    // it grows if they need more room than it has
    QTimer::singleShot(0, ventana, [ventana] { ajustarAlContenido(ventana); });
    return false;
}

} // namespace est::ui
