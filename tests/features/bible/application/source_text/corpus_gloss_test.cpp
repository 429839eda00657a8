// The pieces of a tagged word's gloss: alternatives, supplied and untranslated words.

#include "features/bible/application/source_text/corpus_gloss.h"

#include <gtest/gtest.h>

TEST(CorpusGloss, SplitsAlternativesAndMarksSuppliedWords)
{
    using S = QList<GlossSpan>;
    struct Case
    {
        const char *gloss;
        S spans;
        bool untranslated;
    };
    const Case cases[] = {
        {"", S{}, false},
        {"   ", S{}, false},
        {"<the>", S{}, true},
        {"word", S{{"word", false}}, false},
        {"[the] word", S{{"the", true}, {" word", false}}, false},
        {"<obj> God", S{{"God", false}}, false},
        {"a/b", S{{"a", false}, {"/ ", false}, {"b", false}}, false},
        {" in   the  beginning ", S{{"in the beginning", false}}, false},
        {"he [was] <to> created", S{{"he ", false}, {"was", true}, {" created", false}}, false},
        {"<x>/God", S{{"God", false}}, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.gloss);
        EXPECT_EQ(CorpusGloss::spans(QString::fromUtf8(c.gloss)), c.spans);
        EXPECT_EQ(CorpusGloss::isUntranslated(QString::fromUtf8(c.gloss)), c.untranslated);
    }
}
