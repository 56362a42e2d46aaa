#include "report/Estilo.h"
#include "report/Expresiones.h"
#include "report/Informe.h"

#include <QDir>
#include <QImage>
#include <gtest/gtest.h>

namespace est::report {
namespace {

// What the program hands every shipped template, at the longest a lot really prints: a
// company with a long address, customers with long names, amounts in the millions.
QVariant muestra(const QString& nombre) {
    static const QHash<QString, QVariant> valores = [] {
        const QDate dia(2024, 3, 15);
        QImage grafico(400, 200, QImage::Format_RGB32);
        grafico.fill(Qt::white);
        const QString recibo = QStringLiteral("CIERRE DE CAJA No. 123\n"
                                              "Facturas          :      FE12001 - FE12345\n"
                                              "Subtotal          : $     1,250,000.00\n"
                                              "IVA               : $       237,500.00\n"
                                              "TOTAL             : $     1,487,500.00");
        return QHash<QString, QVariant>{
            {QStringLiteral("nomempresa"),
             QStringLiteral("PARQUEADERO EL CENTRO DE LA CIUDAD S.A.S.")},
            {QStringLiteral("vnomemp"),
             QStringLiteral("PARQUEADERO EL CENTRO DE LA CIUDAD S.A.S.")},
            {QStringLiteral("nitresp"), QStringLiteral("900.123.456-7")},
            {QStringLiteral("vnitemp"), QStringLiteral("900.123.456-7")},
            {QStringLiteral("replegal"), QStringLiteral("JUAN CARLOS PÉREZ GÓMEZ")},
            {QStringLiteral("linuno"), QStringLiteral("CALLE 45 # 12-34 LOCAL 2")},
            {QStringLiteral("lindos"), QStringLiteral("BUCARAMANGA, SANTANDER")},
            {QStringLiteral("lintres"), QStringLiteral("TEL. 607 634 5678")},
            {QStringLiteral("lincuatro"), QStringLiteral("RESPONSABLE DE IVA")},
            {QStringLiteral("lincinco"), QStringLiteral("RES. DIAN 18764000001234 DEL 01/02/2024")},
            {QStringLiteral("linseis"), QStringLiteral("FE1 AL FE50000")},
            {QStringLiteral("plinuno"), QStringLiteral("GRACIAS POR SU VISITA")},
            {QStringLiteral("plindos"), QStringLiteral("NO NOS HACEMOS RESPONSABLES POR OBJETOS")},
            {QStringLiteral("plintres"), QStringLiteral("DEJADOS DENTRO DEL VEHÍCULO")},
            {QStringLiteral("plincuatro"), QStringLiteral("HORARIO: LUNES A SÁBADO 6:00 A 22:00")},
            {QStringLiteral("plincinco"), QStringLiteral("www.parqueaderoelcentro.com.co")},
            {QStringLiteral("plinseis"), QStringLiteral("")},
            {QStringLiteral("nomcaj"), QStringLiteral("C12 MARÍA JOSÉ QUIÑONES RODRÍGUEZ")},
            {QStringLiteral("numtique"), QStringLiteral("7286409015140509-C12")},
            {QStringLiteral("porciva"), 19},
            {QStringLiteral("vpagado"), 1500000.0},
            {QStringLiteral("vcambio"), 12500.0},
            {QStringLiteral("vbasefactura"), 1250000.0},
            {QStringLiteral("vivafactura"), 237500.0},
            {QStringLiteral("vdescuentofactura"), 125000.0},
            {QStringLiteral("vtotalfactura"), 1362500.0},
            {QStringLiteral("vminutos"), QStringLiteral("Minutos: 1439 x $230 por minuto")},
            {QStringLiteral("tarifaminuto"),
             QStringLiteral("Tarifa: $230 por minuto - Máximo 24 h: $50,000")},
            {QStringLiteral("vfechaenvio"), QStringLiteral("15/03/2024")},
            {QStringLiteral("vhoraenvio"), QStringLiteral("02:05:30 p.m.")},
            {QStringLiteral("varchivoqr"), QString()},
            {QStringLiteral("fecierre"), QStringLiteral("CIERRE DEL 15/03/2024 No. 1234")},
            {QStringLiteral("titarqueo"), QStringLiteral("ARQUEO DE CAJA 15/03/2024 06:10 p.m.")},
            {QStringLiteral("elab"), QStringLiteral("15/03/2024 06:10:00 p.m.")},
            {QStringLiteral("valmin"), QStringLiteral("FE12001")},
            {QStringLiteral("valmax"), QStringLiteral("FE12345")},
            {QStringLiteral("vresumen"), recibo},
            {QStringLiteral("vcadena"), recibo},
            {QStringLiteral("factdiaria"), 12487500.0},
            {QStringLiteral("mensual"), 3150000.0},
            {QStringLiteral("rebajas"), 125000.0},
            {QStringLiteral("totneto"), 15512500.0},
            {QStringLiteral("vrango"), QStringLiteral("01/03/2024 hasta 15/03/2024")},
            {QStringLiteral("vtitulo"), QStringLiteral("ESTADÍSTICA DE ESTADÍAS")},
            {QStringLiteral("vfecha"), QStringLiteral("Del 01/03/2024 al 15/03/2024")},
            {QStringLiteral("vhora"), QStringLiteral("De 06:00 a 22:00")},
            {QStringLiteral("tiempomin"), QStringLiteral("Tiempo mínimo de cobro: 15 minuto(s)")},
            {QStringLiteral("iva"), QStringLiteral("Valores con IVA incluido")},
            {QStringLiteral("vgrafico"), grafico},
            {QStringLiteral("vgraftipo"), grafico},
            {QStringLiteral("vgrafhora"), grafico},
            {QStringLiteral("vgrafocupacion"), grafico},
            // dataset fields
            {QStringLiteral("codprefijo"), QStringLiteral("FE")},
            {QStringLiteral("cons"), 1234567},
            {QStringLiteral("cedula"), QStringLiteral("1098765432")},
            {QStringLiteral("nombre"), QStringLiteral("ANA MARÍA RODRÍGUEZ JIMÉNEZ DE LA TORRE")},
            {QStringLiteral("placa"), QStringLiteral("ABC123")},
            {QStringLiteral("tipo"), QStringLiteral("AUTOMOVIL")},
            {QStringLiteral("descrip"), QStringLiteral("CHEVROLET")},
            {QStringLiteral("linea"), QStringLiteral("SPARK GT")},
            {QStringLiteral("modelo"), QStringLiteral("2019")},
            {QStringLiteral("color"), QStringLiteral("GRIS PLATA")},
            {QStringLiteral("fechaini"), dia},
            {QStringLiteral("fechafin"), dia.addDays(1)},
            {QStringLiteral("horaini"), QStringLiteral("12:05")},
            {QStringLiteral("horafin"), QStringLiteral("14:05")},
            {QStringLiteral("nombreart"), QStringLiteral("SERVICIO ESTACIONADERO")},
            {QStringLiteral("cantidad"), 1439},
            {QStringLiteral("totaldet"), 1250000.0},
            {QStringLiteral("ivatotaldet"), 237500.0},
            {QStringLiteral("descu"), 125000.0},
            {QStringLiteral("cufe"), QString(96, QLatin1Char('f'))},
            {QStringLiteral("codigo"), QStringLiteral("C12")},
            {QStringLiteral("tsubtotal"), 12500000.0},
            {QStringLiteral("tiva"), 2375000.0},
            {QStringLiteral("ttotadicional"), 350000.0},
            {QStringLiteral("destv"), 125000.0},
            {QStringLiteral("totalv"), 15100000.0},
            {QStringLiteral("valorsubac"), 15650000.0},
            {QStringLiteral("valorivaac"), 2973500.0},
            {QStringLiteral("tivaadicional"), 66500.0},
            {QStringLiteral("tajuste"), -0.5},
            {QStringLiteral("tneto"), 115100000.0},
            {QStringLiteral("valoradicioac"), 350000.0},
            {QStringLiteral("valorivaadicioac"), 66500.0},
            {QStringLiteral("desac"), 125000.0},
            {QStringLiteral("ajusteac"), -0.5},
            {QStringLiteral("valorac"), 118915000.0},
            {QStringLiteral("numero"), QStringLiteral("FE12345")},
            {QStringLiteral("valor"), 1250000.0},
            {QStringLiteral("hora"), QStringLiteral("23.5-23.75")},
            {QStringLiteral("tarifa"), 50000.0},
            {QStringLiteral("promedio"), 1234.5},
            {QStringLiteral("maximo"), 2500},
            {QStringLiteral("fecha"), dia},
            {QStringLiteral("factura"), QStringLiteral("FE1234567")},
            {QStringLiteral("nit"), QStringLiteral("900123456-7")},
            {QStringLiteral("total"), 12500000.0},
            {QStringLiteral("codcomp"), QStringLiteral("FV")},
            {QStringLiteral("mensajefe"),
             QStringLiteral("Rechazada: el documento con CUFE ya fue recibido anteriormente")},
            {QStringLiteral("modo"), QStringLiteral("Hora y fracción")},
            {QStringLiteral("tarifas"), QStringLiteral("$2,000 por hora - $600 por cuarto")},
            {QStringLiteral("tope"), QStringLiteral("Tope legal: $230 por minuto")},
            {QStringLiteral("maximodia"), QStringLiteral("Máximo por cada 24 horas: $50,000")},
            {QStringLiteral("base"), 1500000.0},
            {QStringLiteral("esperado"), 17012500.0},
            {QStringLiteral("piezas"), QStringLiteral("Bil 100,000 x 150          $15,000,000.00\n"
                                                      "Bil  50,000 x1000000 $50,000,000,000.00\n"
                                                      "Mon      50 x 999              $49,950.00")},
            {QStringLiteral("contado"), 15049950.0},
            {QStringLiteral("resultado"), QStringLiteral("SIN DIFERENCIA")},
            {QStringLiteral("diferencia"), 1962550.0},
        };
    }();
    return valores.value(nombre.toLower());
}

// The datasets a template reads, each with the fields its memos name, in two rows.
QHash<QString, QStringList> camposPorConjunto(const Plantilla& p) {
    QHash<QString, QStringList> r;
    const auto agregar = [&](const Expresion& e, const auto& self) -> void {
        if (e.tipo == Expresion::Tipo::Campo && !r[e.conjunto].contains(e.campo.toLower())) {
            r[e.conjunto].append(e.campo.toLower());
        }
        if (e.argumento) {
            self(*e.argumento, self);
        }
        for (const Expresion& t : e.terminos) {
            self(t, self);
        }
    };
    for (const PaginaPlantilla& pagina : p.paginas) {
        for (const Banda& b : pagina.bandas) {
            if (!b.datos.isEmpty()) {
                r[b.datos];
            }
            if (!b.condicion.isEmpty()) {
                agregar(compilarExpresion(
                            QString(b.condicion).remove(QLatin1Char('[')).remove(QLatin1Char(']'))),
                        agregar);
            }
            for (const Objeto& o : b.objetos) {
                for (const Expresion& e :
                     compilarTexto(o.tipo == Objeto::Tipo::Imagen ? o.archivo : o.texto)) {
                    agregar(e, agregar);
                }
            }
        }
    }
    return r;
}

bool cruza(const QLineF& l, const QRectF& r) {
    // lines of the shipped templates are horizontal or vertical
    const QRectF trazo = QRectF(l.p1(), l.p2()).normalized().adjusted(-0.25, -0.25, 0.25, 0.25);
    return trazo.intersects(r.adjusted(0.5, 0.5, -0.5, -0.5));
}

TEST(PlantillasDelPrograma, CadaTextoCabeEnSuCajaYNadaSeMonta) {
    const QDir carpeta(QStringLiteral(ESTACIONADERO_BIN));
    const QStringList archivos = carpeta.entryList({QStringLiteral("*.fr3")}, QDir::Files);
    ASSERT_GE(archivos.size(), 14) << "the build copies the templates beside the program";
    for (const QString& archivo : archivos) {
        SCOPED_TRACE(archivo.toStdString());
        Informe informe;
        informe.cargarArchivo(carpeta.filePath(archivo));
        QStringList sinMuestra;
        const auto campos = camposPorConjunto(informe.plantilla());
        for (auto it = campos.begin(); it != campos.end(); ++it) {
            ConjuntoDatos datos(it.value());
            for (int fila = 0; fila < 2; ++fila) {
                std::vector<QVariant> valores;
                for (const QString& c : it.value()) {
                    valores.push_back(muestra(c));
                    if (!valores.back().isValid()) {
                        sinMuestra.append(it.key() + QLatin1Char('.') + c);
                    }
                }
                datos.agregar(std::move(valores));
            }
            informe.datos(it.key(), std::move(datos));
        }
        informe.variables([&sinMuestra](const QString& n) {
            QVariant v = muestra(n);
            if (!v.isValid() && !sinMuestra.contains(n)) {
                sinMuestra.append(n);
            }
            return v;
        });
        informe.momento(QDateTime(QDate(2024, 3, 15), QTime(18, 10)));
        const Documento d = informe.preparar();
        EXPECT_TRUE(sinMuestra.isEmpty())
            << "add samples for: " << sinMuestra.join(' ').toStdString();
        for (const QString& aviso : informe.avisos()) {
            EXPECT_FALSE(aviso.contains(QStringLiteral("no cabe"))) << aviso.toStdString();
        }
        for (std::size_t n = 0; n < d.paginas.size(); ++n) {
            const PaginaPreparada& pagina = d.paginas[n];
            const QRectF papel(QPointF(), pagina.papelMm * kUnidadesPorMm);
            std::vector<std::pair<QRectF, QString>> textos;
            for (const Elemento& el : pagina.elementos) {
                if (el.tipo == Elemento::Tipo::Texto && !el.texto.trimmed().isEmpty()) {
                    textos.emplace_back(areaTexto(*el.objeto, el.caja, el.texto),
                                        el.objeto->nombre);
                } else if (el.tipo == Elemento::Tipo::Imagen) {
                    textos.emplace_back(el.caja, el.objeto->nombre);
                }
            }
            for (std::size_t i = 0; i < textos.size(); ++i) {
                const auto& [area, nombre] = textos[i];
                EXPECT_TRUE(papel.contains(area))
                    << nombre.toStdString() << " leaves page " << n + 1;
                for (std::size_t j = i + 1; j < textos.size(); ++j) {
                    EXPECT_FALSE(area.intersects(textos[j].first))
                        << nombre.toStdString() << " overlaps " << textos[j].second.toStdString()
                        << " on page " << n + 1;
                }
                for (const Elemento& el : pagina.elementos) {
                    if (el.tipo == Elemento::Tipo::Linea) {
                        EXPECT_FALSE(cruza(el.linea, area))
                            << "a line crosses " << nombre.toStdString() << " on page " << n + 1;
                    }
                }
            }
        }
    }
}

} // namespace
} // namespace est::report
