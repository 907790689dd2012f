// The combined bill call must answer exactly what bill-layout followed by
// encode-escpos answers: the same document, the same bytes, the same errors.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>

#include "pantrova/engine/json_api.h"
#include "pantrova/engine/native/system_time_zones.h"
#include "pantrova/engine/receipts/base64.h"

namespace fs = std::filesystem;
using nlohmann::json;
using pantrova::engine::Outcome;

namespace {

Outcome call(const std::string& operation, const std::string& input) {
  const pantrova::engine::SystemTimeZones zones;
  return pantrova::engine::callOperation(operation, input, zones);
}

// What a caller gets from the two separate calls, in the combined call's shape.
Outcome layoutThenEncode(const json& input) {
  const Outcome document = call("bill-layout", input.dump());
  if (document.status != Outcome::Status::Ok) return document;
  const json encode = {{"document", json::parse(document.json)}, {"copies", input.value("copies", json(1))}};
  const Outcome bytes = call("encode-escpos", encode.dump());
  if (bytes.status != Outcome::Status::Ok) return bytes;
  return {Outcome::Status::Ok, json{{"base64", json::parse(bytes.json).at("base64")},
                                    {"document", json::parse(document.json)}}.dump()};
}

void expectSameAnswer(const json& input) {
  const Outcome expected = layoutThenEncode(input);
  const Outcome combined = call("bill-escpos", input.dump());
  EXPECT_EQ(combined.status, expected.status);
  if (combined.status != Outcome::Status::Ok) {
    EXPECT_EQ(combined.json, expected.json);
    return;
  }
  EXPECT_EQ(json::parse(combined.json), json::parse(expected.json));
  // The document inside is written to the byte as bill-layout writes it.
  const std::string document = call("bill-layout", input.dump()).json;
  EXPECT_NE(combined.json.find("\"document\":" + document + "}"), std::string::npos) << combined.json;
}

json goldenBillCall(const fs::path& file) {
  std::ifstream in(file);
  const json golden = json::parse(std::string(std::istreambuf_iterator<char>(in), {}));
  json input = golden.at("input");
  if (golden.contains("copies")) input["copies"] = golden["copies"];
  return input;
}

TEST(BillEscPos, AnswersWhatLayoutThenEncodeAnswerForEveryGoldenBill) {
  int bills = 0;
  for (const auto& entry : fs::directory_iterator(fs::path(PANTROVA_GOLDEN_DIR) / "receipts")) {
    const std::string name = entry.path().filename().string();
    if (name.rfind("bill-", 0) != 0 || name.find(".input.json") == std::string::npos) continue;
    SCOPED_TRACE(name);
    ++bills;
    expectSameAnswer(goldenBillCall(entry.path()));
  }
  EXPECT_GT(bills, 0) << "no golden bills found";
}

// A small bill, changed in the ways that a fast reader could read differently.
TEST(BillEscPos, ReadsOddAndFaultyInputsAsBillLayoutDoes) {
  const json base = json::parse(R"({"paperWidthMm": 80, "cut": "FULL", "settings": {"showTaxBreakup": true},
    "bill": {"header": {"brandName": "Cafe Blue"}, "invoiceNumber": 12, "billedAt": "2024-12-25T15:35:00Z",
      "lines": [{"name": "Masala Dosa", "quantity": 2, "unitPrice": 90, "gross": 180, "taxableValue": 180,
                 "cgstPct": 2.5, "sgstPct": 2.5, "cgst": 4.5, "sgst": 4.5, "hsnSacCode": 996331}],
      "subtotal": 180, "totalTax": 9, "grandTotal": 189, "balanceDue": 189}})");
  struct Case {
    const char* name;
    const char* pointer;  // where the change goes
    json value;
  } cases[] = {
      {"unchanged", "/cut", "FULL"},
      {"three copies", "/copies", 3},
      {"copies beyond the limit", "/copies", 40},
      {"cut from the template", "/settings/autoCutMode", "PARTIAL"},
      {"null line fields read as absent", "/bill/lines/0/quantity", nullptr},
      {"escaped and non-ASCII names", "/bill/lines/0/name", "Dosa \"Mysore\" \u20B9 \u0CA6\u0CCB\u0CB8\u0CC6"},
      {"unknown keys are ignored", "/bill/lines/0/kitchenNote", json{{"nested", {1, 2}}}},
      {"money as text", "/bill/lines/0/gross", "180"},
      {"a line that is not an object", "/bill/lines/0", 7},
      {"lines that are not a list", "/bill/lines", "none"},
      {"a quantity out of range", "/bill/lines/0/quantity", 1e300},
      {"settings missing", "/settings", nullptr},
      {"copies as text", "/copies", "two"},
      {"QR payload too long", "/bill/upiQrPayload", std::string(701, 'a')},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    json input = base;
    input[json::json_pointer(c.pointer)] = c.value;
    if (std::string(c.name) == "QR payload too long") input["settings"]["showDynamicUpiQr"] = true;
    expectSameAnswer(input);
  }
}

