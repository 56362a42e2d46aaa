#include "ui/parking/Tfacturar.h"

#include "core/arranque/FronteraErrores.h"
#include "core/comun/Avisos.h"
#include "core/comun/Constancias.h"
#include "core/comun/Lib.h"
#include "core/comun/Reloj.h"
#include "core/parametros/TGlobalPar.h"
#include "parking/EntradaRechazada.h"
#include "parking/ImpresionFacturacion.h"
#include "parking/Placas.h"
#include "parking/SalidaRechazada.h"
#include "ui/core/Anuncio.h"
#include "ui/core/Campos.h"
#include "ui/core/Teclado.h"
#include "ui/parking/TCambio.h"

#include <QAction>
#include <QCheckBox>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>
#include <QVBoxLayout>

namespace est::ui {

namespace {

template <typename W> W* nombrado(W* w, const char* nombre) {
    w->setObjectName(QLatin1String(nombre));
    return w;
}

bool sinDigitos(const QString& t) {
    return std::none_of(t.begin(), t.end(), [](QChar c) { return c.isDigit(); });
}

// The empty-mask texts ("/  /") that the tariff recognises as "nothing typed".
QString comoFecha(const QLineEdit* e) {
    return sinDigitos(e->text()) ? QStringLiteral("/  /") : e->text();
}
QString comoHora(const QLineEdit* e) {
    return sinDigitos(e->text()) ? QStringLiteral(":") : e->text();
}

} // namespace

Tfacturar::Tfacturar(TGlobalPar& global, ServiciosFacturacion servicios, QWidget* padre)
    : QDialog(padre), global_(global), servicios_(std::move(servicios)), facturacion_(global) {
    setObjectName(QStringLiteral("Tfacturar"));
    setWindowTitle(QStringLiteral("Facturación Diaria"));
    construir();
    cambio_ = std::make_unique<TCambio>(global_.avisos(), this);
    cambio_->abrirCajon = servicios_.abrirCajon;
    cambio_->confirmarAdministrador = [this] { return administradorConfirma(); };
}

bool Tfacturar::administradorConfirma() {
    // The administrator's dialog signs the cashier out; the invoice stays the cashier's.
    const QString cajero = global_.sesion().CajeroActual;
    const bool ok = servicios_.confirmarAdministrador && servicios_.confirmarAdministrador();
    global_.sesion().CajeroActual = cajero;
    return ok;
}

Tfacturar::~Tfacturar() = default;

void Tfacturar::construir() {
    auto* capa = new QVBoxLayout(this);
    auto* cabecera = new QGridLayout;
    Edplaca = nombrado(new QLineEdit(this), "Edplaca");
    Edplaca->setMaxLength(8);
    enMayusculas(Edplaca); // plates are upper case; the lookup saw them so anyway
    chkfsadc =
        nombrado(new QCheckBox(QStringLiteral("Facturar Servicio Adicional"), this), "chkfsadc");
    cabecera->addWidget(new QLabel(QStringLiteral("No. Placa"), this), 0, 0);
    cabecera->addWidget(Edplaca, 0, 1);
    cabecera->addWidget(chkfsadc, 0, 2);
    LblMarca = nombrado(new QLabel(this), "LblMarca");
    LblLinea = nombrado(new QLabel(this), "LblLinea");
    Lblnombre = nombrado(new QLabel(this), "Lblnombre");
    lbldescripcion = nombrado(new QLabel(this), "lbldescripcion");
    const std::pair<const char*, QLabel*> datos[] = {{"Marca", LblMarca},
                                                     {"Línea", LblLinea},
                                                     {"Propietario", Lblnombre},
                                                     {"Descripción", lbldescripcion}};
    int fila = 1;
    for (const auto& [texto, etiqueta] : datos) {
        cabecera->addWidget(new QLabel(QString::fromUtf8(texto), this), fila, 0);
        cabecera->addWidget(etiqueta, fila++, 1, 1, 2);
    }
    capa->addLayout(cabecera);

    auto* fechas = new QGridLayout;
    auto fecha = [this](const char* n) {
        auto* e = nombrado(new QLineEdit(this), n);
        e->setInputMask(QStringLiteral("99/99/9999;_"));
        e->installEventFilter(this);
        return e;
    };
    auto hora = [this](const char* n) {
        auto* e = nombrado(new QLineEdit(this), n);
        e->setInputMask(QStringLiteral("99:99;_"));
        e->installEventFilter(this);
        return e;
    };
    Edfechai = fecha("Edfechai");
    Edhorai = hora("Edhorai");
    Edfechaf = fecha("Edfechaf");
    Edhoraf = hora("Edhoraf");
    EdTotHoras = hora("EdTotHoras");
    EdTotHoras->setReadOnly(true);
    lblfechai = nombrado(new QLabel(this), "lblfechai");
    lblhorai = nombrado(new QLabel(this), "lblhorai");
    lblfechaf = nombrado(new QLabel(this), "lblfechaf");
    lblhoraf = nombrado(new QLabel(this), "lblhoraf");
    fechas->addWidget(new QLabel(QStringLiteral("Entrada "), this), 0, 0);
    fechas->addWidget(Edfechai, 0, 1);
    fechas->addWidget(Edhorai, 0, 2);
    fechas->addWidget(lblfechai, 0, 3);
    fechas->addWidget(lblhorai, 0, 4);
    fechas->addWidget(new QLabel(QStringLiteral("Salida"), this), 1, 0);
    fechas->addWidget(Edfechaf, 1, 1);
    fechas->addWidget(Edhoraf, 1, 2);
    fechas->addWidget(lblfechaf, 1, 3);
    fechas->addWidget(lblhoraf, 1, 4);
    fechas->addWidget(new QLabel(QStringLiteral("Tiempo"), this), 2, 0);
    fechas->addWidget(EdTotHoras, 2, 1);
    capa->addLayout(fechas);

    PnValor = nombrado(new QFrame(this), "PnValor");
    PnValor->setFrameShape(QFrame::StyledPanel);
    auto* valores = new QGridLayout(PnValor);
    auto valor = [this](const char* n) {
        auto* l = nombrado(new QLabel(QStringLiteral("0"), PnValor), n);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        return l;
    };
    lblhoras = valor("lblhoras");
    LbTime = valor("LbTime");
    LbTime->setText(QStringLiteral("H"));
    lblhoravalor = valor("lblhoravalor");
    lbltarifavalor = valor("lbltarifavalor");
    lblvalorunit = valor("lblvalorunit");
    lblrecargovalor = valor("lblrecargovalor");
    lblsubtotal = valor("lblsubtotal");
    lbltotaliva = valor("lbltotaliva");
    lbliva = valor("lbliva");
    lblseradi = valor("lblseradi");
    Lblvalortotal = valor("Lblvalortotal");
    const std::pair<const char*, QLabel*> montos[] = {
        {"Cantidad", lblhoras},         {"Unidad", LbTime},
        {"Cobrado", lblhoravalor},      {"Tarifa", lbltarifavalor},
        {"Valor Unidad", lblvalorunit}, {"Recargo", lblrecargovalor},
        {"Subtotal", lblsubtotal},      {"I.V.A. %", lbliva},
        {"Valor I.V.A.", lbltotaliva},  {"Ser. Adicional", lblseradi},
        {"Total", Lblvalortotal}};
    fila = 0;
    for (const auto& [texto, etiqueta] : montos) {
        valores->addWidget(new QLabel(QString::fromUtf8(texto), PnValor), fila, 0);
        valores->addWidget(etiqueta, fila++, 1);
    }
    capa->addWidget(PnValor);

    auto* pie = new QGridLayout;
    lblfechaoper = nombrado(new QLabel(this), "lblfechaoper");
    lblfecha = nombrado(new QLabel(this), "lblfecha");
    lblReloj = nombrado(new QLabel(this), "lblReloj");
    pie->addWidget(new QLabel(QStringLiteral("Día Operativo:"), this), 0, 0);
    pie->addWidget(lblfechaoper, 0, 1);
    pie->addWidget(new QLabel(QStringLiteral("Fecha:"), this), 0, 2);
    pie->addWidget(lblfecha, 0, 3);
    pie->addWidget(new QLabel(QStringLiteral("Hora :"), this), 0, 4);
    pie->addWidget(lblReloj, 0, 5);
    capa->addLayout(pie);

    // The amount to pay stands out: it is what the cashier reads aloud.
    enfatizar(Lblvalortotal, 2.0);

    auto* botones = new QHBoxLayout;
    BtnAceptar = nombrado(new QPushButton(QStringLiteral("Aceptar"), this), "BtnAceptar");
    Btnimprimir = nombrado(new QPushButton(QStringLiteral("&Facturar"), this), "Btnimprimir");
    BtTique = nombrado(new QPushButton(QStringLiteral("&Tique"), this), "BtTique");
    BtnCancelar = nombrado(new QPushButton(QStringLiteral("Cancelar"), this), "BtnCancelar");
    for (auto* b : {BtnAceptar, Btnimprimir, BtTique, BtnCancelar}) {
        b->setAutoDefault(false);
        botones->addWidget(b);
    }
    capa->addLayout(botones);
    barraEstado = nombrado(new QStatusBar(this), "barraEstado");
    barraEstado->setSizeGripEnabled(false);
    capa->addWidget(barraEstado);

    ModificarDatos1 =
        nombrado(new QAction(QStringLiteral("Modificar Datos"), this), "ModificarDatos1");
    setContextMenuPolicy(Qt::ActionsContextMenu);
    addAction(ModificarDatos1);

    Timer1 = nombrado(new QTimer(this), "Timer1");
    Timer1->setInterval(500);

    Edplaca->installEventFilter(this);
    chkfsadc->installEventFilter(this);
    connect(BtnAceptar, &QPushButton::clicked, this, &Tfacturar::BtnAceptarClick);
    connect(Btnimprimir, &QPushButton::clicked, this, &Tfacturar::BtnimprimirClick);
    connect(BtTique, &QPushButton::clicked, this, &Tfacturar::BtTiqueClick);
    connect(BtnCancelar, &QPushButton::clicked, this, &QDialog::reject);
    connect(ModificarDatos1, &QAction::triggered, this, &Tfacturar::ModificarDatos1Click);
    connect(Timer1, &QTimer::timeout, this, &Tfacturar::Timer1Timer);
    prepararTeclado(this);
}

void Tfacturar::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // While billing is open, what was done is told here, where the cashier looks.
    if (barraDeAnuncios() != barraEstado) {
        barraAnterior_ = barraDeAnuncios();
        fijarBarraDeAnuncios(barraEstado);
    }
    LimpiarPantalla();
    Edplaca->setFocus();
    lblfechaoper->setText(global_.sesion().DiaOperativo);
    lblfecha->setText(lib::FechaCorta(global_.reloj().hoy()));
    lbltarifavalor->setText(QStringLiteral("0"));
    lblhoravalor->setText(QStringLiteral("0"));
    lblrecargovalor->setText(QStringLiteral("0"));
    ModificarDatos1->setEnabled(global_.ajustes().LeerVarios(Ajuste::ModificaFechaHora) !=
                                QLatin1String("N"));
    Timer1Timer();
    Timer1->start();
}

