#include "CajaDePrueba.h"

#include "core/db/Texto1252.h"

#include <QFile>

namespace est::pruebas {

void CajaDePrueba::SetUp() {
    BaseDePrueba::SetUp();
    auto& c = conexion();
    c.ejecutar(QStringLiteral("INSERT INTO TIPOVEHI (CODTIPO, DESCRIP, TARIFA, TIPOFACT) "
                              "VALUES ('01', 'CARRO', 2000, 'Horas')"));
    vehid_ = c.primera(QStringLiteral("INSERT INTO VEHICULO (PLACA, TIPVEHID, MARCAID, TERID) "
                                      "SELECT 'ABC123', (SELECT MIN(TIPVEHID) FROM TIPOVEHI), "
                                      "(SELECT MIN(MARCAID) FROM MARCA), (SELECT MIN(TERID) FROM "
                                      "TERCEROS) FROM RDB$DATABASE RETURNING VEHID"))
                 ->entero(QStringLiteral("VEHID"));
    contraid_ = c.primera(QStringLiteral("INSERT INTO CONTRATO (VEHID, NUMCONT, VALOR) "
                                         "VALUES (?, '1', 60000) RETURNING CONTRAID"),
                          {vehid_})
                    ->entero(QStringLiteral("CONTRAID"));
    global().ajustes().GrabarVarios(Ajuste::Empresa, QStringLiteral("PARQUEADERO EL SOL"));
    global().ajustes().GrabarVarios(Ajuste::PorcentajeIva, QStringLiteral("19"));
    global().ajustes().GrabarVarios(Ajuste::PrefijoFactura, QStringLiteral("FE"));
    global().ajustes().GrabarVarios(Ajuste::EnviaImpreso, QStringLiteral("1"));
    global().CargarValoresTrabajo();
    global().sesion().TipoReporte = 1;
    puertos_ = std::make_unique<Puertos>(global().ajustes());
    impresion_ = std::make_unique<ImpresionTexto>(global(), *puertos_, carpeta_.path());
}

qlonglong CajaDePrueba::cajero(const QString& codigo, const QString& nombre, QVariant id) {
    return conexion()
        .primera(QStringLiteral("INSERT INTO CAJERO (CAJEROID, CODIGO, NOMBRE, PASS) "
                                "VALUES (?, ?, ?, 'X') RETURNING CAJEROID"),
                 {id, codigo, nombre})
        ->entero(QStringLiteral("CAJEROID"));
}

qlonglong CajaDePrueba::dia(const QDate& fecha, const QString& cerrado) {
    return conexion()
        .primera(QStringLiteral("INSERT INTO VENTAS (FECHAVEN, CERRADO) VALUES (?, ?) "
                                "RETURNING VENTASID"),
                 {fecha, cerrado})
        ->entero(QStringLiteral("VENTASID"));
}

void CajaDePrueba::factura(qlonglong ventasid, const FacturaCaja& f) {
    conexion().ejecutar(
        QStringLiteral("INSERT INTO HISTOMOV (VEHID, VENTASID, CAJEROID, CAJEROSID, CONS, "
                       "CODPREFIJO, TIPO, TOTAL, DESCU, SUBTOTALART, IVAART, HORAS, SUBTOTALREC, "
                       "IVAREC, TOTADICIONAL, SUBTOTAL, IVA, SUBTOTALADI, IVAADI, HORAINI, "
                       "HORAFIN) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                       "'08:00', '10:00')"),
        {f.vehid.isValid() ? f.vehid : QVariant(vehid_), ventasid, f.cajeroid, f.cajerosid, f.cons,
         f.prefijo, f.tipo, f.total, f.descu, f.subtotalart, f.ivaart, f.horas, f.subtotalrec,
         f.ivarec, f.adicional, f.subtotal, f.iva, f.subtotaladi, f.ivaadi});
}

void CajaDePrueba::cuota(const CuotaCaja& q) {
    conexion().ejecutar(
        QStringLiteral("INSERT INTO CONDET (CONTRAID, CONSEC, FECHAPAGO, NUMFACT, CAJEROID, "
                       "VALOR, TOTAL, DESCU, IVA, SUBTOTAL) VALUES (?, 1, ?, ?, ?, ?, ?, ?, ?, ?)"),
        {contraid_, q.pago, q.numfact, q.cajeroid, q.valor, q.total, q.descu, q.iva, q.subtotal});
}

CajaDePrueba::SalidaFacturada CajaDePrueba::salida(const QString& placa, qlonglong cajero,
                                                   const QDateTime& entrada, int minutos,
                                                   const std::function<double(double)>& descuento,
                                                   bool anular, bool servicio) {
    global().sesion().CajeroActual = QString::number(cajero);
    Facturacion f(global());
    reloj_.fijar(entrada);
    auto p = f.BuscarPlaca(placa);
    f.RegistrarEntrada(p.vehiculo->vehid, servicio);
    reloj_.fijar(entrada.addSecs(qint64{minutos} * 60));
    p = f.BuscarPlaca(placa);
    DatosEstadia paraTarifa;
    DatosFactura d;
    d.estadia = f.PrepararSalida(*p.vehiculo, *p.estadia, &paraTarifa);
    SalidaFacturada s;
    s.tarifa = Tarifa(conexion(), global().ajustes(), avisos_).CalcularTarifa(paraTarifa);
    EXPECT_TRUE(s.tarifa.calculada) << placa.toStdString();
    d.cifras = s.tarifa.cifras;
    d.liquidacion = s.tarifa.liquidacion;
    d.liquidacion.VlrDescuento =
        descuento ? Dinero::desdeDouble(descuento(d.liquidacion.VlrTotal.aDouble())) : Dinero();
    d.anular = anular;
    s.factura = f.Facturar(d);
    return s;
}

QString CajaDePrueba::texto(const QStringList& lineas) {
    ImpresionTexto encabezado(global(), *puertos_, carpeta_.path());
    encabezado.EncabezadoTique();
    QString t = encabezado.TextoImpresion;
    for (const QString& l : lineas) {
        t += l + QStringLiteral("\r\n ");
    }
    return t;
}

QString CajaDePrueba::linea(const QString& etiqueta, const QString& monto) {
    return etiqueta + QLatin1Char(' ') + monto.rightJustified(20);
}

QStringList CajaDePrueba::pie() {
    QStringList l{QStringLiteral("Elaborado el 15/03/2024 14:05:09")};
    for (int i = 0; i < 7; ++i) {
        l << QString();
    }
    return l;
}

QString CajaDePrueba::impreso() const {
    QFile f(ruta(QStringLiteral("Impreso.txt")));
    return f.open(QIODevice::ReadOnly) ? db::desdeWindows1252(f.readAll()) : QString();
}

} // namespace est::pruebas
