#include "CajaDePrueba.h"
#include "TextoPdf.h"
#include "cash/Estadisticas.h"
#include "cash/FacturasMensuales.h"
#include "report/SalidaInforme.h"

using namespace est;

namespace {

TEST(DuracionEstadia, HorasComoNumeroDecimalYCuartos) {
    struct Caso {
        QDate ini;
        const char* horaIni;
        QDate fin;
        const char* horaFin;
        int centesimas;
        int cuartos;
    };
    const QDate d(2024, 3, 15);
    for (const Caso& c : {
             // 11.15 - 10.30 = 0.85: read as decimals, not as 45 minutes
             Caso{d, "10:30", d, "11:15", 85, 3},
             Caso{d, "08:00", d, "10:00", 200, 8},
             Caso{d, "10:50", d, "11:05", 55, 2},
             // across midnight: 24 + 0.15 - 23.30
             Caso{d, "23:30", d.addDays(1), "00:15", 85, 3},
             Caso{d, "09:00", d.addDays(2), "09:00", 4800, 192},
         }) {
        SCOPED_TRACE(std::string(c.horaIni) + " -> " + c.horaFin);
        const int h = centesimasEstadia(c.ini, QString::fromLatin1(c.horaIni), c.fin,
                                        QString::fromLatin1(c.horaFin));
        EXPECT_EQ(h, c.centesimas);
        EXPECT_EQ(cuartosEstadia(h), c.cuartos);
    }
}

TEST(DuracionEstadia, AnuladasPorHorasRedondeadas) {
    const QDateTime entrada(QDate(2024, 3, 15), QTime(10, 0));
    struct Caso {
        int minutos;
        int horas;
    };
    // under half an hour: 0; else the whole number nearest to hours + 0.5
    for (const Caso& c : {Caso{20, 0}, Caso{29, 0}, Caso{30, 1}, Caso{40, 1}, Caso{60, 2},
                          Caso{90, 2}, Caso{100, 2}, Caso{120, 3}}) {
        SCOPED_TRACE(c.minutos);
        EXPECT_EQ(horasAnulada(entrada, entrada.addSecs(c.minutos * 60)), c.horas);
    }
}

class ReportesMovimientoTest : public pruebas::CajaDePrueba {
protected:
    void SetUp() override {
        CajaDePrueba::SetUp();
        auto& c = conexion();
        terid_ = c.primera(QStringLiteral("INSERT INTO TERCEROS (CEDULA, NOMBRE) VALUES "
                                          "('88001122', 'PEDRO PEREZ') RETURNING TERID"))
                     ->entero(QStringLiteral("TERID"));
        c.ejecutar(
            QStringLiteral("INSERT INTO MARCA (CODMARCA, DESCRIP) VALUES ('RN', 'RENAULT')"));
        c.ejecutar(QStringLiteral("UPDATE TIPOVEHI SET TARIFCUARTA = 600 WHERE CODTIPO = '01'"));
        c.ejecutar(QStringLiteral("INSERT INTO TIPOVEHI (CODTIPO, DESCRIP, TARIFA, TARIFCUARTA, "
                                  "TIPOFACT) VALUES ('02', 'MOTO', 1200, 300, 'Horas')"));
    }

    qlonglong vehiculo(const QString& placa, const QString& tipo) {
        return conexion()
            .primera(QStringLiteral("INSERT INTO VEHICULO (PLACA, TIPVEHID, MARCAID, TERID) "
                                    "SELECT ?, T.TIPVEHID, M.MARCAID, ? FROM TIPOVEHI T, MARCA M "
                                    "WHERE T.CODTIPO = ? AND M.CODMARCA = 'RN' RETURNING VEHID"),
                     {placa, terid_, tipo})
            ->entero(QStringLiteral("VEHID"));
    }

