// Finding a guest by mobile number and saving a new one.
#include "kernel/record_id.h"
#include "kernel/time_text.h"
#include "crm/customer_store.h"
#include "crm/module.h"
#include "http/api_error.h"
#include "kernel/record_fields.h"

namespace pantrova::cloud::crm {
namespace {

using nlohmann::json;

// No match is an answer, not a failure: the counter then offers to save the guest.
http::Response lookup(app::Call& call) {
  const auto phone = normalisedPhone(call.request.queryValue("phone").value_or(""));
  if (!phone) throw http::validationFailed("Enter a 10-digit Indian mobile number", {{"phone", "10-digit mobile number"}});
  json customer = nullptr;
  call.services.db.read([&](store::Transaction& tx) {
    if (auto found = customerByPhone(tx, call.outletId, *phone)) customer = *found;
  });
  return http::Response::json(customer);
}

http::Response create(app::Call& call) {
  const json& body = printing::objectOrEmpty(call.request.body);
  json customer;
  call.services.db.write([&](store::Transaction& tx) {
    customer = createCustomer(tx, call.outletId, body, app::newRecordId(call.now), app::isoTime(call.now));
  });
  return http::Response::json(customer, 201);
}

}  // namespace

void addCustomerRoutes(http::Router& router) {
  router.add(http::Method::Get, "/customers/lookup", http::Access::Staff, lookup);
  router.add(http::Method::Post, "/customers", http::Access::Staff, create);
}

}  // namespace pantrova::cloud::crm
