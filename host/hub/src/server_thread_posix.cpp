#include <pthread.h>

#include "server_connection.h"

namespace pantrova::hub::internal {

// Linux keeps at most 15 characters; "hub-request" fits.
void nameCurrentThread(const char* name) { pthread_setname_np(pthread_self(), name); }

}  // namespace pantrova::hub::internal
