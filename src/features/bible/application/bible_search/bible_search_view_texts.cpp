/*
 * Words the headings, notes and status lines of Bible search from translation ids and from what
 * the controller reports at the moment of the call. An id is looked up in the translation table
 * first, and each caller chooses its own fallback for an unknown one: upper case for display
 * labels, the id as given inside messages. Texts that take the controller branch on its mode or
 * scope and read it afresh, so two of them agree only while its state stays the same. No search
 * state is kept here between calls.
 */
#include "features/bible/application/bible_search/bible_search_view_texts.h"

#include "config/online_text_service.h"
#include "constants/bible_translations.h"
#include "utils/count_label.h"
#include "utils/number_text.h"

#include <QRegularExpression>

namespace BibleSearchViewTexts {

QString counted(int count, const QString &noun)
{
    return countLabel(count, noun);
}

QString label(const QString &translationId)
{
    const BibleTranslation *entry = translationById(translationId);
    return entry ? entry->abbreviation : translationId.toUpper();
}

QString name(const QString &translationId)
{
    const BibleTranslation *entry = translationById(translationId);
    return entry ? entry->name : translationId.toUpper();
}

// With an unknown id "abc" this gives "abc", where `label` gives "ABC".
QString abbreviation(const QString &translationId)
{
    const BibleTranslation *entry = translationById(translationId);
    return entry ? entry->abbreviation : translationId;
}

// Both forms start with a space, because the text goes straight after the count without a
// separator of its own.
QString metaRest(const BibleSearchController &controller)
{
    if (controller.mode() == BibleSearchMode::online) {
        return QStringLiteral(" · ") + abbreviation(controller.translationId()) + QStringLiteral(" via ") + onlineScriptureServiceName();
    }
    QStringList words;
    if (!controller.bookFilter()) {
        int books = 0;
        // The list can hold books without a match, so only counts above 0 are added up: counts of
        // 4, 0 and 2 give "in 2 books". Without a list the number stays 0.
        if (const std::optional<QList<BibleSearchBookCount>> perBook = controller.perBook()) {
            for (const BibleSearchBookCount &book : *perBook) {
                books += book.count > 0 ? 1 : 0;
            }
        }
        words.append(QStringLiteral("in ") + counted(books, QStringLiteral("book")));
    }
    // The division cuts, it does not round: 2999 gives 2, and 999 gives 0, which is shown as "<1".
    // A search without a recorded time also ends at 0 and reads "<1".
    const qint64 ms = controller.elapsed() ? controller.elapsed()->count() / 1000 : 0;
    words.append(QStringLiteral("· ") + groupedCount(controller.versesSearched().value_or(0)) + QStringLiteral(" searched in ")
        + (ms == 0 ? QStringLiteral("<1") : QString::number(ms)) + QStringLiteral(" ms"));
    return QLatin1Char(' ') + words.join(QLatin1Char(' '));
}

QString footer(std::optional<int> total)
{
    // An unknown total counts as 0 and so gets the bare ending, the same as a total of 15.
    const int count = total.value_or(0);
    if (count < 16) {
        return QStringLiteral("End of results");
    }
    return QStringLiteral("End of results · ") + counted(count, QStringLiteral("verse"));
}

QString idleLine(const QString &translationId, bool online)
{
    QString line = QStringLiteral("Searches the ") + name(translationId);
    if (online) {
        return line + QStringLiteral(" through ") + onlineScriptureServiceName() + QStringLiteral(" — needs a connection.");
    }
    return line + QStringLiteral(" on this device — no connection needed.");
}

QString searching(const QString &translationId)
{
    // Unlike `name`, an unknown id is not put in upper case here, so the idle line and this one
    // can spell the same id differently.
    const BibleTranslation *entry = translationById(translationId);
    return QStringLiteral("Searching the ") + (entry ? entry->name : translationId) + QStringLiteral("…");
}

namespace {

QString soughtText(const BibleSearchQuery &query)
{
    // Quoting is tested before the number of words, so a single quoted word is still called a
    // phrase.
    if (query.quoted()) {
        return QStringLiteral("that exact phrase");
    }
    // Below 2 includes a query with no words at all, which also reads "that word".
    return query.words().size() < 2 ? QStringLiteral("that word") : QStringLiteral("all of those words");
}

} // namespace

QString noResultsTitle(const BibleSearchController &controller)
{
    const QString abbrev = abbreviation(controller.translationId());
    const QString sought = soughtText(controller.query());
    if (controller.scope() == BibleSearchScope::all) {
        return QStringLiteral("No ") + abbrev + QStringLiteral(" verse has ") + sought;
    }
    // The case of all books has returned above, and whatever is not the Old Testament here is
    // called New. Another scope value would need a branch of its own.
    return QStringLiteral("No ") + (controller.scope() == BibleSearchScope::oldTestament ? QStringLiteral("Old") : QStringLiteral("New"))
        + QStringLiteral(" Testament verse in the ") + abbrev + QStringLiteral(" has ") + sought;
}

std::optional<QString> noResultsBody(const BibleSearchController &controller)
{
    // A search limited to one Testament gets no body even with several words, and neither does a
    // single word.
    if (controller.query().words().size() >= 2 && controller.scope() == BibleSearchScope::all) {
        return QStringLiteral("Try one word at a time:");
    }
    return std::nullopt;
}

QStringList tryPieces(const QString &raw)
{
    QString text = raw;
    // The quotes are deleted, not turned into spaces: "strait gate" in quotes gives two pieces,
    // but a quote inside a"b joins the letters to "ab". Text of only quotes and blanks gives an
    // empty list, since empty parts are skipped.
    text.remove(QRegularExpression(QStringLiteral("[\"\u201C\u201D]")));
    // \s in a Unicode pattern takes every kind of white space, not only ASCII.
    static const QRegularExpression space(QStringLiteral("\\s+"), QRegularExpression::UseUnicodePropertiesOption);
    return text.split(space, Qt::SkipEmptyParts);
}

QString alsoTitle(const BibleSearchController &controller)
{
    if (controller.mode() == BibleSearchMode::online) {
        return QStringLiteral("Found in other translations");
    }
    return QStringLiteral("Worded differently in the ") + abbreviation(controller.translationId());
}

QString alsoNote(const BibleSearchController &controller)
{
    const QString abbrev = abbreviation(controller.translationId());
    const QString raw = controller.query().raw();
    if (controller.mode() == BibleSearchMode::online) {
        return QStringLiteral("These match \u201C") + raw + QStringLiteral("\u201D in a translation on this device but not in the ")
            + abbrev + QStringLiteral(" results.");
    }
    return QStringLiteral("These match \u201C") + raw + QStringLiteral("\u201D in another translation. Shown here in the ") + abbrev
        + QStringLiteral(".");
}

QString alsoSubtitle(const BibleSearchAlsoMatch &match)
{
    // When `own` is set it decides alone and `labels` is not read. Otherwise every label is joined
    // with "and", so three labels read "A and B and C".
    if (match.own) {
        return match.hit.bookName + QStringLiteral(" · ") + *match.own + QStringLiteral(" wording");
    }
    return match.hit.bookName + QStringLiteral(" · matches in ") + match.labels.join(QStringLiteral(" and "));
}

const QStringList &suggestions()
{
    // Built on the first call and kept until the program ends, so callers may hold the returned
    // reference.
    static const QStringList list{QStringLiteral("narrow gate"), QStringLiteral("\"strait gate\""), QStringLiteral("Matt 7:13"),
        QStringLiteral("born again"), QStringLiteral("1 Cor 13")};
    return list;
}

} // namespace BibleSearchViewTexts
