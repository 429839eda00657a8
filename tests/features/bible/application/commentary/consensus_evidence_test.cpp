/*
 * Checks how a passage of a voice's text is chosen to back a point of the consensus. A quote is
 * looked for first, word by word; if it is found, the evidence is exact and its highlight marks
 * the quoted words inside the excerpt. Otherwise the sentence sharing the most word stems with the
 * point is taken, without a highlight, and if too little is shared there is no evidence. The last
 * test covers the length of excerpts, where the highlight offsets must follow each cut and each
 * added ellipsis.
 */
#include "features/bible/application/commentary/consensus_evidence.h"

#include "commentary_fixtures.h"

#include <gtest/gtest.h>

namespace {

// A voice of one entry, so no other entry's text is joined to it and positions in the given text
// can be used to work out the expected excerpt.
CommentaryVoice evidenceTestVoice(const QString &text)
{
    return groupCommentaryVoices({commentaryFixtureEntry(QStringLiteral("Henry"), text)}).first();
}

// The quoted words of an exact excerpt, as its highlight marks them.
QString evidenceHighlighted(const ConsensusEvidence &evidence)
{
    // highlightEnd is exclusive and both offsets count from the start of the excerpt, a leading
    // ellipsis included.
    return evidence.excerpt.mid(evidence.highlightStart, evidence.highlightEnd - evidence.highlightStart);
}

// Words without sentence marks, `length` units of "word word …" (ending in a blank when
// the length is a multiple of five) or of " word word…" (starting with one).
QString evidenceFiller(int length, bool blankFirst = false)
{
    // Filler placed before a quote needs a length that is a multiple of five, such as 480, 50 or
    // 300, so that a blank parts it from the quote. After a quote, blankFirst puts the blank at
    // the front and the length is free.
    QString text;
    while (text.size() < length) {
        text += blankFirst ? QStringLiteral(" word") : QStringLiteral("word ");
    }
    // The loop can overshoot by up to four units; cutting gives the exact length, even in the
    // middle of a word.
    text.truncate(length);
    return text;
}

const QString kEvidenceEllipsis = QString(QChar(0x2026));

} // namespace

TEST(ConsensusEvidenceTest, LocatesQuotesLoosely)
{
    struct QuoteCase
    {
        const char *name;
        QString text;
        QString quote;
        QString excerpt;
        QString highlighted;
    };
    // The excerpt expected from this text starts at "Behold", so a colon ends a sentence just as a
    // full stop or an exclamation mark does.
    const QString lamb = QStringLiteral("He said: Behold, the Lamb of God, which taketh away the sin of the world! And they followed.");
    // Words are compared without regard to case, and whatever stands between them may differ, so
    // "taketh-away" finds "taketh away". The highlight runs from the first matched word to the
    // last: the bracket before "the Lamb)" stays outside it, while the one between two matched
    // words is inside. Four words, as in "loved the world, that", are enough for a quote to be
    // located.
    const QList<QuoteCase> cases{
        {"case, punctuation and blanks differ", lamb, QStringLiteral("the LAMB of god which   taketh-away"),
            QStringLiteral("Behold, the Lamb of God, which taketh away the sin of the world!"),
            QStringLiteral("the Lamb of God, which taketh away")},
        {"one sentence, whole", QStringLiteral("For God so loved the world that he gave his only begotten Son"),
            QStringLiteral("loved the world, that"), QStringLiteral("For God so loved the world that he gave his only begotten Son"),
            QStringLiteral("loved the world that")},
        {"pattern characters in the quote are plain text", QStringLiteral("Christ (the Lamb) takes away sin* of the world \\ truly."),
            QStringLiteral("(the* Lamb) takes \\ away"), QStringLiteral("Christ (the Lamb) takes away sin* of the world \\ truly."),
            QStringLiteral("the Lamb) takes away")},
        {"letters outside ASCII",
            QStringLiteral(
                "In the beginning: \u1F10\u03BD \u1F00\u03C1\u03C7\u1FC7 \u1F26\u03BD \u1F41 \u03BB\u03CC\u03B3\u03BF\u03C2. Amen."),
            QStringLiteral("\u1F10\u03BD \u1F00\u03C1\u03C7\u1FC7, \u1F26\u03BD \u1F41"),
            QStringLiteral("\u1F10\u03BD \u1F00\u03C1\u03C7\u1FC7 \u1F26\u03BD \u1F41 \u03BB\u03CC\u03B3\u03BF\u03C2."),
            QStringLiteral("\u1F10\u03BD \u1F00\u03C1\u03C7\u1FC7 \u1F26\u03BD \u1F41")},
    };
    for (const QuoteCase &c : cases) {
        SCOPED_TRACE(c.name);
        // The point shares no word with these texts, so the evidence can come from the quote
        // alone.
        const std::optional<ConsensusEvidence> evidence
            = consensusEvidenceFor(evidenceTestVoice(c.text), QStringLiteral("unrelated"), c.quote);
        ASSERT_TRUE(evidence);
        EXPECT_TRUE(evidence->exact);
        EXPECT_EQ(evidence->excerpt, c.excerpt);
        EXPECT_EQ(evidenceHighlighted(*evidence), c.highlighted);
    }
}

