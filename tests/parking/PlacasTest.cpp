#include "BaseDePrueba.h"

#include "parking/Facturacion.h"
#include "parking/Placas.h"

using namespace est;

TEST(Placas, FormasColombianas) {
    const std::pair<const char*, FormaPlaca> casos[] = {
        {"ABC123", FormaPlaca::Automovil},
        {"abc-123", FormaPlaca::Automovil}, // typed in lower case, with the printed hyphen
        {"ABC 123", FormaPlaca::Automovil},
        {"ABC12D", FormaPlaca::Motocicleta},
        {"ABC12", FormaPlaca::MotocicletaAntigua},
        {"123ABC", FormaPlaca::Motocarro},
        {"R12345", FormaPlaca::Remolque},
        {"S12345", FormaPlaca::Semirremolque},
        {"CD1234", FormaPlaca::Diplomatica},
        {"OI0042", FormaPlaca::Diplomatica},
        {"AB1234", FormaPlaca::Desconocida}, // two letters: not a diplomatic series
        {"ABCD12", FormaPlaca::Desconocida},
        {"ABC1234", FormaPlaca::Desconocida},
        {"R1234", FormaPlaca::Desconocida},
        {"T1234", FormaPlaca::CargaEspecial},
        {"t-0042", FormaPlaca::CargaEspecial},
        {"T12345", FormaPlaca::Desconocida},
        {"T123", FormaPlaca::Desconocida},
        {"AB12C3", FormaPlaca::Desconocida},
        {"MC029554", FormaPlaca::Maquinaria},
        {"mc-012345", FormaPlaca::Maquinaria},
        {"MC12345", FormaPlaca::Desconocida},   // five digits
        {"MC1234567", FormaPlaca::Desconocida}, // seven digits: longer than any plate
        {"MX012345", FormaPlaca::Desconocida},  // no such series
        {"", FormaPlaca::Desconocida},
    };
    for (const auto& [placa, forma] : casos) {
        SCOPED_TRACE(placa);
        EXPECT_EQ(formaPlaca(QString::fromUtf8(placa)), forma);
    }
    EXPECT_EQ(nombreFormaPlaca(FormaPlaca::Motocicleta), QStringLiteral("motocicleta"));
    EXPECT_EQ(nombreFormaPlaca(FormaPlaca::Maquinaria),
              QStringLiteral("maquinaria de construcción"));
    EXPECT_TRUE(nombreFormaPlaca(FormaPlaca::Desconocida).isEmpty());
}

TEST(Placas, ParecidasPorUnCaracterConfundibleOUnCambioDeVecinos) {
    struct Caso {
        const char* escrita;
        const char* otra;
        bool parecida;
    };
    const Caso casos[] = {
        {"ABC128", "A8C128", true},  // B read as 8
        {"A8C128", "ABC128", true},  // and back
        {"OBC123", "0BC123", true},  // O/0
        {"IBC123", "1BC123", true},  // I/1
        {"SBC123", "5BC123", true},  // S/5
        {"ZBC123", "2BC123", true},  // Z/2
        {"GBC123", "6BC123", true},  // G/6
        {"ABC123", "ACB123", true},  // neighbours swapped
        {"ABC123", "ABC132", true},  // neighbours swapped at the end
        {"ABC123", "ABC123", false}, // the same plate is no twin
        {"ABC123", "ABC124", false}, // 3 and 4 are not look-alikes
        {"ABC123", "CBA123", false}, // a swap of non-neighbours
        {"ABC123", "A8C1Z3", false}, // two characters changed
        {"ABC123", "ABC1234", false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.escrita) + " / " + c.otra);
        EXPECT_EQ(sonParecidas(QString::fromUtf8(c.escrita), QString::fromUtf8(c.otra)),
                  c.parecida);
    }
    // Look-alike positions first, then swaps, none repeated: "OO1" swapping the two O's gives
    // the plate itself and is left out.
    EXPECT_EQ(placasParecidas(QStringLiteral("OO1")),
              (QStringList{QStringLiteral("0O1"), QStringLiteral("O01"), QStringLiteral("OOI"),
                           QStringLiteral("O1O")}));
}

