// The counted cash on the command line: "arqueo" with the float and the pieces, from the
// option or from a file, then the closing; and the refusals of what cannot be read.
#include "CliDePrueba.h"

#include <QDate>

using est::pruebas::cli;
using est::pruebas::CliTest;

namespace {

// Cashier C1 collected one invoice of 5,000 on the operating day 15/03/2024.
class ArqueoCli : public CliTest {
protected:
    void SetUp() override {
        CliTest::SetUp();
        c_ = vehiculoYCajero();
        grabarAjustes({{"GPefijoFactVen", "FE"}, {"GDiaOper", "15/03/2024"}, {"GImp", "1"}});
        const QDate dia(2024, 3, 15);
        const auto ventas =
            c_->primera(QStringLiteral("INSERT INTO VENTAS (FECHAVEN, CERRADO) VALUES (?, 'N') "
                                       "RETURNING VENTASID"),
                        {dia})
                ->entero(0);
        const auto vehid =
            c_->primera(QStringLiteral("SELECT MIN(VEHID) FROM VEHICULO"))->entero(0);
        const auto cajero =
            c_->primera(QStringLiteral("SELECT CAJEROID FROM CAJERO WHERE CODIGO = 'C1'"))
                ->entero(0);
        c_->ejecutar(QStringLiteral("INSERT INTO HISTOMOV (VEHID, FECHAINI, HORAINI, FECHAFIN, "
                                    "HORAFIN, CAJEROID, CAJEROSID, VENTASID, CONS, CODPREFIJO, "
                                    "TOTAL, HORAS, SUBTOTALART, IVAART) VALUES (?, ?, '08:00', ?, "
                                    "'10:00', ?, ?, ?, '00001', 'FE', 5000, 2, 2100.84, 399.16)"),
                     {vehid, dia, dia, cajero, cajero, ventas});
    }
    est::pruebas::Salida en(const QStringList& argumentos) {
        return CliTest::en(QStringLiteral("15/03/2024 20:00:00"), argumentos);
    }
    QString impreso() const {
        QFile f(dir_.filePath(QStringLiteral("Impreso.txt")));
        return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()) : QString();
    }
    static QString linea(const char* etiqueta, const char* monto) {
        return QLatin1String(etiqueta) + QLatin1Char(' ') +
               QString::fromLatin1(monto).rightJustified(20);
    }
};

TEST_F(ArqueoCli, CuentaDesdeLaOpcionYDesdeUnArchivoYElCierreLoMuestra) {
    // 100,000 + 5,000 expected; 100,000 + 5,000 + 4 x 200 counted.
    auto r = en({QStringLiteral("arqueo"), QStringLiteral("c1"), QStringLiteral("--base"),
                 QStringLiteral("100000"), QStringLiteral("--contado"),
                 QStringLiteral("50000x2,5000x1,200x4"), QStringLiteral("--clave"),
                 QStringLiteral("CLAVE")});
    ASSERT_EQ(r.codigo, 0) << r.err.toStdString();
    for (const QString& l :
         {linea("Base de Caja    :", "$100,000.00"), linea("Esperado        :", "$105,000.00"),
          linea("Mon     200 x   4", "$800.00"), linea("Contado         :", "$105,800.00"),
          linea("SOBRANTE        :", "$800.00")}) {
        EXPECT_TRUE(impreso().contains(l + QStringLiteral("\r\n"))) << l.toStdString();
    }

    // Counted again from a file: 100,000 + 5,000 + 200 replaces the first count.
    QFile archivo(dir_.filePath(QStringLiteral("conteo.txt")));
    ASSERT_TRUE(archivo.open(QIODevice::WriteOnly));
    archivo.write("# caja 1\n50000x2\n5000x1 ; 200x1\n");
    archivo.close();
    r = en({QStringLiteral("arqueo"), QStringLiteral("C1"), QStringLiteral("--base"),
            QStringLiteral("100.000"), QStringLiteral("--contado-archivo"), archivo.fileName(),
            QStringLiteral("--clave"), QStringLiteral("CLAVE")});
    ASSERT_EQ(r.codigo, 0) << r.err.toStdString();
    EXPECT_TRUE(impreso().contains(linea("SOBRANTE        :", "$200.00")));
    const auto fila = base().primera(QStringLiteral("SELECT COUNT(*), MAX(CONTADO), MAX(M200), "
                                                    "MAX(DIAOPER) FROM ARQUEOCONTADO"));
    EXPECT_EQ(fila->entero(0), 1);
    EXPECT_DOUBLE_EQ(fila->numero(1), 105200);
    EXPECT_EQ(fila->entero(2), 1);
    EXPECT_EQ(fila->valor(3).toDateTime().date(), QDate(2024, 3, 15));

    r = en({QStringLiteral("cierre")});
    ASSERT_EQ(r.codigo, 0) << r.err.toStdString();
    const QString cierre = impreso();
    EXPECT_TRUE(cierre.contains(QStringLiteral("EFECTIVO CONTADO\r\n Cajero  No: C1 ANA\r\n")))
        << cierre.toStdString();
    EXPECT_TRUE(cierre.contains(QStringLiteral("DIFERENCIA DEL DIA\r\n ") +
                                linea("SOBRANTE       :", "$200.00")));
    // The invoice was never touched.
    EXPECT_DOUBLE_EQ(base().primera(QStringLiteral("SELECT TOTAL FROM HISTOMOV"))->numero(0), 5000);
}

