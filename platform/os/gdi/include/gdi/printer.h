// Printer contexts. All have kPrinterDpi, and their origin at the corner of the printable area.
// They measure at any time, and draw only between StartPage and EndPage.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "gdi/device_context.h"

namespace gdi {

/// The printer that the profile's entry "device" in section "windows" names before its first
/// comma, or else the desktop's default. Empty when there is none.
std::string DefaultPrinterName();

/// Null when no printer has that name.
HDC CreatePrinterDC(std::string_view printerName);

/// A printer whose pages, of Letter size, go to a PDF file.
HDC CreatePdfDC(const std::filesystem::path& file);

/// Each fails on another kind of context, out of order, or when the output cannot be written; then
/// errno says why, or is 0 when the system gave no reason. The file of a printer that prints to one
/// is made by EndDoc, all at once, and a document that fails leaves no part of it.
bool StartDoc(HDC dc, std::string_view title);
bool StartPage(HDC dc);
bool EndPage(HDC dc);
bool EndDoc(HDC dc);

}  // namespace gdi
