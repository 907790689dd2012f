#pragma once
// Lifetimes and bounds of the credentials.
#include <chrono>

namespace pantrova::cloud::auth {

inline constexpr std::chrono::minutes kPairingCodeLifetime{10};
inline constexpr int kPairingCodeLength = 6;
inline constexpr std::chrono::hours kRefreshTokenLifetime{12};  // one working day of a session
inline constexpr std::chrono::minutes kApprovalTokenLifetime{5};
inline constexpr int kTokenBytes = 32;  // 256-bit random tokens

// PBKDF2-HMAC-SHA-256 for PINs and card ids. A sign-in checks every staff
// member of the outlet, so this stays moderate.
inline constexpr int kSlowHashIterations = 4000;
inline constexpr int kSaltBytes = 16;

// Wrong PINs per device: this many within the window lock the pad for the wait.
inline constexpr int kMaxWrongPins = 5;
inline constexpr std::chrono::minutes kWrongPinWindow{5};
inline constexpr std::chrono::seconds kWrongPinWait{30};

// Wrong pairing codes count per client address and the code's first two
// characters together, so a guesser sharing a network with a counter fills
// other groups than the one the counter's right code falls in. Each group
// allows this many misses in the window, then waits; one address gets at most
// 36² × 5 guesses a window (a live code is hit with odds below 1 in 300 000).
inline constexpr int kPairingCodeGroupLength = 2;
inline constexpr int kMaxWrongPairingCodes = 5;
inline constexpr std::chrono::minutes kWrongPairingCodeWindow{10};
inline constexpr std::chrono::minutes kWrongPairingCodeWait{10};

}  // namespace pantrova::cloud::auth
