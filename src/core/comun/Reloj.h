#pragma once

#include <QDateTime>

namespace est {

// The only source of "today" and "now" for the rules of the program, so that tests and the
// command line (--ahora) can fix them.
class Reloj {
public:
    virtual ~Reloj() = default;
    virtual QDateTime ahora() const = 0;
    QDate hoy() const { return ahora().date(); }
};

class RelojSistema final : public Reloj {
public:
    QDateTime ahora() const override { return QDateTime::currentDateTime(); }
};

class RelojFijo final : public Reloj {
public:
    explicit RelojFijo(QDateTime momento) : momento_(std::move(momento)) {}
    QDateTime ahora() const override { return momento_; }
    void fijar(const QDateTime& momento) { momento_ = momento; }
    void avanzarSegundos(qint64 s) { momento_ = momento_.addSecs(s); }

private:
    QDateTime momento_;
};

} // namespace est
