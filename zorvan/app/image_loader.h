#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "zorvan/html/page.h"

namespace zorvan {

/// The local image file that a reference on the page at `pageAddress` names, if it names one.
std::optional<std::string> LocalImagePath(std::string_view reference, std::string_view pageAddress);

/// Loads the images of a page from local files, each source once. Nothing is ever fetched.
class ImageLoader {
 public:
  /// The bitmaps that the page has already are shared too.
  ImageLoader(const HtmlPage& page, std::string pageAddress);

  /// Null when the reference leads to no image that can be read.
  std::shared_ptr<DibImage> Load(const std::string& reference);

  /// Gives a bitmap to a record that has none.
  void Complete(HtmlImage& image);

 private:
  std::string pageAddress_;
  std::unordered_map<std::string, std::shared_ptr<DibImage>> bitmaps_;
};

}  // namespace zorvan
