/*
 * Copies the local images named in a page's source into the folder where the page is saved.
 * FindImageFiles first gathers the whole set of sources, and CopyImages then checks each target
 * against that set before it writes, so no copy lands on a file that is itself a source.
 */
#include "zorvan/app/html_export.h"

#include <set>
#include <string>

#include "kernel/ascii.h"
#include "kernel/dos_path.h"
#include "zorvan/app/address.h"
#include "zorvan/app/local_files.h"
#include "zorvan/html/image_file.h"
#include "zorvan/html/reader.h"

namespace zorvan {
namespace {

constexpr std::string_view kImageTag = "<img ";
constexpr size_t kExtensionLength = std::string_view(".gif").size();

/// The full paths of the existing local files that the page's image tags name.
std::set<std::string> FindImageFiles(std::string_view source, std::string_view pageAddress) {
  const auto completeIfLocal = [pageAddress](std::string_view reference) {
    const auto path = LocalPathOf(NormalizeUrl(CompleteUrl(reference, pageAddress)));
    return FileAddress(path.value_or(""));
  };
  std::set<std::string> files;
  for (size_t start = 0;
       (start = kernel::FindIgnoringCase(source, kImageTag)) != std::string::npos;) {
    // Drops the text before the tag; TakeUntil then consumes the tag itself, so each round starts
    // further on. A tag that is never closed ends the search.
    source.remove_prefix(start);
    if (source.find('>') == std::string_view::npos) break;
    std::string tag(kernel::TakeUntil(source, '>'));
    std::ranges::replace_if(tag, kernel::IsSpace, ' ');
    const std::string path = GetImgSrcPath(tag, completeIfLocal);
    // By its very end, so that a page cannot have any other kind of file copied over one of ours.
    const bool isImage = path.size() > kExtensionLength &&
                         NamesImageFile(path.substr(path.size() - kExtensionLength));
    const auto file = isImage ? FindRegularFile(path.substr(1)) : std::nullopt;
    if (file) files.insert(kernel::ToDosPath(*file));
  }
  return files;
}

}  // namespace

bool CopyImages(std::string_view source, std::string_view pageAddress,
                std::string_view targetPath) {
  const std::set<std::string> images = FindImageFiles(source, pageAddress);
  for (const std::string& image : images) {
    const std::string_view folder = DirectoryOf(image);
    // With the image `C:\pics\a.gif` and the target `D:\out\page.htm`, `folder` is `C:\pics\` and
    // the copy is `D:\out\a.gif`.
    const std::string copy = std::string(DirectoryOf(targetPath)).append(image, folder.size());
    if (kernel::StartsWithIgnoringCase(targetPath, folder)) continue;
    const auto replaced = FindRegularFile(copy);
    // The set catches a target that is another image of the page, and IsSameFile one that is this
    // image under another path.
    if (replaced &&
        (images.contains(kernel::ToDosPath(*replaced)) || kernel::IsSameFile(image, copy)))
      continue;
    const auto bytes = ReadBytes(image);
    if (bytes && !WriteFile(copy, *bytes)) return false;
  }
  return true;
}

}  // namespace zorvan
