#include "AjustesPorClave.h"
#include "BaseDePrueba.h"

#include "core/parametros/CamposParametros.h"
#include "core/parametros/ParametrosGenerales.h"

#include <QDir>

using namespace est;

namespace {
QString t(const char* s) {
    return QString::fromUtf8(s);
}
} // namespace

class ParametrosGeneralesTest : public pruebas::BaseDePrueba {
protected:
    void SetUp() override {
        BaseDePrueba::SetUp();
        modelo_.emplace(global());
    }

    QString leer(const char* clave) {
        return est::pruebas::leerAjuste(global().ajustes(), t(clave));
    }
    void guardar(const char* clave, const char* valor) {
        est::pruebas::grabarAjuste(global().ajustes(), t(clave), t(valor));
    }
    ParametrosGenerales& p() { return *modelo_; }
    void fijar(const char* control, const QString& valor) { p().fijarTexto(t(control), valor); }

    // A stored configuration that passes every check, loaded into the model.
    void cargarCompleto() {
        guardar("GEmpresa", "PARQUEADERO CENTRAL");
        guardar("GDIGVER", "7");
        guardar("GTiempoMin", "15");
        guardar("GFracMin", "15");
        guardar("GSegFrac", "");
        guardar("GPorciva", "19");
        guardar("GDiaOper", "15/03/2024");
        guardar("GRutaUsu", "/tmp/");
        p().cargar();
        avisos_.mensajes.clear();
    }

    std::optional<ParametrosGenerales> modelo_;
};

TEST_F(ParametrosGeneralesTest, ListasYMarcasAlCargar) {
    struct Caso {
        const char* clave;
        const char* guardado;
        const char* control;
        int indice;
        const char* despues; // the stored value once the window is shown
    };
    const Caso casos[] = {
        {"GTiporegimen", "", "Cmbtiporegimen", 0, "0"},
        {"GTiporegimen", "1", "Cmbtiporegimen", 1, "1"},
        {"GImp", "", "CmbImprimir", 0, "0"},
        {"GSolImpEnt", "", "CmbSolImpEnt", 0, "0"},
        {"GSolImpSal", "1", "CmbSolImpSal", 1, "1"},
        {"GTIPOREPORTE", "", "CmbtipoReporte", 1, ""},
        {"GTIPOREPORTE", "0", "CmbtipoReporte", 0, "0"},
        {"GPTOMONE", "", "CmbPtoMonedero", 1, ""},
        {"GPTOMONE", "3", "CmbPtoMonedero", 3, "3"},
        {"GPTOMONE", "9", "CmbPtoMonedero", 1, "9"}, // names no choice: the default is shown
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.clave) + "=" + c.guardado);
        guardar(c.clave, c.guardado);
        p().cargar();
        EXPECT_EQ(p().indice(t(c.control)), c.indice);
        EXPECT_EQ(leer(c.clave), t(c.despues));
    }

    // Only "S" ticks a check box.
    for (const char* valor : {"S", "N", "s", ""}) {
        guardar("GFactFrac", valor);
        guardar("GMANEJAFEL", valor);
        p().cargar();
        const bool esperado = QByteArray(valor) == "S";
        EXPECT_EQ(p().marcado(t("Chkfactfrac")), esperado) << valor;
        EXPECT_EQ(p().grupoFELHabilitado(), esperado) << valor;
    }
}

TEST_F(ParametrosGeneralesTest, TextoComoLoGuardaElControl) {
    fijar("EdNomEmpresa", t("parqueadero la 14 del centro histórico de la ciudad"));
    EXPECT_EQ(p().texto(t("EdNomEmpresa")), t("PARQUEADERO LA 14 DEL CENTRO HISTÓRICO D"));
    fijar("edPrefijoFactVen", t("fe-abcd"));
    EXPECT_EQ(p().texto(t("edPrefijoFactVen")), t("FE-ABC"));
    fijar("edNomServAdc", t("Lavado de motor"));
    EXPECT_EQ(p().texto(t("edNomServAdc")), t("Lavado de m"));
    // Folder names are case-sensitive here.
    fijar("EdRutaUsu", t("/home/Caja1/tmp"));
    EXPECT_EQ(p().texto(t("EdRutaUsu")), t("/home/Caja1/tmp"));
}

