#include "AjustesPorClave.h"
#include "BaseContableDePrueba.h"
#include "CajaDePrueba.h"
#include "ServidorDePrueba.h"
#include "cash/ContabilizacionVentas.h"

#include <QCoreApplication>

namespace est::pruebas {
namespace {

const QString kPrefijo = QStringLiteral("00");

// Days of sales in the program's database and a fresh accounting database beside it, named by
// the settings of the "Integración" page as a local file (no server).
class ContabilizacionTest : public CajaDePrueba {
protected:
    void SetUp() override {
        CajaDePrueba::SetUp();
        cajero(QStringLiteral("01"), QStringLiteral("ANA"), 1);
        usarBaseContable(ruta(QStringLiteral("contable.fdb")), {});
    }

    void usarBaseContable(const QString& rutaContable, const QString& servidor,
                          const DatosContables& datos = {}) {
        const QString cadena = servidor.isEmpty() ? rutaContable : servidor + ':' + rutaContable;
        contable_ = crearBaseContable(loginDePrueba(cadena), datos);
        global().ajustes().GrabarVarios(Ajuste::RutaContabilidad, rutaContable);
        global().ajustes().GrabarVarios(Ajuste::ServidorContabilidad, servidor);
        for (const CuentaDePrueba& c : kCuentasDePrueba) {
            est::pruebas::grabarAjuste(global().ajustes(), QString::fromLatin1(c.clave),
                                       QString::fromLatin1(c.codigo));
        }
    }

    // A vehicle whose owner is a new person of the program's database.
    QVariant vehiculoDe(const QString& cedula, const QString& nombre) {
        const auto terid = conexion()
                               .primera(QStringLiteral("INSERT INTO TERCEROS (CEDULA, NOMBRE) "
                                                       "VALUES (?, ?) RETURNING TERID"),
                                        {cedula, nombre})
                               ->valor(0);
        return conexion()
            .primera(QStringLiteral("INSERT INTO VEHICULO (PLACA, TIPVEHID, MARCAID, TERID) "
                                    "SELECT ?, MIN(TIPVEHID), (SELECT MIN(MARCAID) FROM MARCA), ? "
                                    "FROM TIPOVEHI RETURNING VEHID"),
                     {QStringLiteral("P") + cedula.right(5), terid})
            ->valor(0);
    }

    // An operating day with its purchase number as billing writes it ("ES" + yyyymmdd).
    qlonglong diaNumerado(const QDate& fecha) {
        const qlonglong id = dia(fecha);
        conexion().ejecutar(
            QStringLiteral("UPDATE VENTAS SET NROCOMPRA = ? WHERE VENTASID = ?"),
            {QStringLiteral("ES") + fecha.toString(QStringLiteral("yyyyMMdd")), id});
        return id;
    }

    // A daily invoice of one hour: base and VAT per hour, total as paid (after `descu`).
    FacturaCaja diaria(const QVariant& vehid, double total, double base, double iva,
                       double descu = 0) {
        FacturaCaja f;
        f.cajeroid = 1;
        f.vehid = vehid;
        f.total = total;
        f.descu = descu;
        f.subtotalart = base;
        f.ivaart = iva;
        return f;
    }

    ContabilizacionVentas::Resultado generar(const QString& desde, const QString& hasta,
                                             const ContabilizacionVentas::Progreso& p = {}) {
        ContabilizacionVentas c(global(), loginDePrueba);
        const auto r = c.Generar(desde, hasta, kPrefijo, p);
        comprobantes_ = c.comprobantes();
        return r;
    }

    int contar(const char* tabla) {
        return static_cast<int>(
            contable_->primera(QStringLiteral("SELECT COUNT(*) FROM ") + QString::fromLatin1(tabla))
                ->entero(QStringLiteral("COUNT")));
    }

