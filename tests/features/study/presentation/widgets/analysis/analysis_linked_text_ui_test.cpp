// An analysis text with its links: passages and confessions in the first build, looked-up
// words and authors once their scans answer, and a changed text never linked with an older
// scan's offsets.

#include "features/ai_chat/presentation/widgets/verse_actions_sheet.h"
#include "features/lexicon/data/lexicon_finder_index.h"
#include "features/study/presentation/widgets/analysis/analysis_linked_text.h"
#include "models/letters/letter_library.h"
#include "shared/navigation/app_router.h"
#include "shared/widgets/navigator.h"
#include "shared/widgets/route.h"
#include "utils/ticker.h"

#include "bootstrap/feature_views.h"
#include "test_support.h"
#include "ui_test_support.h"

#include <QCoroTimer>
#include <QPointer>
#include <QTimer>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

Task<QList<FinderLemma>> linkedTextFinder(QString word, int *asked)
{
    ++*asked;
    QTimer wait;
    wait.setSingleShot(true);
    wait.start(30ms);
    // Suspending here returns control to the view, so its first build can be seen before the Greek
    // word has an answer. The word is a by-value parameter and stays in the coroutine frame across
    // the wait.
    co_await qCoro(wait).waitForTimeout();
    QList<FinderLemma> lemmas;
    if (word == QString::fromUtf8("λόγος")) {
        FinderLemma lemma;
        lemma.id = QStringLiteral("G3056");
        lemmas.append(lemma);
    }
    co_return lemmas;
}

Task<LetterLibrary> linkedTextNoLetters()
{
    co_return LetterLibrary();
}

QStringList linkedTextSpans(const AnalysisLinkedText &view)
{
    QStringList out;
    for (const AnalysisLink &span : view.spans()) {
        // The end is exclusive: "John 1:1" starts at 19 and ends at 27 in the first test's text,
        // which gives 8 characters.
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
    // This lambda is a plain function that forwards to a coroutine. If it were a coroutine itself,
    // its capture would be read through the closure object after the wait.
    deps.original = [&asked](QString word) { return linkedTextFinder(std::move(word), &asked); };
    deps.catalog = [] { return linkedTextNoLetters(); };
    const QString text = QString::fromUtf8("The Greek λόγος of John 1:1 and the Westminster Confession 2.3 agree.");
    AnalysisLinkedText view(text, QFont(), Qt::white, nullptr, deps);
    view.resize(420, view.heightForWidth(420));
    view.show();
    // Read before the test pumps events, so the 30 ms lookup can't have answered yet.
    EXPECT_EQ(linkedTextSpans(view), QStringList({"John 1:1", "Westminster Confession 2.3"}));
    ASSERT_TRUE(TestSupport::waitFor([&] { return view.pendingScans() == 0; }));
    // Spans are expected in text order, not in order of arrival: the late Greek word starts at 10
    // and goes ahead of the passage at 19.
    EXPECT_EQ(linkedTextSpans(view), QStringList({QString::fromUtf8("λόγος"), "John 1:1", "Westminster Confession 2.3"}));
    EXPECT_EQ(view.spans().front().route, QStringLiteral("/lexicon/G3056"));

    // A new text while a lookup runs: the old scan's answer is dropped.
    analysisForgetLinkCachesForTesting();
    AnalysisLinkedText changing(text, QFont(), Qt::white, nullptr, deps);
    changing.setText(QStringLiteral("Plain words only."));
    // Well past the 30 ms wait, so a stale answer has had time to arrive and would show up in the
    // checks below.
    TestSupport::pumpEventsFor(100ms);
    EXPECT_TRUE(changing.spans().isEmpty());
    EXPECT_TRUE(changing.links().isEmpty());
    TestSupport::saveGrab(view.grab().toImage(), QStringLiteral("analysis_linked_text"));
    analysisForgetLinkCachesForTesting();
}

TEST(AnalysisLinkedText, AConfessionTappedInASheetClosesItAndOpensTheReader)
{
    analysisForgetLinkCachesForTesting();
    AnalysisLinkDeps deps;
    deps.original = [](QString) -> Task<QList<FinderLemma>> { co_return QList<FinderLemma>(); };
    deps.catalog = [] { return linkedTextNoLetters(); };
    ManualTickerProvider frames;
    Navigator navigator(frames);
    navigator.resize(420, 600);
    navigator.show();
    navigator.push(new PageRoute([](PageRoute &) { return new QWidget; }));
    StackRouter router(QStringLiteral("/analyze"));
    // The route's builder fills this in, and opening the link closes the sheet. A QPointer turns
    // null if the widget is deleted, where a raw pointer would dangle.
    QPointer<AnalysisLinkedText> view;
    PopupRoute::Options options;
    options.barrierDismissible = true;
    // This test doesn't advance the frames, so the sheet has to open and close without a timed
    // transition.
    options.transitionDuration = 0ms;
    auto *sheet = new PopupRoute(
        [&](PopupRoute &) {
            view = new AnalysisLinkedText(QStringLiteral("As the Heidelberg Catechism Q&A 1 says."), QFont(), Qt::white, nullptr, deps);
            view->setRouter(&router);
            return view.data();
        },
        options);
    sheet->setPlacement([](PopupRoute &, QWidget *content, const QSize &) { content->setGeometry(0, 300, 420, 100); });
    navigator.push(sheet);
    TestSupport::pumpEventsFor(20ms);
    ASSERT_TRUE(view);
    ASSERT_EQ(view->spans().size(), 1);
    view->open(view->spans().front());
    // One route left means that the sheet is gone and the page pushed first remains.
    EXPECT_EQ(navigator.routes().size(), 1);
    EXPECT_EQ(router.location(), QStringLiteral("/confessions/heidelberg-catechism?section=heidelberg-1"));
    analysisForgetLinkCachesForTesting();
}

TEST(AnalysisLinkedText, APassageTappedOpensTheVerseActions)
{
    installFeatureViews();
    analysisForgetLinkCachesForTesting();
    AnalysisLinkDeps deps;
    deps.original = [](QString) -> Task<QList<FinderLemma>> { co_return QList<FinderLemma>(); };
    deps.catalog = [] { return linkedTextNoLetters(); };
    ManualTickerProvider frames;
    Navigator navigator(frames);
    navigator.resize(420, 600);
    navigator.show();
    QPointer<AnalysisLinkedText> view;
    navigator.push(new PageRoute([&](PageRoute &) {
        view = new AnalysisLinkedText(QStringLiteral("Compare Romans 8:28."), QFont(), Qt::white, nullptr, deps);
        return view.data();
    }));
    TestSupport::pumpEventsFor(20ms);
    ASSERT_TRUE(view);
    ASSERT_EQ(view->spans().size(), 1);
    view->open(view->spans().front());
    TestSupport::pumpEventsFor(20ms);
    // The page stays and the sheet comes on top of it, so the view can still be read below.
    ASSERT_EQ(navigator.routes().size(), 2);
    VerseActionsSheet *sheet = navigator.findChild<VerseActionsSheet *>();
    ASSERT_TRUE(sheet);
    // The first 24 characters end inside the word "chapter", so this pins the path and the book
    // but not the values after them.
    EXPECT_EQ(VerseActionsSheet::bibleLocation(view->spans().front().verse).left(24), QStringLiteral("/bible?book=romans&chapt"));
    navigator.pop();
    TestSupport::pumpEventsFor(20ms);
    analysisForgetLinkCachesForTesting();
}
