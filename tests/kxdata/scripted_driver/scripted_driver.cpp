#include "tests/kxdata/scripted_driver/scripted_driver.h"

#include <ostream>
#include <stdexcept>
#include <utility>

#include "driver_kit/blocks.h"
#include "kernel/ascii.h"

namespace support {
namespace {

ScriptedDriver* current = nullptr;

kernel::Library LoadDriver(const char* dbms) {
  char file[kDbiLibraryNameSize];
  DBI_LIBRARYNAME(0, file, dbms);
  kernel::Library driver(file);
  if (!driver) throw std::runtime_error(std::string("cannot load ") + file);
  return driver;
}

bool CarriesStatement(DbiRequest request) {
  return request == DbiRequest::CheckStatement || request == DbiRequest::Prepare ||
         request == DbiRequest::PrepareImmediate || request == DbiRequest::PrepareBound;
}

}  // namespace

ScriptedDriver::ScriptedDriver() : module_(LoadDriver(kDbms)) {
  current = this;
  module_.Find<void(DbiDriverEntry)>("ForwardRequestsTo")(Entry);
}

ScriptedDriver::~ScriptedDriver() {
  scripts_.clear();
  DBI_DISCONNECT(connection_);
  module_.Find<void(DbiDriverEntry)>("ForwardRequestsTo")(nullptr);
}

DbiContext* ScriptedDriver::Connection() {
  if (!connection_) {
    connection_ = DBI_LOGIN(storage_.Manager(), kDbms, nullptr, nullptr, nullptr, nullptr);
    DBI_CONNECT(connection_, "database", "me", nullptr, nullptr);
    requests_.clear();
  }
  return connection_;
}

void ScriptedDriver::Answer(DbiRequest request, intptr_t number) {
  On(request, [number](DbiContext& context) { context.result.number = number; });
}

void ScriptedDriver::AnswerText(DbiRequest request, std::string text) {
  On(request,
     [text = std::move(text)](DbiContext& context) { context.result.text = text.c_str(); });
}

void ScriptedDriver::Fail(DbiRequest request, int32_t code, std::string message) {
  On(request, [code, message = std::move(message)](DbiContext& context) {
    kxdata::SetError(context, code, message);
  });
}

void ScriptedDriver::StandBefore(const char* dbms) { behind_ = LoadDriver(dbms); }

void ScriptedDriver::PassOn(DbiContext& context) const {
  if (behind_) behind_.Find<intptr_t(DbiContext*)>(uint16_t{kDbiDriverOrdinal})(&context);
}

std::vector<DbiRequest> ScriptedDriver::TakeRequests() { return std::exchange(requests_, {}); }

std::vector<std::string> ScriptedDriver::TakeStatements() { return std::exchange(statements_, {}); }

intptr_t ScriptedDriver::Entry(DbiContext* context) {
  current->requests_.push_back(context->request);
  if (CarriesStatement(context->request)) {
    current->statements_.emplace_back(kernel::View(context->parameter1.text));
  }
  kxdata::ClearError(*context);
  context->result = {};
  const auto script = current->scripts_.find(context->request);
  if (script == current->scripts_.end()) {
    current->PassOn(*context);
  } else {
    script->second(*context);
  }
  return context->errorCode;
}

}  // namespace support

std::ostream& operator<<(std::ostream& out, DbiRequest request) {
  switch (request) {
#define DBI_REQUEST(name, code) \
  case DbiRequest::name:        \
    return out << #name;
#include "kxdata/request_list.inc"
#undef DBI_REQUEST
  }
  return out << static_cast<int>(request);
}
