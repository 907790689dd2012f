/*
 * Picks the refusal message by testing whether the input is valid UTF-8.
 */
#include "input_refusal.h"

#include "pantrova/text/utf8.h"

namespace pantrova::engine::json {

std::string_view refusalOf(std::string_view input) { return text::isValidUtf8(input) ? kNotJson : kNotUtf8; }

}  // namespace pantrova::engine::json
