// Installed printers through the Windows print spooler.
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#include <winspool.h>

#include <algorithm>
#include <cwchar>
#include <cwctype>
#include <memory>
#include <string>
#include <vector>

#include "pantrova/platform/os_printers.h"

namespace pantrova::platform {
namespace {

// None when the text is not valid UTF-8. The Windows error is then still in place, and printRaw
// reads it straight away.
std::optional<std::wstring> toUtf16(const std::string& text) {
  // Handled apart because the conversion call treats a length of 0 as an error.
  if (text.empty()) return std::wstring();
  const int size = static_cast<int>(text.size());
  // The first call measures and the second converts. As the length is given explicitly, no NUL is
  // counted; the string supplies its own.
  const int wideSize = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(), size, nullptr, 0);
  if (wideSize <= 0) return std::nullopt;
  std::wstring wide(static_cast<std::size_t>(wideSize), L'\0');
  MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(), size, wide.data(), wideSize);
  return wide;
}

// None when the text is not valid UTF-16 (an unpaired surrogate).
std::optional<std::string> toUtf8(const std::wstring& wide) {
  if (wide.empty()) return std::string();
  const int size = static_cast<int>(wide.size());
  const int narrowSize =
      WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, wide.data(), size, nullptr, 0, nullptr, nullptr);
  if (narrowSize <= 0) return std::nullopt;
  std::string narrow(static_cast<std::size_t>(narrowSize), '\0');
  WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, wide.data(), size, narrow.data(), narrowSize, nullptr, nullptr);
  return narrow;
}

// The description of the calling thread's last error. Read it before any
// clean-up call, which would overwrite it.
std::string lastErrorText() {
  DWORD code = GetLastError();
  // Reached when a call reports failure without setting an error, such as a write that took 0
  // bytes.
  if (code == ERROR_SUCCESS) code = static_cast<DWORD>(E_FAIL);  // "Unspecified error"
  wchar_t* buffer = nullptr;
  // With ALLOCATE_BUFFER the function stores a new buffer's address in the pointer, which
  // LocalFree must release. IGNORE_INSERTS leaves placeholders such as %1 alone, as there are no
  // arguments to fill them.
  const DWORD length = FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, code,
      0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
  std::wstring text = length > 0 ? std::wstring(buffer, length) : std::wstring();
  if (buffer != nullptr) LocalFree(buffer);
  while (!text.empty() && std::iswspace(text.back())) text.pop_back();
  auto narrow = toUtf8(text);
  if (!narrow || narrow->empty()) return "Windows error " + std::to_string(code);
  return *narrow;
}

// Closes the printer on every way out of printRaw.
struct PrinterClose {
  void operator()(HANDLE printer) const { ClosePrinter(printer); }
};
using PrinterHandle = std::unique_ptr<void, PrinterClose>;

// Repeats WritePrinter until the spooler has taken every byte.
std::optional<std::string> writeAll(HANDLE printer, std::string_view bytes) {
  while (!bytes.empty()) {
    // WritePrinter takes a 32-bit count, so large data goes in pieces of at most 1 GiB; 2.5 GiB
    // takes at least three calls.
    const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1u << 30));
    DWORD written = 0;
    // Zero bytes written counts as a failure even when the call succeeds, because the loop would
    // otherwise never end.
    if (!WritePrinter(printer, const_cast<char*>(bytes.data()), chunk, &written) || written == 0) {
      return lastErrorText();
    }
    bytes.remove_prefix(written);
  }
  return std::nullopt;
}

class WinspoolPrinters final : public OsPrinters {
 public:
  std::optional<SpoolFailure> printRaw(const std::string& printerName, std::string_view bytes) override;
  PrinterEnumeration listPrinters() override;
};

