/*
 * Pairs each kind of refusal with its HTTP status and the code that clients can tell apart. The
 * functions only build the error; the caller has to throw it.
 */
#include "http/api_error.h"

namespace pantrova::cloud::http {

ApiError validationFailed(const std::string& message, nlohmann::json fieldMessages) {
  return ApiError(400, "VALIDATION_FAILED", message, std::move(fieldMessages));
}

ApiError notFound(const std::string& message) { return ApiError(404, "NOT_FOUND", message); }

// Shares status 409 with `conflict`, so only the code tells the two apart.
ApiError staleVersion(const std::string& message) { return ApiError(409, "STALE_VERSION", message); }

ApiError conflict(const std::string& message, nlohmann::json details) {
  return ApiError(409, "CONFLICT", message, std::move(details));
}

ApiError forbidden(const std::string& message, nlohmann::json details) {
  return ApiError(403, "FORBIDDEN", message, std::move(details));
}

ApiError unauthorized(const std::string& message) { return ApiError(401, "UNAUTHORIZED", message); }

// Also a 403 like `forbidden`; the details name the action that needs approval.
ApiError approvalRequired(const std::string& action, const std::string& message) {
  return ApiError(403, "APPROVAL_REQUIRED", message, {{"action", action}});
}

}  // namespace pantrova::cloud::http
