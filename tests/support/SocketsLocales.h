#pragma once

#include <arpa/inet.h>
#include <cstdint>
#include <netinet/in.h>
#include <stdexcept>
#include <sys/socket.h>
#include <unistd.h>

// The loopback sockets of the forwarders that tests and benchmarks put between a client and
// the Firebird server.
namespace est::pruebas {

inline sockaddr_in direccionLocal(std::uint16_t puerto) {
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(puerto);
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return a;
}

// A socket listening on 127.0.0.1, on a port the system chooses (returned in `puerto`);
// std::runtime_error(`error`) when there is none.
inline int escucharEnLoopback(std::uint16_t& puerto, const char* error) {
    const int s = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a = direccionLocal(0);
    socklen_t largo = sizeof a;
    if (s < 0 || bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || listen(s, 16) != 0 ||
        getsockname(s, reinterpret_cast<sockaddr*>(&a), &largo) != 0) {
        if (s >= 0) {
            close(s);
        }
        throw std::runtime_error(error);
    }
    puerto = ntohs(a.sin_port);
    return s;
}

// A socket connected to 127.0.0.1:`puerto`, or -1.
inline int conectarALoopback(std::uint16_t puerto) {
    const int s = socket(AF_INET, SOCK_STREAM, 0);
    const sockaddr_in a = direccionLocal(puerto);
    if (s >= 0 && connect(s, reinterpret_cast<const sockaddr*>(&a), sizeof a) != 0) {
        close(s);
        return -1;
    }
    return s;
}

} // namespace est::pruebas
