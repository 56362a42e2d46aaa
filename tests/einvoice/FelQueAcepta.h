#pragma once

#include "ServicioFelFalso.h"

#include <QString>
#include <functional>
#include <map>
#include <mutex>
#include <set>

namespace est::pruebas {

// Makes a fake invoicing service answer the sending of any invoice as the real one does: the
// date, a CUFE of its own for each invoice ("cufe-" + prefix + number), the invoice number
// back on the transaction, and the verdict EXITOSA, or RECHAZADA for the numbers in
// `rechazadas`. Keeps what it accepted, and answers the status query of an invoice from it.
class FelQueAcepta {
public:
    FelQueAcepta(ServicioFelFalso& servicio, std::set<QString> rechazadas = {});

    // CUFE of each invoice number the service accepted.
    std::map<QString, QString> aceptadas() const;
    // How many times each invoice number reached "/FEL/SendJsonFel".
    std::map<QString, int> envios() const;
    // How many times each invoice number was asked about ("/FEL/UpdateFEL").
    std::map<QString, int> consultas() const;
    // Called on the server's thread for each request, with the invoice number when the body
    // names one; before the reply is sent.
    void alRecibir(std::function<void(const std::string& ruta, const QString& numero)> f);

private:
    mutable std::mutex mutex_;
    std::set<QString> rechazadas_;
    std::map<QString, QString> aceptadas_;
    std::map<QString, int> envios_;
    std::map<QString, int> consultas_;
    std::function<void(const std::string&, const QString&)> alRecibir_;
};

} // namespace est::pruebas