TEST_F(ParametrosGeneralesTest, ChequeosAlSalirDeUnCampo) {
    struct Caso {
        const char* control;
        std::vector<std::pair<const char*, const char*>> textos;
        int regimen;
        const char* mensaje; // nullptr: the focus may leave
    };
    const Caso casos[] = {
        {"EdNomEmpresa", {{"EdNomEmpresa", "  "}}, 0, "Debe asignar un Nombre a la Empresa"},
        {"EdNomEmpresa", {{"EdNomEmpresa", "X"}}, 0, nullptr},
        {"EdRepLegal", {}, 0, "Debe asignar un Representante Legal a la Empresa"},
        {"EdNit",
         {{"EdNit", "900123456-7"}},
         0,
         "Campo no valido, Por Favor solo Ingresa el Nit de la Empresa."},
        {"EdNit", {{"EdNit", "900123456"}}, 0, nullptr},
        {"EdRutaBd", {}, 0, "Debe asignar un Ruta a la Base de Datos"},
        {"edDiaOper", {}, 0, "Debe asignar un Día Operativo"},
        {"edTiempoMin",
         {},
         0,
         "Debe asignar un Tiempo Mínimo en Minutos para el cobro de la tarifa"},
        {"edFracMin",
         {},
         0,
         "Debe asignar una Fracción Mínima en minutos para el cobro de la tarifa"},
        {"EdConFactVen", {}, 0, "Debe asignar un Consecutivo de Factura de Venta"},
        {"EdConsContratos", {}, 0, "Debe asignar un Consecutivo a los Contratos"},
        {"Edporciva", {}, 1, "Debe asignar un Porcentaje de I.V.A."},
        {"Edporciva", {}, 0, nullptr},
        {"edSegFrac",
         {{"edFracMin", "20"}, {"edSegFrac", "20"}},
         0,
         "El valor de Segunda Fracción debe ser mayor que el valor de Fracción Mínima "},
        {"edSegFrac",
         {{"edFracMin", "10"}, {"edSegFrac", "60"}},
         0,
         "El valor de Segunda Fracción debe ser menor a 60 Minutos "},
        {"edSegFrac", {{"edFracMin", "10"}, {"edSegFrac", "59"}}, 0, nullptr},
        {"edSegFrac", {{"edFracMin", "10"}}, 0, nullptr},
        {"edNomServAdc",
         {{"edVlrServAdc", "2000"}},
         0,
         "Si se configura un valor para el servicio adicional, este debe tener un nombre"},
        {"edNomServAdc", {}, 0, nullptr},
        {"edVlrServAdc",
         {{"edNomServAdc", "LAVADO"}},
         0,
         "Si se configura un nombre de valor adicional, este debe tener un valor"},
        {"edVlrServAdc", {{"edNomServAdc", "LAVADO"}, {"edVlrServAdc", "2000"}}, 0, nullptr},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.control + (c.mensaje ? std::string(" / ") + c.mensaje : std::string()));
        p().cargar();
        p().fijarIndice(t("Cmbtiporegimen"), c.regimen);
        for (const auto& [control, valor] : c.textos) {
            fijar(control, t(valor));
        }
        avisos_.mensajes.clear();
        const auto foco = p().salirDe(t(c.control));
        if (c.mensaje) {
            EXPECT_EQ(avisos_.mensajes.size(), 1);
            EXPECT_EQ(avisos_.mensajes.value(0).tipo, t("advertencia"));
            EXPECT_EQ(avisos_.ultimo(), t(c.mensaje));
            EXPECT_EQ(foco, std::optional<QString>(t(c.control)));
        } else {
            EXPECT_TRUE(avisos_.mensajes.isEmpty());
            EXPECT_FALSE(foco.has_value());
        }
    }
}

