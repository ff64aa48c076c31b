#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "framework/document.h"

namespace framework {

/// The program. One exists at a time.
class Application : public CommandTarget {
 public:
  /// `resources` is the module that has the string table.
  Application(std::string name, HINSTANCE resources);
  ~Application() override;

  /// The one that exists, or null.
  static Application* Current();

  const std::string& name() const { return name_; }
  std::string_view LoadString(int id) const;

  /// Makes the template and the main window. False ends the program.
  virtual bool InitInstance() = 0;

  /// InitInstance, then messages until the main window has gone. Returns the exit status.
  int Run();

  /// Null before the main window is made and after it has gone.
  MdiFrame* mainFrame() const;
  HWND mainWindow() const { return frame_ ? frame_->handle() : nullptr; }
  DocTemplate* docTemplate() const { return template_.get(); }

  /// The document that has the file already, else a new one; null when it cannot be opened.
  Document* OpenDocumentFile(std::string_view path);

  /// A message box under the application's name.
  void ShowMessage(std::string_view text) const;

  /// Shows FailureText(text, error).
  void ShowFailure(std::string_view text, int error) const;

  /// Runs whenever no handler of the framework's windows is running any more.
  void OnIdle();
  void OnMainWindowDestroyed() const;

 protected:
  void SetDocTemplate(std::unique_ptr<DocTemplate> docTemplate);
  bool LoadMainFrame(std::unique_ptr<MdiFrame> frame, const FrameResources& resources);

  /// Destroys the documents and the main window, for a derived class whose members they use.
  void Shutdown();

 private:
  std::string name_;
  HINSTANCE resources_;
  std::unique_ptr<DocTemplate> template_;
  std::unique_ptr<MdiFrame> frame_;
  user::MessageFilter filter_;
  bool running_ = false;
};

/// A sentence that says what failed and, when `error` is an errno value other than 0, why:
/// "Could not do it: No space left on device." or, with no reason, "Could not do it.".
std::string FailureText(std::string_view text, int error);

}  // namespace framework
