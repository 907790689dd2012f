#pragma once
#include <map>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace pantrova::cloud::http {

enum class Method { Get, Post, Put, Patch, Delete };

struct Request {
  Method method = Method::Get;
  std::string path;                               // under /api/v1, without the query
  std::map<std::string, std::string> params;      // from {name} segments of the route
  std::multimap<std::string, std::string> query;  // decoded
  std::map<std::string, std::string> headers;     // names in lower case
  nlohmann::json body;                            // null without a body
  std::string clientAddress;                      // the peer's IP address

  std::optional<std::string> queryValue(const std::string& name) const;
  std::optional<std::string> header(const std::string& lowerCaseName) const;
};

struct Response {
  int status = 200;
  nlohmann::json body;  // ignored for 204 and 304
  std::map<std::string, std::string> headers;

  static Response json(nlohmann::json value, int status = 200) { return {status, std::move(value), {}}; }
  static Response noContent() { return {204, nullptr, {}}; }
};

}  // namespace pantrova::cloud::http
