#include "app/MenuCaja.h"
#include "app/MenuCatalogos.h"
#include "app/MenuContabilidad.h"
#include "app/MenuContratos.h"
#include "app/MenuEstadias.h"
#include "app/MenuFacturacion.h"
#include "app/MenuOcupacion.h"
#include "app/MenuPortal.h"
#include "app/MenuReportes.h"
#include "app/MenuTarifas.h"
#include "app/Recorrido.h"
#include "core/ajustes/Ajustes.h"
#include "core/arranque/Arranque.h"
#include "core/arranque/FronteraErrores.h"
#include "core/arranque/Instalacion.h"
#include "core/arranque/InstalacionNueva.h"
#include "core/arranque/Senales.h"
#include "core/arranque/UbicacionInstalacion.h"
#include "core/comun/Bitacora.h"
#include "core/comun/Reloj.h"
#include "core/esquema/Migracion.h"
#include "core/parametros/TGlobalPar.h"
#include "core/reglas/TDatosPar.h"
#include "einvoice/Portal.h"
#include "einvoice/TGlobalFEL.h"
#include "ui/core/Aplicacion.h"
#include "ui/core/AvisosVentana.h"
#include "ui/core/Geometria.h"
#include "ui/core/Icono.h"
#include "ui/core/TParametros.h"
#include "ui/core/TPrincipalP.h"
#include "ui/core/TProgreso.h"
#include "ui/core/Teclado.h"
#include "ui/core/Traduccion.h"
#include "ui/parking/VentanasCatalogo.h"
#include "ui/report/SalidaVentana.h"

#include "Version.h"

#include <QApplication>
#include <QDir>
#include <QIcon>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>

