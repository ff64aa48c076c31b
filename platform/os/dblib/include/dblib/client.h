// The DB-Library client, as far as its handlers go. It speaks to no server: a driver raises the
// messages and errors. Everything here applies to the current task.
#pragma once

#include <cstdint>
#include <optional>

namespace dblib {

using MessageHandler = int16_t (*)(int16_t connection, int32_t number, int16_t state,
                                   int16_t severity, const char* text);
using ErrorHandler = int16_t (*)(int16_t connection, int16_t severity, int16_t number,
                                 int16_t systemError, const char* text);

/// Starts the client without handlers. False when it runs already, which changes nothing.
bool Start();

/// Ends the client and forgets its handlers. Answers 0.
int16_t End();

bool IsStarted();

/// Each does nothing while the client is not started.
void SetMessageHandler(MessageHandler handler);
void SetErrorHandler(ErrorHandler handler);

/// Each calls the handler and gives its answer; nothing when there is no handler.
std::optional<int16_t> RaiseServerMessage(int16_t connection, int32_t number, int16_t state,
                                          int16_t severity, const char* text);
std::optional<int16_t> RaiseClientError(int16_t connection, int16_t severity, int16_t number,
                                        int16_t systemError, const char* text);

}  // namespace dblib
