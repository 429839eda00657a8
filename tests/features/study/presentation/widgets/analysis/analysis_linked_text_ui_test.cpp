// An analysis text with its links: passages and confessions in the first build, looked-up
// words and authors once their scans answer, and a changed text never linked with an older
// scan's offsets.

#include "features/lexicon/data/lexicon_finder_index.h"
#include "features/study/presentation/widgets/analysis/analysis_linked_text.h"
#include "models/letters/letter_library.h"

#include "test_support.h"
#include "ui_test_support.h"

#include <QCoroTimer>
#include <QTimer>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

QCoro::Task<QList<FinderLemma>> linkedTextFinder(QString word, int *asked)
{
    ++*asked;
    QTimer wait;
    wait.setSingleShot(true);
    wait.start(30ms);
    co_await wait;
    QList<FinderLemma> lemmas;
    if (word == QString::fromUtf8("λόγος")) {
        FinderLemma lemma;
        lemma.id = QStringLiteral("G3056");
        lemmas.append(lemma);
    }
    co_return lemmas;
}

QCoro::Task<LetterLibrary> linkedTextNoLetters()
{
    co_return LetterLibrary();
}

QStringList linkedTextSpans(const AnalysisLinkedText &view)
{
    QStringList out;
    for (const AnalysisLink &span : view.spans()) {
        out << view.text().mid(span.start, span.end - span.start);
    }
    return out;
}

} // namespace

TEST(AnalysisLinkedText, QuickLinksAtOnceLookedUpOnesLaterAndNeverForAnOldText)
{
    analysisForgetLinkCachesForTesting();
    int asked = 0;
    AnalysisLinkDeps deps;
    deps.original = [&asked](QString word) { return linkedTextFinder(std::move(word), &asked); };
    deps.catalog = [] { return linkedTextNoLetters(); };
    const QString text = QString::fromUtf8("The Greek λόγος of John 1:1 and the Westminster Confession 2.3 agree.");
    AnalysisLinkedText view(text, QFont(), Qt::white, nullptr, deps);
    view.resize(420, view.heightForWidth(420));
    view.show();
    EXPECT_EQ(linkedTextSpans(view), QStringList({"John 1:1", "Westminster Confession 2.3"}));
    ASSERT_TRUE(TestSupport::waitFor([&] { return view.pendingScans() == 0; }));
    EXPECT_EQ(linkedTextSpans(view), QStringList({QString::fromUtf8("λόγος"), "John 1:1", "Westminster Confession 2.3"}));
    EXPECT_EQ(view.spans().front().route, QStringLiteral("/lexicon/G3056"));

    // A new text while a lookup runs: the old scan's answer is dropped.
    analysisForgetLinkCachesForTesting();
    AnalysisLinkedText changing(text, QFont(), Qt::white, nullptr, deps);
    changing.setText(QStringLiteral("Plain words only."));
    TestSupport::pumpEventsFor(100ms);
    EXPECT_TRUE(changing.spans().isEmpty());
    EXPECT_TRUE(changing.links().isEmpty());
    TestSupport::saveGrab(view.grab().toImage(), QStringLiteral("analysis_linked_text"));
    analysisForgetLinkCachesForTesting();
}