namespace {

class PlacasDentroTest : public pruebas::BaseDePrueba {
protected:
    void SetUp() override {
        BaseDePrueba::SetUp();
        conexion().ejecutar(QStringLiteral("INSERT INTO TIPOVEHI (CODTIPO, DESCRIP, TARIFA, "
                                           "TIPOFACT) VALUES ('01', 'CARRO', 2000, 'Horas')"));
        for (const char* placa : {"A8C123", "ACB123", "XYZ987"}) {
            vehiculo(QString::fromLatin1(placa));
        }
        conexion().ejecutar(
            QStringLiteral("INSERT INTO CAJERO (CODIGO, NOMBRE) VALUES ('01', 'ANA')"));
        global().sesion().CajeroActual =
            conexion().primera(QStringLiteral("SELECT CAJEROID FROM CAJERO"))->texto(0);
    }
    void vehiculo(const QString& placa) {
        conexion().ejecutar(QStringLiteral("INSERT INTO VEHICULO (PLACA, TIPVEHID, MARCAID) "
                                           "SELECT ?, MIN(TIPVEHID), (SELECT MIN(MARCAID) FROM "
                                           "MARCA) FROM TIPOVEHI"),
                            {placa});
    }
    void entrar(const QString& placa) {
        Facturacion f(global());
        f.RegistrarEntrada(f.BuscarPlaca(placa).vehiculo->vehid, false);
    }
};

} // namespace

TEST_F(PlacasDentroTest, SoloLasParecidasQueEstanDentro) {
    entrar(QStringLiteral("A8C123"));
    entrar(QStringLiteral("XYZ987"));
    // ACB123 is a twin of ABC123 too, but it is outside; XYZ987 is inside but no twin.
    EXPECT_EQ(parecidasDentro(conexion(), QStringLiteral("ABC123")),
              QStringList{QStringLiteral("A8C123")});
    EXPECT_TRUE(parecidasDentro(conexion(), QStringLiteral("A8C123")).isEmpty());
    entrar(QStringLiteral("ACB123"));
    EXPECT_EQ(parecidasDentro(conexion(), QStringLiteral("ABC123")),
              (QStringList{QStringLiteral("A8C123"), QStringLiteral("ACB123")}));
}

TEST_F(PlacasDentroTest, LasPreguntasSoloConSuParametro) {
    entrar(QStringLiteral("A8C123"));
    RevisionPlacas revision(global());
    // Both checks off (the default): no question at all.
    EXPECT_FALSE(revision.parecidaElegida(QStringLiteral("ABC123")));
    EXPECT_TRUE(revision.aceptaForma(QStringLiteral("VEN-12AB")));
    EXPECT_TRUE(avisos_.mensajes.isEmpty());

    global().ajustes().GrabarVarios(Ajuste::BuscaPlacaParecida, QStringLiteral("S"));
    global().ajustes().GrabarVarios(Ajuste::ConfirmaPlacaRara, QStringLiteral("S"));
    avisos_.respuestas.append({false, true});
    EXPECT_FALSE(revision.parecidaElegida(QStringLiteral("ABC123"))); // "No": not that one
    EXPECT_EQ(revision.parecidaElegida(QStringLiteral("ABC123")), QStringLiteral("A8C123"));
    ASSERT_EQ(avisos_.mensajes.size(), 2);
    EXPECT_TRUE(avisos_.mensajes[0].texto.contains(QStringLiteral("A8C123")));

    avisos_.mensajes.clear();
    EXPECT_TRUE(revision.aceptaForma(QStringLiteral("ABC12D"))); // a known shape: no question
    EXPECT_TRUE(avisos_.mensajes.isEmpty());
    avisos_.respuestas.append({false, true});
    EXPECT_FALSE(revision.aceptaForma(QStringLiteral("VEN12AB")));
    EXPECT_TRUE(revision.aceptaForma(QStringLiteral("VEN12AB"))); // a foreign plate, confirmed
    EXPECT_EQ(avisos_.mensajes.size(), 2);
}
