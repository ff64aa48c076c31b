// What the link dialogs need of a document that holds links.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "ole/unknown.h"

namespace kxoledlg {

using LinkId = uint32_t;
inline constexpr LinkId kNoLink = 0;

struct LinkSource {
  std::string displayName{};
  size_t fileLength = 0;  ///< Of the file's name, with which the display name begins.
  std::string fullType{};
  std::string shortType{};
  bool available = false;
  bool selected = false;
};

class IOleUILinkContainer : public ole::Interface<ole::IID::IOleUILinkContainer> {
 public:
  /// kNoLink comes before the first link and after the last.
  virtual LinkId GetNextLink(LinkId link) = 0;

  /// The option is an ole::OLEUPDATE.
  virtual ole::HRESULT SetLinkUpdateOptions(LinkId link, uint32_t option) = 0;
  virtual ole::HRESULT GetLinkUpdateOptions(LinkId link, uint32_t& option) = 0;

  /// S_FALSE when the source was taken, but is not known to be available.
  virtual ole::HRESULT SetLinkSource(LinkId link, std::string_view displayName, size_t fileLength,
                                     bool validate) = 0;

  /// Fails for a link that was broken.
  virtual ole::HRESULT GetLinkSource(LinkId link, LinkSource& source) = 0;

  virtual ole::HRESULT OpenLinkSource(LinkId link) = 0;
  virtual ole::HRESULT UpdateLink(LinkId link) = 0;

  /// Breaks the link, which leaves its picture.
  virtual ole::HRESULT CancelLink(LinkId link) = 0;
};

}  // namespace kxoledlg
