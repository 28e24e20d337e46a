/*
 * Records, for each named read of a form, which controls it filled and what its last failure said,
 * and decides whether a control may be sent. Table names are bound to the form's controls in the
 * constructor or lazily on first use, and each control gets an OperatorChanges watch. Showing and
 * Failed unfill a read's controls and mark their watches, while Filled sets them filled. StandOn
 * and Number throw HandlerStop for a control that is neither filled nor set by the operator since
 * its mark.
 */
#include "snmp/ui/ReadFills.h"

#include <cstring>
#include <stdexcept>
#include <string>

#include <QLineEdit>
#include <QWidget>

#include "platform/ClassLibrary.h"
#include "platform/HandlerScope.h"
#include "snmp/ui/ScalarScreen.h"

namespace screen {

namespace {

QWidget& Named(QWidget& form, const char* name)
{
    auto* control = form.findChild<QWidget*>(QString::fromLatin1(name));
    // A table naming a control the form lacks is a programming error: fail at creation.
    if (control == nullptr)
        throw std::logic_error(std::string("no control named ") + name);
    return *control;
}

}  // namespace

ReadFills::ReadFills(QWidget& form, std::span<const FilledBy> reads)
    : form_(form), reads_(reads), changes_(std::make_unique<OperatorChanges>()), failures_(reads.size())
{
    // Watched from now when the controls exist, so that the operator's choices before the first
    // read count; a member made before its controls watches them from its first use.
    for (const FilledBy& read : reads_)
        for (const char* name : read.controls)
            if (form_.findChild<QWidget*>(QString::fromLatin1(name)) == nullptr)
                return;
    // Reached only when every named control exists; otherwise controls_ stays empty and the first
    // later call binds.
    Bind();
}

void ReadFills::Bind() const
{
    // A non-empty list means binding already ran, so each control is watched only once.
    if (!controls_.empty())
        return;
    for (size_t read = 0; read < reads_.size(); ++read)
        for (size_t k = 0; k < reads_[read].controls.size(); ++k) {
            const char* name = reads_[read].controls[k];
            std::vector<QWidget*> shownBy = {&Named(form_, name)};
            // A read of one control names its partners; they show that control's value.
            if (reads_[read].controls.size() == 1)
                for (const char* partner : reads_[read].partners)
                    shownBy.push_back(&Named(form_, partner));
            // The watch number indexes changes_; for example, a one-control read with one partner
            // gives one watch over two widgets.
            controls_.push_back({name, read, changes_->Watch(std::move(shownBy))});
        }
}

void ReadFills::Showing()
{
    Bind();
    for (size_t read = 0; read < reads_.size(); ++read) {
        failures_[read].clear();
        // Failures are cleared first, so a write made before any read falls back to the table's
        // failure text.
        Unfill(read);
    }
    lastFailure_.clear();
}

void ReadFills::Filled(const char* read)
{
    Bind();
    const size_t which = ReadOf(read);
    failures_[which].clear();
    for (Control& control : controls_)
        if (control.read == which)
            control.filled = true;
}

void ReadFills::Failed(const char* read, const QString& failure)
{
    Bind();
    const size_t which = ReadOf(read);
    failures_[which] = failure.isEmpty() ? reads_[which].failure : failure;
    lastFailure_ = failures_[which];
    Unfill(which);
}

void ReadFills::Unfill(size_t read)
{
    for (Control& control : controls_)
        if (control.read == read) {
            control.filled = false;
            // The mark records the present state, so the program's own resets made before it do
            // not count as the operator's setting.
            changes_->Mark(control.watched);
        }
}

bool ReadFills::Shows(const char* control) const
{
    const Control& shown = ControlOf(control);
    return shown.filled || changes_->SetSince(shown.watched);
}

void ReadFills::StandOn(std::initializer_list<const char*> controls) const
{
    StandOn(std::span<const char* const>(controls.begin(), controls.size()));
}

void ReadFills::StandOn(std::span<const char* const> controls) const
{
    for (const char* name : controls) {
        if (Shows(name))
            continue;
        const size_t read = ControlOf(name).read;
        QString failure = failures_[read];
        // An empty entry means the read neither failed nor filled since the showing, so the last
        // failure said is used, else the table's text.
        if (failure.isEmpty())
            failure = lastFailure_.isEmpty() ? reads_[read].failure : lastFailure_;
        throw platform::HandlerStop{failure.toStdString()};
    }
}

int32_t ReadFills::Number(const QLineEdit& edit) const
{
    try {
        return platform::StrToInt(FieldBytes(edit));
    } catch (const platform::ClassLibraryError&) {
        const std::string name = edit.objectName().toStdString();
        // Find is used rather than ControlOf, so an edit missing from the table rethrows the
        // conversion error instead of raising a logic_error.
        if (Find(name.c_str()) != nullptr)
            StandOn({name.c_str()});
        // Reached when the control shows a value, so the conversion error passes on unchanged.
        throw;
    }
}

size_t ReadFills::ReadOf(const char* read) const
{
    for (size_t k = 0; k < reads_.size(); ++k)
        if (std::strcmp(reads_[k].read, read) == 0)
            return k;
    throw std::logic_error(std::string("no read named ") + read);
}

const ReadFills::Control* ReadFills::Find(const char* name) const
{
    Bind();
    for (const Control& control : controls_)
        if (std::strcmp(control.name, name) == 0)
            return &control;
    return nullptr;
}

const ReadFills::Control& ReadFills::ControlOf(const char* name) const
{
    if (const Control* control = Find(name))
        return *control;
    throw std::logic_error(std::string("no control filled by a read named ") + name);
}

}  // namespace screen
