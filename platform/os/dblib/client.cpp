#include "dblib/client.h"

#include <map>

#include "kernel/task.h"

namespace dblib {
namespace {

struct Client {
  MessageHandler messageHandler = nullptr;
  ErrorHandler errorHandler = nullptr;
};

std::map<HTASK, Client> clients;

Client* CurrentClient() {
  const auto found = clients.find(kernel::GetCurrentTask());
  return found == clients.end() ? nullptr : &found->second;
}

}  // namespace

bool Start() { return clients.try_emplace(kernel::GetCurrentTask()).second; }

int16_t End() {
  clients.erase(kernel::GetCurrentTask());
  return 0;
}

bool IsStarted() { return CurrentClient() != nullptr; }

void SetMessageHandler(MessageHandler handler) {
  if (Client* client = CurrentClient()) client->messageHandler = handler;
}

void SetErrorHandler(ErrorHandler handler) {
  if (Client* client = CurrentClient()) client->errorHandler = handler;
}

std::optional<int16_t> RaiseServerMessage(int16_t connection, int32_t number, int16_t state,
                                          int16_t severity, const char* text) {
  const Client* client = CurrentClient();
  if (!client || !client->messageHandler) return std::nullopt;
  return client->messageHandler(connection, number, state, severity, text);
}

std::optional<int16_t> RaiseClientError(int16_t connection, int16_t severity, int16_t number,
                                        int16_t systemError, const char* text) {
  const Client* client = CurrentClient();
  if (!client || !client->errorHandler) return std::nullopt;
  return client->errorHandler(connection, severity, number, systemError, text);
}

}  // namespace dblib
