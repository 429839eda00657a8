#include "features/study/application/bible_ref_detection.h"

#include "services/bible/bible_reference_parser.h"
#include "utils/text_blanks.h"

#include <QRegularExpression>

namespace {

// `\s` is the blanks of the reference rules, `\d` stays ASCII; the dash is the hyphen,
// the en dash or the em dash. Anchored at the very end (`\z`: `$` would also match
// before a final line break).
const QRegularExpression &trailingBibleRef()
{
    static const QRegularExpression pattern(
        withTextBlanks(QStringLiteral("(?:[1-3]\\s+)?[A-Za-z][A-Za-z.]*\\s+\\d+\\s*:\\s*\\d+(?:\\s*[-\\x{2013}\\x{2014}]\\s*\\d+)?\\z")));
    return pattern;
}

} // namespace

std::optional<DetectedBibleRef> detectBibleRefAtCaret(const QString &plainText, int caret)
{
    if (caret <= 0 || caret > plainText.size()) {
        return std::nullopt;
    }
    const QChar ending = plainText.at(caret - 1);
    if (ending != QLatin1Char(' ') && ending != QLatin1Char('\n')) {
        return std::nullopt;
    }
    const QString before = plainText.left(caret - 1);
    const QRegularExpressionMatch match = trailingBibleRef().match(before);
    if (!match.hasMatch()) {
        return std::nullopt;
    }
    const QString typed = match.captured(0);
    const std::optional<ParsedBibleReference> parsed = BibleReferenceParser::parse(typed);
    if (!parsed) {
        return std::nullopt;
    }
    return DetectedBibleRef{
        int(before.size() - typed.size()), caret, parsed->bookId, parsed->chapter, parsed->verseStart, parsed->verseEnd};
}
