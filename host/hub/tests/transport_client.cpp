/*
 * Talks to a hub over plain sockets, so that tests control each byte they send. RunningHub puts a
 * store behind a listening server inside the test process; requests are built as text, signed or
 * not, sent through a Client, and the raw reply is cut into an HttpAnswer. A signature is an
 * HMAC-SHA256 over timestamp, method, path and body hash, and a test can replace single parts to
 * make it wrong. The last functions find or make an address outside loopback. Socket setup that
 * fails throws.
 */
#include "transport_client.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <netinet/in.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <poll.h>
#include <sched.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "pantrova/hub/transport_limits.h"
#include "pantrova/text/hex.h"

namespace pantrova::hub::testing {
namespace {

using Clock = std::chrono::steady_clock;

// Takes the reason from errno, so it belongs right after the call that failed.
[[noreturn]] void fail(const std::string& what) { throw std::runtime_error(what + ": " + std::strerror(errno)); }

sockaddr_in ipv4(const std::string& address, std::uint16_t port) {
  sockaddr_in socketAddress{};
  socketAddress.sin_family = AF_INET;
  socketAddress.sin_port = htons(port);
  if (inet_pton(AF_INET, address.c_str(), &socketAddress.sin_addr) != 1) fail("bad address " + address);
  return socketAddress;
}

std::string hex(const unsigned char* bytes, std::size_t size, bool upper) {
  using pantrova::text::HexCase;
  return pantrova::text::toHex(std::span(bytes, size), upper ? HexCase::Upper : HexCase::Lower);
}

// An empty body is hashed like any other, so a GET signs a digest too.
std::string bodyHash(std::string_view body) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  EVP_Digest(body.data(), body.size(), digest, &length, EVP_sha256(), nullptr);
  return hex(digest, length, false);
}

// The path plus the last `after` piece that has an "=", as a device signs it.
std::string pathToSign(std::string_view target) {
  const std::size_t question = target.find('?');
  std::string path(target.substr(0, question));
  if (question == std::string_view::npos) return path;
  std::optional<std::string_view> after;
  std::string_view query = target.substr(question + 1);
  // For "/hub/changes?after=2&wait=0" the first piece sets after to "2", the second is passed
  // over, and "/hub/changes?after=2" is signed; the wait is not part of it. The value is taken as
  // written, without decoding.
  while (!query.empty()) {
    const std::string_view piece = query.substr(0, query.find('&'));
    if (piece.rfind("after=", 0) == 0) after = piece.substr(6);
    // Skips the piece and its "&". The last piece has none, and removing more than is left would
    // be undefined, hence the min.
    query.remove_prefix(std::min(query.size(), piece.size() + 1));
  }
  return after ? path + "?after=" + std::string(*after) : path;
}

}  // namespace

// The outlet is started before the server, so no request meets a half-prepared store. With an
// empty key the store is left unstarted. Port 0 picks a free port, and listening on all IPv4
// interfaces makes the hub reachable on a LAN address as well as on loopback.
RunningHub::RunningHub(const std::string& lanKey, limits::ConnectionDeadlines deadlines) : store_(HubState{}, clock_) {
  if (!lanKey.empty()) (void)store_.start(kOutletId, lanKey);
  auto listener = platform::TcpListener::open(platform::SocketAddress::everyIpv4Interface(0),
                                             limits::kListenBacklog);
  if (auto* reason = std::get_if<std::string>(&listener)) throw std::runtime_error("listen: " + *reason);
  auto started = HubServer::start(std::move(std::get<platform::TcpListener>(listener)), store_, clock_, deadlines);
  if (auto* reason = std::get_if<std::string>(&started)) throw std::runtime_error("start: " + *reason);
  server_ = std::move(std::get<std::unique_ptr<HubServer>>(started));
}

RunningHub::~RunningHub() = default;

// Gives an empty string for a body that is not a JSON object or has no "error". An "error" that is
// there has to be an object itself, or value() throws.
std::string HttpAnswer::errorMessage() const {
  const auto value = nlohmann::json::parse(body, nullptr, false);
  if (!value.is_object() || !value.contains("error")) return {};
  return value["error"].value("message", "");
}

std::optional<std::string> HttpAnswer::headerValue(std::string_view name) const {
  // The line break in front ties the match to the start of a header line. The name must be spelled
  // as the hub sends it, since case counts here.
  const std::string prefix = "\r\n" + std::string(name) + ": ";
  const std::size_t at = head.find(prefix);
  if (at == std::string::npos) return std::nullopt;
  const std::size_t start = at + prefix.size();
  // The last header has no line break after it, as head ends before the blank line. The length is
  // then huge, and substr cuts it to what is there.
  return head.substr(start, head.find("\r\n", start) - start);
}

HttpAnswer parseAnswer(const std::string& raw, bool closed) {
  HttpAnswer answer;
  answer.closed = closed;
  const std::size_t blank = raw.find("\r\n\r\n");
  // A reply that is not HTTP/1.1 or stops before the blank line comes back with nothing but closed
  // filled in.
  if (raw.rfind("HTTP/1.1 ", 0) != 0 || blank == std::string::npos) return answer;
  // The status follows the 9 characters of "HTTP/1.1 ". The body is all that comes after the blank
  // line, not cut to a stated length.
  answer.status = std::stoi(raw.substr(9, 3));
  answer.head = raw.substr(0, blank);
  answer.body = raw.substr(blank + 4);
  return answer;
}

Client::Client(std::uint16_t port, const std::string& to, const std::string& from) {
  fd_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd_ < 0) fail("socket");
  if (!from.empty()) {
    const sockaddr_in local = ipv4(from, 0);
    // Binding sets the source address the hub will see; port 0 leaves the port to the system.
    if (bind(fd_, reinterpret_cast<const sockaddr*>(&local), sizeof local) != 0) fail("bind " + from);
  }
  const sockaddr_in remote = ipv4(to, port);
  if (connect(fd_, reinterpret_cast<const sockaddr*>(&remote), sizeof remote) != 0) fail("connect " + to);
}

