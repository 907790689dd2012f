// Receipt timings: a 120-line bill with a UPI QR on 80 mm laid out and encoded
// through the JSON operations (as the page calls them), beside the cost of
// merely parsing the same input.
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>
#include <string>

#include "pantrova/engine/json_api.h"
#include "pantrova/engine/native/system_time_zones.h"

namespace {

using nlohmann::json;
using pantrova::engine::Outcome;

json billLine(int i) {
  static const char* kDishes[] = {
      "Paneer Butter Masala", "Butter Naan",        "Chicken Dum Biryani Hyderabadi",
      "Masala Chaas",         "Veg Manchurian Dry", "Kingfisher Premium 650ml"};
  const double unit = 40 + (i % 9) * 35;
  const double quantity = 1 + i % 3;
  const double gross = unit * quantity, tax = gross * 0.025;
  json line = {{"name", std::string(kDishes[i % 6]) + " " + std::to_string(i)},
               {"quantity", quantity},
               {"unitPrice", unit},
               {"gross", gross},
               {"taxableValue", gross},
               {"cgstPct", 2.5},
               {"sgstPct", 2.5},
               {"cgst", tax},
               {"sgst", tax},
               {"total", gross + 2 * tax},
               {"hsnSacCode", "996331"}};
  if (i % 4 == 0) line["variantName"] = "Full";
  if (i % 10 == 0) line["parts"] = {"Veg Manchurian", "2 x Hakka Noodles"};
  return line;
}

std::string bigBillInput() {
  json lines = json::array();
  for (int i = 0; i < 120; ++i) lines.push_back(billLine(i));
  const json settings = {{"showTaxBreakup", true}, {"showHsnCode", true}, {"showDynamicUpiQr", true},
                         {"showPhone", true},      {"showGstin", true},   {"footerLines", {"Thank you!"}}};
  const json bill = {{"header",
                      {{"brandName", "Spice Route"},
                       {"outletName", "Spice Route Indiranagar"},
                       {"phone", "080-41234567"},
                       {"gstin", "29ABCDE1234F1Z5"}}},
                     {"invoiceNumber", "A/1200"},
                     {"billedAt", "2024-12-25T15:35:00Z"},
                     {"zone", "Asia/Kolkata"},
                     {"orderType", "Dine-In"},
                     {"lines", lines},
                     {"subtotal", 50000},
                     {"totalTax", 2500},
                     {"grandTotal", 52500},
                     {"balanceDue", 52500},
                     {"upiQrPayload",
                      "upi://pay?pa=spiceroute%40okaxis&pn=Spice%20Route&am=52500.00&cu=INR"
                      "&tn=Bill%20A%2F1200"}};
  return json{{"paperWidthMm", 80}, {"cut", "PARTIAL"}, {"settings", settings}, {"bill", bill}}.dump();
}

const pantrova::engine::SystemTimeZones& zones() {
  static const pantrova::engine::SystemTimeZones instance;
  return instance;
}

void ReceiptsBillLayoutAndEncode120(benchmark::State& state) {
  const std::string input = bigBillInput();
  for (auto _ : state) {
    const Outcome document = pantrova::engine::callOperation("bill-layout", input, zones());
    const Outcome bytes = pantrova::engine::callOperation(
        "encode-escpos", "{\"copies\":1,\"document\":" + document.json + "}", zones());
    if (bytes.status != Outcome::Status::Ok) state.SkipWithError(bytes.json.c_str());
    benchmark::DoNotOptimize(bytes);
  }
}
BENCHMARK(ReceiptsBillLayoutAndEncode120)->Unit(benchmark::kMicrosecond);

void ReceiptsParseBillInput120(benchmark::State& state) {
  const std::string input = bigBillInput();
  for (auto _ : state) {
    auto parsed = json::parse(input);
    benchmark::DoNotOptimize(parsed);
  }
}
BENCHMARK(ReceiptsParseBillInput120)->Unit(benchmark::kMicrosecond);

}  // namespace
