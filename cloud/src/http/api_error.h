#pragma once
// A failed call: becomes {"error":{code,message,details,requestId}} with the
// status. Messages are written for restaurant staff.
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

namespace pantrova::cloud::http {

class ApiError : public std::runtime_error {
 public:
  ApiError(int status, std::string code, const std::string& message,
           nlohmann::json details = nullptr)
      : std::runtime_error(message), status_(status), code_(std::move(code)),
        details_(std::move(details)) {}
  int status() const { return status_; }
  const std::string& code() const { return code_; }
  const nlohmann::json& details() const { return details_; }

 private:
  int status_;
  std::string code_;
  nlohmann::json details_;
};

// The common failures, one place for their status and code.
ApiError validationFailed(const std::string& message, nlohmann::json fieldMessages = nlohmann::json::object());
ApiError notFound(const std::string& message);
ApiError staleVersion(const std::string& message = "Someone else changed this record. Reload and try again.");
ApiError conflict(const std::string& message, nlohmann::json details);
ApiError forbidden(const std::string& message, nlohmann::json details = nullptr);
ApiError unauthorized(const std::string& message);
ApiError approvalRequired(const std::string& action, const std::string& message);

}  // namespace pantrova::cloud::http
