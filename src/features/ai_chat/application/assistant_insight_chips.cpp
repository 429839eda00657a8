/*
 * Reads a reply once for verse references and once for topic mentions, and turns the results into
 * chips. The analysis chips build up with the number of references found: the first reference,
 * then the first pair, then the leading group. Topics are matched separately, so a reply that
 * names no verse can still offer them. Each chip carries its own wording and the passages its
 * analysis needs.
 */
#include "features/ai_chat/application/assistant_insight_chips.h"

#include "features/ai_chat/application/insight_suggestions.h"
#include "services/bible/bible_json_service.h"
#include "services/bible/verse_reference_detection.h"

#include <QStringList>

namespace {

constexpr qsizetype kInsightSynthesisLimit = 6;

} // namespace

PassageRef assistantPassageOf(const DetectedVerse &verse)
{
    const qsizetype space = verse.label.lastIndexOf(QLatin1Char(' '));
    // A label without a space is used whole as the book name.
    const QString book = space > 0 ? verse.label.left(space) : verse.label;
    return PassageRef{verse.bookId, book, verse.chapter, verse.verseStart, verse.verseEnd};
}

AssistantInsightChoice assistantInsightChoice(const QString &reply, const QList<Topic> &topics)
{
    // Supplies the shared Bible texts; the overload below takes them as an argument and does the
    // work.
    return assistantInsightChoice(reply, topics, BibleJsonService::instance());
}

AssistantInsightChoice assistantInsightChoice(const QString &reply, const QList<Topic> &topics, const BibleJsonService &texts)
{
    AssistantInsightChoice choice;
    const QList<DetectedVerse> refs = detectVerseReferences(reply, texts);
    choice.topics = topicsMentionedIn(reply, topics);
    if (!refs.isEmpty()) {
        const DetectedVerse &first = refs.first();
        choice.analyses.append(
            AssistantAnalysisChip{AssistantAnalysisKind::interpretive, QStringLiteral("Interpretive Weight · ") + first.label, std::nullopt,
                QStringLiteral("Interpretive Weight for ") + first.label, {assistantPassageOf(first)}});
    }
    // The checks are separate, not alternatives: three references give all three chips, in the
    // order interpretive, compare, synthesis.
    if (refs.size() >= 2) {
        const DetectedVerse &first = refs.at(0);
        const DetectedVerse &second = refs.at(1);
        // The order of the passages matters: the first reference is the source and the second the
        // target, matching the label.
        choice.analyses.append(AssistantAnalysisChip{AssistantAnalysisKind::compare,
            QStringLiteral("Compare ") + first.label + QStringLiteral(" ↔ ") + second.label, std::nullopt,
            QStringLiteral("Reference Weight: ") + first.label + QStringLiteral(" against ") + second.label,
            {assistantPassageOf(first), assistantPassageOf(second)}});
    }
    if (refs.size() >= 3) {
        // Label, detail, confirmation and passages all come from this shortened list, so they
        // agree: eight references give "Analyze all 6 together" with six labels and six passages,
        // and the last two are left out.
        const QList<DetectedVerse> shown = refs.mid(0, kInsightSynthesisLimit);
        QStringList labels;
        QList<PassageRef> passages;
        for (const DetectedVerse &verse : shown) {
            labels.append(verse.label);
            passages.append(assistantPassageOf(verse));
        }
        choice.analyses.append(AssistantAnalysisChip{AssistantAnalysisKind::synthesis,
            QStringLiteral("Analyze all %1 together").arg(shown.size()), labels.join(QStringLiteral(" · ")),
            QStringLiteral("Multi-Reference Analysis across: ") + labels.join(QStringLiteral(", ")), passages});
    }
    return choice;
}
