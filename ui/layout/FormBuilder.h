#pragma once

#include <functional>
#include <map>
#include <span>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "TButton.h"
#include "TForm.h"
#include "TImage.h"
#include "TLayoutRow.h"
#include "TOpenPictureDialog.h"
#include "TPanel.h"
#include "TSavePictureDialog.h"

namespace tessaro {

// The handlers a form offers its layout, by name.
struct TEventHandlers {
  std::map<std::string, std::function<void(TObject* Sender)>> notify;
  std::map<std::string, std::function<void(TObject* Sender, TCloseAction& Action)>> close;
};

// The components a layout made, found by name.
class TLayoutComponents {
 public:
  using Component = std::variant<TForm*, TPanel*, TImage*, TButton*, TOpenPictureDialog*, TSavePictureDialog*>;

  void Add(std::string name, Component component) { made_.emplace_back(std::move(name), component); }

  // The component of that name and kind; InternalError when the layout has
  // none.
  template <class Kind>
  Kind* Find(const std::string& name) const {
    if (Kind* found = Lookup<Kind>(name)) return found;
    ThrowNoComponent(name);
  }

  // The component of that name and kind, or nullptr.
  template <class Kind>
  Kind* Lookup(const std::string& name) const {
    for (const auto& [madeName, component] : made_)
      if (madeName == name)
        if (Kind* const* found = std::get_if<Kind*>(&component)) return *found;
    return nullptr;
  }

 private:
  [[noreturn]] static void ThrowNoComponent(const std::string& name);

  std::vector<std::pair<std::string, Component>> made_;
};

// Creates the components of `layout` on `form`, each owned by the control it
// stands in (the dialogs by the form), and binds their events to the
// handlers named. Controls are created in their tab order, which is the
// order the Tab key follows on every platform. A row that names a parent,
// a handler or a kind the layout does not have is the program's fault:
// InternalError.
TLayoutComponents BuildForm(TForm& form, std::span<const TLayoutRow> layout, const TEventHandlers& handlers);

}  // namespace tessaro
