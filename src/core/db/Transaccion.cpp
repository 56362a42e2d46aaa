#include "core/db/Conexion.h"

#include "core/db/MotorFirebird.h"

#include <utility>

using namespace Firebird;

namespace est::db {

Transaccion::Transaccion(Conexion& conexion, ITransaction* tra, bool compartida)
    : conexion_(&conexion), tra_(tra), compartida_(compartida) {}

Transaccion::Transaccion(Transaccion&& otra) noexcept
    : conexion_(otra.conexion_), tra_(std::exchange(otra.tra_, nullptr)),
      compartida_(otra.compartida_) {}

void Transaccion::soltar() {
    tra_ = nullptr;
    --conexion_->lecturasPrestadas_;
}

Transaccion::~Transaccion() {
    if (tra_ && compartida_) {
        soltar();
    } else if (tra_) {
        try {
            deshacer();
        } catch (const ErrorBD&) {
            // the attachment is gone; the engine drops the transaction with it
        }
    }
}

quint64 Transaccion::ejecutar(const QString& sql, const Parametros& parametros) {
    return conexion_->correr(tra_, sql, parametros, nullptr);
}

Filas Transaccion::consultar(const QString& sql, const Parametros& parametros) {
    Filas filas;
    const VisitanteFila guardar = [&](const Fila& f) {
        filas.push_back(f);
        return true;
    };
    conexion_->correr(tra_, sql, parametros, &guardar);
    return filas;
}

std::optional<Fila> Transaccion::primera(const QString& sql, const Parametros& parametros) {
    std::optional<Fila> fila;
    const VisitanteFila tomar = [&](const Fila& f) {
        fila = f;
        return false;
    };
    conexion_->correr(tra_, sql, parametros, &tomar);
    return fila;
}

void Transaccion::recorrer(const QString& sql, const Parametros& parametros,
                           const VisitanteFila& visitante) {
    conexion_->correr(tra_, sql, parametros, &visitante);
}

void Transaccion::recorrerEnSitio(const QString& sql, const Parametros& parametros,
                                  const VisitanteFilaCruda& visitante) {
    conexion_->correr(tra_, sql, parametros, nullptr, &visitante);
}

void Transaccion::confirmar() {
    if (compartida_) {
        soltar();
        return;
    }
    conLimite(conexion_->att_, conexion_->baseDatos_, conexion_->esperaBloqueo_,
              [&](EsperaServidor&) {
                  Estado st;
                  tra_->commit(&st);
                  st.verificar();
              });
    tra_ = nullptr; // commit() released it
}

void Transaccion::deshacer() {
    if (compartida_) {
        soltar();
        return;
    }
    Estado st;
    ITransaction* tra = std::exchange(tra_, nullptr);
    conLimite(conexion_->att_, conexion_->baseDatos_, conexion_->esperaBloqueo_,
              [&](EsperaServidor&) {
                  tra->rollback(&st);
                  if (st.fallo()) {
                      tra->release();
                  }
                  st.verificar();
              });
}

} // namespace est::db
