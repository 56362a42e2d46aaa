#pragma once

#include "core/db/Conexion.h"

#include <benchmark/benchmark.h>

namespace est::bench {

// The statements and transactions asked of the engine, summed over the iterations and
// reported per operation.
struct Recuento {
    double sentencias = 0;
    double transacciones = 0;
    void informar(benchmark::State& estado) const {
        const auto n = static_cast<double>(estado.iterations());
        estado.counters["sentencias"] = sentencias / n;
        estado.counters["transacciones"] = transacciones / n;
    }
};

// Counts what one operation asks of the connection, from its construction to its end.
class Medida {
public:
    Medida(db::Conexion& c, Recuento& r) : c_(c), r_(r), antes_(c.recuento()) {}
    ~Medida() {
        r_.sentencias += static_cast<double>(c_.recuento().sentencias - antes_.sentencias);
        r_.transacciones += static_cast<double>(c_.recuento().transacciones - antes_.transacciones);
    }
    Medida(const Medida&) = delete;
    Medida& operator=(const Medida&) = delete;

private:
    db::Conexion& c_;
    Recuento& r_;
    db::Conexion::Recuento antes_;
};

} // namespace est::bench
