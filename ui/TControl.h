#pragma once

#include <QObject>
#include <QString>
#include <QWidget>
#include <string>

// The object an event comes from, as its handler is told.
using TObject = QObject;
// A control that holds others: the form or a panel.
using TWinControl = QWidget;

// What every control of a window shares, over the Qt widget it is: a name
// and a place in its parent, in the layout's pixels, which Qt maps onto the
// display's.
template <class Widget>
class TControl : public Widget {
 public:
  explicit TControl(TWinControl* parent) : Widget(parent) {}

  void SetName(const std::string& name) { this->setObjectName(QString::fromStdString(name)); }
  void SetBounds(int left, int top, int width, int height) { this->setGeometry(left, top, width, height); }
};
