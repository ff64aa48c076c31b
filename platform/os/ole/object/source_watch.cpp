/*
 * Links a process-wide set of watches to the sinks that running objects notify. A watch finds its
 * object in the constructor, if that already runs, or later when Announce gives the same path;
 * both ways end in Listen. Sink and watch point at each other, and whichever goes first clears the
 * other's pointer.
 */
#include "platform/os/ole/object/source_watch.h"

#include <set>

namespace ole {
namespace {

std::set<SourceWatch*>& Watches() {
  static auto& watches = *new std::set<SourceWatch*>;
  return watches;
}

}  // namespace

class SourceWatch::Sink final : public Object<IAdviseSink> {
 public:
  Sink(SourceWatch& watch, const IUnknown& object) : watch_(&watch) {
    watch.sink_ = this;
    watch.watched_ = &object;
  }
  ~Sink() override { Detach(); }

  void Detach() {
    if (watch_ == nullptr) return;
    watch_->sink_ = nullptr;
    std::exchange(watch_, nullptr)->watched_ = nullptr;
  }

  void OnDataChange(const FORMATETC&, const STGMEDIUM&) override {
    // A copy is called, because the call may end the watch.
    if (watch_ != nullptr) std::function(watch_->onChange_)();
  }

  void OnViewChange(DVASPECT) override {}
  void OnRename(const Moniker&) override {}
  void OnSave() override {}
  void OnClose() override {}

 private:
  SourceWatch* watch_;
};

SourceWatch::SourceWatch(std::string_view path, std::function<void()> onChange)
    : path_(AbsolutePath(path)), onChange_(std::move(onChange)) {
  if (const Ref<IUnknown> running = GetRunningObject(path_)) Listen(*running);
  Watches().insert(this);
}

SourceWatch::~SourceWatch() {
  Watches().erase(this);
  if (sink_ != nullptr) sink_->Detach();
}

void SourceWatch::Announce(std::string_view path, IUnknown& object) {
  for (SourceWatch* watch : Watches()) {
    // The paths are compared as they stand, so the announced one must already have the form that
    // AbsolutePath gives.
    if (watch->path_ == path) watch->Listen(object);
  }
}

void SourceWatch::Listen(IUnknown& object) {
  const Ref<IDataObject> data = Query<IDataObject>(&object);
  // An object announced twice gets no second sink, and one without IDataObject leaves the present
  // sink connected.
  if (!data || &object == watched_) return;
  if (sink_ != nullptr) sink_->Detach();
  Connection connection = 0;
  // The sink's constructor has set sink_ and watched_ by now; if the object keeps no reference,
  // the sink's destructor clears them again.
  data->DAdvise(*New<Sink>(*this, object), connection);
}

}  // namespace ole
