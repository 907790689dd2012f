// The one reader of the cloud's order record and the parts of the order's own
// bill that the cloud service builds from it.
#include "pantrova/engine/order_records.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "fixtures/demo_outlet.h"
#include "fixtures/money_testing.h"
#include "pantrova/engine/native/system_time_zones.h"

using namespace pantrova::engine;
using namespace testing_money;
using nlohmann::json;

namespace {

// A complete, valid item that has not been billed, as its invoiceId is null. Each call builds a
// new one, so tests can change theirs freely.
json itemRecord() {
  return {{"id", "i1"}, {"menuItemId", "paneer-tikka"}, {"quantity", 2}, {"unitPrice", 280},
          {"modifiersTotal", 20}, {"status", "ACTIVE"}, {"invoiceId", nullptr}, {"taxGroupId", "gst-5"},
          {"isLiquor", false}, {"createdAt", "2024-12-25T12:00:00Z"}};
}

// json::array makes sure that a single item still becomes a list, whatever the braces alone would
// be read as.
json orderRecord(json item) { return {{"id", "o1"}, {"orderType", "DINE_IN"}, {"items", json::array({item})}}; }

// Each case departs from the valid record in one place, so the message can only come from that
// change. It must give the full path with its indexes, down to a discount inside an item.
TEST(OrderRecordReader, RefusesAMissingRequiredFieldAndNamesIt) {
  struct Case {
    const char* what;
    json item;
    const char* message;
  };
  // Works on a fresh record, so the cases do not affect each other.
  auto without = [](const char* key) {
    json item = itemRecord();
    item.erase(key);
    return item;
  };
  auto with = [](const char* key, json value) {
    json item = itemRecord();
    item[key] = std::move(value);
    return item;
  };
  // Null counts as missing, while a value of the wrong type gets a message of its own.
  const Case cases[] = {
      {"no unit price", without("unitPrice"), "items[0].unitPrice is missing"},
      {"a null unit price", with("unitPrice", nullptr), "items[0].unitPrice is missing"},
      {"no quantity", without("quantity"), "items[0].quantity is missing"},
      {"a quantity as text", with("quantity", "2"), "items[0].quantity must be a number"},
      {"a time that is none", with("createdAt", "yesterday"), "items[0].createdAt must be an ISO time"},
      {"a locked discount without its amount", with("offerDiscounts", json::array({{{"offerId", "x"}}})),
       "items[0].offerDiscounts[0].amount is missing"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const auto read = readOrderJson(orderRecord(c.item).dump());
    ASSERT_FALSE(read.ok());
    EXPECT_EQ(read.error().kind, ErrorKind::Input);
    EXPECT_EQ(read.error().message, c.message);
  }
  // Text that breaks off is refused as a whole, before any field could be named.
  const auto notJson = readOrderJson("{\"items\": [");
  ASSERT_FALSE(notJson.ok());
  EXPECT_EQ(notJson.error().message, "The order is not valid JSON");
}

// The item has only the two fields that are required, and the order has neither id nor type.
TEST(OrderRecordReader, GivesEveryOptionalFieldItsDefault) {
  const auto read = readOrderJson(json{{"items", json::array({{{"quantity", 1.5}, {"unitPrice", 99.99}}})}}.dump());
  ASSERT_TRUE(read.ok()) << read.error().message;
  const Order& order = read.value();
  EXPECT_EQ(order.orderType, "DINE_IN");
  EXPECT_FALSE(order.serviceChargeEnabled);
  EXPECT_FALSE(order.discount);
  EXPECT_FALSE(order.totals);
  ASSERT_EQ(order.items.size(), 1u);
  const OrderItem& item = order.items[0];
  // Without an invoiceId the item counts as unbilled, the same as with a null one.
  EXPECT_TRUE(item.unbilled());
  EXPECT_EQ(item.quantity, qty(1.5));
  // Decimal rupees arrive as exact paise: 99.99 must equal 9999 paise.
  EXPECT_EQ(item.unitPrice, rs(99.99));
  EXPECT_EQ(item.modifiersTotal, Paise{});
  EXPECT_FALSE(item.noCharge());
  EXPECT_FALSE(item.isLiquor);
  // A missing time stays empty and does not become zero, which would be a real moment.
  EXPECT_FALSE(item.createdAtMs);
}

// The order's bill as the cloud builds it: unbilled items as bill lines and
// offer lines, billed ones as locked offer lines only.
TEST(OrderRecordReader, BuildsTheOrdersBillPartsFromTheRecord) {
  json billed = itemRecord();
  billed["id"] = "i2";
  // The invoiceId alone makes this item a billed one; the discounts below are what its invoice has
  // already given.
  billed["invoiceId"] = "inv-1";
  billed["offerDiscounts"] = json::array({{{"offerId", "happy"}, {"amount", 28}}});
  billed["manualDiscount"] = 5;
  json refill = itemRecord();
  refill["id"] = "i3";
  // A refill keeps its price of 280 in the record but must come out as a no-charge line.
  refill["isRefill"] = true;
  // An unknown tax group is not an error: the line gets the group the outlet gives when none is
  // named.
  refill["taxGroupId"] = "no-such-group";
  json record = orderRecord(itemRecord());
  record["items"].push_back(billed);
  record["items"].push_back(refill);
  record["offerCodes"] = {"KESAR10"};
  const auto read = readOrderJson(record.dump());
  ASSERT_TRUE(read.ok()) << read.error().message;

  const auto outlet = demo::modelOf(demo::outletJson());
  const BillLine line = billLineOf(*outlet, read.value().items[0]);
  EXPECT_EQ(line.unitPrice, rs(280));
  EXPECT_EQ(line.modifiersTotal, rs(20));
  EXPECT_EQ(line.tax.id, "gst-5");
  EXPECT_FALSE(line.isNc);
  const BillLine refillLine = billLineOf(*outlet, read.value().items[2]);
  EXPECT_TRUE(refillLine.isNc);
  EXPECT_EQ(refillLine.tax.id, outlet->taxGroup(std::nullopt).id);

  const SystemTimeZones zones;
  const auto offers = orderOffersInput(*outlet, read.value(), demo::instant(demo::kHappyHourIso), zones);
  ASSERT_TRUE(offers.ok()) << offers.error().message;
  const OffersInput& in = offers.value();
  // The unbilled items come first and the billed one last, so the order is i1, i3, i2 although the
  // record has i1, i2, i3.
  ASSERT_EQ(in.lines.size(), 3u);
  EXPECT_EQ(in.lines[0].id, "i1");
  EXPECT_EQ(in.lines[1].id, "i3");
  EXPECT_TRUE(in.lines[1].isNc);
  EXPECT_EQ(in.lines[2].id, "i2");
  // Asserted before the lock is read, since reading an empty optional is undefined.
  ASSERT_TRUE(in.lines[2].locked);
  ASSERT_EQ(in.lines[2].locked->offers.size(), 1u);
  EXPECT_EQ(in.lines[2].locked->offers[0].amount, rs(28));
  EXPECT_EQ(in.lines[2].locked->manual, rs(5));
  // The record holds no category; it is found through the menu item in the outlet's model.
  EXPECT_EQ(in.lines[0].categoryId, "starters");
  // The item's record has a createdAt, and its offer line carries a clock of its own beside the
  // one in the context.
  ASSERT_TRUE(in.lines[0].clock);
  EXPECT_EQ(in.codes, std::vector<std::string>{"KESAR10"});
  EXPECT_EQ(in.context.channel, "DINE_IN");
}

}  // namespace
