#pragma once

#include <functional>

namespace tessaro {

// Runs one event handler to its end. Whatever it throws stops here and goes
// to the application's central error handler; nothing unwinds into the
// system's message dispatch, which cannot carry C++ exceptions.
void RunHandler(const std::function<void()>& handler);

}  // namespace tessaro
