/*
 * Looks up a built-in seed document by name and parses its text anew on each request.
 */
#include "seed/seed_document.h"

#include <array>
#include <stdexcept>

#include "embedded_documents.h"

namespace pantrova::cloud::seed {
namespace {

// Holds a function, not the text, so the table can be a constant and only the chosen document's
// text is fetched.
struct EmbeddedDocument {
  std::string_view name;
  std::string_view (*text)();
};

// Lookup, name list and error message all read this table, so a new seed needs just one entry
// here.
constexpr std::array kDocuments{
    EmbeddedDocument{"demo", demoSeedText},
};

std::string namesText() {
  std::string text;
  for (const auto& doc : kDocuments) text += (text.empty() ? "" : ", ") + std::string(doc.name);
  return text;
}

}  // namespace

nlohmann::json document(std::string_view name) {
  for (const auto& doc : kDocuments) {
    if (doc.name == name) return nlohmann::json::parse(doc.text());
  }
  throw std::invalid_argument("There is no seed called \"" + std::string(name) +
                              "\". Seeds built in: " + namesText() + ".");
}

std::vector<std::string> documentNames() {
  std::vector<std::string> names;
  for (const auto& doc : kDocuments) names.emplace_back(doc.name);
  return names;
}

}  // namespace pantrova::cloud::seed
