/*
 * Filters a fixed table of data sets down to those that at least one shipped document comes from.
 * The table pairs each credit with document ids; the public function puts those ids to the
 * predicate and copies the credit of each row with a hit. The answer itself is not cached, so each
 * call asks the predicate again.
 */
#include "services/confessions/confession_data_credits.h"

#include "services/confessions/confession_library_service.h"

#include <QStringList>

#include <algorithm>

namespace {

// A credit together with the ids that keep it on the page; the ids serve the filter only and are
// not handed out.
struct ConfessionCreditRow
{
    ConfessionDataCredit credit;
    // An id may stand in more than one row: "westminster-shorter-catechism" is in the first and
    // the third, and shipping it alone keeps both credits.
    QStringList documents;
};

// Built on the first call and kept for the rest of the run. The order of the rows is the order of
// the result.
const QList<ConfessionCreditRow> &confessionCreditRows()
{
    // Each row is {{title, licence, url}, {ids}}. The inner braces follow the field order of
    // ConfessionDataCredit, and as all three fields are strings, a swapped pair would still
    // compile.
    static const QList<ConfessionCreditRow> rows = {
        {{QStringLiteral("Creeds, confessions and catechisms \u00b7 Creeds.json"), QStringLiteral("Unlicense \u00b7 Public Domain"),
             QStringLiteral("https://github.com/NonlinearFruit/Creeds.json")},
            {QStringLiteral("westminster-confession"), QStringLiteral("westminster-larger-catechism"),
                QStringLiteral("westminster-shorter-catechism"), QStringLiteral("nicene-creed"), QStringLiteral("athanasian-creed"),
                QStringLiteral("chalcedonian-definition"), QStringLiteral("canons-of-dort"), QStringLiteral("scots-confession"),
                QStringLiteral("french-confession"), QStringLiteral("first-helvetic-confession"), QStringLiteral("zwingli-67-articles"),
                QStringLiteral("consensus-tigurinus")}},
        {{QStringLiteral("Heidelberg Catechism and Belgic Confession \u00b7 reformed_standards_api"), QStringLiteral("Public Domain"),
             QStringLiteral("https://github.com/ryanpeacock/reformed_standards_api")},
            {QStringLiteral("heidelberg-catechism"), QStringLiteral("belgic-confession")}},
        {{QStringLiteral("Westminster, Savoy, 1689 and Anglican standards \u00b7 reformed standards compendium"),
             QStringLiteral("Apache-2.0 \u00b7 texts Public Domain"), QStringLiteral("https://github.com/reformed-standards/compendium")},
            {QStringLiteral("westminster-shorter-catechism"), QStringLiteral("second-london-baptist-confession"),
                QStringLiteral("savoy-declaration"), QStringLiteral("thirty-nine-articles"), QStringLiteral("directory-public-worship"),
                QStringLiteral("form-presbyterial-government")}},
        {{QStringLiteral("Augsburg Confession and Small Catechism \u00b7 Concordia Triglotta (1921)"), QStringLiteral("Public Domain (US)"),
             QStringLiteral("https://bookofconcord.org/")},
            {QStringLiteral("augsburg-confession"), QStringLiteral("luthers-small-catechism")}},
        {{QStringLiteral("Irish Articles \u00b7 Schaff, Creeds of Christendom (1877)"), QStringLiteral("Public Domain"),
             QStringLiteral("https://github.com/MartinGallagher-code/westminster")},
            {QStringLiteral("irish-articles")}},
        {{QStringLiteral("Book of Common Prayer 1662 and its collects \u00b7 triblework"),
             QStringLiteral("Public Domain outside the UK \u00b7 Crown rights in the UK (BCP 1662)"),
             QStringLiteral("https://github.com/triblework/book-of-common-prayer")},
            {QStringLiteral("bcp-1662"), QStringLiteral("bcp-1662-collects"), QStringLiteral("apostles-creed")}},
    };
    return rows;
}

} // namespace

QList<ConfessionDataCredit> confessionDataCredits(std::function<bool(const QString &documentId)> ships)
{
    // Calling an empty std::function throws std::bad_function_call, so the default has to be in
    // place before the loop.
    if (!ships) {
        // The library is reached only from inside the lambda, so a caller with its own predicate
        // does not touch the singleton.
        ships = [](const QString &documentId) { return ConfessionLibraryService::instance().hasBundledText(documentId); };
    }
    QList<ConfessionDataCredit> credits;
    for (const ConfessionCreditRow &row : confessionCreditRows()) {
        // A row yields its credit once, however many of its documents ship. With only
        // "nicene-creed" and "apostles-creed" shipped, the first and the last row are credited.
        if (std::any_of(row.documents.cbegin(), row.documents.cend(), ships)) {
            credits.append(row.credit);
        }
    }
    return credits;
}