    qlonglong contrato(qlonglong vehid, double valor) {
        return conexion()
            .primera(QStringLiteral("INSERT INTO CONTRATO (VEHID, NUMCONT, VALOR) VALUES "
                                    "(?, 'C', ?) RETURNING CONTRAID"),
                     {vehid, valor})
            ->entero(QStringLiteral("CONTRAID"));
    }

    void cuota(qlonglong contraid, int consec, const QDate& ini, const QDate& fin,
               const QVariant& pago = {}) {
        conexion().ejecutar(QStringLiteral("INSERT INTO CONDET (CONTRAID, CONSEC, FECHAINI, "
                                           "FECHAFIN, FECHAPAGO) VALUES (?, ?, ?, ?, ?)"),
                            {contraid, consec, ini, fin, pago});
    }

    // A stay invoiced (or annulled: total 0) with its entry and exit.
    void estadia(qlonglong vehid, qlonglong cajeroid, const QDateTime& entrada,
                 const QDateTime& salida, double total, const QVariant& tipo = {}) {
        const qlonglong ventas = conexion()
                                     .primera(QStringLiteral("SELECT MIN(VENTASID) FROM VENTAS"))
                                     ->entero(QStringLiteral("MIN"));
        conexion().ejecutar(
            QStringLiteral("INSERT INTO HISTOMOV (VEHID, VENTASID, CAJEROID, CAJEROSID, CONS, "
                           "CODPREFIJO, TIPO, TOTAL, FECHAINI, HORAINI, FECHAFIN, HORAFIN) "
                           "VALUES (?, ?, ?, ?, '1', 'FE', ?, ?, ?, ?, ?, ?)"),
            {vehid, ventas, cajeroid, cajeroid, tipo, total, entrada.date(),
             entrada.time().toString(QStringLiteral("HH:mm")), salida.date(),
             salida.time().toString(QStringLiteral("HH:mm"))});
    }

    static std::vector<QStringList> filas(const report::ConjuntoDatos& d) {
        std::vector<QStringList> r;
        for (int i = 0; i < d.filas(); ++i) {
            QStringList f;
            for (const QString& c : d.campos()) {
                f << d.valor(i, c).toString();
            }
            r.push_back(f);
        }
        return r;
    }

