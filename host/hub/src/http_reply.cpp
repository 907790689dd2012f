/*
 * Turns a status and a HubReply into the text that goes on the wire. replyHead writes the status
 * line and fixed headers up to and including the blank line, and replyBody supplies the bytes that
 * follow. The two are separate calls, so the caller must pass replyHead the size of exactly the
 * body it sends.
 */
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
    // A status without a case, such as 507, still goes out with its number, followed by "Error".
    default: return "Error";
  }
}

std::string replyHead(std::uint16_t status, std::size_t bodyBytes) {
  std::string head = "HTTP/1.1 " + std::to_string(status) + ' ' + std::string(reasonPhrase(status));
  head += "\r\nContent-Type: application/json";
  head += "\r\nContent-Length: " + std::to_string(bodyBytes);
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

std::string replyBody(const HubReply& reply) {
  if (reply.ok()) return reply.body();
  // A reply that is neither ok nor an error has no body, so its length is 0.
  if (!reply.isError()) return {};
  // Written by hand to keep the envelope's member order.
  const HubError& error = reply.error();
  std::string body = R"({"error":{"message":)" + compactJson(error.message);
  if (error.current) body += R"(,"current":)" + compactJson(*error.current);
  body += "}}";
  return body;
}

}  // namespace pantrova::hub
