/*
 * Builds two small verses as English and original-language token lists that are linked only by
 * equal Strong's ids, along with canned answers for the services around them. The verse builders
 * fill the tokens through the small helpers and then number the original words. The grammar and
 * alignment answers are coroutines that finish without waiting for anything, while lexicon answers
 * stay open until the test feeds the kept sinks.
 */
#pragma once

// A hand-made interlinear for the source-text panel's tests, and lexicon answers fed by
// hand.

#include "features/lexicon/application/source_text/original_text_alignment.h"
#include "features/lexicon/application/source_text/original_text_grammar.h"
#include "services/word_study/lexicon_sources.h"
#include "utils/value_stream.h"

#include <QList>
#include <QString>

#include <optional>

namespace OriginalTextFixture {

inline AlignedEnglishToken english(const QString &text, std::optional<QString> strong = std::nullopt)
{
    // The first character decides: "In" is a word, while " " and "," are not. The empty check
    // comes first because at(0) needs a character to read.
    const bool word = !text.isEmpty() && text.at(0).isLetter();
    return AlignedEnglishToken{text, word, strong};
}

// A missing id is an empty string here, whereas an English token without one holds nullopt. The
// position is not set; the verse builders assign it once the list is complete.
inline AlignedOriginalToken original(const QString &text, const QString &strong, const QString &morph = QString(),
    const QString &gloss = QString(), const QString &translit = QString())
{
    AlignedOriginalToken token;
    token.text = text;
    token.strong = strong;
    token.morph = morph;
    token.gloss = gloss;
    token.translit = translit;
    return token;
}

// "In the beginning was the Word, and the Word was δέ." read as: "Word" twice behind
// G3056, "beginning" behind an id no Greek word carries, "was" and "and" without an id, and
// one Greek word without an id.
inline OriginalTextAlignment greekVerse()
{
    OriginalTextAlignment alignment;
    alignment.source = QStringLiteral("kjv");
    alignment.translationId = QStringLiteral("kjv");
    alignment.chapter = 1;
    alignment.verse = 1;
    alignment.english = {
        english("In", QStringLiteral("G1722")), // 0
        english(" "), // 1
        english("the"), // 2
        english(" "), // 3
        english("beginning", QStringLiteral("G0746")), // 4
        english(" "), // 5
        english("was"), // 6
        english(" "), // 7
        english("the"), // 8
        english(" "), // 9
        english("Word", QStringLiteral("G3056")), // 10
        english(","), // 11
        english(" "), // 12
        english("and"), // 13
        english(" "), // 14
        english("the"), // 15
        english(" "), // 16
        english("Word", QStringLiteral("G3056")), // 17
        english("."), // 18
    };
    // G3056 stands at 2 and 4 here and at 10 and 17 in the English, so a repeated id has to be
    // told apart by occurrence. ὁ carries G3588, but the English "the" has no id, so that pair has
    // no shared id either.
    alignment.original = {
        original(QStringLiteral("Ἐν"), QStringLiteral("G1722"), QStringLiteral("PREP"), QStringLiteral("in"), QStringLiteral("en")),
        original(QStringLiteral("ὁ"), QStringLiteral("G3588"), QStringLiteral("T-NSM"), QStringLiteral("the")),
        original(
            QStringLiteral("λόγος"), QStringLiteral("G3056"), QStringLiteral("N-NSM"), QStringLiteral("word"), QStringLiteral("lógos")),
        original(QStringLiteral("δέ"), QString(), QStringLiteral("CONJ")),
        original(
            QStringLiteral("λόγος"), QStringLiteral("G3056"), QStringLiteral("N-NSM"), QStringLiteral("word"), QStringLiteral("lógos")),
    };
    // The position is the index in the list, which gives the two otherwise equal λόγος tokens
    // different values, 2 and 4.
    for (qsizetype i = 0; i < alignment.original.size(); ++i) {
        alignment.original[i].position = int(i);
    }
    return alignment;
}

// "And God said, Let there be light: and there was light." in Hebrew, each word behind its
// own English one; "וַיְהִי" is bound to "אוֹר" by a maqaf.
inline OriginalTextAlignment hebrewVerse()
{
    OriginalTextAlignment alignment;
    alignment.source = QStringLiteral("kjv");
    alignment.translationId = QStringLiteral("kjv");
    alignment.chapter = 1;
    alignment.verse = 3;
    alignment.isHebrew = true;
    alignment.english = {
        english("And"), english(" "), english("God", QStringLiteral("H0430")), english(" "), english("said", QStringLiteral("H0559")),
        english(","), english(" "), english("Let"), english(" "), english("there"), english(" "), english("be", QStringLiteral("H1961")),
        english(" "), english("light", QStringLiteral("H0216")), english(":"), english(" "), english("and"), english(" "), english("there"),
        english(" "), english("was", QStringLiteral("H1961")), english(" "), english("light", QStringLiteral("H0216")), english("."),
    };
    // The word order differs from the English: H0559 is first here but "said" comes after "God"
    // there. H1961 and H0216 each occur twice, at 2 and 4 and at 3 and 5, matching "be" and "was"
    // at 11 and 20 and "light" at 13 and 22.
    alignment.original = {
        original(QStringLiteral("וַיֹּאמֶר"), QStringLiteral("H0559"), QStringLiteral("HC/Vqw3ms"), QStringLiteral("and/ he said")),
        original(QStringLiteral("אֱלֹהִים"), QStringLiteral("H0430"), QStringLiteral("HNcmpa"), QStringLiteral("God")),
        original(QStringLiteral("יְהִי"), QStringLiteral("H1961"), QStringLiteral("HVqj3ms"), QStringLiteral("let there be")),
        original(QStringLiteral("אוֹר"), QStringLiteral("H0216"), QStringLiteral("HNcbsa"), QStringLiteral("light")),
        original(QStringLiteral("וַיְהִי"), QStringLiteral("H1961"), QStringLiteral("HC/Vqw3ms"), QStringLiteral("and/ there was")),
        original(QStringLiteral("אוֹר"), QStringLiteral("H0216"), QStringLiteral("HNcbsa"), QStringLiteral("light")),
    };
    for (qsizetype i = 0; i < alignment.original.size(); ++i) {
        alignment.original[i].position = int(i);
    }
    // Index 4 is the second H1961 word, and the flag ties it to the H0216 word at 5. Inserting a
    // word before it means changing this index.
    alignment.original[4].joinsNext = true;
    return alignment;
}

inline LexiconEntryRecord entry(const QString &source, const QString &label, const QString &strong, const QString &lemma,
    const QString &definition = QStringLiteral("a word"))
{
    LexiconEntryRecord record;
    record.sourceId = source;
    record.sourceLabel = label;
    record.strongNumber = strong;
    record.lemma = lemma;
    record.definition = definition;
    return record;
}

// The nullopt is a finished answer, not a failure; together with grammarOnDevice it means that the
// data is there but holds nothing for the verse.
inline Task<std::optional<VerseStructure>> noStructure(QString, int, int)
{
    co_return std::nullopt;
}

inline Task<std::optional<QList<VerseClause>>> noClauses(QString, int, int)
{
    co_return std::nullopt;
}

inline Task<bool> grammarOnDevice()
{
    co_return true;
}

// Grammar answers at once: no structure and no clauses for any verse, the data on the
// device.
inline OriginalTextGrammarDeps quietGrammar()
{
    OriginalTextGrammarDeps deps;
    deps.structureFor = noStructure;
    deps.structureOnDevice = grammarOnDevice;
    deps.clausesFor = noClauses;
    deps.clausesOnDevice = grammarOnDevice;
    return deps;
}

// Takes the alignment by value, so the coroutine owns its copy and a caller may pass a temporary.
// Passing nullopt answers that there is no alignment.
inline Task<std::optional<OriginalTextAlignment>> answerAlignment(std::optional<OriginalTextAlignment> alignment)
{
    co_return alignment;
}

// Lexicon reads answered by the test: each read's sink is kept, in order.
struct LexiconFeed
{
    // Both lists grow together: sinks[i] answers the read of asked[i].
    QList<QString> asked;
    QList<StreamSink<LexiconSources>> sinks;

    ValueStream<LexiconSources> read(const QString &strongId)
    {
        // Each call gets a new sink, even for an id asked before, so two reads of G3056 make two
        // entries that can be answered separately and in either order. Nothing is emitted here,
        // which leaves the reader waiting until the test uses the sink.
        asked.append(strongId);
        sinks.append(StreamSink<LexiconSources>());
        return sinks.last().stream();
    }
};

} // namespace OriginalTextFixture
