#include "core/esquema/Migracion.h"

#include "core/comun/Bitacora.h"
#include "core/db/Conexion.h"
#include "core/db/EsperaServidor.h"
#include "core/esquema/EsquemaBase.h"
#include "core/esquema/IntentosFel.h"
#include "core/esquema/LlavesUnicas.h"
#include "core/esquema/MigracionCupos.h"
#include "core/esquema/PagoEnFactura.h"
#include "core/esquema/TablaArqueoContado.h"
#include "core/esquema/TablaTurnos.h"
#include "core/esquema/ValoresVarios.h"
#include "core/esquema/VersionEsquema.h"

#include <QFile>
#include <QSet>
#include <QTextStream>
#include <algorithm>

namespace est {

namespace {

struct ColumnaNueva {
    const char* nombre;
    const char* tipo;
};

// The columns of one table, as the catalogue lists them (upper case).
class Catalogo {
public:
    explicit Catalogo(db::Conexion& c) : conexion_(c) { recargar(); }

    void recargar() {
        columnas_.clear();
        conexion_.recorrer(QStringLiteral("SELECT TRIM(RDB$RELATION_NAME), TRIM(RDB$FIELD_NAME) "
                                          "FROM RDB$RELATION_FIELDS"),
                           {}, [this](const db::Fila& f) {
                               columnas_.insert(f.texto(0) + QLatin1Char('.') + f.texto(1));
                               return true;
                           });
    }
    const QSet<QString>& columnas() const { return columnas_; }
    bool existe(const QString& tabla, const QString& columna) const {
        return columnas_.contains(tabla.toUpper() + QLatin1Char('.') + columna.toUpper());
    }

private:
    db::Conexion& conexion_;
    QSet<QString> columnas_;
};

template <typename F> void paso(F&& f) {
    try {
        f();
    } catch (const db::ErrorBD&) {
        // A failing step is skipped silently; the next one runs.
    }
}

void agregarColumnas(db::Conexion& c, Catalogo& catalogo, const QString& tabla,
                     std::initializer_list<ColumnaNueva> columnas) {
    for (const auto& col : columnas) {
        if (catalogo.existe(tabla, QLatin1String(col.nombre))) {
            continue;
        }
        paso([&] {
            c.ejecutar(QStringLiteral("ALTER TABLE %1 ADD %2 %3")
                           .arg(tabla, QLatin1String(col.nombre), QLatin1String(col.tipo)));
        });
    }
}

// Widens a text column that an older installation created narrower. Password hashes need 128
// characters and the encrypted portal secrets 400; a column already wide enough is left alone.
void ensanchar(db::Conexion& c, const QString& tabla, const QString& columna, int ancho) {
    const auto fila =
        c.primera(QStringLiteral("SELECT F.RDB$FIELD_LENGTH FROM RDB$RELATION_FIELDS R "
                                 "JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = R.RDB$FIELD_SOURCE "
                                 "WHERE R.RDB$RELATION_NAME = ? AND R.RDB$FIELD_NAME = ?"),
                  {tabla, columna});
    if (!fila || fila->valor(0).toLongLong() >= ancho) {
        return;
    }
    paso([&] {
        c.ejecutar(QStringLiteral("ALTER TABLE %1 ALTER COLUMN %2 TYPE VARCHAR(%3)")
                       .arg(tabla, columna)
                       .arg(ancho));
    });
}

std::vector<Municipio> leerMunicipios() {
    std::vector<Municipio> lista;
    QFile f(QStringLiteral(":/datos/municipios.csv"));
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) {
        return lista;
    }
    QTextStream entrada(&f);
    entrada.setEncoding(QStringConverter::Utf8);
    entrada.readLine(); // header
    while (!entrada.atEnd()) {
        const QString linea = entrada.readLine();
        QStringList campos;
        QString actual;
        bool comillas = false;
        for (const QChar ch : linea) {
            if (ch == QLatin1Char('"')) {
                comillas = !comillas;
            } else if (ch == QLatin1Char(',') && !comillas) {
                campos << actual;
                actual.clear();
            } else {
                actual += ch;
            }
        }
        campos << actual;
        if (campos.size() >= 3) {
            lista.push_back({campos[0], campos[1], campos[2]});
        }
    }
    return lista;
}

} // namespace

