/*
 * Builds the verses that the Hebrew rule tests run on and turns what the rules return into text a
 * test can compare. A verse comes either from words typed in the test or from the generated tagged
 * text, with or without its sentence structure. expectFoundAt joins the pieces: it loads each
 * place, reads the whole verse with GrammarReading::of and compares the consonants of the words a
 * rule found.
 */
#include "hebrew_rules_fixture.h"

#include "grammar_verse_fixture.h"

#include "features/lexicon/application/grammar/grammar_asset_deps.h"
#include "features/lexicon/application/grammar/grammar_structure.h"
#include "features/lexicon/data/lexeme_tagged_book.h"

#include "services/assets/asset_source.h"
#include "test_support.h"

#include <QFile>

#include <gtest/gtest.h>

namespace HebrewRulesFixture {

GrammarVerse verse(const QList<Word> &given, std::optional<VerseStructure> structure)
{
    QList<GrammarWord> words;
    for (const Word &w : given) {
        const QString raw = QString::fromUtf8(w.raw);
        // The size is read before the append, so the third word gets 2 for both numbers.
        words.append(GrammarWord{int(words.size()), int(words.size()), LexemeToken::displayFormOf(raw), raw, QString::fromUtf8(w.strong),
            QString::fromUtf8(w.morph), QString::fromUtf8(w.gloss)});
    }
    return GrammarVerse(1, 1, true, std::move(structure), words);
}

QList<GrammarMatch> matches(const char *ruleId, const GrammarVerse &verse)
{
    return grammarRuleMatches(ruleId, verse);
}

QStringList finds(const char *ruleId, const GrammarVerse &verse)
{
    return grammarRuleFinds(ruleId, verse);
}

QStringList slotLines(const GrammarMatch &match)
{
    return grammarSlotLines(match);
}

QStringList checkLines(const GrammarMatch &match)
{
    return grammarCheckLines(match);
}

bool structureGenerated()
{
    return QFile::exists(TestSupport::generatedAssetRoot() + QLatin1Char('/') + GrammarStructureStore::kAssetPath);
}

std::optional<GrammarVerse> generatedVerse(const char *book, int chapter, int verse, Structure structure)
{
    const QString path = QStringLiteral("assets/tagged_text/TAHOT_%1.json").arg(QLatin1String(book));
    // Checked before the book is read, so a text that was not generated ends in nullopt, which the
    // tests turn into a skip.
    if (!QFile::exists(TestSupport::generatedAssetRoot() + QLatin1Char('/') + path)) {
        return std::nullopt;
    }
    FileAssetSource assets({TestSupport::generatedAssetRoot()});
    LexemeTaggedBook books(LexemeTaggedBook::Deps{&assets, {}});
    const LexemeBookVerses rows = TestSupport::runTask(books.book(QLatin1String(book), LexemeTaggedBook::kHebrew, std::nullopt));
    for (const LexemeVerse &row : *rows) {
        if (row.chapter == chapter && row.verse == verse) {
            if (structure == Structure::none) {
                return grammarVerseOfRow(row, std::nullopt, true, std::nullopt);
            }
            // One store for the whole run: the asset is read once.
            static FileAssetSource structureAssets({TestSupport::generatedAssetRoot()});
            // Declared after the source it points to, so it is destroyed first at exit. The
            // callback connects nothing and returns an empty connection.
            static GrammarStructureStore structures(
                GrammarAssetDeps{&structureAssets, [](std::function<void()>) { return QMetaObject::Connection(); }});
            return grammarVerseOfRow(row, std::nullopt, true, TestSupport::runTask(structures.forVerse(QLatin1String(book), chapter, verse)));
        }
    }
    return std::nullopt;
}

void expectFoundAt(const QList<Place> &places, Structure structure)
{
    for (const Place &p : places) {
        const std::optional<GrammarVerse> v = generatedVerse(p.book, p.chapter, p.verse, structure);
        if (!v) {
            ADD_FAILURE() << "no generated verse " << p.book << ' ' << p.chapter << ':' << p.verse;
            // Goes on to the next place, since there is no verse to read here and the other places
            // still need their check.
            continue;
        }
        EXPECT_EQ(foundOver(GrammarReading::of(*v), p.rule), p.found) << p.book << ' ' << p.chapter << ':' << p.verse << ' ' << p.rule;
    }
}

QString consonants(const QString &text)
{
    QString out;
    for (const QChar c : text) {
        // U+05D0 to U+05EA runs from alef to tav with the final forms; the space stays because it
        // parts the words. “וַ/יַּחֲלֹם” comes out as “ויחלם”.
        if ((c.unicode() >= 0x05D0 && c.unicode() <= 0x05EA) || c == u' ') {
            out.append(c);
        }
    }
    return out;
}

QStringList foundOver(const GrammarReading &reading, const char *ruleId)
{
    return grammarFormsFound(reading, ruleId, consonants);
}

} // namespace HebrewRulesFixture
