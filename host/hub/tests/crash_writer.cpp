// Keeps changing orders in a hub store with its saver running. Prints "ready"
// once it has loaded the state, and "saved <seq>" each time a save that holds
// that seq has reached the disk.
// The crash test kills it at random moments.
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <thread>

#include "pantrova/hub/hub_persistence.h"

using namespace pantrova::hub;

namespace {

constexpr int kOrders = 200;

// One write of a short line: atomic on a pipe, and not lost in a buffer at the kill.
void say(const std::string& line) { (void)!::write(STDOUT_FILENO, line.data(), line.size()); }

void report(std::uint64_t seq) { say("saved " + std::to_string(seq) + "\n"); }

// The versions the loaded state holds, so the writer can go on where it stopped.
std::map<std::string, Json> versionsOf(HubStore& store) {
  std::map<std::string, Json> versions;
  const Json state = Json::parse(store.snapshot().body());
  for (const Json& order : state["orders"]) versions[order["id"]] = order["version"];
  return versions;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: hub_crash_writer <folder> <save interval ms>\n");
    return 2;
  }
  const std::filesystem::path folder = argv[1];
  HubStore store(loadHubState(folder));
  (void)store.start("crash-outlet", "crash-test-lan-key-0123");
  std::map<std::string, Json> versions = versionsOf(store);
  HubSaver saver(store, folder, {std::chrono::milliseconds(std::atoi(argv[2])), report});
  if (!saver.start()) return 1;
  say("ready\n");

  for (;;) {
    // Change n is order n % 200 with note n: the file can be checked against any seq.
    const std::uint64_t seq = store.seq() + 1;
    const std::string id = "crash-order-" + std::to_string(seq % kOrders);
    Json body = {{"note", std::to_string(seq)}, {"tableCode", std::to_string(seq % 37)}};
    if (auto known = versions.find(id); known != versions.end()) body["version"] = known->second;
    const HubReply reply = store.putOrder(id, body);
    if (!reply.ok()) {
      std::fprintf(stderr, "refused: %s\n", reply.error().message.c_str());
      return 1;
    }
    versions[id] = Json::parse(reply.body())["version"];
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
}
