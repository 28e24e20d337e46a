#pragma once
// The road of a hand-built form's reads and writes: which read fills which controls, and
// whether each control shows a device value. A control shows one when the last read of it since
// the dialog was shown filled it, or when the operator set it since that read failed (or since
// the showing, for a read not made). A write that would send a control showing neither (the
// form's own first item, a blank, another row's values) sends nothing and ends with the
// failed read's message:
//
//   const screen::FilledBy Reads[] = {
//       {.read = "status", .controls = {"StatusComboBox"}, .failure = "Get status failed!"},
//   };
//   screen::ReadFills fills_{*this, Reads};
//
//   FormShow: reset the controls, then  fills_.Showing();
//   a read:   if (read.Run()) { show...; fills_.Filled("status"); } else fills_.Failed("status");
//   a write:  fills_.StandOn({"StatusComboBox"});  before the first SET
//
// A read never made (the handler ended at an earlier read's failure) ends the write with the
// last failure said since the showing, else with the read's own failure text.
//
// A change of a watched control in a later handler counts as the operator's unless a read marks
// it after its last change: a handler that sets a control marks it (Filled or Failed) after.
//
// A write with nothing to send that still acts (a line taken down and up) stands on every
// control it would send: "nothing changed" after a failed read would be a guess.

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <span>
#include <vector>

#include <QString>

#include "snmp/ui/OperatorChanges.h"

class QLineEdit;
class QWidget;

namespace screen {

struct FilledBy {
    const char* read = nullptr;             // the read's name in the handlers
    std::vector<const char*> controls;      // the controls it fills (objectNames)
    QString failure;                        // what the form says when it fails
    // Controls that show the same value beside a filled one (the other button of a radio pair),
    // so that the operator's choice of them sets it.
    std::vector<const char*> partners = {};
};

class ReadFills {
public:
    // The controls are looked up here, or, for a member made before its controls, at the first
    // call below.
    ReadFills(QWidget& form, std::span<const FilledBy> reads);

    // The dialog is shown: no control shows a device value yet. Called after the showing's own
    // resets of the controls, before its reads.
    void Showing();
    // The read named `read` filled its controls.
    void Filled(const char* read);
    // The read named `read` failed (or, for a read that depends on an earlier one, was not
    // made); `failure` is what a write of its controls ends with, its own failure text when
    // empty.
    void Failed(const char* read, const QString& failure = {});
    // Whether `control` shows a device value or the operator's own.
    bool Shows(const char* control) const;
    // Before a write that sends `controls`: throws platform::HandlerStop with the failure of the
    // first that shows neither a device value nor the operator's own.
    void StandOn(std::initializer_list<const char*> controls) const;
    void StandOn(std::span<const char* const> controls) const;
    // The edit's text as a number, with the class library's StrToInt: a text that does not
    // convert raises its conversion error, but one that a failed read left in a filled control
    // (no device value, nor the operator's own) ends the handler with that read's failure.
    int32_t Number(const QLineEdit& edit) const;

private:
    struct Control {
        const char* name;
        size_t read;
        size_t watched;
        bool filled = false;
    };
    void Bind() const;
    size_t ReadOf(const char* read) const;
    const Control& ControlOf(const char* name) const;
    const Control* Find(const char* name) const;
    void Unfill(size_t read);

    QWidget& form_;
    std::span<const FilledBy> reads_;
    std::unique_ptr<OperatorChanges> changes_;
    mutable std::vector<Control> controls_;
    std::vector<QString> failures_;  // per read: what its last failure said ("" while none)
    QString lastFailure_;            // the last failure said since the showing
};

}  // namespace screen
