#include "desktop/page_printing.h"

#include <gtk/gtkunixprint.h>

#include <cstdio>
#include <string>

#include <nlohmann/json.hpp>

namespace pantrova::host {

namespace {

struct PrintBinding {
  std::optional<std::filesystem::path> testFolder;
  unsigned documentsPrinted = 0;
};

// One print() of the page, from the dialog until WebKit lets go of its operation.
struct PrintRequest {
  GWeakRef view;  // the operation may outlive its window
  bool handedOver = false;
  std::optional<std::string> failure;
};

void tellPageThePrintEnded(WebKitWebView* view, const PrintRequest& request) {
  const nlohmann::json detail = {{"printed", request.handedOver && !request.failure},
                                 {"failure", request.failure ? nlohmann::json(*request.failure) : nlohmann::json()}};
  const std::string script = "window.dispatchEvent(new CustomEvent(" + nlohmann::json(kPrintEndedEvent).dump() +
                             ", {detail: " + detail.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) +
                             "}));";
  webkit_web_view_evaluate_javascript(view, script.c_str(), static_cast<gssize>(script.size()), nullptr, nullptr,
                                      nullptr, nullptr, nullptr);
}

void onPrintFailed(WebKitPrintOperation*, GError* error, gpointer data) {
  auto& request = *static_cast<PrintRequest*>(data);
  const std::string reason =
      error != nullptr && error->message != nullptr && error->message[0] != '\0' ? error->message : "no reason given";
  std::fprintf(stderr, "[host] printing from the print dialog failed: %s\n", reason.c_str());
  request.failure = "Printing failed: " + reason;
}

void onPrintFinished(WebKitPrintOperation*, gpointer data) {
  static_cast<PrintRequest*>(data)->handedOver = true;
}

// WebKit drops the operation once the dialog was cancelled, or once the job
// it printed finished: the one moment that covers every way a request ends.
void onPrintOperationGone(gpointer data, GObject*) {
  auto* request = static_cast<PrintRequest*>(data);
  if (!request->handedOver) {
    std::fprintf(stderr, "[host] the print dialog was closed without printing\n");
  } else if (!request->failure) {
    std::fprintf(stderr, "[host] the page's document was handed to the printer\n");
  }
  if (auto* view = static_cast<WebKitWebView*>(g_weak_ref_get(&request->view)); view != nullptr) {
    tellPageThePrintEnded(view, *request);
    g_object_unref(view);
  }
  g_weak_ref_clear(&request->view);
  delete request;
}

// Test build: the file printer, writing the next numbered PDF of the folder.
void printIntoFolder(WebKitPrintOperation* operation, PrintBinding& binding) {
  binding.documentsPrinted += 1;
  const auto file = *binding.testFolder / ("print-" + std::to_string(binding.documentsPrinted) + ".pdf");
  GtkPrintSettings* settings = gtk_print_settings_new();
  // The file printer is named in GTK's own translation of its name.
  gtk_print_settings_set_printer(settings, g_dgettext("gtk30", "Print to File"));
  gtk_print_settings_set(settings, GTK_PRINT_SETTINGS_OUTPUT_FILE_FORMAT, "pdf");
  gchar* uri = g_filename_to_uri(file.c_str(), nullptr, nullptr);
  if (uri != nullptr) gtk_print_settings_set(settings, GTK_PRINT_SETTINGS_OUTPUT_URI, uri);
  g_free(uri);
  webkit_print_operation_set_print_settings(operation, settings);
  g_object_unref(settings);
  std::fprintf(stderr, "[host] test build: the print dialog prints to %s by itself\n", file.c_str());
}

// Only the signal's default handler prints the frame that asked (the public
// print calls take the main frame), so it is left to open the dialog.
gboolean onPrintRequested(WebKitWebView* view, WebKitPrintOperation* operation, gpointer data) {
  auto& binding = *static_cast<PrintBinding*>(data);
  std::fprintf(stderr, "[host] the page asked to print; opening the print dialog\n");
  if (binding.testFolder) printIntoFolder(operation, binding);
  auto* request = new PrintRequest;
  g_weak_ref_init(&request->view, view);
  g_signal_connect(operation, "failed", G_CALLBACK(onPrintFailed), request);
  g_signal_connect(operation, "finished", G_CALLBACK(onPrintFinished), request);
  g_object_weak_ref(G_OBJECT(operation), onPrintOperationGone, request);
  return FALSE;
}

// Test build: once a print dialog has selected the file printer, it is
// answered with Print, as a cashier would.
void pressPrintOnFilePrinter(GtkPrintUnixDialog* dialog) {
  GtkPrinter* printer = gtk_print_unix_dialog_get_selected_printer(dialog);
  if (printer == nullptr || std::string_view(gtk_printer_get_name(printer)) != g_dgettext("gtk30", "Print to File")) {
    return;
  }
  g_signal_handlers_disconnect_by_func(dialog, reinterpret_cast<gpointer>(pressPrintOnFilePrinter), nullptr);
  g_idle_add_full(
      G_PRIORITY_DEFAULT,
      [](gpointer data) {
        gtk_dialog_response(GTK_DIALOG(data), GTK_RESPONSE_OK);
        return G_SOURCE_REMOVE;
      },
      g_object_ref(dialog), g_object_unref);
}

gboolean watchShownPrintDialog(GSignalInvocationHint*, guint, const GValue* values, gpointer) {
  GObject* object = G_OBJECT(g_value_get_object(&values[0]));
  if (!GTK_IS_PRINT_UNIX_DIALOG(object)) return TRUE;
  auto* dialog = GTK_PRINT_UNIX_DIALOG(object);
  g_signal_connect_swapped(dialog, "notify::selected-printer", G_CALLBACK(pressPrintOnFilePrinter), dialog);
  pressPrintOnFilePrinter(dialog);
  return TRUE;
}

void answerPrintDialogsByThemselves() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  g_signal_add_emission_hook(g_signal_lookup("map", GTK_TYPE_WIDGET), 0, watchShownPrintDialog, nullptr, nullptr);
}

}  // namespace

void cancelPrintDialogs() {
  GList* windows = gtk_window_list_toplevels();
  for (GList* item = windows; item != nullptr; item = item->next) {
    if (GTK_IS_PRINT_UNIX_DIALOG(item->data)) {
      std::fprintf(stderr, "[host] closing the open print dialog: the program is ending\n");
      gtk_dialog_response(GTK_DIALOG(item->data), GTK_RESPONSE_CANCEL);
    }
  }
  g_list_free(windows);
}

void handlePagePrinting(WebKitWebView* view, const std::optional<std::filesystem::path>& testFolder) {
  if (testFolder) answerPrintDialogsByThemselves();
  g_signal_connect_data(view, "print", G_CALLBACK(onPrintRequested), new PrintBinding{testFolder},
                        [](gpointer data, GClosure*) { delete static_cast<PrintBinding*>(data); }, GConnectFlags{});
}

}  // namespace pantrova::host
