#pragma once

#include <string_view>

#include "framework/dialog.h"
#include "zorvan/app/cache_index.h"

namespace zorvan {

class CleanCacheDialog : public framework::Dialog {
 public:
  explicit CleanCacheDialog(std::string_view cacheDirectory);

 protected:
  void OnInitDialog() override;

 private:
  void OnClean();
  void OnCleanAll();

  CacheIndex index_;
};

}  // namespace zorvan
