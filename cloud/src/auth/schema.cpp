/*
 * Returns the auth tables as an ordered list of named SQL scripts. The order counts: sessions
 * refer to devices and to the staff of the first script, and the fourth script drops a table the
 * third creates. Feature flags, outlet lists and terminal records are JSON held in text columns,
 * which the queries and parsers of the pairing and session code rely on.
 */
#include "auth/schema.h"

namespace pantrova::cloud::auth {

// A null used_at, ended_at or unpaired_at marks a code, session or device as still live. The code
// that closes one fills the column and keeps the row, so queries for live rows must test it. A
// pairing code's terminal_id may be null, which leaves the choice to the moment of pairing.
std::vector<store::Migration> migrations() {
  // previous_refresh_hash gets an index of its own because rotateSession searches it at each
  // renewal, and it lacks the UNIQUE constraint that indexes refresh_hash. The fourth script
  // replaces the key client_address with attempt_key and does not copy the old counts.
  return {
      {"auth-001-people", R"sql(
CREATE TABLE auth_tenants (
  id TEXT PRIMARY KEY, name TEXT NOT NULL, logo_url TEXT, feature_flags TEXT NOT NULL DEFAULT '{}');
CREATE TABLE auth_roles (
  id TEXT PRIMARY KEY, tenant_id TEXT NOT NULL REFERENCES auth_tenants(id), name TEXT NOT NULL,
  permissions TEXT NOT NULL, max_discount_hundredths INTEGER NOT NULL DEFAULT 0, is_owner INTEGER NOT NULL DEFAULT 0);
CREATE TABLE auth_staff (
  id TEXT PRIMARY KEY, tenant_id TEXT NOT NULL REFERENCES auth_tenants(id), name TEXT NOT NULL,
  role_id TEXT NOT NULL REFERENCES auth_roles(id), pin_hash TEXT, card_hash TEXT,
  outlet_ids TEXT NOT NULL DEFAULT '[]', is_active INTEGER NOT NULL DEFAULT 1);
CREATE TABLE auth_terminals (
  id TEXT PRIMARY KEY, outlet_id TEXT NOT NULL, record TEXT NOT NULL);
CREATE INDEX auth_terminals_outlet ON auth_terminals(outlet_id);
)sql"},
      {"auth-002-credentials", R"sql(
CREATE TABLE auth_pairing_codes (
  code_hash TEXT PRIMARY KEY, outlet_id TEXT NOT NULL, terminal_id TEXT,
  expires_at INTEGER NOT NULL, used_at INTEGER);
CREATE TABLE auth_devices (
  id TEXT PRIMARY KEY, tenant_id TEXT NOT NULL, outlet_id TEXT NOT NULL, terminal_id TEXT NOT NULL,
  token_hash TEXT NOT NULL UNIQUE, name TEXT NOT NULL, platform TEXT, app_version TEXT,
  paired_at INTEGER NOT NULL, unpaired_at INTEGER, last_seen_at INTEGER);
CREATE TABLE auth_sessions (
  id TEXT PRIMARY KEY, device_id TEXT NOT NULL REFERENCES auth_devices(id),
  user_id TEXT NOT NULL REFERENCES auth_staff(id),
  access_hash TEXT NOT NULL UNIQUE, access_expires_at INTEGER NOT NULL,
  refresh_hash TEXT NOT NULL UNIQUE, previous_refresh_hash TEXT, refresh_expires_at INTEGER NOT NULL,
  created_at INTEGER NOT NULL, ended_at INTEGER);
CREATE INDEX auth_sessions_previous ON auth_sessions(previous_refresh_hash);
CREATE TABLE auth_pin_attempts (
  device_id TEXT PRIMARY KEY, failures INTEGER NOT NULL, window_start INTEGER NOT NULL,
  locked_until INTEGER NOT NULL);
CREATE TABLE auth_approval_tokens (
  token_hash TEXT PRIMARY KEY, outlet_id TEXT NOT NULL, action TEXT NOT NULL, entity_id TEXT,
  max_thousandths INTEGER, approved_by_user_id TEXT NOT NULL, approved_by_name TEXT NOT NULL,
  expires_at INTEGER NOT NULL, used_at INTEGER);
)sql"},
      {"auth-003-pairing-attempts", R"sql(
CREATE TABLE auth_pairing_attempts (
  client_address TEXT PRIMARY KEY, failures INTEGER NOT NULL, window_start INTEGER NOT NULL,
  locked_until INTEGER NOT NULL);
)sql"},
      {"auth-004-pairing-code-attempts", R"sql(
DROP TABLE auth_pairing_attempts;
CREATE TABLE auth_pairing_code_attempts (
  attempt_key TEXT PRIMARY KEY, failures INTEGER NOT NULL, window_start INTEGER NOT NULL,
  locked_until INTEGER NOT NULL);
)sql"},
  };
}

}  // namespace pantrova::cloud::auth
