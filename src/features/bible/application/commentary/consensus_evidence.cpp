/*
 * Finds the passage in a voice's commentary that backs a consensus point, and cuts an excerpt
 * around it. The voice's cleaned text is split into sentences; the quote, if there is one, is
 * searched for first, and the sentence sharing the most content words with the point is the
 * fallback. Either result is a span in that text, which evidenceAround widens to whole sentences
 * or a limited window. Spans are offsets into that one cleaned string, so they must not be used
 * with the raw entries.
 */
#include "features/bible/application/commentary/consensus_evidence.h"

#include "features/bible/application/commentary/consensus_digest.h"
#include "utils/text_edges.h"

#include <QList>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>

namespace {

// About this many units of a long sentence are shown around the words that back a point.
constexpr int kEvidenceWindow = 360;
constexpr int kEvidenceQuoteMinWords = 4;
constexpr int kEvidenceMinSharedWords = 2;

// A half-open range of text offsets: start is included, end is not.
struct EvidenceSpan
{
    qsizetype start = 0;
    qsizetype end = 0;
};

const QRegularExpression &evidenceWordRun()
{
    // Punctuation splits words, so an apostrophe makes "God's" into "God" and "s"; the Unicode
    // option extends case-insensitive and class matching beyond ASCII.
    static const QRegularExpression pattern(QStringLiteral("[\\p{L}\\p{N}]+"), QRegularExpression::UseUnicodePropertiesOption);
    return pattern;
}

const QSet<QString> &evidenceStopWords()
{
    // Words under four letters need no entry, since evidenceContentWords drops them by length. The
    // lookup comes before stemming, so singular and plural are listed separately.
    static const QSet<QString> words = [] {
        QSet<QString> all;
        for (const char *word :
            {"about", "after", "again", "also", "because", "been", "being", "both", "does", "each", "even", "from", "have", "here", "into",
                "itself", "just", "more", "most", "much", "only", "other", "over", "same", "shall", "should", "some", "such", "than",
                "that", "their", "them", "then", "there", "these", "they", "this", "those", "through", "unto", "upon", "very", "were",
                "what", "when", "where", "which", "while", "with", "would", "your", "verse", "text", "commentator", "commentators"}) {
            all.insert(QString::fromLatin1(word));
        }
        return all;
    }();
    return words;
}

bool isEvidenceSentenceMark(QChar c)
{
    return c == QLatin1Char('.') || c == QLatin1Char(';') || c == QLatin1Char(':') || c == QLatin1Char('!') || c == QLatin1Char('?')
        || c == QChar(0x2026);
}

QStringList evidenceWords(const QString &text)
{
    QStringList words;
    auto it = evidenceWordRun().globalMatch(text);
    while (it.hasNext()) {
        words.append(it.next().captured());
    }
    return words;
}

// Brings related forms together by a crude cut: "promises" loses its s and becomes "promi", as
// does "promised", while "works" becomes "work". Words ending in "ss" keep both letters. The word
// must already be lower-case.
QString evidenceStem(QString word)
{
    if (word.size() > 4 && word.endsWith(QLatin1Char('s')) && !word.endsWith(QLatin1String("ss"))) {
        word.chop(1);
    }
    if (word.size() >= 6) {
        word.truncate(5);
    }
    return word;
}

QSet<QString> evidenceContentWords(const QString &text)
{
    QSet<QString> content;
    for (const QString &word : evidenceWords(text.toLower())) {
        if (word.size() >= 4 && !evidenceStopWords().contains(word)) {
            content.insert(evidenceStem(word));
        }
    }
    return content;
}

// A sentence ends at a mark followed by white space (the mark is its own, the white space
// is not); each starts past the blanks (U+0020) after the previous end.
QList<EvidenceSpan> evidenceSentences(const QString &text)
{
    QList<EvidenceSpan> sentences;
    const auto keep = [&](qsizetype from, qsizetype to) {
        if (text.mid(from, to - from).trimmed().isEmpty()) {
            return;
        }
        while (from < to && text.at(from) == QLatin1Char(' ')) {
            ++from;
        }
        sentences.append({from, to});
    };
    qsizetype from = 0;
    // The loop stops one short because it looks at the next character; a mark at the very end is
    // covered by the tail below. The colon in "3:16" has no white space after it and does not
    // split.
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (isEvidenceSentenceMark(text.at(i)) && text.at(i + 1).isSpace()) {
            keep(from, i + 1);
            from = i + 1;
        }
    }
    if (from < text.size()) {
        keep(from, text.size());
    }
    return sentences;
}

