/*
 * Supplies the texts of the word finder: mode names and hints, result headlines, row captions,
 * empty states and the steps for picking a verse. The functions keep no state and build their text
 * from the arguments, so the caller chooses which state applies. Several return nullopt where a
 * line should be left out altogether. The pick functions at the end produce query text, not
 * captions, with each step extending the one before.
 */
#include "features/lexicon/domain/lexicon_finder_texts.h"

#include "features/lexicon/domain/lexicon_source_selection.h"

#include <QStringList>

namespace {

// Uses straight quotes and does not escape quotes inside the text.
QString finderQuoted(const QString &text)
{
    return QLatin1Char('"') + text + QLatin1Char('"');
}

} // namespace

const QList<FinderMode> &FinderModes::all()
{
    // Built once on the first call and kept until the program ends, so the returned reference
    // stays valid. The list order is the order callers get the modes in.
    static const QList<FinderMode> modes{FinderMode::english, FinderMode::verse, FinderMode::original};
    return modes;
}

QString FinderModes::label(FinderMode mode)
{
    switch (mode) {
    case FinderMode::english:
        return QStringLiteral("English word");
    case FinderMode::verse:
        return QStringLiteral("Verse");
    // Leaves the switch for the return below, which also gives the function a value on every path.
    case FinderMode::original:
        break;
    }
    return QStringLiteral("Greek / Hebrew");
}

QString FinderModes::hint(FinderMode mode)
{
    switch (mode) {
    case FinderMode::english:
        return QStringLiteral("Type an English word — love, hell, spirit");
    case FinderMode::verse:
        return QStringLiteral("Type a verse — John 3:16");
    case FinderMode::original:
        break;
    }
    return QStringLiteral("agape · ἀγάπη · chesed · חסד · G26");
}

