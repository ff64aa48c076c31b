#include "platform/os/ole/storage/compound_format.h"

#include <gsf/gsf.h>
#include <pthread.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <functional>
#include <memory>

#include "kernel/guarded.h"
#include "kernel/scope.h"

namespace ole {
namespace {

/// Bounds the recursion over a tree. What is deeper is neither read nor written.
constexpr int kMaxDepth = 500;

struct Unreference {
  void operator()(void* object) const { g_object_unref(object); }
};

template <typename T>
using GsfPtr = std::unique_ptr<T, Unreference>;

/// libgsf reports most damage only to its log, and carries on without the damaged members. This
/// takes the log's place for a scope.
class Complaints {
 public:
  Complaints() {
    constexpr auto kLevels = GLogLevelFlags(G_LOG_LEVEL_CRITICAL | G_LOG_LEVEL_WARNING);
    for (size_t i = 0; i < kDomains.size(); ++i) {
      handlers_[i] = g_log_set_handler(kDomains[i], kLevels, Note, this);
    }
  }
  Complaints(const Complaints&) = delete;
  Complaints& operator=(const Complaints&) = delete;
  ~Complaints() {
    for (size_t i = 0; i < kDomains.size(); ++i) g_log_remove_handler(kDomains[i], handlers_[i]);
  }

  bool Any() const { return any_; }

 private:
  static constexpr std::array kDomains = {"libgsf", "libgsf:msole", ""};

  /// The beginnings of the remarks on habits of other writers that lose nothing. The last is about
  /// the mark that ends a chain of sectors; a chain that is too short fails when it is read.
  static constexpr std::string_view kHarmless[] = {
      "There are not supposed to be any blocks", "Root directory is not marked",
      "This OLE2 file is invalid.\nThe Block Allocation Table"};

  static void Note(const char*, GLogLevelFlags, const char* message, void* self) {
    const auto begins = [&](std::string_view text) {
      return kernel::View(message).starts_with(text);
    };
    if (std::ranges::none_of(kHarmless, begins)) static_cast<Complaints*>(self)->any_ = true;
  }

  std::array<guint, kDomains.size()> handlers_{};
  bool any_ = false;
};

class Parser {
 public:
  explicit Parser(size_t fileSize) : unclaimed_(fileSize) {}

  NodePtr ReadStorage(GsfInfile* storage, int depth) {
    if (depth > kMaxDepth) return nullptr;
    NodePtr node = Node::Make(ElementType::Storage);
    gsf_infile_msole_get_class_id(GSF_INFILE_MSOLE(storage), node->classId.bytes.data());
    const int count = gsf_infile_num_children(storage);
    for (int i = 0; i < count; ++i) {
      const GsfPtr<GsfInput> child(gsf_infile_child_by_index(storage, i));
      if (!child) return nullptr;
      const bool isStorage = gsf_infile_num_children(GSF_INFILE(child.get())) >= 0;
      const NodePtr member =
          isStorage ? ReadStorage(GSF_INFILE(child.get()), depth + 1) : ReadStream(child.get());
      const std::string_view name = kernel::View(gsf_input_name(child.get()));
      if (!member || !node->members.emplace(name, member).second) return nullptr;
    }
    return node;
  }

 private:
  NodePtr ReadStream(GsfInput* stream) {
    // Streams that claim each other's sectors could make a small file fill the memory.
    const auto size = static_cast<size_t>(gsf_input_size(stream));
    if (size > unclaimed_) return nullptr;
    unclaimed_ -= size;

    NodePtr node = Node::Make(ElementType::Stream);
    node->WritableBytes(size).resize(size);
    auto* buffer = reinterpret_cast<guint8*>(node->bytes->data());
    return size == 0 || gsf_input_read(stream, size, buffer) ? node : nullptr;
  }