    qlonglong terid_ = 0;
    const QString programa_ = QStringLiteral(ESTACIONADERO_BIN);
};

TEST_F(ReportesMovimientoTest, FacturasMensualesPendientesPorContrato) {
    const qlonglong bcd = vehiculo(QStringLiteral("BCD321"), QStringLiteral("01"));
    const qlonglong moto = vehiculo(QStringLiteral("MOT11A"), QStringLiteral("02"));
    const qlonglong pendiente = contrato(bcd, 70000);
    cuota(pendiente, 1, QDate(2024, 2, 1), QDate(2024, 3, 1), QDate(2024, 2, 1));
    cuota(pendiente, 3, QDate(2024, 4, 1), QDate(2024, 5, 1));
    cuota(pendiente, 2, QDate(2024, 3, 2), QDate(2024, 4, 1));
    const qlonglong pagado = contrato(moto, 40000);
    cuota(pagado, 1, QDate(2024, 3, 1), QDate(2024, 4, 1), QDate(2024, 3, 1));
    // the fixture's own contract of ABC123 has one unpaid instalment as well
    cuota(contraid_, 1, QDate(2024, 3, 10), QDate(2024, 4, 9));

    FacturasMensualesPendientes reporte(global(), *impresion_, nullptr, programa_);
    EXPECT_EQ(reporte.componer(QString(), QStringLiteral("ZZ")), 2); // ABC123, BCD321
    EXPECT_EQ(reporte.componer(QStringLiteral("MOT11A"), QStringLiteral("MOT11A")), 0);

    // Equal plates: that plate's bill alone, for the earliest unpaid instalment's period.
    ASSERT_EQ(reporte.imprimir(QStringLiteral("bcd321"), QStringLiteral("BCD321")),
              ResultadoReporte::Impreso);
    QStringList l{QString(),
                  QStringLiteral("     FACTURA DE VENTA  "),
                  QString(),
                  QString(),
                  QStringLiteral("FECHA INICIO : 02/03/2024"),
                  QStringLiteral("FECHA FINAL  : 01/04/2024"),
                  QString(),
                  QString(),
                  QStringLiteral("DATOS DEL VEHICULO "),
                  QString(),
                  QStringLiteral("PLACA       : BCD321"),
                  QStringLiteral("DESCRIPCION : CARRO RENAULT"),
                  QStringLiteral("CEDULA       : 88001122"),
                  QStringLiteral("NOMBRE       : PEDRO PEREZ"),
                  linea(QStringLiteral("VALOR A PAGAR:"), QStringLiteral("$70,000.00")),
                  QString()};
    l << pie();
    QString esperado = texto(l) + cola();
    for (int i = 0; i < 7; ++i) { // the receipt footer: no footer lines set
        esperado += QStringLiteral("\r\n ");
    }
    esperado += cola();
    EXPECT_EQ(impresion_->TextoImpresion, esperado);
    EXPECT_EQ(impreso(), esperado);

    // The bill asks what the payment will charge: with VAT added, 70,000 + 13,300; with VAT
    // inside the value, the value.
    global().ajustes().GrabarVarios(Ajuste::RegimenIva, QStringLiteral("1"));
    const struct {
        const char *incluido, *valor;
    } casos[] = {{"N", "$83,300.00"}, {"S", "$70,000.00"}};
    for (const auto& [incluido, valor] : casos) {
        global().ajustes().GrabarVarios(Ajuste::PrecioIncluyeIva, QLatin1String(incluido));
        impresion_->TextoImpresion.clear();
        ASSERT_EQ(reporte.componer(QStringLiteral("BCD321"), QStringLiteral("BCD321")), 1);
        EXPECT_TRUE(impresion_->TextoImpresion.contains(
            linea(QStringLiteral("VALOR A PAGAR:"), QLatin1String(valor))))
            << incluido << impresion_->TextoImpresion.toStdString();
    }
}

TEST_F(ReportesMovimientoTest, EstadisticasPorTipoYCuartos) {
    const qlonglong ana = cajero(QStringLiteral("01"), QStringLiteral("ANA"));
    const qlonglong luis = cajero(QStringLiteral("02"), QStringLiteral("LUIS"));
    dia(QDate(2024, 3, 15));
    const qlonglong moto = vehiculo(QStringLiteral("MOT11A"), QStringLiteral("02"));
    const QDate d(2024, 3, 15);
    const auto en = [&](int h, int m, int dias = 0) {
        return QDateTime(d.addDays(dias), QTime(h, m));
    };
    estadia(vehid_, ana, en(10, 30), en(11, 15), 2000);  // 0.85 h: 3 quarters
    estadia(vehid_, luis, en(12, 30), en(13, 15), 2000); // 3 quarters
    estadia(vehid_, ana, en(8, 0), en(10, 0), 4000);     // 8 quarters
    estadia(moto, ana, en(9, 0), en(10, 0), 1200);       // 4 quarters
    estadia(moto, ana, en(9, 0), en(9, 20), 0);          // annulled, under half an hour
    estadia(vehid_, luis, en(14, 0), en(15, 40), 0);     // annulled, 1.67 h: 2 hours
    estadia(vehid_, ana, en(20, 0), en(23, 0), 6000);    // after the hours asked for
    estadia(vehid_, ana, en(7, 0), en(8, 0), 50000, QStringLiteral("S")); // monthly payment

    global().sesion().AuditoriaActiva = true;
    EstadisticasMovimiento e(global(), nullptr, programa_);
    FiltroEstadisticas f{.fechaInicial = QStringLiteral("15/03/2024"),
                         .horaInicial = QStringLiteral("06:00"),
                         .fechaFinal = QStringLiteral("15/03/2024"),
                         .horaFinal = QStringLiteral("18:00"),
                         .titulo = QStringLiteral("MARZO QUINCENA")};
    ASSERT_EQ(e.mostrar(f), ResultadoReporte::Impreso);
    // tipo, hora, hora2, tarifa, cantidad and valor: what the stays charged (2,000 + 2,000 for
    // the two of 3 quarters, not 2 x 600 x 3); for the ones that charged nothing, cantidad x
    // tarifa x quarters
    EXPECT_EQ(filas(e.data), (std::vector<QStringList>{
                                 {"CARRO", "3", "3", "600", "2", "4000"},
                                 {"CARRO", "8", "8", "600", "1", "4000"},
                                 {"MOTO", "4", "4", "300", "1", "1200"},
                             }));
    EXPECT_EQ(filas(e.data2), (std::vector<QStringList>{
                                  {"CARRO", "8", "8", "600", "1", "4800"},
                                  {"MOTO", "0-0.5", "0", "300", "1", "0"},
                              }));
    EXPECT_EQ(e.variable(QStringLiteral("vfecha")).toString(),
              QStringLiteral("Del 15/03/2024 al 15/03/2024"));
    EXPECT_EQ(e.variable(QStringLiteral("vhora")).toString(), QStringLiteral("De 06:00 a 18:00"));
    EXPECT_DOUBLE_EQ(e.variable(QStringLiteral("viva")).toDouble(), 1.19);
    EXPECT_EQ(global().ajustes().LeerVarios(Ajuste::TituloEstadisticas),
              QStringLiteral("MARZO QUINCENA"));
    EXPECT_TRUE(conexion().primera(QStringLiteral("SELECT 1 FROM LOGAUDI WHERE DOCUMENTO = "
                                                  "'Imprimir Estadisticas de Ventas'")));
    // Stays per type (annulled included) and per hour of entry.
    ASSERT_EQ(e.porTipo.size(), 2u);
    EXPECT_EQ(e.porTipo[0].etiqueta, QStringLiteral("CARRO"));
    EXPECT_EQ(e.porTipo[0].valor, 4);
    EXPECT_EQ(e.porHora.size(), 24u);
    EXPECT_EQ(e.porHora[9].valor, 2);

    // One cashier: every list holds only the stays attributed to LUIS.
    f.cajero = QStringLiteral("02");
    ASSERT_TRUE(e.preparar(f));
    EXPECT_EQ(filas(e.data), (std::vector<QStringList>{{"CARRO", "3", "3", "600", "1", "2000"}}));
    EXPECT_EQ(filas(e.data2), (std::vector<QStringList>{{"CARRO", "8", "8", "600", "1", "4800"}}));

    // The report read back from its PDF: tables and the page of charts.
    f.cajero.clear();
    ASSERT_TRUE(e.preparar(f));
    const QString pdf = ruta(QStringLiteral("estadisticas.pdf"));
    ASSERT_TRUE(e.exportarPdf(pdf));
    const QString leido = pruebas::textoPdf(pdf);
    for (const char* esperado :
         {"ESTADISTICAS DE MOVIMIENTO EN ESTACIONADERO", "MARZO QUINCENA",
          "Del 15/03/2024 al 15/03/2024", "TOTALES", "ANULADOS", "TOTALES ANULADOS", "0-0.5",
          "9,200.00", "OCUPACION POR HORA DEL DIA"}) {
        EXPECT_TRUE(leido.contains(QString::fromUtf8(esperado))) << esperado;
    }
    EXPECT_EQ(pruebas::paginasPdf(pdf), 4);
    // stays per type and per hour of entry, occupancy by hour of the day
    EXPECT_EQ(pruebas::imagenesPdf(pdf), 3);
}

TEST_F(ReportesMovimientoTest, EstadisticasDeVehiculosDentroYCamposVacios) {
    const qlonglong ana = cajero(QStringLiteral("01"), QStringLiteral("ANA"));
    const qlonglong moto = vehiculo(QStringLiteral("MOT11A"), QStringLiteral("02"));
    const auto entrada = [&](qlonglong vehid, const QDate& fecha, const QString& hora) {
        conexion().ejecutar(QStringLiteral("INSERT INTO MOVIMIENTO (VEHID, FECHAINI, HORAINI, "
                                           "VERIFI, FACSERADI, CAJEROID) VALUES (?, ?, ?, ?, "
                                           "'N', ?)"),
                            {vehid, fecha, hora, QString::number(vehid) + hora, ana});
    };
    entrada(vehid_, QDate(2024, 3, 15), QStringLiteral("09:10"));
    entrada(moto, QDate(2024, 3, 15), QStringLiteral("07:45"));
    // before the range (another motorcycle: a vehicle is inside once at most)
    entrada(vehiculo(QStringLiteral("MOT22B"), QStringLiteral("02")), QDate(2024, 3, 14),
            QStringLiteral("09:00"));

    EstadisticasMovimiento e(global(), nullptr, programa_);
    FiltroEstadisticas f{.fechaInicial = QStringLiteral("15/03/2024"),
                         .fechaFinal = QStringLiteral("31/03/2024"),
                         .soloDentro = true};
    ASSERT_TRUE(e.preparar(f));
    ASSERT_EQ(e.data.filas(), 2);
    EXPECT_EQ(e.data.valor(0, QStringLiteral("placa")).toString(), QStringLiteral("ABC123"));
    EXPECT_EQ(e.data.valor(1, QStringLiteral("tipo")).toString(), QStringLiteral("MOTO"));
    const QString pdf = ruta(QStringLiteral("dentro.pdf"));
    ASSERT_TRUE(e.exportarPdf(pdf));
    EXPECT_TRUE(pruebas::textoPdf(pdf).contains(QStringLiteral("MOT11A")));

    struct Caso {
        const char* inicial;
        const char* final_;
        const char* horaInicial;
        const char* mensaje;
        EstadisticasMovimiento::Campo campo;
    };
    for (const Caso& c : {Caso{"  /  /    ", "31/03/2024", "00:00", "Debe Digitar la Fecha Inicial",
                               EstadisticasMovimiento::FechaInicial},
                          Caso{"15/03/2024", "  /  /    ", "00:00", "Debe Digitar la Fecha Final",
                               EstadisticasMovimiento::FechaFinal},
                          Caso{"15/13/2024", "31/03/2024", "00:00", "Fecha NO válida",
                               EstadisticasMovimiento::FechaInicial},
                          Caso{"15/03/2024", "31/03/2024", "25:00", "Hora NO válida",
                               EstadisticasMovimiento::HoraInicial}}) {
        SCOPED_TRACE(c.mensaje);
        avisos_.mensajes.clear();
        f.fechaInicial = QString::fromUtf8(c.inicial);
        f.fechaFinal = QString::fromUtf8(c.final_);
        f.horaInicial = QString::fromUtf8(c.horaInicial);
        EstadisticasMovimiento::Campo campo{};
        EXPECT_FALSE(e.preparar(f, &campo));
        EXPECT_EQ(campo, c.campo);
        EXPECT_EQ(avisos_.textos(), QStringList{QString::fromUtf8(c.mensaje)});
    }
    // A missing template: the lower-case warning, no preview.
    EstadisticasMovimiento sin(global(), nullptr, ruta(QStringLiteral("vacia")));
    f = {.fechaInicial = QStringLiteral("15/03/2024"), .fechaFinal = QStringLiteral("31/03/2024")};
    EXPECT_EQ(sin.mostrar(f), ResultadoReporte::SinPlantilla);
    EXPECT_EQ(avisos_.ultimo(), QStringLiteral("No se encuentra el archivo RepEs_Estadistica.fr3"));
}

} // namespace
