#pragma once
// Tells whether each push button of a form reaches the handler of its name (its objectName and
// "Click"): the button clicked on one fresh form does what the handler, run by its name on
// another, does. Used by the screen contract over its screens and by the program's own check
// over every form of the start-up list.

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QAbstractButton>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QMetaObject>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QStringList>
#include <QTabWidget>
#include <QTextEdit>
#include <QTreeWidget>

#include "platform/Time.h"
#include "snmp/Snmpunit.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/UserDialogRecorder.h"
#include "tests/snmp_ui/HexText.h"
#include "tools/devicesim/DeviceSim.h"

// Tells whether each button of a form reaches the handler of its name, with the device and the
// user's recorder of a device dialog test.
class ButtonProbe {
public:
    ButtonProbe(const std::unique_ptr<devicesim::Agent>& agent, platform::ui::UserDialogRecorder& user)
        : agent_(agent), user_(user)
    {
    }

    // Clicks each push button of the form that `reopen` gives, and runs the handler of the
    // button's name on another: each time the form is made afresh against a fresh device, so
    // that both start alike, with the tab or page that holds the button made current on both,
    // as the operator would choose it before pressing. The click must do what the handler does
    // (the same requests, what the user is shown, the controls' states and the dialog's result),
    // and the handler must do something there (a dialog it opens must exist: see Opens and
    // OpenTableWith). A button with no handler of its name either closes the dialog (the exit
    // button, an OK) or does nothing at all (a button the form shows without an action). A
    // disabled button, one on a tab the operator cannot choose, and one its form hides, which
    // the operator cannot press, are left alone.
    //
    // With `unchecked`, a handler that does nothing there to tell its button by is no failure;
    // each button left unpressed or untold goes into `unchecked` as "Form.Button: why" instead (a
    // form of the start-up list, opened without a case of its own, may offer a handler nothing
    // to act on).
    void EachButtonReachesTheHandlerOfItsName(const std::function<QWidget&()>& reopen,
                                              QStringList* unchecked = nullptr)
    {
        QStringList names;
        for (const QPushButton* button : reopen().findChildren<QPushButton*>())
            if (!button->objectName().isEmpty())
                names << button->objectName();
        ASSERT_FALSE(names.isEmpty()) << "no named button";
        // The device's clock stands still (a program sleep still moves it), so that the click
        // and the handler read the same up time however slowly each runs.
        std::optional<platform::TestClock> stillClock;
        if (!platform::TestClockActive())
            stillClock.emplace();
        for (const QString& name : names) {
            SCOPED_TRACE(name.toStdString());
            const QByteArray slot = (name + "Click").toLatin1();
            QWidget* form = &Fresh(reopen, name);
            const QPushButton* pressed = form->findChild<QPushButton*>(name);
            const char* left = !pressed->isEnabled()            ? "disabled"
                               : !PageShown(*pressed, *form)    ? "on a tab the operator cannot choose"
                               : !pressed->isVisibleTo(form)    ? "hidden by its form"
                                                                : nullptr;
            if (left != nullptr) {
                if (unchecked != nullptr)
                    *unchecked << form->objectName() + "." + name + ": " + left;
                continue;
            }
            const std::vector<std::string> untouched = Effects(*form);
            if (form->metaObject()->indexOfSlot(slot + "()") < 0) {
                form->findChild<QPushButton*>(name)->click();
                auto* dialog = qobject_cast<QDialog*>(form);
                const bool closed =
                    dialog != nullptr && (dialog->result() == QDialog::Rejected || dialog->result() == QDialog::Accepted);
                if (!closed) {
                    EXPECT_EQ(Effects(*form), untouched)
                        << name.toStdString() << " has no handler " << slot.toStdString()
                        << ", closes nothing and still does something";
                }
                continue;
            }
            platform::ui::RunHandler([&] { QMetaObject::invokeMethod(form, slot.constData(), Qt::DirectConnection); });
            const std::vector<std::string> handled = Effects(*form);
            if (unchecked != nullptr && handled == untouched) {
                *unchecked << form->objectName() + "." + name + ": its handler does nothing here";
                continue;
            }
            EXPECT_NE(handled, untouched) << slot.toStdString() << " does nothing here to tell its button by";

            form = &Fresh(reopen, name);
            form->findChild<QPushButton*>(name)->click();
            std::vector<std::string> clicked = Effects(*form);
            std::vector<std::string> expected = handled;
            // A button may also close its dialog after its handler (a modal result): the result
            // then differs from the handler's own.
            auto* dialog = qobject_cast<QDialog*>(form);
            if (dialog != nullptr && (dialog->result() == QDialog::Accepted || dialog->result() == QDialog::Rejected)) {
                clicked.pop_back();
                expected.pop_back();
            }
            EXPECT_EQ(clicked, expected) << name.toStdString() << " does not reach " << slot.toStdString();
        }
    }

private:

