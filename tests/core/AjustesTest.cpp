#include "BaseDePrueba.h"

#include "core/ajustes/Ajustes.h"
#include "core/comun/Bitacora.h"
#include "core/parametros/CamposParametros.h"

#include <QFile>
#include <QTemporaryDir>
#include <set>
#include <string_view>

using namespace est;

class AjustesTest : public pruebas::BaseDePrueba {
protected:
    Ajustes& ajustes() { return global().ajustes(); }
};

// Every key once; every control of the parameters window edits a setting of the table and
// every setting for that window has its control; a range admits its own default.
TEST(TablaAjustes, ClavesUnicasYVentanaCubierta) {
    std::set<std::string_view> claves;
    for (const DescriptorAjuste* d : Ajuste::todos()) {
        SCOPED_TRACE(std::string(d->clave));
        EXPECT_TRUE(claves.insert(d->clave).second);
        EXPECT_EQ(Ajuste::buscar(d->nombre()), d);
        if (d->conRango && !d->porDefecto.empty()) {
            const double n = d->valorPorDefecto().toDouble();
            EXPECT_TRUE(n >= d->minimo && n <= d->maximo);
        }
    }
    std::set<const DescriptorAjuste*> enVentana;
    for (const parametros::Campo& c : parametros::campos()) {
        if (c.ajuste) {
            SCOPED_TRACE(c.control.toStdString());
            EXPECT_EQ(Ajuste::buscar(c.ajuste->nombre()), c.ajuste);
            EXPECT_EQ(c.ajuste->editor, EditorAjuste::Parametros);
            enVentana.insert(c.ajuste);
        }
    }
    // And the other way: every setting the parameters window edits has its control there, and
    // no setting the program reads is left to be typed with `var` only.
    for (const DescriptorAjuste* d : Ajuste::todos()) {
        SCOPED_TRACE(std::string(d->clave));
        EXPECT_NE(d->editor, EditorAjuste::Instalacion);
        if (d->editor == EditorAjuste::Parametros) {
            EXPECT_TRUE(enVentana.count(d));
        }
    }
    EXPECT_EQ(Ajuste::buscar(QStringLiteral("GPORCIVA")), nullptr); // case counts
    EXPECT_EQ(Ajuste::familiaDe(QStringLiteral("GConFactVenFE")), &Ajuste::ConsecutivoFactura);
    EXPECT_EQ(Ajuste::familiaDe(QStringLiteral("GDestinoLPT1")), &Ajuste::DestinoPuerto);
    EXPECT_EQ(Ajuste::familiaDe(QStringLiteral("GPorcivaX")), nullptr);
}

// What a typed read gives for what is stored: empty is the default (written back only where
// the table says so), a value it cannot use is the default after naming the setting.
TEST_F(AjustesTest, LecturasConTipo) {
    struct Caso {
        const char* guardado;
        double tiempo;  // Ajuste::TiempoMinimo (0-1440, default 1, written back)
        int regimen;    // Ajuste::RegimenIva (no range, default 0)
        bool incluye;   // Ajuste::PrecioIncluyeIva ("S" ticked)
        bool advertido; // a warning named the setting
    };
    const Caso casos[] = {
        {"", 1, 0, false, false},       {"15", 15, 15, false, false},
        {"1", 1, 1, false, false},      {"S", 1, 0, true, true},
        {"nan", 1, 0, false, true},     {"2000", 1, 2000, false, true},
        {" 7.5 ", 7.5, 0, false, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.guardado);
        const QString valor = QString::fromLatin1(c.guardado);
        conexion().ejecutar(QStringLiteral("DELETE FROM VARIOS WHERE VARIAB IN ('GTiempoMin', "
                                           "'GTiporegimen', 'GPrecInclIVA')"));
        for (const char* clave : {"GTiempoMin", "GTiporegimen", "GPrecInclIVA"}) {
            conexion().ejecutar(
                QStringLiteral("INSERT INTO VARIOS (VARIAB, CONTENIDO) VALUES (?, ?)"),
                {QString::fromLatin1(clave), valor});
        }
        avisos_.mensajes.clear();
        EXPECT_DOUBLE_EQ(ajustes().get(Ajuste::TiempoMinimo, &avisos_), c.tiempo);
        EXPECT_EQ(ajustes().get(Ajuste::RegimenIva, &avisos_), c.regimen);
        EXPECT_EQ(ajustes().get(Ajuste::PrecioIncluyeIva), c.incluye);
        EXPECT_EQ(!avisos_.mensajes.isEmpty(), c.advertido)
            << avisos_.textos().join('|').toStdString();
        for (const auto& m : avisos_.mensajes) {
            EXPECT_TRUE(m.texto.contains(QStringLiteral("GTiempoMin")) ||
                        m.texto.contains(QStringLiteral("GTiporegimen")))
                << m.texto.toStdString();
        }
    }
    // The minimum time left empty was written back as "1"; the regime stays empty.
    conexion().ejecutar(QStringLiteral("UPDATE VARIOS SET CONTENIDO = '' WHERE VARIAB IN "
                                       "('GTiempoMin', 'GTiporegimen')"));
    ajustes().get(Ajuste::TiempoMinimo);
    ajustes().get(Ajuste::RegimenIva);
    EXPECT_EQ(ajustes().LeerVarios(Ajuste::TiempoMinimo), QStringLiteral("1"));
    EXPECT_EQ(ajustes().LeerVarios(Ajuste::RegimenIva), QString());
    EXPECT_FALSE(ajustes().siHay(Ajuste::PorcentajeIva));
}