namespace {

// "Generales": the general parameters window, created on first use and kept. After a save the
// header strip shows the period of the new operating day.
void enlazarParametros(est::ui::TPrincipalP* principal, est::TGlobalPar& global,
                       std::function<bool()> confirmarAdministrador) {
    principal->abrirCon(QStringLiteral("Generales"),
                        [principal, &global, confirmar = std::move(confirmarAdministrador),
                         ventana = static_cast<est::ui::TParametros*>(nullptr)]() mutable {
                            if (!confirmar()) {
                                return;
                            }
                            if (!ventana) {
                                ventana = new est::ui::TParametros(global, principal);
                                QObject::connect(ventana, &est::ui::TParametros::periodoCambiado,
                                                 principal,
                                                 &est::ui::TPrincipalP::refrescarPeriodo);
                            }
                            ventana->exec();
                            // the company name as just saved
                            principal->refrescarEncabezado();
                        });
}

// The exit status of a run that ends to start again on a new database attachment.
constexpr int kReconectar = -1000;

// The program once the application object exists: start-up, then the event loop. Returns the
// exit status; the windows and the database are let go before it returns.
int ejecutar(est::ui::Aplicacion& app) {
    // The application title, caption of every message box. No display name is set, so the
    // window captions stay exactly as each window sets them.
    QApplication::setApplicationName(QStringLiteral("KRV Estacionadero"));
    // The installed theme's icon (the package puts it in the menu's theme), else the same
    // drawing made here.
    QIcon dibujado;
    for (const int lado : {16, 32, 48, 64, 128, 256}) {
        dibujado.addPixmap(QPixmap::fromImage(est::ui::dibujarIcono(lado)));
    }
    QApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral("estacionadero"), dibujado));
    est::ui::cargarTraduccionQt(app);
    // every dialog opens at a size that shows its fields whole and reopens where it was left
    est::ui::MedidaVentanas::instalar();
    // Enter on a focused button presses it, and the focus is drawn, in every dialog.
    est::ui::instalarTecladoComun();
    est::fijarFormatoNumerico();

    est::ui::AvisosVentana avisos;
    const QStringList argumentos = QApplication::arguments();
    const qsizetype opcion = argumentos.indexOf(QStringLiteral("--instalacion"));
    auto ubicacion = est::UbicacionInstalacion::buscar(
        opcion > 0 ? argumentos.value(opcion + 1) : QString(), QDir::currentPath());
    est::trasladarInstalacionAntigua(QCoreApplication::applicationDirPath(), ubicacion, avisos);
    // The installation folder also receives the work files (receipts, QR pictures).
    const QString carpeta = ubicacion.carpeta;
    est::bitacora::fijarCarpeta(carpeta);
    est::RelojSistema reloj;
    est::FronteraErrores frontera(avisos);
    frontera.fijarCierre([] { est::ui::Aplicacion::terminar(1); });
    est::Instalacion instalacion(carpeta);
    if (!ubicacion.encontrada) {
        instalacion.fijarDondeSeBusco(ubicacion.dondeSeBusco());
    }
    QString baseDatos;
    // Reconnecting starts the program again on a new attachment (main() runs ejecutar() once
    // more): every window and module is made anew on it, as at a normal start.
    frontera.fijarReconexion([&instalacion, &baseDatos](QString& error) {
        try {
            est::db::Conexion::abrir(instalacion.login(baseDatos));
        } catch (const est::db::ErrorBD& e) {
            error = e.texto();
            return false;
        }
        est::ui::Aplicacion::terminar(kReconectar);
        return true;
    });
    app.fijarFrontera(&frontera);
    struct SinFrontera {
        est::ui::Aplicacion& app;
        ~SinFrontera() { app.fijarFrontera(nullptr); }
    } sinFrontera{app};

    if (argumentos.contains(QStringLiteral("--crear-si-falta")) &&
        !est::prepararInstalacionNueva(ubicacion, avisos)) {
        return 1;
    }

    QPointer<est::ui::TPrincipalP> principal = new est::ui::TPrincipalP;
    principal->setAttribute(Qt::WA_DeleteOnClose);
    // On an early return the main window is let go here.
    struct BorrarPrincipal {
        QPointer<est::ui::TPrincipalP>& p;
        ~BorrarPrincipal() { delete p; }
    } borrarPrincipal{principal};
    avisos.fijarPadre(nullptr);

    est::ui::TProgreso progreso;
    progreso.lblMensaje->setText(QStringLiteral("Abriendo Empresa...."));
    progreso.lblItem->setText(QStringLiteral("Un momento por favor..."));
    progreso.btnCancelar->setEnabled(false);
    progreso.show();
    progreso.fijarMaximo(2);
    progreso.fijarPosicion(0);
    progreso.repaint();
    QApplication::processEvents();

    auto conexion = est::ConectarBase(instalacion, avisos);
    if (!conexion) {
        return 1;
    }
    baseDatos = conexion->baseDatos();
    progreso.avanzar();
    est::Migracion migracion(*conexion);
    migracion.fijarCalentamiento([&conexion, &carpeta] {
        // The warm-up is a courtesy: it never holds the start for more than a few seconds.
        est::Ajustes ajustes(*conexion);
        auto configuracion = est::ConfiguracionFel::leer(ajustes, carpeta);
        configuracion.segundosEspera = std::min(configuracion.segundosEspera, 5);
        est::CalentarServicioFel(configuracion);
        est::CalentarPortal(*conexion,
                            est::Instalacion(carpeta).ruta(est::SecretoPortal::kArchivoLlave), 5);
    });
    migracion.ActualizarEsquema();
    if (!migracion.reparaciones().isEmpty()) {
        avisos.advertencia(QStringLiteral("Se repararon registros repetidos:\n") +
                           migracion.reparaciones().join(QLatin1Char('\n')));
    }
    for (const QString& hecho : migracion.hechos()) {
        est::bitacora::informacion(hecho);
    }
    est::TGlobalPar global(std::move(conexion), avisos, reloj);
    avisos.fijarConstanciasEnBarra(
        [&global] { return global.ajustes().get(est::Ajuste::ConstanciasEnBarra); });
    progreso.avanzar();
    progreso.close();

    // The portal secrets' key lives beside the installation file (see docs/catalogos.md).
    est::TDatosPar datos(global, instalacion.ruta(est::SecretoPortal::kArchivoLlave));
    // No parent: the main window deletes itself on close, the windows live until the end.
    est::ui::VentanasCatalogo ventanas(datos, nullptr);
    est::conectarCatalogos(*principal, ventanas);

    est::ui::SalidaVentana salida;
    // The history (connected below) reloads after every invoice of the billing and of the
    // monthly payments.
    auto refrescarHistorico = std::make_shared<std::function<void()>>();
    const auto refrescar = [refrescarHistorico] {
        if (*refrescarHistorico) {
            (*refrescarHistorico)();
        }
    };
    est::conectarFacturacion(*principal, global, ventanas, salida, carpeta, refrescar,
                             est::conectarOcupacion(*principal, global));
    est::conectarPortal(*principal, datos, ventanas, salida);
    est::conectarCaja(*principal, global, salida, carpeta);
    est::conectarReportes(*principal, global, ventanas, salida, carpeta);
    *refrescarHistorico = est::conectarEstadias(*principal, datos, ventanas, salida);
    est::conectarContratos(*principal, global, ventanas, salida, carpeta, refrescar);
    est::conectarTarifasVigentes(*principal, global, salida);

    principal->fijarGlobal(&global);
    enlazarParametros(principal, global, [&ventanas] { return ventanas.administrador(); });
    est::conectarContabilidad(*principal, global, instalacion,
                              [&ventanas] { return ventanas.administrador(); });
    avisos.fijarPadre(principal);

    if (argumentos.contains(QStringLiteral("--recorrido")) ||
        argumentos.contains(QStringLiteral("--recorrido=esperar")) ||
        argumentos.contains(QStringLiteral("--recorrido=intro"))) {
        auto* recorrido = new est::Recorrido(
            *principal, argumentos.contains(QStringLiteral("--recorrido=esperar")),
            argumentos.contains(QStringLiteral("--recorrido=intro")));
        recorrido->iniciar();
    }
    principal->show();
    int codigo = QApplication::exec();
    if (const int senal = est::senales::recibida(); senal != 0) {
        codigo = est::senales::codigoSalida(senal);
    }
    // The windows go before the data module and the connection they use; the database is
    // detached when `global` ends.
    delete principal;
    avisos.fijarConstanciasEnBarra({});
    return codigo;
}

