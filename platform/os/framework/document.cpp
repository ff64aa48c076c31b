#include "framework/document.h"

#include <algorithm>
#include <cerrno>
#include <utility>

#include "framework/application.h"
#include "kernel/dos_path.h"
#include "kernel/file.h"

namespace framework {
namespace {

std::string FullPath(std::string_view path) {
  const auto file = kernel::ResolveDosPath(path);
  return file ? kernel::ToDosPath(*file) : std::string(path);
}

MdiFrame* MainFrame() { return Application::Current()->mainFrame(); }

}  // namespace

void Document::SetTitle(std::string_view title) {
  if (title == title_) return;
  title_ = title;
  if (MdiFrame* frame = MainFrame()) frame->UpdateCaption();
}

bool Document::OnOpenDocument(const std::string& path) {
  const auto file = kernel::ResolveDosPath(path);
  auto bytes = file ? kernel::ReadFile(*file) : std::nullopt;
  const int error = !file ? ENOENT : !bytes ? errno : 0;
  if (bytes) {
    Archive archive{.storing = false, .bytes = std::move(*bytes)};
    if (Serialize(archive)) return true;
  }
  Application::Current()->ShowFailure("Failed to open " + path, error);
  return false;
}

bool Document::OnSaveDocument(std::string_view path) {
  const auto file = kernel::ResolveDosPath(path);
  if (!file) errno = ENOENT;
  Archive archive{.storing = true};
  return file && Serialize(archive) && kernel::ReplaceFile(*file, archive.bytes);
}

Document* DocTemplate::OpenDocumentFile(std::string_view path) {
  MdiFrame* frame = MainFrame();
  if (frame == nullptr) return nullptr;
  Entry& entry = open_.emplace_back(Entry{MakeDocument()});
  Document& document = *entry.document;
  View& view = *(entry.view = MakeView(document));
  MdiChild& child = *(entry.child = MakeChild());
  document.pathName_ = FullPath(path);
  document.title_ = document.pathName_.substr(document.pathName_.find_last_of("\\/") + 1);

  if (!child.Create(*frame, view) || !document.OnOpenDocument(document.pathName_)) {
    Close(&document);
    return nullptr;
  }
  view.OnInitialUpdate();
  frame->Activate(&child);
  return &document;
}

Document* DocTemplate::ActivateFile(std::string_view path) {
  const auto found = std::ranges::find_if(open_, [path](const Entry& entry) {
    return kernel::IsSameFile(entry.document->pathName(), path);
  });
  if (found == open_.end()) return nullptr;
  MainFrame()->Activate(found->child.get());
  return found->document.get();
}

void DocTemplate::ActivateNext() {
  auto next = std::ranges::find_if(
      open_, [](const Entry& entry) { return entry.child.get() == MainFrame()->activeChild(); });
  if (next == open_.end()) return;
  if (++next == open_.end()) next = open_.begin();
  MainFrame()->Activate(next->child.get());
}

void DocTemplate::Close(const Document* document) {
  const auto found = std::ranges::find_if(
      open_, [document](const Entry& entry) { return entry.document.get() == document; });
  if (found == open_.end()) return;
  Entry entry = std::move(*found);
  open_.erase(found);
  if (MdiFrame* frame = MainFrame();
      frame != nullptr && frame->activeChild() == entry.child.get()) {
    frame->Activate(open_.empty() ? nullptr : open_.back().child.get());
  }
  entry.child->Destroy();
  closed_.push_back(std::move(entry));
}

void DocTemplate::CloseAll() {
  while (!open_.empty()) Close(open_.front().document.get());
}

}  // namespace framework
