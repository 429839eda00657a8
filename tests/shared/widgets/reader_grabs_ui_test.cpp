// Grabs of the kit's first views in a light and a dark palette, at scale 1 and 2, saved
// under the test binary's grabs/ folder to look at. Sizes are logical: a grab at twice
// the pixel ratio, scaled down, matches the grab at 1.

#include "app/app_root_overlay.h"
#include "services/connectivity/connectivity_service.h"
#include "services/connectivity/connectivity_store.h"
#include "shared/navigation/app_router.h"
#include "shared/platform/motion_policy.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/bible_chapter_divider.h"
#include "shared/widgets/connectivity_banner.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/hanging_indent_flow.h"
#include "shared/widgets/navigator_test_page.h"
#include "shared/widgets/option_sheet.h"
#include "shared/widgets/reader_scroll_view.h"
#include "test_support.h"
#include "theme/color_conversion.h"
#include "ui_test_support.h"

#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <cmath>

using TestSupport::pumpFrame;

namespace {

// A page in the palette's background colour.
class ReaderGrabPage : public QWidget
{
public:
    // Reads the background colour once, when it is built, so the palette has to be applied before
    // the page is made.
    ReaderGrabPage()
    {
        setAutoFillBackground(true);
        QPalette palette = this->palette();
        palette.setColor(QPalette::Window, toQColor(AppColors::background()));
        setPalette(palette);
    }
};

// Saves both pictures before comparing them, so a failing comparison still leaves its grabs to
// look at. The widget must already be laid out and in the state to be shown, since nothing here
// pumps a frame.
void grabMatchingScales(QWidget *widget, const QString &name)
{
    const QImage one = TestSupport::renderWidget(widget, 1.0);
    const QImage two = TestSupport::renderWidget(widget, 2.0);
    TestSupport::saveGrab(one, name);
    TestSupport::saveGrab(two, name + QStringLiteral("@2x"));
    EXPECT_LT(TestSupport::scaleDifference(one, two), 6.0) << name.toStdString();
}

// Verse-like rows with a chapter divider every 40 rows.
class VerseSource : public ReaderRowSource
{
public:
    // Indices 0, 40, 80 and so on are dividers, which makes 125 chapters of 39 verses.
    int rowCount() const override { return 5000; }
    std::unique_ptr<ReaderRow> buildRow(int index) override;

    // The styles are made once per source and used by all its verse rows. Their colours are read
    // when the source is constructed, so a source must be created after the palette is applied.
    FlowStyle text = std::make_shared<FlowTextStyle>(fontPx(18, QFont(QStringLiteral("Cardo"))), toQColor(AppColors::text()), 1.6);
    FlowStyle number = std::make_shared<FlowTextStyle>(fontPx(11, QFont(QStringLiteral("Cardo"))), toQColor(AppColors::textMuted()), 1.6);
};

class ReaderGrabVerseRow : public ReaderRow
{
public:
    ReaderGrabVerseRow(int verse, const VerseSource &source)
    {
        static const QStringList words = QStringLiteral("And God said , Let there be light : and there was light . And God saw the "
                                                        "light , that it was good : and God divided the light from the darkness .")
                                             .split(' ');
        QList<FlowItem> items;
        items.append(FlowItem::token(QString::number(verse), source.number));
        // Gives 8 to 31 tokens, so rows wrap to different heights: verse 1 has 15, verse 5 has 19
        // and verse 7 only 9.
        const int length = 8 + (verse * 7) % 24;
        for (int i = 0; i < length; ++i) {
            // Each verse starts one word further into the list and wraps round at its end, so
            // neighbouring rows do not look alike.
            const QString &word = words[(verse + i) % words.size()];
            // The letter test keeps a one-letter word from being taken for punctuation.
            const bool punctuation = word.size() == 1 && !word[0].isLetter();
            // Only words get a space in front, so the separate list entries "said" and "," are
            // drawn as "said,".
            if (!punctuation) {
                items.append(FlowItem::space(source.text->runs().advance(QStringLiteral(" "))));
            }
            items.append(FlowItem::token(word, source.text).glued(LineGlue{punctuation, false}));
        }
        m_flow.setItems(items);
        m_flow.setIndent(20);
    }
    // The text column is at most 640 px wide and otherwise leaves 48 px free: a width of 900 gives
    // 640, a width of 600 gives 552. The added 12 px are split by paint, which starts the text 6
    // px down.
    double layout(double width) override { return m_flow.layout(std::min(640.0, width - 48)) + 12; }
    void paint(QPainter &painter, const QRectF &rect) override
    {
        m_flow.paint(painter, QPointF((rect.width() - m_flow.size().width()) / 2, 6));
    }

private:
    HangingIndentFlow m_flow;
};

std::unique_ptr<ReaderRow> VerseSource::buildRow(int index)
{
    // Index 0 opens chapter 1 and index 40 chapter 2, while index 85 becomes verse 5. The
    // remainder is never 0 below this branch, so verse numbers run from 1 to 39.
    if (index % 40 == 0) {
        const int chapter = index / 40 + 1;
        return std::make_unique<BibleChapterDivider>(QStringLiteral("Genesis"), chapter, chapter == 1, AnchorKey(), ChapterDividerStyle());
    }
    return std::make_unique<ReaderGrabVerseRow>(index % 40, *this);
}

class ReaderGrabs : public ::testing::TestWithParam<const char *>
{
protected:
    // The palette is in place before the test body runs, because the pages and row styles read
    // their colours as they are constructed. A failed font load is fatal, and the body is then not
    // run.
    void SetUp() override
    {
        ASSERT_TRUE(TestSupport::loadReadingFonts());
        AppColors::applyPalette(BibleThemePalette::byId(QString::fromLatin1(GetParam())));
    }
    // The palette is shared by the whole process, so it is put back for the tests that follow.
    void TearDown() override { AppColors::resetToInitial(); }

