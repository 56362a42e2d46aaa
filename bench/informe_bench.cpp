// Rendering a 1,000-row grouped report to PDF.
#include "report/Informe.h"

#include <QGuiApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

const char* const kPlantilla = R"(<TfrxReport><TfrxReportPage PaperWidth="210" PaperHeight="297">
  <TfrxReportTitle Name="T" Height="24"><TfrxMemoView Width="400" Height="20" Font.Size="12" Text="Ventas [Date]"/></TfrxReportTitle>
  <TfrxGroupHeader Name="G" Height="18" Condition="Datos.&#34;tipo&#34;"><TfrxMemoView Width="400" Height="16" Text="[Datos.&#34;tipo&#34;]"/></TfrxGroupHeader>
  <TfrxMasterData Name="MasterData1" Height="16" DataSetName="Datos">
    <TfrxMemoView Width="200" Height="16" Text="[Datos.&#34;placa&#34;]"/>
    <TfrxMemoView Left="200" Width="200" Height="16" HAlign="haRight" Text="[Datos.&#34;valor&#34;]" DisplayFormat.FormatStr="%2.2n"/>
  </TfrxMasterData>
  <TfrxGroupFooter Name="GF" Height="18"><TfrxMemoView Width="400" Height="16" Text="[SUM(&#60;Datos.&#34;valor&#34;&#62;)]" DisplayFormat.FormatStr="%2.2n"/></TfrxGroupFooter>
  <TfrxPageFooter Name="P" Height="18"><TfrxMemoView Width="400" Height="16" Text="[Page#] / [TotalPages#]"/></TfrxPageFooter>
</TfrxReportPage></TfrxReport>)";

void MilFilasAPdf(benchmark::State& estado) {
    QTemporaryDir carpeta;
    QFile f(carpeta.filePath(QStringLiteral("B.fr3")));
    f.open(QIODevice::WriteOnly);
    f.write(kPlantilla);
    f.close();
    est::report::ConjuntoDatos datos(
        {QStringLiteral("tipo"), QStringLiteral("placa"), QStringLiteral("valor")});
    for (int i = 0; i < 1000; ++i) {
        datos.agregar(
            {QStringLiteral("TIPO %1").arg(i / 100), QStringLiteral("PL%1").arg(i), i * 10.5});
    }
    est::report::Informe informe;
    informe.cargarArchivo(f.fileName());
    informe.datos(QStringLiteral("Datos"), datos);
    for (auto _ : estado) {
        benchmark::DoNotOptimize(informe.exportarPdf(carpeta.filePath(QStringLiteral("b.pdf"))));
    }
}
BENCHMARK(MilFilasAPdf)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
