/*
 * Keeps the open live sockets in one map under a mutex and sends each outlet's events to its
 * admitted listeners. accept() checks the token, enters the socket and opens it; the socket's
 * closing callback, forget(), takes it out again. Closing calls only ask a socket to close, so
 * entries stay until that callback. At shutdown the order is closeAll, waitUntilClosed, then
 * forgetAll for what is left.
 */
#include "live/live_hub.h"

#include <iostream>

#include "kernel/service_clock.h"
#include "auth/credentials.h"
#include "http/limits.h"
#include "http/url.h"
#include "kernel/record_id.h"
#include "kernel/time_text.h"
#include "store/database.h"

namespace pantrova::cloud::live {

std::string eventFrame(const std::string& type, const nlohmann::json& payload) {
  auto now = kernel::serviceNow();
  // Invalid UTF-8 in a payload is replaced, where the default dump() would throw and lose the
  // event.
  return nlohmann::json{{"type", type}, {"payload", payload}, {"id", kernel::newRecordId(now)}}.dump(
      -1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void LiveHub::publish(const std::string& outletId, const std::string& type, nlohmann::json payload) {
  // Built once before locking, so all listeners get the same text and event id.
  auto frame = eventFrame(type, payload);
  std::lock_guard lock(mutex_);
  for (const auto& [key, entry] : sockets_) {
    // Runs under mutex_, as the close calls do: a socket must not call back into forget() from
    // within them, since the mutex is not recursive.
    if (entry.listener && entry.listener->outletId == outletId) entry.socket->send(frame);
  }
}

void LiveHub::closeSessionSockets(const std::string& sessionId) {
  closeWhere([&](const Listener& listener) { return listener.sessionId == sessionId; });
}

void LiveHub::closeDeviceSockets(const std::string& deviceId) {
  closeWhere([&](const Listener& listener) { return listener.deviceId == deviceId; });
}

void LiveHub::closeWhere(const std::function<bool(const Listener&)>& ended) {
  std::lock_guard lock(mutex_);
  for (const auto& [key, entry] : sockets_) {
    if (entry.listener && ended(*entry.listener)) entry.socket->closeForPolicy(kSignedOutReason);
  }
}

std::optional<LiveHub::Listener> LiveHub::admittedListener(const http::Target& target) {
  if (target.path != kLivePath) return std::nullopt;
  auto token = target.query.find("token");
  auto outlet = target.query.find("outletId");
  if (token == target.query.end() || outlet == target.query.end()) return std::nullopt;
  std::optional<auth::LiveIdentity> identity;
  try {
    db_.read([&](store::Transaction& tx) { identity = auth::authenticateAccessToken(tx, token->second, now_()); });
  } catch (const std::exception& error) {
    std::cerr << "[live] token check failed: " << error.what() << "\n";
    // A failed database read refuses the socket instead of letting it in unchecked.
    return std::nullopt;
  }
  // A valid token is not enough: its device must belong to the outlet asked for.
  if (!identity || identity->device.outletId != outlet->second) return std::nullopt;
  return Listener{outlet->second, identity->staff.sessionId, identity->device.deviceId};
}

// The caller holds mutex_ and has not yet entered the new socket, hence the >= against the cap
// below. Displaced sockets remain in the map until closed but are skipped, so the next call picks
// another one.
void LiveHub::displaceOldestBeyondCap(const std::string& deviceId) {
  std::size_t open = 0;
  Entry* oldest = nullptr;
  for (auto& [key, entry] : sockets_) {
    if (!entry.listener || entry.displaced || entry.listener->deviceId != deviceId) continue;
    ++open;
    if (!oldest || entry.openedAs < oldest->openedAs) oldest = &entry;
  }
  if (open < http::kMaxLiveSocketsPerDevice || !oldest) return;
  oldest->displaced = true;
  oldest->socket->close();
}

void LiveHub::accept(http::beast::tcp_stream stream, http::BeastRequest request, const http::Target& target) {
  auto listener = admittedListener(target);
  const std::string outletId = listener ? listener->outletId : "";
  auto socket = std::make_shared<LiveSocket>(std::move(stream), [this](const LiveSocket* closed) { forget(closed); });
  {
    std::lock_guard lock(mutex_);
    // Refused sockets count too: their close handshake holds a connection.
    if (sockets_.size() >= http::kMaxLiveSockets) {
      socket->close();
      return;
    }
    if (listener) displaceOldestBeyondCap(listener->deviceId);
    // Entered before the second check, so that a session ending from here on finds a socket to
    // close. The growing number marks age for displacement.
    sockets_[socket.get()] = Entry{socket, listener, ++opened_, false};
  }
  // A session that ended between the check and the entry above found no
  // socket to close; a second look catches it.
  if (listener && !admittedListener(target)) socket->closeForPolicy(kSignedOutReason);
  auto hello = eventFrame("hello", {{"outletId", outletId}, {"serverTime", kernel::isoTime(now_())}});
  // A refused connection is opened as well, with the flag false and an empty outletId in its
  // hello.
  socket->open(std::move(request), listener.has_value(), std::move(hello));
}

void LiveHub::forget(const LiveSocket* socket) {
  std::lock_guard lock(mutex_);
  sockets_.erase(socket);
  // Wakes waitUntilClosed(), which waits for the map to be empty.
  if (sockets_.empty()) allClosed_.notify_all();
}

void LiveHub::closeAll() {
  std::lock_guard lock(mutex_);
  for (const auto& [key, entry] : sockets_) entry.socket->close();
}

bool LiveHub::waitUntilClosed(std::chrono::milliseconds deadline) {
  std::unique_lock lock(mutex_);
  return allClosed_.wait_for(lock, deadline, [this] { return sockets_.empty(); });
}

void LiveHub::forgetAll() {
  // Declared outside the lock's scope, so the hub's references are released after unlocking; a
  // socket destroyed under the lock could deadlock if it called forget().
  std::map<const LiveSocket*, Entry> left;
  {
    std::lock_guard lock(mutex_);
    left.swap(sockets_);
  }
  if (!left.empty()) std::cerr << "[live] " << left.size() << " sockets still open at stop\n";
}

std::size_t LiveHub::socketCount(const std::string& outletId) const {
  std::lock_guard lock(mutex_);
  std::size_t count = 0;
  // Counts displaced sockets until they have closed; refused ones have no listener and are left
  // out.
  for (const auto& [key, entry] : sockets_) count += entry.listener && entry.listener->outletId == outletId ? 1 : 0;
  return count;
}

}  // namespace pantrova::cloud::live