void Tfacturar::hideEvent(QHideEvent* e) {
    if (barraDeAnuncios() == barraEstado) {
        fijarBarraDeAnuncios(barraAnterior_);
        if (!barraEstado->currentMessage().isEmpty()) {
            anunciar(barraEstado->currentMessage()); // the last exit stays in sight
        }
    }
    QDialog::hideEvent(e);
}

void Tfacturar::Timer1Timer() {
    lblReloj->setText(global_.reloj().ahora().toString(QStringLiteral("HH:mm")));
}

void Tfacturar::LimpiarPantalla() {
    Edplaca->clear();
    for (auto* l : {LblMarca, LblLinea, Lblnombre, lbldescripcion, lblfechai, lblhorai, lblfechaf,
                    lblhoraf}) {
        l->clear();
    }
    for (auto* e : {Edfechai, Edhorai, Edfechaf, Edhoraf, EdTotHoras}) {
        e->clear();
    }
    BtnAceptar->setEnabled(false);
    Btnimprimir->setEnabled(false);
    BtTique->setEnabled(false);
    textos_ = TextosTarifa{};
    cifras_ = CifrasTarifa{};
    liquidacion_ = LiquidacionEstadia{};
    placa_ = ResultadoPlaca{};
    segundos_ = DatosEstadia{};
    PnValor->setVisible(false);
    chkfsadc->setChecked(false);
}

