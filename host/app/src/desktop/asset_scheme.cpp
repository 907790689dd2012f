/*
 * Answers the web view's requests for the program's own scheme. WebKit calls serveAssetRequest
 * with the registered server; responseFor splits the address and asks the page override, then the
 * asset table; finishWith turns the plain answer into a WebKit response. An address that cannot be
 * parsed still gets a 404, so the request is finished rather than left open.
 */
#include "desktop/asset_scheme.h"

#include <memory>
#include <string>

#include "app_identity.h"

namespace pantrova::host {

namespace {

std::string mimeTypeOf(std::string_view contentType) {
  // "text/html; charset=utf-8" becomes "text/html"; without a semicolon find gives npos and the
  // whole text stays.
  return std::string(contentType.substr(0, contentType.find(';')));
}

AssetResponse responseFor(const AssetServer& server, const char* uri) {
  // The escapes are kept here because normaliseRequestPath decodes them; decoding in both places
  // would turn %252e into a dot.
  GUri* parsed = g_uri_parse(uri, G_URI_FLAGS_ENCODED, nullptr);
  if (parsed == nullptr) return notFoundResponse();
  const char* host = g_uri_get_host(parsed);
  // Host and path belong to parsed, so both are copied before it is released; a missing host is
  // null and becomes empty text.
  const std::string hostText = host != nullptr ? host : "";
  const std::string path = g_uri_get_path(parsed);
  g_uri_unref(parsed);
  // The override is asked before the table and only for the asset host; if it returns nothing, the
  // embedded files answer.
  if (server.variant->pageOverride && hostText == kAssetHost) {
    if (auto page = server.variant->pageOverride(path)) return std::move(*page);
  }
  return respondToAssetRequest(*server.table, hostText, path);
}

void finishWith(WebKitURISchemeRequest* request, AssetResponse answer) {
  // The stream may read the body after this function returns, so the text lives on the heap and is
  // deleted when the last reference to the bytes goes.
  auto* body = new std::string(std::move(answer.body));
  GBytes* bytes = g_bytes_new_with_free_func(body->data(), body->size(),
                                             [](gpointer data) { delete static_cast<std::string*>(data); }, body);
  GInputStream* stream = g_memory_input_stream_new_from_bytes(bytes);
  WebKitURISchemeResponse* response = webkit_uri_scheme_response_new(stream, static_cast<gint64>(g_bytes_get_size(bytes)));
  webkit_uri_scheme_response_set_status(response, static_cast<guint>(answer.status), answer.reason.c_str());
  webkit_uri_scheme_response_set_content_type(response, mimeTypeOf(answer.contentType).c_str());
  SoupMessageHeaders* headers = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
  soup_message_headers_append(headers, "Content-Type", answer.contentType.c_str());
  for (const auto& [name, value] : answer.headers) soup_message_headers_append(headers, name.c_str(), value.c_str());
  webkit_uri_scheme_response_set_http_headers(response, headers);  // takes the headers
  webkit_uri_scheme_request_finish_with_response(request, response);
  // Drops only the references held here; WebKit keeps its own while it still needs them.
  g_object_unref(response);
  g_object_unref(stream);
  g_bytes_unref(bytes);
}

void serveAssetRequest(WebKitURISchemeRequest* request, gpointer data) {
  const auto& server = *static_cast<const AssetServer*>(data);
  finishWith(request, responseFor(server, webkit_uri_scheme_request_get_uri(request)));
}

}  // namespace

void registerAssetScheme(WebKitWebContext* context, AssetServer* server) {
  const std::string scheme(kScheme);
  // The server is passed as a bare pointer with no destroy callback, so the caller keeps ownership
  // and must keep it alive while the context can serve requests.
  webkit_web_context_register_uri_scheme(context, scheme.c_str(), serveAssetRequest, server, nullptr);
  WebKitSecurityManager* security = webkit_web_context_get_security_manager(context);
  webkit_security_manager_register_uri_scheme_as_secure(security, scheme.c_str());
  webkit_security_manager_register_uri_scheme_as_cors_enabled(security, scheme.c_str());
}

}  // namespace pantrova::host