// What cannot be read is refused in Spanish with the status of bad usage, before anything is
// stored or printed.
TEST_F(ArqueoCli, RechazaConteosYBasesIlegibles) {
    const struct {
        const char* nombre;
        QStringList opciones;
        QString mensaje;
    } casos[] = {
        {"denominación inexistente",
         {QStringLiteral("--contado"), QStringLiteral("30000x2")},
         QStringLiteral("No hay billete ni moneda de \"30000\" pesos")},
        {"denominación repetida",
         {QStringLiteral("--contado"), QStringLiteral("50000x3,50000x1")},
         QStringLiteral("aparece dos veces")},
        {"sin cantidad",
         {QStringLiteral("--contado"), QStringLiteral("50000")},
         QStringLiteral("Conteo de efectivo no válido: \"50000\"")},
        {"conteo vacío", {QStringLiteral("--contado"), QString()}, QStringLiteral("vacío")},
        {"demasiadas piezas",
         {QStringLiteral("--contado"), QStringLiteral("100x2000000")},
         QStringLiteral("supera 1,000,000 piezas")},
        {"base negativa",
         {QStringLiteral("--base"), QStringLiteral("-5"), QStringLiteral("--contado"),
          QStringLiteral("50000x1")},
         QStringLiteral("la base de caja")},
        {"base que no es un valor",
         {QStringLiteral("--base"), QStringLiteral("cien"), QStringLiteral("--contado"),
          QStringLiteral("50000x1")},
         QStringLiteral("La base de caja no es un valor: cien")},
        {"base con coma de miles",
         {QStringLiteral("--base"), QStringLiteral("100,000"), QStringLiteral("--contado"),
          QStringLiteral("50000x1")},
         QStringLiteral("la coma separa los centavos")},
        {"denominación con punto mal puesto",
         {QStringLiteral("--contado"), QStringLiteral("5.0000x3")},
         QStringLiteral("el punto separa los miles")},
        {"base sin conteo",
         {QStringLiteral("--base"), QStringLiteral("100000")},
         QStringLiteral("indique --contado o --contado-archivo")},
        {"opción y archivo",
         {QStringLiteral("--contado"), QStringLiteral("50000x1"),
          QStringLiteral("--contado-archivo"), QStringLiteral("conteo.txt")},
         QStringLiteral("no con ambos")},
        {"archivo que no existe",
         {QStringLiteral("--contado-archivo"), QStringLiteral("no-existe.txt")},
         QStringLiteral("No se puede leer el archivo del conteo: no-existe.txt")},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        const auto r = en(QStringList{QStringLiteral("arqueo"), QStringLiteral("C1")} + c.opciones);
        EXPECT_EQ(r.codigo, 2) << r.err.toStdString();
        EXPECT_TRUE(r.err.contains(c.mensaje)) << r.err.toStdString();
        EXPECT_EQ(base().primera(QStringLiteral("SELECT COUNT(*) FROM ARQUEOCONTADO"))->entero(0),
                  0);
        EXPECT_TRUE(impreso().isEmpty());
    }
}

