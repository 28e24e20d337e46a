#pragma once
// What the operator set in a form's controls since a mark. A read that failed leaves controls
// showing no device value; a later write may send such a control only when the operator set it
// since, whatever value they set (the value the failed read left included). A change counts as
// the operator's when it comes outside the handler that made the mark (the program's own
// changes after a failed read are made in that handler), or when the control no longer shows
// what it showed at the mark.
//
// One value may be shown by several controls (a pair of radio buttons): watched together, the
// operator's choice of either sets it.

#include <cstddef>
#include <cstdint>
#include <vector>

#include <QObject>
#include <QString>

class QWidget;

namespace screen {

// The state a control shows, as one text: an edit's or memo's text, a combo's item index, a
// check box's or radio button's checked state.
QString ControlState(const QWidget& control);

class OperatorChanges : public QObject {
    Q_OBJECT

public:
    explicit OperatorChanges(QObject* parent = nullptr) : QObject(parent) {}

    // Watches `controls` as one value; its number for Mark and SetSince.
    size_t Watch(std::vector<QWidget*> controls);
    // From now on the operator has set nothing of `value`.
    void Mark(size_t value);
    // Whether the operator set `value` since its last mark.
    bool SetSince(size_t value) const;

private:
    struct Watched {
        std::vector<QWidget*> controls;
        std::vector<QString> atMark;
        uint64_t markedIn = 0;
        bool changed = false;
    };
    void Changed(size_t value);

    std::vector<Watched> watched_;
};

}  // namespace screen
