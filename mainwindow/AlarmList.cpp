#include "mainwindow/AlarmList.h"

#include <QFileInfo>
#include <QLocale>
#include <QTreeWidget>

#include "platform/ui/FileSave.h"
#include "platform/ui/UserDialogs.h"

void PrepareAlarmList(QTreeWidget& list) { list.setUniformRowHeights(true); }

QString AlarmDateText(const QDateTime& moment)
{
    const QLocale locale = QLocale::system();
    return locale.toString(moment.date(), QLocale::ShortFormat) + " " +
           locale.toString(moment.time(), QLocale::LongFormat);
}

void AppendAlarmLines(QTreeWidget& list, const QIcon& icon, const QStringList& trapTexts)
{
    if (trapTexts.isEmpty())
        return;
    const QString date = AlarmDateText(QDateTime::currentDateTime());
    QList<QTreeWidgetItem*> items;
    items.reserve(trapTexts.size());
    for (const QString& text : trapTexts) {
        auto* item = new QTreeWidgetItem(QStringList{date + "    " + text});
        item->setIcon(0, icon);
        items.append(item);
    }
    list.addTopLevelItems(items);
}

void ClearAlarmList(QTreeWidget& list, const QIcon& readyIcon)
{
    list.clear();
    auto* ready = new QTreeWidgetItem(QStringList{QString::fromLatin1(AlarmListReadyLine)});
    ready->setIcon(0, readyIcon);
    list.addTopLevelItem(ready);
}

QStringList AlarmListCaptions(const QTreeWidget& list)
{
    QStringList captions;
    captions.reserve(list.topLevelItemCount());
    for (int i = 0; i < list.topLevelItemCount(); ++i)
        captions.append(list.topLevelItem(i)->text(0));
    return captions;
}

bool SaveAlarmList(const QTreeWidget& list)
{
    QByteArray text;
    for (const QString& caption : AlarmListCaptions(list))
        text += caption.toUtf8() + '\n';

    // An export that the program never reads back: linked to /dev/null it is thrown away, to a
    // pipe it feeds a reader, as a shell redirection would; the device itself stays. Written by
    // its bare name, so that it lands in the current folder or nowhere (not in "/" when that
    // folder was removed).
    platform::FileSave file(QString::fromLatin1(AlarmListFileName), platform::NonRegularFile::WriteInto);
    if (!file.Write(text)) {
        if (!file.Declined())
            platform::ui::ShowMessage("Save alarm list to " + file.ShownPath() + " failed: " + file.Reason() + ".");
        return false;
    }
    platform::ui::ShowMessage("Saved in " + file.ShownPath() + ".");
    return true;
}
