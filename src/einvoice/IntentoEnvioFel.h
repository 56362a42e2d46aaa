#pragma once

#include <QtGlobal>

namespace est {

namespace db {
class Conexion;
class Transaccion;
} // namespace db

// The record that an invoice was handed to the invoicing service and its verdict is not yet
// stored (a row of FELINTENTO). It is committed before the request leaves, and removed in the
// same transaction that stores the verdict. A row left behind (a timeout, an odd reply, a
// program killed between the reply and the commit) means the service may hold the invoice:
// the next sending asks the service about it before sending it again.
namespace intento_fel {

void registrar(db::Conexion& conexion, qlonglong hmovid);
bool hay(db::Conexion& conexion, qlonglong hmovid);
void cerrar(db::Transaccion& transaccion, qlonglong hmovid);

} // namespace intento_fel

} // namespace est