namespace LexiconFinderTexts {

QString headline(const QString &word, int principal, int rare)
{
    // The cases run from none to many: 0 and 0 say nothing was found, 0 and 2 say "renders 2
    // original words, all of them rare", 1 principal says "one original word", and 4 say "4
    // different original words". Once there is a principal word, the rare ones are no longer
    // mentioned.
    if (principal == 0 && rare == 0) {
        return QStringLiteral("No original-language word is rendered ") + finderQuoted(word) + QLatin1Char('.');
    }
    if (principal == 0) {
        // arg() applies to the literal alone, before the quoted word is joined on. A typed word
        // containing "%1" is therefore left as it is and not taken for a placeholder.
        return finderQuoted(word)
            + QStringLiteral(" renders %1 original %2, all of them rare.").arg(rare).arg(rare == 1 ? "word" : "words");
    }
    if (principal == 1) {
        return finderQuoted(word) + QStringLiteral(" stands for one original word.");
    }
    return finderQuoted(word) + QStringLiteral(" stands in for %1 different original words.").arg(principal);
}

QString rankedLine()
{
    return QStringLiteral("Ranked by how often your Bible uses this English word for each one.");
}

QString greekHeading()
{
    return QStringLiteral("Greek");
}

QString hebrewHeading()
{
    return QStringLiteral("Hebrew");
}

QString rareHeading()
{
    return QStringLiteral("Worth knowing they exist, not worth memorising");
}

QString rareNote(const QString &word)
{
    // The wording fixes rare as one or two uses, but nothing here checks that. Whoever sorts words
    // into the rare group has to keep to the same limit.
    return QStringLiteral("Your Bible uses ") + finderQuoted(word)
        + QStringLiteral(" for these once or twice. Often that is a translator smoothing a phrase, not a distinct sense of the word.");
}

QString englishEmptyText(const QString &word)
{
    if (word.isEmpty()) {
        return QStringLiteral("Type an English word.");
    }
    return QStringLiteral("No original-language word is translated ") + finderQuoted(word) + QStringLiteral(" in this Bible.");
}

std::optional<QString> englishEmptyHint(const QString &word)
{
    // An empty word has merely not been typed yet, so englishEmptyText() prompts for one and there
    // is nothing to explain.
    if (word.isEmpty()) {
        return std::nullopt;
    }
    return QStringLiteral("Different translations choose different English words, so switching your Bible translation can change this.");
}

QString reassuranceHeading()
{
    return QStringLiteral("No Greek or Hebrew keyboard needed");
}

QString reassuranceText()
{
    return QStringLiteral("Type it however you have seen it written — agape, agapē, ἀγάπη, chesed, hesed, חסד — or paste it from anywhere. "
                          "Accents, vowel points and final letter forms all match. A Strong’s number works too: G26, H430, or just 26.");
}

QString wrongTabHeading()
{
    return QStringLiteral("That looks like English");
}

QString wrongTabText(const QString &query)
{
    return QStringLiteral("Nothing here is spelled ") + finderQuoted(query)
        + QStringLiteral(". Search it as an English word instead and see which originals it stands for.");
}

QString wrongTabButton(const QString &query)
{
    return QStringLiteral("Search ") + finderQuoted(query) + QStringLiteral(" in English");
}

QString nothingMatches(const QString &query)
{
    return QStringLiteral("Nothing matches ") + finderQuoted(query) + QLatin1Char('.');
}

QString rowTitle(const FinderLemma &lemma, const std::optional<QString> &label)
{
    // An absent and an empty label are treated alike. The title then falls back to the
    // transliteration, and to the lemma itself when that is empty too.
    if (label && !label->isEmpty()) {
        return *label;
    }
    return lemma.translit.isEmpty() ? lemma.lemma : lemma.translit;
}

QString rowSubtitle(const FinderLemma &lemma, const std::optional<QString> &label)
{
    QStringList parts;
    // The condition must mirror rowTitle(): when a label has taken the title, the transliteration
    // moves down here; otherwise it is already the title and would appear twice.
    if (label && !label->isEmpty()) {
        parts.append(lemma.translit);
    }
    parts.append(lemma.altTranslit);
    parts.append(lemma.gloss);
    // Removes the empty parts before joining, so that a missing field leaves no stray separator.
    // With no alternative transliteration the line is simply "agape · love".
    parts.removeAll(QString());
    return parts.join(QStringLiteral(" · "));
}

std::optional<QString> sayLine(const FinderLemma &lemma)
{
    if (lemma.pronunciation.isEmpty()) {
        return std::nullopt;
    }
    return QStringLiteral("say ") + lemma.pronunciation;
}

QString idLine(const FinderLemma &lemma)
{
    return LexiconExplorerService::displayStrong(lemma.id) + QStringLiteral(" · %1x").arg(lemma.count);
}

std::optional<QString> renderedLine(std::optional<int> count, const std::optional<QString> &word)
{
    // Needs both the count and the word. A count of 0 is still a value and gives "0 times".
    if (!count || !word) {
        return std::nullopt;
    }
    return QStringLiteral("rendered ") + finderQuoted(*word) + QStringLiteral(" %1 %2").arg(*count).arg(*count == 1 ? "time" : "times");
}

bool isRightToLeft(const QString &strongId)
{
    // Tells Hebrew by the id's capital H. The comparison is case-sensitive, so "h430" would be
    // treated as left to right.
    return strongId.startsWith(QLatin1Char('H'));
}

std::pair<QString, QString> verseEmptyTexts(const QString &query, bool searched)
{
    // The first text is the message and the second the advice below it. The failure pair needs a
    // search that has run and a non-empty query; while the user is still typing, the invitation
    // stays.
    if (searched && !query.isEmpty()) {
        return {QStringLiteral("Couldn't find ") + finderQuoted(query) + QLatin1Char('.'),
            QStringLiteral("Check the book name and chapter:verse. Only books with a tagged original text can be opened here.")};
    }
    return {QStringLiteral("Type a verse — John 3:16, Genesis 1:1, Psalm 23:1."),
        QStringLiteral("You don't need to know a Greek or Hebrew word to start. Open a verse you know and every significant word in it "
                       "becomes tappable.")};
}

QString verseReference(const QString &bookName, int chapter, int verse)
{
    return bookName + QStringLiteral(" %1:%2").arg(chapter).arg(verse);
}

QString verseTapLine()
{
    return QStringLiteral("Tap any highlighted word to open it.");
}

QString untranslatedTooltip()
{
    return QStringLiteral("Not rendered in English");
}

QString stepHeading(const FinderReferenceStep &step)
{
    if (std::holds_alternative<FinderPickBook>(step)) {
        return QStringLiteral("Which book?");
    }
    if (const auto *chapter = std::get_if<FinderPickChapter>(&step)) {
        return chapter->book.name + QStringLiteral(" — pick a chapter");
    }
    // The two other steps have returned by now. std::get throws if the variant holds a different
    // type, so a new kind of step needs its own branch above this line.
    const auto &verse = std::get<FinderPickVerse>(step);
    // A book with a single chapter is headed by its name alone, since a chapter number would tell
    // the reader nothing.
    if (verse.book.chapterCount == 1) {
        return verse.book.name + QStringLiteral(" — pick a verse");
    }
    return verse.book.name + QStringLiteral(" %1 — pick a verse").arg(verse.chapter);
}

QString orLabel()
{
    return QStringLiteral("Or");
}

QString pickBook(const CanonBook &book)
{
    // The trailing space, like the colon in pickChapter(), leaves the text ready for the next
    // number: "John " becomes "John 3:" and then "John 3:16".
    return book.name + QLatin1Char(' ');
}

QString pickChapter(const CanonBook &book, int chapter)
{
    return book.name + QStringLiteral(" %1:").arg(chapter);
}

QString pickVerse(const CanonBook &book, int chapter, int verse)
{
    // Completes the reference in the same form that verseReference() gives, so a picked verse
    // reads like a displayed one.
    return book.name + QStringLiteral(" %1:%2").arg(chapter).arg(verse);
}

} // namespace LexiconFinderTexts
