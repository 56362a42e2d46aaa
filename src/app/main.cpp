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
#include "core/acceso/Claves.h"
#include "core/ajustes/Ajustes.h"
#include "core/arranque/Arranque.h"
#include "core/arranque/FronteraErrores.h"
#include "core/arranque/Instalacion.h"
#include "core/arranque/Senales.h"
#include "core/comun/Reloj.h"
#include "core/esquema/CreacionBase.h"
#include "core/esquema/Migracion.h"
#include "core/parametros/TGlobalPar.h"
#include "core/reglas/TDatosPar.h"
#include "einvoice/Portal.h"
#include "einvoice/TGlobalFEL.h"
#include "ui/core/Aplicacion.h"
#include "ui/core/AvisosVentana.h"
#include "ui/core/Geometria.h"
#include "ui/core/TParametros.h"
#include "ui/core/TPrincipalP.h"
#include "ui/core/TProgreso.h"
#include "ui/core/Teclado.h"
#include "ui/core/Traduccion.h"
#include "ui/parking/VentanasCatalogo.h"
#include "ui/report/SalidaVentana.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <functional>
#include <memory>

namespace {

// First start of a new installation (the quick start): when neither the installation file nor
// its template is there, a local database is created beside the program after asking for the
// administrator's password, and the installation file is written to point at it.
bool prepararInstalacionNueva(const QString& carpeta, est::Avisos& avisos) {
    est::Instalacion instalacion(carpeta);
    if (QFile::exists(instalacion.ruta(est::Instalacion::kArchivo)) ||
        QFile::exists(instalacion.ruta(est::Instalacion::kPlantilla))) {
        return true;
    }
    const QString ruta = QDir(carpeta).filePath(QStringLiteral("datos/estacionadero.fdb"));
    QDir().mkpath(QFileInfo(ruta).absolutePath());
    for (;;) {
        const auto clave = avisos.pedirTexto(
            QStringLiteral("Nueva base de datos"),
            QStringLiteral("Contraseña del administrador (se guarda en mayúsculas)"), true);
        if (!clave) {
            return false;
        }
        // A password the database would refuse is refused at once, not after the repeat.
        if (const auto motivo =
                est::claves::claveNoAdmitida(*clave, QStringLiteral("del administrador"))) {
            avisos.advertencia(*motivo);
            continue;
        }
        const auto repetida = avisos.pedirTexto(QStringLiteral("Nueva base de datos"),
                                                QStringLiteral("Repita la contraseña"), true);
        if (!repetida) {
            return false;
        }
        if (clave->trimmed().isEmpty() || *clave != *repetida) {
            avisos.advertencia(QStringLiteral("Las contraseñas no coinciden o están vacías"));
            continue;
        }
        try {
            if (!QFile::exists(ruta)) {
                est::crearBaseDatos(instalacion.login(ruta), *clave);
            }
        } catch (const est::db::ErrorBD& e) {
            avisos.error(e.texto());
            return false;
        }
        return est::Instalacion::escribir(carpeta, ruta);
    }
}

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
    est::ui::cargarTraduccionQt(app);
    // every dialog opens at a size that shows its fields whole and reopens where it was left
    est::ui::MedidaVentanas::instalar();
    // Enter on a focused button presses it, and the focus is drawn, in every dialog.
    est::ui::instalarTecladoComun();
    est::fijarFormatoNumerico();

    const QString carpeta = QDir::currentPath();
    est::ui::AvisosVentana avisos;
    est::RelojSistema reloj;
    est::FronteraErrores frontera(avisos);
    frontera.fijarCierre([] { est::ui::Aplicacion::terminar(1); });
    est::Instalacion instalacion(carpeta);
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

    if (QApplication::arguments().contains(QStringLiteral("--crear-si-falta")) &&
        !prepararInstalacionNueva(carpeta, avisos)) {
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
    // The history (connected below) reloads after every invoice of the billing.
    auto refrescarHistorico = std::make_shared<std::function<void()>>();
    est::conectarFacturacion(
        *principal, global, ventanas, salida, carpeta,
        [refrescarHistorico] {
            if (*refrescarHistorico) {
                (*refrescarHistorico)();
            }
        },
        est::conectarOcupacion(*principal, global));
    est::conectarPortal(*principal, datos, ventanas, salida);
    est::conectarCaja(*principal, global, salida, carpeta);
    est::conectarReportes(*principal, global, ventanas, salida, carpeta);
    *refrescarHistorico = est::conectarEstadias(*principal, datos, ventanas, salida);
    est::conectarContratos(*principal, global, ventanas, salida, carpeta);
    est::conectarTarifasVigentes(*principal, global, salida);

    principal->fijarGlobal(&global);
    enlazarParametros(principal, global, [&ventanas] { return ventanas.administrador(); });
    est::conectarContabilidad(*principal, global, instalacion,
                              [&ventanas] { return ventanas.administrador(); });
    avisos.fijarPadre(principal);

    const QStringList argumentos = QApplication::arguments();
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

} // namespace

int main(int argc, char** argv) {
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
