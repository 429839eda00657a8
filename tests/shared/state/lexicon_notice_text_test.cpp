/*
 * Checks when the notice about unavailable lexicon sources appears, how it words its message and
 * how source names are shortened. The helpers build a lookup result from a state and a list of
 * names, and the tests hand it to the functions under test. The state picks the wording and the
 * unavailable sources supply the names, so both are needed for a notice.
 */
#include "shared/state/lexicon_notice_text.h"

#include <gtest/gtest.h>

namespace {

LexiconSourceConfig source(const QString &name)
{
    LexiconSourceConfig config;
    config.id = name.toLower();
    config.name = name;
    return config;
}

// Fills only the state and the unavailable sources; everything else in the result stays at its
// default.
LexiconSources sources(OnlineLexiconState state, const QStringList &names)
{
    LexiconSources value;
    value.onlineState = state;
    for (const QString &name : names) {
        value.unavailableSources.append(source(name));
    }
    return value;
}

} // namespace

TEST(LexiconNoticeText, NeededOnlyForUnavailableSourcesSkippedOrFailed)
{
    using S = OnlineLexiconState;
    struct Case
    {
        S state;
        QStringList names;
        bool needed;
    };
    // Both conditions must hold: a skipped lookup with no unavailable source needs no notice, nor
    // does an unavailable source while the lookup is answered or still pending.
    for (const Case &c : std::vector<Case>{
             {S::skippedOffline, {"Thayer's Greek"}, true},
             {S::failed, {"Thayer's Greek"}, true},
             {S::skippedOffline, {}, false},
             {S::answered, {"Thayer's Greek"}, false},
             {S::pending, {"Thayer's Greek"}, false},
             {S::none, {}, false},
         }) {
        EXPECT_EQ(LexiconNoticeText::isNeeded(sources(c.state, c.names)), c.needed) << int(c.state) << " " << c.names.size();
    }
}

TEST(LexiconNoticeText, MessagesNameTheShortLabels)
{
    using S = OnlineLexiconState;
    struct Case
    {
        S state;
        QStringList names;
        const char *message;
    };
    // The verb agrees with the number of sources, "needs" for one and "need" for more, while "did
    // not answer" fits both. Commas separate the names up to the last pair, which is joined by
    // "and". The LSJ row shows that the message uses the short label.
    for (const Case &c : std::vector<Case>{
             {S::skippedOffline, {"Thayer's Greek"}, "Thayer's Greek needs a connection."},
             {S::skippedOffline, {"A", "B"}, "A and B need a connection."},
             {S::skippedOffline, {"A", "B", "C"}, "A, B and C need a connection."},
             {S::failed, {"LSJ (Liddell-Scott-Jones)"}, "LSJ did not answer."},
             {S::failed, {"A", "B", "C"}, "A, B and C did not answer."},
         }) {
        EXPECT_EQ(LexiconNoticeText::message(sources(c.state, c.names)), QString::fromUtf8(c.message)) << c.message;
    }
}

TEST(LexiconNoticeText, ShortLabelsCutBeforeTheParenthesisAfterTheFirstCharacter)
{
    struct Case
    {
        const char *name;
        const char *shortLabel;
    };
    // The cut falls at the first parenthesis, so "A (1) (2)" becomes "A". In " (edition)" nothing
    // but a blank precedes it, and cutting there would leave an empty label, so the name stays
    // whole.
    for (const Case &c : std::vector<Case>{
             {"X (1890)", "X"},
             {"BDB (Brown-Driver-Briggs)", "BDB"},
             {"Strong's Greek", "Strong's Greek"},
             {" (edition)", " (edition)"},
             {"A (1) (2)", "A"},
         }) {
        EXPECT_EQ(LexiconNoticeText::shortLabel(source(QString::fromUtf8(c.name))), QString::fromUtf8(c.shortLabel)) << c.name;
    }
}

TEST(LexiconNoticeText, PillLabelsPutTheExtrasAfterTheEntries)
{
    LexiconEntryRecord first;
    first.sourceLabel = QStringLiteral("Strong's Greek");
    LexiconEntryRecord second;
    second.sourceLabel = QStringLiteral("Abbott-Smith (Brief)");
    // Entry labels stay in full here, parenthesis included, unlike the names in the notice
    // message.
    EXPECT_EQ(LexiconNoticeText::pillLabels({first, second}, {"Encyclopedia", "Dictionary"}),
        QStringList({"Strong's Greek", "Abbott-Smith (Brief)", "Encyclopedia", "Dictionary"}));
}
