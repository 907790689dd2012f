/*
 * Keeps print jobs as JSON records in one table and moves them from QUEUED to an outcome. Both
 * listings share one query and differ only in its second condition. They look at the status inside
 * the record, so an acknowledged job drops out of both at once, whether it printed or failed.
 */
#include "printing/print_job_store.h"

#include <algorithm>

#include "http/api_error.h"
#include "kernel/record_table.h"
#include "pantrova/text/utf8.h"

namespace pantrova::cloud::printing {
namespace {

constexpr long long kMaxListedJobs = 200;
constexpr std::size_t kMaxErrorLength = 500;

const kernel::RecordTable& jobs() {
  static const kernel::RecordTable table("printing_jobs");
  return table;
}

// The newest ones when too many wait (jobs nobody printed must not hide new
// KOTs), oldest first.
nlohmann::json newestQueued(store::Transaction& tx, const std::string& outletId, const std::string& condition,
                            const std::string& value) {
  // The condition is joined into the SQL as text, so it must stay a fixed string from this code;
  // the varying value goes through the placeholder.
  auto found = jobs().select(tx, outletId, "json_extract(record, '$.status') = 'QUEUED' AND " + condition, {value},
                             "rowid DESC", kMaxListedJobs);
  // With 250 jobs waiting, the query yields the 250th down to the 51st, and the reversal puts the
  // 51st first.
  std::reverse(found.begin(), found.end());
  return nlohmann::json(found);
}

}  // namespace

std::string printJobTableSql() {
  // The index repeats the listing query's json_extract expression exactly, because SQLite uses an
  // expression index only for a matching expression.
  return jobs().schemaSql() +
         "CREATE INDEX printing_jobs_queue ON printing_jobs (outlet_id, json_extract(record, '$.status'));";
}

void storeJob(store::Transaction& tx, const std::string& outletId, nlohmann::json& job) {
  jobs().insert(tx, outletId, job);
}

nlohmann::json queuedJobsOfTerminal(store::Transaction& tx, const std::string& outletId, const std::string& terminalId) {
  return newestQueued(tx, outletId, "json_extract(record, '$.terminalId') = ?", terminalId);
}

nlohmann::json queuedAgentJobs(store::Transaction& tx, const std::string& outletId) {
  return newestQueued(tx, outletId, "json_extract(record, '$.printMode') = ?", "AGENT");
}

nlohmann::json acknowledgeJob(store::Transaction& tx, const std::string& outletId, const std::string& jobId,
                              const kernel::RequestBody& body, const std::string& terminalId, const std::string& at) {
  const std::string status = body.textOr("status");
  if (status != "PRINTED" && status != "FAILED") {
    throw http::validationFailed("Say whether the job was printed.", {{"status", "PRINTED or FAILED"}});
  }
  auto job = jobs().find(tx, outletId, jobId);
  if (!job) throw http::notFound("This print job no longer exists.");
  const std::string given = body.trimmedText("errorMessage");
  const std::string error(text::firstCharacters(given, kMaxErrorLength));
  (*job)["status"] = status;
  (*job)["errorMessage"] = error.empty() ? nlohmann::json(nullptr) : nlohmann::json(error);
  (*job)["acknowledgedAt"] = at;
  (*job)["acknowledgedBy"] = terminalId;
  (*job)["attempts"] = job->value("attempts", 0) + 1;
  // A repeated report replaces the outcome and counts once more: FAILED and then PRINTED on a new
  // job leaves PRINTED with 2 attempts.
  jobs().update(tx, outletId, *job);
  return *job;
}

}  // namespace pantrova::cloud::printing
