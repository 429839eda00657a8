// The letter step over installed letter collections: a short letter's full bar, a long
// one's bar following the scroll, the paragraphs without titles or blanks, and "Letter text
// unavailable." for every way the letter can be missing.

#include "features/devotional/presentation/widgets/devotional_letter_view.h"
#include "features/devotional/presentation/widgets/devotional_reading_progress_bar.h"
#include "models/letters/tradition_color.h"
#include "shared/widgets/letter_picker_fixture.h"
#include "ui_test_support.h"

#include <QScrollArea>
#include <QScrollBar>

using namespace TestSupport;

namespace {

// Opens letters by their route over collections installed as JSON and checks the paragraphs, the
// progress bar and the missing-text line. letter() builds one letter, the inherited install()
// stores a collection of them, and show() opens a view on the shared page and waits until it has
// loaded. A collection has to be installed before show(), and each view is deleted before the next
// one so that they do not pile up on that page.
class DevotionalLetterViewTest : public LetterPickerFixture
{
protected:
    // The page has no layout, so the view is given the page's size by hand. The frame pumped after
    // loading lets the scroll range settle before a test reads it.
    DevotionalLetterView *show(const QString &route)
    {
        page.resize(420, 700);
        auto *view = new DevotionalLetterView(route, &page, &data);
        view->resize(page.size());
        page.show();
        EXPECT_TRUE(waitFor([&] { return !view->isLoading(); }));
        pumpFrame();
        return view;
    }

    // The id doubles as the title, and the body repeats id, title and author as the outer record
    // has them. The tradition "Greek" is what the bar's colour is compared with.
    static Json letter(const QString &id, const Json &sections)
    {
        return Json{{"id", ss(id)}, {"title", ss(id)}, {"author", "Basil of Caesarea"}, {"tradition", "Greek"}, {"year_written", 370},
            {"body", Json{{"id", ss(id)}, {"title", ss(id)}, {"author", "Basil of Caesarea"}, {"sections", sections}}}};
    }

    // Declared in the derived class, so it is destroyed, with any view still on it, before the
    // base fixture's `data` that the views point to.
    QWidget page;
};

} // namespace

TEST_F(DevotionalLetterViewTest, AShortLetterShowsAFullBarAndALongOneFollowsTheScroll)
{
    // Forty wrapping paragraphs are far taller than the 700 pixels of the page, so this letter has
    // to scroll.
    Json paragraphs = Json::array();
    for (int i = 1; i <= 40; ++i) {
        paragraphs.push_back(
            ss(QStringLiteral("Paragraph %1 of the letter, long enough to wrap over a line or two of the narrow page.").arg(i)));
    }
    install(QStringLiteral("basil"),
        Json::array(
            {letter(QStringLiteral("basil-1"),
                 Json::array({Json{{"id", "1"}, {"label", "Greeting"}, {"paragraphs", Json::array({"  Basil to Gregory.  ", "   "})}},
                     Json{{"id", "2"}, {"paragraphs", Json::array({"", "Farewell."})}}})),
                letter(QStringLiteral("basil-2"), Json::array({Json{{"id", "1"}, {"paragraphs", paragraphs}}})),
                letter(QStringLiteral("basil-3"), Json::array({Json{{"id", "1"}, {"paragraphs", Json::array({" ", ""})}}}))}));

    DevotionalLetterView *shortLetter = show(QStringLiteral("/letters/basil-1"));
    // Four paragraphs go in and two come out: the label "Greeting" is left out, the blank and
    // empty ones are dropped, and the spaces around the first are trimmed.
    EXPECT_EQ(shortLetter->paragraphs(), (QStringList{QStringLiteral("Basil to Gregory."), QStringLiteral("Farewell.")}));
    ASSERT_TRUE(shortLetter->progressBar());
    // Nothing to scroll counts as fully read.
    EXPECT_EQ(shortLetter->progressBar()->progress(), 1.0);
    EXPECT_EQ(shortLetter->progressBar()->fill(), traditionColor(QStringLiteral("Greek")));
    EXPECT_EQ(shortLetter->unavailableText(), QString());
    delete shortLetter;

    DevotionalLetterView *longLetter = show(QStringLiteral("/letters/basil-2"));
    ASSERT_TRUE(longLetter->progressBar());
    EXPECT_EQ(longLetter->paragraphs().size(), 40);
    EXPECT_EQ(longLetter->progressBar()->progress(), 0.0);
    QScrollBar *bar = longLetter->scrollArea()->verticalScrollBar();
    // Without a scroll range, half and full would both be 0 and the checks below would prove
    // nothing.
    ASSERT_GT(bar->maximum(), 0);
    bar->setValue(bar->maximum() / 2);
    // The halving is in whole numbers, so an odd maximum lands just under one half: 150 of 301 is
    // 0.498, within the tolerance.
    EXPECT_NEAR(longLetter->progressBar()->progress(), 0.5, 0.01);
    bar->setValue(bar->maximum());
    EXPECT_EQ(longLetter->progressBar()->progress(), 1.0);
    delete longLetter;

    // Only blank paragraphs: the writer, and the missing text in their place.
    DevotionalLetterView *blank = show(QStringLiteral("/letters/basil-3"));
    EXPECT_TRUE(blank->progressBar());
    EXPECT_EQ(blank->unavailableText(), QStringLiteral("Letter text unavailable."));
}

TEST_F(DevotionalLetterViewTest, AMissingLetterOrALinkWithoutAnIdIsUnavailable)
{
    install(QStringLiteral("basil"), Json::array({letter(QStringLiteral("basil-1"), Json::array())}));
    // The routes are an id that no installed collection has, a path with no id, and an empty link.
    // None gets a progress bar, unlike the letter above that exists but holds blank text.
    for (const QString &route : {QStringLiteral("/letters/ignatius-1"), QStringLiteral("/letters"), QString()}) {
        DevotionalLetterView *view = show(route);
        EXPECT_EQ(view->unavailableText(), QStringLiteral("Letter text unavailable.")) << route.toStdString();
        EXPECT_FALSE(view->progressBar());
        delete view;
    }
}
