// Finding a guest by mobile number and saving a new one.
#include "crm/customer_store.h"
#include "crm/guest_history.h"
#include "crm/module.h"
#include "http/api_error.h"
#include "kernel/record_fields.h"
#include "kernel/record_id.h"
#include "kernel/request_body.h"
#include "kernel/time_text.h"

namespace pantrova::cloud::crm {
namespace {

using nlohmann::json;

// No match is an answer, not a failure: the counter then offers to save the guest.
http::Response lookup(kernel::Call& call) {
  const auto phone = normalisedPhone(call.request.queryValue("phone").value_or(""));
  if (!phone) throw http::validationFailed("Enter a 10-digit Indian mobile number", {{"phone", "10-digit mobile number"}});
  json customer = nullptr;
  call.services.db.read([&](store::Transaction& tx) {
    if (auto found = customerByPhone(tx, call.outletId, *phone)) customer = withVisits(tx, call.outletId, *found);
  });
  return http::Response::json(customer);
}

http::Response create(kernel::Call& call) {
  const kernel::RequestBody body(call.request.body);
  json customer;
  call.services.db.write([&](store::Transaction& tx) {
    customer = withVisits(tx, call.outletId,
                          createCustomer(tx, call.outletId, body, kernel::newRecordId(call.now), kernel::isoTime(call.now)));
  });
  return http::Response::json(customer, 201);
}

}  // namespace

void addCustomerRoutes(kernel::Router& router) {
  router.add(http::Method::Get, "/customers/lookup", kernel::Access::Staff, lookup);
  router.add(http::Method::Post, "/customers", kernel::Access::Staff, create);
}

}  // namespace pantrova::cloud::crm
