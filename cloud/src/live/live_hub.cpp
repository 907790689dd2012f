#include "live/live_hub.h"

#include <iostream>

#include "app/record_id.h"
#include "app/time_text.h"
#include "auth/credentials.h"
#include "http/url.h"
#include "store/database.h"

namespace pantrova::cloud::live {

std::string eventFrame(const std::string& type, const nlohmann::json& payload) {
  auto now = std::chrono::system_clock::now();
  return nlohmann::json{{"type", type}, {"payload", payload}, {"id", app::newRecordId(now)}}.dump(
      -1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void LiveHub::publish(const std::string& outletId, const std::string& type, nlohmann::json payload) {
  auto frame = eventFrame(type, payload);
  std::lock_guard lock(mutex_);
  for (const auto& [key, socket] : sockets_) {
    if (socket->outletId() == outletId) socket->send(frame);
  }
}

std::optional<std::string> LiveHub::admittedOutlet(const http::BeastRequest& request) {
  auto target = http::parseTarget(std::string_view(request.target().data(), request.target().size()));
  if (!target || target->path != kLivePath) return std::nullopt;
  auto token = target->query.find("token");
  auto outlet = target->query.find("outletId");
  if (token == target->query.end() || outlet == target->query.end()) return std::nullopt;
  std::optional<auth::LiveIdentity> identity;
  try {
    db_.read([&](store::Transaction& tx) { identity = auth::authenticateAccessToken(tx, token->second, now_()); });
  } catch (const std::exception& error) {
    std::cerr << "[live] token check failed: " << error.what() << "\n";
    return std::nullopt;
  }
  if (!identity || identity->device.outletId != outlet->second) return std::nullopt;
  return outlet->second;
}

void LiveHub::accept(http::beast::tcp_stream stream, http::BeastRequest request) {
  auto outletId = admittedOutlet(request);
  auto socket = std::make_shared<LiveSocket>(std::move(stream), outletId.value_or(""),
                                             [this](const LiveSocket* closed) { forget(closed); });
  if (outletId) {
    std::lock_guard lock(mutex_);
    sockets_[socket.get()] = socket;
  }
  auto hello = eventFrame("hello", {{"outletId", outletId.value_or("")}, {"serverTime", app::isoTime(now_())}});
  socket->open(std::move(request), outletId.has_value(), std::move(hello));
}

void LiveHub::forget(const LiveSocket* socket) {
  std::lock_guard lock(mutex_);
  sockets_.erase(socket);
}

void LiveHub::closeAll() {
  std::lock_guard lock(mutex_);
  for (const auto& [key, socket] : sockets_) socket->close();
}

std::size_t LiveHub::socketCount(const std::string& outletId) const {
  std::lock_guard lock(mutex_);
  std::size_t count = 0;
  for (const auto& [key, socket] : sockets_) count += socket->outletId() == outletId ? 1 : 0;
  return count;
}

}  // namespace pantrova::cloud::live
