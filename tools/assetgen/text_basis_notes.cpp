/*
 * Turns the footnotes of a USFM book into records of where its Old Testament text departs from the
 * Masoretic Text or notes a variant, and writes them as JSON. fromUsfmBook goes line by line: each
 * footnote mark gives a candidate, textBasisClassify keeps or refuses it, and the text before the
 * mark gives the word it hangs on. attachStrongs looks that word up in the tagged verse, so it has
 * to run on the finished notes and before toJson, which only reads them.
 */
#include "text_basis_notes.h"

#include "book_codes.h"

#include "services/word_study/usfm_source.h"
#include "shared/verse_text/verse_tokens.h"

#include <QMap>
#include <QRegularExpression>

#include <set>

namespace {

const QRegularExpression &textBasisFootnoteMark()
{
    // The lazy text group ends at the first closing \f*, so two footnotes on one line give two
    // matches. Chapter and verse may be parted by a colon or a full stop: 4:8 or 4.8.
    static const QRegularExpression re(QStringLiteral("\\\\f \\+ \\\\fr (\\d+)[:.](\\d+)\\s*\\\\ft (.*?)\\\\f\\*"));
    return re;
}

// The verse text of a line before a footnote mark, without markers and earlier notes.
QString textBasisBeforeMark(const QString &line)
{
    static const QRegularExpression earlierNote(QStringLiteral("\\\\f .*?\\\\f\\*"));
    static const QRegularExpression verseNumber(QStringLiteral("\\\\v \\d+\\s?"));
    static const QRegularExpression marker(QStringLiteral("\\\\[a-z]+\\d*\\*?"));
    QString text = line;
    // The order matters. An earlier note goes with its whole text before the markers do, or its
    // words would stay as verse text; \v goes together with its number, or the 8 of "\v 8" would
    // be left behind.
    text.remove(earlierNote);
    text.remove(verseNumber);
    text.remove(marker);
    return text;
}

QString textBasisLastWord(const QString &text)
{
    const QStringList tokens = splitVerseTokens(text);
    // Read from the end, so that punctuation between the word and the mark is passed over. A line
    // with no word before the mark gives an empty string.
    for (auto it = tokens.crbegin(); it != tokens.crend(); ++it) {
        if (isVerseWordToken(*it)) {
            return *it;
        }
    }
    return QString();
}

// Fills the kind and its parts; false for a footnote that is no text-basis note.
bool textBasisClassify(TextBasisNotes::Note &note)
{
    static const QRegularExpression variant(QStringLiteral("^(Hebrew|MT);"));
    static const QRegularExpression masoretic(QStringLiteral("^(Hebrew|MT)[ \\x{2013}\\x{2014}]"));
    static const QRegularExpression noWitness(QStringLiteral("^(Or|That is|Literally|Cited|Hebrew|MT)\\b"));
    static const QRegularExpression lacks(QStringLiteral("^(lacks|does not include)\\b"));
    // Tested first: "Hebrew; ..." contains a "; " as well and would be refused further down, where
    // Hebrew and MT do not count as witnesses.
    if (variant.match(note.note).hasMatch()) {
        note.departs = false;
        return true;
    }
    const qsizetype split = note.note.indexOf(QStringLiteral("; "));
    if (split <= 0) {
        return false;
    }
    // "SP, LXX; MT does not include it" gives the witnesses "SP, LXX" and the `mt` text "does not
    // include it", which sets mtLacks. The Masoretic reading must begin right after the first ";
    // ", so "LXX; Syriac; MT ..." is refused.
    const QString witnesses = note.note.left(split).trimmed();
    const QString rest = note.note.mid(split + 2);
    const QRegularExpressionMatch reading = masoretic.match(rest);
    if (!reading.hasMatch() || witnesses.isEmpty() || noWitness.match(witnesses).hasMatch()) {
        return false;
    }
    note.departs = true;
    note.follows = witnesses;
    note.mt = rest.mid(reading.capturedLength()).trimmed();
    note.mtLacks = lacks.match(note.mt).hasMatch();
    return true;
}

} // namespace