void Tfacturar::fijarFechasEditables(bool editables) {
    for (auto* e : {Edfechai, Edhorai, Edfechaf, Edhoraf}) {
        e->setReadOnly(!editables);
    }
}

void Tfacturar::BuscarPlaca() {
    QString placa = Edplaca->text().trimmed().toUpper();
    ResultadoPlaca r;
    try {
        r = facturacion_.BuscarPlaca(placa);
        if (!r.estadia) {
            // A plate not inside: perhaps a near twin of one that is (a mistyped exit, or an
            // entry already registered under a mistyped plate).
            if (const auto parecida = RevisionPlacas(global_).parecidaElegida(placa)) {
                placa = *parecida;
                r = facturacion_.BuscarPlaca(placa);
            }
        }
    } catch (const db::ErrorBD& e) {
        avisarErrorBD(global_.avisos(), e);
        return;
    }
    LimpiarPantalla();
    Edplaca->setText(placa);
    if (!r.vehiculo) {
        if (global_.avisos().confirmar(
                QStringLiteral("Este Vehículo no existe en la Base de Datos.\rDesea Crearlo ?"))) {
            if (servicios_.registrarVehiculo) {
                Edplaca->setText(servicios_.registrarVehiculo(placa));
            }
        }
        Edplaca->setFocus();
        return;
    }
    placa_ = r;
    LblMarca->setText(r.vehiculo->marc);
    LblLinea->setText(r.vehiculo->linea);
    Lblnombre->setText(r.vehiculo->nombre);
    lbldescripcion->setText(r.vehiculo->tipo);
    if (r.estadia) {
        chkfsadc->setEnabled(false);
        chkfsadc->setChecked(r.estadia->facseradi == QLatin1String("S"));
        fijarFechasEditables(global_.ajustes().LeerVarios(Ajuste::ModificaFechaHora) ==
                             QLatin1String("S"));
    } else {
        chkfsadc->setEnabled(true);
    }
    BtnAceptar->setEnabled(true);
    if (chkfsadc->isEnabled()) {
        chkfsadc->setFocus();
        focoServicio_.start();
    } else {
        BtnAceptar->setFocus();
    }
}

