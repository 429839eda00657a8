/*
 * Supplies verses for rule tests and turns what the rules find into short text that a test can
 * compare. A verse comes either from words written out by hand or from a generated tagged book on
 * disk. On the way out, grammarRuleMatches looks up one rule and runs it, and the helpers after it
 * write its matches, slots and checks as lines. Nothing is kept between calls.
 */
#include "grammar_verse_fixture.h"

#include "features/lexicon/application/grammar/grammar_rules.h"
#include "features/lexicon/data/lexeme_tagged_book.h"
#include "services/assets/asset_source.h"
#include "test_support.h"

#include <QFile>

GrammarVerse grammarFixtureVerse(bool isHebrew, const QList<GrammarFixtureWord> &given, int chapter, int verse)
{
    QList<GrammarWord> words;
    for (const GrammarFixtureWord &w : given) {
        const QString raw = QString::fromUtf8(w.raw);
        // The index is the word's place in the given list, and a negative position falls back to
        // it. A second word with position 5 gets index 1 and position 5.
        const int index = int(words.size());
        words.append(GrammarWord{index, w.position < 0 ? index : w.position, LexemeToken::displayFormOf(raw), raw,
            QString::fromUtf8(w.strong), QString::fromUtf8(w.morph), QString::fromUtf8(w.gloss)});
    }
    return GrammarVerse(chapter, verse, isHebrew, std::nullopt, words);
}

// The word is taken by value, so one shared fixture word can be given other spellings without
// being changed itself.
GrammarFixtureWord grammarFixtureRaw(GrammarFixtureWord word, const char *raw)
{
    word.raw = raw;
    return word;
}

std::optional<GrammarVerse> generatedGrammarVerse(const char *book, int chapter, int verse, bool isHebrew)
{
    const QString corpus = isHebrew ? LexemeTaggedBook::kHebrew : LexemeTaggedBook::kGreek;
    const QString path = QStringLiteral("assets/tagged_text/%1_%2.json").arg(corpus, QLatin1String(book));
    // An absent file gives no verse instead of a failure. A verse missing from the book gives the
    // same result below, so a caller cannot tell the two apart.
    if (!QFile::exists(TestSupport::generatedAssetRoot() + QLatin1Char('/') + path)) {
        return std::nullopt;
    }
    FileAssetSource assets({TestSupport::generatedAssetRoot()});
    // The book reader holds the address of the source above, so the source has to be declared
    // first and outlive it.
    LexemeTaggedBook books(LexemeTaggedBook::Deps{&assets, {}});
    const LexemeBookVerses rows = TestSupport::runTask(books.book(QLatin1String(book), corpus, std::nullopt));
    for (const LexemeVerse &row : *rows) {
        if (row.chapter == chapter && row.verse == verse) {
            return grammarVerseOfRow(row, isHebrew ? std::nullopt : std::optional<int>(1), isHebrew, std::nullopt);
        }
    }
    return std::nullopt;
}

QStringList grammarTexts(std::initializer_list<const char *> texts)
{
    QStringList list;
    for (const char *text : texts) {
        list.append(QString::fromUtf8(text));
    }
    return list;
}

QList<GrammarMatch> grammarRuleMatches(const char *ruleId, const GrammarVerse &verse)
{
    const GrammarRuleDef *def = grammarRuleDefOf(QString::fromUtf8(ruleId));
    // An unknown id gives the same empty list as a rule that finds nothing, so an expected empty
    // result means something only if the id is spelled right.
    return def ? def->match(verse) : QList<GrammarMatch>();
}

namespace {

QString grammarFixtureIndexes(const QList<int> &indexes)
{
    QStringList words;
    for (const int k : indexes) {
        words.append(QString::number(k));
    }
    return words.join(QLatin1Char(','));
}

} // namespace

QStringList grammarRuleFinds(const char *ruleId, const GrammarVerse &verse)
{
    QStringList out;
    for (const GrammarMatch &match : grammarRuleMatches(ruleId, verse)) {
        // A match over words 0 and 2 of greek.hina reads "greek.hina:0,2".
        out.append(match.rule.id + QLatin1Char(':') + grammarFixtureIndexes(match.words()));
    }
    return out;
}

QStringList grammarRulesFinds(const QList<const char *> &ruleIds, const GrammarVerse &verse)
{
    QStringList out;
    for (const char *ruleId : ruleIds) {
        // The lines follow the order of the given ids and not the order of the words in the verse.
        out.append(grammarRuleFinds(ruleId, verse));
    }
    return out;
}

GrammarMatch grammarFirstMatch(const char *ruleId, const GrammarVerse &verse)
{
    const QList<GrammarMatch> matches = grammarRuleMatches(ruleId, verse);
    // Without a match the caller gets a default one, which has no slots or checks to write out.
    return matches.isEmpty() ? GrammarMatch() : matches.constFirst();
}

QStringList grammarSlotLines(const GrammarMatch &match)
{
    QStringList lines;
    for (const GrammarSlot &slot : match.grammarSlots) {
        // A slot that holds only an outside word leaves nothing after its colon.
        lines.append(slot.label + QLatin1Char(':') + grammarFixtureIndexes(slot.words));
    }
    return lines;
}

QStringList grammarCheckLines(const GrammarMatch &match)
{
    QStringList lines;
    for (const GrammarCheck &check : match.checks) {
        lines.append((check.ok ? QStringLiteral("+ ") : QStringLiteral("- ")) + check.text);
    }
    return lines;
}

QStringList grammarFormsFound(const GrammarReading &reading, const char *ruleId, const std::function<QString(const QString &)> &shown)
{
    QStringList out;
    for (const GrammarMatch &match : reading.matches) {
        if (match.rule.id != QLatin1String(ruleId)) {
            continue;
        }
        QStringList forms;
        for (const int k : match.words()) {
            // The match's numbers are indexes into the verse kept in the reading, so both have to
            // come from the same reading.
            const QString &form = reading.verse.words.at(k).form;
            // Without a function in shown, the form is used as it stands.
            forms.append(shown ? shown(form) : form);
        }
        out.append(forms.join(QLatin1Char(' ')));
    }
    return out;
}
