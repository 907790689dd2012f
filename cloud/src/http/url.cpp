/*
 * Splits a request target at the first "?" and decodes the path and each query pair separately.
 */
#include "http/url.h"

#include "pantrova/text/percent.h"

namespace pantrova::cloud::http {

std::optional<Target> parseTarget(std::string_view target) {
  Target result;
  auto question = target.find('?');
  // Split before decoding, so an escaped "%3F" stays in the path. A plus sign is kept here but
  // means a space in the query.
  auto path = text::percentDecode(target.substr(0, question), text::PlusSign::AsIs);
  if (!path) return std::nullopt;
  result.path = *path;
  if (question == std::string_view::npos) return result;
  auto query = target.substr(question + 1);
  while (!query.empty()) {
    auto amp = query.find('&');
    auto pair = query.substr(0, amp);
    query = amp == std::string_view::npos ? std::string_view() : query.substr(amp + 1);
    // "a=1&&b" gives a with "1" and b with an empty value; the empty pair is skipped.
    if (pair.empty()) continue;
    auto eq = pair.find('=');
    auto name = text::percentDecode(pair.substr(0, eq), text::PlusSign::Space);
    auto value = text::percentDecode(eq == std::string_view::npos ? std::string_view() : pair.substr(eq + 1),
                                     text::PlusSign::Space);
    if (!name || !value) return std::nullopt;
    result.query.emplace(std::move(*name), std::move(*value));
  }
  return result;
}

}  // namespace pantrova::cloud::http
