#include "report/Informe.h"
#include "AvisosGrabados.h"
#include "TextoPdf.h"
#include "report/Estilo.h"
#include "report/Expresiones.h"
#include "report/Pintor.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace est::report {
namespace {

using pruebas::paginasPdf;
using pruebas::textoPdf;

const char* const kListado = R"(<?xml version="1.0" encoding="utf-8"?>
<TfrxReport Version="3.0" ScriptText.Text="begin ShowMessage('x') end.">
  <TfrxDataPage Name="Data"/>
  <TfrxReportPage Name="Page1" PaperWidth="100" PaperHeight="80" LeftMargin="5" RightMargin="5"
                  TopMargin="5" BottomMargin="5">
    <TfrxReportTitle Name="Titulo" Top="0" Height="20">
      <TfrxMemoView Name="M1" Left="0" Top="0" Width="300" Height="18" Font.Size="10" Font.Style="1" Text="[titulo] al [Date]" DisplayFormat.Kind="fkDateTime" DisplayFormat.FormatStr="dd/mm/yyyy"/>
      <TfrxChartView Name="Grafica" Left="0" Top="0" Width="10" Height="10"/>
    </TfrxReportTitle>
    <TfrxGroupHeader Name="G1" Top="30" Height="18" Condition="Datos.&#34;tipo&#34;">
      <TfrxMemoView Name="M2" Left="0" Top="0" Width="300" Height="16" Text="Tipo: [Datos.&#34;tipo&#34;]"/>
    </TfrxGroupHeader>
    <TfrxMasterData Name="MasterData1" Top="50" Height="18" DataSetName="Datos">
      <TfrxMemoView Name="M3" Left="0" Top="0" Width="150" Height="16" Text="[Line#]. [Datos.&#34;placa&#34;]"/>
      <TfrxMemoView Name="M4" Left="150" Top="0" Width="150" Height="16" HAlign="haRight" Text="[Datos.&#34;valor&#34;]" DisplayFormat.Kind="fkNumeric" DisplayFormat.FormatStr="%2.2n"/>
    </TfrxMasterData>
    <TfrxGroupFooter Name="GF1" Top="70" Height="18">
      <TfrxMemoView Name="M5" Left="0" Top="0" Width="210" Height="16" Text="Subtotal [Datos.&#34;tipo&#34;]: [SUM(&#60;Datos.&#34;valor&#34;&#62;,MasterData1)]" DisplayFormat.FormatStr="#,##0.00"/>
      <TfrxMemoView Name="M5b" Left="220" Top="0" Width="100" Height="16" Text="[COUNT(MasterData1)] filas"/>
    </TfrxGroupFooter>
    <TfrxReportSummary Name="Resumen" Top="90" Height="18">
      <TfrxMemoView Name="M6" Left="0" Top="0" Width="300" Height="16" Text="Total general: [SUM(&#60;Datos.&#34;valor&#34;&#62;) - 0.5]" DisplayFormat.Kind="fkNumeric" DisplayFormat.FormatStr="%2.2n"/>
    </TfrxReportSummary>
    <TfrxPageFooter Name="PF" Top="110" Height="18">
      <TfrxMemoView Name="M7" Left="0" Top="0" Width="300" Height="16" Text="Página [Page#] de [TotalPages#] [FormatFloat('0', 1)]"/>
    </TfrxPageFooter>
  </TfrxReportPage>
</TfrxReport>
)";

class InformeTest : public ::testing::Test {
protected:
    QString escribir(const QString& archivo, const QByteArray& contenido) {
        const QString ruta = carpeta_.filePath(archivo);
        QDir().mkpath(QFileInfo(ruta).path());
        QFile f(ruta);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(contenido);
        return ruta;
    }
    static ConjuntoDatos ventas(int porTipo) {
        ConjuntoDatos d({QStringLiteral("TIPO"), QStringLiteral("PLACA"), QStringLiteral("VALOR")});
        for (int i = 0; i < porTipo; ++i) {
            d.agregar({QStringLiteral("AUTOMOVIL"),
                       QStringLiteral("AUT%1").arg(i, 3, 10, QLatin1Char('0')), 1500.25});
        }
        for (int i = 0; i < porTipo; ++i) {
            d.agregar({QStringLiteral("MOTO"),
                       QStringLiteral("MOT%1").arg(i, 3, 10, QLatin1Char('0')), 500.5});
        }
        return d;
    }

