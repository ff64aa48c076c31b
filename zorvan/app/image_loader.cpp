/*
 * Fills in the bitmaps of a page's images from local files, keyed by the source text as the page
 * writes it. A source that cannot be loaded stays in `bitmaps_` as null, so it is not tried again.
 */
#include "zorvan/app/image_loader.h"

#include <utility>

#include "zorvan/app/address.h"
#include "zorvan/html/image_file.h"

namespace zorvan {

std::optional<std::string> LocalImagePath(std::string_view reference,
                                          std::string_view pageAddress) {
  if (!NamesImageFile(reference)) return std::nullopt;
  return LocalPathOf(NormalizeUrl(CompleteUrl(reference, pageAddress)));
}

ImageLoader::ImageLoader(const HtmlPage& page, std::string pageAddress)
    : pageAddress_(std::move(pageAddress)) {
  for (const HtmlImage& image : page.m_images) {
    if (image.bitmap) bitmaps_.try_emplace(image.src, image.bitmap);
  }
}

std::shared_ptr<DibImage> ImageLoader::Load(const std::string& reference) {
  const auto [entry, isNew] = bitmaps_.try_emplace(reference);
  const auto path = isNew ? LocalImagePath(reference, pageAddress_) : std::nullopt;
  if (path) entry->second = LoadImageFile(*path);
  return entry->second;
}

void ImageLoader::Complete(HtmlImage& image) {
  if (image.bitmap) return;
  // Must come before Load, which enters the source in `bitmaps_`. The path is worked out only for
  // a source not seen before.
  if (!bitmaps_.contains(image.src)) {
    image.localPath = LocalImagePath(image.src, pageAddress_).value_or(image.localPath);
  }
  image.bitmap = Load(image.src);
}

}  // namespace zorvan
