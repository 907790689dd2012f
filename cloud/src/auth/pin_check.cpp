#include "auth/pin_check.h"

#include "auth/wrong_attempts.h"
#include "http/api_error.h"

namespace pantrova::cloud::auth {
// A right PIN does not forgive the misses before it: someone who knows their own
// PIN could otherwise guess a manager's between sign-ins. Misses age out of the window.
std::string identifyOnDevice(kernel::Call& call, const SignInSecret& secret) {
  const auto turn = guessingTurn();
  const auto& device = *call.device;
  std::vector<StaffCredential> staff;
  call.services.db.read([&](store::Transaction& tx) {
    if (int wait = secondsToWait(tx, kWrongPins, device.deviceId, call.now)) throwRateLimited(kWrongPins, wait);
    staff = staffOfOutlet(tx, device.tenantId, device.outletId);
  });
  if (auto userId = identify(staff, secret)) return *userId;
  int wait = 0;
  call.services.db.write(
      [&](store::Transaction& tx) { wait = recordWrongAttempt(tx, kWrongPins, device.deviceId, call.now); });
  if (wait) throwRateLimited(kWrongPins, wait);
  throw http::ApiError(400, "INVALID_PIN",
                       secret.isCard ? "This staff card is not recognised." : "Wrong PIN. Please try again.");
}

}  // namespace pantrova::cloud::auth
