#pragma once

#include <QAbstractButton>
#include <QMetaObject>
#include <QObject>
#include <functional>

namespace tessaro {

// Runs one event handler to its end. Whatever it throws stops here and goes
// to the application's central error handler; nothing unwinds into Qt's
// event dispatch, which supports exceptions only for cleaning up before the
// program exits.
void RunHandler(const std::function<void()>& handler);

// Binds a button's click to `handler`, run through RunHandler; the binding
// ends when `context` goes.
QMetaObject::Connection BindClick(QAbstractButton* button, QObject* context, std::function<void()> handler);

}  // namespace tessaro
