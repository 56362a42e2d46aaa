#include "BaseDePrueba.h"

#include "core/reglas/TDatosPar.h"
#include "parking/EntradaRechazada.h"
#include "parking/Facturacion.h"
#include "parking/Ocupacion.h"

#include <QJsonDocument>
#include <map>
#include <tuple>

using namespace est;

namespace {

// Cars (2 spaces), motorcycles (no capacity) and bicycles (1 space); vehicles C0..C3 are cars,
// M0 a motorcycle, B0 and B1 bicycles.
class OcupacionTest : public pruebas::BaseDePrueba {
protected:
    void SetUp() override {
        BaseDePrueba::SetUp();
        for (const auto& [codigo, descripcion, cupos] :
             {std::tuple{"01", "CARRO", QVariant(2)}, std::tuple{"02", "MOTO", QVariant()},
              std::tuple{"03", "BICICLETA", QVariant(1)}}) {
            conexion().ejecutar(
                QStringLiteral("INSERT INTO TIPOVEHI (CODTIPO, DESCRIP, TARIFA, "
                               "TIPOFACT, CUPOS) VALUES (?, ?, 1000, 'Horas', ?)"),
                {QString::fromLatin1(codigo), QString::fromLatin1(descripcion), cupos});
        }
        for (const auto& [placa, tipo] :
             {std::pair{"C0", "01"}, std::pair{"C1", "01"}, std::pair{"C2", "01"},
              std::pair{"C3", "01"}, std::pair{"M0", "02"}, std::pair{"B0", "03"},
              std::pair{"B1", "03"}}) {
            conexion().ejecutar(
                QStringLiteral("INSERT INTO VEHICULO (PLACA, TIPVEHID, MARCAID) SELECT ?, "
                               "TIPVEHID, (SELECT MIN(MARCAID) FROM MARCA) FROM TIPOVEHI "
                               "WHERE CODTIPO = ?"),
                {QString::fromLatin1(placa), QString::fromLatin1(tipo)});
        }
        conexion().ejecutar(
            QStringLiteral("INSERT INTO CAJERO (CODIGO, NOMBRE) VALUES ('01', 'ANA')"));
        global().sesion().CajeroActual =
            conexion().primera(QStringLiteral("SELECT CAJEROID FROM CAJERO"))->texto(0);
    }

    void entrar(const char* placa) {
        Facturacion f(global());
        f.RegistrarEntrada(f.BuscarPlaca(QString::fromLatin1(placa)).vehiculo->vehid, false);
    }

    // code -> (inside, free) as the occupancy reads them
    std::map<QString, std::pair<int, int>> leer() {
        std::map<QString, std::pair<int, int>> r;
        for (const auto& o : leerOcupacion(conexion())) {
            r[o.codigo] = {o.ocupados, o.libres()};
        }
        return r;
    }

    qlonglong dentro() {
        return conexion()
            .primera(QStringLiteral("SELECT COUNT(*) FROM MOVIMIENTO"))
            ->valor(0)
            .toLongLong();
    }
};

using Cuenta = std::map<QString, std::pair<int, int>>;

} // namespace

TEST_F(OcupacionTest, SeLeeDeLasEstadiasDentro) {
    EXPECT_EQ(leer(), (Cuenta{{"01", {0, 2}}, {"02", {0, 0}}, {"03", {0, 1}}}));
    entrar("C0");
    entrar("M0");
    entrar("B0");
    EXPECT_EQ(leer(), (Cuenta{{"01", {1, 1}}, {"02", {1, 0}}, {"03", {1, 0}}}));
    // A stay invoiced (its row of MOVIMIENTO gone) frees its space at once.
    conexion().ejecutar(QStringLiteral("DELETE FROM MOVIMIENTO WHERE VEHID = (SELECT VEHID FROM "
                                       "VEHICULO WHERE PLACA = 'C0')"));
    EXPECT_EQ(leer().at(QStringLiteral("01")), std::pair(0, 2));
}

