#pragma once

#include <QVariant>

namespace est {

namespace db {
class Conexion;
}

// The mark that one attachment is sending an invoice, so that no other terminal, history
// command or timer run sends it at the same moment. A row of FELENVIO per invoice, written in
// its own short transaction (the unique key decides who sends); never held while waiting.
// A mark whose attachment is gone (a killed process) or older than half an hour no longer
// counts. When the invoice stays pending the mark is kept, finished, so that a series that
// began before it finished does not send the invoice a second time.
class ReservaEnvioFel {
public:
    // `inicioSerie`: server time when the caller's series began (null outside a series): a
    // mark finished after it still holds the invoice for that series.
    ReservaEnvioFel(db::Conexion& conexion, qlonglong hmovid, const QVariant& inicioSerie = {});
    ~ReservaEnvioFel();
    ReservaEnvioFel(const ReservaEnvioFel&) = delete;
    ReservaEnvioFel& operator=(const ReservaEnvioFel&) = delete;

    bool tomada() const { return tomada_; }

private:
    db::Conexion& conexion_;
    qlonglong hmovid_;
    bool tomada_ = false;
    bool marcada_ = false;
};

// The server's current time, where series begin.
QVariant HoraServidor(db::Conexion& conexion);

} // namespace est
