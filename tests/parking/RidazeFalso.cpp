// Stands in for the drawer program in the tests. Given the command file, the number, the port
// and the folder, it writes to <folder>/Tempo.txt the command file's contents followed by
// "|number|port", then creates <folder>/fin.txt. With RIDAZE_FALSO=colgar it never finishes.
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

int main(int argc, char** argv) {
    if (argc != 5) {
        return 2;
    }
    const char* modo = std::getenv("RIDAZE_FALSO");
    if (modo != nullptr && std::string(modo) == "colgar") {
        std::this_thread::sleep_for(std::chrono::seconds(30));
        return 1;
    }
    std::ifstream comandos(argv[1], std::ios::binary);
    const std::string contenido((std::istreambuf_iterator<char>(comandos)),
                                std::istreambuf_iterator<char>());
    const std::string carpeta = argv[4];
    std::ofstream(carpeta + "/Tempo.txt", std::ios::binary)
        << contenido << '|' << argv[2] << '|' << argv[3];
    std::ofstream(carpeta + "/fin.txt") << "fin";
    return 0;
}
