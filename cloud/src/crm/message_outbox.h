#pragma once
// Messages to guests (WhatsApp e-bills, wallet OTPs by SMS). The stand-in has
// no gateway: the outbox is where a gateway would pick them up, and where
// tests and the demo read what a guest's phone would show.
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "store/database.h"

namespace pantrova::cloud::crm {

std::string messageTableSql();

// `about`: members that say what the message carries (an e-bill's invoiceId and invoiceNumber).
nlohmann::json recordMessage(store::Transaction& tx, const std::string& outletId, const std::string& id,
                             const std::string& channel, const std::string& to, const std::string& text,
                             const std::string& at, const nlohmann::json& about = nlohmann::json::object());

std::optional<nlohmann::json> findMessage(store::Transaction& tx, const std::string& outletId, const std::string& id);

// The messages of a channel ("WHATSAPP", "SMS") in the order they went out.
std::vector<nlohmann::json> messagesOn(store::Transaction& tx, const std::string& outletId, const std::string& channel);

// Replaces a message's text once what it carried (a one-time code) is spent.
void redactMessage(store::Transaction& tx, const std::string& outletId, const std::string& messageId,
                   const std::string& text);

}  // namespace pantrova::cloud::crm