    QTemporaryDir carpeta_;
    pruebas::AvisosGrabados avisos_;
};

TEST_F(InformeTest, GruposSumasYNumerosDePaginaEnElPdf) {
    Informe informe;
    escribir(QStringLiteral("Listado.fr3"), kListado);
    ASSERT_TRUE(informe.cargar(carpeta_.path(), QStringLiteral("Listado.fr3"), avisos_));
    informe.datos(QStringLiteral("Datos"), ventas(6));
    informe.variables([](const QString& n) {
        return n == QLatin1String("titulo") ? QVariant(QStringLiteral("Listado de ventas"))
                                            : QVariant();
    });
    informe.momento(QDateTime(QDate(2024, 3, 15), QTime(14, 5, 9)));
    const Documento documento = informe.preparar();
    const QString pdf = carpeta_.filePath(QStringLiteral("listado.pdf"));
    ASSERT_TRUE(informe.exportarPdf(pdf));

    const int paginas = paginasPdf(pdf);
    ASSERT_GE(paginas, 2);
    EXPECT_EQ(static_cast<int>(documento.paginas.size()), paginas);
    const QString texto = textoPdf(pdf).simplified();
    for (const QString& esperado :
         {QStringLiteral("Listado de ventas al 15/03/2024"), QStringLiteral("1. AUT000 1,500.25"),
          QStringLiteral("12. MOT005 500.50"),
          QStringLiteral("Subtotal AUTOMOVIL: 9,001.50 6 filas"),
          QStringLiteral("Subtotal MOTO: 3,003.00 6 filas"),
          QStringLiteral("Total general: 12,004.00"), QStringLiteral("Página 1 de %1").arg(paginas),
          QStringLiteral("Página %1 de %1").arg(paginas)}) {
        EXPECT_TRUE(texto.contains(esperado)) << esperado.toStdString() << "\n"
                                              << texto.toStdString();
    }
    // the group footer closes the group before the next header opens
    EXPECT_LT(texto.indexOf(QStringLiteral("Subtotal AUTOMOVIL")),
              texto.indexOf(QStringLiteral("Tipo: MOTO")));
    // the title only on the first page
    EXPECT_EQ(texto.count(QStringLiteral("Listado de ventas")), 1);
    EXPECT_TRUE(informe.avisos().contains(QStringLiteral("TfrxChartView Grafica")));
    EXPECT_TRUE(informe.avisos().contains(QStringLiteral("ScriptText")));
    EXPECT_TRUE(informe.avisos().contains(
        QStringLiteral("Expresión no reconocida: [FormatFloat('0', 1)]")));
}

