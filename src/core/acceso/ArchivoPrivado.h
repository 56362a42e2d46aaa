#pragma once

#include <QFile>

namespace est {

// Opens a file for writing that only its owner may read: a new file is created with mode 0600
// (never readable by others, not even for a moment), and an existing one is narrowed to it.
// For files holding secrets or customer data: the portal key, the database password, the last
// electronic document and the invoice PDFs.
bool abrirPrivado(QFile& archivo, QIODevice::OpenMode modo);

} // namespace est