// Read where no operator is told (no Avisos: a timer, a report), an unusable value still
// reaches the technician's log, naming the setting and the default used instead.
TEST_F(AjustesTest, ValorInservibleSinOperadorQuedaEnLaBitacora) {
    QTemporaryDir carpeta;
    const QByteArray diario = qgetenv("JOURNAL_STREAM");
    qunsetenv("JOURNAL_STREAM");
    bitacora::fijarCarpeta(carpeta.path());
    conexion().ejecutar(QStringLiteral("DELETE FROM VARIOS WHERE VARIAB IN ('GTiempoMin', "
                                       "'GTiporegimen')"));
    conexion().ejecutar(QStringLiteral("INSERT INTO VARIOS (VARIAB, CONTENIDO) VALUES "
                                       "('GTiempoMin', 'nan')"));
    conexion().ejecutar(QStringLiteral("INSERT INTO VARIOS (VARIAB, CONTENIDO) VALUES "
                                       "('GTiporegimen', 'uno')"));
    EXPECT_DOUBLE_EQ(ajustes().get(Ajuste::TiempoMinimo), 1);
    EXPECT_EQ(ajustes().get(Ajuste::RegimenIva), 0);
    QFile log(carpeta.filePath(QStringLiteral("estacionadero.log")));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QString texto = QString::fromUtf8(log.readAll());
    EXPECT_TRUE(texto.contains(QStringLiteral("GTiempoMin")) &&
                texto.contains(QStringLiteral("Se usa 1")))
        << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("GTiporegimen"))) << texto.toStdString();
    bitacora::fijarCarpeta({});
    if (!diario.isEmpty()) {
        qputenv("JOURNAL_STREAM", diario);
    }
}

// Inside an operation the settings come from one read of VARIOS; another terminal's change is
// seen by the next operation, this terminal's own writes at once.
TEST_F(AjustesTest, UnaLecturaPorOperacion) {
    ajustes().GrabarVarios(Ajuste::Empresa, QStringLiteral("PARQUEADERO CENTRAL"));
    ajustes().GrabarVarios(Ajuste::PorcentajeIva, QStringLiteral("19"));
    auto otra = otraConexion();
    const auto antes = conexion().recuento().sentencias;
    {
        const auto operacion = ajustes().operacion();
        EXPECT_EQ(ajustes().LeerVarios(Ajuste::Empresa), QStringLiteral("PARQUEADERO CENTRAL"));
        EXPECT_DOUBLE_EQ(ajustes().get(Ajuste::PorcentajeIva), 19);
        EXPECT_FALSE(ajustes().get(Ajuste::ManejaFel));
        {
            const auto anidada = ajustes().operacion(); // shares the outer snapshot
            EXPECT_EQ(ajustes().LeerVarios(Ajuste::Nit), QString());
        }
        EXPECT_EQ(conexion().recuento().sentencias - antes, 1u);

        Ajustes(*otra).GrabarVarios(Ajuste::Empresa, QStringLiteral("PARQUEADERO NORTE"));
        EXPECT_EQ(ajustes().LeerVarios(Ajuste::Empresa), QStringLiteral("PARQUEADERO CENTRAL"));
        ajustes().GrabarVarios(Ajuste::Nit, QStringLiteral("900123456"));
        EXPECT_EQ(ajustes().LeerVarios(Ajuste::Nit), QStringLiteral("900123456"));
    }
    EXPECT_EQ(ajustes().LeerVarios(Ajuste::Empresa), QStringLiteral("PARQUEADERO NORTE"));
    const auto operacion = ajustes().operacion();
    EXPECT_EQ(ajustes().LeerVarios(Ajuste::Empresa), QStringLiteral("PARQUEADERO NORTE"));
}