// A count is the cashier's word: stored only once the cashier of the count has signed in.
TEST_F(ArqueoCli, ElConteoSeGuardaSoloConLaClaveDelCajero) {
    const struct {
        const char* nombre;
        QStringList firma;
        QString mensaje;
    } casos[] = {
        {"sin contraseña", {}, QStringLiteral("Sin contraseña del cajero")},
        {"contraseña de otro", {QStringLiteral("--clave"), QStringLiteral("OTRA")}, QString()},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        const auto r = en(QStringList{QStringLiteral("arqueo"), QStringLiteral("C1"),
                                      QStringLiteral("--contado"), QStringLiteral("5000x1")} +
                          c.firma);
        EXPECT_EQ(r.codigo, 1) << r.err.toStdString();
        EXPECT_TRUE(r.err.contains(c.mensaje)) << r.err.toStdString();
        EXPECT_EQ(base().primera(QStringLiteral("SELECT COUNT(*) FROM ARQUEOCONTADO"))->entero(0),
                  0);
    }
    // Without a count nothing is stored, so nobody signs in (the printed figures only).
    EXPECT_EQ(en({QStringLiteral("arqueo"), QStringLiteral("C1")}).codigo, 0);
}

// Printing on and a port nobody can write: the receipts are written but not sent. Each command
// says what it did keep and exits 1, never 0; the closing is done and can be reprinted.
TEST_F(ArqueoCli, SinImpresoraNingunReciboDeCajaSaleConExito) {
    base().ejecutar(QStringLiteral("UPDATE VARIOS SET CONTENIDO = '0' WHERE VARIAB = 'GImp'"));
    base().ejecutar(QStringLiteral("DELETE FROM VARIOS WHERE VARIAB = 'GPuertoImp'"));
    base().ejecutar(QStringLiteral("INSERT INTO VARIOS (VARIAB, CONTENIDO) VALUES (?, ?)"),
                    {QStringLiteral("GPuertoImp"), dir_.filePath(QStringLiteral("sin/lp0"))});
    auto r = en({QStringLiteral("arqueo"), QStringLiteral("C1"), QStringLiteral("--contado"),
                 QStringLiteral("5000x1"), QStringLiteral("--clave"), QStringLiteral("CLAVE")});
    EXPECT_EQ(r.codigo, 1);
    EXPECT_TRUE(r.err.contains(QStringLiteral("El conteo quedó guardado"))) << r.err.toStdString();
    EXPECT_EQ(base().primera(QStringLiteral("SELECT COUNT(*) FROM ARQUEOCONTADO"))->entero(0), 1);

    r = en({QStringLiteral("cierre")});
    EXPECT_EQ(r.codigo, 1);
    EXPECT_EQ(r.out.trimmed(), QStringLiteral("15/03/2024"));
    EXPECT_TRUE(r.err.contains(QStringLiteral("imprímalo con reimprimir-cierre 15/03/2024")))
        << r.err.toStdString();
    EXPECT_EQ(base().primera(QStringLiteral("SELECT CERRADO FROM VENTAS"))->texto(0),
              QStringLiteral("S"));
    EXPECT_TRUE(impreso().contains(QStringLiteral("EFECTIVO CONTADO")));

    r = en({QStringLiteral("reimprimir-cierre"), QStringLiteral("15/03/2024")});
    EXPECT_EQ(r.codigo, 1);
    EXPECT_TRUE(r.err.contains(QStringLiteral("No se pudo enviar el recibo a la impresora")))
        << r.err.toStdString();
}

} // namespace
