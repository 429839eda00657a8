#pragma once

#include "features/admin/application/admin_usage_card_model.h"
#include "utils/json.h"

#include <QHash>
#include <QList>
#include <QString>

#include <optional>

// The "bible" record of the snapshot's metrics: how readers use the Bible page (opens, where
// the verse and word drawer was opened from, the panels inside it, the reader actions).
// Nothing in it counts reading itself. Numbers are lenient; a list key that is there and
// not a list fails the whole snapshot.

// Where the drawer was opened from (an element of "sheets").
struct BibleSheetOpens
{
    QString source;
    qint64 opens = 0;
    qint64 people = 0;

    // None for anything but an object whose "source" is a text (the empty text included).
    static std::optional<BibleSheetOpens> fromJson(const Json &value);
};

// A panel looked at inside the open drawer (an element of "panels").
struct BiblePanelUsage
{
    QString panel;
    qint64 people = 0;
    qint64 opens = 0;
    // Seconds the panel was the one on screen, averaged per person.
    qint64 avgSeconds = 0;

    static std::optional<BiblePanelUsage> fromJson(const Json &value);
};

// A reader action by its taps (an element of "actions").
struct BibleActionUsage
{
    QString action;
    qint64 taps = 0;
    qint64 people = 0;

    static std::optional<BibleActionUsage> fromJson(const Json &value);
};

// One day of "daily", with the people who opened a drawer that day.
struct BibleUsageDay
{
    QString day;
    qint64 people = 0;
    qint64 opens = 0;
    qint64 sheetPeople = 0;

    static std::optional<BibleUsageDay> fromJson(const Json &value);
};

struct BibleUsage
{
    qint64 people = 0;
    qint64 opens = 0;
    // People who opened the verse or word drawer.
    qint64 sheetPeople = 0;
    qint64 days = 0;
    QList<BibleSheetOpens> sheets;
    QList<BiblePanelUsage> panels;
    QList<BibleActionUsage> actions;
    QList<BibleUsageDay> daily;

    // None for anything but an object.
    static std::optional<BibleUsage> fromJson(const Json &value);

    bool isEmpty() const { return opens == 0 && sheets.isEmpty() && panels.isEmpty() && actions.isEmpty(); }
    // The people who opened a drawer, as a whole percent of those who opened the page; none
    // when nobody opened the page.
    std::optional<qint64> sheetSharePercent() const;
};

using AdminLabelTable = QHash<QString, QString>;

// The drawer's sources ("word" reads "Word (lexicon)"), its panels and the reader actions.
const AdminLabelTable &bibleSheetSourceLabels();
const AdminLabelTable &biblePanelLabels();
const AdminLabelTable &bibleActionLabels();

// The table's text for `key`; otherwise the key as adminKeyLabel writes it.
QString bibleLabel(const AdminLabelTable &table, const QString &key);

// How many actions the card lists; the rest are counted in the more line.
inline constexpr int kBibleActionRowLimit = 12;

// "120 people · 900 page opens · 45 opened a drawer (38%) · 7 days with activity", or the
// empty-state line.
QString bibleUsageSummary(const BibleUsage &usage);
// "12 opens · 2m".
QString biblePanelDetail(qint64 opens, qint64 avgSeconds);
// "+ 8 more actions" past the first 12; empty when none.
QString bibleActionsMoreLine(const BibleUsage &usage);
// The "Bible page" card.
AdminUsageCardModel bibleUsageCard(const BibleUsage &usage, const QString &windowLabel);