    // The lines of a voucher as "PUCID TIPOCD NIT VALORTRA", in the order written.
    QStringList lineas(const QString& numero) {
        QStringList l;
        contable_->recorrer(
            QStringLiteral("SELECT D.PUCID, D.TIPOCD, T.NIT, D.VALORTRA FROM DEMOVI D "
                           "JOIN MOVI M ON M.MOVID = D.MOVID JOIN TERCEROS T ON T.TERID = D.TERID "
                           "WHERE M.NUMERO = ? ORDER BY D.RDB$DB_KEY"),
            {numero}, [&](const db::Fila& f) {
                l << QStringLiteral("%1 %2 %3 %4")
                         .arg(f.entero(QStringLiteral("PUCID")))
                         .arg(f.texto(QStringLiteral("TIPOCD")), f.texto(QStringLiteral("NIT")))
                         .arg(f.numero(QStringLiteral("VALORTRA")), 0, 'f', 2);
                return true;
            });
        return l;
    }

    void esperarDebitosIgualACreditos() {
        contable_->recorrer(
            QStringLiteral(
                "SELECT M.NUMERO, SUM(CASE WHEN D.TIPOCD = 'D' THEN D.VALORTRA ELSE 0 "
                "END) AS DEB, SUM(CASE WHEN D.TIPOCD = 'C' THEN D.VALORTRA ELSE 0 END) "
                "AS CRE FROM MOVI M JOIN DEMOVI D ON D.MOVID = M.MOVID GROUP BY M.NUMERO"),
            {}, [](const db::Fila& f) {
                EXPECT_NEAR(f.numero(QStringLiteral("DEB")), f.numero(QStringLiteral("CRE")), 0.005)
                    << f.texto(QStringLiteral("NUMERO")).toStdString();
                return true;
            });
    }