DatosEstadia Tfacturar::datosTarifa() const {
    DatosEstadia d;
    d.fechaEntrada = comoFecha(Edfechai);
    d.horaEntrada = comoHora(Edhorai);
    d.fechaSalida = comoFecha(Edfechaf);
    d.horaSalida = comoHora(Edhoraf);
    if (placa_.estadia) {
        d.entradaGuardada =
            QDateTime(placa_.estadia->fechaini,
                      QTime::fromString(placa_.estadia->horaini, QStringLiteral("HH:mm")));
        d.facseradi = placa_.estadia->facseradi == QLatin1String("S");
    }
    if (placa_.vehiculo) {
        d.codtipo = placa_.vehiculo->codtipo;
        d.tipofact = placa_.vehiculo->tipofact;
    }
    d.entradaSegundos = segundos_.entradaSegundos;
    d.salidaSegundos = segundos_.salidaSegundos;
    d.estadiaLargaAutorizada = segundos_.estadiaLargaAutorizada;
    return d;
}

CamposFacturacion Tfacturar::campos() const {
    CamposFacturacion c;
    c.fechainifact = Edfechai->text();
    c.horainifact = Edhorai->text();
    c.fechafinfact = Edfechaf->text();
    c.horafinfact = Edhoraf->text();
    c.dscto = liquidacion_.VlrDescuento.aDouble();
    c.vpagado = liquidacion_.VlrPagado.aDouble();
    c.vcambio = liquidacion_.VlrCambio.aDouble();
    c.vvrseradi = lblseradi->text();
    return c;
}

void Tfacturar::mostrarCaptions(const TextosTarifa& c) {
    lblhoras->setText(c.tiempoContado);
    LbTime->setText(c.unidad);
    lblhoravalor->setText(c.unidadesCobradas);
    lbltarifavalor->setText(c.tarifa);
    lblvalorunit->setText(c.valorUnitario);
    lblrecargovalor->setText(c.recargo);
    lblsubtotal->setText(c.subtotal);
    lbltotaliva->setText(c.totalIva);
    lbliva->setText(c.iva);
    lblseradi->setText(c.servicioAdicional);
    Lblvalortotal->setText(c.total);
    EdTotHoras->setText(c.tiempoTotal);
}

