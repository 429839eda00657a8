#include "kjv_verse_glosses.h"

#include "word_study_text.h"

namespace {

QString kjvVerseKey(const QString &bookId, int chapter, int verse)
{
    return QStringLiteral("%1 %2:%3").arg(bookId).arg(chapter).arg(verse);
}

QString lemmaFormKey(const QString &lemma, const QString &foldedForm)
{
    return lemma + QLatin1Char('|') + foldedForm;
}

} // namespace

KjvVerseGlosses::KjvVerseGlosses(const QList<GreekNewTestament::TaggedBook> &greek, const StrongAggregates::Books &kjv,
    const StrongsDictionary &lexicon, const LemmaGlosses &numbers)
    : m_numbers(numbers)
{
    QSet<QString> greekBooks;
    for (const GreekNewTestament::TaggedBook &book : greek) {
        greekBooks.insert(book.bookId);
    }
    for (const auto &[bookId, verses] : kjv) {
        if (!greekBooks.contains(bookId)) {
            continue;
        }
        for (const WordStudyText::Verse &verse : verses) {
            QHash<QString, QStringList> &words = m_kjvWords[kjvVerseKey(bookId, verse.chapter, verse.verse)];
            for (const WordStudyText::Token &token : verse.tokens) {
                if (!token.strong.isEmpty()) {
                    words[token.strong].append(WordStudyText::withoutEdgePunctuation(token.surface));
                }
            }
        }
    }

    // The Greek entries by folded headword, for the forms Strong numbers apart.
    QHash<QString, QStringList> byHeadword;
    for (const auto &[number, entry] : lexicon) {
        if (number.startsWith(QLatin1Char('G')) && !entry.lemma.isEmpty()) {
            byHeadword[WordStudyText::normalizeWord(entry.lemma)].append(number);
        }
    }
    // How often a lemma's form stands in a verse whose KJV tags another entry of that
    // headword: an entry becomes the form's number where the KJV tags it in at least half
    // of the form's verses, so a chance headword (αὐτοῦ "here", G847, beside the pronoun)
    // never takes over.
    QHash<QString, int> seen;
    QHash<QString, QHash<QString, int>> tagged;
    for (const GreekNewTestament::TaggedBook &book : greek) {
        for (const auto &[chapter, verses] : book.chapters) {
            for (const auto &[verse, words] : verses) {
                const auto kjvWords = m_kjvWords.constFind(kjvVerseKey(book.bookId, chapter, verse));
                for (const GreekNewTestament::TaggedWord &word : words) {
                    if (word.strong.isEmpty()) {
                        continue;
                    }
                    m_occurrences[word.strong] += 1;
                    const QString folded = WordStudyText::normalizeWord(word.form);
                    const auto entries = byHeadword.constFind(folded);
                    if (entries == byHeadword.cend() || (entries->size() == 1 && entries->front() == word.strong)) {
                        continue;
                    }
                    const QString key = lemmaFormKey(word.strong, folded);
                    seen[key] += 1;
                    if (kjvWords == m_kjvWords.cend()) {
                        continue;
                    }
                    for (const QString &number : *entries) {
                        if (number != word.strong && kjvWords->contains(number)) {
                            tagged[key][number] += 1;
                        }
                    }
                }
            }
        }
    }
    for (auto it = tagged.cbegin(); it != tagged.cend(); ++it) {
        QString best;
        int most = 0;
        for (auto n = it->cbegin(); n != it->cend(); ++n) {
            if (n.value() > most || (n.value() == most && n.key() < best)) {
                best = n.key();
                most = n.value();
            }
        }
        if (most * 2 >= seen.value(it.key())) {
            m_formNumbers.insert(it.key(), best);
        }
    }
}

QString KjvVerseGlosses::numberFor(const QString &lemma, const QString &form) const
{
    return m_formNumbers.value(lemmaFormKey(lemma, WordStudyText::normalizeWord(form)), lemma);
}

QString KjvVerseGlosses::numberGloss(const QString &strong) const
{
    const int occurrences = m_occurrences.value(strong);
    if (occurrences > 0 && m_numbers.kjvTokens(strong) * 4 < occurrences && !m_numbers.lexiconGloss(strong).isEmpty()) {
        return m_numbers.lexiconGloss(strong);
    }
    return m_numbers.of(strong).gloss;
}

QList<KjvVerseGlosses::Word> KjvVerseGlosses::verse(
    const QString &bookId, int chapter, int verse, const QList<GreekNewTestament::TaggedWord> &words) const
{
    QList<Word> out;
    QHash<QString, int> uses;
    for (const GreekNewTestament::TaggedWord &word : words) {
        Word glossed;
        if (!word.strong.isEmpty()) {
            glossed.strong = numberFor(word.strong, word.form);
            uses[glossed.strong] += 1;
        }
        out.append(glossed);
    }
    const QHash<QString, QStringList> kjvWords = m_kjvWords.value(kjvVerseKey(bookId, chapter, verse));
    for (Word &word : out) {
        if (word.strong.isEmpty()) {
            continue;
        }
        // One Greek word and one English word for the number: the verse's own rendering.
        const QStringList english = kjvWords.value(word.strong);
        if (uses.value(word.strong) == 1 && english.size() == 1 && !english.front().isEmpty()) {
            word.gloss = m_numbers.spelledAsLexicon(word.strong, english.front().toLower());
        } else {
            word.gloss = numberGloss(word.strong);
        }
    }
    return out;
}
