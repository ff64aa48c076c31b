// Documents, and the template that gives each its window and view. Paths are in DOS form.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/frames.h"
#include "framework/view.h"

namespace framework {

/// The bytes of a file on their way in or out.
struct Archive {
  bool storing = false;
  std::string bytes;
};

class Document : public CommandTarget {
 public:
  /// The file's full path as the file system spells it.
  const std::string& pathName() const { return pathName_; }

  const std::string& title() const { return title_; }
  void SetTitle(std::string_view title);

  /// Reads the file and has Serialize load it; tells the user when it cannot be read.
  virtual bool OnOpenDocument(const std::string& path);

  /// Has Serialize store the document, and replaces the file only if all of that succeeds. On
  /// failure errno says why, as Serialize leaves it when that is what failed.
  bool OnSaveDocument(std::string_view path);

 protected:
  virtual bool Serialize(Archive& archive) = 0;

 private:
  friend class DocTemplate;

  std::string pathName_;
  std::string title_;
};

/// Makes and owns the documents of one kind. Closing never asks the user.
class DocTemplate {
 public:
  DocTemplate() = default;
  DocTemplate(const DocTemplate&) = delete;
  DocTemplate& operator=(const DocTemplate&) = delete;
  virtual ~DocTemplate() = default;

  /// Makes a document with its window and view, opens the file in it and activates it. Null when
  /// that fails. A file that is open already is opened once more.
  Document* OpenDocumentFile(std::string_view path);

  /// Activates the document that has this file, and returns it; null when there is none.
  Document* ActivateFile(std::string_view path);

  void ActivateNext();

  /// The windows go at once. The objects, whose own handlers may be running, go with DeleteClosed.
  void Close(const Document* document);
  void CloseAll();
  void DeleteClosed() { closed_.clear(); }

  size_t count() const { return open_.size(); }

 protected:
  virtual std::unique_ptr<Document> MakeDocument() = 0;
  virtual std::unique_ptr<View> MakeView(Document& document) = 0;
  virtual std::unique_ptr<MdiChild> MakeChild() = 0;

 private:
  struct Entry {
    std::unique_ptr<Document> document;
    std::unique_ptr<View> view;
    std::unique_ptr<MdiChild> child;
  };

  std::vector<Entry> open_;
  std::vector<Entry> closed_;
};

}  // namespace framework
