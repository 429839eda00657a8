/*
 * Reads the activity record of the Insights page and lays it out as one usage card. Data runs one
 * way: InsightsUsage::fromJson builds the record, the small text functions word its parts, and
 * insightsUsageCard gathers them into a summary, up to two blocks and a footnote. List elements
 * without a usable key drop out while decoding, so they never reach the card. Nothing sorts the
 * lists, so the rows and texts follow the order of the reply.
 */
#include "features/admin/application/admin_insights_models.h"

#include "features/admin/application/admin_json.h"

#include <QHash>
#include <QStringList>

using AdminJson::lenientInt;

std::optional<SectionUsage> SectionUsage::fromJson(const Json &value)
{
    if (!value.is_object()) {
        return std::nullopt;
    }
    const std::optional<QString> section = AdminJson::textOrNone(value, "section");
    // A number or any other non-text has already come back as none, so only the empty text needs a
    // test of its own.
    if (!section || section->isEmpty()) {
        return std::nullopt;
    }
    // The values go in by the order of the struct's fields. Four of them are counts of the same
    // type, so reordering the fields there would swap them here without an error.
    return SectionUsage{*section, lenientInt(value, "people"), lenientInt(value, "views"), lenientInt(value, "touched_people"),
        lenientInt(value, "avg_seconds")};
}

std::optional<InsightsOpens> InsightsOpens::fromJson(const Json &value, const char *keyField)
{
    if (!value.is_object()) {
        return std::nullopt;
    }
    const std::optional<QString> key = AdminJson::textOrNone(value, keyField);
    if (!key || key->isEmpty()) {
        return std::nullopt;
    }
    return InsightsOpens{*key, lenientInt(value, "opens")};
}

QString InsightsOpens::label() const
{
    const QString bare = key.startsWith(QLatin1String("b_")) ? key.mid(2) : key;
    // Skipping empty parts keeps doubled or trailing underscores from leaving extra blanks:
    // "b_1__john" still reads "1 John".
    QStringList pieces = bare.split(QLatin1Char('_'), Qt::SkipEmptyParts);
    for (QString &piece : pieces) {
        piece = adminUpperFirst(piece);
    }
    return pieces.join(QLatin1Char(' '));
}

std::optional<InsightsUsage> InsightsUsage::fromJson(const Json &value)
{
    if (!value.is_object()) {
        return std::nullopt;
    }
    InsightsUsage usage;
    usage.people = lenientInt(value, "people");
    usage.opens = lenientInt(value, "opens");
    usage.sectionCount = lenientInt(value, "sectionCount");
    usage.days = lenientInt(value, "days");
    usage.sections = AdminJson::listOf<SectionUsage>(value, "sections", &SectionUsage::fromJson);
    // Scopes and books share one record type and differ only in the name of the key field. The
    // lambda supplies that name, since listOf hands its decoder nothing but the element.
    usage.scopes = AdminJson::listOf<InsightsOpens>(value, "scopes", [](const Json &e) { return InsightsOpens::fromJson(e, "scope"); });
    usage.books = AdminJson::listOf<InsightsOpens>(value, "books", [](const Json &e) { return InsightsOpens::fromJson(e, "book"); });
    usage.daily = AdminJson::listOf<AdminUsageDay>(value, "daily", &AdminUsageDay::fromJson);
    return usage;
}

QString insightsSectionLabel(const QString &key)
{
    // Built on the first call and shared by later ones. Keys match exactly, case included.
    static const QHash<QString, QString> labels{
        {QStringLiteral("frequency"), QStringLiteral("Term frequency")},
        {QStringLiteral("places"), QStringLiteral("Places")},
        {QStringLiteral("terms"), QStringLiteral("Top terms")},
        {QStringLiteral("topics"), QStringLiteral("Topic map")},
        {QStringLiteral("verses"), QStringLiteral("Verse landscape")},
        {QStringLiteral("coverage"), QStringLiteral("Commentary coverage")},
        {QStringLiteral("synchronism"), QStringLiteral("Synchronism")},
        {QStringLiteral("patriarch"), QStringLiteral("Patriarch")},
        {QStringLiteral("editions"), QStringLiteral("Editions")},
        {QStringLiteral("witness_map"), QStringLiteral("Witness map")},
    };
    const auto found = labels.constFind(key);
    return found != labels.constEnd() ? *found : adminKeyLabel(key);
}