// The source gives up its descriptor, or both destructors would close it.
Client::Client(Client&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }

Client::~Client() {
  if (fd_ >= 0) close(fd_);
}

bool Client::send(std::string_view bytes) {
  while (!bytes.empty()) {
    // The system may take only part of the bytes, so the loop goes on with the rest. MSG_NOSIGNAL
    // turns a closed peer into an error result; otherwise SIGPIPE would end the test process.
    const ssize_t sent = ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    if (sent <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(sent));
  }
  return true;
}

// Ends the sending half only: the hub sees the end of the input, and its answer can still be read.
void Client::stopSending() { shutdown(fd_, SHUT_WR); }

bool Client::readable(std::chrono::milliseconds wait) const {
  pollfd watch{fd_, POLLIN, 0};
  // A closed connection counts as readable too, and recv then gives 0. A negative wait would block
  // without end, so receiveAnswer checks the time left first.
  return poll(&watch, 1, static_cast<int>(wait.count())) > 0;
}

// Reads until the hub closes or the limit passes, and does not look for the end of the answer: a
// connection kept open is read for the whole limit.
HttpAnswer Client::receiveAnswer(std::chrono::milliseconds limit) {
  const auto deadline = Clock::now() + limit;
  std::string raw;
  char chunk[16384];
  for (;;) {
    // Worked out anew for each read, so a reply that trickles in cannot stretch the limit.
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    if (left.count() <= 0 || !readable(left)) return parseAnswer(raw, false);
    const ssize_t got = recv(fd_, chunk, sizeof chunk, 0);
    if (got <= 0) return parseAnswer(raw, true);
    raw.append(chunk, static_cast<std::size_t>(got));
  }
}

HttpAnswer exchange(std::uint16_t port, std::string_view request, const std::string& to, const std::string& from) {
  Client client(port, to, from);
  // The result is not checked: a hub may refuse and close before it has taken the whole request,
  // and its answer still counts.
  client.send(request);
  return client.receiveAnswer();
}

std::string plainRequest(std::string_view method, std::string_view target, std::string_view body,
                         std::string_view extraHeaders) {
  std::string request = std::string(method) + ' ' + std::string(target) + " HTTP/1.1\r\nHost: hub\r\n";
  if (!body.empty()) request += "Content-Type: application/json\r\nContent-Length: " + std::to_string(body.size()) + "\r\n";
  // Each extra header must bring its own line end, because the blank line follows directly.
  request += extraHeaders;
  request += "\r\n";
  request += body;
  return request;
}

std::string signedRequest(std::string_view method, std::string_view target, std::string_view body,
                          const Signing& signing) {
  const std::string timestamp = std::to_string(signing.timestampMs);
  // What is signed and what is sent can be set apart: signedTimestamp, signedPath and signedBody
  // change only the message under the signature, timestampText only the header.
  const std::string message = signing.signedTimestamp.value_or(timestamp) + '\n' + std::string(method) + '\n' +
                              signing.signedPath.value_or(pathToSign(target)) + '\n' +
                              bodyHash(signing.signedBody.value_or(std::string(body)));
  unsigned char mac[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  HMAC(EVP_sha256(), signing.key.data(), static_cast<int>(signing.key.size()),
       reinterpret_cast<const unsigned char*>(message.data()), message.size(), mac, &length);
  const std::string headers = "x-hub-ts: " + signing.timestampText.value_or(timestamp) +
                              "\r\nx-hub-sig: " + hex(mac, length, signing.upperCaseHex) + "\r\n";
  return plainRequest(method, target, body, headers);
}

std::optional<std::string> nonLoopbackAddress() {
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) return std::nullopt;
  std::optional<std::string> found;
  for (const ifaddrs* entry = list; entry != nullptr && !found; entry = entry->ifa_next) {
    // Some interfaces have no address at all, so the null check comes before the family is read.
    if (entry->ifa_addr == nullptr || entry->ifa_addr->sa_family != AF_INET) continue;
    char text[INET_ADDRSTRLEN] = {};
    inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in*>(entry->ifa_addr)->sin_addr, text, sizeof text);
    if (std::string_view(text).rfind("127.", 0) != 0) found = text;
  }
  freeifaddrs(list);
  return found;
}

LanAddress lanAddressForTest() {
  // Moves the calling thread for good. The new namespace starts with no more than a loopback that
  // is down, so the commands bring it up and add a pair of linked interfaces. If they fail, the
  // machine's own address is no substitute, as it does not exist in here.
  if (::unshare(CLONE_NEWNET) == 0) {
    // Commands run as children of this thread, so in its new namespace.
    const std::string commands =
        "ip link set lo up && ip link add pantrova-lan type veth peer name pantrova-peer && ip addr add " +
        std::string(kPrivateLanAddress) + "/24 dev pantrova-lan && ip link set pantrova-lan up && " +
        "ip link set pantrova-peer up";
    const int made = std::system(commands.c_str());
    if (made == 0) return {kPrivateLanAddress, ""};
    return {std::nullopt, "no veth pair could be made in a private network namespace (status " +
                              std::to_string(made) + ")"};
  }
  // Saved first, because the address search makes system calls that may overwrite errno.
  const std::string refused = std::strerror(errno);
  if (auto own = nonLoopbackAddress()) return {own, ""};
  return {std::nullopt, "no private network namespace (" + refused +
                            ": needs root or CAP_NET_ADMIN) and no IPv4 address outside loopback"};
}

}  // namespace pantrova::hub::testing
