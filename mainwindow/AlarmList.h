#pragma once
// The alarm and trap log of the main window: its lines, the ready line, clearing it and saving
// it to "VER1.00_AlarmList.txt" in the working directory. Works on the main window's list
// (a one-column QTreeWidget); UI thread only.

#include <QDateTime>
#include <QIcon>
#include <QString>
#include <QStringList>

class QTreeWidget;

inline constexpr const char* AlarmListFileName = "VER1.00_AlarmList.txt";
inline constexpr const char* AlarmListReadyLine = "Alarm and Trap log ready";

// What the list needs to stay quick as it grows without limit: every line is one text line
// with a 16 x 16 lamp, so rows need not be measured one by one.
void PrepareAlarmList(QTreeWidget& list);

// A date and time as the alarm lines show it: the system's short date, a blank, its long time.
QString AlarmDateText(const QDateTime& moment);

// Appends one trap line per text: the current date text, four blanks, the text; `icon` is the
// trap lamp. Several lines go in at once, so that a burst costs the list one layout.
void AppendAlarmLines(QTreeWidget& list, const QIcon& icon, const QStringList& trapTexts);

// Empties the list and adds the ready line with `readyIcon`.
void ClearAlarmList(QTreeWidget& list, const QIcon& readyIcon);

// The captions of the list, one per item, in order.
QStringList AlarmListCaptions(const QTreeWidget& list);

// Writes every caption followed by a line end to AlarmListFileName in the working directory,
// readable by its owner only, replacing an existing file, and tells the user where it went, or why it failed. The list is
// not changed. True when the whole file was written.
bool SaveAlarmList(const QTreeWidget& list);
