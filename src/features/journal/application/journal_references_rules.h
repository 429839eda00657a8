#pragma once

#include "features/journal/application/journal_reference_resolution.h"
#include "features/journal/domain/journal_references.h"
#include "models/featured_verse.h"
#include "utils/color.h"

#include <QList>
#include <QSet>
#include <QString>

#include <optional>

// What the references tab of a processed sermon decides apart from its views: the mode and
// the picks of a comparison, the texts of its toolbar, pills, card and rows, and the icons,
// colours and routes of its items.

enum class JournalRefsMode { passages, theologians, words, topics };

// At most this many references are compared at once.
inline constexpr int kJournalRefsMaxPicks = 6;

// The tab's mode and the picks of a comparison. Picks are reference keys, so a pick follows
// whichever reference has that key across rebuilds.
struct JournalRefsSelection
{
    JournalRefsMode _mode = JournalRefsMode::passages;
    bool _selecting = false;
    QSet<QString> _picked;

    // Flips selecting; turning it off empties the picks.
    void _toggleSelecting();
    // Unpicks a picked reference; picks another only while fewer than six are picked.
    void _togglePick(const JournalReference &reference);
    // Empties the picks when all are selected, else picks the first six references.
    void _selectAllOrClear(const QList<JournalReference> &references);
    // Sets the mode, ends selecting and empties the picks.
    void _setMode(JournalRefsMode mode);

    int _pickedCount() const { return int(_picked.size()); }
    // Six or more picked, or at least as many as there are references.
    bool _allSelected(const QList<JournalReference> &references) const;
    // The picked references in list order.
    QList<JournalReference> _selectedRefs(const QList<JournalReference> &references) const;
    bool _isPicked(const JournalReference &reference) const { return _picked.contains(reference.key()); }
};

// At least two references.
bool _canMulti(const QList<JournalReference> &references);
// Any citation, word or topic.
bool _hasOtherLists(qsizetype citations, qsizetype words, qsizetype topics);
// A recording to play and a moment in it.
bool _canListen(const JournalReference &reference, bool hasRecording);
// A main text of another passage.
bool _canWeigh(const JournalReference &reference, const std::optional<JournalReference> &main);
// Selecting is offered with two references or more in the passages mode.
bool journalRefsCanSelect(qsizetype referenceCount, JournalRefsMode mode);

// The passage an analysis takes: book id, book name, chapter, first and last verse.
PassageRef _passage(const JournalReference &reference);

// "Speaker quoted", "Speaker referenced", "Turn to", "Study Assistant suggested"; none for
// `other`.
std::optional<QString> journalRefKindLabel(ReferenceKind kind);
Color journalRefKindColor(ReferenceKind kind);
// The icon name of the kind's timeline dot.
QString journalRefKindIcon(ReferenceKind kind);

// The toolbar's leading text without pills: "N selected" while selecting, else
// "N references" (also for one).
QString journalRefsCountText(bool selecting, int picked, qsizetype referenceCount);
// "Clear" when all are selected, else "Select all".
QString journalRefsSelectAllText(bool allSelected);
// "Done" while selecting, else "Select".
QString journalRefsSelectText(bool selecting);

struct JournalRefsPill
{
    JournalRefsMode mode = JournalRefsMode::passages;
    QString label;
    qsizetype count = 0;

    bool operator==(const JournalRefsPill &) const = default;
};
// "Passages" always, then "Theologians", "Lexicon" and "Topics" for the lists that hold
// something.
QList<JournalRefsPill> journalRefsPills(qsizetype references, qsizetype citations, qsizetype words, qsizetype topics);

// "Analyze all N references together" for two to six, "Select up to 6 to compare" above
// six; none below two.
std::optional<QString> journalAnalyzeAllTitle(qsizetype referenceCount);
inline const QString kJournalAnalyzeAllSubtitle = QStringLiteral("Multi-Reference Analysis · the sermon's throughline");
// The selection bar's hint: "Ready to compare" from two picks, else "Choose 2–6 references".
QString journalRefsBarHint(int picked);
inline const QString kJournalRefsEmptyText = QStringLiteral("No Scripture references were detected in this summary.");
inline const QString kJournalRecordingFailedText = QStringLiteral("Couldn't play the recording.");

// Section labels.
inline const QString kJournalTheologiansLabel = QStringLiteral("THEOLOGIANS CITED");
inline const QString kJournalWordsLabel = QStringLiteral("WORDS STUDIED");
inline const QString kJournalTopicsLabel = QStringLiteral("TOPICS TAUGHT");

// The icon name of a citation's kind.
QString journalCitationIcon(CitationKind kind);
// "Read in Letters", "More from this author in Letters", or empty for `none`.
QString journalCitationLinkLabel(CitationLinkKind kind);
// The citation's title with its moment after "  ·  " when it has one.
QString journalCitationTitle(const JournalCitation &citation);
// "/letters/" and the letter's id for a letter link, "/letters/author/" and the author's
// slug for an author link, each one encoded segment; none without a linked letter.
std::optional<QString> journalCitationRoute(const CitationLink &link);

// "Greek", "Hebrew", "Aramaic"; empty for `unknown`.
QString journalLanguageLabel(LexemeLanguage language);
// The lemma form when a lemma was found, else the word.
QString journalWordTitle(const ResolvedJournalLexeme &word);
// Transliteration (or the word, when a lemma was found), language, reference and moment,
// the present ones joined by " · ".
QString journalWordSubtitle(const ResolvedJournalLexeme &word);
// The matched topic's name when it differs in lower case, then the moment, joined by " · ".
QString journalTopicSubtitle(const ResolvedJournalTopic &topic);
