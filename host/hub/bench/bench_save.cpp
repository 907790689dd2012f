// The largest state the limits allow in practice: 2000 orders of 30 lines and
// a full log of 5000 entries. Times the saver's copy under the lock, and whole
// saves (copy, serialise, write, flush, rename, flush the folder).
#include <stdexcept>
#include <string_view>

#include "bench_figures.h"
#include "persistence_document.h"

namespace pantrova::hub::bench {

namespace {

constexpr int kOrders = 2000;
constexpr int kLines = 30;
constexpr int kCopies = 300;
constexpr int kSaves = 12;  // each of the whole save and of its two steps

// Takes the document as the saver streams it to the file, keeping only its size,
// so the serialising is timed without the memory a whole text would need.
struct CountingSink {
  std::size_t bytes = 0;
  void operator+=(std::string_view piece) { bytes += piece.size(); }
  void operator+=(char) { ++bytes; }
};

void fillToTheLimits(HubStore& store) {
  for (int n = 0; n < kOrders; ++n) {
    if (!store.putOrder("saved-order-" + std::to_string(n), benchOrder("S" + std::to_string(n), kLines)).ok()) {
      throw std::runtime_error("the orders could not be stored");
    }
  }
  // Each order left an order change and two ticket changes; status changes fill the log to its cap.
  for (int n = 0; store.copy().log.size() < limits::kMaxLogEntries; ++n) {
    const std::string ticket = "kot-S" + std::to_string(n % kOrders) + "_tandoor";
    if (!store.setTicketStatus(ticket, Json{{"status", n % 2 == 0 ? "COOKING" : "READY"}}).ok()) {
      throw std::runtime_error("no ticket " + ticket);
    }
  }
}

}  // namespace

SaveFigures measureSave(const std::filesystem::path& folder) {
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  HubStore store;
  (void)store.start(kBenchOutlet, kBenchKey);
  fillToTheLimits(store);

  SaveFigures figures;
  std::vector<double> copies;
  for (int i = 0; i < kCopies; ++i) {
    const auto start = Clock::now();
    const HubStateCopy copy = store.copy();  // the same step takeIfDirty takes under the lock
    copies.push_back(Micros(Clock::now() - start).count());
    figures.orders = copy.orders.size();
    figures.logEntries = copy.log.size();
  }  // each copy is released outside the timing, as the saver releases it outside the lock

  HubSaver saver(store, folder);
  std::vector<double> saves;
  for (int i = 0; i < kSaves; ++i) {
    store.markDirty();
    const auto start = Clock::now();
    if (!saver.saveIfDirty()) throw std::runtime_error("a save failed");
    saves.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
  }
  std::vector<double> serialising, writing;
  const std::string text = serialiseHubState(store.copy());
  for (int i = 0; i < kSaves; ++i) {
    const HubStateCopy copy = store.copy();
    auto start = Clock::now();
    CountingSink sink;
    internal::writeStateDocument(sink, copy);
    serialising.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    if (sink.bytes != text.size()) throw std::runtime_error("the streamed document differs in size");
    start = Clock::now();
    if (!writeStateFile(folder, text)) throw std::runtime_error("a write failed");
    writing.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
  }
  figures.serialiseMedianMillis = percentile(serialising, 0.5);
  figures.writeMedianMillis = percentile(writing, 0.5);
  figures.copyMedianMicros = percentile(copies, 0.5);
  figures.copyWorstMicros = percentile(copies, 1.0);
  figures.saveMedianMillis = percentile(saves, 0.5);
  figures.saveWorstMillis = percentile(saves, 1.0);
  figures.fileMegabytes = static_cast<double>(std::filesystem::file_size(folder / kStateFileName)) / 1e6;
  return figures;
}

}  // namespace pantrova::hub::bench
