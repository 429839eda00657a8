#pragma once

#include "models/confession_document.h"
#include "models/hymns/hymn.h"
#include "models/hymns/hymn_library.h"
#include "models/hymns/hymn_lookup_result.h"
#include "models/hymns/personal_hymn_ref.h"
#include "models/letters/letter_library.h"
#include "models/letters/personal_letter_links.h"

#include <QList>
#include <QString>

#include <optional>

// What the verse sheet's creeds, letters and hymns tabs list for one verse, worked out
// from the data they are handed, without views.

// The section's proof citations that cite the verse, each text once in its first place,
// joined by "; "; empty when none does. A proof is tested as the confession library tests
// it when it scans, so every section the library finds shows the citation that brought it.
QString matchingConfessionCitations(const ConfessionSection &section, const QString &bookId, int chapter, int verse);

// The line above a document's section chips: abbreviation, " · ", title.
QString confessionDocumentLine(const ConfessionMeta &meta);

// "v.4" for one verse, "vv.3–5" for a range; chapters are not shown.
QString linkedVersesLabel(int verseStart, int verseEnd);

// A user's link shown with the letter it names.
struct PersonalLetterMatch
{
    Letter letter;
    PersonalLetterRef link;

    bool operator==(const PersonalLetterMatch &) const = default;
};

// What the letters tab shows of the installed library.
struct InstalledLettersForVerse
{
    // The links whose letter is installed, in link order; links to letters that are not
    // installed are left out.
    QList<PersonalLetterMatch> personal;
    // How many of the library's references of installed letters cover the verse.
    int coveringReferences = 0;

    // With neither, the online section speaks for the tab.
    bool hasMatches() const { return !personal.isEmpty() || coveringReferences > 0; }
};

InstalledLettersForVerse installedLettersForVerse(
    const LetterLibrary &library, const QList<PersonalLetterRef> &links, const QString &bookId, int chapter, int verse);

// One letter of the whole catalogue that engages the verse, with its author's portrait
// and the section its first covering reference names.
struct CatalogLetterForVerse
{
    Letter letter;
    std::optional<QString> portrait;
    std::optional<QString> sectionId;
    // The paragraph of that section whose text cites the verse, when the reference says.
    std::optional<int> paragraph;

    bool operator==(const CatalogLetterForVerse &) const = default;
};

// The library's letters, in library order, that have a reference covering the verse; each
// once, with the section of its first such reference.
QList<CatalogLetterForVerse> catalogLettersForVerse(const LetterLibrary &library, const QString &bookId, int chapter, int verse);

// The snack after linking a letter: "Linked to T" or "T is already linked to this verse",
// T being the title and, when a section was picked, " · " and its label.
QString letterLinkedSnack(const QString &title, const std::optional<QString> &sectionLabel, bool added);
// The same for a hymn's title.
QString hymnLinkedSnack(const QString &title, bool added);

// A user's hymn link shown with the hymn it names.
struct PersonalHymnMatch
{
    Hymn hymn;
    PersonalHymnRef link;

    bool operator==(const PersonalHymnMatch &) const = default;
};

// The links whose hymn the library holds, in link order; none without a library.
QList<PersonalHymnMatch> personalHymnMatches(const std::optional<HymnLibrary> &library, const QList<PersonalHymnRef> &links);

// The results grouped by hymn id: hymns in order of first occurrence, each group's
// results in their order.
QList<QList<HymnLookupResult>> groupHymnLookupResults(const QList<HymnLookupResult> &results);

// "1 hymn matched for this verse", "3 hymns matched for this verse".
QString hymnsMatchedLine(int hymns);

// "/confessions/<document id>?section=<section id>", each part percent-encoded where needed.
QString confessionSectionRoute(const QString &documentId, const QString &sectionId);
// "/letters/<letter id>", the id percent-encoded where needed.
QString letterReaderRoute(const QString &letterId);
// The same, opening at a paragraph of a section when both are given ("?section=s1&paragraph=3").
QString letterReaderRoute(const QString &letterId, const std::optional<QString> &sectionId, std::optional<int> paragraph);