    std::unique_ptr<db::Conexion> contable_;
    std::vector<ComprobanteContable> comprobantes_;
};

using R = ContabilizacionVentas::Resultado;

TEST_F(ContabilizacionTest, DiasSinFacturasTienenEncabezadoYElCierreEsElUltimoDia) {
    diaNumerado(QDate(2024, 3, 1));
    dia(QDate(2024, 3, 2)); // no purchase number: its date gives the voucher number
    dia(QDate(2024, 3, 5)); // outside the range

    ASSERT_EQ(generar(QStringLiteral("01/03/2024"), QStringLiteral("04/03/2024")), R::Terminado);

    EXPECT_EQ(avisos_.ultimo(), QStringLiteral("Terminado con exito"));
    QStringList cabeceras;
    contable_->recorrer(
        QStringLiteral("SELECT CODCOMP, CODPREFIJO, NUMERO, FECHA, AREADID, SUCID, OBS, IMPORTADO, "
                       "PERIODO FROM MOVI ORDER BY MOVID"),
        {}, [&](const db::Fila& f) {
            QStringList v;
            for (int i = 0; i < f.columnas(); ++i) {
                v << (i == 3 ? f.fecha(QStringLiteral("FECHA"))
                                   .toString(QStringLiteral("dd/MM/yyyy hh:mm"))
                             : f.texto(i));
            }
            cabeceras << v.join('|');
            return true;
        });
    EXPECT_EQ(cabeceras,
              QStringList({QStringLiteral("CC|00|20240301|01/03/2024 00:00|1|1|Facturacion de "
                                          "Estacionadero del Dia 01/03/2024|S|03"),
                           QStringLiteral("CC|00|20240302|02/03/2024 00:00|1|1|Facturacion de "
                                          "Estacionadero del Dia 02/03/2024|S|03")}));
    EXPECT_EQ(contar("DEMOVI"), 0);
    ASSERT_EQ(comprobantes_.size(), 2u);
    EXPECT_EQ(comprobantes_[1].numero, QStringLiteral("20240302"));
    EXPECT_EQ(comprobantes_[1].lineas, 0);

    const auto audit = conexion().primera(
        QStringLiteral("SELECT USUID, OPERACION, DOCUMENTO FROM LOGAUDI ORDER BY 1 DESC"));
    ASSERT_TRUE(audit);
    EXPECT_EQ(audit->texto(QStringLiteral("DOCUMENTO")),
              QStringLiteral("Generar a Contabilidad Comprobante Nro. 00\",\"20240302"));
    EXPECT_EQ(audit->texto(QStringLiteral("OPERACION")), QString());

    // The run left no attachment behind: the accounting database can be dropped.
    contable_.reset();
    EXPECT_NO_THROW(
        db::Conexion::abrir(loginDePrueba(ruta(QStringLiteral("contable.fdb"))))->eliminarBase());
}

TEST_F(ContabilizacionTest, ClienteCreadoUnDiaSeEncuentraElSiguiente) {
    const auto nuevo = vehiculoDe(QStringLiteral("1090111"), QStringLiteral("JUAN PEREZ"));
    const auto conocido = vehiculoDe(QStringLiteral("8800777"), QStringLiteral("ANA GOMEZ"));
    contable_->ejecutar(QStringLiteral("INSERT INTO TERCEROS (NIT, NITTRI, NOMBRE) VALUES "
                                       "('8800777-1', '8800777', 'ANA GOMEZ')"));
    const int antes = contar("TERCEROS");
    for (int d : {1, 2}) {
        const qlonglong v = diaNumerado(QDate(2024, 3, d));
        factura(v, diaria(nuevo, 2380, 2000, 380));
        factura(v, diaria(conocido, 1190, 1000, 190));
    }

    ASSERT_EQ(generar(QStringLiteral("01/03/2024"), QStringLiteral("02/03/2024")), R::Terminado);

    EXPECT_EQ(contar("TERCEROS"), antes + 1); // only JUAN PEREZ, once
    const auto creado = contable_->primera(
        QStringLiteral("SELECT NIT, NITTRI, NOMBRE, CIUDANEID, RESPONSABILIDADES FROM TERCEROS "
                       "WHERE NIT = '1090111'"));
    ASSERT_TRUE(creado);
    EXPECT_EQ(creado->texto(QStringLiteral("NITTRI")), QStringLiteral("1090111"));
    EXPECT_EQ(creado->texto(QStringLiteral("NOMBRE")), QStringLiteral("JUAN PEREZ"));
    EXPECT_EQ(creado->entero(QStringLiteral("CIUDANEID")), 54001); // the company's
    EXPECT_EQ(creado->texto(QStringLiteral("RESPONSABILIDADES")), QStringLiteral("R-99-PN"));
    for (const char* numero : {"20240301", "20240302"}) {
        SCOPED_TRACE(numero);
        // ANA GOMEZ found by NITTRI keeps her own record (NIT 8800777-1).
        EXPECT_EQ(lineas(QString::fromLatin1(numero)),
                  QStringList({"1 D 1090111 2380.00", "2 C 1090111 2000.00", "4 C 1090111 380.00",
                               "3 C 1090111 0.00", "1 D 8800777-1 1190.00", "2 C 8800777-1 1000.00",
                               "4 C 8800777-1 190.00", "3 C 8800777-1 0.00"}));
    }
}

TEST_F(ContabilizacionTest, SinResponsabilidadPNElClienteSeCreaSinElla) {
    usarBaseContable(ruta(QStringLiteral("otra.fdb")), {},
                     {QStringLiteral("900123456"), 11001, /*responsabilidadPN=*/false});
    factura(diaNumerado(QDate(2024, 3, 1)),
            diaria(vehiculoDe(QStringLiteral("55"), QStringLiteral("LUIS")), 1190, 1000, 190));
    ASSERT_EQ(generar(QStringLiteral("01/03/2024"), QStringLiteral("01/03/2024")), R::Terminado);
    const auto creado = contable_->primera(
        QStringLiteral("SELECT CIUDANEID, RESPONSABILIDADES FROM TERCEROS WHERE NIT = '55'"));
    ASSERT_TRUE(creado);
    EXPECT_EQ(creado->entero(QStringLiteral("CIUDANEID")), 11001);
    EXPECT_EQ(creado->texto(QStringLiteral("RESPONSABILIDADES")), QString());
}

// One customer per day, each day a case of the cash against the credits. Expected lines:
// caja (1) D, ingreso (2) C, IVA (4) C, adicional (3) C, then the adjustment (5) if any.
TEST_F(ContabilizacionTest, LineasYAjusteAlPeso) {
    struct Caso {
        const char* nombre;
        FacturaCaja factura;
        QStringList esperadas;
    };
    FacturaCaja conRecargo = diaria({}, 2 * 1190 + 595 + 1500, 1000, 190);
    conRecargo.horas = 2;
    conRecargo.subtotalrec = 500;
    conRecargo.ivarec = 95;
    conRecargo.adicional = 1500; // a service without VAT: stored as base 1,500 + VAT 0
    conRecargo.subtotaladi = 1500;
    FacturaCaja mensual;
    mensual.cajeroid = 1;
    mensual.tipo = QStringLiteral("S");
    mensual.total = 60000; // before its 5,000 discount: 55,000 were received
    mensual.descu = 5000;
    mensual.subtotal = 50420.17;
    mensual.iva = 9579.83;
    mensual.subtotalart = 999; // ignored for a monthly invoice
    const std::vector<Caso> casos = {
        {"119 = 100 + 19",
         diaria({}, 119, 100, 19),
         {"1 D %1 119.00", "2 C %1 100.00", "4 C %1 19.00", "3 C %1 0.00"}},
        // The total after a 19 peso discount: the cash falls short of the credits by 19.
        {"descuento",
         diaria({}, 100, 100, 19, 19),
         {"1 D %1 100.00", "2 C %1 100.00", "4 C %1 19.00", "3 C %1 0.00", "5 D %1 19.00"}},
        // 840.33 + 159.66 = 999.99 charged 1,000 whole pesos: the invoice declares a VAT of
        // 159.67 (the rounding carried in its VAT), and the VAT account takes what was declared.
        {"redondeo",
         diaria({}, 1000, 840.33, 159.66),
         {"1 D %1 1000.00", "2 C %1 840.33", "4 C %1 159.67", "3 C %1 0.00"}},
        {"recargo y adicional",
         conRecargo,
         {"1 D %1 4475.00", "2 C %1 2500.00", "4 C %1 475.00", "3 C %1 1500.00"}},
        {"mensual con descuento",
         mensual,
         {"1 D %1 55000.00", "2 C %1 50420.17", "4 C %1 9579.83", "3 C %1 0.00", "5 D %1 5000.00"}},
    };
    for (std::size_t i = 0; i < casos.size(); ++i) {
        const QString cedula = QStringLiteral("7000%1").arg(i);
        FacturaCaja f = casos[i].factura;
        f.vehid = vehiculoDe(cedula, QStringLiteral("CLIENTE"));
        factura(diaNumerado(QDate(2024, 4, static_cast<int>(i) + 1)), f);
    }
    ASSERT_EQ(generar(QStringLiteral("01/04/2024"), QStringLiteral("30/04/2024")), R::Terminado)
        << avisos_.textos().join('\n').toStdString();
    for (std::size_t i = 0; i < casos.size(); ++i) {
        SCOPED_TRACE(casos[i].nombre);
        QStringList esperadas = casos[i].esperadas;
        esperadas.replaceInStrings(QStringLiteral("%1"), QStringLiteral("7000%1").arg(i));
        EXPECT_EQ(lineas(QStringLiteral("202404%1").arg(i + 1, 2, 10, QLatin1Char('0'))),
                  esperadas);
        EXPECT_NEAR(comprobantes_[i].debitos, comprobantes_[i].creditos, 0.005);
        EXPECT_EQ(comprobantes_[i].lineas, esperadas.size());
    }
    esperarDebitosIgualACreditos();
}

TEST_F(ContabilizacionTest, VariosClientesYVehiculoSinDuenoEnUnDia) {
    const qlonglong v = diaNumerado(QDate(2024, 3, 1));
    const auto sinDueno =
        conexion()
            .primera(QStringLiteral("INSERT INTO VEHICULO (PLACA, TIPVEHID, MARCAID) SELECT "
                                    "'SIN001', MIN(TIPVEHID), (SELECT MIN(MARCAID) FROM MARCA) "
                                    "FROM TIPOVEHI RETURNING VEHID"))
            ->valor(0);
    factura(v, diaria(sinDueno, 2000, 1680.67, 319.33));
    factura(v, diaria({}, 1190, 1000, 190)); // the fixture's vehicle: the final consumer's
    const auto juan = vehiculoDe(QStringLiteral("1090111"), QStringLiteral("JUAN"));
    factura(v, diaria(juan, 1190, 1000, 190));
    factura(v, diaria(juan, 1000, 1000, 190, 190)); // 190 discount

    ASSERT_EQ(generar(QStringLiteral("01/03/2024"), QStringLiteral("01/03/2024")), R::Terminado);
    EXPECT_EQ(lineas(QStringLiteral("20240301")),
              QStringList({"1 D 222222222222 3190.00", "2 C 222222222222 2680.67",
                           "4 C 222222222222 509.33", "3 C 222222222222 0.00",
                           "1 D 1090111 2190.00", "2 C 1090111 2000.00", "4 C 1090111 380.00",
                           "3 C 1090111 0.00", "5 D 1090111 190.00"}));
    esperarDebitosIgualACreditos();
}

TEST_F(ContabilizacionTest, ErroresDeDatosOConfiguracionNoEscribenNada) {
    factura(diaNumerado(QDate(2024, 3, 1)),
            diaria(vehiculoDe(QStringLiteral("1090111"), QStringLiteral("JUAN")), 119, 100, 19));
    struct Caso {
        const char* nombre;
        QString desde, hasta, prefijo;
        std::pair<const char*, const char*> ajuste; // a setting changed for the case
        R resultado;
        QString mensaje;
    };
    const QString ruta = this->ruta(QStringLiteral("contable.fdb"));
    const std::vector<Caso> casos = {
        {"fechas vacías",
         "  /  /    ",
         "  /  /    ",
         kPrefijo,
         {},
         R::FechaInvalida,
         "Fecha NO válida"},
        {"fecha final antes",
         "02/03/2024",
         "01/03/2024",
         kPrefijo,
         {},
         R::FechaInvalida,
         "Fecha NO válida"},
        {"sin prefijo",
         "01/03/2024",
         "01/03/2024",
         " ",
         {},
         R::PrefijoVacio,
         "Prefijo debe ser Diligenciado"},
        {"sin ventas",
         "01/02/2024",
         "29/02/2024",
         kPrefijo,
         {},
         R::SinDias,
         "No existen ventas entre las fechas dadas"},
        {"sin ruta",
         "01/03/2024",
         "01/03/2024",
         kPrefijo,
         {"GPRutaCont", ""},
         R::Configuracion,
         " Debe Configurar la ruta de la base de datos en Archivo > Configuración > Generales > "
         "Integración "},
        {"base inexistente",
         "01/03/2024",
         "01/03/2024",
         kPrefijo,
         {"GPRutaCont", "/no/existe.fdb"},
         R::Configuracion,
         // followed by the engine's own text
         "Imposible conectar con la base de datos : /no/existe.fdb\n\nMotivo: "},
        {"sin cuenta de caja",
         "01/03/2024",
         "01/03/2024",
         kPrefijo,
         {"GPCtaCaja", "11"},
         R::Configuracion,
         " No existe cuenta de caja 11 En la Base de Datos Contable"},
        {"sin cuenta de IVA",
         "01/03/2024",
         "01/03/2024",
         kPrefijo,
         {"GPCtaIVa", "240899"},
         R::Configuracion,
         " No existe cuenta de IVA 240899 En la Base de Datos Contable"},
        {"sin cuenta de ajuste",
         "01/03/2024",
         "01/03/2024",
         kPrefijo,
         {"GPCtaAjustePeso", ""},
         R::Configuracion,
         " No existe cuenta de Ajuste al Peso  En la Base de Datos Contable"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        avisos_.mensajes.clear();
        const QString clave = QString::fromLatin1(c.ajuste.first);
        const QString antes =
            clave.isEmpty() ? QString() : est::pruebas::leerAjuste(global().ajustes(), clave);
        if (!clave.isEmpty()) {
            est::pruebas::grabarAjuste(global().ajustes(), clave,
                                       QString::fromUtf8(c.ajuste.second));
        }
        ContabilizacionVentas cont(global(), loginDePrueba);
        EXPECT_EQ(cont.Generar(c.desde, c.hasta, c.prefijo), c.resultado);
        const QString& mensaje = c.mensaje;
        if (mensaje.endsWith(QStringLiteral("Motivo: "))) {
            ASSERT_EQ(avisos_.textos().size(), 1);
            EXPECT_TRUE(avisos_.ultimo().startsWith(mensaje)) << avisos_.ultimo().toStdString();
            EXPECT_GT(avisos_.ultimo().size(), mensaje.size());
        } else {
            EXPECT_EQ(avisos_.textos(), QStringList{mensaje});
        }
        if (!clave.isEmpty()) {
            est::pruebas::grabarAjuste(global().ajustes(), clave, antes);
        }
        EXPECT_EQ(contar("MOVI") + contar("DEMOVI"), 0);
        EXPECT_EQ(contar("TERCEROS"), 1); // the company only
    }
    EXPECT_EQ(ruta, global().ajustes().LeerVarios(Ajuste::RutaContabilidad));

    // A database that is not the suite's: the engine's own text, and no exception escapes.
    avisos_.mensajes.clear();
    global().ajustes().GrabarVarios(Ajuste::RutaContabilidad, rutaBase_);
    ContabilizacionVentas cont(global(), loginDePrueba);
    EXPECT_EQ(cont.Generar(QStringLiteral("01/03/2024"), QStringLiteral("01/03/2024"), kPrefijo),
              R::ErrorBaseDatos);
    EXPECT_TRUE(avisos_.ultimo().contains(QStringLiteral("PLANCUENTAS")))
        << avisos_.ultimo().toStdString();
}

TEST_F(ContabilizacionTest, UnaInsercionFallidaDeshaceTodaLaCorrida) {
    const auto juan = vehiculoDe(QStringLiteral("1090111"), QStringLiteral("JUAN"));
    for (int d : {1, 2, 3}) {
        factura(diaNumerado(QDate(2024, 3, d)), diaria(juan, 119, 100, 19));
    }
    contable_->ejecutar(QStringLiteral("CREATE EXCEPTION RECHAZO 'rechazado por la prueba'"));
    struct Caso {
        const char* nombre;
        const char* disparador;
        const char* mensaje;
    };
    const Caso casos[] = {
        {"encabezado del segundo día",
         "CREATE TRIGGER FALLA FOR MOVI BEFORE INSERT AS BEGIN IF (NEW.NUMERO = '20240302') THEN "
         "EXCEPTION RECHAZO; END",
         " Error al Insertar el comprobante CC0020240302 "},
        {"IVA del segundo día",
         "CREATE TRIGGER FALLA FOR DEMOVI BEFORE INSERT AS BEGIN IF (NEW.PUCID = 4 AND NEW.MOVID = "
         "(SELECT MOVID FROM MOVI WHERE NUMERO = '20240302')) THEN EXCEPTION RECHAZO; END",
         " Error al Insertar el Asiento de IVA comprobante CC0020240302 "},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        avisos_.mensajes.clear();
        contable_->ejecutar(QString::fromLatin1(c.disparador));
        EXPECT_EQ(generar(QStringLiteral("01/03/2024"), QStringLiteral("03/03/2024")),
                  R::ErrorInsercion);
        EXPECT_EQ(avisos_.mensajes.size(), 1);
        EXPECT_EQ(avisos_.mensajes.value(0).tipo, QStringLiteral("error"));
        EXPECT_TRUE(avisos_.ultimo().startsWith(QString::fromUtf8(c.mensaje)))
            << avisos_.ultimo().toStdString();
        EXPECT_TRUE(avisos_.ultimo().contains(QStringLiteral("rechazado por la prueba")));
        EXPECT_TRUE(avisos_.ultimo().endsWith(QStringLiteral(" \n\r")));
        EXPECT_EQ(contar("MOVI") + contar("DEMOVI"), 0);
        EXPECT_EQ(contar("TERCEROS"), 1);
        EXPECT_TRUE(comprobantes_.empty());
        contable_->ejecutar(QStringLiteral("DROP TRIGGER FALLA"));
    }
    EXPECT_FALSE(conexion().primera(QStringLiteral("SELECT 1 FROM LOGAUDI WHERE DOCUMENTO "
                                                   "STARTING WITH 'Generar a Contabilidad'")));
}

TEST_F(ContabilizacionTest, UnDiaYaContabilizadoRechazaLaCorridaSinEscribir) {
    const auto juan = vehiculoDe(QStringLiteral("1090111"), QStringLiteral("JUAN"));
    for (int d : {1, 2, 3}) {
        factura(diaNumerado(QDate(2024, 3, d)), diaria(juan, 119, 100, 19));
    }
    ASSERT_EQ(generar(QStringLiteral("01/03/2024"), QStringLiteral("02/03/2024")), R::Terminado);
    const int movi = contar("MOVI"), demovi = contar("DEMOVI"), terceros = contar("TERCEROS");

    for (const auto& [desde, hasta] :
         {std::pair{"01/03/2024", "02/03/2024"}, std::pair{"02/03/2024", "03/03/2024"}}) {
        SCOPED_TRACE(desde);
        avisos_.mensajes.clear();
        EXPECT_EQ(generar(QString::fromLatin1(desde), QString::fromLatin1(hasta)),
                  R::YaContabilizado);
        EXPECT_TRUE(avisos_.ultimo().contains(
            QStringLiteral("Ya fue generado a Contabilidad el Dia 02/03/2024 (comprobante CC00 "
                           "20240302)")))
            << avisos_.ultimo().toStdString();
        EXPECT_EQ(contar("MOVI"), movi); // day 3 was not written either
        EXPECT_EQ(contar("DEMOVI"), demovi);
        EXPECT_EQ(contar("TERCEROS"), terceros);
    }
    // Another prefix is another series of vouchers.
    ContabilizacionVentas otra(global(), loginDePrueba);
    EXPECT_EQ(otra.Generar(QStringLiteral("01/03/2024"), QStringLiteral("01/03/2024"),
                           QStringLiteral("01")),
              R::Terminado);
}

TEST_F(ContabilizacionTest, CancelarAntesDeConfirmarNoDejaNada) {
    const auto juan = vehiculoDe(QStringLiteral("1090111"), QStringLiteral("JUAN"));
    for (int d : {1, 2, 3}) {
        factura(diaNumerado(QDate(2024, 3, d)), diaria(juan, 119, 100, 19));
    }
    for (int cancelarEn : {2, 4}) { // in the middle; after the last day, before the commit
        SCOPED_TRACE(cancelarEn);
        QStringList vistos;
        int llamadas = 0;
        const auto r =
            generar(QStringLiteral("01/03/2024"), QStringLiteral("03/03/2024"),
                    [&](int dia, int total, const QDate& fecha) {
                        vistos << QStringLiteral("%1/%2 %3").arg(dia).arg(total).arg(fecha.day());
                        return ++llamadas < cancelarEn;
                    });
        EXPECT_EQ(r, R::Cancelado);
        EXPECT_EQ(vistos.first(), QStringLiteral("1/3 1"));
        EXPECT_EQ(vistos.size(), cancelarEn);
        EXPECT_EQ(contar("MOVI") + contar("DEMOVI"), 0);
        EXPECT_EQ(contar("TERCEROS"), 1);
    }
}

// A second terminal posts the same range while the first one is writing its vouchers: it waits
// at most the lock time-out for the first one's turn and is told in Spanish that another
// terminal is posting, writing nothing; the first one's run stands alone. Once that one is done,
// a new run meets the days already posted.
TEST_F(ContabilizacionTest, DosTerminalesNoContabilizanElMismoRango) {
    diaNumerado(QDate(2024, 3, 1));
    AvisosGrabados avisosOtra;
    TGlobalPar otra(otraConexion(), avisosOtra, reloj_);
    otra.conexion().fijarEsperaBloqueo(1);
    std::optional<R> segunda;
    const auto primera = generar(
        QStringLiteral("01/03/2024"), QStringLiteral("01/03/2024"), [&](int, int, const QDate&) {
            if (!segunda) {
                segunda = ContabilizacionVentas(otra, loginDePrueba)
                              .Generar(QStringLiteral("01/03/2024"), QStringLiteral("01/03/2024"),
                                       kPrefijo);
            }
            return true;
        });
    EXPECT_EQ(primera, R::Terminado) << avisos_.textos().join('|').toStdString();
    EXPECT_EQ(segunda, R::EnOtraTerminal) << avisosOtra.textos().join('|').toStdString();
    EXPECT_TRUE(avisosOtra.ultimo().startsWith(QStringLiteral("Otra terminal está generando")));
    EXPECT_EQ(contar("MOVI"), 1);

    EXPECT_EQ(ContabilizacionVentas(otra, loginDePrueba)
                  .Generar(QStringLiteral("01/03/2024"), QStringLiteral("01/03/2024"), kPrefijo),
              R::YaContabilizado);
    EXPECT_EQ(contar("MOVI"), 1);
}

TEST(ContabilizacionServidorTest, BaseContableEnElServidorDeLaInstalacion) {
    const QString servidorFb = qEnvironmentVariable("ESTACIONADERO_SERVIDOR_FB");
    auto propia = BaseEnServidor::crear(QStringLiteral("ventas"));
    if (!propia) {
        GTEST_SKIP() << "ESTACIONADERO_SERVIDOR_FB no está definido";
    }
    const QString servidor = servidorFb.section(':', 0, 0);
    const QString rutaContable =
        servidorFb.section(':', 1) +
        QStringLiteral("/contable-%1.fdb").arg(QCoreApplication::applicationPid());
    auto contable = crearBaseContable(loginDePrueba(servidor + ':' + rutaContable));
    AvisosGrabados avisos;
    RelojFijo reloj(QDateTime(QDate(2024, 3, 15), QTime(9, 0)));
    {
        TGlobalPar global(db::Conexion::abrir(loginDePrueba(propia->ruta())), avisos, reloj);
        auto& c = global.conexion();
        c.ejecutar(QStringLiteral("INSERT INTO VENTAS (NROCOMPRA, FECHAVEN, CERRADO) VALUES "
                                  "('ES20240301', '03/01/2024', 'S')"));
        global.ajustes().GrabarVarios(Ajuste::ServidorContabilidad, servidor);
        global.ajustes().GrabarVarios(Ajuste::RutaContabilidad, rutaContable);
        for (const CuentaDePrueba& cuenta : kCuentasDePrueba) {
            est::pruebas::grabarAjuste(global.ajustes(), QString::fromLatin1(cuenta.clave),
                                       QString::fromLatin1(cuenta.codigo));
        }
        ContabilizacionVentas cont(global, loginDePrueba);
        EXPECT_EQ(
            cont.Generar(QStringLiteral("01/03/2024"), QStringLiteral("01/03/2024"), kPrefijo),
            ContabilizacionVentas::Resultado::Terminado)
            << avisos.textos().join('\n').toStdString();
    }
    EXPECT_EQ(contable->primera(QStringLiteral("SELECT NUMERO FROM MOVI"))->texto(0),
              QStringLiteral("20240301"));
    contable->eliminarBase();
}

} // namespace
} // namespace est::pruebas
