#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "framework/document.h"
#include "user/common_dialogs.h"
#include "zorvan/html/page.h"

namespace zorvan {

class CDorvelApp;
class CDorvelView;

user::FileFilter HtmlFileFilter();
user::FileFilter AnyFileFilter();

/// One page: an HTML file, or an image shown as a page.
class CDorvelDoc : public framework::Document, public HtmlPage {
 public:
  explicit CDorvelDoc(CDorvelApp& app);
  ~CDorvelDoc() override;

  bool OnOpenDocument(const std::string& path) override;

  /// Tries again the images that have no bitmap, until a stop is requested.
  void RunImagePass();

  /// The title as a window shows it. One that a page in UTF-8 gave is Windows-1252 already.
  std::string ShownTitle() const;
  /// The title as files keep it, which is UTF-8 where the page was.
  std::string HostTitle() const;

  std::string m_baseDirectory;    ///< Of the page's file, with its final separator.
  CDorvelView* m_view = nullptr;  ///< Set by the view when its window is made.

 protected:
  bool Serialize(framework::Archive& archive) override;

 private:
  enum class SaveMode { Html, Text };

  bool OpenFile(const std::string& path);
  void Load(std::string_view bytes);
  bool Store(std::string& bytes);
  void SaveAs(SaveMode mode);
  /// False, with errno saying why or 0 when the system gave no reason, when nothing was saved.
  bool DoSave();
  std::filesystem::path ProposedSavePath() const;

  CDorvelApp& app_;
  bool isImagePage_ = false;
  bool titledByPage_ = false;
  SaveMode saveMode_ = SaveMode::Html;
  std::string SaveTargetPath;
};

class HtmlDocTemplate : public framework::DocTemplate {
 public:
  explicit HtmlDocTemplate(CDorvelApp& app) : app_(app) {}

 protected:
  std::unique_ptr<framework::Document> MakeDocument() override;
  std::unique_ptr<framework::View> MakeView(framework::Document& document) override;
  std::unique_ptr<framework::MdiChild> MakeChild() override;

 private:
  CDorvelApp& app_;
};

}  // namespace zorvan
