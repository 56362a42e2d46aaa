#pragma once

#include <QString>
#include <functional>

namespace est {

class TGlobalPar;
class Puertos;

// Opens the cash drawer through the external program "RIDAZE": the opening command is written
// to "FteRep.txt" in the user folder, RIDAZE turns it into printer bytes in "Tempo.txt" and
// creates "fin.txt" when done, and those bytes are copied onto the drawer's port.
class CajonMonedero {
public:
    // `carpetaPrograma`: where RIDAZE lives (the program's folder).
    CajonMonedero(TGlobalPar& global, const Puertos& puertos, QString carpetaPrograma);

    void AbrirCajon();
    // Deletes an earlier "FteRep.txt" and creates it empty; false (after a warning) when it
    // cannot.
    bool CrearFteRep();
    // Appends the line: x,y,"texto".
    void EscribirFteRep(int x, int y, const QString& texto);

    QString rutaUsuario(const QString& archivo) const;

    // Replaces the blocking pauses (tests).
    std::function<void(int ms)> esperar;

private:
    bool ejecutarRidaze(int numero, const QString& puerto);
    void borrar(std::initializer_list<const char*> archivos) const;
    QString archivoExistente(std::initializer_list<const char*> nombres) const;

    TGlobalPar& global_;
    const Puertos& puertos_;
    QString carpetaPrograma_;
    bool lptAbierto_ = false; // an LPT1 opening ran earlier in this run
};

} // namespace est
