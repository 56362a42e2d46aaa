#pragma once

#include "cash/RutaReporte.h"
#include "report/ConjuntoDatos.h"
#include "report/GraficoBarras.h"

#include <QDateTime>
#include <QString>
#include <vector>

namespace est {

class TGlobalPar;
namespace report {
class Informe;
class SalidaInforme;
} // namespace report

// The length of a stay as the statistics count it, in hundredths of an "hour": 24 hours per
// whole day between the dates, plus the end time minus the start time, each time read as the
// decimal number HH.MM. So 10:30 to 11:15 is 0.85 (85 hundredths), not 0.75.
int centesimasEstadia(const QDate& fechaIni, const QString& horaIni, const QDate& fechaFin,
                      const QString& horaFin);
// Whole quarters of that length (0.85 / 0.25 = 3.4 gives 3; the fraction is dropped).
int cuartosEstadia(int centesimas);
// The length of an annulled stay (total 0) from its two moments: under half an hour it is 0;
// otherwise the whole number nearest to hours + 0.5 (halves away from zero).
int horasAnulada(const QDateTime& entrada, const QDateTime& salida);

// What the statistics window holds.
struct FiltroEstadisticas {
    QString fechaInicial = {}, horaInicial = QStringLiteral("00:00");
    QString fechaFinal = {}, horaFinal = QStringLiteral("23:59");
    QString cajero = {}; // code; empty: every cashier
    QString titulo = {};
    bool soloDentro = false; // "Solo Vehículos Dentro de Estacionadero"
};

// The statistics of movement over a range of moments: the stays invoiced whose entry and exit
// lie in the range, per vehicle type and length in quarters ("Data": invoices above 0;
// "Data2": annulled ones, total 0), or the vehicles still inside that entered in the range.
// The cashier code, when given, filters every list (stays by the cashier they are attributed
// to, as the cash reports do; vehicles inside by their entry cashier). Monthly-payment
// invoices are not stays and are left out. Charts: stays per vehicle type and per hour of
// entry. The report is always previewed; the title is kept in GTITREPEST.
class EstadisticasMovimiento {
public:
    static inline const QString kPlantilla = QStringLiteral("RepEs_Estadistica.fr3");
    static inline const QString kPlantillaDentro =
        QStringLiteral("RepEs_EstadisticaEstacionados.fr3");
    enum Campo { FechaInicial, HoraInicial, FechaFinal, HoraFinal };

    EstadisticasMovimiento(TGlobalPar& global, report::SalidaInforme* salida,
                           QString carpetaPrograma);

    // The title the window shows first.
    QString tituloGuardado() const;

    // Checks the fields (messages and the field that takes the focus), keeps the title and
    // reads the datasets. False when a field was refused.
    bool preparar(const FiltroEstadisticas& filtro, Campo* campoInvalido = nullptr);
    // preparar, then the template in the preview with the audit line.
    ResultadoReporte mostrar(const FiltroEstadisticas& filtro, Campo* campoInvalido = nullptr);
    // The prepared report to a PDF file; false when the template is missing or the file
    // cannot be written.
    bool exportarPdf(const QString& ruta);

    // "Data" and "Data2" (or "Data" of the vehicles inside), after preparar. Rows of stays:
    // tipo, hora (quarters; "0-0.5" for a short annulled stay), hora2 (quarters as a number),
    // tarifa (TARIFCUARTA), cantidad and valor. In "Data" valor is what those stays charged
    // (their invoices' TOTAL, added up in centavos), so its total is the stays' payables; in
    // "Data2", which charged nothing, it is what they were worth at the quarter rate,
    // cantidad x tarifa x hora2.
    report::ConjuntoDatos data, data2;
    // "Data3": occupancy by hour of the day over the range (hora "00".."23", promedio and
    // maximo: vehicles inside on average during that hour, and on its busiest day), with its
    // chart; empty for the vehicles-inside variant.
    report::ConjuntoDatos data3;
    std::vector<report::Barra> porTipo, porHora, porOcupacion;
    QVariant variable(const QString& nombre) const;

private:
    void leerEstadias(const QDateTime& desde, const QDateTime& hasta, const QString& cajero);
    void leerDentro(const QDateTime& desde, const QDateTime& hasta, const QString& cajero);
    void leerOcupacionPorHora(const QDateTime& desde, const QDateTime& hasta);
    bool cargar(report::Informe& informe);

    TGlobalPar& global_;
    report::SalidaInforme* salida_;
    QString carpetaPrograma_;
    FiltroEstadisticas filtro_;
};

} // namespace est
