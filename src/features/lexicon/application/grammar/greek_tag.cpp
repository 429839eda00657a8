/*
 * Turns a tag's text into separate grammatical codes and answers questions about them. A tag is
 * cut at “ + ”, split at its hyphens, and read by one of two paths: verbs return early with tense,
 * voice and mood, other words go on to case, number, gender and suffix. Pieces of an unexpected
 * length leave their fields empty, so the tests simply fail on them.
 */
#include "features/lexicon/application/grammar/greek_tag.h"

#include "features/lexicon/application/grammar/grammar_letters.h"

#include <QStringView>

namespace {

// A piece as a string: one letter shared, a longer word copied.
QString pieceText(QStringView piece)
{
    // The first character is read at size 1 alone, so an empty piece gives an empty string.
    return piece.size() == 1 ? GrammarLetters::of(piece[0]) : piece.toString();
}

} // namespace

GreekTag GreekTag::parse(const QString &tag)
{
    GreekTag out;
    QStringView text(tag);
    if (const qsizetype plus = text.indexOf(u" + "); plus >= 0) {
        text = text.left(plus);
    }
    // At most the three pieces the tags use are read.
    QStringView pieces[3];
    int count = 0;
    for (const QStringView piece : text.tokenize(u'-')) {
        if (count < 3) {
            pieces[count] = piece;
        }
        ++count;
    }
    out.partOfSpeech = pieceText(pieces[0]);
    if (out.partOfSpeech == QLatin1String("V") && count >= 2) {
        QStringView second = pieces[1];
        // The leading 2 marks a second-aorist form and is dropped: “2AAP” becomes “AAP”, tense A,
        // voice A, mood P.
        if (second.startsWith(u'2')) {
            second = second.mid(1);
        }
        if (second.size() >= 3) {
            out.tense = GrammarLetters::of(second[0]);
            out.voice = GrammarLetters::of(second[1]);
            out.mood = GrammarLetters::of(second[2]);
        }
        if (count >= 3) {
            const QStringView third = pieces[2];
            // “V-2AAP-NSM” gives case N, number S, gender M; “V-PAI-3S” gives person 3, number S.
            if (out.mood == QLatin1String("P") && third.size() == 3) {
                out.nounCase = GrammarLetters::of(third[0]);
                out.number = GrammarLetters::of(third[1]);
                out.gender = GrammarLetters::of(third[2]);
            } else if (third.size() == 2) {
                out.person = GrammarLetters::of(third[0]);
                out.number = GrammarLetters::of(third[1]);
            }
        }
        return out;
    }
    if (count >= 3) {
        out.suffix = pieceText(pieces[2]);
    }
    if (count < 2) {
        return out;
    }
    const QStringView second = pieces[1];
    // “P-1NS” has a person where “N-GSM-P” has its case, so the first character decides the
    // reading.
    if (second.size() == 3 && GrammarLetters::isOneOf(second[0], "123") && GrammarLetters::isOneOf(second[1], "NGDAV")
        && GrammarLetters::isOneOf(second[2], "SP")) {
        out.person = GrammarLetters::of(second[0]);
        out.nounCase = GrammarLetters::of(second[1]);
        out.number = GrammarLetters::of(second[2]);
    } else if (second.size() == 3 && GrammarLetters::isOneOf(second[0], "NGDAV")) {
        out.nounCase = GrammarLetters::of(second[0]);
        out.number = GrammarLetters::of(second[1]);
        out.gender = GrammarLetters::of(second[2]);
    }
    return out;
}

bool GreekTag::isFinite() const
{
    // The size test protects mood[0] when the mood is empty.
    return isVerb() && mood.size() == 1 && GrammarLetters::isOneOf(mood[0], "ISMO");
}

bool GreekTag::isProperName() const
{
    if (!isNoun()) {
        return false;
    }
    for (const char *name : {"P", "L", "PG", "LG", "LI"}) {
        if (suffix == QLatin1String(name)) {
            return true;
        }
    }
    return false;
}
