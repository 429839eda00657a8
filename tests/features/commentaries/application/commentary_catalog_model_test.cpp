/*
 * Checks the model behind the commentary catalogue without any widget. The model joins the
 * catalogue's rows with the manifest of installed commentaries and, when there is one, the
 * directory of commentators; from these it gives cards, chips and filtered lists. Download
 * progress and running removals are not part of it but are handed to cardFor() at each call. Most
 * tests share the rows of catalogRows() and run through tables of cases.
 */
#include "features/commentaries/application/commentary_catalog_model.h"

#include <gtest/gtest.h>

namespace {

// The version defaults to 1, so a row counts as newer than an installed one only where a test says
// so. The data address is formed from the id.
CatalogEntry catalogRow(const QString &id, const QString &author, const QString &category, const std::optional<QString> &period,
    const std::optional<QString> &description = std::nullopt, int version = 1)
{
    CatalogEntry entry;
    entry.id = id;
    entry.author = author;
    entry.category = category;
    entry.period = period;
    entry.description = description;
    entry.dataUrl = QStringLiteral("https://example.org/") + id + QStringLiteral(".json.gz");
    entry.version = version;
    return entry;
}

// Author and category are mere fillers; the tests vary the id, the version and the patch.
CommentaryManifestEntry manifestRow(const QString &id, int version, std::optional<qint64> patchedAt = std::nullopt,
    std::optional<int> paragraphs = std::nullopt)
{
    CommentaryManifestEntry entry;
    entry.id = id;
    entry.author = id;
    entry.category = QStringLiteral("Puritans");
    entry.version = version;
    entry.patchedAt = patchedAt;
    entry.patchedParagraphs = paragraphs;
    return entry;
}

// The three rows the local backend seeds, in its order, and an older one of each kind the
// filters must tell apart.
QList<CatalogEntry> catalogRows()
{
    // The order matters: tests take rows by index, with tdavid at 0 and scofield at 1, and expect
    // filtered lists to keep this order.
    return {
        catalogRow(QStringLiteral("tdavid"), QStringLiteral("C. H. Spurgeon"), QStringLiteral("Western Theology"),
            QStringLiteral("1869\u20131885")),
        catalogRow(QStringLiteral("scofield"), QStringLiteral("C. I. Scofield"), QStringLiteral("Western Theology"), QStringLiteral("1917")),
        catalogRow(QStringLiteral("mhcc"), QStringLiteral("Matthew Henry"), QStringLiteral("Puritans"), QStringLiteral("1706"),
            QStringLiteral("A concise exposition for families"), 2),
        catalogRow(QStringLiteral("philo"), QStringLiteral("Philo"), QStringLiteral("Jewish"), QStringLiteral("4th century BC")),
        catalogRow(QStringLiteral("undated"), QStringLiteral("Anonymous"), QStringLiteral("Puritans"), QStringLiteral("undated")),
    };
}

// Keeps the order of the entries, so comparing the result also checks how a list is ordered.
QStringList catalogIds(const QList<CatalogEntry> &entries)
{
    QStringList ids;
    for (const CatalogEntry &entry : entries) {
        ids.append(entry.id);
    }
    return ids;
}

} // namespace

