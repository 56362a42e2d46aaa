#pragma once

#include <QString>
#include <stdexcept>
#include <vector>

namespace est::db {

// A failure reported by the database engine. The engine's whole text is kept because callers
// (and operators) read it: "UNIQUE INDEX", constraint and index names, and so on.
class ErrorBD : public std::runtime_error {
public:
    ErrorBD(const QString& texto, std::vector<long> codigos);

    const QString& texto() const { return texto_; }
    bool contiene(long codigo) const;

    // A unique index or primary key refused the row.
    bool esLlaveDuplicada() const;
    // A foreign key refused the change (a referenced row, or a missing parent).
    bool esLlaveForanea() const;
    // Another transaction holds or changed the row (or held it past the lock time-out): worth
    // a retry.
    bool esConflicto() const;
    // The embedded engine of another program holds the database file.
    bool esBaseEnUso() const;

private:
    QString texto_;
    std::vector<long> codigos_;
};

} // namespace est::db