bool Tfacturar::CalcularTarifa() {
    const auto r = Tarifa(global_.conexion(), global_.ajustes(), global_.avisos())
                       .CalcularTarifa(datosTarifa());
    // A stay refused only for its length is billed once an administrator authorises it, for
    // this vehicle's exit only.
    if (!r.calculada && r.estadiaLarga &&
        global_.avisos().confirmar(
            QStringLiteral("¿Un administrador autoriza cobrar esta estadía tan larga?")) &&
        administradorConfirma()) {
        segundos_.estadiaLargaAutorizada = true;
        return CalcularTarifa();
    }
    if (!r.calculada) {
        // Nothing is billed until a price succeeds for this stay: no amounts of an earlier
        // price (or of the previous vehicle) stay behind "Facturar".
        textos_ = TextosTarifa{};
        cifras_ = CifrasTarifa{};
        liquidacion_ = LiquidacionEstadia{};
        for (auto* l : {lblhoravalor, lbltarifavalor, lblvalorunit, lblrecargovalor, lblsubtotal,
                        lbltotaliva, lbliva, lblseradi, Lblvalortotal}) {
            l->clear();
        }
        Btnimprimir->setEnabled(false);
        if (r.salidaEditable) {
            Edfechaf->setReadOnly(false);
            Edhoraf->setReadOnly(false);
        }
        switch (r.campoFoco) {
        case CampoEstadia::FechaEntrada:
            Edfechai->setFocus();
            break;
        case CampoEstadia::HoraEntrada:
            Edhorai->setFocus();
            break;
        case CampoEstadia::FechaSalida:
            Edfechaf->setFocus();
            break;
        case CampoEstadia::HoraSalida:
            Edhoraf->setFocus();
            break;
        case CampoEstadia::Ninguno:
            break;
        }
        return false;
    }
    textos_ = r.textos;
    cifras_ = r.cifras;
    liquidacion_ = r.liquidacion;
    mostrarCaptions(textos_);
    Btnimprimir->setEnabled(true);
    return true;
}

void Tfacturar::BtnAceptarClick() {
    // The entry, or the price of an exit, reads its settings once.
    const auto operacion = global_.ajustes().operacion();
    if (global_.ajustes().LeerVarios(Ajuste::PrefijoFactura).trimmed().isEmpty()) {
        global_.avisos().informacion(
            QStringLiteral("Debe Parametrizar Prefijo en Configuración, Generales"));
        return;
    }
    try {
        if (placa_.vehiculo && placa_.estadia) {
            DatosEstadia paraTarifa;
            estadia_ = facturacion_.PrepararSalida(*placa_.vehiculo, *placa_.estadia, &paraTarifa);
            segundos_ = paraTarifa;
            lblfechai->setText(paraTarifa.fechaEntrada);
            lblhorai->setText(paraTarifa.horaEntrada);
            lblfechaf->setText(paraTarifa.fechaSalida);
            lblhoraf->setText(paraTarifa.horaSalida);
            Edfechai->setText(paraTarifa.fechaEntrada);
            Edhorai->setText(paraTarifa.horaEntrada);
            Edfechaf->setText(paraTarifa.fechaSalida);
            Edhoraf->setText(paraTarifa.horaSalida);
            BtTique->setEnabled(true);
            PnValor->setVisible(true);
            if (CalcularTarifa()) {
                Btnimprimir->setFocus();
            }
            fijarFechasEditables(global_.ajustes().LeerVarios(Ajuste::ModificaFechaHora) ==
                                 QLatin1String("S"));
            BtnAceptar->setEnabled(false);
        } else if (placa_.vehiculo && !Edplaca->text().trimmed().isEmpty()) {
            if (!RevisionPlacas(global_).aceptaForma(Edplaca->text().trimmed())) {
                Edplaca->setFocus();
                return;
            }
            QDateTime entrada;
            const QString verifi = facturacion_.RegistrarEntrada(placa_.vehiculo->vehid,
                                                                 chkfsadc->isChecked(), &entrada);
            Edfechai->setText(lib::FechaCorta(entrada.date()));
            Edhorai->setText(entrada.time().toString(QStringLiteral("HH:mm")));
            lblfechai->setText(Edfechai->text());
            lblhorai->setText(Edhorai->text());
            estadia_ = EstadiaActual{};
            estadia_.Verifi = verifi;
            const QString placa = Edplaca->text().trimmed();
            anunciar(constanciaEntrada(placa, verifi));
            Edplaca->clear();
            if (preguntarImprimir(Ajuste::SolicitaImpresionEntrada,
                                  preguntaImprimirEntrada(placa, entrada, verifi)) &&
                servicios_.imprimirTique) {
                servicios_.imprimirTique(verifi, campos());
            }
            LimpiarPantalla();
            Edplaca->setFocus();
            BtnAceptar->setEnabled(false);
            if (servicios_.ocupacionCambiada) {
                servicios_.ocupacionCambiada();
            }
        } else {
            BtnAceptar->setEnabled(false);
        }
    } catch (const EntradaRechazada& e) {
        // Refused (the vehicle entered by another terminal a moment before, or its type full):
        // nothing was written.
        global_.avisos().advertencia(e.texto());
        LimpiarPantalla();
        Edplaca->setFocus();
    } catch (const db::ErrorBD& e) {
        avisarErrorBD(global_.avisos(), e);
    }
}