    // Adds the palette to the file name, as in "option-sheet-dark"; without it the second
    // palette's run would overwrite the first one's grabs.
    QString name(const char *what) const { return QStringLiteral("%1-%2").arg(QString::fromLatin1(what), QString::fromLatin1(GetParam())); }

    ScopedMotionPolicy motion{false};
};

} // namespace

TEST_P(ReaderGrabs, OptionSheet)
{
    NavigatorWindow root(QSize(720, 820));
    auto *page = new ReaderGrabPage;
    page->setParent(root.page);
    page->setGeometry(0, 0, 720, 820);
    page->show();
    QList<OptionSheetOption<QString>> options;
    const QStringList catechisms = {"Westminster Shorter", "Westminster Larger", "Heidelberg", "Keach's", "Baltimore", "Luther's Small",
        "Luther's Large", "Racovian", "Orthodox", "Anglican", "Geneva", "Puritan", "Spurgeon's", "Shorter for children"};
    for (const QString &name : catechisms) {
        options.append({name + QStringLiteral(" Catechism"), name});
    }
    OptionSheetExtras<QString> extras;
    // Groups by the option's value, not its label: the two values beginning with "Luther" form one
    // group and the other twelve the second.
    extras.groupOf = [](const QString &value) {
        return value.startsWith(QStringLiteral("Luther")) ? QStringLiteral("Lutheran") : QStringLiteral("Reformed and others");
    };
    extras.note = QStringLiteral("The catechism question on the home screen comes from this source.");
    auto chosen
        = TestSupport::start(showOptionSheet<QString>(page, options, QStringLiteral("Heidelberg"), QStringLiteral("Catechism"), extras));
    pumpFrame();
    pumpFrame();
    grabMatchingScales(&root.navigator, name("option-sheet"));
    root.navigator.pop();
}

TEST_P(ReaderGrabs, ConnectivityBanner)
{
    auto *source = new FakeConnectivitySource;
    ConnectivityService service(source);
    ConnectivityStore store(&service);
    StackRouter router(QStringLiteral("/library"));
    AppRootOverlay root(&router, &store, new ReaderGrabPage);
    root.resize(720, 300);
    root.show();
    // An empty list of connection kinds is what brings up the pill. The assertion after it keeps
    // the test from saving a picture without the banner.
    source->setKinds(QList<ConnectionKind>{});
    ASSERT_TRUE(root.banner()->isPillShown());
    grabMatchingScales(&root, name("connectivity-banner"));
}

TEST_P(ReaderGrabs, FiveThousandRows)
{
    // Declared before the page, so the rows outlive the view that the page deletes with itself.
    VerseSource rows;
    ReaderGrabPage page;
    auto *layout = new QVBoxLayout(&page);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *view = new ReaderScrollView;
    view->setSources(nullptr, &rows);
    layout->addWidget(view);
    page.resize(900, 700);
    page.show();
    pumpFrame();
    view->jumpTo(100000);
    pumpFrame();
    // Equality shows that the jump was not cut short by the view's extent, although most of the
    // rows before that offset were never visited on the way.
    EXPECT_DOUBLE_EQ(view->pixels(), 100000);
    grabMatchingScales(&page, name("five-thousand-rows"));
}

// The parameter is both the palette id and the suffix of the file names.
INSTANTIATE_TEST_SUITE_P(Palettes, ReaderGrabs, ::testing::Values("light", "dark"));
