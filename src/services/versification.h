#pragma once

#include <QList>
#include <QString>

#include <optional>

// References are kept in the common English numbering; these tables convert at the two
// seams where another numbering meets it.

// A psalm and verse range in the Greek/Latin psalm numbering.
struct PsalmSpan
{
    int psalm = 0;
    int firstVerse = 0;
    int lastVerse = 0;

    // "22:1", or "9:22-39" for a range.
    QString toString() const;

    bool operator==(const PsalmSpan &) const = default;
};
size_t qHash(const PsalmSpan &span, size_t seed = 0);

// English psalm numbering → the Greek/Latin numbering of Vulgate and Septuagint texts.
class PsalmVersification
{
public:
    // The translation table entry of the id (any case) numbers psalms the Greek/Latin way.
    static bool usesVulgatePsalms(const QString &translationId);

    // The span to show for an English-numbered reference when the translation numbers
    // psalms the Greek/Latin way; none when nothing changes (another book, another
    // numbering, or the same span), which means "use the reference as it is".
    static std::optional<PsalmSpan> resolve(
        const QString &bookId, int chapter, const QString &translationId, int firstVerse, int lastVerse);

    // The book word of the reference text followed by the span ("Psalm 23:1" with 22:1
    // gives "Psalm 22:1"); the span alone when the text has no leading word.
    static QString citationFor(const QString &referenceText, const PsalmSpan &span);

    // One English verse in Greek/Latin numbering.
    static PsalmSpan convertVerse(int psalm, int verse);
    // An English range: both ends converted; when they land in two psalms the first
    // converted verse stands alone, else the range runs to the larger converted end.
    static PsalmSpan convertRange(int psalm, int firstVerse, int lastVerse);
    // The same for a range whose ends lie in two English psalms (9:20–10:2).
    static PsalmSpan convertRange(int firstPsalm, int firstVerse, int lastPsalm, int lastVerse);
};

struct ChapterVerse
{
    int chapter = 0;
    int verse = 0;

    bool operator==(const ChapterVerse &) const = default;
};

// A Masoretic verse range that maps onto a common chapter with a verse shift.
struct MasoreticRule
{
    int chapter;
    int fromVerse;
    int toVerse;
    int targetChapter;
    int verseShift;
};

// One Masoretic verse that stands for two common verses.
struct MasoreticSplit
{
    int chapter;
    int verse;
    QList<ChapterVerse> canonical;
};

// Masoretic chapter and verse numbers of Hebrew texts → the common numbering.
class MasoreticVersification
{
public:
    // "wlc" or "aleppo", in any case.
    static bool usesMasoreticNumbering(const QString &translationId);

    // The common (chapter, verse) pairs of a Masoretic verse: one, or two for a split
    // verse. Book ids are compared exactly.
    static QList<ChapterVerse> toCanonical(const QString &bookId, int chapter, int verse);

    static QList<MasoreticRule> rulesFor(const QString &bookId);
    static QList<MasoreticSplit> splitsFor(const QString &bookId);
};