TEST(BillEscPos, RepeatedKeysKeepTheLastAsJsonDoes) {
  const std::string input = R"({"paperWidthMm": 58, "settings": {}, "bill": {"lines": [{"name": "Idli", "gross": 40,
    "name": "Vada", "gross": 50}], "subtotal": 1}, "bill": {"lines": [{"name": "Upma", "quantity": 3,
    "quantity": null}], "subtotal": 30}})";
  // nlohmann keeps the last of a repeated key too, so the two calls see the same bill.
  const Outcome direct = call("bill-escpos", input);
  ASSERT_EQ(direct.status, Outcome::Status::Ok) << direct.json;
  EXPECT_EQ(json::parse(direct.json), json::parse(layoutThenEncode(json::parse(input)).json));
}

// Bill lines are read in one pass over their members, and field by field
// when a line is out of the ordinary; both must read every field alike.
TEST(BillLines, ReadTheSameWhicheverWayALineIsRead) {
  const json line = json::parse(R"({"name": "Masala Dosa", "variantName": "Ghee", "hsnSacCode": 996331,
    "quantity": 1.5, "unitPrice": 90, "gross": 135, "discount": 13.5, "taxableValue": 121.5,
    "cgstPct": 2.5, "sgstPct": 2.5, "vatPct": 20, "cessPct": 1, "cgst": 3.04, "sgst": 3.04, "vat": 24.3,
    "cess": 1.22, "total": 153.1, "isNc": false, "parts": ["Chutney", "2 x Sambar"]})");
  const std::string settings = R"({"showTaxBreakup": true, "showHsnCode": true, "showItemDiscount": true})";
  const auto bill = [&](const std::string& lineText) {
    return call("bill-layout", R"({"paperWidthMm": 80, "settings": )" + settings + R"(, "bill": {"lines": [)" +
                                   lineText + "," + lineText + R"(], "subtotal": 270}})");
  };
  const Outcome ordinary = bill(line.dump());
  ASSERT_EQ(ordinary.status, Outcome::Status::Ok) << ordinary.json;
  // A text where money belongs, put right by a later repeat of the key, sends
  // the line down the field-by-field way with the same values in the end.
  const Outcome fieldByField = bill("{\"gross\": \"135\", " + line.dump().substr(1));
  EXPECT_EQ(fieldByField.json, ordinary.json);
  for (const char* shown : {"Masala Dosa (Ghee)", "HSN/SAC: 996331", "- Chutney", "VAT 20% on 243.00", "Cess 1%",
                            "-13.50", "1.5"}) {
    EXPECT_NE(ordinary.json.find(shown), std::string::npos) << shown;
  }
}

TEST(BillEscPos, RefusesTextThatIsNotJsonLikeEveryOperation) {
  for (const std::string text : {"", "{", R"({"settings": {}, "bill": {"lines": [}]})",
                                 R"({"paperWidthMm": 58, "settings": {}, "bill": {}} trailing)"}) {
    SCOPED_TRACE(text);
    const Outcome outcome = call("bill-escpos", text);
    EXPECT_EQ(outcome.status, Outcome::Status::InputFailure);
    EXPECT_EQ(outcome.json, call("bill-layout", text).json);
  }
}