bool Tfacturar::preguntarImprimir(const AjusteTexto& solicita, const QString& pregunta) {
    if (global_.ajustes().LeerVarios(solicita) != QLatin1String("0")) {
        return true;
    }
    return global_.avisos().confirmar(pregunta);
}

void Tfacturar::SincronizarFechas() {
    const QDate fi = lib::LeerFechaCorta(Edfechai->text());
    const QDate ff = lib::LeerFechaCorta(Edfechaf->text());
    if (fi.isValid()) {
        estadia_.FechaEntrada = fi;
    }
    if (!sinDigitos(Edhorai->text())) {
        estadia_.HoraEntrada = Edhorai->text();
    }
    if (ff.isValid()) {
        estadia_.FechaSalida = ff;
    }
    if (!sinDigitos(Edhoraf->text())) {
        estadia_.HoraSalida = Edhoraf->text();
    }
    Edplaca->setFocus();
}

void Tfacturar::BtnimprimirClick() {
    if (!Btnimprimir->isEnabled()) {
        return; // no price for this stay
    }
    SincronizarFechas();
    auto& cobro = cambio_->cambio();
    cobro.llenar(cifras_.subtotal, cifras_.servicioAdicional, cifras_.iva, liquidacion_.VlrTotal,
                 liquidacion_.VlrTotal);
    if (cambio_->cobrar()) {
        // From here the exit reads its settings once (never while the dialog waited).
        const auto operacion = global_.ajustes().operacion();
        DatosFactura datos;
        datos.estadia = estadia_;
        datos.cifras = cifras_;
        datos.liquidacion = liquidacion_;
        cobro.volcar(datos.liquidacion);
        datos.anular = cobro.AnularFactura;
        liquidacion_ = datos.liquidacion;
        try {
            const FacturaRegistrada factura = facturacion_.Facturar(datos);
            // The amount charged, as the invoice stored it (after the discount).
            anunciar(constanciaSalida(Edplaca->text().trimmed(), factura.prefijo + factura.numero,
                                      factura.fila.numero(QStringLiteral("TOTAL")), datos.anular));
            if (servicios_.despuesDeFacturar) {
                servicios_.despuesDeFacturar(factura);
            }
            if (preguntarImprimir(Ajuste::SolicitaImpresionSalida,
                                  QStringLiteral("Desea Imprimir ?")) &&
                servicios_.imprimirFactura) {
                servicios_.imprimirFactura(factura, ImpresionFacturacion::datosImpresos(
                                                        datos, Edplaca->text().trimmed(),
                                                        chkfsadc->isChecked(), lblseradi->text()));
            }
            LimpiarPantalla();
        } catch (const SalidaRechazada& e) {
            // The day was closed or the stay invoiced elsewhere: nothing was written.
            global_.avisos().informacion(e.texto());
            LimpiarPantalla();
        } catch (const db::ErrorBD& e) {
            avisarErrorBD(global_.avisos(), e);
        }
    }
    if (servicios_.refrescarHistorico) {
        servicios_.refrescarHistorico();
    }
    if (servicios_.ocupacionCambiada) {
        servicios_.ocupacionCambiada();
    }
    Edplaca->setFocus();
}

