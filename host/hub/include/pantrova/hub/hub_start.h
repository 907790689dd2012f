#pragma once
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "pantrova/hub/hub_persistence.h"
#include "pantrova/hub/hub_store.h"
#include "pantrova/hub/server.h"
#include "pantrova/hub/transport_limits.h"
#include "pantrova/platform/lan_addresses.h"

// Starting the hub: the first start brings up the store, its saver and the
// server on one folder; every start then sets the outlet and the key and
// answers where devices reach the hub and how many are talking to it.
namespace pantrova::hub {

inline constexpr const char* kHubFolderName = "hub";
inline constexpr std::size_t kMinLanKeyBytes = 16;

struct HubStartAnswer {
  std::vector<std::string> lanUrls;  // "http://{address}:{port}"
  std::size_t devices = 0;           // active devices
};

// An answer, or the failure sentence.
using HubStartOutcome = std::variant<HubStartAnswer, std::string>;

// "The outlet key is missing" when the outlet id is empty or the key shorter
// than 16 bytes; nullopt when both will do.
[[nodiscard]] std::optional<std::string> startArgumentFault(std::string_view outletId, std::string_view lanKey);

// The addresses devices can use: IPv4 without loopback and link-local ones,
// 192.168.x.x first, then 10.x.x.x, then the others, each group in listing
// order, an address equal to the one before it dropped.
[[nodiscard]] std::vector<std::string> lanUrls(const std::vector<platform::AdapterAddress>& listing,
                                               std::uint16_t port);

// The store, its saver thread "hub-save" and the server on one hub folder.
class HubInstance {
 public:
  using Opened = std::variant<std::unique_ptr<HubInstance>, std::string>;

  // Makes the folder, loads its state file and serves it on 0.0.0.0:`port`
  // (0: a free port), or answers the failure sentence.
  [[nodiscard]] static Opened open(const std::filesystem::path& folder, std::uint16_t port);

  HubInstance(const HubInstance&) = delete;
  HubInstance& operator=(const HubInstance&) = delete;
  // stop(), for tests and the headless hub; the counter's hub is never destroyed.
  ~HubInstance();

  // Switches to the outlet (emptying the state when it is another), takes the
  // key, marks the state for saving and answers the addresses and devices.
  [[nodiscard]] HubStartAnswer serveOutlet(std::string_view outletId, std::string_view lanKey);

  // Stops accepting, waits for the requests in service (long polls end within
  // their wait), then saves what is unsaved. False when that save failed.
  bool stop();
  // Saves now whatever is unsaved, while the hub keeps serving.
  bool saveNow();

  [[nodiscard]] std::uint16_t port() const { return port_; }
  [[nodiscard]] int requestsInService() const { return server_ ? server_->requestsInService() : 0; }
  [[nodiscard]] HubStore& store() { return store_; }
  [[nodiscard]] const std::filesystem::path& folder() const { return folder_; }

 private:
  HubInstance(std::filesystem::path folder, HubState loaded);

  const std::filesystem::path folder_;
  HubStore store_;
  HubSaver saver_;
  std::uint16_t port_ = limits::kHubPort;
  std::unique_ptr<HubServer> server_;
};

// Where a process keeps its one hub: empty until a first start succeeds, then
// running until the process ends. Its lock is held for a whole start, so two
// starts never overlap; a failed first start leaves it empty for the next try.
class HubSlot {
 public:
  // The hub runs on `dataFolder`/hub; the port matters at the first start only.
  [[nodiscard]] HubStartOutcome start(const std::filesystem::path& dataFolder, std::string_view outletId,
                                      std::string_view lanKey, std::uint16_t port = limits::kHubPort);
  // The port the running hub listens on; nullopt while the slot is empty.
  [[nodiscard]] std::optional<std::uint16_t> port();

  // The slot of this process. Never destroyed: its threads serve until exit.
  [[nodiscard]] static HubSlot& process();

 private:
  std::mutex mutex_;
  std::unique_ptr<HubInstance> hub_;
};

// The host command hub_start, on the process's slot.
[[nodiscard]] HubStartOutcome hubStart(const std::filesystem::path& dataFolder, std::string_view outletId,
                                       std::string_view lanKey, std::uint16_t port = limits::kHubPort);

}  // namespace pantrova::hub
