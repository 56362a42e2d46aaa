#include "AjustesPorClave.h"
#include "BaseDePrueba.h"

#include "cli/Comandos.h"
#include "core/acceso/Claves.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

using namespace est;

namespace {

struct Resultado {
    int codigo;
    QString salida;
    QString mensajes; // what the command told the operator (stderr)
};

// The command line run in this process on the test's database, from its folder (where the
// receipts are written).
class OcupacionCliTest : public pruebas::BaseDePrueba {
protected:
    void SetUp() override {
        BaseDePrueba::SetUp();
        QFile inf(ruta(QStringLiteral("BDESTACIONADERO.inf")));
        ASSERT_TRUE(inf.open(QIODevice::WriteOnly));
        inf.write("RUTABD=" + rutaBase_.toLocal8Bit() + "\n");
        inf.close();
        anterior_ = QDir::currentPath();
        QDir::setCurrent(carpeta_.path());
        conexion().ejecutar(QStringLiteral("INSERT INTO CAJERO (CODIGO, NOMBRE, PASS) VALUES "
                                           "('C1', 'ANA', ?)"),
                            {claves::hash(QStringLiteral("CLAVE"))});
        for (const auto& [clave, valor] :
             {std::pair{"GPefijoFactVen", "FE"}, std::pair{"GDiaOper", "15/03/2024"},
              std::pair{"GImp", "1"}}) {
            pruebas::grabarAjuste(global().ajustes(), QString::fromLatin1(clave),
                                  QString::fromLatin1(valor));
        }
    }
    void TearDown() override {
        QDir::setCurrent(anterior_);
        BaseDePrueba::TearDown();
    }

    Resultado cli(QStringList argumentos) {
        QString salida;
        QTextStream flujo(&salida);
        testing::internal::CaptureStderr();
        const int codigo = est::cli::ejecutar(
            QStringList{QStringLiteral("--instalacion"), carpeta_.path(), QStringLiteral("--ahora"),
                        QStringLiteral("15/03/2024 08:00:00")} +
                argumentos,
            flujo);
        flujo.flush();
        return {codigo, salida, QString::fromStdString(testing::internal::GetCapturedStderr())};
    }
    Resultado tipo(const QString& cupos) {
        return cli({QStringLiteral("tipo-vehiculo"), QStringLiteral("01"),
                    QStringLiteral("--descripcion"), QStringLiteral("carro"),
                    QStringLiteral("--modo"), QStringLiteral("Horas"), QStringLiteral("--tarifa"),
                    QStringLiteral("2000"), QStringLiteral("--cupos"), cupos,
                    QStringLiteral("--clave-admin"), pruebas::kClaveAdmin});
    }
    void vehiculo(const char* placa) {
        conexion().ejecutar(QStringLiteral("INSERT INTO VEHICULO (PLACA, TIPVEHID, MARCAID) "
                                           "SELECT ?, MIN(TIPVEHID), (SELECT MIN(MARCAID) FROM "
                                           "MARCA) FROM TIPOVEHI"),
                            {QString::fromLatin1(placa)});
    }
    Resultado operacion(const char* orden, const char* placa, bool si = false) {
        QStringList args{QLatin1String(orden),       QLatin1String(placa),
                         QStringLiteral("--cajero"), QStringLiteral("C1"),
                         QStringLiteral("--clave"),  QStringLiteral("CLAVE")};
        if (si) {
            args.prepend(QStringLiteral("--si"));
        }
        return cli(args);
    }

    QString anterior_;
};

} // namespace

TEST_F(OcupacionCliTest, CuposYOcupacion) {
    ASSERT_EQ(tipo(QStringLiteral("1")).codigo, 0);
    const auto negativo = tipo(QStringLiteral("-1"));
    EXPECT_EQ(negativo.codigo, 1);
    EXPECT_TRUE(negativo.mensajes.contains(QStringLiteral("Los cupos deben ser un número entero")))
        << negativo.mensajes.toStdString();
    vehiculo("ABC123");
    vehiculo("DEF456");
    ASSERT_EQ(cli({QStringLiteral("var"), QStringLiteral("GRechazaCupoLleno"), QStringLiteral("S")})
                  .codigo,
              0);

    ASSERT_EQ(operacion("entrada", "ABC123").codigo, 0);
    const auto lleno = operacion("entrada", "DEF456");
    EXPECT_EQ(lleno.codigo, 1);
    EXPECT_TRUE(lleno.mensajes.contains(
        QStringLiteral("No hay cupo para CARRO: 1 vehículos dentro de 1 cupos.")))
        << lleno.mensajes.toStdString();

    const auto texto = cli({QStringLiteral("ocupacion")});
    EXPECT_EQ(texto.codigo, 0);
    EXPECT_TRUE(texto.salida.contains(QStringLiteral("01     CARRO")))
        << texto.salida.toStdString();
    const auto json = cli({QStringLiteral("ocupacion"), QStringLiteral("--json")});
    const auto tipos = QJsonDocument::fromJson(json.salida.toUtf8()).array();
    ASSERT_EQ(tipos.size(), 1);
    EXPECT_EQ(tipos[0].toObject().value(QStringLiteral("dentro")).toInt(), 1);
    EXPECT_EQ(tipos[0].toObject().value(QStringLiteral("libres")).toInt(-1), 0);
    EXPECT_EQ(cli({QStringLiteral("ocupacion"), QStringLiteral("sobra")}).codigo, 2);
}

TEST_F(OcupacionCliTest, PlacaParecidaYFormaDesconocida) {
    ASSERT_EQ(tipo(QString()).codigo, 0);
    vehiculo("A8C123");
    vehiculo("ABC123");
    vehiculo("VEN12AB");
    for (const char* clave : {"GBuscaPlacaParecida", "GConfirmaPlacaRara"}) {
        ASSERT_EQ(cli({QStringLiteral("var"), QLatin1String(clave), QStringLiteral("S")}).codigo,
                  0);
    }
    // A8C123 has no Colombian shape (8 is no letter): confirmed with --si.
    ASSERT_EQ(operacion("entrada", "A8C123", true).codigo, 0);
    // ABC123 enters: the operator says it is the A8C123 already inside, so nothing enters.
    const auto gemela = operacion("entrada", "ABC123", true);
    EXPECT_EQ(gemela.codigo, 1);
    EXPECT_TRUE(gemela.mensajes.contains(QStringLiteral("sí la placa A8C123")))
        << gemela.mensajes.toStdString();
    // The exit typed as ABC123 invoices the stay of A8C123.
    const auto salida = operacion("salida", "ABC123", true);
    ASSERT_EQ(salida.codigo, 0) << salida.mensajes.toStdString();
    const auto factura = QJsonDocument::fromJson(salida.salida.toUtf8()).object();
    EXPECT_EQ(factura.value(QStringLiteral("VEHID")).toInteger(),
              conexion()
                  .primera(QStringLiteral("SELECT VEHID FROM VEHICULO WHERE PLACA = 'A8C123'"))
                  ->valor(0)
                  .toLongLong());
    // A foreign plate enters once the operator confirms it.
    const auto extranjera = operacion("entrada", "VEN12AB", true);
    EXPECT_EQ(extranjera.codigo, 0);
    EXPECT_TRUE(extranjera.mensajes.contains(QStringLiteral("no tiene la forma")));
}
