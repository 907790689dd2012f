/*
 * Works out where an app keeps its data for the current user and makes such a folder private to
 * that user. userDataFolder only builds a path from the environment and touches nothing on disk;
 * makePrivateFolder does the disk work and answers with an empty text on success or one sentence
 * on failure.
 */
#include "pantrova/platform/user_data_folder.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <system_error>

namespace pantrova::platform {

namespace {

std::filesystem::path homeFolder() {
  // A relative or empty HOME is passed over in favour of the user's entry in the password
  // database.
  if (const char* home = std::getenv("HOME"); home != nullptr && home[0] == '/') return home;
  if (const passwd* entry = getpwuid(getuid()); entry != nullptr && entry->pw_dir != nullptr) {
    return entry->pw_dir;
  }
  return "/tmp";
}

}  // namespace

std::filesystem::path userDataFolder(std::string_view appId) {
  // A relative XDG_DATA_HOME is invalid by the XDG rules and is ignored.
  const char* dataHome = std::getenv("XDG_DATA_HOME");
  const std::filesystem::path base =
      dataHome != nullptr && dataHome[0] == '/' ? std::filesystem::path(dataHome) : homeFolder() / ".local/share";
  return base / std::string(appId);
}

std::string makePrivateFolder(const std::filesystem::path& folder) {
  std::error_code error;
  // Missing parents get the usual permissions; only the last folder is made with 0700.
  std::filesystem::create_directories(folder.parent_path(), error);
  if (error) return "The folder " + folder.string() + " could not be made: " + error.message();
  // An existing path is no failure yet: the checks below decide whether it is a folder of this
  // user.
  if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
    return "The folder " + folder.string() + " could not be made: " + std::strerror(errno);
  }
  struct stat info {};
  if (::stat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) {
    return "The path " + folder.string() + " is not a folder";
  }
  if (info.st_uid != ::geteuid()) return "The folder " + folder.string() + " belongs to another user";
  // A folder made looser by hand (or by an older copy) is closed again.
  if ((info.st_mode & 077) != 0 && ::chmod(folder.c_str(), 0700) != 0) {
    return "The folder " + folder.string() + " could not be made private: " + std::strerror(errno);
  }
  return {};
}

}  // namespace pantrova::platform
