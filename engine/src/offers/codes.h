#pragma once
// Typed offer codes: how they are compared, and why one does not apply.
#include <string>
#include <utility>
#include <vector>

#include "offers/plans.h"

namespace pantrova::engine::offers {

// Trimmed, in capitals, without empty ones and repeats (the first kept).
std::vector<std::string> typedCodes(const std::vector<std::string>& codes);

// The first refusal reason recorded for each code.
class CodeReasons {
 public:
  void record(const std::string& code, const std::string& reason);
  const std::string* find(const std::string& code) const;

 private:
  std::vector<std::pair<std::string, std::string>> reasons_;
};

// Every typed code that does not apply, with its reason.
std::vector<RefusedCode> refusedCodes(const std::vector<std::string>& typed, const OfferCatalog& catalog,
                                      const Cart& cart, const Choice& choice, const CodeReasons& reasons);

}  // namespace pantrova::engine::offers
