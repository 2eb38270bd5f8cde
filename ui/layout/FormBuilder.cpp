/*
 * Turns a table of layout rows into live components. BuildForm sorts the rows, has one Builder
 * make each in turn, and hands over the name registry the Builder filled. A control finds its
 * parent in that same registry, so the parent's row must be made first. A parent or handler name
 * that is not found ends the build with InternalError.
 */
#include "FormBuilder.h"

#include <algorithm>

#include "InternalError.h"
#include "WindowMessages.h"

namespace tessaro {
namespace {

// The rows in the order their components are made: the tab stops after
// everything else, in their tab order; the rest, parents before their
// children, as the layout lists them.
std::vector<const TLayoutRow*> CreationOrder(std::span<const TLayoutRow> layout) {
  // The pointers refer into the caller's rows, which must outlive this list.
  std::vector<const TLayoutRow*> rows;
  for (const TLayoutRow& row : layout) rows.push_back(&row);
  // Rows with tabOrder -1 sort to the front, and stability keeps equal ones as listed: orders 1,
  // -1, 0, -1 become -1, -1, 0, 1. An unstable sort could put a child ahead of its panel, and
  // Parent would throw.
  std::stable_sort(rows.begin(), rows.end(),
                   [](const TLayoutRow* a, const TLayoutRow* b) { return a->tabOrder < b->tabOrder; });
  return rows;
}

class Builder {
 public:
  Builder(TForm& form, const TEventHandlers& handlers) : form_(form), handlers_(handlers) {}

  void Make(const TLayoutRow& row) {
    switch (row.kind) {
      case TComponentKind::Form:
        MakeForm(row);
        return;
      case TComponentKind::Panel:
        made_.Add(row.name, Placed(new TPanel(Parent(row)), row));
        return;
      case TComponentKind::Image:
        made_.Add(row.name, Placed(new TImage(Parent(row)), row));
        return;
      case TComponentKind::Button:
        made_.Add(row.name, MakeButton(row));
        return;
      case TComponentKind::OpenPictureDialog:
        made_.Add(row.name, Configured(new TOpenPictureDialog(&form_), row));
        return;
      case TComponentKind::SavePictureDialog:
        made_.Add(row.name, Configured(new TSavePictureDialog(&form_), row));
        return;
    }
    // Reached only by a value outside the enumerators, since each case above returns.
    throw InternalError(messages::LayoutHasNo("kind of component", row.name));
  }

  // Callable only on an rvalue because it empties the registry; the Builder is spent afterwards.
  TLayoutComponents Made() && { return std::move(made_); }

 private:
  void MakeForm(const TLayoutRow& row) {
    form_.SetName(row.name);
    form_.SetCaption(row.caption);
    form_.SetClientSize(row.width, row.height);
    // An empty name leaves the event unbound; any other must be among the offered handlers.
    if (*row.onClose != '\0') form_.OnClose = Handler(handlers_.close, row.onClose);
    // Registered like the rest, so that later rows can name the form as their parent.
    made_.Add(row.name, &form_);
  }

  TButton* MakeButton(const TLayoutRow& row) {
    TButton* button = Placed(new TButton(Parent(row)), row);
    button->SetCaption(row.caption);
    button->SetHint(row.hint);
    button->SetEnabled(row.enabled);
    if (row.isDefault) button->SetDefault(true);
    if (*row.onClick != '\0') button->OnClick = Handler(handlers_.notify, row.onClick);
    return button;
  }

  template <class Control>
  static Control* Placed(Control* control, const TLayoutRow& row) {
    control->SetName(row.name);
    control->SetBounds(row.left, row.top, row.width, row.height);
    return control;
  }

  template <class Dialog>
  static Dialog* Configured(Dialog* dialog, const TLayoutRow& row) {
    dialog->Title = row.title;
    dialog->Filter = row.filter;
    dialog->DefaultExt = row.defaultExt;
    dialog->Options = row.options;
    return dialog;
  }

  // The form or panel a control stands in, made by an earlier row.
  TWinControl* Parent(const TLayoutRow& row) const {
    const std::string name = row.parent;
    // Lookup matches name and kind together, so a row that names a button as its parent fails just
    // as an unknown name does.
    if (TPanel* panel = made_.Lookup<TPanel>(name)) return panel;
    if (TForm* form = made_.Lookup<TForm>(name)) return form;
    throw InternalError(messages::LayoutHasNo("parent", name));
  }

  template <class Event>
  static Event Handler(const std::map<std::string, Event>& offered, const std::string& name) {
    const auto found = offered.find(name);
    if (found == offered.end()) throw InternalError(messages::LayoutHasNo("handler", name));
    // The caller gets a copy of the function, so the component does not rely on the map after the
    // build.
    return found->second;
  }

  TForm& form_;
  const TEventHandlers& handlers_;
  TLayoutComponents made_;
};

}  // namespace

void TLayoutComponents::ThrowNoComponent(const std::string& name) {
  throw InternalError(messages::LayoutHasNo("component", name));
}

TLayoutComponents BuildForm(TForm& form, std::span<const TLayoutRow> layout, const TEventHandlers& handlers) {
  Builder builder(form, handlers);
  for (const TLayoutRow* row : CreationOrder(layout)) builder.Make(*row);
  return std::move(builder).Made();
}

}  // namespace tessaro
