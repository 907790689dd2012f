#pragma once
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

#include "pantrova/hub/hub_store.h"
#include "pantrova/hub/hub_store_limits.h"

namespace pantrova::hub {

inline constexpr const char* kStateFileName = "state.json";
inline constexpr const char* kStateTempName = "state.tmp";
inline constexpr const char* kDamagedStateName = "state.json.bad";

// The state file's text: {outletId, seq, kotNo, orders, tickets, log}; no LAN key.
[[nodiscard]] std::string serialiseHubState(const HubStateCopy& copy);

// The state from the file's text: the empty state when it is no object.
// False when the text is not valid JSON.
[[nodiscard]] bool parseHubState(std::string_view text, HubState& state);

// Reads "state.json" of `folder`. A file that is not valid JSON is set aside as
// "state.json.bad"; it, a missing file and an unreadable one give the empty state.
[[nodiscard]] HubState loadHubState(const std::filesystem::path& folder);

// Writes the text to state.tmp, flushes it to disk, renames it over
// "state.json" and flushes the folder, so the file is either old or new and
// never torn. False when any step failed.
[[nodiscard]] bool writeStateFile(const std::filesystem::path& folder, std::string_view text);
// The same with the document streamed from the copy.
[[nodiscard]] bool writeStateFile(const std::filesystem::path& folder, const HubStateCopy& copy);

// The thread "hub-save": every interval, when the store is dirty, copies it
// (briefly, under the store's lock), writes the file outside the lock and
// marks the store dirty again when the write failed.
class HubSaver {
 public:
  struct Options {
    std::chrono::milliseconds interval = limits::kSaveInterval;
    // Called on the saver's thread after each save that reached the disk, with
    // the seq it holds.
    std::function<void(std::uint64_t seq)> onSaved;
  };

  HubSaver(HubStore& store, std::filesystem::path folder, Options options);
  HubSaver(HubStore& store, std::filesystem::path folder) : HubSaver(store, std::move(folder), Options{}) {}
  ~HubSaver();
  HubSaver(const HubSaver&) = delete;
  HubSaver& operator=(const HubSaver&) = delete;

  // False when the thread could not be started.
  [[nodiscard]] bool start();
  // Ends the thread, then saves what is still unsaved. False when that save failed.
  bool stop();
  // One turn of the loop: saves when dirty. False when a save failed.
  bool saveIfDirty();

 private:
  void run();
  void endThread();

  HubStore& store_;
  const std::filesystem::path folder_;
  const Options options_;
  std::mutex saving_;  // one save at a time: they share state.tmp
  std::mutex mutex_;
  std::condition_variable wake_;
  bool stopping_ = false;
  std::thread thread_;
};

}  // namespace pantrova::hub
