#pragma once
// How long a control's hint (tool tip) stays up: 100000 ms for the whole application.

#include <QObject>

inline constexpr int HintHidePauseMs = 100000;

// Shows every control's own hint for HintHidePauseMs; hints that item views give per row keep
// Qt's timing. Installed on the application once.
class THintHidePause final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
