#pragma once
#include <filesystem>
#include <optional>

#include <webkit2/webkit2.h>

namespace pantrova::host {

// The page's print() of any of its frames opens the GTK print dialog on the
// view's window and prints that frame. print() returns when the dialog has
// closed, but the page gets no afterprint for a cancelled dialog and no word
// of a failed job, so each request's end is told to the page as the window
// event kPrintEndedEvent, detail {printed, failure}: failure is the reason
// when the job failed, else null; printed is false for a cancelled dialog.
//
// `testFolder` (test build only): the dialog picks the file printer and
// presses Print by itself, each document landing as a PDF in that folder.
void handlePagePrinting(WebKitWebView* view, const std::optional<std::filesystem::path>& testFolder);

// Cancels every open print dialog: a dialog runs its own loop and holds the
// page until it closes, so the program cannot end while one is open.
void cancelPrintDialogs();

inline constexpr const char* kPrintEndedEvent = "pantrova-print-ended";

}  // namespace pantrova::host