TEST_F(InformeTest, MaestroDetalleYPaginaContinua) {
    escribir(
        QStringLiteral("MD.fr3"),
        R"(<TfrxReport><TfrxReportPage PaperWidth="70" PaperHeight="297" EndlessHeight="True" LeftMargin="0" TopMargin="0" BottomMargin="0">
      <TfrxMasterData Name="Maestro" Height="20" DataSetName="Clientes"><TfrxMemoView Width="200" Height="18" Text="Cliente [Clientes.&#34;nombre&#34;]"/></TfrxMasterData>
      <TfrxDetailData Name="Detalle" Height="20" DataSetName="Compras"><TfrxMemoView Width="200" Height="18" Text="- [Compras.&#34;item&#34;]"/>
        <TfrxLineView Left="0" Top="19" Width="200" Height="0"/></TfrxDetailData>
      <TfrxFooter Name="Pie" Height="20"><TfrxMemoView Width="200" Height="18" Text="Compras: [COUNT(Detalle)]"/></TfrxFooter>
    </TfrxReportPage></TfrxReport>)");
    Informe informe;
    ASSERT_TRUE(informe.cargar(carpeta_.path(), QStringLiteral("MD.fr3"), avisos_));
    ConjuntoDatos clientes({QStringLiteral("id"), QStringLiteral("nombre")});
    clientes.agregar({1, QStringLiteral("Ana")});
    clientes.agregar({2, QStringLiteral("Luis")});
    ConjuntoDatos compras({QStringLiteral("cliente"), QStringLiteral("item")});
    compras.agregar({2, QStringLiteral("lavado")});
    compras.agregar({1, QStringLiteral("mensualidad")});
    compras.agregar({2, QStringLiteral("parqueo")});
    informe.datos(QStringLiteral("Clientes"), clientes);
    informe.datos(QStringLiteral("Compras"), compras);
    informe.relacionar(QStringLiteral("Compras"), QStringLiteral("cliente"),
                       QStringLiteral("Clientes"), QStringLiteral("id"));
    const Documento d = informe.preparar();
    ASSERT_EQ(d.paginas.size(), 1u);
    // 2 masters + 3 details + footer = 6 bands of 20 units
    EXPECT_NEAR(d.paginas[0].papelMm.height(), 6 * 20 / kUnidadesPorMm, 0.01);
    const QString pdf = carpeta_.filePath(QStringLiteral("md.pdf"));
    ASSERT_TRUE(exportarPdf(d, pdf));
    EXPECT_EQ(
        textoPdf(pdf).simplified(),
        QStringLiteral("Cliente Ana - mensualidad Cliente Luis - lavado - parqueo Compras: 3"));
}

TEST_F(InformeTest, PlantillaEspecificaFaltanteODanada) {
    escribir(QStringLiteral("R.fr3"), "<TfrxReport><TfrxReportPage/></TfrxReport>");
    escribir(QStringLiteral("Especificos/R.fr3"), "<TfrxReport><TfrxReportPage/></TfrxReport>");
    EXPECT_EQ(ubicarPlantilla(carpeta_.path(), QStringLiteral("R.fr3")),
              carpeta_.filePath(QStringLiteral("Especificos/R.fr3")));
    QFile::remove(carpeta_.filePath(QStringLiteral("Especificos/R.fr3")));
    EXPECT_EQ(ubicarPlantilla(carpeta_.path(), QStringLiteral("R.fr3")),
              carpeta_.filePath(QStringLiteral("R.fr3")));

    Informe informe;
    EXPECT_FALSE(informe.cargar(carpeta_.path(), QStringLiteral("Falta.fr3"), avisos_));
    EXPECT_EQ(avisos_.ultimo(), QStringLiteral("No se encuentra el Archivo Falta.fr3"));
    escribir(QStringLiteral("Mala.fr3"), "<TfrxReport><TfrxReportPage></TfrxReport>");
    EXPECT_FALSE(informe.cargar(carpeta_.path(), QStringLiteral("Mala.fr3"), avisos_));
    EXPECT_TRUE(avisos_.ultimo().startsWith(QStringLiteral("La plantilla Mala.fr3 está dañada")))
        << avisos_.ultimo().toStdString();
}

