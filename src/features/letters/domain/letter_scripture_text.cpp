/*
 * Gives references and picked passages their display words, keys and identity. formatScriptureRef
 * words a letter reference; letterLinkTarget breaks a picked passage into the values that
 * letterLinkPassageLabel turns into a label, ready for letterLinkSnackText. Identity and chip key
 * are built from the same five fields and not from the words, so two references that read alike
 * can still count as different.
 */
#include "features/letters/domain/letter_scripture_text.h"

#include "features/bible/domain/passage_copy.h"

#include <QSet>

namespace {

const QString kLetterRefDash = QStringLiteral("\u2013");

QString letterRefNumberOr(const std::optional<int> &value, const QString &absent)
{
    return value ? QString::number(*value) : absent;
}

} // namespace

QString formatScriptureRef(const LetterScriptureRef &ref)
{
    const QString book = formatBookName(ref.bookId);
    QString head = book + QLatin1Char(' ') + QString::number(ref.chapterStart);
    if (ref.verseStart) {
        head += QLatin1Char(':') + QString::number(*ref.verseStart);
    }
    // A missing end chapter counts as the start chapter, so 3:16 with end verse 18 takes the short
    // form 3:16–18.
    const int endChapter = ref.chapterEnd.value_or(ref.chapterStart);
    // Without an end verse the head stands alone, even when an end chapter is named.
    if (!ref.verseEnd) {
        return head;
    }
    if (endChapter == ref.chapterStart) {
        if (ref.verseStart && *ref.verseEnd == *ref.verseStart) {
            return head;
        }
        return head + kLetterRefDash + QString::number(*ref.verseEnd);
    }
    // For a book named John, 3:16 to 4:2 reads "John 3:16 – John 4:2".
    return head + QLatin1Char(' ') + kLetterRefDash + QLatin1Char(' ') + book + QLatin1Char(' ') + QString::number(endChapter)
        + QLatin1Char(':') + QString::number(*ref.verseEnd);
}

QString letterScriptureRefIdentity(const LetterScriptureRef &ref)
{
    // For book id john, 3:16 without an end gives "john|3|16||" and with end verse 16
    // "john|3|16||16", though formatScriptureRef words both the same.
    const QString none;
    return QStringList{ref.bookId, QString::number(ref.chapterStart), letterRefNumberOr(ref.verseStart, none),
        letterRefNumberOr(ref.chapterEnd, none), letterRefNumberOr(ref.verseEnd, none)}
        .join(QLatin1Char('|'));
}

QList<LetterScriptureRef> _dedupeRefs(const QList<LetterScriptureRef> &refs)
{
    QList<LetterScriptureRef> out;
    QSet<QString> seen;
    for (const LetterScriptureRef &ref : refs) {
        const QString identity = letterScriptureRefIdentity(ref);
        if (seen.contains(identity)) {
            continue;
        }
        seen.insert(identity);
        out.append(ref);
    }
    return out;
}

QString letterScriptureChipKey(const LetterScriptureRef &ref)
{
    const QString null = QStringLiteral("null");
    return QStringLiteral("ref-") + ref.bookId + QLatin1Char('-') + QString::number(ref.chapterStart) + QLatin1Char('-')
        + letterRefNumberOr(ref.verseStart, null) + QLatin1Char('-') + letterRefNumberOr(ref.chapterEnd, null) + QLatin1Char('-')
        + letterRefNumberOr(ref.verseEnd, null);
}

QString letterTopicChipKey(const QString &topicId)
{
    return QStringLiteral("topic-") + topicId;
}

LetterLinkTarget letterLinkTarget(const BiblePassage &passage)
{
    LetterLinkTarget target;
    // An id without an underscore is taken whole as the book id.
    const qsizetype cut = passage.id.indexOf(QLatin1Char('_'));
    target.bookId = cut < 0 ? passage.id : passage.id.left(cut);
    target.chapter = passage.reference.chapter;
    target.verseStart = passage.reference.verseStart;
    target.verseEnd = passage.reference.verseEnd.value_or(target.verseStart);
    // A missing last verse was filled with the first one above, so a single verse compares equal
    // and is not ranged.
    target.ranged = target.verseEnd != target.verseStart;
    return target;
}

QString _bookName(const QString &bookId)
{
    QStringList parts = bookId.split(QLatin1Char('-'));
    for (QString &part : parts) {
        // Two dashes in a row yield an empty part, which has no first character to index; it stays
        // in the list and leaves a double space.
        if (!part.isEmpty()) {
            part[0] = part[0].toUpper();
        }
    }
    return parts.join(QLatin1Char(' '));
}

QString letterLinkPassageLabel(const LetterLinkTarget &target)
{
    QString label = _bookName(target.bookId) + QLatin1Char(' ') + QString::number(target.chapter) + QLatin1Char(':')
        + QString::number(target.verseStart);
    if (target.ranged) {
        label += kLetterRefDash + QString::number(target.verseEnd);
    }
    return label;
}

QString letterLinkSnackText(bool stored, const QString &anchorLabel, const QString &passageLabel)
{
    if (!stored) {
        return QStringLiteral("Already linked to ") + passageLabel;
    }
    return QStringLiteral("Linked ") + anchorLabel + QStringLiteral(" \u2192 ") + passageLabel;
}
