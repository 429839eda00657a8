#pragma once

#include "features/bible/application/reader_chrome/reader_tab.h"

#include <QList>
#include <QMetaType>
#include <QString>
#include <QStringList>

#include <functional>
#include <utility>
#include <variant>

struct BibleIndex;

// What the tabs overview closes with: switch to a tab, or open a bookmarked place.
struct ReaderTabsOpen
{
    ReaderTab tab;
    bool operator==(const ReaderTabsOpen &) const = default;
};

struct ReaderTabsBookmark
{
    QString bookId;
    int chapter = 1;
    int verse = 1;
    bool operator==(const ReaderTabsBookmark &) const = default;
};

using ReaderTabsPick = std::variant<ReaderTabsOpen, ReaderTabsBookmark>;
Q_DECLARE_METATYPE(ReaderTabsPick)

// "1 Tab", "3 Tabs"; from the store's limit on "5 Tabs · max 5".
QString readerTabsCount(int count);

// The lines a tab's card previews: the verses from the tab's verse on (from verse 1 when
// the chapter ends before it), each cleaned for display and trimmed, blank ones left
// out, up to and including the verse that brings the text to 700 characters.
inline constexpr int kReaderTabPreviewChars = 700;
QList<std::pair<int, QString>> readerTabPreviewLines(
    QList<std::pair<int, QString>> verses, int verse, const std::function<QString(const QString &)> &clean);

// The overview grid's columns for a usable width: 240 px at most each, with 14 px
// between them.
int readerTabsOverviewColumns(double width);

// The translation's book ids in reading order: the Old Testament books by their order,
// then the New Testament ones; books of any other testament are left out.
QStringList readerTabsBookOrder(const BibleIndex &index);
