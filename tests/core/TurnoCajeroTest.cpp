#include "BaseDePrueba.h"

#include "core/acceso/TurnoCajero.h"
#include "core/ajustes/Ajustes.h"

#include <QFile>

using namespace est;

namespace {

class TurnoCajeroTest : public pruebas::BaseDePrueba {
protected:
    void SetUp() override {
        BaseDePrueba::SetUp();
        ana_ = conexion()
                   .primera("INSERT INTO CAJERO (CODIGO, NOMBRE) VALUES ('C1', 'ANA') "
                            "RETURNING CAJEROID")
                   ->valor(0)
                   .toLongLong();
        conexion().ejecutar("INSERT INTO CAJERO (CODIGO, NOMBRE) VALUES ('C2', 'LUIS')");
        global().ajustes().GrabarVarios(Ajuste::DiaOperativo, "15/03/2024");
        global().ajustes().GrabarVarios(Ajuste::HorasTurnoCli, "8");
    }
    TurnoCajero turno(const QString& base = QStringLiteral("srv:/datos/est.fdb")) {
        return TurnoCajero(global(), carpeta_.path(), base);
    }
    // Opens C1's shift as a sign-in with the password would leave it.
    void abrirTurnoDeAna() {
        global().sesion().CajeroActual = QString::number(ana_);
        ASSERT_EQ(turno().abrir("c1"), QDateTime(QDate(2024, 3, 15), QTime(22, 5, 9)));
        global().sesion().CajeroActual.clear();
    }
    // The shift signs C1 in; the session is left as it was found otherwise.
    bool firmaAna() {
        global().sesion().CajeroActual.clear();
        return turno().firmar("C1") && global().sesion().CajeroActual == QString::number(ana_);
    }
    qlonglong ana_ = 0;
};

TEST_F(TurnoCajeroTest, ElTurnoFirmaSinClaveYSuArchivoEsPrivado) {
    abrirTurnoDeAna();
    QFile archivo(turno().archivo("C1"));
    const auto otros = QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther;
    EXPECT_EQ(archivo.permissions() & otros, QFile::Permissions());
    ASSERT_TRUE(archivo.open(QIODevice::ReadOnly));
    const QByteArray texto = archivo.readAll();
    archivo.close();
    // The database keeps only the token's hash: what the file holds cannot be read there.
    const QByteArray token = texto.mid(texto.indexOf("TOKEN=") + 6).trimmed();
    EXPECT_EQ(token.size(), 64);
    EXPECT_FALSE(conexion().primera("SELECT 1 FROM TURNOCLI WHERE TOKEN = ?", {QString(token)}));

    EXPECT_TRUE(firmaAna());
    EXPECT_TRUE(avisos_.textos().isEmpty()) << avisos_.ultimo().toStdString();
    reloj_.fijar(QDateTime(QDate(2024, 3, 15), QTime(22, 5, 8)));
    EXPECT_TRUE(firmaAna());

    // Another cashier has no shift: no file, no word, no sign-in.
    global().sesion().CajeroActual.clear();
    EXPECT_FALSE(turno().firmar("C2"));
    EXPECT_TRUE(global().sesion().CajeroActual.isEmpty());
    EXPECT_TRUE(avisos_.textos().isEmpty());
}

// Every way a shift stops serving: refused (with a warning where a file was found), nobody
// signed in.
TEST_F(TurnoCajeroTest, UnTurnoVencidoReemplazadoOAjenoNoFirma) {
    struct Caso {
        const char* nombre;
        std::function<void()> danar;
        const char* cajero = "C1";
        const char* base = "srv:/datos/est.fdb";
        bool avisa = true;
    };
    const std::vector<Caso> casos = {
        {"pasadas las horas del turno",
         [&] { reloj_.fijar(QDateTime(QDate(2024, 3, 15), QTime(22, 5, 9))); }},
        {"cerrado el día",
         [&] { global().ajustes().GrabarVarios(Ajuste::DiaOperativo, "16/03/2024"); }},
        {"otro turno del mismo cajero en otra terminal",
         [&] {
             QTemporaryDir otra;
             global().sesion().CajeroActual = QString::number(ana_);
             EXPECT_TRUE(TurnoCajero(global(), otra.path(), "srv:/datos/est.fdb").abrir("C1"));
             global().sesion().CajeroActual.clear();
         }},
        {"legible por otros",
         [&] {
             QFile(turno().archivo("C1"))
                 .setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther);
         }},
        {"de otra base de datos", [] {}, "C1", "otro:/datos/est.fdb"},
        {"copiado para otro cajero",
         [&] { QFile::copy(turno().archivo("C1"), turno().archivo("C2")); }, "C2"},
        {"cerrado", [&] { turno().cerrar("c1"); }, "C1", "srv:/datos/est.fdb", false},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        reloj_.fijar(QDateTime(QDate(2024, 3, 15), QTime(14, 5, 9)));
        global().ajustes().GrabarVarios(Ajuste::DiaOperativo, "15/03/2024");
        QFile::remove(turno().archivo("C2"));
        abrirTurnoDeAna();
        caso.danar();
        avisos_.mensajes.clear();
        EXPECT_FALSE(turno(QString::fromUtf8(caso.base)).firmar(QString::fromUtf8(caso.cajero)));
        EXPECT_TRUE(global().sesion().CajeroActual.isEmpty());
        EXPECT_EQ(avisos_.textos().size(), caso.avisa ? 1 : 0);
    }
}

TEST_F(TurnoCajeroTest, SinCajeroFirmadoNoSeAbreTurno) {
    global().sesion().CajeroActual.clear();
    EXPECT_FALSE(turno().abrir("C1"));
    EXPECT_FALSE(QFile::exists(turno().archivo("C1")));
    EXPECT_EQ(avisos_.ultimo(), "Debe iniciar sesión el cajero antes de abrir su turno");
}

} // namespace
