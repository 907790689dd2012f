/*
 * Stores messages to guests as records that other code can find by id or channel. recordMessage
 * returns the stored message, whose id the sender keeps if it wants to redact the text later.
 */
#include "crm/message_outbox.h"

#include "kernel/record_table.h"

namespace pantrova::cloud::crm {
namespace {

const kernel::RecordTable& messages() {
  static const kernel::RecordTable table("crm_messages");
  return table;
}

}  // namespace

std::string messageTableSql() { return messages().schemaSql(); }

nlohmann::json recordMessage(store::Transaction& tx, const std::string& outletId, const std::string& id,
                             const std::string& channel, const std::string& to, const std::string& text,
                             const std::string& at, const nlohmann::json& about) {
  nlohmann::json message = about;
  // The fixed members are written over `about`, so a clashing name in `about` loses.
  message.update({{"id", id}, {"channel", channel}, {"to", to}, {"text", text}, {"createdAt", at}});
  messages().insert(tx, outletId, message);
  return message;
}

std::optional<nlohmann::json> findMessage(store::Transaction& tx, const std::string& outletId, const std::string& id) {
  return messages().find(tx, outletId, id);
}

std::vector<nlohmann::json> messagesOn(store::Transaction& tx, const std::string& outletId, const std::string& channel) {
  // Sorted by id, so the sending order relies on ids that grow with time.
  return messages().select(tx, outletId, "json_extract(record, '$.channel') = ?", {channel}, "id");
}

void redactMessage(store::Transaction& tx, const std::string& outletId, const std::string& messageId,
                   const std::string& text) {
  auto message = messages().find(tx, outletId, messageId);
  // An unknown id is passed over silently, so ending a code does not fail when its message is
  // gone.
  if (!message) return;
  (*message)["text"] = text;
  messages().update(tx, outletId, *message);
}

}  // namespace pantrova::cloud::crm