std::optional<EvidenceSpan> locateEvidenceQuote(const QString &text, const QString &quote)
{
    const QStringList words = evidenceWords(quote);
    if (words.size() < kEvidenceQuoteMinWords) {
        return std::nullopt;
    }
    QStringList escaped;
    for (const QString &word : words) {
        escaped.append(QRegularExpression::escape(word));
    }
    // Only the words and their order have to agree: anything that is neither letter nor digit may
    // stand between them. A quote "In the beginning, was the Word" finds "in the beginning was the
    // word".
    const QRegularExpression pattern(escaped.join(QStringLiteral("[^\\p{L}\\p{N}]+")),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch()) {
        return std::nullopt;
    }
    return EvidenceSpan{match.capturedStart(), match.capturedEnd()};
}

std::optional<EvidenceSpan> closestEvidenceSentence(const QString &text, const QList<EvidenceSpan> &sentences, const QString &point)
{
    const QSet<QString> pointWords = evidenceContentWords(point);
    std::optional<EvidenceSpan> best;
    int bestShared = 0;
    for (const EvidenceSpan &sentence : sentences) {
        const int shared = int(evidenceContentWords(text.mid(sentence.start, sentence.end - sentence.start)).intersect(pointWords).size());
        // Strictly greater, so the earliest sentence wins a tie.
        if (shared > bestShared) {
            bestShared = shared;
            best = sentence;
        }
    }
    if (bestShared < kEvidenceMinSharedWords) {
        return std::nullopt;
    }
    return best;
}

bool endsEvidenceSentence(const QString &text)
{
    const QString before = withoutTrailingSpace(text);
    return !before.isEmpty() && isEvidenceSentenceMark(before.back());
}

// Widens the span to the start of the sentence it begins in and the end of the sentence it ends
// in, so a quote crossing a sentence break shows both. Where no sentence contains an edge, that
// side falls back to the edge of the text.
ConsensusEvidence evidenceAround(const QString &text, const QList<EvidenceSpan> &sentences, EvidenceSpan span, bool exact)
{
    qsizetype lower = 0;
    for (const EvidenceSpan &sentence : sentences) {
        if (sentence.start <= span.start && span.start < sentence.end) {
            lower = sentence.start;
            break;
        }
    }
    qsizetype upper = text.size();
    for (const EvidenceSpan &sentence : sentences) {
        if (sentence.start < span.end && span.end <= sentence.end) {
            upper = sentence.end;
            break;
        }
    }
    if (upper - lower > kEvidenceWindow) {
        // A span of 60 units leaves (360 - 60) / 2 = 150 on each side. A span over 360 gives a
        // negative number, clamped to 0, so the span itself is never cut. The max and min below
        // keep the window inside the sentences.
        const qsizetype around = std::clamp<qsizetype>((kEvidenceWindow - (span.end - span.start)) / 2, 0, kEvidenceWindow);
        lower = std::max(lower, span.start - around);
        upper = std::min(upper, span.end + around);
    }
    // The ellipsis marks a cut inside a sentence only: when the text before the excerpt ends with
    // a sentence mark, nothing is added. The suffix works the same way, with the excerpt's own
    // last mark counted.
    const QString prefix = lower > 0 && !endsEvidenceSentence(text.left(lower)) ? QString(QChar(0x2026)) : QString();
    const QString suffix = upper < text.size() && !endsEvidenceSentence(text.left(upper)) ? QString(QChar(0x2026)) : QString();
    const QString middle = text.mid(lower, upper - lower);
    const QString trimmed = middle.trimmed();
    const qsizetype trimmedFront = middle.size() - withoutLeadingSpace(middle).size();

    ConsensusEvidence evidence;
    evidence.excerpt = prefix + trimmed + suffix;
    evidence.exact = exact;
    if (exact) {
        // Moves text offsets to excerpt offsets: the prefix pushes them right, the skipped text
        // and trimmed blanks pull them left. With lower 100, a one-unit prefix and one trimmed
        // blank, the shift is 1 - 100 - 1 = -100, so offset 120 becomes 20.
        const qsizetype shift = prefix.size() - lower - trimmedFront;
        evidence.highlightStart = int(span.start + shift);
        evidence.highlightEnd = int(span.end + shift);
    }
    return evidence;
}

} // namespace

std::optional<ConsensusEvidence> consensusEvidenceFor(
    const CommentaryVoice &voice, const QString &point, const std::optional<QString> &quote)
{
    const QString text = consensusVoiceText(voice);
    if (text.isEmpty()) {
        return std::nullopt;
    }
    const QList<EvidenceSpan> sentences = evidenceSentences(text);
    if (quote) {
        // A quote that is too short or not found is no failure; the point is tried next.
        if (const std::optional<EvidenceSpan> span = locateEvidenceQuote(text, *quote)) {
            return evidenceAround(text, sentences, *span, true);
        }
    }
    if (const std::optional<EvidenceSpan> sentence = closestEvidenceSentence(text, sentences, point)) {
        // The span is the whole sentence here, so it is shown in full even beyond the window, and
        // no highlight is set.
        return evidenceAround(text, sentences, *sentence, false);
    }
    return std::nullopt;
}
