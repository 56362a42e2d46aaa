#include "ui/parking/TCajeros.h"

#include "core/comun/Avisos.h"
#include "core/parametros/TGlobalPar.h"
#include "core/reglas/ReglasCatalogos.h"
#include "core/reglas/TDatosPar.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace est::ui {

TCajeros::TCajeros(TDatosPar& datos, QWidget* padre)
    : TfrmMaestra(datos, &datos.TCajero, catalogoCajeros(), padre) {
    setObjectName(QStringLiteral("TCajeros"));
    agregarTexto(QStringLiteral("CODIGO"), QStringLiteral("Código"), {}, 2, true);
    agregarTexto(QStringLiteral("NOMBRE"), QStringLiteral("Nombre"), QStringLiteral("DBNombre"), 40,
                 true);
    agregarClave(QStringLiteral("PASS"), QStringLiteral("Contraseña"), QStringLiteral("DBPass"),
                 10);
    formulario()->addRow(new QLabel(QStringLiteral("Portal KRV"), this));
    agregarTexto(QStringLiteral("USERPORTAL"), QStringLiteral("Usuario"),
                 QStringLiteral("DBUserPortal"), 100);
    EdPassPortal = new QLineEdit(this);
    EdPassPortal->setObjectName(QStringLiteral("EdPassPortal"));
    EdPassPortal->setEchoMode(QLineEdit::Password);
    // As long as its encrypted form fits the column (UTF-8 of accents takes two bytes).
    EdPassPortal->setMaxLength(
        SecretoPortal::largoClaro(anchoColumna(QStringLiteral("PASSPORTAL"))) / 2);
    formulario()->addRow(QStringLiteral("Contraseña"), EdPassPortal);
    agregarTexto(QStringLiteral("CODSUCPORTAL"), QStringLiteral("Sucursal"),
                 QStringLiteral("DBSucursal"), 15);
    agregarTexto(QStringLiteral("EMPRESAPORTAL"), QStringLiteral("Empresa"),
                 QStringLiteral("DBEmpresa"), 100);
    agregarTexto(QStringLiteral("BANCOPORTAL"), QStringLiteral("Banco"), QStringLiteral("DBBanco"),
                 15);
    agregarTexto(QStringLiteral("CENTROPORTAL"), QStringLiteral("Centro de Costos"),
                 QStringLiteral("DBCentro"), 15);
    auto* filaToken = new QWidget(this);
    auto* capa = new QHBoxLayout(filaToken);
    capa->setContentsMargins(0, 0, 0, 0);
    lblToken = new QLabel(filaToken);
    lblToken->setObjectName(QStringLiteral("lblToken"));
    etiquetaDeFila(lblToken);
    btnToken = new QPushButton(QStringLiteral("..."), filaToken);
    btnToken->setObjectName(QStringLiteral("btnToken"));
    btnBorrarToken = new QPushButton(QStringLiteral("X"), filaToken);
    btnBorrarToken->setObjectName(QStringLiteral("btnBorrarToken"));
    capa->addWidget(lblToken, 1);
    capa->addWidget(btnToken);
    capa->addWidget(btnBorrarToken);
    formulario()->addRow(QStringLiteral("Token"), filaToken);

    connect(btnToken, &QPushButton::clicked, this, [this] {
        if (modo() == Modo::Navegar) {
            return;
        }
        const auto token = datos_.global().avisos().pedirTexto(
            QStringLiteral("Token"), QStringLiteral("Por favor, ingrese TOKEN PORTAL:"));
        if (token) {
            token_ = *token;
            lblToken->setText(MascaraToken(token_));
            grabar();
        }
    });
    connect(btnBorrarToken, &QPushButton::clicked, this, [this] {
        if (modo() != Modo::Navegar && datos_.global().avisos().confirmar(QStringLiteral(
                                           "¿Estás seguro de que quieres eliminar el Token?"))) {
            token_.clear();
            lblToken->clear();
        }
    });
}

void TCajeros::alMostrarFila(const db::Fila* fila) {
    auto& secreto = datos_.secreto();
    passGuardada_ = fila ? fila->texto(QStringLiteral("PASSPORTAL")) : QString();
    tokenGuardado_ = fila ? fila->texto(QStringLiteral("TOKENPORTAL")) : QString();
    passLeida_ = secreto.leer(passGuardada_);
    tokenLeido_ = secreto.leer(tokenGuardado_);
    token_ = tokenLeido_.texto;
    EdPassPortal->setText(passLeida_.texto);
    const bool legibles = passLeida_.legible() && tokenLeido_.legible();
    const QString motivo = legibles ? QString()
                           : (passLeida_.estado == SecretoPortal::Estado::SinLlave ||
                              tokenLeido_.estado == SecretoPortal::Estado::SinLlave)
                               ? SecretoPortal::kLlaveAusente
                               : SecretoPortal::kLlaveAjena;
    lblToken->setText(legibles ? MascaraToken(token_) : motivo);
    EdPassPortal->setPlaceholderText(passLeida_.legible() ? QString() : motivo);
}

void TCajeros::alInsertar() {
    token_.clear();
    passGuardada_.clear();
    tokenGuardado_.clear();
    passLeida_ = tokenLeido_ = {};
    EdPassPortal->clear();
    EdPassPortal->setPlaceholderText({});
}

void TCajeros::completarRegistro(Registro& registro) {
    registro.fijar(QStringLiteral("PASSPORTAL"),
                   SecretoPortal::aGrabar(EdPassPortal->text(), passGuardada_, passLeida_));
    registro.fijar(QStringLiteral("TOKENPORTAL"),
                   SecretoPortal::aGrabar(token_, tokenGuardado_, tokenLeido_));
}

} // namespace est::ui