// A page may cut a dish name in the middle of an emoji; JSON.stringify then
// writes the lone half as an escape. The bill still prints, the broken
// character as "?" like any other the printer lacks.
TEST(BillEscPos, ADishNameCutInTheMiddleOfAnEmojiStillPrints) {
  const std::string input = R"({"paperWidthMm": 58, "settings": {}, "bill": {"lines": [)"
                            R"({"name": "Cake \ud83c", "quantity": 1, "gross": 20},)"
                            R"({"name": "\udf82 Candle", "quantity": 1, "gross": 5}]}})";
  const Outcome layout = call("bill-layout", input);
  ASSERT_EQ(layout.status, Outcome::Status::Ok) << layout.json;
  const json lines = json::parse(layout.json).at("lines");
  const auto shows = [&](const std::string& text) {
    for (const auto& line : lines) {
      if (line.value("text", "").find(text) != std::string::npos) return true;
    }
    return false;
  };
  EXPECT_TRUE(shows("Cake \uFFFD")) << layout.json;
  EXPECT_TRUE(shows("\uFFFD Candle")) << layout.json;

  const Outcome escpos = call("bill-escpos", input);
  ASSERT_EQ(escpos.status, Outcome::Status::Ok) << escpos.json;
  const std::string base64 = json::parse(escpos.json).at("base64");
  const auto bytes = pantrova::engine::receipts::decodeBase64(base64);
  ASSERT_TRUE(bytes.has_value());
  EXPECT_NE(bytes->find("Cake ?"), std::string::npos);
  EXPECT_NE(bytes->find("? Candle"), std::string::npos);
}

// Bytes that are not UTF-8 are a fault of the caller's encoding, not of its
// JSON, and are named as such by every operation.
TEST(BillEscPos, TextThatIsNotUtf8HasItsOwnMessage) {
  struct Case {
    const char* name;
    std::string text;
    std::string message;
  } cases[] = {
      {"a raw emoji cut short", "{\"bill\": {\"lines\": [{\"name\": \"Cake \xF0\x9F\x8E\"}]}}",
       "Input is not valid UTF-8 text"},
      {"a Latin-1 byte", "{\"bill\": {\"note\": \"caf\xE9\"}}", "Input is not valid UTF-8 text"},
      {"not UTF-8 and not JSON either", "{\"bill\": \xFF", "Input is not valid UTF-8 text"},
      {"UTF-8 that is not JSON", "{\"bill\": \"\xE0\xA4\xA6\u0926\"", "Input is not valid JSON"},
  };
  for (const Case& c : cases) {
    for (const char* operation : {"bill-layout", "bill-escpos", "compute-bill-totals", "upi-link"}) {
      SCOPED_TRACE(std::string(c.name) + ", " + operation);
      const Outcome outcome = call(operation, c.text);
      EXPECT_EQ(outcome.status, Outcome::Status::InputFailure);
      EXPECT_EQ(json::parse(outcome.json), json({{"error", {{"kind", "input"}, {"message", c.message}}}}));
    }
    const auto outlet = pantrova::engine::loadOutletModelJson(c.text);
    ASSERT_FALSE(outlet.ok());
    EXPECT_EQ(outlet.error().message, c.message);
  }
}

TEST(BillEscPos, GivesOnlyTheBytesWhenAsked) {
  const json input = {{"paperWidthMm", 58}, {"settings", json::object()}, {"bytesOnly", true},
                      {"bill", {{"lines", {{{"name", "Chai"}, {"gross", 20}}}}}}};
  const Outcome outcome = call("bill-escpos", input.dump());
  ASSERT_EQ(outcome.status, Outcome::Status::Ok) << outcome.json;
  const json answer = json::parse(outcome.json);
  EXPECT_FALSE(answer.contains("document"));
  EXPECT_EQ(answer.at("base64"), json::parse(layoutThenEncode(input).json).at("base64"));
}

}  // namespace
