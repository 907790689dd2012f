#include "server.h"

#include <algorithm>
#include <chrono>
#include <stdexcept>

#include "job_files.h"
#include "log.h"
#include "read_pace.h"

namespace pantrova::escpos::server {

namespace {

using Clock = std::chrono::steady_clock;
using platform::TcpConnection;
using platform::TcpListener;
constexpr int kListenBacklog = 8;
constexpr int kSlowReceiveBuffer = 4096;  // about what a printer holds, so senders block soon
constexpr std::size_t kChunk = 65536;

// The first job number after those already in the folder, which is made first.
int firstJobNumber(const std::filesystem::path& outDir) {
  std::filesystem::create_directories(outDir);
  return nextJobNumber(outDir);
}

// Binds the first address the host resolves to.
TcpListener openListener(const Options& options) {
  const std::string port = std::to_string(options.port);
  const auto address = platform::firstAddress(options.host, static_cast<std::uint16_t>(options.port));
  if (const auto* failed = std::get_if<platform::LookupFailed>(&address))
    throw std::runtime_error("cannot resolve " + options.host + ": " + failed->reason);
  if (std::holds_alternative<platform::NoAddress>(address))
    throw std::runtime_error("cannot resolve " + options.host + ": no address");
  auto listener = TcpListener::open(std::get<platform::SocketAddress>(address), kListenBacklog,
                                    options.slowReaderBytesPerSecond > 0 ? kSlowReceiveBuffer : 0);
  if (const auto* reason = std::get_if<std::string>(&listener))
    throw std::runtime_error("cannot listen on " + options.host + ":" + port + ": " + *reason);
  return std::move(std::get<TcpListener>(listener));
}

}  // namespace

Server::Server(Options options, const platform::SocketStop& stop)
    : options_(std::move(options)),
      stop_(stop),
      nextJob_(firstJobNumber(options_.outDir)),
      listener_(openListener(options_)) {
  say("listening on " + listener_.address().text());
}

void Server::serve() {
  for (;;) {
    auto accepted = listener_.accept(&stop_);
    if (std::holds_alternative<TcpListener::Stopped>(accepted)) return;
    auto* connection = std::get_if<TcpConnection>(&accepted);
    if (connection == nullptr) continue;
    if (options_.refuseAfterAccept) {
      // A reset rather than a quiet close, so the sender's next write fails at once.
      connection->closeWithReset();
      warn("refused a connection after accepting it");
      continue;
    }
    keepJob(takeJob(std::move(*connection)));
  }
}

// The job's bytes; the connection is closed before the job is kept.
std::string Server::takeJob(TcpConnection connection) const {
  return options_.slowReaderBytesPerSecond > 0 ? receiveSlowly(connection) : receive(connection);
}

// Until the sender closes (or resets) the connection: the job is then complete.
std::string Server::receive(TcpConnection& connection) const {
  std::string bytes;
  while (connection.receiveInto(bytes, kChunk, Clock::time_point::max(), &stop_) == TcpConnection::Received::Bytes) {
  }
  return bytes;
}

// Takes at most the configured bytes per second (read_pace.h).
std::string Server::receiveSlowly(TcpConnection& connection) const {
  ReadPace pace(options_.slowReaderBytesPerSecond);
  std::string bytes;
  for (;;) {
    const auto wait = pace.waitAt(Clock::now());
    if (wait > Clock::duration::zero() && stop_.sleepUntil(Clock::now() + wait)) break;
    const std::size_t allowed = pace.allowanceAt(Clock::now());
    if (allowed == 0) continue;  // woke a moment before the tick
    const std::size_t had = bytes.size();
    const auto received = connection.receiveInto(bytes, std::min(allowed, kChunk), Clock::time_point::max(), &stop_);
    if (received != TcpConnection::Received::Bytes) break;
    pace.took(bytes.size() - had);
  }
  return bytes;
}

void Server::keepJob(const std::string& bytes) {
  // The number is used up even if saving fails, so a later job cannot mix with half-written files.
  const int number = nextJob_++;
  try {
    saveJob(options_.outDir, number, bytes, options_.paperDots);
    say("job " + std::to_string(number) + ": " + std::to_string(bytes.size()) + " bytes");
  } catch (const std::exception& error) {
    // The failure is only reported, so one bad job does not end the server.
    warn("job " + std::to_string(number) + " could not be saved: " + error.what());
  }
}

}  // namespace pantrova::escpos::server
