#include "AjustesPorClave.h"
#include "BaseDePrueba.h"
#include "parking/CajonMonedero.h"
#include "parking/Puertos.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>

namespace est::pruebas {
namespace {

QByteArray leer(const QString& ruta) {
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class CajonTest : public BaseDePrueba {
protected:
    void SetUp() override {
        BaseDePrueba::SetUp();
        ASSERT_TRUE(QDir(carpeta_.path()).mkpath(QStringLiteral("usuario")));
        ASSERT_TRUE(QDir(carpeta_.path()).mkpath(QStringLiteral("programa")));
        programa_ = ruta(QStringLiteral("programa"));
        ASSERT_TRUE(QFile::copy(QStringLiteral(ESTACIONADERO_BIN "/ridaze_falso"),
                                programa_ + QStringLiteral("/RIDAZE")));
        global().sesion().RutaTemporal = ruta(QStringLiteral("usuario"));
        global().sesion().AperturaCaja = QStringLiteral("27,112,0,25,250");
        puertoCom_ = ruta(QStringLiteral("com1.bin"));
        puertoLpt_ = ruta(QStringLiteral("lpt1.bin"));
        est::pruebas::grabarAjuste(global().ajustes(), QStringLiteral("GDestinoCOM1"), puertoCom_);
        est::pruebas::grabarAjuste(global().ajustes(), QStringLiteral("GDestinoLPT1"), puertoLpt_);
        global().ajustes().GrabarVarios(Ajuste::PuertoImpresora, QStringLiteral("\\LPT1"));
        puertos_ = std::make_unique<Puertos>(global().ajustes());
        cajon_ = std::make_unique<CajonMonedero>(global(), *puertos_, programa_);
    }
    void TearDown() override {
        qunsetenv("RIDAZE_FALSO");
        BaseDePrueba::TearDown();
    }
    QString usuario(const char* archivo) const {
        return global_->sesion().RutaTemporal + QLatin1Char('/') + QLatin1String(archivo);
    }

    QString programa_, puertoCom_, puertoLpt_;
    std::unique_ptr<Puertos> puertos_;
    std::unique_ptr<CajonMonedero> cajon_;
};

TEST_F(CajonTest, SerieYParaleloIntercambianArchivosConRidaze) {
    const QByteArray comando = "0,0,\"27,112,0,25,250\"\r\n";
    global().sesion().PuertoCaja = 1;
    QFile(usuario("fin.txt")).open(QIODevice::WriteOnly); // left over by an earlier opening
    cajon_->AbrirCajon();
    EXPECT_EQ(leer(usuario("FteRep.txt")), comando);
    EXPECT_EQ(leer(puertoCom_), comando + "|0|\\COM1");

    global().sesion().PuertoCaja = 3;
    cajon_->AbrirCajon();
    EXPECT_EQ(leer(puertoLpt_), comando + "|1|\\LPT1");

    // once the parallel port has been used, the serial opening passes 1 as well
    global().sesion().PuertoCaja = 1;
    cajon_->AbrirCajon();
    EXPECT_EQ(leer(puertoCom_), comando + "|1|\\COM1");
    EXPECT_TRUE(avisos_.mensajes.isEmpty()) << avisos_.textos().join('\n').toStdString();
}

TEST_F(CajonTest, SinPuertoOSinComandoNoSeEjecutaNada) {
    for (const auto& [puerto, apertura] : {std::pair{0, QStringLiteral("27,112")},
                                           std::pair{1, QString()}, std::pair{3, QString()}}) {
        global().sesion().PuertoCaja = puerto;
        global().sesion().AperturaCaja = apertura;
        cajon_->AbrirCajon();
        EXPECT_FALSE(QFile::exists(usuario("FteRep.txt"))) << puerto;
    }
}

TEST_F(CajonTest, UnaEsperaSinFinSeCortaConAviso) {
    global().ajustes().GrabarVarios(Ajuste::EsperaCajon, QStringLiteral("1"));
    global().sesion().PuertoCaja = 2;
    qputenv("RIDAZE_FALSO", "colgar");
    QElapsedTimer reloj;
    reloj.start();
    cajon_->AbrirCajon();
    EXPECT_LT(reloj.elapsed(), 5000);
    EXPECT_EQ(avisos_.ultimo(), QStringLiteral("El programa RIDAZE no terminó en 1 segundos\nNo "
                                               "se abrió el cajón monedero"));
    EXPECT_FALSE(QFile::exists(ruta(QStringLiteral("com2.bin"))));
}

TEST_F(CajonTest, ProgramaAusenteOFteRepOcupadoSeAvisan) {
    QFile::remove(programa_ + QStringLiteral("/RIDAZE"));
    global().sesion().PuertoCaja = 1;
    cajon_->AbrirCajon();
    EXPECT_TRUE(avisos_.ultimo().startsWith(QStringLiteral("No se pudo ejecutar el programa ")));
    EXPECT_FALSE(QFile::exists(puertoCom_));

    // a folder in the way of FteRep.txt cannot be deleted
    QFile::remove(usuario("FteRep.txt"));
    ASSERT_TRUE(QDir().mkpath(usuario("FteRep.txt") + QStringLiteral("/ocupado")));
    EXPECT_FALSE(cajon_->CrearFteRep());
    EXPECT_EQ(avisos_.ultimo(),
              QStringLiteral("No se puede Borrar el Archivo FteRep.txt\nPosiblemente se está "
                             "procesando un Reporte Anterior\nPor Favor espere un momento y "
                             "vuelva a Intentarlo"));
}

} // namespace
} // namespace est::pruebas