const char* const kUso =
    "Uso: estacionadero [--instalacion CARPETA] [--crear-si-falta]\n"
    "       estacionadero --help | --version\n"
    "\n"
    "Programa de ventanas del estacionadero: entradas, salidas, facturas, caja y reportes.\n"
    "\n"
    "  --instalacion CARPETA  carpeta del archivo BDESTACIONADERO.inf (también la variable\n"
    "                         ESTACIONADERO_INSTALACION); sin ella se busca en la carpeta\n"
    "                         de trabajo, en ~/.config/estacionadero y en /etc/estacionadero\n"
    "  --crear-si-falta       sin instalación, crea una base local nueva (pide la contraseña\n"
    "                         del administrador) en ~/.local/share/estacionadero\n"
    "  --help, -h             muestra esta ayuda\n"
    "  --version              muestra la versión\n";

// The options answered without a window (help, version) and bad usage, before the toolkit
// starts: a terminal without a display gets them too. Options of one dash belong to the
// toolkit and are left to it.
std::optional<int> opcionesSinVentana(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view a = argv[i];
        if (a == "--help" || a == "-h") {
            std::fputs(kUso, stdout);
            return 0;
        }
        if (a == "--version") {
            std::printf("estacionadero %s\n", ESTACIONADERO_VERSION);
            return 0;
        }
        if (a == "--instalacion" && i + 1 < argc && argv[i + 1][0] != '-') {
            ++i;
        } else if (a.starts_with("--") && a != "--crear-si-falta" && a != "--recorrido" &&
                   a != "--recorrido=esperar" && a != "--recorrido=intro") {
            std::fprintf(stderr, "Opción no válida: %s\n%s", argv[i], kUso);
            return 2;
        }
    }
    return std::nullopt;
}

} // namespace

int main(int argc, char** argv) {
    if (const auto codigo = opcionesSinVentana(argc, argv)) {
        return *codigo;
    }
    // Before anything else: from here on SIGTERM and SIGINT end the program in order.
    est::senales::instalar();
    est::ui::Aplicacion app(argc, argv);
    app.atenderSenales();
    try {
        int codigo = kReconectar;
        while (codigo == kReconectar) {
            codigo = ejecutar(app);
        }
        return codigo;
    } catch (const est::db::ErrorBD& e) {
        // Before the event loop (connection, migration): told, and the program ends.
        QMessageBox::critical(nullptr, QApplication::applicationName(), e.texto());
    } catch (const std::exception& e) {
        QMessageBox::critical(nullptr, QApplication::applicationName(),
                              QString::fromUtf8(e.what()));
    }
    const int senal = est::senales::recibida();
    return senal != 0 ? est::senales::codigoSalida(senal) : 1;
}
