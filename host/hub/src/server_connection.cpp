#include "server_connection.h"

#include <chrono>
#include <variant>

#include "pantrova/hub/http_reply.h"
#include "pantrova/hub/request_parser.h"
#include "pantrova/hub/signature.h"
#include "pantrova/hub/transport_errors.h"
#include "pantrova/hub/transport_limits.h"
#include "routes.h"

namespace pantrova::hub::internal {
namespace {

using Clock = std::chrono::steady_clock;

// Both deadlines count from taking up the connection, however the bytes trickle in.
std::variant<Request, HubError> readRequest(platform::TcpConnection& connection, Clock::time_point start,
                                            const limits::ConnectionDeadlines& deadlines) {
  RequestReader reader;
  for (;;) {
    RequestReader::Step step = reader.step();
    if (auto* request = std::get_if<Request>(&step)) return std::move(*request);
    if (auto* refused = std::get_if<HubError>(&step)) return std::move(*refused);
    const auto need = std::get<RequestReader::NeedMore>(step);
    const auto limit = need.phase == RequestReader::Phase::Header ? deadlines.header : deadlines.request;
    if (connection.receiveInto(reader.buffer(), need.most, start + limit) !=
        platform::TcpConnection::Received::Bytes) {
      return errors::unreadable();
    }
  }
}

HubReply answerRequest(const Request& request, const std::string& peer, HubStore& store, const HubClock& clock) {
  if (request.method == "OPTIONS") return HubReply::statusOnly(204);
  if (!isHealthProbe(request)) {
    // The key is copied under the store's lock; the hashing runs without it.
    if (const auto refused = verifySignature(request, store.lanKey(), clock.wallMs())) return HubReply::error(*refused);
    store.noteDevice(peer);  // the store leaves loopback peers out
  }
  return answerRoute(request, store);
}

void writeReply(platform::TcpConnection& connection, const HubReply& reply) {
  // A peer that cannot take the reply is simply closed: nothing is logged.
  const std::string body = replyBody(reply);
  if (connection.sendAll(replyHead(reply.status(), body.size()), body) == std::nullopt) {
    connection.finish(limits::kMaxHeaderBlockBytes + limits::kMaxBodyBytes);
  }
}

// The system refuses a send limit only for a socket already broken, whose
// sends then fail by themselves: the request goes on either way.
void applyTimeLimits(platform::TcpConnection& connection, const limits::ConnectionDeadlines& deadlines) {
  connection.setReceiveLimit(deadlines.receive);
  (void)connection.setSendLimit(deadlines.send);
}

}  // namespace

void serveConnection(platform::TcpConnection connection, HubStore& store, const HubClock& clock,
                     const limits::ConnectionDeadlines& deadlines) {
  try {
    const Clock::time_point start = Clock::now();
    applyTimeLimits(connection, deadlines);
    const auto read = readRequest(connection, start, deadlines);
    if (const auto* refused = std::get_if<HubError>(&read)) {
      writeReply(connection, HubReply::error(*refused));
      return;
    }
    writeReply(connection, answerRequest(std::get<Request>(read), connection.peer().hostText(), store, clock));
  } catch (...) {
    // Out of memory or the like: this connection closes unanswered; the hub goes on.
  }
}

void answerBusy(platform::TcpConnection connection, const limits::ConnectionDeadlines& deadlines) {
  applyTimeLimits(connection, deadlines);
  writeReply(connection, HubReply::statusOnly(503));
}

}  // namespace pantrova::hub::internal