void Tfacturar::BtTiqueClick() {
    if (global_.avisos().confirmar(QStringLiteral("Desea Imprimir ?")) &&
        servicios_.imprimirTique) {
        servicios_.imprimirTique(estadia_.Verifi, campos());
    }
}

void Tfacturar::ModificarDatos1Click() {
    const bool ok = administradorConfirma();
    fijarFechasEditables(ok);
    if (ok) {
        Edfechai->setFocus();
    }
}

bool Tfacturar::salirCampoFecha(QLineEdit* campo) {
    if (campo->isReadOnly() || sinDigitos(campo->text())) {
        return true;
    }
    const bool esFecha = campo == Edfechai || campo == Edfechaf;
    const bool valido = esFecha
                            ? lib::LeerFechaCorta(campo->text()).isValid()
                            : QTime::fromString(campo->text(), QStringLiteral("HH:mm")).isValid();
    if (!valido) {
        // Nothing is invoiced until the field holds a real date or time; the focus goes back
        // to it once the one warning is answered.
        Btnimprimir->setEnabled(false);
        avisandoFecha_ = true;
        global_.avisos().error(esFecha ? QStringLiteral("Debe digitar un Formato de Fecha Válido")
                                       : QStringLiteral("Debe digitar un Formato de Hora Válido"));
        avisandoFecha_ = false;
        campo->setFocus();
        campo->selectAll();
        return false;
    }
    if (placa_.estadia) {
        CalcularTarifa();
    }
    return true;
}

bool Tfacturar::eventFilter(QObject* objeto, QEvent* evento) {
    if (evento->type() == QEvent::FocusOut) {
        auto* campo = qobject_cast<QLineEdit*>(objeto);
        // The focus leaves for the warning box itself (or a menu): not a leave of the field.
        const auto motivo = static_cast<QFocusEvent*>(evento)->reason();
        if (campo && !avisandoFecha_ && motivo != Qt::ActiveWindowFocusReason &&
            motivo != Qt::PopupFocusReason &&
            (campo == Edfechai || campo == Edhorai || campo == Edfechaf || campo == Edhoraf)) {
            salirCampoFecha(campo);
        }
        return QDialog::eventFilter(objeto, evento);
    }
    if (evento->type() != QEvent::KeyPress) {
        return QDialog::eventFilter(objeto, evento);
    }
    const int tecla = static_cast<QKeyEvent*>(evento)->key();
    const bool avanzar = tecla == Qt::Key_Return || tecla == Qt::Key_Enter || tecla == Qt::Key_Tab;
    if (tecla == Qt::Key_Escape) {
        reject();
        return true;
    }
    if (objeto == chkfsadc && tecla == Qt::Key_Space &&
        (static_cast<QKeyEvent*>(evento)->isAutoRepeat() ||
         (focoServicio_.isValid() && focoServicio_.elapsed() < kEsperaServicioMs))) {
        // A space typed with the plate (or held down) reaches the check box the lookup just
        // focused: the additional service is ticked only by a key pressed once it is seen.
        return true;
    }
    if (!avanzar) {
        return QDialog::eventFilter(objeto, evento);
    }
    if (objeto == Edplaca) {
        BuscarPlaca();
    } else if (objeto == chkfsadc) {
        BtnAceptar->setFocus();
    } else if (objeto == Edfechai) {
        Edhorai->setFocus();
    } else if (objeto == Edhorai) {
        Edfechaf->setFocus();
    } else if (objeto == Edfechaf) {
        Edhoraf->setFocus();
    } else if (objeto == Edhoraf) {
        fijarFechasEditables(false);
        if (!Edplaca->text().trimmed().isEmpty()) {
            const auto r = facturacion_.BuscarPlaca(Edplaca->text().trimmed());
            if (r.vehiculo) {
                placa_.vehiculo = r.vehiculo;
            }
        }
        Edhoraf->setReadOnly(false);
        if (!salirCampoFecha(Edhoraf)) {
            // The wrong time stays editable with the focus on it.
            fijarFechasEditables(true);
            return true;
        }
        Edhoraf->setReadOnly(true);
        Btnimprimir->setFocus();
    } else {
        return QDialog::eventFilter(objeto, evento);
    }
    return true;
}

} // namespace est::ui
