/*
 * Chooses how to read an image from the text of its path alone; GIF and JPEG files are converted
 * to BMP data in memory first.
 */
#include "zorvan/html/image_file.h"

#include "images/converters.h"
#include "kernel/dos_path.h"
#include "zorvan/html/text_search.h"

namespace zorvan {
namespace {

bool NamesGif(std::string_view name) { return ContainsAny(name, {".gif", ".GIF"}); }
bool NamesJpeg(std::string_view name) { return ContainsAny(name, {".jpg", ".JPG"}); }

}  // namespace

bool NamesImageFile(std::string_view name) {
  return NamesGif(name) || NamesJpeg(name) || ContainsAny(name, {".bmp", ".BMP"});
}

std::shared_ptr<DibImage> LoadImageFile(std::string_view dosPath) {
  // A path that cannot be resolved goes on as an empty one, so there is a single place where
  // failure is turned into null.
  const std::filesystem::path file = kernel::ResolveDosPath(dosPath).value_or("");
  auto image = std::make_shared<DibImage>();
  // GIF is tested first, so "a.gif.jpg" is read as a GIF. A mixed-case ".Gif" matches neither test
  // and is read as BMP.
  const bool loaded = NamesGif(dosPath)    ? image->LoadFromMemory(images::GIF2BMP(file))
                      : NamesJpeg(dosPath) ? image->LoadFromMemory(images::JPG2BMP(file))
                                           : image->Load(file);
  return loaded ? image : nullptr;
}

}  // namespace zorvan