TEST_F(ParametrosGeneralesTest, TiempoMinimoPasaALaFraccionYAmbosSeGraban) {
    cargarCompleto();
    fijar("edFracMin", t("10"));
    fijar("edTiempoMin", t("15"));
    EXPECT_FALSE(p().salirDe(t("edTiempoMin")));
    EXPECT_EQ(p().texto(t("edFracMin")), t("15"));
    EXPECT_TRUE(p().Aceptar().grabado);
    EXPECT_EQ(leer("GTiempoMin"), t("15"));
    EXPECT_EQ(leer("GFracMin"), t("15"));

    // Even a minimum time left empty is copied.
    fijar("edTiempoMin", {});
    EXPECT_EQ(p().salirDe(t("edTiempoMin")), std::optional<QString>(t("edTiempoMin")));
    EXPECT_EQ(p().texto(t("edFracMin")), QString());
}

TEST_F(ParametrosGeneralesTest, PrefijoNuevoMuestraYGrabaSuConsecutivo) {
    guardar("GPefijoFactVen", "FV");
    guardar("GConFactVenFV", "FV0099");
    guardar("GConFactVenFE", "FE0500");
    cargarCompleto();
    EXPECT_EQ(p().texto(t("EdConFactVen")), t("FV0099"));
    // Crossing the prefix unchanged (blanks aside) keeps what is typed in the counter.
    fijar("EdConFactVen", t("FV0200"));
    fijar("edPrefijoFactVen", t("FV "));
    p().salirDe(t("edPrefijoFactVen"));
    EXPECT_EQ(p().texto(t("EdConFactVen")), t("FV0200"));

    fijar("edPrefijoFactVen", t("fe"));
    p().salirDe(t("edPrefijoFactVen"));
    EXPECT_EQ(p().texto(t("EdConFactVen")), t("FE0500"));

    fijar("edPrefijoFactVen", t("NU "));
    p().salirDe(t("edPrefijoFactVen"));
    EXPECT_EQ(p().texto(t("EdConFactVen")), QString()); // never used
    fijar("EdConFactVen", t("NU0007"));
    ASSERT_TRUE(p().Aceptar().grabado);

    EXPECT_EQ(leer("GConFactVenNU"), t("NU0007"));
    EXPECT_EQ(leer("GConFactVenFV"), t("FV0099"));
    EXPECT_EQ(leer("GConFactVenFE"), t("FE0500"));
    EXPECT_EQ(leer("GPefijoFactVen"), t("NU "));
    // The numbering continues from the counter just saved.
    EXPECT_EQ(global().contadores().SiguienteFactura(), t("NU0008"));
}

// The counters hold the last number used; the window shows the one the next document takes.
TEST_F(ParametrosGeneralesTest, ProximoNumeroDeLosConsecutivos) {
    cargarCompleto();
    const struct {
        const char* control;
        const char* prefijo;
        const char* usado;
        const char* proximo;
    } casos[] = {
        {"EdConFactVen", "FE", "", "FE00001"},      {"EdConFactVen", " FE ", "00041", "FE00042"},
        {"EdConFactVen", "FE", "00999", "FE01000"}, {"EdConsContratos", "FE", "", "00001"},
        {"EdConsContratos", "FE", "0007", "0008"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.control) + " " + c.usado);
        fijar("edPrefijoFactVen", t(c.prefijo));
        fijar(c.control, t(c.usado));
        EXPECT_EQ(p().proximoNumero(t(c.control)), t(c.proximo));
    }
}

