/*
 * Converts between the system's sockaddr structures and SocketAddress, which holds the raw bytes
 * and their length, and resolves a host name to one such address. Addresses come in through
 * fromSystem, and the readers cast the stored bytes back to a sockaddr and go by its family. isIp
 * is the gate: port and hostText answer 0 and an empty text unless it holds, so the casts to the
 * IPv4 and IPv6 layouts are made for those two families only.
 */
#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <cstring>
#include <memory>

#include "pantrova/platform/socket_address.h"
#include "socket_wait.h"

namespace pantrova::platform {

static_assert(sizeof(sockaddr_storage) <= 128, "SocketAddress keeps a whole sockaddr_storage");

namespace {

const sockaddr& asSystem(const SocketAddress& address) {
  return *static_cast<const sockaddr*>(address.system());
}

}  // namespace

SocketAddress SocketAddress::everyIpv4Interface(std::uint16_t port) {
  sockaddr_in any{};
  any.sin_family = AF_INET;
  any.sin_addr.s_addr = htonl(INADDR_ANY);
  // The system wants the port in network byte order: 7070 is 0x1B9E and is stored as the bytes 1B
  // 9E. port() turns it back with ntohs.
  any.sin_port = htons(port);
  return fromSystem(&any, sizeof any);
}

SocketAddress SocketAddress::fromSystem(const void* raw, std::size_t size) {
  SocketAddress address;
  // Too many bytes give an empty address, not a cut one: the size stays 0 and isIp() says no.
  if (size > address.bytes_.size()) return address;
  std::memcpy(address.bytes_.data(), raw, size);
  address.size_ = size;
  return address;
}

bool SocketAddress::isIp() const {
  const auto family = asSystem(*this).sa_family;
  return size_ > 0 && (family == AF_INET || family == AF_INET6);
}

std::uint16_t SocketAddress::port() const {
  if (!isIp()) return 0;
  const sockaddr& raw = asSystem(*this);
  return ntohs(raw.sa_family == AF_INET ? reinterpret_cast<const sockaddr_in&>(raw).sin_port
                                        : reinterpret_cast<const sockaddr_in6&>(raw).sin6_port);
}

std::string SocketAddress::hostText() const {
  if (!isIp()) return {};
  const sockaddr& raw = asSystem(*this);
  const void* host = raw.sa_family == AF_INET
                         ? static_cast<const void*>(&reinterpret_cast<const sockaddr_in&>(raw).sin_addr)
                         : static_cast<const void*>(&reinterpret_cast<const sockaddr_in6&>(raw).sin6_addr);
  char text[INET6_ADDRSTRLEN] = {};
  if (inet_ntop(raw.sa_family, host, text, sizeof text) == nullptr) return {};
  return text;
}

std::string SocketAddress::text() const {
  const std::string host = hostText();
  const std::string port = std::to_string(this->port());
  // The brackets keep the colons of an IPv6 host apart from the one before the port: "::1" with
  // 9100 gives "[::1]:9100".
  return asSystem(*this).sa_family == AF_INET6 ? "[" + host + "]:" + port : host + ":" + port;
}

std::variant<SocketAddress, LookupFailed, NoAddress> firstAddress(const std::string& host, std::uint16_t port) {
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  // Without a socket type the resolver would list the same address once per type.
  hints.ai_socktype = SOCK_STREAM;
  hints.ai_flags = AI_NUMERICSERV;
  addrinfo* found = nullptr;
  const int status = getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &found);
  if (status != 0) {
    // EAI_SYSTEM only says that the real reason is in errno; the other codes have their own texts.
    return LookupFailed{status == EAI_SYSTEM ? internal::systemError(errno) : gai_strerror(status)};
  }
  // Frees the resolver's list on every return below; the address is copied out before that
  // happens.
  const std::unique_ptr<addrinfo, decltype(&freeaddrinfo)> owner(found, freeaddrinfo);
  if (found == nullptr || found->ai_addrlen > sizeof(sockaddr_storage)) return NoAddress{};
  return SocketAddress::fromSystem(found->ai_addr, found->ai_addrlen);
}

}  // namespace pantrova::platform
