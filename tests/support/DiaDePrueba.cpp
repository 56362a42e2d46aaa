#include "DiaDePrueba.h"
#include "AjustesPorClave.h"

#include "AvisosGrabados.h"
#include "core/acceso/Claves.h"
#include "core/comun/Lib.h"
#include "parking/Cambio.h"
#include "parking/Facturacion.h"
#include "parking/Tarifa.h"

#include <gtest/gtest.h>

namespace est::pruebas {

namespace {

void salida(TGlobalPar& g, RelojFijo& reloj, const QDate& dia, const QString& placa,
            const QTime& hora, const QString& descuento, bool anular) {
    reloj.fijar(QDateTime(dia, hora));
    Facturacion facturacion(g);
    const auto p = facturacion.BuscarPlaca(placa);
    ASSERT_TRUE(p.vehiculo && p.estadia) << placa.toStdString();
    DatosEstadia paraTarifa;
    DatosFactura datos;
    datos.estadia = facturacion.PrepararSalida(*p.vehiculo, *p.estadia, &paraTarifa);
    AvisosGrabados avisos;
    const auto t = Tarifa(g.conexion(), g.ajustes(), avisos).CalcularTarifa(paraTarifa);
    ASSERT_TRUE(t.calculada);
    datos.cifras = t.cifras;
    datos.liquidacion = t.liquidacion;
    Cambio cambio(avisos);
    cambio.llenar(t.cifras.subtotal, t.cifras.servicioAdicional, t.cifras.iva,
                  t.liquidacion.VlrTotal, t.liquidacion.VlrTotal);
    cambio.mostrar();
    if (!descuento.isEmpty()) {
        cambio.textoDescuento = descuento;
        ASSERT_TRUE(cambio.salirDescuento());
    }
    if (anular) {
        cambio.anulacionConfirmada();
    }
    ASSERT_TRUE(cambio.aceptar());
    cambio.volcar(datos.liquidacion);
    datos.anular = cambio.AnularFactura;
    facturacion.Facturar(datos);
}

} // namespace

DiaSembrado sembrarDia(TGlobalPar& g, RelojFijo& reloj, const QDate& dia) {
    DiaSembrado r;
    r.dia = dia;
    auto& c = g.conexion();
    const std::pair<const char*, QString> ajustes[] = {
        {"GEmpresa", QStringLiteral("PARQUEADERO LA OCHENTA")},
        {"GPefijoFactVen", QStringLiteral("FE")},
        {"GDiaOper", lib::FechaCorta(dia)},
        {"GTiempoMin", QStringLiteral("15")},
        {"GFracMin", QStringLiteral("10")},
        {"GTiporegimen", QStringLiteral("0")},
        {"GPrecInclIVA", QStringLiteral("N")},
        {"GTIPOREPORTE", QStringLiteral("1")},
        {"GImp", QStringLiteral("1")},
        {"GSolImpEnt", QStringLiteral("1")},
        {"GSolImpSal", QStringLiteral("1")},
        {"GPTOMONE", QStringLiteral("0")},
    };
    for (const auto& [clave, valor] : ajustes) {
        est::pruebas::grabarAjuste(g.ajustes(), QLatin1String(clave), valor);
    }
    const qlonglong cajero =
        c.primera(QStringLiteral("INSERT INTO CAJERO (CODIGO, NOMBRE, PASS) VALUES (?, ?, ?) "
                                 "RETURNING CAJEROID"),
                  {kCajeroDia, QStringLiteral("ANA MARÍA PEÑA"), claves::hash(kClaveCajeroDia)})
            ->entero(QStringLiteral("CAJEROID"));
    c.ejecutar(
        QStringLiteral("INSERT INTO USUARIOS (NOMBRE, DESCRIPCION, CLAVE, VERIFI) "
                       "VALUES (?, ?, ?, ?)"),
        {kCajeroDia, QStringLiteral("ANA MARÍA PEÑA"), claves::hash(kClaveCajeroDia), cajero});
    c.ejecutar(QStringLiteral("INSERT INTO TIPOVEHI (CODTIPO, DESCRIP, TARIFA, TIPOFACT) VALUES "
                              "('AU', 'AUTOMOVIL', 2000, 'Horas')"));
    c.ejecutar(QStringLiteral("INSERT INTO TERCEROS (CEDULA, NOMBRE) VALUES ('79123456', "
                              "'JOSÉ NÚÑEZ')"));
    const QStringList placas{QStringLiteral("ABC101"), QStringLiteral("ABC102"),
                             QStringLiteral("ABC103"), QStringLiteral("ABC104"),
                             QStringLiteral("ABC105"), QStringLiteral("ABC106"),
                             QStringLiteral("ABC107")};
    for (const QString& placa : placas) {
        c.ejecutar(QStringLiteral(
                       "INSERT INTO VEHICULO (PLACA, MODELO, TIPVEHID, MARCAID, LINEA, TERID) "
                       "SELECT ?, '2021', (SELECT MIN(TIPVEHID) FROM TIPOVEHI WHERE CODTIPO = "
                       "'AU'), (SELECT MIN(MARCAID) FROM MARCA), 'SEDAN', (SELECT MIN(TERID) FROM "
                       "TERCEROS WHERE CEDULA = '79123456') FROM RDB$DATABASE"),
                   {placa});
    }

    g.sesion().CajeroActual = QString::number(cajero);
    g.CargarValoresTrabajo();
    Facturacion facturacion(g);
    for (int i = 0; i < placas.size(); ++i) {
        // ABC105 enters at 09:50: it leaves within the minimum time.
        reloj.fijar(QDateTime(dia, i == 4 ? QTime(9, 50, i) : QTime(8, 0, i)));
        const auto p = facturacion.BuscarPlaca(placas[i]);
        facturacion.RegistrarEntrada(p.vehiculo->vehid, false);
    }
    salida(g, reloj, dia, placas[0], QTime(10, 0), {}, false);
    salida(g, reloj, dia, placas[1], QTime(10, 0), {}, false);
    salida(g, reloj, dia, placas[2], QTime(10, 0), QStringLiteral("500"), false);
    salida(g, reloj, dia, placas[3], QTime(10, 0), {}, true);
    salida(g, reloj, dia, placas[4], QTime(10, 0), {}, false);

    // The provider accepted the first invoice.
    r.cufe = QStringLiteral("a1b2c3d4e5f60718293a4b5c6d7e8f90a1b2c3d4e5f60718293a4b5c6d7e8f90"
                            "a1b2c3d4e5f60718293a4b5c");
    c.ejecutar(QStringLiteral("UPDATE HISTOMOV SET CUFE = ?, ESTADODIAN = 'ACEPTADA', STATUS = "
                              "'EXITOSA' WHERE CODPREFIJO = 'FE' AND CONS = '00001'"),
               {r.cufe});
    return r;
}

} // namespace est::pruebas
