#pragma once

#include <QtGlobal>

// The tariff tables of cases, priced both end to end (database, settings, window texts) and by
// the pure pricing function.
namespace est::pruebas {

inline constexpr qint64 hm(int horas, int minutos, int segundos = 0) {
    return horas * 3600 + minutos * 60 + segundos;
}

// Rates of the test vehicle types: hour 2000, quarters 600/1100/1500.
struct CasoModo {
    const char* modo; // GFactFrac
    const char* tipo;
    int minutos;
    const char* tiempoMin;
    double subtotal;
    const char* unidad;
    const char* cantidad; // unidadesCobradas
    const char* recargo;
};

inline constexpr CasoModo kModosDeCobro[] = {
    // hours: 10 minutes past the hour are free, the 11th charges the hour
    {"N", "HO", 130, "1", 4000, "H", "2", "0.00"},
    {"N", "HO", 131, "1", 6000, "H", "3", "0.00"},
    {"N", "HO", 0, "1", 0, "H", "0", "0.00"},
    // quarters: 5.33 quarters round up; whole hours bill the hour rate
    {"N", "CU", 80, "1", 6 * 600, "Q", "6", "0.00"},
    {"N", "CU", 60, "1", 2000, "H", "1", "0.00"},
    {"N", "CU", 122, "5", 4000, "H", "2", "0.00"},
    {"N", "CU", 3, "5", 0, "H", "0", "0.00"},
    // hours plus a priced fraction; 15 belongs to the first band
    {"S", "CU", 140, "1", 2 * 2000 + 1100, "P", "2", "1,100.00"},
    {"S", "CU", 170, "1", 3 * 2000, "P", "2", "2,000.00"},
    {"S", "CU", 135, "1", 2 * 2000 + 600, "P", "2", "600.00"},
    {"S", "CU", 4, "5", 0, "P", "0", "0.00"},
};

// A type billed by the minute at 230 pesos, with a full-day maximum of 50,000 when asked. No
// VAT (regime unset): the total is the charge.
struct CasoMinutos {
    const char* nombre;
    qint64 segundos;
    const char* tiempoMin;
    const char* tarifaDia; // NULL: no full-day rate
    const char* contados;  // tiempoContado: minutes of the stay
    const char* cobrados;  // unidadesCobradas: minutes at the rate
    const char* dias;      // recargo: periods at the full-day rate
    double total;
    const char* tiempo; // tiempoTotal
};
inline constexpr CasoMinutos kMinutosEnteros[] = {
    {"0 s", 0, "1", nullptr, "0", "0", "0.00", 0, "00:00"},
    {"1 s", 1, "1", nullptr, "0", "0", "0.00", 0, "00:00"},
    {"59 s", 59, "1", nullptr, "0", "0", "0.00", 0, "00:00"},
    {"59 s sin minimo", 59, "0", nullptr, "0", "0", "0.00", 0, "00:00"},
    {"exactamente el minimo de 1", 60, "1", nullptr, "1", "1", "0.00", 230, "00:01"},
    {"exactamente el minimo de 5", hm(0, 5), "5", nullptr, "5", "5", "0.00", 5 * 230, "00:05"},
    {"un segundo menos que el minimo", hm(0, 4, 59), "5", nullptr, "0", "0", "0.00", 0, "00:04"},
    {"17 min 59 s", hm(0, 17, 59), "1", nullptr, "17", "17", "0.00", 17 * 230, "00:17"},
    {"23 h 59 sin tarifa dia", hm(23, 59), "1", nullptr, "1439", "1439", "0.00", 1439 * 230,
     "23:59"},
    // 1439 x 230 = 330,970 is above the full-day rate
    {"23 h 59 con tarifa dia", hm(23, 59), "1", "50000", "1439", "0", "50,000.00", 50000, "23:59"},
    {"24 h", hm(24, 0), "1", "50000", "1440", "0", "50,000.00", 50000, "24:00"},
    {"49 h 10 sin tarifa dia", hm(49, 10), "1", nullptr, "2950", "2950", "0.00", 2950 * 230,
     "49:10"},
    // two full days at 50,000 and 70 minutes (16,100, under the cap) at the rate
    {"49 h 10 con tarifa dia", hm(49, 10), "1", "50000", "2950", "70", "100,000.00",
     100000 + 70 * 230, "49:10"},
    // a rest above the cap is charged the full-day rate as well
    {"27 h con tarifa dia", hm(27, 40), "1", "50000", "1660", "0", "100,000.00", 100000, "27:40"},
};

} // namespace est::pruebas
