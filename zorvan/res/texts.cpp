/*
 * Supplies the program's user-visible prompts and dialog titles as a string table keyed by number.
 * The array pairs ids with texts, a file-level object registers it by being constructed, and
 * StringModule gives callers the module handle to load the strings from.
 */
#include "zorvan/res/texts.h"

#include "kernel/module.h"
#include "kernel/resource.h"
#include "zorvan/res/commands.h"

namespace zorvan {
namespace {

// The first four entries are the idle text and dialog titles; the rest are prompts under the
// command's own id, so kStop finds both its prompt here and its picture in CommandIcon. Ids must
// be unique and fit the 16 bits of a Windows string id, as 61442 does. The idle text spells out
// the program's name, so a change to kProgramName must be repeated here.
constexpr kernel::StringResource kStrings[] = {
    {framework::kIdleText, "Welcome to Tamrin.  For help, press F1"},
    {framework::kFileOpenTitle, "File Open"},
    {framework::kFileSaveTitle, "File Save As"},
    {kHotListFileTitle, "Hot List File"},

    {framework::kFileOpen, "Open a local HTML document"},
    {kSaveAsText, "Save the active document as an ASCII text file"},
    {framework::kPrintSetup, "Change the printer and printing options"},
    {framework::kPrint, "Print the current active document"},
    {framework::kPrintPreview, "Display full pages"},
    {framework::kAbout, "Display program information, version number and copyright"},
    {framework::kExit, "Quit the application; prompts to save documents"},
    {framework::kHelpIndex, "List Help topics"},
    {framework::kHelpUsing, "Display instructions about how to use help"},
    {framework::kViewToolBar, "Show or hide the toolbar"},
    {framework::kViewStatusBar, "Show or hide the status bar"},
    {kFontNormal, "Choose font for normal text"},
    {kFontPreformatted, "Choose font for preformatted text"},
    {kFontHeader1, "Choose font for header1"},
    {kFontHeader2, "choose font for header2"},
    {kFontHeader3, "Choose font for header3"},
    {kFontHeader4, "Choose font for header4"},
    {kFontHeader5, "Choose font for header5"},
    {kFontHeader6, "Choose font for header6"},
    {kOpenSite, "Open a remote site on Internet"},
    {kGoHome, "Go to home page"},
    {kGoBack, "Go back to previous page"},
    {kGoForward, "Go forward to next page"},
    {kUseLocalCache, "Use local cache files when they are available"},
    {kCleanCache, "Clean certain cache files from the local cache file list"},
    {kHotList, "Open the hot list"},
    {kReload, "Reload the current page from Internet"},
    {kAlwaysLoadImages, "Always load in-line images from network"},
    {kStop, "Stop the file transfer"},
    {kBatchDownload, "Batch download a list of sites from Internet"},
    {kSaveSettingsOnExit, "Save all  Zorvan settings to zorvan.ini when exit"},
    {kEditSource, "Edit the current HTML file for viewing"},
    {kEditSettings, "Edit Zorvan configuration file: zorvan.ini"},
    {kSetUpHomePage, "Setup your own homepage"},
    {kSaveAsHtml, "Save the active document as a new HTML file"},
    {kCleanCacheOnExit, "Clean local cache files on exit"},
    {kEditHotList, "Edit hot list file: hostlist.lst"},
    {kSetUpHotList, "Set up hot list file"},
};

// Nothing refers to this object by name; its constructor does the work. It must follow kStrings,
// whose static lifetime keeps the entries valid for as long as the table exists.
const kernel::StringTable kTable(kStrings);

}  // namespace

HINSTANCE StringModule() { return kernel::ThisModule(); }

}  // namespace zorvan
