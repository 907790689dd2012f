#pragma once
#include <gtest/gtest.h>

#include <stdlib.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

#include <stdexcept>

#include "pantrova/hub/hub_store.h"

namespace pantrova::hub::testing {

// Wall time set by the test; monotonic time is the real one plus an offset the
// test can push forward, so real waits on the condition still line up with it.
class TestClock final : public HubClock {
 public:
  std::int64_t wallMs() const override { return wallMs_.load(); }
  std::chrono::steady_clock::time_point monotonic() const override {
    return std::chrono::steady_clock::now() + std::chrono::milliseconds(offsetMs_.load());
  }
  void setWall(std::int64_t ms) { wallMs_ = ms; }
  void advance(std::chrono::milliseconds by) { offsetMs_ += by.count(); }

 private:
  std::atomic<std::int64_t> wallMs_{1'700'000'000'123};  // 2023-11-14T22:13:20.123Z
  std::atomic<std::int64_t> offsetMs_{0};
};

inline constexpr const char* kTestNow = "2023-11-14T22:13:20.123Z";

// The 200 body of a reply as JSON; fails the test on a refusal.
inline Json okBody(const HubReply& reply) {
  if (!reply.ok()) {
    ADD_FAILURE() << "refused: " << reply.error().status << " " << reply.error().message;
    return Json();
  }
  return Json::parse(reply.body());
}

class StoreTest : public ::testing::Test {
 protected:
  Json put(const std::string& id, const Json& body) { return okBody(store.putOrder(id, body)); }
  // nullptr stands for a query value that is absent
  Json page(const char* after, const char* wait = "0") {
    return okBody(store.changePage(queryValue(after), queryValue(wait)));
  }
  static std::optional<std::string_view> queryValue(const char* text) {
    return text == nullptr ? std::nullopt : std::optional<std::string_view>(text);
  }
  Json snapshot() { return okBody(store.snapshot()); }
  Json ticket(const std::string& id) {
    const Json state = snapshot();
    for (const Json& t : state["tickets"]) {
      if (t["id"] == id) return t;
    }
    return Json();
  }

  TestClock clock;
  HubStore store{HubState{}, clock};
};

// Polls `done` until it holds or `limit` passes; for states other threads reach.
template <typename Done>
bool eventually(Done done, std::chrono::milliseconds limit = std::chrono::seconds(10)) {
  const auto until = std::chrono::steady_clock::now() + limit;
  while (!done()) {
    if (std::chrono::steady_clock::now() > until) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

// A fresh folder under the temp folder, removed with everything in it.
class TempFolder {
 public:
  TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "hub-store-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
  }
  ~TempFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  [[nodiscard]] const std::filesystem::path& path() const { return path_; }
  [[nodiscard]] std::filesystem::path operator/(const char* name) const { return path_ / name; }

 private:
  std::filesystem::path path_;
};

inline std::string readFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

inline void writeFile(const std::filesystem::path& file, const std::string& text) {
  std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
}

}  // namespace pantrova::hub::testing
