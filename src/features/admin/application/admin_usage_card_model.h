#pragma once

#include "utils/json.h"

#include <QList>
#include <QString>

#include <optional>
#include <string_view>
#include <utility>

struct BibleThemePalette;

// What one card of the usage tab shows, worked out from its record without painting: the
// header, the summary line, blocks of counted rows and the footnote. Every usage card of
// the telemetry records (screens, quizzes, the Bible page, Insights, colour themes) is
// such a model; the widget draws any of them the same way.

// One counted row with its bar: the count fills `max` (the first entry of its block).
struct AdminUsageRow
{
    AdminUsageRow() = default;
    AdminUsageRow(QString label, qint64 count, qint64 max, bool sub, QString note, const BibleThemePalette *palette = nullptr)
        : label(std::move(label))
        , count(count)
        , max(max)
        , sub(sub)
        , note(std::move(note))
        , palette(palette)
    { }

    QString label;
    qint64 count = 0;
    qint64 max = 0;
    // An indented, lighter sub-row.
    bool sub = false;
    // Muted, before the count; empty for none.
    QString note;
    // The palette whose colour dot follows the label; none for no dot.
    const BibleThemePalette *palette = nullptr;

    friend bool operator==(const AdminUsageRow &, const AdminUsageRow &) = default;
};

// A block of a card: its small upper-case label, an optional line under it (muted, or in
// the text colour), its rows and the muted line for the entries not shown.
struct AdminUsageBlock
{
    AdminUsageBlock() = default;
    explicit AdminUsageBlock(QString label, QString line = {}, bool lineMuted = true)
        : label(std::move(label))
        , line(std::move(line))
        , lineMuted(lineMuted)
    { }

    QString label;
    QString line;
    bool lineMuted = true;
    QList<AdminUsageRow> rows;
    QString more;
};

struct AdminUsageCardModel
{
    QString title;
    QString windowLabel;
    QString summary;
    QList<AdminUsageBlock> blocks;
    // Empty when the card shows none.
    QString footnote;
};

// One day of a usage record's "daily" list; no card draws it yet.
struct AdminUsageDay
{
    QString day;
    qint64 people = 0;
    qint64 opens = 0;

    // None for anything but an object whose "day" is a text.
    static std::optional<AdminUsageDay> fromJson(const Json &value);
};

// A key as a reader sees it: every "_" a blank, trimmed, the first character upper-cased
// ("devotional_session" reads "Devotional session"); a key of nothing but underscores and
// blanks reads as it is.
QString adminKeyLabel(const QString &key);
// The first character upper-cased, the rest unchanged.
QString adminUpperFirst(const QString &text);
// `count`, a blank and `word`, with "s" unless `count` is exactly 1: "1 tap", "0 taps".
QString adminCounted(qint64 count, const QString &word);
// An average time on screen: above 89 seconds the whole minutes (halves away from zero)
// and "m", 1 to 89 the seconds and "s", nothing for 0 or less.
QString adminSecondsPart(qint64 seconds);
// `part` of `whole` as a whole percent, halves away from zero; none when `whole` is 0.
std::optional<qint64> adminWholeShare(qint64 part, qint64 whole);
// `parts` joined by " · ", empty parts left out.
QString adminDotJoined(const QStringList &parts);
