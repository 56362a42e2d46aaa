#include "BaseAnual.h"

#include "core/db/Conexion.h"
#include "core/esquema/CreacionBase.h"
#include "core/esquema/Migracion.h"

#include <QFile>
#include <QFileInfo>
#include <utility>

namespace est::bench {

void crearBaseAnual(const QString& ruta) {
    est::db::ParametrosConexion p;
    p.baseDatos = ruta;
    auto c = est::crearBaseDatos(p, QStringLiteral("CLAVE"));
    c->ejecutar(QStringLiteral("INSERT INTO TIPOVEHI (CODTIPO, TARIFA, TIPOFACT) VALUES "
                               "('01', 2000, 'Horas')"));
    c->ejecutar(QStringLiteral("INSERT INTO CAJERO (CODIGO, NOMBRE) VALUES ('01', 'ANA')"));
    c->ejecutar(
        QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER; BEGIN I = 1; WHILE (I <= %1) DO BEGIN "
                       "INSERT INTO VEHICULO (PLACA, TIPVEHID, MARCAID) VALUES ('P' || :I, 1, 1); "
                       "I = I + 1; END END")
            .arg(kVehiculosAnuales));
    c->ejecutar(
        QStringLiteral(
            "EXECUTE BLOCK AS DECLARE D INTEGER; DECLARE I INTEGER; DECLARE N INTEGER; "
            "DECLARE V INTEGER; BEGIN D = 0; N = 0; WHILE (D < %1) DO BEGIN "
            "INSERT INTO VENTAS (FECHAVEN, CERRADO, VALORAC) VALUES "
            "(CAST('01/01/2023' AS DATE) + :D, 'S', 0) RETURNING VENTASID INTO :V; "
            "I = 0; WHILE (I < %2) DO BEGIN N = N + 1; "
            "INSERT INTO HISTOMOV (VEHID, FECHAINI, HORAINI, FECHAFIN, HORAFIN, VERIFI, "
            "CAJEROID, "
            "CAJEROSID, VENTASID, CONS, CODPREFIJO, VALOR, TOTAL, SUBTOTAL, IVA, DESCU, HORAS, "
            "VRTARIFA, SUBTOTALART) VALUES (MOD(:N, %3) + 1, CAST('01/01/2023' AS DATE) + :D, "
            "'08:00', CAST('01/01/2023' AS DATE) + :D, '10:00', 'V' || :N, 1, 1, :V, :N, 'FE', "
            "2000, 4000, 4000, 0, 0, 2, 2000, 2000); I = I + 1; END D = D + 1; END END")
            .arg(kDiasAnuales)
            .arg(kFacturasPorDia)
            .arg(kVehiculosAnuales));
    for (const auto& [k, v] :
         {std::pair{"GPefijoFactVen", "FE"}, std::pair{"GConFactVenFE", "0300000"},
          std::pair{"GDiaOper", "15/03/2024"}, std::pair{"GTIPOREPORTE", "1"},
          std::pair{"GPuertoImp", "/dev/null"}}) {
        c->ejecutar(QStringLiteral("INSERT INTO VARIOS (VARIAB, CONTENIDO) VALUES (?, ?)"),
                    {QString::fromLatin1(k), QString::fromLatin1(v)});
    }
}

void prepararBaseAnual(const QString& ruta) {
    const QString guardada = qEnvironmentVariable("ESTACIONADERO_BENCH_BASE_ANUAL");
    if (guardada.isEmpty()) {
        crearBaseAnual(ruta);
        return;
    }
    if (!QFileInfo::exists(guardada)) {
        crearBaseAnual(ruta);
        QFile::copy(ruta, guardada);
        return;
    }
    QFile::copy(guardada, ruta);
    QFile(ruta).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    // A database kept from an earlier build gets the indices added since, as the program's
    // start gives them to an installation's database.
    db::ParametrosConexion p;
    p.baseDatos = ruta;
    Migracion(*db::Conexion::abrir(p)).crearIndicesComplementarios();
}

} // namespace est::bench