TEST(ConsensusEvidenceTest, ClosestSentenceWithoutALocatedQuote)
{
    const QString text = QStringLiteral("The Father gives the Son freely. Love moves the giving Father toward sinners. Other words here.");
    // The second sentence shares "Father", "love", "moves" and "sinners" with this point, the
    // first one just "Father", so the second wins on count and not on position.
    const QString point = QStringLiteral("The Father's love moves toward sinners");
    struct ClosestCase
    {
        const char *name;
        QString text;
        QString point;
        // Without a value the reply gave no quote, and the search goes straight to the sentences.
        std::optional<QString> quote;
        std::optional<QString> excerpt; // none: no evidence
    };
    // One shared content word is too few, as the "church" row shows, and two are enough. Stop
    // words don't count, so even a point equal to the sentence finds nothing. Stems make
    // "churches" match "church", and "blessed" and "blessing" meet in "bless". On a tie the
    // earlier sentence is kept; its excerpt ends in a semicolon, which also closes a sentence.
    const QList<ClosestCase> cases{
        {"a quote of three words is never located", text, point, QStringLiteral("Love moves the"),
            QStringLiteral("Love moves the giving Father toward sinners.")},
        {"a quote not in the text", text, point, QStringLiteral("words that are not in it"),
            QStringLiteral("Love moves the giving Father toward sinners.")},
        {"no quote", text, point, std::nullopt, QStringLiteral("Love moves the giving Father toward sinners.")},
        {"one shared content word", QStringLiteral("The church waits. Many gather in."), QStringLiteral("church endures forever"),
            std::nullopt, std::nullopt},
        {"stop words and short words never count", QStringLiteral("These commentators say that the text is upon them."),
            QStringLiteral("These commentators say that the text is upon them"), std::nullopt, std::nullopt},
        {"plural and longer forms share a stem", QStringLiteral("Grace abounds. The churches are made righteous by grace. Amen."),
            QStringLiteral("the church of righteousness"), std::nullopt, QStringLiteral("The churches are made righteous by grace.")},
        {"stems keep five units", QStringLiteral("Grace abounds. The churches are blessed. Amen."),
            QStringLiteral("the blessing of a church"), std::nullopt, QStringLiteral("The churches are blessed.")},
        {"the first of equal sentences", QStringLiteral("Mercy endures forever; mercy endures still."), QStringLiteral("mercy endures"),
            std::nullopt, QStringLiteral("Mercy endures forever;")},
        {"an empty voice text", QStringLiteral("<p> </p>"), point, QStringLiteral("Love moves the giving Father"), std::nullopt},
    };
    for (const ClosestCase &c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<ConsensusEvidence> evidence = consensusEvidenceFor(evidenceTestVoice(c.text), c.point, c.quote);
        ASSERT_EQ(evidence.has_value(), c.excerpt.has_value());
        if (evidence) {
            EXPECT_EQ(evidence->excerpt, *c.excerpt);
            // A closest sentence is not the quoted wording, so it must not be presented as exact,
            // and both highlight offsets stay at zero.
            EXPECT_FALSE(evidence->exact);
            EXPECT_EQ(evidence->highlightStart, 0);
            EXPECT_EQ(evidence->highlightEnd, 0);
        }
    }
}

