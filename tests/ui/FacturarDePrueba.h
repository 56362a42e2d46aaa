#pragma once

#include "AjustesPorClave.h"
#include "AplicacionDePrueba.h"
#include "BaseDePrueba.h"

#include "ui/parking/Tfacturar.h"

#include <QFile>
#include <QLineEdit>
#include <QTest>

namespace est::pruebas {

// The billing window's tests: one car type at 2,000 pesos an hour, the plate ABC123, the
// cashier ANA signed in, prefix FE on 15/03/2024, text receipts printed without asking.
class FacturarDePrueba : public BaseDePrueba {
protected:
    void SetUp() override {
        aplicacion();
        BaseDePrueba::SetUp();
        conexion().ejecutar(QStringLiteral(
            "INSERT INTO TIPOVEHI (CODTIPO, DESCRIP, TARIFA, TIPOFACT) VALUES ('01', 'CARRO', "
            "2000, 'Horas')"));
        conexion().ejecutar(QStringLiteral(
            "INSERT INTO VEHICULO (PLACA, TIPVEHID, MARCAID) SELECT 'ABC123', MIN(TIPVEHID), "
            "(SELECT MIN(MARCAID) FROM MARCA) FROM TIPOVEHI"));
        conexion().ejecutar(
            QStringLiteral("INSERT INTO CAJERO (CODIGO, NOMBRE) VALUES ('01', 'ANA')"));
        global().sesion().CajeroActual =
            conexion().primera(QStringLiteral("SELECT CAJEROID FROM CAJERO"))->texto(0);
        for (const auto& [clave, valor] :
             {std::pair{"GPefijoFactVen", "FE"}, std::pair{"GDiaOper", "15/03/2024"},
              std::pair{"GTIPOREPORTE", "1"}, std::pair{"GSolImpEnt", "1"},
              std::pair{"GSolImpSal", "1"}}) {
            grabarAjuste(global().ajustes(), QString::fromLatin1(clave),
                         QString::fromLatin1(valor));
        }
        // The receipt printer is a file of the test's folder, as a connected printer.
        grabarAjuste(global().ajustes(), QStringLiteral("GPuertoImp"),
                     ruta(QStringLiteral("impresora.prn")));
        global().CargarValoresTrabajo();
        reloj_.fijar(QDateTime(QDate(2024, 3, 15), QTime(8, 0)));
    }

    QByteArray impreso() const {
        QFile f(carpeta_.filePath(QStringLiteral("Impreso.txt")));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    static void abrir(QWidget& v) {
        v.show();
        v.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&v));
    }

    void placa(ui::Tfacturar& v, const char* texto) {
        v.Edplaca->setFocus();
        v.Edplaca->clear();
        QTest::keyClicks(v.Edplaca, QString::fromLatin1(texto));
        QTest::keyClick(v.Edplaca, Qt::Key_Return);
    }
};

} // namespace est::pruebas
