/*
 * Prepares what the reference cards show and the arguments for weighing one linked passage or
 * several together. A source verse and the chosen targets go in; labels, argument structs and
 * string keys come out. Single and multiple requests build their passage labels and verse ranges
 * through the same helpers, so a passage reads the same in both. The functions change none of
 * their inputs.
 */
#include "features/bible/domain/reference_card_rules.h"

#include <QRegularExpression>

QString ReferenceSource::label() const
{
    return QStringLiteral("%1 %2:%3").arg(bookName).arg(chapter).arg(verse);
}

// Splits the id at runs of hyphens, underscores and white space and raises the first letter of
// each piece, leaving the other letters as they are: "1-john" becomes "1 John".
QString capRefBook(const QString &bookId)
{
    static const QRegularExpression separators(QStringLiteral("[-_\\s]+"));
    QStringList pieces = bookId.split(separators);
    for (QString &piece : pieces) {
        // A separator at either end of the id yields an empty piece, which has no first character
        // to raise.
        if (!piece.isEmpty()) {
            piece[0] = piece.at(0).toUpper();
        }
    }
    return pieces.join(QLatin1Char(' '));
}

QString humanizeRefType(ReferenceType type)
{
    const QString name = referenceTypeName(type);
    static const QRegularExpression capital(QStringLiteral("([A-Z])"));
    // A space goes before each capital, and trimming removes the one a leading capital produces. A
    // name such as "fooBar" becomes "foo Bar" here and "Foo bar" on return. The replacement works
    // on a copy because it edits in place.
    const QString spaced = QString(name).replace(capital, QStringLiteral(" \\1")).trimmed();
    if (spaced.isEmpty()) {
        return name;
    }
    return spaced.left(1).toUpper() + spaced.mid(1).toLower();
}

Color refTypeColorOf(ReferenceType type, Color fallback)
{
    const auto found = referenceTypeLabels().constFind(type);
    // A type without an entry, or with an empty color, takes the caller's fallback, as does text
    // that doesn't parse as hexadecimal.
    if (found == referenceTypeLabels().constEnd() || found->color.isEmpty()) {
        return fallback;
    }
    QString hex = found->color;
    if (const qsizetype hash = hex.indexOf(QLatin1Char('#')); hash >= 0) {
        hex.remove(hash, 1);
    }
    bool ok = false;
    // The stored color is expected as six digits without alpha, so FF is put in front to make it
    // opaque: "#3366CC" is read as FF3366CC. Eight digits would make ten in all, overflow the
    // 32-bit value and give the fallback.
    const uint value = (QStringLiteral("FF") + hex).toUInt(&ok, 16);
    return ok ? Color::argb(value) : fallback;
}

QString firstSentence(const QString &text)
{
    // The lookbehind keeps the punctuation with the sentence, so "Go. Then stop." gives "Go.".
    // White space must follow the mark, which leaves "3.16" whole; text without such a break is
    // returned entire, apart from trimming.
    static const QRegularExpression sentenceEnd(QStringLiteral("(?<=[.!?])\\s+"));
    return text.split(sentenceEnd).value(0).trimmed();
}

int passageLastVerse(const BiblePassage &passage)
{
    // A reference without an end verse counts as a range of one, so callers can rely on a last
    // verse being there.
    return passage.reference.verseEnd.value_or(passage.reference.verseStart);
}

QString passageVerseText(const BiblePassage &passage)
{
    const int first = passage.reference.verseStart;
    const int last = passageLastVerse(passage);
    // An end equal to the start is shown as a single number: 16 to 16 gives "16", 16 to 18 gives
    // "16-18".
    if (last == first) {
        return QString::number(first);
    }
    return QStringLiteral("%1-%2").arg(first).arg(last);
}

QString passageCardLabel(const BiblePassage &passage)
{
    return QStringLiteral("%1 %2:%3").arg(capRefBook(passage.reference.book)).arg(passage.reference.chapter).arg(passageVerseText(passage));
}

MultiRefInput toMultiRefInput(const ReferenceWeightTarget &target)
{
    const BiblePassage &passage = target.passage;
    MultiRefInput input;
    input.label = passageCardLabel(passage);
    input.bookId = passage.reference.book;
    input.chapter = passage.reference.chapter;
    input.verse = passage.reference.verseStart;
    input.verseEnd = passageLastVerse(passage);
    input.type = target.link.type;
    input.text = passage.text;
    return input;
}

QList<ReferenceWeightTarget> selectedTargets(const QList<ReferenceWeightTarget> &linked, const QStringList &selectedIds)
{
    QList<ReferenceWeightTarget> selected;
    // Walking the linked list keeps its order whatever order the ids were selected in. An id
    // without a linked target is ignored, and one listed twice doesn't add its target twice.
    for (const ReferenceWeightTarget &target : linked) {
        if (selectedIds.contains(target.link.id)) {
            selected.append(target);
        }
    }
    return selected;
}

QString selectionActionLabel(int count)
{
    // Any count other than 1, zero included, gets the plural action.
    return count == 1 ? QStringLiteral("Analyze") : QStringLiteral("Synthesize");
}

ReferenceWeightArgs referenceWeightArgsFor(const ReferenceWeightTarget &target, const ReferenceSource &source)
{
    const BiblePassage &passage = target.passage;
    ReferenceWeightArgs args;
    args.type = target.link.type;
    args.sourceBookId = source.bookId;
    args.sourceChapter = source.chapter;
    args.sourceRef = source.label();
    args.sourceVerse = source.verse;
    // The source is a single verse and its end is passed as 0, whereas the target's end repeats
    // its start when it covers one verse.
    args.sourceVerseEnd = 0;
    args.targetBookId = passage.reference.book;
    args.targetChapter = passage.reference.chapter;
    args.targetRef = passageCardLabel(passage);
    args.targetText = passage.text;
    args.targetVerse = passage.reference.verseStart;
    args.targetVerseEnd = passageLastVerse(passage);
    args.translationId = source.translationId;
    return args;
}

MultiReferenceWeightArgs multiReferenceArgsFor(const MultiReferenceTarget &target, const ReferenceSource &source)
{
    MultiReferenceWeightArgs args;
    for (const ReferenceWeightTarget &one : target.targets) {
        // The inputs keep the order of the targets.
        args.refs.append(toMultiRefInput(one));
    }
    args.sourceBookId = source.bookId;
    args.sourceChapter = source.chapter;
    args.sourceRef = source.label();
    args.sourceVerse = source.verse;
    args.translationId = source.translationId;
    args.mode = target.mode;
    return args;
}

QString referenceWeightKey(const ReferenceSource &source, const ReferenceWeightTarget &target)
{
    // The prefix differs from the one used for several targets, so the two kinds of key can't
    // coincide.
    return QStringLiteral("rw:%1:%2:%3:%4").arg(source.bookId).arg(source.chapter).arg(source.verse).arg(target.passage.id);
}

QString multiReferenceKey(const ReferenceSource &source, const MultiReferenceTarget &target)
{
    return QStringLiteral("mrw:%1:%2:%3:%4:%5")
        .arg(source.bookId)
        .arg(source.chapter)
        .arg(source.verse)
        .arg(target.mode)
        .arg(target.targets.size());
}