namespace TextBasisNotes {

QList<Note> fromUsfmBook(const QByteArray &usfm)
{
    QList<Note> notes;
    const QString text = QString::fromUtf8(usfm);
    static const QRegularExpression id(QStringLiteral("^\\\\id (\\S+)"), QRegularExpression::MultilineOption);
    const SourceBook *book = BookCodes::byUsfm(id.match(text).captured(1));
    if (!book || book->testament != QLatin1String("OT")) {
        return notes;
    }
    for (const QString &line : text.split(QLatin1Char('\n'))) {
        QRegularExpressionMatchIterator marks = textBasisFootnoteMark().globalMatch(line);
        while (marks.hasNext()) {
            const QRegularExpressionMatch mark = marks.next();
            Note note;
            note.bookId = book->id;
            note.chapter = mark.captured(1).toInt();
            note.verse = mark.captured(2).toInt();
            // Folded before the classification, whose patterns are anchored at the first character
            // and look for a semicolon followed by a space.
            note.note = mark.captured(3).simplified();
            if (note.note.isEmpty() || !textBasisClassify(note)) {
                continue;
            }
            note.english = textBasisLastWord(textBasisBeforeMark(line.left(mark.capturedStart())));
            notes.append(std::move(note));
        }
    }
    return notes;
}

void attachStrongs(QList<Note> &notes, const QHash<QString, QList<TaggedWord>> &bsbWords)
{
    for (Note &note : notes) {
        const QString form = UsfmSource::normalizeWord(note.english);
        if (form.isEmpty()) {
            continue;
        }
        std::set<QString> numbers;
        bool untagged = false;
        for (const TaggedWord &word : bsbWords.value(QStringLiteral("%1:%2:%3").arg(note.bookId).arg(note.chapter).arg(note.verse))) {
            if (UsfmSource::normalizeWord(word.word) != form) {
                continue;
            }
            if (word.strong.isEmpty()) {
                untagged = true;
            } else {
                numbers.insert(word.strong);
            }
        }
        // One distinct number and no untagged occurrence. A word found twice with the same number
        // gets it; two numbers, or one tagged and one untagged occurrence, leave `strong` as it
        // was.
        if (numbers.size() == 1 && !untagged) {
            note.strong = *numbers.begin();
        }
    }
}

Json toJson(const QList<Note> &notes)
{
    const auto textOrNull = [](const QString &text) { return text.isEmpty() ? Json() : Json(ss(text)); };
    // Book order, then chapter and verse; notes of a verse in file order.
    QMap<int, QMap<int, QMap<int, QList<const Note *>>>> ordered;
    for (const Note &note : notes) {
        // A note whose book id is unknown is left out. The map holds pointers into `notes`, which
        // therefore must not change until the JSON is built.
        if (const SourceBook *book = BookCodes::byId(note.bookId)) {
            ordered[book->order][note.chapter][note.verse].append(&note);
        }
    }
    Json books = Json::object();
    for (auto book = ordered.cbegin(); book != ordered.cend(); ++book) {
        Json chapters = Json::object();
        QString bookId;
        for (auto chapter = book->cbegin(); chapter != book->cend(); ++chapter) {
            Json verses = Json::object();
            for (auto verse = chapter->cbegin(); verse != chapter->cend(); ++verse) {
                Json list = Json::array();
                for (const Note *note : verse.value()) {
                    bookId = note->bookId;
                    list.push_back(Json{{"kind", note->departs ? "departs" : "variant"}, {"note", ss(note->note)},
                        {"english", textOrNull(note->english)}, {"strong", textOrNull(note->strong)},
                        {"follows", textOrNull(note->follows)}, {"mt", textOrNull(note->mt)}, {"mtLacks", note->mtLacks}});
                }
                verses[std::to_string(verse.key())] = std::move(list);
            }
            chapters[std::to_string(chapter.key())] = std::move(verses);
        }
        books[ss(bookId)] = std::move(chapters);
    }
    return Json{{"books", std::move(books)}};
}

} // namespace TextBasisNotes
