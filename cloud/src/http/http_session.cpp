/*
 * Runs one connection as a loop of asynchronous steps: read a request, choose where it goes, write
 * the answer, and read again while keep-alive holds. A request is refused here, handed to the
 * upgrade handler, answered on the network thread, or posted to the workers, whose response
 * returns to the stream's executor for writing. The pending callbacks hold a shared_ptr to the
 * session, which keeps it alive between steps, so it must be owned by a shared_ptr before start()
 * is called.
 */
#include "http/http_session.h"

#include <boost/beast/websocket.hpp>
#include <nlohmann/json.hpp>

#include "http/cors.h"
#include "http/limits.h"
#include "http/request_id.h"

namespace pantrova::cloud::http {

namespace bhttp = beast::http;

BeastResponse plainErrorResponse(bhttp::status status, const char* code, const char* message,
                                 unsigned version) {
  BeastResponse response{status, version};
  response.set(bhttp::field::content_type, "application/json");
  nlohmann::json body = {{"error", {{"code", code}, {"message", message}, {"details", nullptr},
                                    {"requestId", newRequestId()}}}};
  response.body() = body.dump();
  // Sets Content-Length from the body, so it has to come after the body is filled in.
  response.prepare_payload();
  return response;
}

HttpSession::HttpSession(tcp::socket socket, const ServerHandlers& handlers, asio::thread_pool::executor_type workers,
                         std::shared_ptr<std::atomic<std::size_t>> openConnections)
    : stream_(std::move(socket)), handlers_(handlers), workers_(workers), openConnections_(std::move(openConnections)) {
  // Paired with the decrement in the destructor; Server::accept compares this count with
  // kMaxConnections.
  ++*openConnections_;
  beast::error_code error;
  auto peer = stream_.socket().remote_endpoint(error);
  // A peer that is already gone has no endpoint: the address then stays empty and the session goes
  // on.
  if (!error) clientAddress_ = peer.address().to_string();
}

HttpSession::~HttpSession() { --*openConnections_; }

void HttpSession::start() {
  asio::dispatch(stream_.get_executor(), [self = shared_from_this()] { self->read(); });
}

void HttpSession::read() {
  // A parser serves one message, so each request gets a new one. buffer_ is kept, as it may
  // already hold the start of the next request.
  parser_.emplace();
  parser_->body_limit(kMaxBodyBytes);
  parser_->header_limit(static_cast<std::uint32_t>(kMaxHeaderBytes));
  // One deadline covers both the wait for the first byte and the reading of the whole request: 30
  // seconds for the first request, 60 for later ones.
  stream_.expires_after(firstRequest_ ? kReadDeadline : kIdleDeadline);
  bhttp::async_read(stream_, buffer_, *parser_,
                    [self = shared_from_this()](beast::error_code error, std::size_t) { self->onRead(error); });
}

void HttpSession::onRead(beast::error_code error) {
  firstRequest_ = false;
  // The two limit errors are tested before the general one because they still get an answer; other
  // errors close without one.
  if (error == bhttp::error::body_limit) {
    return refuse(bhttp::status::payload_too_large, "PAYLOAD_TOO_LARGE", "The request is too large.");
  }
  if (error == bhttp::error::header_limit) {
    return refuse(bhttp::status::request_header_fields_too_large, "HEADERS_TOO_LARGE",
                  "The request headers are too large.");
  }
  if (error) return close();  // end of stream, deadline, malformed request
  auto request = parser_->release();
  if (request.target().size() > kMaxTargetBytes) {
    return refuse(bhttp::status::uri_too_long, "URI_TOO_LONG", "The address is too long.");
  }
  // One decoded form of the target, decided here, serves every later look.
  auto target = parseTarget(std::string_view(request.target().data(), request.target().size()));
  if (!target) return refuse(bhttp::status::bad_request, "VALIDATION_FAILED", "The address is not valid.");
  if (beast::websocket::is_upgrade(request) && handlers_.upgrade) {
    // A page of another site must not listen with a counter's token.
    auto origin = request[bhttp::field::origin];
    // A request without an Origin header passes, since browsers send one with a WebSocket
    // handshake and other clients need not.
    if (!origin.empty() && !isAllowedOrigin(std::string(origin), std::string(request[bhttp::field::host]))) {
      return refuse(bhttp::status::forbidden, "FORBIDDEN", "Live updates are not offered to this page.");
    }
    // The deadline set in read() would otherwise go on running against the upgraded socket. After
    // the move this session must not touch stream_ again; it ends with this callback and gives
    // back its place in the connection count.
    stream_.expires_never();
    handlers_.upgrade(std::move(stream_), std::move(request), std::move(*target));
    return;
  }
  // Read before the request is moved into `held` below.
  bool keepAlive = request.keep_alive();
  if (handlers_.answersAtOnce && handlers_.answersAtOnce(request, *target)) {
    return respond(answer(request, *target), keepAlive);
  }
  // Calls that may wait on the database run on the workers, so the network
  // threads keep reading, writing and pushing live events meanwhile.
  auto held = std::make_shared<std::pair<BeastRequest, Target>>(std::move(request), std::move(*target));
  // The worker only computes the response. Writing goes back to the stream's executor, because
  // stream_ and pending_ are used there without a lock. No read starts until the answer is
  // written, so a connection has one request in work at a time.
  asio::post(workers_, [self = shared_from_this(), held, keepAlive] {
    auto response = self->answer(held->first, held->second);
    asio::post(self->stream_.get_executor(), [self, keepAlive, response = std::move(response)]() mutable {
      self->respond(std::move(response), keepAlive);
    });
  });
}

BeastResponse HttpSession::answer(const BeastRequest& request, const Target& target) const {
  try {
    return handlers_.handle(request, target, clientAddress_);
  } catch (const std::exception&) {
    // The exception's text stays out of the answer. Letting it escape on a worker would end the
    // process.
    return plainErrorResponse(bhttp::status::internal_server_error, "INTERNAL",
                              "Something went wrong on the server. Please try again.", request.version());
  }
}

void HttpSession::respond(BeastResponse response, bool keepAlive) {
  response.keep_alive(keepAlive);
  pending_ = std::make_shared<BeastResponse>(std::move(response));
  stream_.expires_after(kWriteDeadline);
  bhttp::async_write(stream_, *pending_, [self = shared_from_this()](beast::error_code error, std::size_t) {
    // Taken before the reset below, which destroys the response it is read from.
    bool again = !error && self->pending_->keep_alive();
    self->pending_.reset();
    if (again) {
      self->read();
    } else if (self->refused_ && !error) {
      self->lingerThenClose();
    } else {
      self->close();
    }
  });
}

void HttpSession::refuse(bhttp::status status, const char* code, const char* message) {
  refused_ = true;
  // Version 11 (HTTP/1.1) is fixed because the request may not have been fully parsed. Keep-alive
  // is off because unread body bytes would otherwise be taken for the next request.
  respond(plainErrorResponse(status, code, message, 11), false);
}

// Closing with the client's unread bytes in the socket resets the connection,
// and the client, still writing its body, never reads the refusal.
void HttpSession::lingerThenClose() {
  beast::error_code ignored;
  stream_.socket().shutdown(tcp::socket::shutdown_send, ignored);
  // Set once, not in dropUntilEnd(), so a client that keeps sending cannot extend the 5 seconds.
  stream_.expires_after(kRefusalLingerDeadline);
  dropUntilEnd();
}

void HttpSession::dropUntilEnd() {
  stream_.async_read_some(asio::buffer(dropped_), [self = shared_from_this()](beast::error_code error,
                                                                              std::size_t bytes) {
    self->lingered_ += bytes;
    // A read drops at most 16 KiB, so reaching the 16 MiB limit takes at least 1024 reads. The
    // client's end of stream and the deadline both arrive as errors.
    if (error || self->lingered_ >= kRefusalLingerBytes) return self->close();
    self->dropUntilEnd();
  });
}

void HttpSession::close() {
  beast::error_code ignored;
  stream_.socket().shutdown(tcp::socket::shutdown_send, ignored);
  stream_.socket().close(ignored);
}

}  // namespace pantrova::cloud::http
