#pragma once
#include <string>

namespace pantrova::cloud::http {

// A fresh id for each answer, quoted by staff to support ("Ref: …").
std::string newRequestId();

}  // namespace pantrova::cloud::http