// With electronic invoicing on, "Aceptar" says exactly what still keeps invoices from being
// sent (and saves what was typed).
TEST_F(ParametrosGeneralesTest, FacturacionElectronicaSinDireccionLoDice) {
    cargarCompleto();
    p().fijarMarcado(t("ChkManejaFEL"), true);
    const auto r = p().Aceptar();
    EXPECT_TRUE(r.grabado);
    EXPECT_EQ(r.foco, t("EdUrlFel"));
    EXPECT_TRUE(avisos_.ultimo().contains(t("Falta la dirección del servicio")) &&
                avisos_.ultimo().contains(t("GURLFEL")))
        << avisos_.ultimo().toStdString();
    EXPECT_EQ(leer("GMANEJAFEL"), t("S"));

    fijar("EdUrlFel", t("https://fel.ejemplo.co"));
    fijar("EdCaFel", ruta(t("no-existe.pem")));
    avisos_.mensajes.clear();
    EXPECT_EQ(p().Aceptar().foco, t("EdCaFel"));
    EXPECT_TRUE(avisos_.ultimo().contains(t("GCAFEL"))) << avisos_.ultimo().toStdString();
    EXPECT_EQ(leer("GURLFEL"), t("https://fel.ejemplo.co"));

    fijar("EdCaFel", {});
    avisos_.mensajes.clear();
    EXPECT_TRUE(p().Aceptar().foco.isEmpty());
    EXPECT_TRUE(avisos_.mensajes.isEmpty()) << avisos_.ultimo().toStdString();
}

// A path is kept whole, far past the 100 characters the settings table held before; the
// window's field takes as much.
TEST_F(ParametrosGeneralesTest, RutasLargasSeGrabanEnteras) {
    const QString larga = t("/srv/") + QString(290, QLatin1Char('d')) + t("/Base.fdb");
    cargarCompleto();
    fijar("EdRutaBd", larga);
    fijar("EdRutaCont", larga);
    EXPECT_EQ(p().texto(t("EdRutaBd")), larga);
    ASSERT_TRUE(p().Aceptar().grabado) << avisos_.ultimo().toStdString();
    EXPECT_EQ(leer("GRutaBd"), larga);
    EXPECT_EQ(leer("GPRutaCont"), larga);
    const auto* campo = parametros::campo(t("EdRutaBd"));
    ASSERT_NE(campo, nullptr);
    EXPECT_GE(campo->largo, larga.size());
}

TEST_F(ParametrosGeneralesTest, CarpetaTemporal) {
    const QString larga = carpeta_.path(); // longer than 8 characters: nothing to say
    struct Caso {
        QString escrita;
        QString guardada; // empty: nothing is saved
        QString mensaje;
    };
    const Caso casos[] = {
        {larga, larga + QLatin1Char('/'), {}},
        {t("  ") + larga + t("/ "), larga + QLatin1Char('/'), {}},
        {t("/tmp"), t("/tmp/"), {}},
        {larga + t("/no-existe"), {}, t("Directorio de Archivos de Usuario No Existe!!!")},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.escrita.toStdString());
        cargarCompleto();
        guardar("GRutaUsu", "/antes/");
        global().sesion().RutaTemporal.clear();
        fijar("EdRutaUsu", c.escrita);
        fijar("EdNomEmpresa", t("DESPUES"));

        const auto r = p().Aceptar();
        EXPECT_EQ(r.grabado, !c.guardada.isEmpty());
        EXPECT_EQ(avisos_.ultimo(), c.mensaje);
        if (c.guardada.isEmpty()) {
            EXPECT_EQ(r.foco, t("EdRutaUsu"));
            EXPECT_EQ(leer("GRutaUsu"), t("/antes/"));
            EXPECT_EQ(leer("GEmpresa"), t("PARQUEADERO CENTRAL"));
            EXPECT_EQ(global().sesion().RutaTemporal, QString());
        } else {
            EXPECT_EQ(p().texto(t("EdRutaUsu")), c.guardada);
            EXPECT_EQ(leer("GRutaUsu"), c.guardada);
            EXPECT_EQ(leer("GEmpresa"), t("DESPUES"));
            EXPECT_EQ(global().sesion().RutaTemporal, c.guardada);
        }
    }
}

