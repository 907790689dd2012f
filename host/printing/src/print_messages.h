#pragma once
// The cashier's sentences of the raw print commands, word for word in one
// place so every platform answers the same text.
#include <cstdint>
#include <string>
#include <string_view>

#include "pantrova/platform/os_printers.h"

namespace pantrova::printing::internal {

std::string damagedDataMessage(std::string_view reason);

std::string addressNotValidMessage(std::string_view host, std::string_view reason);
std::string printerNotFoundMessage(std::string_view host);
std::string noAnswerMessage(std::string_view host, std::uint16_t port, std::string_view reason);
std::string sendingFailedMessage(std::string_view host, std::string_view reason);

std::string spoolFailureMessage(std::string_view printerName, const platform::SpoolFailure& failure);
std::string listingFailedMessage(std::string_view reason);

}  // namespace pantrova::printing::internal