TEST(ConsensusEvidenceTest, LongSentencesAreCutAroundTheQuote)
{
    const QString quote = QStringLiteral("the good shepherd leads his flock safely");
    // The numbers below depend on this length: a window of 360 units less 40 leaves 160 on each
    // side.
    ASSERT_EQ(quote.size(), 40);

    // A 40-unit quote in the middle of a 1,000-unit sentence: 160 units each side, cut
    // inside the sentence on both sides.
    const QString middle = evidenceFiller(480) + quote + evidenceFiller(480, true);
    std::optional<ConsensusEvidence> evidence = consensusEvidenceFor(evidenceTestVoice(middle), QString(), quote);
    ASSERT_TRUE(evidence);
    // The quote starts at unit 480, so the window runs from 320 to 680. The leading ellipsis takes
    // one unit and moves the highlight from 160 to 161.
    EXPECT_EQ(evidence->excerpt, kEvidenceEllipsis + middle.mid(320, 360) + kEvidenceEllipsis);
    EXPECT_EQ(evidence->highlightStart, 161);
    EXPECT_EQ(evidence->highlightEnd, 201);

    // White space where the cut falls is trimmed, and the highlight moves with it.
    QString spaced = middle;
    // Unit 320 is the first letter of a word; overwriting it makes the window begin with a blank.
    // Dropping that blank leaves 359 units, and the highlight starts at 160 instead of 161.
    spaced[320] = QLatin1Char(' ');
    evidence = consensusEvidenceFor(evidenceTestVoice(spaced), QString(), quote);
    ASSERT_TRUE(evidence);
    EXPECT_EQ(evidence->excerpt, kEvidenceEllipsis + spaced.mid(321, 359) + kEvidenceEllipsis);
    EXPECT_EQ(evidenceHighlighted(*evidence), quote);

    // Right after a sentence mark: no leading "…" though the text starts earlier.
    const QString afterMark = QStringLiteral("Short one. ") + evidenceFiller(50) + quote + evidenceFiller(910, true);
    evidence = consensusEvidenceFor(evidenceTestVoice(afterMark), QString(), quote);
    ASSERT_TRUE(evidence);
    // The sentence starts at unit 11, so there are just 50 units before the quote. The 110 units
    // not used on the left are not added on the right, which still gets 160.
    EXPECT_EQ(evidence->excerpt, afterMark.mid(11, 50 + 40 + 160) + kEvidenceEllipsis);
    EXPECT_EQ(evidenceHighlighted(*evidence), quote);

    // A quote longer than 360 units is shown whole, and nothing around it.
    QString longQuote;
    while (longQuote.size() < 400) {
        longQuote += QStringLiteral("still waters ");
    }
    // Thirty-one repeats make 403 units, 402 after trimming, so the quote alone is already over
    // the window.
    longQuote = longQuote.trimmed();
    const QString around = evidenceFiller(300) + longQuote + evidenceFiller(298, true);
    evidence = consensusEvidenceFor(evidenceTestVoice(around), QString(), longQuote);
    ASSERT_TRUE(evidence);
    EXPECT_EQ(evidence->excerpt, kEvidenceEllipsis + longQuote + kEvidenceEllipsis);
    EXPECT_EQ(evidenceHighlighted(*evidence), longQuote);

    // So is a closest sentence longer than 360 units.
    const QString longSentence = QStringLiteral("Pastures restore weary sheep ") + evidenceFiller(470).trimmed() + QLatin1Char('.');
    const QString sentences = QStringLiteral("First things first. ") + longSentence + QStringLiteral(" Then more.");
    evidence = consensusEvidenceFor(evidenceTestVoice(sentences), QStringLiteral("green pastures restore the sheep"), std::nullopt);
    ASSERT_TRUE(evidence);
    EXPECT_EQ(evidence->excerpt, longSentence);
}
