#pragma once
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "pantrova/hub/hub_records.h"

// Writing answers and the state file from the records' stored texts, without
// building JSON values again. `Out` is a std::string or a sink with the same +=.
namespace pantrova::hub::internal {

template <typename Ptr, typename Visit>
void forEachIn(const std::vector<Ptr>& entries, Visit visit) {
  for (const Ptr& entry : entries) visit(entry);
}

template <typename Ptr, typename Visit>
void forEachIn(const ChunkedView<Ptr>& entries, Visit visit) {
  entries.forEach(visit);
}

// Writes `[a,b,…]`, or `{…}` with other brackets, calling `write` per element.
template <typename Out, typename Entries, typename Write>
void appendList(Out& out, const Entries& entries, char open, char close, Write write) {
  out += open;
  bool first = true;
  forEachIn(entries, [&](const auto& entry) {
    if (!std::exchange(first, false)) out += ',';
    write(entry);
  });
  out += close;
}

// [text, …] of orders or tickets.
template <typename Out, typename Entries>
void appendArray(Out& out, const Entries& records) {
  appendList(out, records, '[', ']', [&](const auto& record) { out += std::string_view(*record->json); });
}

// {id: text, …} of orders or tickets.
template <typename Out, typename Entries>
void appendObject(Out& out, const Entries& records) {
  appendList(out, records, '{', '}', [&](const auto& record) {
    out += std::string_view(compactJson(record->id));
    out += ':';
    out += std::string_view(*record->json);
  });
}

// [{seq, at, kind, data}, …]
template <typename Out, typename Entries>
void appendChanges(Out& out, const Entries& changes) {
  appendList(out, changes, '[', ']', [&](const HubChangePtr& change) {
    out += std::string_view(change->head);
    out += std::string_view(*change->data);
    out += std::string_view(change->tail);
  });
}

}  // namespace pantrova::hub::internal
