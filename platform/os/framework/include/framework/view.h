#pragma once

#include "framework/window.h"
#include "user/common_dialogs.h"

namespace framework {

class Document;

/// Shows a document in its window, and prints it.
class View : public Window {
 public:
  explicit View(Document& document);

  Document& document() const { return document_; }

  /// Lets the view choose its window's class and add to its style.
  virtual void PreCreateWindow(user::WindowSpec& spec) = 0;

  /// The document has been opened.
  virtual void OnInitialUpdate() {}
  virtual void OnActivateView() {}

 protected:
  virtual void OnBeginPrinting(HDC printer) = 0;

  /// Draws the next page, and returns whether another follows. A page outside the range that the
  /// user asked for is drawn too, and shows nowhere.
  virtual bool OnPrint(HDC printer) = 0;

  virtual void OnEndPrinting() = 0;

  /// A command that is not in the view's table takes the frame's route.
  bool OnCommand(const user::Command& command) override;

 private:
  void Print(const user::PrintJob& job);
  /// False, with `error` the errno of the step that failed first, or 0 when it gave no reason.
  bool PrintPages(const user::PrintJob& job, int& error);

  Document& document_;
};

}  // namespace framework
