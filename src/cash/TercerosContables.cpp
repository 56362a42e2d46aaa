#include "cash/TercerosContables.h"

#include "core/db/Conexion.h"

namespace est {

namespace {
const QString kPorNit =
    QStringLiteral("SELECT FIRST 1 TERID, CIUDANEID FROM TERCEROS WHERE NIT = ?");
const QString kPorNitTri =
    QStringLiteral("SELECT FIRST 1 TERID, CIUDANEID FROM TERCEROS WHERE NITTRI = ?");
const QString kResponsabilidad = QStringLiteral("R-99-PN");
} // namespace

TercerosContables::TercerosContables(db::Transaccion& t, const QString& nitEmpresa) : t_(t) {
    auto empresa = t_.primera(kPorNit, {nitEmpresa});
    if (!empresa) {
        empresa = t_.primera(kPorNitTri, {nitEmpresa});
    }
    if (empresa) {
        ciudadEmpresa_ = empresa->valor(QStringLiteral("CIUDANEID"));
    }
    if (t_.primera(
            QStringLiteral("SELECT FIRST 1 CODIGO FROM RESPONSABILIDADFISCAL WHERE CODIGO = ?"),
            {kResponsabilidad})) {
        responsabilidades_ = kResponsabilidad;
    }
}

std::optional<QVariant> TercerosContables::buscar(const QString& cedula) {
    if (auto fila = t_.primera(kPorNit, {cedula})) {
        return fila->valor(QStringLiteral("TERID"));
    }
    if (auto fila = t_.primera(kPorNitTri, {cedula})) {
        return fila->valor(QStringLiteral("TERID"));
    }
    return std::nullopt;
}

QVariant TercerosContables::terid(const QString& cedula, const QString& nombre) {
    if (const auto it = conocidos_.constFind(cedula); it != conocidos_.constEnd()) {
        return *it;
    }
    QVariant id;
    if (auto encontrado = buscar(cedula)) {
        id = *encontrado;
    } else {
        // The key comes back from the insert itself: the highest TERID could be another
        // terminal's customer.
        id = t_.primera(QStringLiteral("INSERT INTO TERCEROS (NIT, NITTRI, NOMBRE, CIUDANEID, "
                                       "RESPONSABILIDADES) VALUES (?, ?, ?, ?, ?) RETURNING TERID"),
                        {cedula, cedula, nombre, ciudadEmpresa_, responsabilidades_})
                 ->valor(0);
    }
    conocidos_.insert(cedula, id);
    return id;
}

} // namespace est
