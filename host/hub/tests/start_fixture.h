/*
 * Gives hub tests their temporary folders, ports and signed HTTP calls. A port from freePort or
 * PortBlocker can be handed to a hub; signedCall then signs a request with the key and the current
 * time and exchanges it on that port, and okJson turns the answer into JSON. Folders and sockets
 * belong to objects that give them up when destroyed, so those objects must outlive whatever uses
 * them.
 */
#pragma once
// Helpers of the hub_start tests: a temp folder, a free port, and signed
// requests on the real clock (the hub under test runs on the system clock).
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <thread>

#include "transport_client.h"

namespace pantrova::hub::testing {

class TempDir {
 public:
  TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "hub-start-XXXXXX").string();
    // mkdtemp writes the chosen name over the six X's in place, so it needs the string's own
    // writable buffer, and pattern holds the real path afterwards.
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
  }
  ~TempDir() {
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  [[nodiscard]] const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

inline std::string readText(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  // A file that can't be opened reads as an empty string, so callers see missing and empty files
  // alike.
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void writeText(const std::filesystem::path& file, const std::string& text) {
  std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
}

// A socket listening on 0.0.0.0 at a free port, closed with the object.
class PortBlocker {
 public:
  PortBlocker() : fd_(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
    // The zeroed address asks for port 0, which makes the system pick a free port; getsockname
    // then reads the choice back.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_ANY);
    socklen_t length = sizeof address;
    if (fd_ < 0 || ::bind(fd_, reinterpret_cast<sockaddr*>(&address), length) != 0 || ::listen(fd_, 1) != 0 ||
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
      throw std::runtime_error("no port to block");
    }
    port_ = ntohs(address.sin_port);
  }
  ~PortBlocker() { release(); }
  PortBlocker(const PortBlocker&) = delete;
  PortBlocker& operator=(const PortBlocker&) = delete;

  [[nodiscard]] std::uint16_t port() const { return port_; }
  // fd_ becomes -1 so that the destructor doesn't close the descriptor a second time. port_ stays,
  // so port() still names the freed port.
  void release() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
  }

 private:
  int fd_;
  std::uint16_t port_ = 0;
};

// A port that was free a moment ago.
inline std::uint16_t freePort() { return PortBlocker().port(); }

inline Signing signedNowWith(const std::string& key) {
  Signing signing;
  signing.key = key;
  signing.timestampMs =
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
          .count();
  return signing;
}

inline HttpAnswer signedCall(std::uint16_t port, const std::string& key, std::string_view method,
                             std::string_view target, std::string_view body = {}) {
  // The qualified name switches off argument-dependent lookup, so std::exchange can't become a
  // candidate.
  return testing::exchange(port, signedRequest(method, target, body, signedNowWith(key)));
}

// The body of an answer that must be 200.
inline nlohmann::json okJson(const HttpAnswer& answer) {
  EXPECT_EQ(answer.status, 200) << answer.body;
  // Malformed JSON comes back as a discarded value instead of an exception.
  return nlohmann::json::parse(answer.body, nullptr, false);
}

// An order for table T1 with one KOT of one line.
inline std::string orderWithKot(const std::string& kotId) {
  return nlohmann::json{{"tableId", "T1"},
                        {"tableCode", "T1"},
                        {"lines", {{{"id", "line-1"}, {"name", "Paneer Tikka"}, {"kotId", kotId}}}},
                        {"kots", {{{"id", kotId}}}}}
      .dump();
}

// Polls about every 10 ms. done runs before the first look at the clock, so it is tried at least
// once even with a limit of zero.
template <typename Done>
bool eventually(Done done, std::chrono::milliseconds limit = std::chrono::seconds(5)) {
  const auto until = std::chrono::steady_clock::now() + limit;
  while (!done()) {
    if (std::chrono::steady_clock::now() > until) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return true;
}

}  // namespace pantrova::hub::testing
