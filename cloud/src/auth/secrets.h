#pragma once
// Random credentials and their stored forms: tokens as SHA-256, PINs and
// card ids as salted PBKDF2.
#include <string>
#include <string_view>

namespace pantrova::cloud::auth {

std::string randomToken();          // 256 random bits, URL-safe Base64
std::string randomPairingCode();    // A–Z and 0–9
// `length` characters drawn evenly from `alphabet` (2 to 256 characters).
std::string randomCode(std::string_view alphabet, std::size_t length);
std::string tokenHash(const std::string& token);  // SHA-256, hex

std::string slowHash(const std::string& secret);  // "pbkdf2-sha256$<iterations>$<salt>$<hash>"
bool verifySlowHash(const std::string& secret, const std::string& stored);

}  // namespace pantrova::cloud::auth
