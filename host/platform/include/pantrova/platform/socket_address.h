#pragma once
// A socket address of either IP family as a value, and the resolver's first
// answer for a host name. The bytes are the system's own address structure,
// kept opaque so that callers include no system headers.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <variant>

namespace pantrova::platform {

class SocketAddress {
 public:
  // 0.0.0.0 at `port`: every IPv4 interface.
  [[nodiscard]] static SocketAddress everyIpv4Interface(std::uint16_t port);
  // The system structure of `size` bytes at `raw`; larger ones are cut to nothing.
  [[nodiscard]] static SocketAddress fromSystem(const void* raw, std::size_t size);

  SocketAddress() = default;

  [[nodiscard]] bool isIp() const;  // IPv4 or IPv6
  [[nodiscard]] std::uint16_t port() const;
  // The numeric host ("192.168.1.20", "::1"); empty for another family.
  [[nodiscard]] std::string hostText() const;
  // Host and port as a URL writes them: "192.168.1.20:9100", "[::1]:9100".
  [[nodiscard]] std::string text() const;

  [[nodiscard]] const void* system() const { return bytes_.data(); }
  [[nodiscard]] std::size_t systemSize() const { return size_; }

 private:
  // Room for the largest system address structure (sockaddr_storage).
  alignas(8) std::array<std::byte, 128> bytes_{};
  std::size_t size_ = 0;
};

struct LookupFailed {
  std::string reason;  // the resolver's own words
};
struct NoAddress {};

// The first address the system's resolver gives for `host` and `port`; a
// literal IPv4 or IPv6 address needs no lookup.
[[nodiscard]] std::variant<SocketAddress, LookupFailed, NoAddress> firstAddress(const std::string& host,
                                                                                std::uint16_t port);

}  // namespace pantrova::platform