void Migracion::resumir(int versionAntes, const QSet<QString>& columnasNuevas) {
    hechos_.clear();
    const int versionDespues = leerVersionEsquema(conexion_);
    if (versionDespues != versionAntes) {
        hechos_ << QStringLiteral("Esquema de %1 actualizado de la versión %2 a la %3")
                       .arg(conexion_.baseDatos())
                       .arg(versionAntes)
                       .arg(versionDespues);
    }
    QStringList columnas;
    for (const QString& columna : columnasNuevas) {
        // the version's own table is told by the line above
        if (!columna.startsWith(QStringLiteral("VERSIONESQUEMA."))) {
            columnas << columna;
        }
    }
    columnas.sort();
    if (!columnas.isEmpty()) {
        hechos_ << QStringLiteral("Columnas agregadas: ") + columnas.join(QStringLiteral(", "));
    }
}

const std::vector<Municipio>& municipios() {
    static const std::vector<Municipio> lista = leerMunicipios();
    return lista;
}

void Migracion::ActualizarEsquema() {
    const db::SinLimiteServidor sinLimite;
    if (calentamiento_) {
        try {
            calentamiento_();
        } catch (...) {
            // the warm-up never stops the start
            bitacora::excepcion(QStringLiteral("Calentamiento al arrancar"),
                                bitacora::Nivel::Informacion);
        }
    }
    Catalogo catalogo(conexion_);
    const QSet<QString> columnasAntes = catalogo.columnas();
    const int versionAntes = leerVersionEsquema(conexion_);

    agregarColumnas(conexion_, catalogo, QStringLiteral("HISTOMOV"),
                    {{"CODPREFIJO", "VARCHAR(6)"},
                     {"CUFE", "VARCHAR(300)"},
                     {"ESTADODIAN", "VARCHAR(20)"},
                     {"PORCIVA", "DECIMAL(15,2)"},
                     {"FECHAHORAENVIO", "VARCHAR(50)"},
                     {"MENSAJEFE", "VARCHAR(2000)"},
                     {"SUBTOTALADI", "DECIMAL(15,2)"},
                     {"IVAADI", "DECIMAL(15,2)"},
                     {"VRTARIFA", "DECIMAL(15,2)"},
                     {"HORAS", "INTEGER"},
                     {"RECARGO", "DECIMAL(15,2)"},
                     {"SUBTOTALART", "DECIMAL(15,2)"},
                     {"IVAART", "DECIMAL(15,2)"},
                     {"SUBTOTALREC", "DECIMAL(15,2)"},
                     {"IVAREC", "DECIMAL(15,2)"},
                     {"STATUS", "VARCHAR(20)"},
                     {"RESULTS", "VARCHAR(2000)"}});

    agregarColumnas(conexion_, catalogo, QStringLiteral("CAJERO"),
                    {{"EMPRESAPORTAL", "VARCHAR(50)"},
                     {"USERPORTAL", "VARCHAR(100)"},
                     {"PASSPORTAL", "VARCHAR(400)"},
                     {"CODSUCPORTAL", "VARCHAR(15)"},
                     {"TOKENPORTAL", "VARCHAR(400)"},
                     {"BANCOPORTAL", "VARCHAR(5)"},
                     {"CENTROPORTAL", "VARCHAR(12)"}});

    if (!catalogo.existe(QStringLiteral("TERCEROS"), QStringLiteral("TERID"))) {
        paso([&] {
            conexion_.ejecutar(QStringLiteral(
                "CREATE TABLE TERCEROS (TERID INTEGER NOT NULL PRIMARY KEY, CEDULA VARCHAR(20), "
                "NOMBRE VARCHAR(120), EMAIL VARCHAR(200), STATUS VARCHAR(20), "
                "RESULTS VARCHAR(2000), CODCIUDAD VARCHAR(8))"));
            conexion_.ejecutar(
                QStringLiteral("CREATE UNIQUE INDEX IDX_TERCERO_CEDULA ON TERCEROS (CEDULA)"));
            conexion_.ejecutar(QStringLiteral("CREATE GENERATOR TERID_GEN"));
            conexion_.ejecutar(QStringLiteral("SET GENERATOR TERID_GEN TO 0"));
            conexion_.ejecutar(QStringLiteral(
                "CREATE TRIGGER SET_TERCEROSLLAVE FOR TERCEROS ACTIVE BEFORE INSERT POSITION 0 AS "
                "BEGIN IF (NEW.TERID IS NULL) THEN NEW.TERID = GEN_ID(TERID_GEN, 1); END"));
        });
        catalogo.recargar();
    }

    agregarColumnas(conexion_, catalogo, QStringLiteral("TERCEROS"), {{"JURIDICA", "CHAR(1)"}});

    if (!catalogo.existe(QStringLiteral("VEHICULO"), QStringLiteral("TERID"))) {
        paso([&] {
            conexion_.ejecutar(QStringLiteral("ALTER TABLE VEHICULO ADD TERID INTEGER"));
            conexion_.ejecutar(QStringLiteral(
                "ALTER TABLE VEHICULO ADD CONSTRAINT REL_VEH_TERID FOREIGN KEY (TERID) "
                "REFERENCES TERCEROS (TERID) ON UPDATE CASCADE ON DELETE NO ACTION"));
        });
    }

    // Owner conversion: only while VEHICULO still carries its old owner columns.
    if (catalogo.existe(QStringLiteral("VEHICULO"), QStringLiteral("CEDULA")) &&
        catalogo.existe(QStringLiteral("VEHICULO"), QStringLiteral("NOMBRE"))) {
        paso([&] {
            conexion_.ejecutar(QStringLiteral(
                "INSERT INTO TERCEROS (CEDULA, NOMBRE, CODCIUDAD) "
                "SELECT V.CEDULA, (SELECT FIRST 1 W.NOMBRE FROM VEHICULO W "
                "WHERE W.CEDULA = V.CEDULA AND W.NOMBRE <> '' ORDER BY W.VEHID), '54001' "
                "FROM VEHICULO V WHERE V.NOMBRE <> '' GROUP BY V.CEDULA"));
            conexion_.ejecutar(
                QStringLiteral("UPDATE VEHICULO V SET V.TERID = "
                               "(SELECT T.TERID FROM TERCEROS T WHERE T.CEDULA = V.CEDULA)"));
            if (conexion_.ejecutar(QStringLiteral("UPDATE TERCEROS SET CEDULA = ?, NOMBRE = ?, "
                                                  "CODCIUDAD = ? WHERE CEDULA = ?"),
                                   {QStringLiteral("222222222222"),
                                    QStringLiteral("CONSUMIDOR FINAL"), QStringLiteral("54001"),
                                    QStringLiteral("00")}) == 0) {
                conexion_.ejecutar(
                    QStringLiteral("INSERT INTO TERCEROS (CEDULA, NOMBRE, CODCIUDAD) "
                                   "VALUES (?, ?, ?)"),
                    {QStringLiteral("222222222222"), QStringLiteral("CONSUMIDOR FINAL"),
                     QStringLiteral("54001")});
            }
            conexion_.ejecutar(QStringLiteral("ALTER TABLE VEHICULO DROP CEDULA"));
            conexion_.ejecutar(QStringLiteral("ALTER TABLE VEHICULO DROP NOMBRE"));
        });
    }

    if (!catalogo.existe(QStringLiteral("CIUDANE"), QStringLiteral("CODIGO"))) {
        paso([&] {
            conexion_.ejecutar(QStringLiteral("CREATE TABLE CIUDANE (CODIGO VARCHAR(8) NOT NULL "
                                              "PRIMARY KEY, NOMBRE VARCHAR(70))"));
        });
    }
    agregarColumnas(conexion_, catalogo, QStringLiteral("CIUDANE"),
                    {{"CODPOSTAL", "VARCHAR(6)"}, {"DEPARTAMENTO", "VARCHAR(30)"}});
    agregarColumnas(conexion_, catalogo, QStringLiteral("HISTOMOV"), {{"FECHAPAGO", "TIMESTAMP"}});
    // Billing by the minute: the rate per minute, the legal cap per minute and the most a
    // vehicle pays for each 24 hours. Empty in the rows of older databases.
    agregarColumnas(conexion_, catalogo, QStringLiteral("TIPOVEHI"),
                    {{"TARIFMINUTO", "DECIMAL(15,2)"},
                     {"TOPEMINUTO", "DECIMAL(15,2)"},
                     {"TARIFDIA", "DECIMAL(15,2)"}});

    paso([&] {
        ensanchar(conexion_, QStringLiteral("USUARIOS"), QStringLiteral("CLAVE"), 128);
        ensanchar(conexion_, QStringLiteral("CAJERO"), QStringLiteral("PASS"), 128);
        ensanchar(conexion_, QStringLiteral("CAJERO"), QStringLiteral("PASSPORTAL"), 400);
        ensanchar(conexion_, QStringLiteral("CAJERO"), QStringLiteral("TOKENPORTAL"), 400);
    });
    paso([&] {
        // The ticket code is up to 17 digits of date and time, "-" and the cashier's code (as
        // wide as CAJERO.CODIGO is on this database): the open stay and the invoice that copies
        // it must hold the longest one.
        const auto codigo = conexion_.primera(QStringLiteral(
            "SELECT F.RDB$FIELD_LENGTH FROM RDB$RELATION_FIELDS R JOIN RDB$FIELDS F ON "
            "F.RDB$FIELD_NAME = R.RDB$FIELD_SOURCE WHERE R.RDB$RELATION_NAME = 'CAJERO' AND "
            "R.RDB$FIELD_NAME = 'CODIGO'"));
        const int ancho = std::max(40, 18 + (codigo ? codigo->valor(0).toInt() : 0));
        ensanchar(conexion_, QStringLiteral("MOVIMIENTO"), QStringLiteral("VERIFI"), ancho);
        ensanchar(conexion_, QStringLiteral("HISTOMOV"), QStringLiteral("VERIFI"), ancho);
    });

    // Which attachment is sending which electronic invoice (ReservaEnvioFel).
    if (!catalogo.existe(QStringLiteral("FELENVIO"), QStringLiteral("HMOVID"))) {
        paso([&] {
            conexion_.ejecutar(
                QStringLiteral("CREATE TABLE FELENVIO (HMOVID INTEGER NOT NULL PRIMARY KEY, "
                               "ATTACHMENT DOUBLE PRECISION, INICIO TIMESTAMP, FIN TIMESTAMP)"));
        });
    }

    paso([&] { crearTablaIntentosFel(conexion_); });
    paso([&] { crearTablaTurnos(conexion_); });
    paso([&] { agregarCuposPorTipo(conexion_); });
    paso([&] { agregarPagoEnFactura(conexion_); });
    paso([&] { crearTablaArqueoContado(conexion_); });
    paso([&] {
        ensanchar(conexion_, QStringLiteral("VARIOS"), QStringLiteral("CONTENIDO"),
                  kLargoValorVarios);
    });
    paso([&] { SembrarCiudades(); });
    paso([&] { crearIndicesComplementarios(); });
    paso([&] { reparaciones_ = crearLlavesUnicas(conexion_); });

    paso([&] { registrarVersionEsquema(conexion_); });
    paso([&] {
        catalogo.recargar();
        resumir(versionAntes, catalogo.columnas() - columnasAntes);
    });
}

