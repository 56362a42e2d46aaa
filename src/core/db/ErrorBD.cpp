#include "core/db/ErrorBD.h"

#include <algorithm>
#include <ibase.h>

namespace est::db {

ErrorBD::ErrorBD(const QString& texto, std::vector<long> codigos)
    : std::runtime_error(texto.toStdString()), texto_(texto), codigos_(std::move(codigos)) {}

bool ErrorBD::contiene(long codigo) const {
    return std::find(codigos_.begin(), codigos_.end(), codigo) != codigos_.end();
}

bool ErrorBD::esLlaveDuplicada() const {
    return contiene(isc_no_dup) || contiene(isc_unique_key_violation);
}

bool ErrorBD::esLlaveForanea() const {
    return contiene(isc_foreign_key);
}

bool ErrorBD::esConflicto() const {
    return contiene(isc_deadlock) || contiene(isc_update_conflict) || contiene(isc_lock_conflict) ||
           contiene(isc_lock_timeout);
}

bool ErrorBD::esBaseEnUso() const {
    return contiene(isc_already_opened);
}

} // namespace est::db
