#pragma once

#include <QStringList>

namespace est {

// The DDL of an empty installation database: the base tables as the oldest installations have
// them, each with its integer key, generator and before-insert trigger, and the foreign keys
// that make referenced rows undeletable. The migration adds what later versions brought.
const QStringList& ddlBase();

// Index and constraint of a name, created after the migration when missing: lookups of the
// program (plate, ticket code, invoice number, day's sales, payment dates, settings) and the
// uniqueness that lets terminals create shared rows safely.
struct IndiceComplementario {
    const char* nombre;
    const char* ddl;
};
const std::vector<IndiceComplementario>& indicesComplementarios();

} // namespace est
