// The pieces of a tagged word's gloss: the parts of a word, supplied and untranslated words.

#include "features/lexicon/application/source_text/corpus_gloss.h"

#include <gtest/gtest.h>

TEST(CorpusGloss, SplitsPartsAndMarksSuppliedWords)
{
    using S = QList<GlossSpan>;
    struct Case
    {
        const char *gloss;
        S spans;
        const char *plain;
        bool untranslated;
    };
    const Case cases[] = {
        {"", S{}, "", false},
        {"   ", S{}, "", false},
        {"<obj.>", S{}, "", true},
        {" <obj.> / <to> ", S{}, "", true},
        {"word", S{{"word", false}}, "word", false},
        // The run after a supplied word keeps its space: the span before ends without one.
        {"[he] said", S{{"he", true}, {" said", false}}, "he said", false},
        {"in/ [the] beginning", S{{"in/ ", false}, {"the", true}, {" beginning", false}}, "in/ the beginning", false},
        // Each part is trimmed; the separator joins the span before and the next part it.
        {"a  /  b", S{{"a/ b", false}}, "a/ b", false},
        {"a/b", S{{"a/ b", false}}, "a/ b", false},
        {"[a]/[b]", S{{"a", true}, {"/ ", false}, {"b", true}}, "a/ b", false},
        {"<obj> God", S{{"God", false}}, "God", false},
        {"<x>/God", S{{"God", false}}, "God", false},
        {" in   the  beginning ", S{{"in the beginning", false}}, "in the beginning", false},
        {"he [was] <to> created", S{{"he ", false}, {"was", true}, {" created", false}}, "he was created", false},
        // A piece after a span ending in a space loses its leading space; emptied spans go.
        {"[ ] word", S{{"word", false}}, "word", false},
        {"so [ that ]  he", S{{"so ", false}, {"that ", true}, {"he", false}}, "so that he", false},
        // An unclosed bracket is passed over.
        {"love [of", S{{"love of", false}}, "love of", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.gloss);
        const QString gloss = QString::fromUtf8(c.gloss);
        EXPECT_EQ(CorpusGloss::spans(gloss), c.spans);
        EXPECT_EQ(CorpusGloss::plain(gloss), QString::fromUtf8(c.plain));
        EXPECT_EQ(CorpusGloss::isUntranslated(gloss), c.untranslated);
    }
    EXPECT_EQ((GlossSpan{"the", true}).toString(), "[the]");
    EXPECT_EQ((GlossSpan{" said", false}).toString(), " said");
}
