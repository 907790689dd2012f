/*
 * Keeps loopback traffic away from a configured proxy by extending the no_proxy list.
 * exemptLoopbackFromProxies acts only if a proxy variable is set and writes the result under both
 * spellings; withLoopbackExempt builds the list without touching the environment.
 */
#include "loopback_proxy_exemption.h"

#include <cstdlib>
#include <vector>

namespace pantrova::host {
namespace {

constexpr std::string_view kLoopback[] = {"localhost", "127.0.0.1", "::1"};
constexpr const char* kProxyVariables[] = {"http_proxy", "https_proxy", "all_proxy",
                                           "HTTP_PROXY", "HTTPS_PROXY", "ALL_PROXY"};

std::string_view trimmed(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

// The entries are views into `list`, so its text must outlive them. Blank entries, as in "a,,b",
// are skipped.
std::vector<std::string_view> entriesOf(std::string_view list) {
  std::vector<std::string_view> entries;
  while (!list.empty()) {
    const std::size_t comma = list.find(',');
    if (const std::string_view entry = trimmed(list.substr(0, comma)); !entry.empty()) entries.push_back(entry);
    list = comma == std::string_view::npos ? std::string_view() : list.substr(comma + 1);
  }
  return entries;
}

const char* nonEmptyVariable(const char* name) {
  const char* value = std::getenv(name);
  return value && *value ? value : nullptr;
}

}  // namespace

std::string withLoopbackExempt(std::string_view noProxy) {
  const std::vector<std::string_view> entries = entriesOf(noProxy);
  std::string list(trimmed(noProxy));
  for (const std::string_view host : kLoopback) {
    bool listed = false;
    // Only an exact match counts: "localhost:80" does not stop "localhost" from being added.
    for (const std::string_view entry : entries) listed = listed || entry == host;
    if (listed) continue;
    // No comma is added to an empty list or after a trailing one.
    if (!list.empty() && list.back() != ',') list += ',';
    list += host;
  }
  return list;
}

void exemptLoopbackFromProxies() {
  bool proxied = false;
  for (const char* name : kProxyVariables) proxied = proxied || nonEmptyVariable(name);
  if (!proxied) return;
  // The lower-case variable wins when both are set; the upper-case list is then overwritten.
  const char* current = nonEmptyVariable("no_proxy");
  if (!current) current = nonEmptyVariable("NO_PROXY");
  const std::string list = withLoopbackExempt(current ? current : "");
  setenv("no_proxy", list.c_str(), 1);
  setenv("NO_PROXY", list.c_str(), 1);
}

}  // namespace pantrova::host
