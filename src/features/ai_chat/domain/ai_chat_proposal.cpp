/*
 * Reads and writes a proposed link between two passages and works out what its references cover.
 * fromJson puts both references through canonicalRef, so a one-chapter book gains its chapter
 * before anything else looks at them. verseSpan answers how many verses a reference covers, with
 * kUncountedSpan standing for whatever cannot be counted, which is larger than kMaxVerses and so
 * fails that limit without a separate check.
 */
#include "features/ai_chat/domain/ai_chat_proposal.h"

#include "features/ai_chat/domain/ai_chat_record_text.h"
#include "utils/text_blanks.h"

#include <QRegularExpression>

namespace {

bool proposalIsOneChapterBook(const QString &bookPart)
{
    // Lower case, because the part is lowered before the lookup; a book's number is part of its
    // name.
    static const QStringList books = {
        QStringLiteral("obadiah"), QStringLiteral("philemon"), QStringLiteral("2 john"), QStringLiteral("3 john"), QStringLiteral("jude")};
    return books.contains(bookPart.trimmed().toLower());
}

// The first run of ASCII digits, or none (also for a run too long to count).
std::optional<qint64> proposalFirstDigitRun(const QString &text)
{
    static const QRegularExpression digits(QStringLiteral("\\d+"));
    const QRegularExpressionMatch match = digits.match(text);
    if (!match.hasMatch()) {
        return std::nullopt;
    }
    bool ok = false;
    const qint64 value = match.captured(0).toLongLong(&ok);
    // toLongLong reports a run beyond 64 bits through `ok`, and that counts as no number.
    return ok ? std::optional<qint64>(value) : std::nullopt;
}

// The verses of "16" or "28-39" (the part after the colon).
int proposalSpanOf(const QString &versePart)
{
    const QStringList pieces = versePart.split(QLatin1Char('-'));
    const auto first = proposalFirstDigitRun(pieces.at(0));
    if (!first) {
        return AiChatProposal::kUncountedSpan;
    }
    if (pieces.size() == 1) {
        return 1;
    }
    const auto second = proposalFirstDigitRun(pieces.at(1));
    if (!second) {
        return AiChatProposal::kUncountedSpan;
    }
    // Both ends count: "28-39" gives 39 - 28 + 1 = 12.
    const qint64 span = std::abs(*second - *first + 1);
    return span > AiChatProposal::kUncountedSpan ? AiChatProposal::kUncountedSpan : int(span);
}

} // namespace

QString AiChatProposal::canonicalRef(const QString &reference)
{
    const QString text = reference.trimmed();
    if (text.isEmpty() || text.contains(QLatin1Char(':'))) {
        return text;
    }
    // The first group is lazy so that the number group gets the whole range: "2 John 5 - 6" splits
    // into "2 John" and "5 - 6", not "2 John 5 -" and "6".
    static const QRegularExpression verseOnly(
        withTextBlanks(QStringLiteral("^(.*?)\\s+(\\d+(?:\\s*[-\\x{2013}\\x{2014}]\\s*\\d+)?)\\s*$")));
    const QRegularExpressionMatch match = verseOnly.match(text);
    if (!match.hasMatch() || !proposalIsOneChapterBook(match.captured(1))) {
        return text;
    }
    static const QRegularExpression blanks(withTextBlanks(QStringLiteral("\\s+")));
    // Blanks inside the range go, the dash stays as written: "2 John 5 - 6" becomes "2 John
    // 1:5-6".
    return match.captured(1) + QStringLiteral(" 1:") + match.captured(2).remove(blanks);
}

int AiChatProposal::verseSpan(const QString &reference)
{
    QString text = reference;
    // Long dashes become hyphens first, as the split and the pattern below know only the hyphen.
    text.replace(QChar(0x2013), QLatin1Char('-')).replace(QChar(0x2014), QLatin1Char('-'));
    const QStringList pieces = text.trimmed().split(QLatin1Char(':'));
    // Two colons mean a range across chapters: "John 3:16-4:2" splits into three pieces.
    if (pieces.size() >= 3) {
        return kUncountedSpan;
    }
    if (pieces.size() == 2) {
        return proposalSpanOf(pieces.at(1));
    }
    static const QRegularExpression chapterOnly(withTextBlanks(QStringLiteral("^(.*?)\\s+(\\d+(?:-\\d+)?)$")));
    const QRegularExpressionMatch match = chapterOnly.match(pieces.at(0));
    // A bare number is a verse only in a one-chapter book: "Jude 3-5" covers 3, while "John 3" is
    // a whole chapter and uncounted.
    if (!match.hasMatch() || !proposalIsOneChapterBook(match.captured(1))) {
        return kUncountedSpan;
    }
    return proposalSpanOf(match.captured(2));
}

AiChatProposal AiChatProposal::fromJson(const Json &json)
{
    JsonRead::requireObject(json, "proposal");
    AiChatProposal proposal;
    proposal.from = canonicalRef(aiChatText(json, "from"));
    proposal.to = canonicalRef(aiChatText(json, "to"));
    // Assigned only when present, so that an absent type keeps the default "related".
    if (const auto type = JsonRead::optionalString(json, "reference_type")) {
        proposal.referenceType = type->trimmed();
    }
    proposal.reason = aiChatText(json, "reason");
    proposal.noteTitle = aiChatText(json, "note_title");
    proposal.noteContent = aiChatText(json, "note_content");
    const Json &topics = JsonRead::memberOrNull(json, "topics");
    if (topics.is_array()) {
        for (const Json &topic : topics) {
            const QString name = aiChatElementText(topic).trimmed();
            // Blank names do not use up a place among the four; repeated names do.
            if (!name.isEmpty() && proposal.topics.size() < kMaxTopics) {
                proposal.topics.append(name);
            }
        }
    }
    return proposal;
}

Json AiChatProposal::toJson() const
{
    return Json{{"from", ss(from)}, {"to", ss(to)}, {"reference_type", ss(referenceType)}, {"reason", ss(reason)},
        {"note_title", ss(noteTitle)}, {"note_content", ss(noteContent)}, {"topics", jsonStringList(topics)}};
}
