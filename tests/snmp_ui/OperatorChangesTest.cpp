// What the operator set in a form's controls since a mark, for each kind of control the forms
// watch: a change outside the handler that made the mark is the operator's, even one taken back
// before the write (a choice made and undone); the marking handler's own changes are not, unless
// they leave the control showing another value than at the mark.

#include <gtest/gtest.h>

#include <functional>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QWidget>

#include "platform/ui/HandlerGuard.h"
#include "snmp/ui/OperatorChanges.h"
#include "tests/snmp_ui/DeviceDialogTest.h"

namespace {

struct Kind {
    const char* name;
    std::function<QWidget*(QWidget& form)> make;
    std::function<void(QWidget& control)> changeAndTakeBack;
    std::function<void(QWidget& control)> change;  // none when the control's value has no state text
};

template <typename Control>
Control& As(QWidget& control)
{
    return *qobject_cast<Control*>(&control);
}

const Kind Kinds[] = {
    {"line edit", [](QWidget& form) -> QWidget* { return new QLineEdit(&form); },
     [](QWidget& c) {
         As<QLineEdit>(c).setText("7");
         As<QLineEdit>(c).setText("");
     },
     [](QWidget& c) { As<QLineEdit>(c).setText("7"); }},
    {"memo", [](QWidget& form) -> QWidget* { return new QPlainTextEdit(&form); },
     [](QWidget& c) {
         As<QPlainTextEdit>(c).setPlainText("7");
         As<QPlainTextEdit>(c).setPlainText("");
     },
     [](QWidget& c) { As<QPlainTextEdit>(c).setPlainText("7"); }},
    {"list",
     [](QWidget& form) -> QWidget* {
         auto* combo = new QComboBox(&form);
         combo->addItems({"enable", "disable"});
         return combo;
     },
     [](QWidget& c) {
         As<QComboBox>(c).setCurrentIndex(1);
         As<QComboBox>(c).setCurrentIndex(0);
     },
     [](QWidget& c) { As<QComboBox>(c).setCurrentIndex(1); }},
    {"check box", [](QWidget& form) -> QWidget* { return new QCheckBox(&form); },
     [](QWidget& c) {
         As<QCheckBox>(c).setChecked(true);
         As<QCheckBox>(c).setChecked(false);
     },
     [](QWidget& c) { As<QCheckBox>(c).setChecked(true); }},
    // A spin box counts by the end of an edit alone.
    {"spin box", [](QWidget& form) -> QWidget* { return new QSpinBox(&form); },
     [](QWidget& c) {
         As<QSpinBox>(c).setValue(5);
         As<QSpinBox>(c).setValue(0);
         emit As<QSpinBox>(c).editingFinished();
     },
     nullptr},
};

class OperatorChangesTest : public DeviceDialogTest {};

TEST_F(OperatorChangesTest, AChangeOutsideTheMarkingHandlerIsTheOperatorsEvenTakenBack)
{
    for (const Kind& kind : Kinds) {
        SCOPED_TRACE(kind.name);
        QWidget form;
        QWidget& control = *kind.make(form);
        screen::OperatorChanges changes;
        size_t value = 0;
        // The handler that marks it changes it and takes that back: nothing set.
        platform::ui::RunHandler([&] {
            value = changes.Watch({&control});
            kind.changeAndTakeBack(control);
        });
        EXPECT_FALSE(changes.SetSince(value));
        // The operator's change, taken back, is still theirs.
        kind.changeAndTakeBack(control);
        EXPECT_TRUE(changes.SetSince(value));

        if (!kind.change)
            continue;
        // A change the marking handler leaves shows another value than the mark.
        platform::ui::RunHandler([&] {
            changes.Mark(value);
            kind.change(control);
        });
        EXPECT_TRUE(changes.SetSince(value));
    }
}

}  // namespace