TEST_F(OcupacionTest, TipoLlenoAvisaPeroRegistraSinElParametro) {
    entrar("C0");
    entrar("C1");
    EXPECT_TRUE(avisos_.mensajes.isEmpty());
    entrar("C2"); // the third car of 2 spaces: registered, with the count after it
    EXPECT_EQ(dentro(), 3);
    EXPECT_EQ(avisos_.ultimo(), QStringLiteral("Cupo lleno para CARRO: 3 vehículos dentro de 2 "
                                               "cupos."));
    // More cars than spaces: free stays at 0, never below.
    EXPECT_EQ(leer().at(QStringLiteral("01")), std::pair(3, 0));
    // A type without capacity never warns.
    avisos_.mensajes.clear();
    entrar("M0");
    EXPECT_TRUE(avisos_.mensajes.isEmpty());
}

TEST_F(OcupacionTest, TipoLlenoRechazadoConElParametroSinEscribirNada) {
    global().ajustes().GrabarVarios(Ajuste::RechazaCupoLleno, QStringLiteral("S"));
    entrar("B0");
    try {
        entrar("B1");
        FAIL() << "la entrada de un tipo lleno debía rechazarse";
    } catch (const EntradaRechazada& e) {
        EXPECT_EQ(e.texto(),
                  QStringLiteral("No hay cupo para BICICLETA: 1 vehículos dentro de 1 cupos."));
    }
    EXPECT_EQ(dentro(), 1);
    // Another type still enters; the lock row of the full type was made by the first entry.
    entrar("C0");
    EXPECT_EQ(dentro(), 2);
    EXPECT_EQ(
        conexion().primera(QStringLiteral("SELECT COUNT(*) FROM CUPOTIPO"))->valor(0).toLongLong(),
        2);
}

TEST_F(OcupacionTest, TextoYJsonDeLaOcupacion) {
    entrar("C0");
    entrar("M0");
    const auto tipos = leerOcupacion(conexion());
    EXPECT_EQ(tablaOcupacion(tipos),
              QStringLiteral("CODIGO DESCRIPCION           CUPOS DENTRO LIBRES\n"
                             "01     CARRO                     2      1      1\n"
                             "02     MOTO                      -      1      -\n"
                             "03     BICICLETA                 1      0      1\n"));
    EXPECT_EQ(QJsonDocument(jsonOcupacion(tipos)).toJson(QJsonDocument::Compact),
              QByteArray(R"([{"codigo":"01","cupos":2,"dentro":1,"descripcion":"CARRO",)"
                         R"("libres":1},{"codigo":"02","cupos":null,"dentro":1,)"
                         R"("descripcion":"MOTO","libres":null},{"codigo":"03","cupos":1,)"
                         R"("dentro":0,"descripcion":"BICICLETA","libres":1}])"));
}

TEST_F(OcupacionTest, LosCuposDelTipoSonUnEnteroNoNegativo) {
    TDatosPar datos(global(), ruta(QStringLiteral("llave")));
    auto& tabla = datos.TTipoVehi;
    const std::pair<QVariant, bool> casos[] = {
        {QVariant(QStringLiteral("40")), true},
        {QVariant(), true},
        {QVariant(QStringLiteral("0")), true},
        {QVariant(QStringLiteral("-1")), false},
        {QVariant(2.5), false},
        {QVariant(QStringLiteral("X")), false},
    };
    for (const auto& [valor, valido] : casos) {
        SCOPED_TRACE(valor.toString().toStdString());
        Registro original = tabla.registroDe(
            *conexion().primera(QStringLiteral("SELECT * FROM TIPOVEHI WHERE CODTIPO = '01'")));
        tabla.antesDeEditar(original);
        Registro r = original;
        r.fijar(QStringLiteral("CUPOS"), valor);
        EXPECT_EQ(tabla.grabar(r, original).grabado(), valido);
    }
    EXPECT_EQ(leer().at(QStringLiteral("01")), std::pair(0, 0)); // 0: no limit, none free
}