TEST_F(ParametrosGeneralesTest, GrabaDefectosMarcasYValoresDeTrabajo) {
    cargarCompleto();
    EXPECT_EQ(p().indice(t("CmbtipoReporte")), 1);
    fijar("EdPuerto", t("  "));
    fijar("EdAperCaja", t(" 27,112,0,25,250 "));
    fijar("edDiaOper", t("02/12/2023"));
    p().fijarIndice(t("CmbPtoMonedero"), 2);
    p().fijarMarcado(t("ChkResAdmin"), true);
    p().fijarMarcado(t("ChkManejaFEL"), true);
    fijar("EdUrlFel", t("https://fel.ejemplo.co"));
    QString periodoAlAvisar;
    p().alGrabarDiaOperativo = [&] { periodoAlAvisar = global().TextoPeriodo(); };

    ASSERT_TRUE(p().Aceptar().grabado);
    EXPECT_TRUE(avisos_.mensajes.isEmpty()) << avisos_.textos().join(u'|').toStdString();
    EXPECT_EQ(leer("GPuertoImp"), t("\\LPT1"));
    EXPECT_EQ(p().texto(t("EdPuerto")), t("\\LPT1"));
    EXPECT_EQ(leer("GTIPOREPORTE"), t("1"));
    EXPECT_EQ(leer("GPTOMONE"), t("2"));
    EXPECT_EQ(leer("GTiporegimen"), t("0"));
    EXPECT_EQ(leer("GImp"), t("0"));
    EXPECT_EQ(leer("GResOpeAdmin"), t("S"));
    EXPECT_EQ(leer("GModFecyhor"), t("N"));
    EXPECT_EQ(leer("GMANEJAFEL"), t("S"));
    EXPECT_EQ(leer("GFVP_APERCAJA"), t(" 27,112,0,25,250 "));
    EXPECT_EQ(periodoAlAvisar, t("DICIEMBRE 2023"));
    const Sesion& s = global().sesion();
    EXPECT_EQ(s.AperturaCaja, t("27,112,0,25,250"));
    EXPECT_EQ(s.PuertoCaja, 2);
    EXPECT_EQ(s.TipoReporte, 1);
}

TEST_F(ParametrosGeneralesTest, AvisosQueNoDetienenElGrabado) {
    struct Caso {
        const char* control;
        const char* valor;
        int regimen;
        const char* clave;
        const char* guardado; // what the key holds afterwards
        const char* tipo;
        const char* mensaje;
    };
    const Caso casos[] = {
        {"Edporciva", "", 1, "GPorciva", "", "advertencia", "Debe asignar un Porcentaje de I.V.A."},
        {"Edporciva", "19%", 1, "GPorciva", "19%", "advertencia", "Valor NO válido"},
        {"edTiempoMin", "1,5", 0, "GTiempoMin", "1,5", "advertencia", "Valor NO válido"},
        {"edFracMin", "7.5", 0, "GFracMin", "7.5", "advertencia", "Valor NO válido"},
        {"edSegFrac", "x", 0, "GSegFrac", "x", "advertencia",
         "Valor de Segunda Fracción NO válido"},
        {"EdNomEmpresa", "", 0, "GEmpresa", "", "advertencia",
         "Debe asignar un Nombre a la Empresa"},
        // The check digit is left as stored when the field is empty.
        {"EdDV", "", 0, "GDIGVER", "7", "informacion",
         "Por Favor Ingresa el Digito de Verificacion del Nit Empresa!!"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.control);
        cargarCompleto();
        p().fijarIndice(t("Cmbtiporegimen"), c.regimen);
        fijar(c.control, t(c.valor));
        fijar("EdPLinSeis", t("GRACIAS"));

        const auto r = p().Aceptar();
        EXPECT_TRUE(r.grabado);
        EXPECT_EQ(r.foco, t(c.control));
        EXPECT_EQ(avisos_.mensajes.size(), 1) << avisos_.textos().join(u'|').toStdString();
        EXPECT_EQ(avisos_.mensajes.value(0).tipo, t(c.tipo));
        EXPECT_EQ(avisos_.ultimo(), t(c.mensaje));
        EXPECT_EQ(leer(c.clave), t(c.guardado));
        EXPECT_EQ(leer("GPlinseis"), t("GRACIAS")); // the last key saved
        EXPECT_EQ(leer("GTiporegimen"), QString::number(c.regimen));
    }
}

