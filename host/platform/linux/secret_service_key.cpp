/*
 * Keeps a secret string for each data folder in the desktop keyring through libsecret, and judges
 * whether a session bus can be expected at all. Lookup and store are synchronous, so the calling
 * thread blocks until the service answers or fails. Failures come back as text and nothing is
 * cached here.
 */
#include "secret_service_key.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

#include <libsecret/secret.h>

#include "pantrova/platform/instance_socket.h"

namespace pantrova::platform {

namespace {

// Items are matched by schema name and "folder" value, so changing either one loses sight of keys
// already stored.
const SecretSchema kSchema = {"com.pantrova.pos.SecretKey",
                              SECRET_SCHEMA_NONE,
                              {{"folder", SECRET_SCHEMA_ATTRIBUTE_STRING}, {nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING}},
                              0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};

std::string taken(GError*& error) {
  std::string text = error != nullptr && error->message != nullptr ? error->message : "unknown error";
  g_clear_error(&error);
  return text;
}

}  // namespace

bool sessionBusExpected() {
  if (const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS"); address != nullptr && address[0] != '\0') {
    return true;
  }
  // GLib would connect to the runtime folder's "bus" by itself; in a folder
  // others may write in, that bus may be another user's, who would be given
  // the key. Only the user's own private runtime folder and socket count.
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  // userRuntimeFolder() returns XDG_RUNTIME_DIR only if it passes the privacy check, otherwise a
  // fallback or an empty path, so equality means it passed.
  if (runtime == nullptr || runtime[0] != '/' || userRuntimeFolder() != std::filesystem::path(runtime)) return false;
  struct stat info {};
  return ::lstat((std::string(runtime) + "/bus").c_str(), &info) == 0 && S_ISSOCK(info.st_mode) &&
         info.st_uid == ::getuid();
}

ServiceLookup lookupServiceKey(const std::filesystem::path& dataFolder) {
  GError* error = nullptr;
  gchar* found = secret_password_lookup_sync(&kSchema, nullptr, &error, "folder", dataFolder.c_str(), nullptr);
  // The error is tested first because a null result without one means only that no such item
  // exists.
  if (error != nullptr) return {ServiceLookup::Status::Unreachable, {}, taken(error)};
  if (found == nullptr) return {ServiceLookup::Status::Missing, {}, {}};
  ServiceLookup lookup{ServiceLookup::Status::Found, found, {}};
  secret_password_free(found);
  return lookup;
}

std::string storeServiceKey(const std::filesystem::path& dataFolder, std::string_view value) {
  GError* error = nullptr;
  const std::string text(value);
  const std::string label = "Pantrova POS secret key (" + dataFolder.string() + ")";
  const gboolean stored = secret_password_store_sync(&kSchema, SECRET_COLLECTION_DEFAULT, label.c_str(), text.c_str(),
                                                     nullptr, &error, "folder", dataFolder.c_str(), nullptr);
  if (error != nullptr) return taken(error);
  // A refusal without an error still needs a sentence, since an empty string means success.
  return stored ? std::string() : "the keyring did not keep the key";
}

}  // namespace pantrova::platform
