#pragma once

#include <QString>

namespace est {

class TGlobalPar;
class Puertos;

// The receipt printer's text route. A receipt is composed in TextoImpresion with the line
// convention of the receipt printer: every line ends with CR LF and the next one begins with
// a blank, so a receipt starts with a blank and an empty line is CR LF + blank. The receipt is
// written as Windows-1252 bytes to a file of its own ("Impreso.<pid>.<n>.txt", rutaImpreso),
// which is what is copied onto the printer port, and published whole as "Impreso.txt".
class ImpresionTexto {
public:
    // `carpeta`: where "Impreso.txt" is written (the program's working folder).
    ImpresionTexto(TGlobalPar& global, const Puertos& puertos, QString carpeta);
    // Removes the job's own file.
    ~ImpresionTexto();
    ImpresionTexto(const ImpresionTexto&) = delete;
    ImpresionTexto& operator=(const ImpresionTexto&) = delete;

    QString TextoImpresion;

    // Starts TextoImpresion with the company header lines that are not empty.
    void EncabezadoTique();
    // Footer lines, the invoicing resolution (regime "1"), the feed and the cut command, then
    // writes "Impreso.txt".
    void PieTique();
    void linea(const QString& texto = {});
    // Room for `caracteres` more characters, taken once before a long run of lines (a year's
    // invoice list is some 300,000 lines).
    void reservar(qsizetype caracteres);

    // False, after an error message, when the file could not be written whole; the file is
    // then removed so that no earlier receipt stands in for this one.
    bool GrabarImpreso(const QString& texto);
    // Copies the job's file onto GPuertoImp when GImp allows it and the last GrabarImpreso
    // succeeded. False when the receipt could not be written or sent; printing switched off
    // by GImp is not a failure.
    bool EnviarImpresora();
    // The lines of a text file, each followed by the eight characters \x0D\x0A, the form in
    // which ImprimirRaw receives a receipt.
    QString LeerImpreso(const QString& archivo);

    // The job's own file (this process's).
    QString rutaImpreso() const;

private:
    TGlobalPar& global_;
    const Puertos& puertos_;
    QString carpeta_;
    bool grabado_ = false;
    int trabajo_; // numbers this object's file among the process's
};

// The money column of the receipts: "$" and the amount with "##,###,###.00", right-aligned in
// 23 columns (amounts under 1 have no digit before the point: 0.5 prints "$.50").
QString ColumnaDinero(double monto);
// The shortest decimal form of a number, right-aligned in the same 23 columns.
QString ColumnaNumero(double valor);

} // namespace est