QString insightsUsageSummary(const InsightsUsage &usage)
{
    // Empty means no sections and no opens; a count of people or days alone does not bring up the
    // figures.
    if (usage.isEmpty()) {
        return QStringLiteral("No Insights activity recorded yet — rows appear once readers are on a build that reports it.");
    }
    return QString::number(usage.people) + QStringLiteral(" people · ") + QString::number(usage.opens) + QStringLiteral(" page opens · ")
        + QString::number(usage.sectionCount) + QStringLiteral(" sections · ") + QString::number(usage.days)
        + QStringLiteral(" days with activity");
}

QString insightsSectionDetail(qint64 views, qint64 touchedPeople, qint64 avgSeconds)
{
    // When nobody touched the section, an empty text takes that part's place in the list.
    return adminDotJoined({adminCounted(views, QStringLiteral("view")),
        touchedPeople > 0 ? QString::number(touchedPeople) + QStringLiteral(" touched") : QString(), adminSecondsPart(avgSeconds)});
}

QString insightsOpensLine(const InsightsUsage &usage)
{
    QStringList scopes;
    for (const InsightsOpens &scope : usage.scopes) {
        scopes.append(scope.label() + QStringLiteral(" scope ") + QString::number(scope.opens));
    }
    const QString scopePart = scopes.join(QStringLiteral(" · "));
    if (usage.books.isEmpty()) {
        return scopePart;
    }
    QStringList books;
    for (const InsightsOpens &book : usage.books) {
        books.append(book.label() + QLatin1Char(' ') + QString::number(book.opens));
    }
    const QString bookPart = books.join(QStringLiteral(", "));
    // The dash stands only between two filled halves: with books alone the line is just "Genesis
    // 12, Romans 9".
    return scopePart.isEmpty() ? bookPart : scopePart + QStringLiteral(" — ") + bookPart;
}

AdminUsageCardModel insightsUsageCard(const InsightsUsage &usage, const QString &windowLabel)
{
    AdminUsageCardModel card;
    card.title = QStringLiteral("Insights sections");
    card.windowLabel = windowLabel;
    card.summary = insightsUsageSummary(usage);
    if (!usage.sections.isEmpty()) {
        AdminUsageBlock block{QStringLiteral("SECTIONS BY PEOPLE")};
        // The first section's people are the full measure for every row, so the reply has to list
        // the sections largest first; no maximum is searched for here. The check above matters
        // too, as first() needs a non-empty list.
        const qint64 full = usage.sections.first().people;
        for (const SectionUsage &section : usage.sections) {
            block.rows.append({insightsSectionLabel(section.section), section.people, full, false,
                insightsSectionDetail(section.views, section.touchedPeople, section.avgSeconds)});
        }
        card.blocks.append(block);
    }
    // Either list is enough for this block, which carries one line of text and gets no rows
    // appended.
    if (!usage.scopes.isEmpty() || !usage.books.isEmpty()) {
        AdminUsageBlock block{QStringLiteral("OPENED AT"), insightsOpensLine(usage), false};
        card.blocks.append(block);
    }
    // The footnote explains the figures, so it is left out when the summary has only the
    // empty-state line to show. Opens without any section still bring it up.
    if (!usage.isEmpty()) {
        card.footnote
            = QStringLiteral("Bar = people who scrolled the card at least half into view · detail = views, people who tapped or dragged "
                             "inside it, and average time on screen per person. Guests are included; the clock stops while the page is "
                             "covered or the app is in the background.");
    }
    return card;
}