TEST_F(ParametrosGeneralesTest, ErrorDeLaBaseDejaLoGrabadoAntes) {
    cargarCompleto();
    conexion().ejecutar(t("CREATE EXCEPTION PRUEBA_FALLA 'puerto rechazado'"));
    conexion().ejecutar(t("CREATE TRIGGER VARIOS_FALLA FOR VARIOS BEFORE INSERT OR UPDATE AS "
                          "BEGIN IF (NEW.VARIAB = 'GPuertoImp') THEN EXCEPTION PRUEBA_FALLA; END"));
    fijar("EdPuerto", t("/dev/usb/lp0"));
    p().fijarIndice(t("CmbtipoReporte"), 0);
    fijar("EdELinUno", t("NUEVA"));

    EXPECT_FALSE(p().Aceptar().grabado);
    ASSERT_FALSE(avisos_.mensajes.isEmpty());
    EXPECT_EQ(avisos_.mensajes.last().tipo, t("error"));
    EXPECT_TRUE(avisos_.ultimo().contains(t("puerto rechazado"))) << avisos_.ultimo().toStdString();
    EXPECT_EQ(leer("GTIPOREPORTE"), t("0")); // saved before the port
    EXPECT_EQ(leer("GElinuno"), QString());  // after it: never reached
}

TEST_F(ParametrosGeneralesTest, OrdenDeRetorno) {
    const QStringList general{"EdNomEmpresa", "EdRepLegal",    "EdNit",    "EdDV",     "EdDirec",
                              "EdTel",        "edEmailEmisor", "EdRutaBd", "EdRutaUsu"};
    const QStringList opciones{
        "edTiempoMin",     "edDiaOper",      "edPrefijoFactVen", "EdConFactVen",
        "EdConsContratos", "Cmbtiporegimen", "Edporciva",        "EdAperCaja",
        "CmbPtoMonedero",  "edNomServAdc",   "edVlrServAdc",     "ChkResAdmin",
        "ChkModfechora",   "Chkfactfrac",    "chkPrecIncluIVA",  "ChkConstanciasBarra"};
    const QStringList fel{"ChkEnviarFEL", "EdResolucionDIAN", "EdUrlFel",  "EdCaFel",
                          "EdTiempoFel",  "EdRutaFel",        "EdUrlDian", "EdMoneda",
                          "EdUrlPortal",  "EdHorasPendFel"};
    const QStringList resto{"EdPuerto",        "CmbImprimir",   "CmbSolImpEnt", "CmbSolImpSal",
                            "EdEsperaCajon",   "EdColaGrafica", "EdELinUno",    "EdELinDos",
                            "EdELinTres",      "EdELinCuatro",  "EdELinCinco",  "EdELinSeis",
                            "EdPLinUno",       "EdPLinDos",     "EdPLinTres",   "EdPLinCuatro",
                            "EdPLinCinco",     "EdPLinSeis",    "EdRutaCont",   "EdServidor",
                            "Edctacaja",       "EdctaIngreso",  "EdIngAdicion", "EdCtaIva",
                            "edCtaAjustePeso", "BtnAceptar"};
    // The electronic-invoice fields are passed over while their group is disabled.
    for (const bool conFEL : {true, false}) {
        p().fijarMarcado(t("ChkManejaFEL"), conFEL);
        const QStringList esperado = general + opciones + (conFEL ? fel : QStringList()) + resto;
        QStringList recorrido{t("EdNomEmpresa")};
        while (recorrido.size() <= esperado.size() && recorrido.last() != t("BtnAceptar")) {
            recorrido.append(p().siguiente(recorrido.last()));
        }
        EXPECT_EQ(recorrido, esperado) << conFEL;
    }

    const std::pair<const char*, const char*> desvios[] = {
        {"edFracMin", "edNomServAdc"},      {"edSegFrac", "edNomServAdc"},
        {"EdResolucion", "CmbtipoReporte"}, {"CmbtipoReporte", "EdELinUno"},
        {"ChkImpDirecta", "Chkfactfrac"},   {"ChkManejaFEL", ""},
    };
    for (const auto& [desde, hacia] : desvios) {
        EXPECT_EQ(p().siguiente(t(desde)), t(hacia)) << desde;
    }
}