TEST(CommentaryCatalogModelTest, CardsShowTheActionThatFits)
{
    // The catalogue has mhcc at version 2 and tdavid at 1. With both installed at 1, the first can
    // be updated and the second is current.
    const CommentaryCatalogModel model(catalogRows(), {manifestRow(QStringLiteral("mhcc"), 1), manifestRow(QStringLiteral("tdavid"), 1)}, nullptr);
    using Action = CommentaryCatalogCard::Action;
    struct Case
    {
        const char *name;
        QString id;
        // Being in this map is what marks a download, not the value: scofield at 0.0 shows a
        // spinner, while scofield without an entry shows the button, though both cards report a
        // progress of 0.0.
        QHash<QString, double> progress;
        QSet<QString> removing;
        Action action;
        QString label;
        // Expected only for the card with an update: its place for the installed badge is taken by
        // the button, so deleting needs an icon of its own.
        bool deleteIcon;
        double progressValue;
    };
    // The label does not depend on the action: cards with a badge or a spinner still answer
    // "Download", and only a waiting update changes it to "Update". A running removal wins over
    // the installed badge, as tdavid shows.
    const QList<Case> cases{
        {"installed at 1, catalogue at 2", QStringLiteral("mhcc"), {}, {}, Action::downloadButton, QStringLiteral("Update"), true, 0.0},
        {"installed and current", QStringLiteral("tdavid"), {}, {}, Action::installedBadge, QStringLiteral("Download"), false, 0.0},
        {"not installed", QStringLiteral("scofield"), {}, {}, Action::downloadButton, QStringLiteral("Download"), false, 0.0},
        {"downloading, nothing reported", QStringLiteral("scofield"), {{QStringLiteral("scofield"), 0.0}}, {}, Action::spinner,
            QStringLiteral("Download"), false, 0.0},
        {"downloading at 0.4", QStringLiteral("scofield"), {{QStringLiteral("scofield"), 0.4}}, {}, Action::spinner,
            QStringLiteral("Download"), false, 0.4},
        {"being removed", QStringLiteral("tdavid"), {}, {QStringLiteral("tdavid")}, Action::spinner, QStringLiteral("Download"), false, 0.0},
        // Progress of another entry is not this card's.
        {"another entry downloads", QStringLiteral("tdavid"), {{QStringLiteral("scofield"), 0.5}}, {}, Action::installedBadge,
            QStringLiteral("Download"), false, 0.0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const auto entry = std::find_if(model.catalogue().cbegin(), model.catalogue().cend(), [&](const CatalogEntry &e) { return e.id == c.id; });
        // Stops at an id that is not in the catalogue, before the end iterator would be
        // dereferenced.
        ASSERT_NE(entry, model.catalogue().cend());
        const CommentaryCatalogCard card = model.cardFor(*entry, c.progress, c.removing);
        EXPECT_EQ(card.action(), c.action);
        EXPECT_EQ(card.buttonLabel(), c.label);
        EXPECT_EQ(card.showsDeleteIcon(), c.deleteIcon);
        EXPECT_EQ(card.progress, c.progressValue);
        // A download is on offer in two situations, not installed or out of date; this must hold
        // in every case, also while a spinner is shown.
        EXPECT_EQ(card.hasDownloadAction, !card.installed || card.updateAvailable);
    }
    // An outdated commentary still counts as installed, so mhcc is missing here. The rest keep the
    // catalogue's order.
    EXPECT_EQ(catalogIds(model.notInstalled()), (QStringList{QStringLiteral("scofield"), QStringLiteral("philo"), QStringLiteral("undated")}));
    EXPECT_EQ(model.installedIds(), (QSet<QString>{QStringLiteral("mhcc"), QStringLiteral("tdavid")}));
}

TEST(CommentaryCatalogModelTest, ChipsAndFilters)
{
    // Years in the period text become centuries: 1706 gives the 18th, 1869–1885 the 19th and 1917
    // the 20th. Nothing is installed in this model, since chips and filters work on the catalogue
    // alone.
    const CommentaryCatalogModel model(catalogRows(), {}, nullptr);
    // Each category appears once and in alphabetical order; the catalogue itself starts with
    // Western Theology.
    EXPECT_EQ(model.categoryLabels(),
        (QStringList{QStringLiteral("Jewish"), QStringLiteral("Puritans"), QStringLiteral("Western Theology")}));
    // Centuries in time order; "undated" gives none.
    EXPECT_EQ(model.periodLabels(), (QStringList{QStringLiteral("4th century BC"), QStringLiteral("18th century"),
                                        QStringLiteral("19th century"), QStringLiteral("20th century")}));
    EXPECT_TRUE(model.showsChipRow());

    struct Case
    {
        const char *name;
        // Written as query, category, period. A part left out sets no limit, and the parts that
        // are set must all hold: "henry" finds a row under Puritans but none under Jewish.
        CommentaryCatalogFilters filters;
        QStringList ids;
    };
    // The query ignores case and is looked for in author, description, period and category.
    // "western" therefore finds two rows through their category alone.
    const QList<Case> cases{
        {"nothing chosen", {}, catalogIds(catalogRows())},
        {"a capital query", {QStringLiteral("SPURGEON")}, {QStringLiteral("tdavid")}},
        {"only in a description", {QStringLiteral("families")}, {QStringLiteral("mhcc")}},
        {"in a period", {QStringLiteral("1917")}, {QStringLiteral("scofield")}},
        {"in a category", {QStringLiteral("western")}, {QStringLiteral("tdavid"), QStringLiteral("scofield")}},
        // Compared as typed: blanks count.
        {"not trimmed", {QStringLiteral("  spur")}, {}},
        {"a century BC", {QString(), std::nullopt, QStringLiteral("4th century BC")}, {QStringLiteral("philo")}},
        {"the 19th century", {QString(), std::nullopt, QStringLiteral("19th century")}, {QStringLiteral("tdavid")}},
        {"a category", {QString(), QStringLiteral("Puritans")}, {QStringLiteral("mhcc"), QStringLiteral("undated")}},
        {"all three", {QStringLiteral("henry"), QStringLiteral("Puritans"), QStringLiteral("18th century")}, {QStringLiteral("mhcc")}},
        {"nothing passes", {QStringLiteral("henry"), QStringLiteral("Jewish")}, {}},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(catalogIds(model.listed(c.filters)), c.ids) << c.name;
    }
}

TEST(CommentaryCatalogModelTest, TheChipRowNeedsTwoCategoriesOrAPeriod)
{
    // One category, and neither a missing period nor "undated" yields a century, so there is
    // nothing to choose between.
    const QList<CatalogEntry> oneCategory{catalogRow(QStringLiteral("a"), QStringLiteral("A"), QStringLiteral("Puritans"), std::nullopt),
        catalogRow(QStringLiteral("b"), QStringLiteral("B"), QStringLiteral("Puritans"), QStringLiteral("undated"))};
    EXPECT_FALSE(CommentaryCatalogModel(oneCategory, {}, nullptr).showsChipRow());
    QList<CatalogEntry> dated = oneCategory;
    // The year is found inside the text "c. 1150", and this one century is enough for the row
    // although there is still a single category.
    dated.append(catalogRow(QStringLiteral("c"), QStringLiteral("C"), QStringLiteral("Puritans"), QStringLiteral("c. 1150")));
    const CommentaryCatalogModel withPeriod(dated, {}, nullptr);
    EXPECT_TRUE(withPeriod.showsChipRow());
    EXPECT_EQ(withPeriod.categoryLabels(), QStringList{QStringLiteral("Puritans")});
    // An empty catalogue has no chips and must not show an empty row.
    EXPECT_FALSE(CommentaryCatalogModel({}, {}, nullptr).showsChipRow());
}

// A card gets a path only if the directory holds its id. The path escapes the id: in "a/b?c" the
// slash would otherwise start a new segment and the question mark a query, so they become %2F and
// %3F.
TEST(CommentaryCatalogModelTest, TheCommentatorPageOnlyForAKnownId)
{
    Commentator spurgeon;
    spurgeon.id = QStringLiteral("tdavid");
    spurgeon.name = QStringLiteral("C. H. Spurgeon");
    // Holds tdavid alone, so scofield stands for a commentary whose author has no page. The model
    // gets a pointer to it, and it stays alive for as long as the model is used.
    const CommentatorDirectory directory({spurgeon});
    const QList<CatalogEntry> rows = catalogRows();
    const CommentaryCatalogModel known(rows, {}, &directory);
    EXPECT_EQ(known.cardFor(rows[0], {}, {}).openPath, QStringLiteral("/theologian/tdavid"));
    EXPECT_EQ(known.cardFor(rows[1], {}, {}).openPath, std::nullopt);
    // While the directory is not loaded, nobody has a page.
    EXPECT_EQ(CommentaryCatalogModel(rows, {}, nullptr).cardFor(rows[0], {}, {}).openPath, std::nullopt);
    // An id is one path segment.
    EXPECT_EQ(commentatorPagePath(QStringLiteral("a/b?c")), QStringLiteral("/theologian/a%2Fb%3Fc"));
}

TEST(CommentaryCatalogModelTest, TheUpdatedNote)
{
    // The present moment is passed in, so the results do not hang on the clock. It is local time,
    // as are the times made by the helper below, so the calendar days agree in any time zone.
    const QDateTime now(QDate(2026, 3, 10), QTime(9, 30));
    const auto at = [](QDate date, QTime time) { return QDateTime(date, time).toMSecsSinceEpoch(); };
    struct Case
    {
        const char *name;
        qint64 patchedAt;
        std::optional<int> paragraphs;
        std::optional<QString> label;
    };
    // Two measures work together. The wording counts calendar days, so 23:59 on the 9th is
    // "yesterday" though under ten hours back. The cut-off counts elapsed time: 604800000 ms are
    // exactly seven days and still give a note, one second more gives none. A time in the future
    // gives none either, and an absent count reads as 0.
    const QList<Case> cases{
        {"today, one paragraph", at(QDate(2026, 3, 10), QTime(8, 0)), 1, QStringLiteral("Updated today \u00B7 1 correction")},
        {"yesterday, three", at(QDate(2026, 3, 9), QTime(23, 59)), 3, QStringLiteral("Updated yesterday \u00B7 3 corrections")},
        // Calendar days, not periods of 24 hours: late on the 7th is three days before the 10th.
        {"three days ago", at(QDate(2026, 3, 7), QTime(23, 0)), 2, QStringLiteral("Updated 3 days ago \u00B7 2 corrections")},
        {"an absent count", at(QDate(2026, 3, 8), QTime(12, 0)), std::nullopt, QStringLiteral("Updated 2 days ago \u00B7 0 corrections")},
        {"exactly seven days", now.toMSecsSinceEpoch() - 604800000LL, 4, QStringLiteral("Updated 7 days ago \u00B7 4 corrections")},
        {"a second past seven days", now.toMSecsSinceEpoch() - 604801000LL, 4, std::nullopt},
        {"eight days ago", at(QDate(2026, 3, 2), QTime(9, 30)), 1, std::nullopt},
        {"in the future", now.toMSecsSinceEpoch() + 60000, 1, std::nullopt},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(catalogUpdatedNoteLabel(c.patchedAt, c.paragraphs, now), c.label) << c.name;
    }
    // The manifest's patch goes to the card.
    const CommentaryCatalogModel model(catalogRows(), {manifestRow(QStringLiteral("tdavid"), 1, 1234, 5)}, nullptr);
    // Both values pass through unchanged. The card carries even a very old time such as 1234;
    // whether a note appears is settled by catalogUpdatedNoteLabel().
    const CommentaryCatalogCard card = model.cardFor(catalogRows()[0], {}, {});
    EXPECT_EQ(card.patchedAt, 1234);
    EXPECT_EQ(card.patchedParagraphs, 5);
}
