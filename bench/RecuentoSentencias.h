#pragma once

#include "core/db/Conexion.h"

#include <benchmark/benchmark.h>
#include <cstdint>
#include <functional>

namespace est::bench {

// The statements and transactions asked of the engine, summed over the iterations and
// reported per operation; with a proxy in between, also the round trips it carried.
struct Recuento {
    double sentencias = 0;
    double transacciones = 0;
    double vueltas = 0;
    bool conVueltas = false;
    void informar(benchmark::State& estado) const {
        const auto n = static_cast<double>(estado.iterations());
        estado.counters["sentencias"] = sentencias / n;
        estado.counters["transacciones"] = transacciones / n;
        if (conVueltas) {
            estado.counters["vueltas"] = vueltas / n;
        }
    }
};

// Counts what one operation asks of the connection, from its construction to its end.
// `vueltas`, when given, reads the round trips carried so far by the link (the proxy's counter).
class Medida {
public:
    Medida(db::Conexion& c, Recuento& r, std::function<std::uint64_t()> vueltas = {})
        : c_(c), r_(r), antes_(c.recuento()), vueltas_(std::move(vueltas)),
          vueltasAntes_(vueltas_ ? vueltas_() : 0) {}
    ~Medida() {
        r_.sentencias += static_cast<double>(c_.recuento().sentencias - antes_.sentencias);
        r_.transacciones += static_cast<double>(c_.recuento().transacciones - antes_.transacciones);
        if (vueltas_) {
            r_.conVueltas = true;
            r_.vueltas += static_cast<double>(vueltas_() - vueltasAntes_);
        }
    }
    Medida(const Medida&) = delete;
    Medida& operator=(const Medida&) = delete;

private:
    db::Conexion& c_;
    Recuento& r_;
    db::Conexion::Recuento antes_;
    std::function<std::uint64_t()> vueltas_;
    std::uint64_t vueltasAntes_;
};

} // namespace est::bench