    // The form made afresh with the tab or page of its button `name` current, its result set
    // apart from both of a dialog's, the log and the user's records cleared (a page's own
    // reading when it is chosen included).
    QWidget& Fresh(const std::function<QWidget&()>& reopen, const QString& name)
    {
        QWidget& form = reopen();
        if (auto* button = form.findChild<QPushButton*>(name))
            ShowPageOf(*button, form);
        if (auto* dialog = qobject_cast<QDialog*>(&form))
            dialog->setResult(-1);
        agent_->ClearLog();
        user_.Clear();
        return form;
    }

    // Makes current every tab and page between `control` and `form`: a tab of a tab control
    // as its tab bar would (not one the operator cannot choose), a page of a stacked control
    // as the form's own way to it would.
    static void ShowPageOf(QWidget& control, QWidget& form)
    {
        for (QWidget* page = &control; page != &form && page != nullptr; page = page->parentWidget()) {
            auto* stack = qobject_cast<QStackedWidget*>(page->parentWidget());
            if (stack == nullptr || stack->indexOf(page) < 0)
                continue;
            if (auto* tabs = qobject_cast<QTabWidget*>(stack->parentWidget())) {
                const int tab = tabs->indexOf(page);
                if (tab >= 0 && tabs->isTabEnabled(tab) && tabs->isTabVisible(tab))
                    tabs->setCurrentIndex(tab);
                continue;
            }
            stack->setCurrentWidget(page);
        }
    }

    // Whether every page that holds `control` is the current one of its tab or stacked control.
    static bool PageShown(const QWidget& control, const QWidget& form)
    {
        for (const QWidget* page = &control; page != &form && page != nullptr; page = page->parentWidget())
            if (auto* stack = qobject_cast<const QStackedWidget*>(page->parentWidget()))
                if (stack->indexOf(const_cast<QWidget*>(page)) >= 0 && stack->currentWidget() != page)
                    return false;
        return true;
    }

    // What the form and the device show now: each request the device received (its type and
    // bindings), each thing the user was shown, each named control's state, the dialog's result.
    std::vector<std::string> Effects(const QWidget& form) const
    {
        std::vector<std::string> effects;
        for (const auto& request : agent_->Log()) {
            std::string text = "request " + std::to_string(request.pduType);
            for (const auto& binding : request.bindings)
                text += " " + OidToText(binding.name) + "=" + std::to_string(binding.value.type) + ":" +
                        std::to_string(binding.value.number) + ":" + HexText(binding.value.bytes);
            effects.push_back(text);
        }
        for (const auto& record : user_.Records())
            effects.push_back("user " + std::to_string(static_cast<int>(record.kind)) + " " +
                              record.message.text.toStdString() + record.file.title.toStdString() +
                              record.dialogName.toStdString());
        for (const QWidget* control : form.findChildren<QWidget*>()) {
            if (control->objectName().isEmpty())
                continue;
            std::string state = control->objectName().toStdString() + (control->isEnabled() ? "" : " disabled") +
                                (control->isHidden() ? " hidden" : "") + " ";
            if (auto* edit = qobject_cast<const QLineEdit*>(control))
                state += edit->text().toStdString();
            else if (auto* combo = qobject_cast<const QComboBox*>(control))
                state += std::to_string(combo->count()) + "/" + std::to_string(combo->currentIndex());
            else if (auto* button = qobject_cast<const QAbstractButton*>(control))
                state += button->isChecked() ? "checked" : "";
            else if (auto* plain = qobject_cast<const QPlainTextEdit*>(control))
                state += plain->toPlainText().toStdString();
            else if (auto* rich = qobject_cast<const QTextEdit*>(control))
                state += rich->toPlainText().toStdString();
            else if (auto* list = qobject_cast<const QListWidget*>(control))
                state += std::to_string(list->count()) + "/" + std::to_string(list->currentRow());
            else if (auto* tree = qobject_cast<const QTreeWidget*>(control)) {
                for (int i = 0; i < tree->topLevelItemCount(); ++i)
                    for (int c = 0; c < tree->columnCount(); ++c)
                        state += tree->topLevelItem(i)->text(c).toStdString() + "|";
                state += tree->currentItem() != nullptr ? " current " + std::to_string(tree->indexOfTopLevelItem(tree->currentItem())) : "";
            }
            effects.push_back(state);
        }
        if (auto* dialog = qobject_cast<const QDialog*>(&form))
            effects.push_back("result " + std::to_string(dialog->result()));
        return effects;
    }

    const std::unique_ptr<devicesim::Agent>& agent_;
    platform::ui::UserDialogRecorder& user_;
};