  size_t unclaimed_;
};

/// Writes the node into its output and closes that.
bool WriteNode(const Node& node, GsfOutput* output, int depth) {
  bool written = depth <= kMaxDepth || node.type == ElementType::Stream;
  if (node.type == ElementType::Stream) {
    written = gsf_output_write(output, node.bytes->size(),
                               reinterpret_cast<const guint8*>(node.bytes->data()));
  } else {
    gsf_outfile_msole_set_class_id(GSF_OUTFILE_MSOLE(output), node.classId.bytes.data());
  }
  for (const auto& [name, member] : node.members) {
    if (!written) break;
    const GsfPtr<GsfOutput> child(gsf_outfile_new_child(GSF_OUTFILE(output), name.c_str(),
                                                        member->type == ElementType::Storage));
    written = child && WriteNode(*member, child.get(), depth + 1);
  }
  return gsf_output_close(output) && written;
}

/// Runs `work` to its end on a stack of that size, or not at all when there is no room for one.
void RunOnStack(size_t size, std::function<void()> work) {
  const auto run = [](void* function) -> void* {
    kernel::Guarded(*static_cast<std::function<void()>*>(function));
    return nullptr;
  };
  pthread_attr_t attributes;
  pthread_attr_init(&attributes);
  pthread_attr_setstacksize(&attributes, size);
  pthread_t thread{};
  if (pthread_create(&thread, &attributes, run, &work) == 0) pthread_join(thread, nullptr);
  pthread_attr_destroy(&attributes);
}

NodePtr ReadRoot(GsfInput* input) {
  // libgsf recurses once for each entry of the directory, of which a file may be full.
  constexpr size_t kBaseStack = 1 << 20;
  constexpr size_t kStackPerFileByte = 3;
  const auto fileSize = static_cast<size_t>(gsf_input_size(input));
  const Complaints complaints;
  NodePtr root;
  RunOnStack(kBaseStack + kStackPerFileByte * fileSize, [&] {
    const GsfPtr<GsfInfile> file(gsf_infile_msole_new(input, nullptr));
    if (file && gsf_infile_num_children(file.get()) >= 0) {
      root = Parser(fileSize).ReadStorage(file.get(), 0);
    }
  });
  return complaints.Any() ? nullptr : root;
}

bool WriteRoot(const Node& root, GsfOutput* output) {
  const Complaints silenced;
  const GsfPtr<GsfOutfile> file(gsf_outfile_msole_new(output));
  return file && WriteNode(root, GSF_OUTPUT(file.get()), 0) && !gsf_output_error(output);
}

/// A stream that writes through the file, which so keeps the system's reason for a failed write.
FILE* OpenStreamOn(kernel::ReplacementFile& file) {
  // The C library takes the count as bytes written, so a failure is 0, never negative, with errno
  // saying why: a negative count would move its buffer's end beyond the buffer.
  const auto write = [](void* cookie, const char* bytes, size_t size) -> ssize_t {
    auto& target = *static_cast<kernel::ReplacementFile*>(cookie);
    if (target.Write({bytes, size})) return static_cast<ssize_t>(size);
    errno = target.Error();
    return 0;
  };
  const auto seek = [](void* cookie, off64_t* offset, int whence) {
    const off64_t at =
        lseek64(static_cast<kernel::ReplacementFile*>(cookie)->Descriptor(), *offset, whence);
    if (at < 0) return -1;
    *offset = at;
    return 0;
  };
  return file.Ok() ? fopencookie(&file, "wb", {.write = write, .seek = seek}) : nullptr;
}

}  // namespace

NodePtr ReadCompoundFile(const std::filesystem::path& path) {
  const GsfPtr<GsfInput> file(gsf_input_stdio_new(path.c_str(), nullptr));
  if (!file) return nullptr;
  // Each member reads through a duplicate of the input, which for the file itself opens it anew.
  return ReadRoot(GsfPtr<GsfInput>(gsf_input_proxy_new(file.get())).get());
}

NodePtr ParseCompoundImage(std::string_view image) {
  const GsfPtr<GsfInput> input(gsf_input_memory_new(reinterpret_cast<const guint8*>(image.data()),
                                                    static_cast<gsf_off_t>(image.size()),
                                                    /*needs_free=*/FALSE));
  return ReadRoot(input.get());
}

bool WriteCompoundFile(const Node& root, kernel::ReplacementFile& file) {
  FILE* stream = OpenStreamOn(file);
  if (stream == nullptr) return false;
  const kernel::ScopeExit closer([&] { std::fclose(stream); });
  const GsfPtr<GsfOutput> output(
      gsf_output_stdio_new_FILE(file.TemporaryPath().c_str(), stream, /*keep_open=*/TRUE));
  return WriteRoot(root, output.get()) && std::fflush(stream) == 0 && std::ferror(stream) == 0;
}

HRESULT WriteCompoundImage(const Node& root, ILockBytes& bytes) {
  const GsfPtr<GsfOutput> memory(gsf_output_memory_new());
  if (!WriteRoot(root, memory.get())) return STG_E_WRITEFAULT;
  const guint8* image = gsf_output_memory_get_bytes(GSF_OUTPUT_MEMORY(memory.get()));
  return bytes.WriteAll(
      {reinterpret_cast<const char*>(image), static_cast<size_t>(gsf_output_size(memory.get()))});
}

}  // namespace ole
