#include "parking/ImpresionTexto.h"
#include "AjustesPorClave.h"
#include "BaseDePrueba.h"
#include "EstadiaDePrueba.h"
#include "core/db/Texto1252.h"
#include "parking/ImpresionRaw.h"
#include "parking/Puertos.h"
#include "parking/RecibosTexto.h"

#include <QFile>
#include <QFileInfo>

namespace est::pruebas {
namespace {

QByteArray leer(const QString& ruta) {
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The fixed feed and cut that close every receipt: seven empty lines, CR LF LF LF, ESC i.
const QString kCierre = QStringLiteral(" \r\n \r\n \r\n \r\n \r\n \r\n \r\n \r\n\n\n\x1bi");

QString columna(const QString& s) {
    return QString(23 - s.size(), QLatin1Char(' ')) + s;
}

class ImpresionTextoTest : public BaseDePrueba {
protected:
    void SetUp() override {
        BaseDePrueba::SetUp();
        puertos_ = std::make_unique<Puertos>(global().ajustes());
        impresion_ = std::make_unique<ImpresionTexto>(global(), *puertos_, carpeta_.path());
        puerto_ = ruta(QStringLiteral("puerto.bin"));
        global().ajustes().GrabarVarios(Ajuste::PuertoImpresora, puerto_);
        global().ajustes().GrabarVarios(Ajuste::EnviaImpreso, QStringLiteral("0"));
    }
    void empresa() {
        global().ajustes().GrabarVarios(Ajuste::Empresa, QStringLiteral("PARQUEADERO EL CENTRO"));
        global().ajustes().GrabarVarios(Ajuste::Nit, QStringLiteral("900123456"));
        global().ajustes().GrabarVarios(Ajuste::DigitoVerificacion, QStringLiteral("7"));
        global().ajustes().GrabarVarios(Ajuste::PieUno, QStringLiteral("Gracias por su visita"));
    }

    std::unique_ptr<Puertos> puertos_;
    std::unique_ptr<ImpresionTexto> impresion_;
    QString puerto_;
};

TEST_F(ImpresionTextoTest, SinEncabezadoElReciboEmpiezaConUnaLineaDeUnEspacio) {
    impresion_->EncabezadoTique();
    impresion_->linea(QStringLiteral("cuerpo"));
    impresion_->PieTique();
    EXPECT_EQ(leer(impresion_->rutaImpreso()),
              db::aWindows1252(QStringLiteral(" cuerpo\r\n") + kCierre));
}

TEST_F(ImpresionTextoTest, LaResolucionSeParteEn39YElRestoSoloEnRegimenUno) {
    const QString resolucion = QString(39, QLatin1Char('A')) + QString(21, QLatin1Char('B'));
    global().ajustes().GrabarVarios(Ajuste::Resolucion,
                                    QStringLiteral("  ") + resolucion + QStringLiteral("  "));
    for (const auto& [regimen, esperado] :
         {std::pair{QStringLiteral("1"),
                    QStringLiteral(" ") + QString(39, QLatin1Char('A')) + QStringLiteral("\r\n ") +
                        QString(21, QLatin1Char('B')) + QStringLiteral("\r\n") + kCierre},
          std::pair{QStringLiteral("2"), kCierre}}) {
        global().ajustes().GrabarVarios(Ajuste::RegimenIva, regimen);
        impresion_->EncabezadoTique();
        impresion_->PieTique();
        EXPECT_EQ(impresion_->TextoImpresion, esperado) << "régimen " << regimen.toStdString();
    }
}

TEST_F(ImpresionTextoTest, ColumnaDeDinero) {
    const std::pair<double, const char*> casos[] = {
        {0, "                   $.00"},
        {0.5, "                   $.50"},
        {1234567.5, "          $1,234,567.50"},
        {14000, "             $14,000.00"},
    };
    for (const auto& [monto, esperado] : casos) {
        EXPECT_EQ(ColumnaDinero(monto), QString::fromLatin1(esperado)) << monto;
    }
}

TEST_F(ImpresionTextoTest, TiqueDeEntradaByteAByteEnElPuerto) {
    sembrarEstadia(conexion());
    empresa();
    RecibosTexto recibos(global(), *impresion_);
    ASSERT_TRUE(recibos.ImprimirTiqueTexto(kVerifi));
    const QString esperado = QStringLiteral(" PARQUEADERO EL CENTRO\r\n"
                                            " 900123456-7\r\n"
                                            " \r\n"
                                            " Cajero No: C1 ANA MARÍA PEÑA RODRÍGUE\r\n"
                                            " Tique No :  7286409015140509-C1\r\n"
                                            " Entrada  :  15/03/2024  Hora : 14:05\r\n"
                                            " \r\n"
                                            " Tipo Veh.:  AUTOMOVIL  Placa: ABC123\r\n"
                                            " Marca    :  MAZDA  MAZDA 3\r\n"
                                            " Cedula   :  88123456\r\n"
                                            " Nombre   :  JOSÉ NÚÑEZ\r\n"
                                            " \r\n"
                                            " Gracias por su visita\r\n") +
                             kCierre;
    EXPECT_EQ(leer(puerto_), db::aWindows1252(esperado));
    EXPECT_EQ(leer(impresion_->rutaImpreso()), leer(puerto_));
    EXPECT_TRUE(leer(puerto_).contains("N\xda\xd1"
                                       "EZ")); // Windows-1252, not UTF-8
    EXPECT_TRUE(avisos_.mensajes.isEmpty());
    EXPECT_FALSE(recibos.ImprimirTiqueTexto(QStringLiteral("no-existe")));
}

TEST_F(ImpresionTextoTest, FacturaDeSalidaConServicioAdicionalYDescuento) {
    sembrarEstadia(conexion());
    global().sesion().CajeroActual = QStringLiteral("71");
    global().ajustes().GrabarVarios(Ajuste::PorcentajeIva, QStringLiteral("25"));
    global().ajustes().GrabarVarios(Ajuste::NombreServicioAdicional, QStringLiteral("LAVADO"));
    DatosFacturaTexto d;
    d.placa = QStringLiteral("ABC123");
    d.verifi = kVerifi;
    d.fechaEntrada = d.fechaSalida = QStringLiteral("15/03/2024");
    d.horaEntrada = QStringLiteral("14:05");
    d.horaSalida = QStringLiteral("17:40");
    d.servicioAdicional = true;
    d.VlrServAdic = Dinero::pesos(1250); // the window's figure: the receipt prints the row's split
    d.VlrDescuento = Dinero::pesos(1000);
    d.VlrPagado = Dinero::pesos(20000);
    d.VlrCambio = Dinero::pesos(6000);
    RecibosTexto recibos(global(), *impresion_);
    ASSERT_TRUE(recibos.ImprimirFacturaTexto(d));
    const QString esperado =
        QStringLiteral(" \r\n"
                       " Fact. Venta: 120\r\n"
                       " Cajero No  : C1 ANA MARÍA PEÑA RODRÍGUE\r\n"
                       " Tique  No  : 7286409015140509-C1\r\n"
                       " Entrada    : 15/03/2024 Hora : 14:05\r\n"
                       " Salida     : 15/03/2024 Hora : 17:40\r\n"
                       " \r\n"
                       " Cedula     : 88123456\r\n"
                       " Nombre     : JOSÉ NÚÑEZ\r\n"
                       " Tipo Vehic.: AUTOMOVIL Placa: ABC123\r\n"
                       " Marca      : MAZDA  MAZDA 3\r\n") +
        QStringLiteral(" Tarifa       : ") + columna(QStringLiteral("$3,000.00")) +
        // The service's base and VAT as the invoice stored them (3,000 with 19 % included).
        QStringLiteral("\r\n LAVADO  : ") + columna(QStringLiteral("$2,521.01")) +
        QStringLiteral("\r\n Subtotal     : ") + columna(QStringLiteral("$12,605.04")) +
        QStringLiteral("\r\n I.V.A. 25    : ") + columna(QStringLiteral("$2,394.96")) +
        QStringLiteral("\r\n I.V.A. LAVADO  : ") + columna(QStringLiteral("$478.99")) +
        QStringLiteral("\r\n Total        : ") + columna(QStringLiteral("$15,000.00")) +
        QStringLiteral("\r\n Descuento    : ") + columna(QStringLiteral("$1,000.00")) +
        QStringLiteral("\r\n Total a Pagar: ") + columna(QStringLiteral("$14,000.00")) +
        QStringLiteral("\r\n \r\n Forma de Pago \r\n Efectivo     : ") +
        columna(QStringLiteral("$20,000.00")) + QStringLiteral("\r\n Cambio       : ") +
        columna(QStringLiteral("$6,000.00")) + QStringLiteral("\r\n \r\n") + kCierre;
    EXPECT_EQ(impresion_->TextoImpresion, esperado);

    // Fraction billing hides the rate; a service stored without VAT shows the window's caption.
    conexion().ejecutar(QStringLiteral("UPDATE HISTOMOV SET SUBTOTALADI = 1250, IVAADI = 0"));
    global().ajustes().GrabarVarios(Ajuste::FacturaFraccion, QStringLiteral("S"));
    global().ajustes().GrabarVarios(Ajuste::PorcentajeIva, QStringLiteral("0"));
    d.leyendaServicio = QStringLiteral("1,250.00");
    d.anulada = false;
    ASSERT_TRUE(recibos.ImprimirFacturaTexto(d));
    EXPECT_FALSE(impresion_->TextoImpresion.contains(QStringLiteral("Tarifa")));
    EXPECT_TRUE(impresion_->TextoImpresion.contains(QStringLiteral("\r\n LAVADO  : 1,250.00\r\n")));
    EXPECT_EQ(impresion_->TextoImpresion.count(QStringLiteral("LAVADO")), 1);
}

// The annulled invoice is stored with zeros; its receipt shows zeros too, not what the payment
// dialog held (received, change, discount, service).
TEST_F(ImpresionTextoTest, FacturaAnuladaImprimeCeros) {
    sembrarEstadia(conexion());
    conexion().ejecutar(QStringLiteral(
        "UPDATE HISTOMOV SET VALOR = 0, DESCU = 0, SUBTOTAL = 0, IVA = 0, TOTAL = 0, "
        "TOTADICIONAL = 0, VRTARIFA = 0, HORAS = 0, SUBTOTALART = 0, IVAART = 0, "
        "SUBTOTALADI = 0, IVAADI = 0, PORCIVA = 0"));
    global().sesion().CajeroActual = QStringLiteral("71");
    global().ajustes().GrabarVarios(Ajuste::NombreServicioAdicional, QStringLiteral("LAVADO"));
    for (const char* porciva : {"19", "0"}) {
        SCOPED_TRACE(porciva);
        global().ajustes().GrabarVarios(Ajuste::PorcentajeIva, QLatin1String(porciva));
        DatosFacturaTexto d;
        d.placa = QStringLiteral("ABC123");
        d.verifi = kVerifi;
        d.servicioAdicional = true;
        d.leyendaServicio = QStringLiteral("1,190.00");
        d.VlrServAdic = Dinero::pesos(1190);
        d.VlrDescuento = Dinero::pesos(500);
        d.VlrPagado = Dinero::pesos(20000);
        d.VlrCambio = Dinero::pesos(5690);
        d.anulada = true;
        EXPECT_TRUE(RecibosTexto(global(), *impresion_).ImprimirFacturaTexto(d));
        const QString t = impresion_->TextoImpresion;
        for (const char* etiqueta :
             {"Tarifa       :", "Subtotal     :", "Total        :", "Descuento    :",
              "Total a Pagar:", "Efectivo     :", "Cambio       :"}) {
            EXPECT_TRUE(t.contains(QLatin1String(etiqueta) + QLatin1Char(' ') + ColumnaDinero(0) +
                                   QStringLiteral("\r\n")))
                << etiqueta;
        }
        for (const char* cantidad : {"1,190", "1190", "20,000", "5,690", "500", "1000"}) {
            EXPECT_FALSE(t.contains(QLatin1String(cantidad))) << cantidad;
        }
        EXPECT_TRUE(t.contains(QStringLiteral(" ******* A N U L A D O ******* ")));
    }
}

// Printing switched off is no failure; a printer that cannot be reached is one, and says so.
TEST_F(ImpresionTextoTest, EnviarImpresoraRespetaGImpYAvisaLaCopiaFallida) {
    impresion_->GrabarImpreso(QStringLiteral(" hola\r\n "));
    global().ajustes().GrabarVarios(Ajuste::EnviaImpreso, QStringLiteral("1"));
    EXPECT_TRUE(impresion_->EnviarImpresora());
    EXPECT_EQ(avisos_.ultimo(), QStringLiteral("No se Puede Imprimir. Opción deshabilitada"));
    EXPECT_FALSE(QFile::exists(puerto_));

    avisos_.mensajes.clear();
    global().ajustes().GrabarVarios(Ajuste::EnviaImpreso, QString());
    global().ajustes().GrabarVarios(Ajuste::PuertoImpresora, QString());
    est::pruebas::grabarAjuste(global().ajustes(), QStringLiteral("GDestinoLPT1"),
                               ruta(QStringLiteral("no/existe/lpt1")));
    // defaults written back; the port cannot be opened
    EXPECT_FALSE(impresion_->EnviarImpresora());
    EXPECT_EQ(global().ajustes().LeerVarios(Ajuste::PuertoImpresora), QStringLiteral("\\LPT1"));
    EXPECT_EQ(global().ajustes().LeerVarios(Ajuste::EnviaImpreso), QStringLiteral("0"));
    ASSERT_EQ(avisos_.mensajes.size(), 1);
    EXPECT_EQ(avisos_.mensajes.first().tipo, QStringLiteral("advertencia"));
    EXPECT_TRUE(avisos_.ultimo().startsWith(
        QStringLiteral("No se pudo enviar el recibo a la impresora (\\LPT1)")));

    est::pruebas::grabarAjuste(global().ajustes(), QStringLiteral("GDestinoLPT1"), puerto_);
    EXPECT_TRUE(impresion_->EnviarImpresora());
    EXPECT_EQ(leer(puerto_), QByteArray(" hola\r\n "));
}

// A receipt that cannot be written whole is an error, and nothing reaches the printer: not
// this receipt, and never the one an earlier customer left behind.
TEST_F(ImpresionTextoTest, ReciboQueNoSeGrabaNoSeImprime) {
    ASSERT_TRUE(impresion_->GrabarImpreso(QStringLiteral(" anterior\r\n")));
    ASSERT_TRUE(impresion_->EnviarImpresora());
    ASSERT_TRUE(QFile::remove(puerto_));
    // The disk is full: the file opens, the bytes never land.
    ASSERT_TRUE(QFile::remove(impresion_->rutaImpreso()));
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/full"), impresion_->rutaImpreso()));
    avisos_.mensajes.clear();
    EXPECT_FALSE(impresion_->GrabarImpreso(QStringLiteral(" nuevo\r\n")));
    ASSERT_EQ(avisos_.mensajes.size(), 1);
    EXPECT_EQ(avisos_.mensajes.first().tipo, QStringLiteral("error"));
    EXPECT_TRUE(
        avisos_.ultimo().startsWith(QStringLiteral("No se pudo grabar el archivo Impreso.txt")));
    EXPECT_FALSE(impresion_->EnviarImpresora());
    EXPECT_FALSE(QFile::exists(puerto_));
    EXPECT_FALSE(QFileInfo::exists(impresion_->rutaImpreso()));
}

TEST_F(ImpresionTextoTest, LeerImpresoMarcaCadaFinDeLineaConEscapes) {
    const QString archivo = ruta(QStringLiteral("Impreso.txt"));
    impresion_->GrabarImpreso(QStringLiteral(" uno\r\n dos\n"));
    EXPECT_EQ(impresion_->LeerImpreso(archivo), QStringLiteral(" uno\\x0D\\x0A dos\\x0D\\x0A"));
    EXPECT_EQ(DecodificarEscapes(impresion_->LeerImpreso(archivo)), QByteArray(" uno\r\n dos\r\n"));
    EXPECT_TRUE(impresion_->LeerImpreso(ruta(QStringLiteral("falta.txt"))).isEmpty());
    EXPECT_EQ(avisos_.ultimo(), QStringLiteral("No se pudo Abrir el Archivo Impreso.txt"));
}

TEST(Escapes, SeDecodificanOFallan) {
    const std::pair<const char*, std::optional<QByteArray>> casos[] = {
        {"A\\x41\\066", QByteArray("AAB")},
        {"\\X4a\\x0D\\x0A", QByteArray("J\r\n")},
        {"\\0271\\027i", QByteArray("\x1b"
                                    "1\x1bi")},
        {"\\255", QByteArray("\xff")},
        {"\\256", std::nullopt},
        {"\\xZZ", std::nullopt},
        {"\\x+1", std::nullopt},
        {"ab\\12", std::nullopt},
    };
    for (const auto& [texto, esperado] : casos) {
        EXPECT_EQ(DecodificarEscapes(QString::fromLatin1(texto)), esperado) << texto;
    }
    EXPECT_EQ(DecodificarEscapes(QStringLiteral("Ñ")), QByteArray("\xd1"));
}

TEST_F(ImpresionTextoTest, NombresDePuertoDeInstalacionesAntiguas) {
    est::pruebas::grabarAjuste(global().ajustes(), QStringLiteral("GDestinoCOM2"),
                               QStringLiteral("cups:Cajon"));
    using T = DestinoPuerto::Tipo;
    const std::tuple<const char*, T, const char*> casos[] = {
        {"\\LPT1", T::Archivo, "/dev/usb/lp0"},
        {"lpt2", T::Archivo, "/dev/usb/lp1"},
        {"\\COM1", T::Archivo, "/dev/ttyS0"},
        {"\\COM2", T::ColaCups, "Cajon"},
        {"\\\\CAJA01\\Recibos", T::ColaCups, "Recibos"},
        {"EPSON TM-T20", T::ColaCups, "EPSON TM-T20"},
        {"/var/spool/recibo.bin", T::Archivo, "/var/spool/recibo.bin"},
        {"C:\\TEMPO\\x.txt", T::Ninguno, ""},
    };
    for (const auto& [puerto, tipo, nombre] : casos) {
        const DestinoPuerto d = puertos_->resolver(QString::fromLatin1(puerto));
        EXPECT_EQ(d.tipo, tipo) << puerto;
        EXPECT_EQ(d.nombre, QString::fromLatin1(nombre)) << puerto;
    }
}

} // namespace
} // namespace est::pruebas
