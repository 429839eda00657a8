/*
 * Joins the verse's links and references to the letters, hymns and confession proofs they name,
 * and builds the labels and routes that go with them. The joins share one pattern: index one side
 * by id in a hash, then walk the other side so that its order becomes the order of the result. The
 * hashes point into the library passed in and live no longer than the call, while the results hold
 * copies. Route builders percent-encode the ids they are given.
 */
#include "shared/state/verse_sources_rules.h"
#include "utils/count_label.h"

#include <QHash>
#include <QSet>
#include <QUrl>

QString matchingConfessionCitations(const ConfessionSection &section, const QString &bookId, int chapter, int verse)
{
    QStringList kept;
    for (const ConfessionProofText &proof : section.proofTexts) {
        // The verse test comes first, so a citation text is kept once even when several matching
        // proofs carry it.
        if (proof.matchesVerse(bookId, chapter, verse) && !kept.contains(proof.citation)) {
            kept.append(proof.citation);
        }
    }
    return kept.join(QStringLiteral("; "));
}

QString confessionDocumentLine(const ConfessionMeta &meta)
{
    return meta.abbreviation + QStringLiteral(" · ") + meta.title;
}

QString linkedVersesLabel(int verseStart, int verseEnd)
{
    if (verseStart == verseEnd) {
        return QStringLiteral("v.%1").arg(verseStart);
    }
    return QStringLiteral("vv.%1–%2").arg(verseStart).arg(verseEnd);
}

InstalledLettersForVerse installedLettersForVerse(
    const LetterLibrary &library, const QList<PersonalLetterRef> &links, const QString &bookId, int chapter, int verse)
{
    // Pointers avoid copying each letter into the index. They hold because the library is const
    // here and outlives the hash.
    QHash<QString, const Letter *> byId;
    for (const Letter &letter : library.letters) {
        byId.insert(letter.id, &letter);
    }
    InstalledLettersForVerse found;
    for (const PersonalLetterRef &link : links) {
        // value() gives a null pointer for an id that isn't in the hash, which is how a link to a
        // letter that is not installed drops out.
        if (const Letter *letter = byId.value(link.letterId)) {
            found.personal.append(PersonalLetterMatch{*letter, link});
        }
    }
    for (const LetterScriptureRef &ref : library.scriptureRefs) {
        // Counts references, not letters: a letter with two references covering the verse adds 2.
        // References to a letter the library lacks add nothing.
        if (byId.contains(ref.letterId) && ref.covers(bookId, chapter, verse)) {
            ++found.coveringReferences;
        }
    }
    return found;
}

QList<CatalogLetterForVerse> catalogLettersForVerse(const LetterLibrary &library, const QString &bookId, int chapter, int verse)
{
    // The first covering reference of each letter names the section shown and the
    // paragraph the letter opens at.
    QHash<QString, const LetterScriptureRef *> firstSection;
    for (const LetterScriptureRef &ref : library.scriptureRefs) {
        // The cheap lookup runs first, so once a letter has its section its later references are
        // not tested against the verse.
        if (!firstSection.contains(ref.letterId) && ref.covers(bookId, chapter, verse)) {
            firstSection.insert(ref.letterId, &ref);
        }
    }
    QList<CatalogLetterForVerse> letters;
    // Guards against an id that occurs twice in the library's letters; the first such letter is
    // listed.
    QSet<QString> shown;
    for (const Letter &letter : library.letters) {
        const auto found = firstSection.constFind(letter.id);
        if (found == firstSection.cend() || shown.contains(letter.id)) {
            continue;
        }
        shown.insert(letter.id);
        const LetterScriptureRef &ref = **found;
        // A paragraph without a section is dropped, since letterReaderRoute needs both to open at
        // a place in the letter.
        letters.append(CatalogLetterForVerse{letter, library.portraitPathForLetter(letter.id), ref.sectionId,
            ref.sectionId ? ref.paragraph : std::nullopt});
    }
    return letters;
}

QString letterLinkedSnack(const QString &title, const std::optional<QString> &sectionLabel, bool added)
{
    const QString named = sectionLabel ? title + QStringLiteral(" · ") + *sectionLabel : title;
    return added ? QStringLiteral("Linked to ") + named : named + QStringLiteral(" is already linked to this verse");
}

QString hymnLinkedSnack(const QString &title, bool added)
{
    return letterLinkedSnack(title, std::nullopt, added);
}

QList<PersonalHymnMatch> personalHymnMatches(const std::optional<HymnLibrary> &library, const QList<PersonalHymnRef> &links)
{
    QList<PersonalHymnMatch> matches;
    // No library and a library without the linked hymns give the same empty list, so a caller that
    // must tell them apart has to look at `library` itself.
    if (!library) {
        return matches;
    }
    QHash<QString, const Hymn *> byId;
    for (const Hymn &hymn : library->hymns) {
        byId.insert(hymn.id, &hymn);
    }
    for (const PersonalHymnRef &link : links) {
        if (const Hymn *hymn = byId.value(link.hymnId)) {
            matches.append(PersonalHymnMatch{*hymn, link});
        }
    }
    return matches;
}

QList<QList<HymnLookupResult>> groupHymnLookupResults(const QList<HymnLookupResult> &results)
{
    QList<QList<HymnLookupResult>> groups;
    // Maps a hymn id to its group's position in `groups`. Positions stay valid when the list
    // grows, where pointers to the groups might not.
    QHash<QString, qsizetype> groupOf;
    for (const HymnLookupResult &result : results) {
        const auto found = groupOf.constFind(result.hymn.id);
        if (found == groupOf.cend()) {
            // The size is read before the append, so it is the index the new group is about to
            // get. Results for hymns A, B, A give the groups {A, A} and {B}, with A at 0 and B at
            // 1.
            groupOf.insert(result.hymn.id, groups.size());
            groups.append({result});
        } else {
            groups[*found].append(result);
        }
    }
    return groups;
}

QString hymnsMatchedLine(int hymns)
{
    return countLabel(hymns, QStringLiteral("hymn")) + QStringLiteral(" matched for this verse");
}

QString confessionSectionRoute(const QString &documentId, const QString &sectionId)
{
    // Encoding also covers "/", "?" and "&", so an id that holds one of them cannot change the
    // route's shape. The encoded bytes are plain ASCII, which makes fromLatin1 lossless.
    return QStringLiteral("/confessions/") + QString::fromLatin1(QUrl::toPercentEncoding(documentId)) + QStringLiteral("?section=")
        + QString::fromLatin1(QUrl::toPercentEncoding(sectionId));
}

QString letterReaderRoute(const QString &letterId)
{
    return QStringLiteral("/letters/") + QString::fromLatin1(QUrl::toPercentEncoding(letterId));
}

QString letterReaderRoute(const QString &letterId, const std::optional<QString> &sectionId, std::optional<int> paragraph)
{
    // A section without a paragraph, or a paragraph without a section, opens the letter plainly
    // rather than with half a position.
    if (!sectionId || !paragraph) {
        return letterReaderRoute(letterId);
    }
    return letterReaderRoute(letterId) + QStringLiteral("?section=") + QString::fromLatin1(QUrl::toPercentEncoding(*sectionId))
        + QStringLiteral("&paragraph=") + QString::number(*paragraph);
}
