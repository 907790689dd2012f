// Receipt timings on the 120-line bill with a UPI QR on 80 mm that
// make-fixtures.mjs writes (folder in PANTROVA_BENCH_FIXTURES); the
// WebAssembly runner times the same calls.
#include <stdexcept>
#include <string>

#include "bench_support.h"
#include "wire/bill_print_call.h"
#include "json/json_tape.h"

namespace {

using pantrova::engine::Outcome;
using pantrova::engine::bench::zones;

std::string billInput() { return pantrova::engine::bench::fixture("receipts-bill-120.json"); }

Outcome call(benchmark::State& state, const char* operation, const std::string& input) {
  Outcome outcome = pantrova::engine::callOperation(operation, input, zones());
  pantrova::engine::bench::requireOk(state, outcome);
  return outcome;
}

// The two calls a caller makes without the combined operation.
void ReceiptsBillLayoutThenEncode120(benchmark::State& state) {
  const std::string input = billInput();
  for (auto _ : state) {
    const Outcome document = call(state, "bill-layout", input);
    const Outcome bytes = call(state, "encode-escpos", "{\"copies\":1,\"document\":" + document.json + "}");
    benchmark::DoNotOptimize(bytes);
  }
}
BENCHMARK(ReceiptsBillLayoutThenEncode120)->Unit(benchmark::kMicrosecond);

// The combined call for the printer: only the bytes.
void ReceiptsBillEscPos120(benchmark::State& state) {
  const std::string input = billInput();
  const std::string bytesOnly = "{\"bytesOnly\":true," + input.substr(1);
  for (auto _ : state) benchmark::DoNotOptimize(call(state, "bill-escpos", bytesOnly));
}
BENCHMARK(ReceiptsBillEscPos120)->Unit(benchmark::kMicrosecond);

// The combined call answering the document as well, for a preview beside the print.
void ReceiptsBillEscPosWithDocument120(benchmark::State& state) {
  const std::string input = billInput();
  for (auto _ : state) benchmark::DoNotOptimize(call(state, "bill-escpos", input));
}
BENCHMARK(ReceiptsBillEscPosWithDocument120)->Unit(benchmark::kMicrosecond);

// The combined call in its two stages: reading the input JSON into the bill...
pantrova::engine::json::BillEscPosCall readCall(const std::string& input) {
  const auto tape = pantrova::engine::json::JsonTape::parse(input);
  if (!tape) throw std::runtime_error("the bench fixture is not JSON");
  return pantrova::engine::json::readBillEscPosCall(pantrova::engine::json::inputReader(*tape));
}
void ReceiptsBillParse120(benchmark::State& state) {
  const std::string bytesOnly = "{\"bytesOnly\":true," + billInput().substr(1);
  for (auto _ : state) benchmark::DoNotOptimize(readCall(bytesOnly));
}
BENCHMARK(ReceiptsBillParse120)->Unit(benchmark::kMicrosecond);

// ...then laying it out and encoding it to the answer's Base64.
void ReceiptsBillLayoutEncode120(benchmark::State& state) {
  const auto call = readCall("{\"bytesOnly\":true," + billInput().substr(1));
  for (auto _ : state) benchmark::DoNotOptimize(pantrova::engine::json::billEscPosAnswer(call, zones()));
}
BENCHMARK(ReceiptsBillLayoutEncode120)->Unit(benchmark::kMicrosecond);

}  // namespace
