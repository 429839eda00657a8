/*
 * Turns a study passage and the results of the lookups into titled groups of rows.
 * connectionsVerseOf gives the verse to ask about, lettersCitingVerse finds the letters that cite
 * it, and connectionsGroups combines those citations with the hymns, commentaries and creeds found
 * by the caller. A row built here either carries a route to open or a detail text to unfold, and
 * expandable() tells the two apart. Nothing is kept between calls.
 */
#include "features/study/application/connections_rows.h"

#include "services/study/bible_study_store.h"
#include "shared/navigation/route_locations.h"
#include "shared/state/verse_sources_rules.h"

#include <QHash>

namespace {

const QString kConnSeparator = QStringLiteral("  ·  ");

// Puts each section's title on a line above its text and leaves a blank line between sections. A
// section without a title gives its text alone, and one with neither is left out, so it adds no
// stray gap.
QString connectionsCreedDetail(const QList<ConfessionSection> &sections)
{
    QStringList parts;
    for (const ConfessionSection &section : sections) {
        const QString title = section.title.trimmed();
        const QString text = section.text.trimmed();
        const QString part = title.isEmpty() ? text : title + QLatin1Char('\n') + text;
        if (!part.trimmed().isEmpty()) {
            parts.append(part);
        }
    }
    return parts.join(QStringLiteral("\n\n"));
}

} // namespace

QString connectionsBookId(const QString &passageId)
{
    // "john_3_16-18" gives "john".
    const qsizetype cut = passageId.indexOf(QLatin1Char('_'));
    return cut < 0 ? passageId : passageId.left(cut);
}

std::optional<ConnectionsVerse> connectionsVerseOf(const BibleStudyStore &store, const QString &passageId)
{
    const std::optional<BiblePassage> passage = store.getPassageById(passageId);
    if (!passage) {
        return std::nullopt;
    }
    // Only the start of a range is used: a passage over verses 16 to 18 asks about verse 16.
    return ConnectionsVerse{
        passage->reference.book, connectionsBookId(passageId), passage->reference.chapter, passage->reference.verseStart};
}

QList<LetterCitation> lettersCitingVerse(const LetterLibrary &library, const QString &bookId, int chapter, int verse)
{
    // Indexing the letters first lets each reference find its letter with one lookup instead of a
    // walk through the library.
    QHash<QString, Letter> byId;
    for (const Letter &letter : library.letters) {
        byId.insert(letter.id, letter);
    }
    QList<LetterCitation> citations;
    for (const LetterScriptureRef &ref : library.scriptureRefs) {
        const auto letter = byId.constFind(ref.letterId);
        if (letter != byId.constEnd() && ref.covers(bookId, chapter, verse)) {
            citations.append(LetterCitation{*letter, ref});
        }
    }
    return citations;
}

bool ConnRow::expandable() const
{
    // The route is tested first, so a row that opens something never unfolds, even if it has a
    // detail as well.
    return !route && detail && !detail->trimmed().isEmpty();
}

QString hymnNowPlayingRoute(const QString &hymnId)
{
    return nowPlayingLocation(hymnId);
}

QList<ConnGroup> connectionsGroups(const QList<LetterCitation> &letters, const QList<HymnLookupResult> &hymns,
    const QList<CommentaryEntry> &commentaries, const QList<ConfessionDocumentMatch> &confessions)
{
    QList<ConnGroup> groups;
    // Skips a kind without rows, so no heading stands over nothing. The order of the calls below
    // is the order of the groups.
    const auto addGroup = [&groups](const QString &title, const QString &icon, QList<ConnRow> rows) {
        if (!rows.isEmpty()) {
            groups.append(ConnGroup{title, icon, std::move(rows)});
        }
    };

    QList<ConnRow> letterRows;
    for (const LetterCitation &citation : letters) {
        // A short title that is missing or blank falls back to the full title; the trimming serves
        // the test only, and the title is shown as stored.
        const QString shortTitle = citation.letter.shortTitle.value_or(QString());
        letterRows.append(ConnRow{shortTitle.trimmed().isEmpty() ? citation.letter.title : shortTitle, citation.letter.author, std::nullopt,
            letterReaderRoute(citation.letter.id)});
    }
    addGroup(QStringLiteral("Letters"), QStringLiteral("mail"), std::move(letterRows));

    QList<ConnRow> hymnRows;
    for (const HymnLookupResult &result : hymns) {
        // Built from whichever parts exist: a hymnal and number 12 give the name, the separator
        // and "No. 12"; the number alone gives "No. 12" without a separator; neither gives an
        // empty subtitle.
        QStringList subtitle;
        if (result.hymnal && !result.hymnal->name.isEmpty()) {
            subtitle.append(result.hymnal->name);
        }
        if (result.hymnNumber && !result.hymnNumber->isEmpty()) {
            subtitle.append(QStringLiteral("No. ") + *result.hymnNumber);
        }
        hymnRows.append(ConnRow{result.hymn.title, subtitle.join(kConnSeparator), std::nullopt, hymnNowPlayingRoute(result.hymn.id)});
    }
    addGroup(QStringLiteral("Hymns"), QStringLiteral("music_note"), std::move(hymnRows));

    QList<ConnRow> commentRows;
    for (const CommentaryEntry &entry : commentaries) {
        // The comment's text is the detail and there is no route, so the row unfolds unless the
        // text is blank.
        commentRows.append(ConnRow{entry.author, entry.work.value_or(QString()), entry.text, std::nullopt});
    }
    addGroup(QStringLiteral("Fathers & commentators"), QStringLiteral("history_edu"), std::move(commentRows));

    QList<ConnRow> creedRows;
    for (const ConfessionDocumentMatch &match : confessions) {
        // Counts every matched section, including one that the detail leaves out as blank.
        creedRows.append(ConnRow{match.document.meta.title, QString::number(match.sections.size()) + QStringLiteral(" section(s)"),
            connectionsCreedDetail(match.sections), std::nullopt});
    }
    addGroup(QStringLiteral("Creeds"), QStringLiteral("account_balance"), std::move(creedRows));
    return groups;
}