TEST(Formatos, NumerosYFechas) {
    const QDateTime t(QDate(2024, 3, 5), QTime(14, 7, 9));
    const std::tuple<QVariant, TipoFormato, const char*, const char*> casos[] = {
        {1234.5, TipoFormato::Numero, "%2.2n", "1,234.50"},
        {1234.5, TipoFormato::Numero, "%2.2f", "1234.50"},
        {0.5, TipoFormato::Numero, "#,##0.00", "0.50"},
        {2.675, TipoFormato::Numero, "%2.2n", "2.68"},
        {QStringLiteral("15000"), TipoFormato::Numero, "%2.0n", "15,000"},
        {2.5, TipoFormato::Texto, "", "2.5"},
        {t, TipoFormato::Fecha, "dd/mm/yyyy hh:mm", "05/03/2024 14:07"},
        {t, TipoFormato::Fecha, "d/m/yy hh:nn:ss", "5/3/24 14:07:09"},
        {t, TipoFormato::Texto, "", "05/03/2024 14:07:09"},
        {QDateTime(QDate(2024, 3, 5), QTime(0, 0)), TipoFormato::Texto, "", "05/03/2024"},
        {QVariant(), TipoFormato::Numero, "%2.2n", ""},
        // money: the format of the text receipts, whatever the amount
        {8000, TipoFormato::Numero, "%2.2m", "$8,000.00"},
        {0.0, TipoFormato::Numero, "%2.2m", "$0.00"},
        {1234567.875, TipoFormato::Numero, "%2.2m", "$1,234,567.88"},
        {-1500.5, TipoFormato::Numero, "%2.2m", "-$1,500.50"},
        {2000, TipoFormato::Numero, "%2.0m", "$2,000"},
    };
    for (const auto& [valor, formato, cadena, esperado] : casos) {
        EXPECT_EQ(textoDeValor(valor, formato, QString::fromLatin1(cadena)),
                  QString::fromUtf8(esperado))
            << cadena;
    }
}

// A text that does not fit its box at the template's font is reported, not silently cut; a
// line that fits the box prints whole even where it does not fit inside the inner gaps, and
// a memo that grows keeps the lines the engine broke on every device.
TEST_F(InformeTest, TextoQueNoCabeSeAvisaYElQueCabeSeImprimeEntero) {
    escribir(QStringLiteral("Cajas.fr3"),
             R"(<TfrxReport><TfrxReportPage PaperWidth="70" PaperHeight="100" EndlessHeight="True">
      <TfrxReportTitle Name="T" Height="60" Stretched="True">
        <TfrxMemoView Name="Justa" Left="0" Top="0" Width="240" Height="13" Font.Name="Arial" Font.Size="8" Text="Tique Cajero gqj"/>
        <TfrxMemoView Name="Baja" Left="0" Top="13" Width="240" Height="8" Font.Name="Arial" Font.Size="8" Text="Cajero"/>
        <TfrxMemoView Name="Angosta" Left="0" Top="21" Width="40" Height="13" Font.Name="Arial" Font.Size="8" WordWrap="False" Text="$8,000,000.00"/>
        <TfrxMemoView Name="Crece" Left="0" Top="34" Width="100" Height="13" Font.Name="Arial" Font.Size="8" StretchMode="smMaxHeight" Text="BUCARAMANGA SANTANDER COLOMBIA"/>
      </TfrxReportTitle></TfrxReportPage></TfrxReport>)");
    Informe informe;
    ASSERT_TRUE(informe.cargar(carpeta_.path(), QStringLiteral("Cajas.fr3"), avisos_));
    const Documento d = informe.preparar();
    QStringList noCaben;
    for (const QString& a : informe.avisos()) {
        if (a.contains(QStringLiteral("no cabe"))) {
            noCaben.append(a.section(QLatin1Char(' '), 3, 3));
        }
    }
    EXPECT_EQ(noCaben, (QStringList{QStringLiteral("Baja"), QStringLiteral("Angosta")}));
    ASSERT_EQ(d.paginas.size(), 1u);
    const auto& el = d.paginas[0].elementos;
    ASSERT_EQ(el.size(), 4u);
    // the whole line height inside the 13 unit box: descenders are not cut
    const QRectF justa = areaTexto(*el[0].objeto, el[0].caja, el[0].texto);
    EXPECT_TRUE(el[0].caja.contains(justa));
    // the growing memo carries its broken lines and is as tall as they are
    const int lineas = static_cast<int>(el[3].texto.count(QLatin1Char('\n'))) + 1;
    EXPECT_GE(lineas, 2);
    EXPECT_TRUE(el[3].caja.contains(areaTexto(*el[3].objeto, el[3].caja, el[3].texto)));
}

} // namespace
} // namespace est::report
