#include "core/ajustes/Ajustes.h"

#include "core/ajustes/LimitesVarios.h"
#include "core/comun/Avisos.h"
#include "core/db/AnchoColumnas.h"
#include "core/db/Conexion.h"
#include "core/db/Reintento.h"

namespace est {

namespace {
const QString kLeer =
    QStringLiteral("SELECT CONTENIDO FROM VARIOS WHERE VARIAB = ? ORDER BY VARIOSID");
const QString kLeerTodos = QStringLiteral("SELECT VARIAB, CONTENIDO FROM VARIOS ORDER BY VARIOSID");
const QString kActualizar = QStringLiteral("UPDATE VARIOS SET CONTENIDO = ? WHERE VARIAB = ?");
const QString kInsertar = QStringLiteral("INSERT INTO VARIOS (VARIAB, CONTENIDO) VALUES (?, ?)");

// SQL compares names ignoring trailing blanks; the snapshot does the same.
QString sinBlancosFinales(QString s) {
    while (s.endsWith(QLatin1Char(' '))) {
        s.chop(1);
    }
    return s;
}

template <typename N> std::optional<N> convertir(const QString& texto);
template <> std::optional<int> convertir<int>(const QString& texto) {
    bool ok = false;
    const int n = texto.toInt(&ok);
    return ok ? std::optional<int>(n) : std::nullopt;
}
template <> std::optional<double> convertir<double>(const QString& texto) {
    bool ok = false;
    const double n = texto.toDouble(&ok);
    return ok ? std::optional<double>(n) : std::nullopt;
}
} // namespace

Ajustes::Operacion::~Operacion() {
    if (--ajustes_.operaciones_ == 0) {
        ajustes_.instantanea_.reset();
    }
}

QString Ajustes::leerClave(const QString& clave) {
    if (operaciones_ == 0) {
        const auto fila = conexion_.primera(kLeer, {clave});
        return fila ? fila->texto(0) : QString();
    }
    if (!instantanea_) {
        QHash<QString, QString> valores;
        conexion_.recorrer(kLeerTodos, {}, [&](const db::Fila& f) {
            const QString nombre = sinBlancosFinales(f.texto(0));
            if (!valores.contains(nombre)) { // the first row of a name is the one read
                valores.insert(nombre, f.texto(1));
            }
            return true;
        });
        instantanea_ = std::move(valores);
    }
    return instantanea_->value(sinBlancosFinales(clave));
}

void Ajustes::grabarEn(db::Transaccion& t, const QString& clave, const QString& valor) {
    // Refused whole, never cut or wrapped: the message names the setting.
    if (const auto motivo = limites::valorNoAdmitido(clave, valor, limites::Rigor::SoloNumeros)) {
        throw db::ErrorBD(*motivo, {});
    }
    const auto ancho = t.primera(
        QStringLiteral("SELECT COALESCE(F.RDB$CHARACTER_LENGTH, F.RDB$FIELD_LENGTH) "
                       "FROM RDB$RELATION_FIELDS R "
                       "JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = R.RDB$FIELD_SOURCE "
                       "WHERE R.RDB$RELATION_NAME = 'VARIOS' AND R.RDB$FIELD_NAME = 'CONTENIDO'"));
    if (ancho && valor.size() > ancho->valor(0).toLongLong()) {
        throw db::ErrorBD(
            db::TextoMasLargoQueColumna(clave, static_cast<int>(ancho->valor(0).toLongLong())), {});
    }
    if (t.ejecutar(kActualizar, {valor, clave}) == 0) {
        t.ejecutar(kInsertar, {clave, valor});
    }
}

void Ajustes::grabarClave(const QString& clave, const QString& valor) {
    // A setting every terminal writes (the last cashier, a default written back) must never
    // make the operation around it fail: a conflict with another terminal writing the same row
    // is retried, and two terminals creating the same name at once leave one row, the second
    // writer updating it.
    db::reintentarEnConflicto(
        [&] {
            auto t = conexion_.iniciar();
            grabarEn(t, clave, valor);
            t.confirmar();
        },
        true);
    if (instantanea_) {
        instantanea_->insert(sinBlancosFinales(clave), valor);
    }
}

QString Ajustes::LeerVarios(const DescriptorAjuste& ajuste) {
    return leerClave(ajuste.nombre());
}

QString Ajustes::LeerVarios(const FamiliaAjuste& familia, const QString& sufijo) {
    return leerClave(familia.clave(sufijo));
}

void Ajustes::GrabarVarios(const DescriptorAjuste& ajuste, const QString& valor) {
    grabarClave(ajuste.nombre(), valor);
}

void Ajustes::GrabarVarios(const FamiliaAjuste& familia, const QString& sufijo,
                           const QString& valor) {
    grabarClave(familia.clave(sufijo), valor);
}

QString Ajustes::leerOEscribir(const AjusteTexto& ajuste, const QString& porDefecto) {
    const QString valor = LeerVarios(ajuste.d);
    if (!valor.isEmpty()) {
        return valor;
    }
    GrabarVarios(ajuste.d, porDefecto);
    return porDefecto;
}

QString Ajustes::get(const AjusteTexto& ajuste) {
    const QString porDefecto = ajuste.d.valorPorDefecto();
    if (ajuste.d.grabaDefecto && !porDefecto.isEmpty()) {
        return leerOEscribir(ajuste, porDefecto);
    }
    const QString valor = LeerVarios(ajuste.d);
    return valor.isEmpty() ? porDefecto : valor;
}

bool Ajustes::get(const AjusteMarca& ajuste) {
    const QString valor = LeerVarios(ajuste.d);
    return (valor.isEmpty() ? ajuste.d.valorPorDefecto() : valor) == QLatin1String("S");
}

template <typename N>
std::optional<N> Ajustes::numero(const DescriptorAjuste& d, const QString& leido, Avisos* avisos) {
    const QString porDefecto = d.valorPorDefecto();
    QString texto = leido.trimmed();
    if (texto.isEmpty()) {
        if (porDefecto.isEmpty()) {
            return std::nullopt;
        }
        if (d.grabaDefecto) {
            GrabarVarios(d, porDefecto);
        }
        texto = porDefecto;
    }
    if (d.conRango) {
        // A number out of its range or not whole where one is expected: the default, named.
        texto = limites::valorUtil(d.nombre(), texto, avisos).trimmed();
        if (texto.isEmpty()) {
            return std::nullopt;
        }
    }
    if (const auto n = convertir<N>(texto)) {
        return n;
    }
    const QString aviso =
        QStringLiteral("El parámetro %1 tiene un valor que no es un número%2 "
                       "(\"%3\"); se usa %4.")
            .arg(d.nombre(), std::is_same_v<N, int> ? QStringLiteral(" entero") : QString(), texto,
                 porDefecto.isEmpty() ? QStringLiteral("0") : porDefecto);
    limites::avisarRevertido(aviso, avisos);
    return convertir<N>(porDefecto);
}

int Ajustes::get(const AjusteEntero& ajuste, Avisos* avisos) {
    return numero<int>(ajuste.d, LeerVarios(ajuste.d), avisos).value_or(0);
}

double Ajustes::get(const AjusteDecimal& ajuste, Avisos* avisos) {
    return numero<double>(ajuste.d, LeerVarios(ajuste.d), avisos).value_or(0);
}

std::optional<double> Ajustes::siHay(const AjusteDecimal& ajuste, Avisos* avisos) {
    const QString texto = LeerVarios(ajuste.d);
    if (texto.trimmed().isEmpty()) {
        return std::nullopt;
    }
    return numero<double>(ajuste.d, texto, avisos).value_or(0);
}

} // namespace est
