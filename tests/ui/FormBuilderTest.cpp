#include "FormBuilder.h"

#include <gtest/gtest.h>

#include <QTest>
#include <vector>

#include "ImageError.h"
#include "InternalError.h"
#include "UiTestSupport.h"

namespace tessaro {
namespace {

using testing::ErrorRecorder;

using Kind = TComponentKind;

// A small window: a panel holding an image and two buttons, listed out of
// their tab order, the second bound to a handler that fails.
constexpr TLayoutRow kLayout[] = {
    {.kind = Kind::Form, .name = "Form", .width = 120, .height = 60, .caption = "Small", .onClose = "Closing"},
    {.kind = Kind::Panel, .name = "Panel", .parent = "Form", .left = 0, .top = 0, .width = 120, .height = 60},
    {.kind = Kind::Button, .name = "Second", .parent = "Panel", .left = 60, .top = 30, .width = 50, .height = 22,
     .caption = "Two", .hint = "the second", .enabled = false, .tabOrder = 1, .onClick = "Fails"},
    {.kind = Kind::Image, .name = "Image", .parent = "Panel", .left = 2, .top = 2, .width = 20, .height = 10},
    {.kind = Kind::Button, .name = "First", .parent = "Panel", .left = 4, .top = 30, .width = 50, .height = 22,
     .caption = "One", .isDefault = true, .tabOrder = 0, .onClick = "Count"},
};

struct Handled {
  std::vector<TObject*> senders;
  TCloseAction closeAction = caNone;

  TEventHandlers Handlers() {
    return {.notify = {{"Count", [this](TObject* Sender) { senders.push_back(Sender); }},
                       {"Fails", [](TObject*) { ThrowStreamWriteError(); }}},
            .close = {{"Closing", [this](TObject*, TCloseAction& Action) { closeAction = Action = caNone; }}}};
  }
};

TEST(FormBuilderTest, MakesEachRowsComponentWhereItStandsAndBindsItsEventsByName) {
  Handled handled;
  TForm form;
  const TLayoutComponents made = BuildForm(form, kLayout, handled.Handlers());
  TPanel* panel = made.Find<TPanel>("Panel");
  TButton* first = made.Find<TButton>("First");
  TButton* second = made.Find<TButton>("Second");
  TImage* image = made.Find<TImage>("Image");
  EXPECT_EQ(made.Find<TForm>("Form"), &form);
  EXPECT_EQ(form.windowTitle(), "Small");
  EXPECT_EQ(form.size(), QSize(120, 60));
  EXPECT_EQ(panel->parentWidget(), &form);
  EXPECT_EQ(image->parentWidget(), panel);
  EXPECT_EQ(image->geometry(), QRect(2, 2, 20, 10));
  EXPECT_EQ(second->geometry(), QRect(60, 30, 50, 22));
  EXPECT_EQ(second->text(), "Two");
  EXPECT_EQ(second->toolTip(), "the second");
  EXPECT_FALSE(second->isEnabled());
  EXPECT_TRUE(first->isDefault());
  EXPECT_FALSE(second->isDefault());
  // Made in the tab order, whatever the order of the rows.
  EXPECT_EQ(first->nextInFocusChain(), second);

  form.show();
  QTest::mouseClick(first, Qt::LeftButton);
  EXPECT_EQ(handled.senders, std::vector<TObject*>{first});
  ErrorRecorder errors;
  second->SetEnabled(true);
  QTest::mouseClick(second, Qt::LeftButton);
  EXPECT_EQ(errors.texts, QStringList{"Stream write error."});
  EXPECT_FALSE(form.close());  // the close handler keeps the window
  EXPECT_EQ(handled.closeAction, caNone);
}

TEST(FormBuilderTest, ALayoutThatNamesWhatItDoesNotHaveIsAnInternalError) {
  const TLayoutRow form{.kind = Kind::Form, .name = "Form", .width = 10, .height = 10};
  const struct {
    const char* name;
    std::vector<TLayoutRow> layout;
    std::string message;
  } cases[] = {
      {"a parent not made before",
       {form, {.kind = Kind::Image, .name = "Image", .parent = "Panel"},
        {.kind = Kind::Panel, .name = "Panel", .parent = "Form"}},
       "the window's layout has no parent named \"Panel\""},
      {"an image as a parent",
       {form, {.kind = Kind::Image, .name = "Image", .parent = "Form"},
        {.kind = Kind::Button, .name = "Button", .parent = "Image"}},
       "the window's layout has no parent named \"Image\""},
      {"a click handler not offered",
       {form, {.kind = Kind::Button, .name = "Button", .parent = "Form", .onClick = "Missing"}},
       "the window's layout has no handler named \"Missing\""},
      {"a close handler not offered",
       {{.kind = Kind::Form, .name = "Form", .onClose = "Count"}},
       "the window's layout has no handler named \"Count\""},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.name);
    Handled handled;
    TForm made;
    try {
      BuildForm(made, row.layout, handled.Handlers());
      ADD_FAILURE() << "built";
    } catch (const InternalError& error) {
      EXPECT_EQ(error.what(), "internal error: " + row.message);
    }
  }
}

TEST(FormBuilderTest, FindingAComponentOfAnotherNameOrKindIsAnInternalError) {
  Handled handled;
  TForm form;
  const TLayoutComponents made = BuildForm(form, kLayout, handled.Handlers());
  for (const char* name : {"Panel", "Nothing"}) {
    SCOPED_TRACE(name);
    try {
      made.Find<TButton>(name);
      ADD_FAILURE() << "found";
    } catch (const InternalError& error) {
      EXPECT_EQ(error.what(),
                "internal error: the window's layout has no component named \"" + std::string(name) + "\"");
    }
  }
}

}  // namespace
}  // namespace tessaro
