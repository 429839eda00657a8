#pragma once

#include "features/admin/application/admin_usage_card_model.h"
#include "utils/json.h"

#include <QList>
#include <QString>

#include <optional>

// The "insights" record of the snapshot's metrics: how readers use the book Insights page
// (its section cards looked at, touched and stayed on, and the scopes and books it was
// opened at). Numbers are lenient; a list key that is there and not a list fails the
// whole snapshot.

// One section card (an element of "sections").
struct SectionUsage
{
    QString section;
    // People who scrolled the card at least half into view.
    qint64 people = 0;
    qint64 views = 0;
    // People who tapped or dragged inside the card.
    qint64 touchedPeople = 0;
    // Time on screen averaged per person.
    qint64 avgSeconds = 0;

    // None for anything but an object whose "section" is a non-empty text.
    static std::optional<SectionUsage> fromJson(const Json &value);
};

// Page opens at one scope ("book", "chapter") or book ("b_1_john").
struct InsightsOpens
{
    QString key;
    qint64 opens = 0;

    // None for anything but an object whose `keyField` is a non-empty text.
    static std::optional<InsightsOpens> fromJson(const Json &value, const char *keyField);

    // The key without a leading "b_", cut at every "_", each piece capitalised, joined by
    // blanks: "b_1_john" reads "1 John", "chapter" "Chapter", "b_" nothing.
    QString label() const;
};

struct InsightsUsage
{
    qint64 people = 0;
    qint64 opens = 0;
    qint64 sectionCount = 0;
    qint64 days = 0;
    QList<SectionUsage> sections;
    QList<InsightsOpens> scopes;
    QList<InsightsOpens> books;
    QList<AdminUsageDay> daily;

    // None for anything but an object.
    static std::optional<InsightsUsage> fromJson(const Json &value);

    bool isEmpty() const { return sections.isEmpty() && opens == 0; }
};

// "Term frequency" for "frequency" and the page's other section keys; any other key as
// adminKeyLabel writes it.
QString insightsSectionLabel(const QString &key);

// "40 people · 52 page opens · 9 sections · 7 days with activity", or the empty-state line.
QString insightsUsageSummary(const InsightsUsage &usage);
// "12 views · 3 touched · 45s".
QString insightsSectionDetail(qint64 views, qint64 touchedPeople, qint64 avgSeconds);
// "Book scope 40 · Chapter scope 3 — Genesis 12, Romans 9"; empty with neither.
QString insightsOpensLine(const InsightsUsage &usage);
// The "Insights sections" card.
AdminUsageCardModel insightsUsageCard(const InsightsUsage &usage, const QString &windowLabel);
