#include "cups_printers.h"

#include <cups/cups.h>

#include <memory>

namespace pantrova::platform {
namespace {

constexpr char kJobName[] = "POS receipt";

struct DestFree {
  void operator()(cups_dest_t* dest) const { cupsFreeDests(1, dest); }
};
struct DestInfoFree {
  void operator()(cups_dinfo_t* info) const { cupsFreeDestInfo(info); }
};

struct DestList {
  DestList() { count = cupsGetDests2(CUPS_HTTP_DEFAULT, &dests); }
  DestList(const DestList&) = delete;
  DestList& operator=(const DestList&) = delete;
  ~DestList() { cupsFreeDests(count, dests); }
  cups_dest_t* dests = nullptr;
  int count = 0;
};

bool failed(ipp_status_t status) { return status > IPP_STATUS_OK_EVENTS_COMPLETE; }

// CUPS keeps the last error per thread, so concurrent prints do not mix them.
std::string lastCupsError() {
  const char* text = cupsLastErrorString();
  return text != nullptr && *text != '\0' ? text : ippErrorString(cupsLastError());
}

// After a failed HTTP step CUPS may or may not have recorded an IPP error.
std::string httpStepError(http_status_t status) {
  return failed(cupsLastError()) ? lastCupsError() : httpStatus(status);
}

// The opened printer and its job: the CUPS counterpart of a spooler handle.
class RawJob {
 public:
  RawJob(cups_dest_t* dest, cups_dinfo_t* info) : dest_(dest), info_(info) {}

  std::optional<SpoolFailure> start() {
    if (failed(cupsCreateDestJob(CUPS_HTTP_DEFAULT, dest_, info_, &jobId_, kJobName, 0, nullptr))) {
      return SpoolFailure{SpoolStep::StartJob, lastCupsError()};
    }
    return std::nullopt;
  }

  // CUPS has no pages: the single raw document stands for the one page, so
  // starting the document is the page step.
  std::optional<SpoolFailure> sendDocument(std::string_view bytes) {
    const http_status_t started = cupsStartDestDocument(CUPS_HTTP_DEFAULT, dest_, info_, jobId_, kJobName,
                                                        CUPS_FORMAT_RAW, 0, nullptr, 1);
    if (started != HTTP_STATUS_CONTINUE) return SpoolFailure{SpoolStep::StartPage, httpStepError(started)};
    const http_status_t written = cupsWriteRequestData(CUPS_HTTP_DEFAULT, bytes.data(), bytes.size());
    if (written != HTTP_STATUS_CONTINUE) {
      SpoolFailure failure{SpoolStep::SendData, httpStepError(written)};
      (void)cupsFinishDestDocument(CUPS_HTTP_DEFAULT, dest_, info_);  // ends the request on the connection
      return failure;
    }
    if (failed(cupsFinishDestDocument(CUPS_HTTP_DEFAULT, dest_, info_))) {
      return SpoolFailure{SpoolStep::SendData, lastCupsError()};
    }
    return std::nullopt;
  }

  // The scheduler refuses a zero-length document, so empty data closes the job
  // without one (the scheduler then drops it, having nothing to print). This
  // stands where the document would start, hence the page step.
  std::optional<SpoolFailure> closeEmpty() {
    if (failed(cupsCloseDestJob(CUPS_HTTP_DEFAULT, dest_, info_, jobId_))) {
      return SpoolFailure{SpoolStep::StartPage, lastCupsError()};
    }
    return std::nullopt;
  }

  // A job whose document failed would otherwise wait in the queue for data.
  void cancel() { (void)cupsCancelDestJob(CUPS_HTTP_DEFAULT, dest_, jobId_); }

 private:
  cups_dest_t* dest_;
  cups_dinfo_t* info_;
  int jobId_ = 0;
};

}  // namespace

std::optional<SpoolFailure> CupsPrinters::printRaw(const std::string& printerName, std::string_view bytes) {
  const std::unique_ptr<cups_dest_t, DestFree> dest(cupsGetNamedDest(CUPS_HTTP_DEFAULT, printerName.c_str(), nullptr));
  if (!dest) return SpoolFailure{SpoolStep::OpenPrinter, lastCupsError()};
  const std::unique_ptr<cups_dinfo_t, DestInfoFree> info(cupsCopyDestInfo(CUPS_HTTP_DEFAULT, dest.get()));
  if (!info) return SpoolFailure{SpoolStep::OpenPrinter, lastCupsError()};

  RawJob job(dest.get(), info.get());
  if (auto failure = job.start()) return failure;
  auto failure = bytes.empty() ? job.closeEmpty() : job.sendDocument(bytes);
  if (failure) job.cancel();
  return failure;
}

PrinterEnumeration CupsPrinters::listPrinters() {
  const DestList list;
  PrinterEnumeration found;
  // A scheduler without queues answers "not found"; that is an empty list.
  if (list.count == 0 && failed(cupsLastError()) && cupsLastError() != IPP_STATUS_ERROR_NOT_FOUND) {
    found.failureReason = lastCupsError();
    return found;
  }
  for (int i = 0; i < list.count; ++i) {
    const cups_dest_t& dest = list.dests[i];
    // Instances are saved option sets of a queue, not printers of their own.
    if (dest.instance != nullptr) continue;
    found.printers.push_back({dest.name, dest.is_default != 0});
  }
  return found;
}

std::unique_ptr<OsPrinters> makeOsPrinters() { return std::make_unique<CupsPrinters>(); }

}  // namespace pantrova::platform
