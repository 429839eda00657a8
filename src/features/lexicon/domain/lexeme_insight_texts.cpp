/*
 * Supplies the fixed wording around the AI readings of a word and turns the free-text references
 * inside a reading into verses. The wording functions return constants or make one small
 * insertion. firstVerse is the one place that calls the verse detector; eraVerses and keyPassage
 * both go through it, so a reference that names no verse drops out the same way in either. No
 * state is kept, so the calls can come in any order.
 */
#include "features/lexicon/domain/lexeme_insight_texts.h"

#include "services/bible/verse_reference_detection.h"

namespace LexemeInsightTexts {

QString eraName(const QString &era, bool hebrew)
{
    // The hebrew flag matters for this era alone; the other three read the same for both
    // languages.
    if (era == QLatin1String("classical")) {
        return hebrew ? QStringLiteral("Ancient background") : QStringLiteral("Classical Greek");
    }
    if (era == QLatin1String("septuagint")) {
        return QStringLiteral("Septuagint");
    }
    if (era == QLatin1String("nt")) {
        return QStringLiteral("New Testament");
    }
    if (era == QLatin1String("reception")) {
        return QStringLiteral("Reception");
    }
    return era;
}

QStringList eraNames(bool hebrew)
{
    QStringList names;
    // Follows eraOrder(), so a name's index here is its era's index there.
    for (const QString &era : LexemeHistoryInsight::eraOrder()) {
        names.append(eraName(era, hebrew));
    }
    return names;
}

QString historyTitle()
{
    return QStringLiteral("WORD HISTORY");
}

QString historyInvitation(const QString &label)
{
    return QStringLiteral("Trace %1 from its pre-biblical background into Scripture — and how the church received it.").arg(label);
}

QString historyButton()
{
    return QStringLiteral("Generate history");
}

QString historyLoading()
{
    return QStringLiteral("Tracing the word…");
}

QString compactKicker()
{
    return QStringLiteral("WORD HISTORY");
}

QString compactBlurb()
{
    return QStringLiteral("Its arc from the ancient world into Scripture.");
}

QString compactButton()
{
    return QStringLiteral("Trace");
}

QString beyondCorpusBadge()
{
    return QStringLiteral("BEYOND THE CORPUS");
}

QString retryLabel()
{
    return QStringLiteral("Retry");
}

QString compareInvitation()
{
    return QStringLiteral("What genuinely separates these words? An AI reading of the distinction, grounded in their usage.");
}

QString compareButton()
{
    return QStringLiteral("Analyze this comparison");
}

QString compareLoading()
{
    return QStringLiteral("Analyzing…");
}

QString compareHeader()
{
    return QStringLiteral("WHAT SEPARATES THESE WORDS");
}

std::optional<DetectedVerse> firstVerse(const QString &text)
{
    // The whole text is scanned but one verse is kept; further verses in the same text are
    // dropped.
    const QList<DetectedVerseSpan> spans = detectVerseSpans(text);
    if (spans.isEmpty()) {
        return std::nullopt;
    }
    return spans.first().verse;
}

QList<DetectedVerse> eraVerses(const LexemeHistoryEra &era)
{
    QList<DetectedVerse> verses;
    // The result can be shorter than era.refs, so indexes do not line up between the two; repeated
    // verses stay repeated.
    for (const QString &ref : era.refs) {
        if (const std::optional<DetectedVerse> verse = firstVerse(ref)) {
            verses.append(*verse);
        }
    }
    return verses;
}

std::optional<DetectedVerse> keyPassage(const LexemeCompareInsight &insight)
{
    // The note is tested first, so a reference that would parse still gives nothing without one.
    if (insight.keyPassageNote.trimmed().isEmpty()) {
        return std::nullopt;
    }
    return firstVerse(insight.keyPassageRef);
}

QString pointMark()
{
    return QStringLiteral("·  ");
}

QString cautionText(const QString &caution)
{
    return QStringLiteral("Caution: ") + caution;
}

} // namespace LexemeInsightTexts