// The spooler expects a fixed nesting: open, start document, start page, write, then end page and
// end document. Each failure names the step it happened in, and once the document has started
// every exit ends it.
std::optional<SpoolFailure> WinspoolPrinters::printRaw(const std::string& printerName, std::string_view bytes) {
  auto wideName = toUtf16(printerName);
  if (!wideName) return SpoolFailure{SpoolStep::OpenPrinter, lastErrorText()};
  HANDLE opened = nullptr;
  if (!OpenPrinterW(wideName->data(), &opened, nullptr)) return SpoolFailure{SpoolStep::OpenPrinter, lastErrorText()};
  const PrinterHandle printer(opened);

  // DOC_INFO_1W takes non-const strings, hence local copies.
  wchar_t documentName[] = L"POS receipt";
  // RAW has the spooler pass the bytes on as they are, so they must already be in the printer's
  // own command language.
  wchar_t rawDataType[] = L"RAW";
  DOC_INFO_1W document{documentName, nullptr, rawDataType};
  if (StartDocPrinterW(opened, 1, reinterpret_cast<LPBYTE>(&document)) == 0) {
    return SpoolFailure{SpoolStep::StartJob, lastErrorText()};
  }
  if (!StartPagePrinter(opened)) {
    // Built before EndDocPrinter, which could overwrite the error it reads.
    SpoolFailure failure{SpoolStep::StartPage, lastErrorText()};
    EndDocPrinter(opened);
    return failure;
  }
  if (auto reason = writeAll(opened, bytes)) {
    EndDocPrinter(opened);  // after a failed write the page is not ended
    return SpoolFailure{SpoolStep::SendData, *reason};
  }
  EndPagePrinter(opened);
  EndDocPrinter(opened);
  return std::nullopt;
}

// The user's default printer; empty when there is none or it cannot be read.
std::wstring defaultPrinterName() {
  DWORD needed = 0;
  // Called without a buffer just to learn the length, which includes the NUL.
  GetDefaultPrinterW(nullptr, &needed);
  if (needed == 0) return {};
  std::wstring name(needed, L'\0');
  if (!GetDefaultPrinterW(name.data(), &needed)) return {};
  // Cuts the NUL off again: POS needs 4 characters and ends up with 3. With the NUL left in, the
  // comparison in listPrinters would never match.
  name.resize(std::wcslen(name.c_str()));
  return name;
}

PrinterEnumeration WinspoolPrinters::listPrinters() {
  const std::wstring defaultName = defaultPrinterName();
  constexpr DWORD kWhich = PRINTER_ENUM_LOCAL | PRINTER_ENUM_CONNECTIONS;
  DWORD needed = 0;
  DWORD returned = 0;
  // Expected to fail when there are printers; it is made for the byte count in needed. Level 4
  // returns little more than names and avoids contacting each printer.
  EnumPrintersW(kWhich, nullptr, 4, nullptr, 0, &needed, &returned);
  PrinterEnumeration found;
  if (needed == 0) return found;
  // Holds the records and also the names they point to, so it has to outlive the loop.
  std::vector<BYTE> buffer(needed);
  if (!EnumPrintersW(kWhich, nullptr, 4, buffer.data(), needed, &needed, &returned)) {
    found.failureReason = lastErrorText();
    return found;
  }
  const auto* infos = reinterpret_cast<const PRINTER_INFO_4W*>(buffer.data());
  for (DWORD i = 0; i < returned; ++i) {
    const std::wstring name = infos[i].pPrinterName != nullptr ? infos[i].pPrinterName : L"";
    auto utf8 = toUtf8(name);
    // A name that cannot be expressed in UTF-8 is left out, since printRaw could not be given it
    // back.
    if (!utf8) continue;
    // Exact comparison: two printers that differ only in case are different printers.
    found.printers.push_back({std::move(*utf8), !defaultName.empty() && name == defaultName});
  }
  return found;
}

}  // namespace

std::unique_ptr<OsPrinters> makeOsPrinters() { return std::make_unique<WinspoolPrinters>(); }

}  // namespace pantrova::platform
