#include "pantrova/hub/http_reply.h"

namespace pantrova::hub {

std::string_view reasonPhrase(std::uint16_t status) {
  switch (status) {
    case 200: return "OK";
    case 204: return "No Content";
    case 400: return "Bad Request";
    case 401: return "Unauthorized";
    case 404: return "Not Found";
    case 409: return "Conflict";
    case 413: return "Payload Too Large";
    case 503: return "Service Unavailable";
    default: return "Error";
  }
}

std::string answerHead(const Answer& answer) {
  std::string head = "HTTP/1.1 " + std::to_string(answer.status) + ' ' + std::string(reasonPhrase(answer.status));
  head += "\r\nContent-Type: application/json";
  head += "\r\nContent-Length: " + std::to_string(answer.body.size());
  head +=
      "\r\nConnection: close"
      "\r\nCache-Control: no-store"
      "\r\nAccess-Control-Allow-Origin: *"
      "\r\nAccess-Control-Allow-Headers: content-type, x-hub-ts, x-hub-sig"
      "\r\nAccess-Control-Allow-Methods: GET, PUT, POST, OPTIONS"
      "\r\nAccess-Control-Allow-Private-Network: true"
      "\r\n\r\n";
  return head;
}

Answer errorAnswer(const HubError& error) {
  // Written by hand to keep the envelope's member order.
  std::string body = R"({"error":{"message":)" + compactJson(error.message);
  if (error.current) body += R"(,"current":)" + compactJson(*error.current);
  body += "}}";
  return {error.status, std::move(body)};
}

Answer replyAnswer(const HubReply& reply) {
  if (!reply.ok()) return errorAnswer(reply.error());
  return {200, reply.body()};
}

}  // namespace pantrova::hub
