#include "cash/ContabilizacionVentas.h"

#include "cash/TercerosContables.h"
#include "core/ajustes/Ajustes.h"
#include "core/ajustes/Auditoria.h"
#include "core/arranque/FronteraErrores.h"
#include "core/comun/Avisos.h"
#include "core/comun/Dinero.h"
#include "core/comun/Lib.h"
#include "core/db/Reintento.h"
#include "core/parametros/TGlobalPar.h"
#include "parking/ImportesFactura.h"
#include "parking/RegistroVehiculo.h"

#include <QHash>
#include <cmath>

namespace est {

namespace {

const QString kEnOtraTerminal =
    QStringLiteral("Otra terminal está generando a Contabilidad en este momento: no se grabó "
                   "ningún comprobante. Espere a que termine y vuelva a intentarlo (los días ya "
                   "contabilizados no se repiten).");

const QString kCancelado =
    QStringLiteral("Generación a Contabilidad cancelada: no se grabó ningún comprobante");

// The invoices of one day with their customer. Daily invoices carry the per-hour base and VAT
// times the hours plus the surcharge, and the additional service's base and VAT as stored (its
// base goes to the additional-income account, its VAT to the VAT account); monthly ones (TIPO
// 'S') their SUBTOTAL and IVA whole, and a TOTAL before their discount, so the cash they brought
// is TOTAL - DESCU (daily rows store TOTAL after the discount already). Each invoice is taken to
// the cent (MontosFactura) and the customer's sums are exact; NULL amounts count as 0.
QString sqlFacturasDelDia() {
    return QStringLiteral("SELECT T.CEDULA, T.NOMBRE, ") + sqlMontosFactura() +
           QStringLiteral(" FROM HISTOMOV H LEFT JOIN VEHICULO V ON V.VEHID = H.VEHID "
                          "LEFT JOIN TERCEROS T ON T.TERID = V.TERID "
                          "WHERE H.VENTASID = ? ORDER BY T.CEDULA");
}

struct Cliente {
    QString cedula, nombre;
    // Whole cents: the posting carries no binary remainder of the sums.
    Dinero valorac = {}, valorsubac = {}, valorivaac = {}, valoradicioac = {};
};

// Invoices of a vehicle without an owner belong to the final consumer, with whom they merge.
std::vector<Cliente> clientesDelDia(db::Transaccion& lectura, qlonglong ventasId) {
    std::vector<Cliente> clientes;
    QHash<QString, std::size_t> posicion;
    lectura.recorrer(sqlFacturasDelDia(), {ventasId}, [&](const db::Fila& f) {
        Cliente c{f.texto(QStringLiteral("CEDULA")).trimmed(), f.texto(QStringLiteral("NOMBRE"))};
        if (c.cedula.isEmpty()) {
            c.cedula = RegistroVehiculo::kConsumidorFinal;
            c.nombre = QStringLiteral("CONSUMIDOR FINAL");
        }
        auto it = posicion.constFind(c.cedula);
        if (it == posicion.constEnd()) {
            it = posicion.insert(c.cedula, clientes.size());
            clientes.push_back(c);
        }
        Cliente& destino = clientes[*it];
        // The figures the invoice's documents declare: the VAT account takes the VAT declared
        // to DIAN, the rounding of the charge carried as there (in the VAT when there is VAT to
        // carry it, else in the stay's base).
        const MontosFactura l = montosFactura(f, 2);
        const ImportesFactura declarado = importesFactura(l);
        destino.valorac += declarado.total;
        destino.valorsubac += declarado.base - l.baseAdicional;
        destino.valorivaac += declarado.iva;
        destino.valoradicioac += l.baseAdicional;
        return true;
    });
    return clientes;
}

// Another terminal holding the rows, or creating the same customer at the same moment: the
// whole run is tried again rather than reported.
bool reintentar(const db::ErrorBD& e, bool tambienDuplicada = false) {
    return e.esConflicto() || (tambienDuplicada && e.esLlaveDuplicada());
}

} // namespace

ContabilizacionVentas::ContabilizacionVentas(TGlobalPar& global, ConexionContable::Login login)
    : global_(global), BDContabilidad(std::move(login)) {}

QString ContabilizacionVentas::NumeroComprobante(const QString& nroCompra, const QDate& fecha) {
    const QString numero = nroCompra.trimmed().mid(2, 8);
    return numero.isEmpty() ? fecha.toString(QStringLiteral("yyyyMMdd")) : numero;
}

std::vector<ContabilizacionVentas::Dia> ContabilizacionVentas::dias(const QDate& desde,
                                                                    const QDate& hasta) {
    std::vector<Dia> lista;
    // Whole days: a FECHAVEN carrying a time still belongs to its day.
    global_.conexion().recorrer(
        QStringLiteral("SELECT VENTASID, FECHAVEN, NROCOMPRA FROM VENTAS "
                       "WHERE FECHAVEN >= ? AND FECHAVEN < ? ORDER BY FECHAVEN"),
        {desde, hasta.addDays(1)}, [&](const db::Fila& f) {
            const QDate fecha = f.fecha(QStringLiteral("FECHAVEN")).date();
            lista.push_back({f.entero(QStringLiteral("VENTASID")), fecha,
                             NumeroComprobante(f.texto(QStringLiteral("NROCOMPRA")), fecha)});
            return true;
        });
    return lista;
}

bool ContabilizacionVentas::leerCuentas(CuentasContables& cuentas) {
    struct Cuenta {
        const AjusteTexto& ajuste;
        const char* mensaje;
        QVariant CuentasContables::*campo;
    };
    static const Cuenta kCuentas[] = {
        {Ajuste::CuentaCaja, " No existe cuenta de caja ", &CuentasContables::caja},
        {Ajuste::CuentaIngreso, " No existe cuenta de ingreso ", &CuentasContables::ingreso},
        {Ajuste::CuentaIngresoAdicional, " No existe cuenta de ingreso Adicional ",
         &CuentasContables::adicional},
        {Ajuste::CuentaIva, " No existe cuenta de IVA ", &CuentasContables::iva},
        {Ajuste::CuentaAjustePeso, " No existe cuenta de Ajuste al Peso ",
         &CuentasContables::ajuste},
    };
    auto& ajustes = global_.ajustes();
    const auto operacion = ajustes.operacion();
    for (const Cuenta& c : kCuentas) {
        const QString codigo = ajustes.LeerVarios(c.ajuste).trimmed();
        const auto fila = BDContabilidad.conexion().primera(
            QStringLiteral("SELECT FIRST 1 PUCID FROM PLANCUENTAS WHERE CODIGO = ?"), {codigo});
        if (!fila) {
            global_.avisos().error(QString::fromUtf8(c.mensaje) + codigo +
                                   QStringLiteral(" En la Base de Datos Contable"));
            return false;
        }
        cuentas.*c.campo = fila->valor(0);
    }
    return true;
}

QString ContabilizacionVentas::yaContabilizados(db::Transaccion& t, const QString& prefijo) {
    QString texto;
    for (const Dia& d : dias_) {
        if (t.primera(QStringLiteral("SELECT FIRST 1 MOVID FROM MOVI WHERE CODCOMP = 'CC' AND "
                                     "CODPREFIJO = ? AND NUMERO = ?"),
                      {prefijo, d.numero})) {
            texto += QStringLiteral("Ya fue generado a Contabilidad el Dia ") +
                     lib::FechaCorta(d.fecha) + QStringLiteral(" (comprobante CC") + prefijo +
                     QLatin1Char(' ') + d.numero + QStringLiteral(")\n");
        }
    }
    return texto.isEmpty()
               ? texto
               : texto + QStringLiteral("No se generó ningún comprobante a Contabilidad");
}

ContabilizacionVentas::Resultado ContabilizacionVentas::Generar(const QString& fechaInicial,
                                                                const QString& fechaFinal,
                                                                const QString& prefijo,
                                                                const Progreso& progreso) {
    comprobantes_.clear();
    auto& avisos = global_.avisos();
    const QDate desde = lib::LeerFechaCorta(fechaInicial);
    const QDate hasta = lib::LeerFechaCorta(fechaFinal);
    if (!desde.isValid() || !hasta.isValid() || hasta < desde) {
        avisos.error(QStringLiteral("Fecha NO válida"));
        return Resultado::FechaInvalida;
    }
    const QString pref = prefijo.trimmed().toUpper();
    if (pref.isEmpty()) {
        avisos.error(QStringLiteral("Prefijo debe ser Diligenciado"));
        return Resultado::PrefijoVacio;
    }
    try {
        return generar(desde, hasta, pref, progreso);
    } catch (const db::ErrorBD& e) {
        // A statement other than an insert failed: the accounting transaction, if one was
        // open, went back whole with the object that held it.
        comprobantes_.clear();
        avisarErrorBD(avisos, e);
        return Resultado::ErrorBaseDatos;
    }
}

ContabilizacionVentas::Resultado ContabilizacionVentas::generar(const QDate& desde,
                                                                const QDate& hasta,
                                                                const QString& pref,
                                                                const Progreso& progreso) {
    auto& avisos = global_.avisos();
    dias_ = dias(desde, hasta);
    if (dias_.empty()) {
        avisos.informacion(QStringLiteral("No existen ventas entre las fechas dadas"));
        return Resultado::SinDias;
    }
    const QString ruta = global_.ajustes().LeerVarios(Ajuste::RutaContabilidad);
    if (ruta.trimmed().isEmpty()) {
        avisos.error(QStringLiteral(" Debe Configurar la ruta de la base de datos en "
                                    "Archivo > Configuración > Generales > Integración "));
        return Resultado::Configuracion;
    }
    // The accounting connection lives for this run only, whatever way it ends.
    struct Cierre {
        ConexionContable& c;
        ~Cierre() { c.cerrar(); }
    } cierre{BDContabilidad};
    if (!BDContabilidad.abrir(ConexionContable::cadena(
                                  global_.ajustes().LeerVarios(Ajuste::ServidorContabilidad), ruta),
                              avisos)) {
        return Resultado::Configuracion;
    }
    CuentasContables cuentas;
    if (!leerCuentas(cuentas)) {
        return Resultado::Configuracion;
    }
    // The turn to post, taken before the already-posted check and kept to the commit: the
    // row is written (locked) here and committed after the vouchers, so a terminal that waited
    // on it meets a conflict and is refused instead of checking before the commit.
    auto turno = global_.conexion().iniciar();
    try {
        Ajustes::grabar(turno, Ajuste::ContabilizacionEnCurso.d,
                        pref + QLatin1Char(' ') + lib::FechaCorta(desde) + QLatin1Char('-') +
                            lib::FechaCorta(hasta));
    } catch (const db::ErrorBD& e) {
        if (!e.esConflicto() && !e.esLlaveDuplicada()) {
            throw;
        }
        avisos.error(kEnOtraTerminal);
        return Resultado::EnOtraTerminal;
    }
    const Resultado r = db::reintentarEnConflicto(
        [&] { return contabilizar(pref, cuentas, progreso); }, /*tambienDuplicada=*/true);
    turno.confirmar();
    if (r == Resultado::Terminado) {
        BDContabilidad.cerrar();
        avisos.informacion(QStringLiteral("Terminado con exito"));
        global_.sesion().AuditoriaActiva = true;
        try {
            global_.auditoria().Auditar({}, QStringLiteral("Generar a Contabilidad Comprobante "
                                                           "Nro. ") +
                                                pref + QStringLiteral("\",\"") +
                                                dias_.back().numero);
        } catch (const db::ErrorBD& e) {
            avisarErrorBD(avisos, e); // the vouchers are committed; only the audit line is lost
        }
    }
    return r;
}

ContabilizacionVentas::Resultado
ContabilizacionVentas::contabilizar(const QString& prefijo, const CuentasContables& cuentas,
                                    const Progreso& progreso) {
    comprobantes_.clear();
    auto& avisos = global_.avisos();
    const QString nitEmpresa = BDContabilidad.LeerVariosContable(QStringLiteral("GNITTEREMP"));
    auto t = BDContabilidad.conexion().iniciar();
    if (const QString ya = yaContabilizados(t, prefijo); !ya.isEmpty()) {
        avisos.error(ya);
        return Resultado::YaContabilizado;
    }
    TercerosContables terceros(t, nitEmpresa);
    // One moment of the program's database for the whole range.
    auto lectura = global_.conexion().iniciarLectura();
    const int total = static_cast<int>(dias_.size());
    QString errores;
    for (int i = 0; i < total; ++i) {
        const Dia& dia = dias_[static_cast<std::size_t>(i)];
        if (progreso && !progreso(i + 1, total, dia.fecha)) {
            avisos.informacion(kCancelado);
            return Resultado::Cancelado;
        }
        const QString comprobante = prefijo + dia.numero;
        auto anotar = [&](const QString& mensaje, const db::ErrorBD& e) {
            errores +=
                mensaje + comprobante + QLatin1Char(' ') + e.texto() + QStringLiteral(" \n\r");
        };
        QVariant movid;
        try {
            movid =
                t.primera(QStringLiteral("INSERT INTO MOVI (CODCOMP, CODPREFIJO, NUMERO, FECHA, "
                                         "AREADID, SUCID, OBS, IMPORTADO, PERIODO) VALUES "
                                         "('CC', ?, ?, ?, 1, 1, ?, 'S', ?) RETURNING MOVID"),
                          {prefijo, dia.numero, dia.fecha,
                           QStringLiteral("Facturacion de Estacionadero del Dia ") +
                               lib::FechaCorta(dia.fecha),
                           dia.fecha.toString(QStringLiteral("MM"))})
                    ->valor(0);
        } catch (const db::ErrorBD& e) {
            if (reintentar(e)) {
                throw;
            }
            anotar(QStringLiteral(" Error al Insertar el comprobante CC"), e);
            continue; // without its header the day has nowhere to put its lines
        }
        ComprobanteContable hecho{dia.fecha, dia.numero};
        auto linea = [&](const QVariant& pucid, bool debito, Dinero monto, const QVariant& terid,
                         const QString& mensaje) {
            const double valor = monto.aDouble();
            try {
                t.ejecutar(QStringLiteral("INSERT INTO DEMOVI (MOVID, PUCID, CENID, FUENTERECID, "
                                          "TIPOCD, TERID, VALORTRA) VALUES (?, ?, 1, 1, ?, ?, ?)"),
                           {movid, pucid, debito ? QStringLiteral("D") : QStringLiteral("C"), terid,
                            valor});
                ++hecho.lineas;
                (debito ? hecho.debitos : hecho.creditos) += valor;
            } catch (const db::ErrorBD& e) {
                if (reintentar(e)) {
                    throw;
                }
                anotar(mensaje, e);
            }
        };
        for (const Cliente& c : clientesDelDia(lectura, dia.ventasId)) {
            QVariant terid;
            try {
                terid = terceros.terid(c.cedula, c.nombre);
            } catch (const db::ErrorBD& e) {
                if (reintentar(e, true)) {
                    throw;
                }
                anotar(QStringLiteral(" Error al Insertar el Tercero ") + c.cedula +
                           QStringLiteral(" comprobante CC"),
                       e);
                continue;
            }
            linea(cuentas.caja, true, c.valorac, terid,
                  QStringLiteral(" Error al Insertar el Asiento de Caja comprobante CC"));
            linea(cuentas.ingreso, false, c.valorsubac, terid,
                  QStringLiteral(" Error al Insertar el Asiento de Ingreso comprobante CC"));
            linea(cuentas.iva, false, c.valorivaac, terid,
                  QStringLiteral(" Error al Insertar el Asiento de IVA comprobante CC"));
            linea(
                cuentas.adicional, false, c.valoradicioac, terid,
                QStringLiteral(" Error al Insertar el Asiento de Valor Adicional comprobante CC"));
            // What the cash differs from the credits (the discounts) balances the voucher.
            const Dinero ajuste = c.valorac - (c.valorivaac + c.valoradicioac + c.valorsubac);
            if (ajuste != Dinero()) {
                linea(cuentas.ajuste, ajuste < Dinero(), ajuste < Dinero() ? -ajuste : ajuste,
                      terid,
                      QStringLiteral(
                          " Error al Insertar el Asiento de Ajuste al peso comprobante CC"));
            }
        }
        comprobantes_.push_back(hecho);
    }
    // A last look before the commit: a cancel pressed while the last day was written counts.
    if (progreso && !progreso(total, total, dias_.back().fecha)) {
        comprobantes_.clear();
        avisos.informacion(kCancelado);
        return Resultado::Cancelado;
    }
    if (!errores.isEmpty()) {
        t.deshacer();
        comprobantes_.clear();
        avisos.error(errores);
        return Resultado::ErrorInsercion;
    }
    t.confirmar();
    return Resultado::Terminado;
}

} // namespace est