void Migracion::SembrarCiudades() {
    struct Lote {
        const char* desde;
        const char* hasta;
    };
    static const Lote lotes[] = {{"05001", "05172"}, {"05190", "68549"}, {"68572", "99773"}};
    const auto& lista = municipios();
    for (const auto& lote : lotes) {
        const QString desde = QLatin1String(lote.desde);
        const QString hasta = QLatin1String(lote.hasta);
        paso([&] {
            // A seeded batch: its first insert would fail on the key, so nothing is tried.
            if (conexion_.primera(QStringLiteral("SELECT 1 FROM CIUDANE WHERE CODIGO = ?"),
                                  {desde})) {
                return;
            }
            auto t = conexion_.iniciar();
            try {
                for (const auto& m : lista) {
                    if (m.codigo < desde || m.codigo > hasta) {
                        continue;
                    }
                    if (m.codigo == QLatin1String("54001")) {
                        t.ejecutar(QStringLiteral("INSERT INTO CIUDANE (CODIGO, NOMBRE, CODPOSTAL, "
                                                  "DEPARTAMENTO) VALUES (?, ?, ?, ?)"),
                                   {m.codigo, m.nombre, QStringLiteral("540010"),
                                    QStringLiteral("Norte de Santander")});
                    } else {
                        t.ejecutar(
                            QStringLiteral("INSERT INTO CIUDANE (CODIGO, NOMBRE) VALUES (?, ?)"),
                            {m.codigo, m.nombre});
                    }
                }
            } catch (const db::ErrorBD&) {
                // the batch stops at its first failing insert; the rows before it stay
            }
            t.confirmar();
        });
    }
}

void Migracion::crearIndicesComplementarios() {
    QSet<QString> existentes;
    conexion_.recorrer(QStringLiteral("SELECT TRIM(RDB$INDEX_NAME) FROM RDB$INDICES"), {},
                       [&](const db::Fila& f) {
                           existentes.insert(f.texto(0));
                           return true;
                       });
    for (const auto& indice : indicesComplementarios()) {
        if (!existentes.contains(QLatin1String(indice.nombre))) {
            paso([&] { conexion_.ejecutar(QLatin1String(indice.ddl)); });
        }
    }
}

} // namespace est
