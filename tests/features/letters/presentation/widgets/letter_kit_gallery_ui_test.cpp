// Grabs of the letter kit to look at: the tradition colours, the avatars, the topic chip
// runs and a drawer page, in the default palette and two others, wide and narrow.

#include "constants/bible_theme_palettes.h"
#include "data/default_topics.h"
#include "features/letters/presentation/widgets/letter_topic_chips.h"
#include "letter_portrait_fixture.h"
#include "models/letters/tradition_color.h"
#include "routes/route_pages.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/drawer_utility_section.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/letter_author_avatar.h"
#include "shared/widgets/navigator_test_page.h"
#include "shared/widgets/plain_text_label.h"
#include "shared/widgets/wrap_row.h"
#include "test_support.h"
#include "theme/color_conversion.h"
#include "ui_test_support.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace std::chrono_literals;
using TestSupport::pumpFrame;

namespace {

// One swatch of the tradition strip: the colour's disc and the name.
class TraditionSwatch : public QWidget
{
public:
    // The name serves both as the printed text and as the key for the colour lookup.
    explicit TraditionSwatch(const QString &name)
        : m_name(name)
    {
        setFixedSize(sizeHint());
    }

    QSize sizeHint() const override { return QSize(150, 28); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // Looked up at each paint rather than stored, so a swatch shows the palette in force when
        // it is drawn.
        const QColor colour = toQColor(traditionColor(m_name));
        painter.setPen(Qt::NoPen);
        painter.setBrush(colour);
        // The 20 px shape is centred in the 28 px row by (28 - 20) / 2 = 4. The text starts at 28,
        // which leaves 8 px between them.
        painter.drawRoundedRect(QRectF(0, 4, 20, 20), 6, 6);
        painter.setPen(toQColor(AppColors::text()));
        painter.setFont(fontPx(12, QFont::DemiBold));
        painter.drawText(QRectF(28, 0, width() - 28, height()), Qt::AlignVCenter | Qt::AlignLeft, m_name);
    }

private:
    QString m_name;
};

// Returns a page without a parent, which the caller must own. Background, headings and avatars
// take their colours while it is built, so the palette has to be applied before the call.
QWidget *letterKitGallery(int width, const QString &portrait)
{
    auto *page = new QWidget;
    page->setAutoFillBackground(true);
    QPalette palette = page->palette();
    palette.setColor(QPalette::Window, toQColor(AppColors::background()));
    page->setPalette(palette);
    auto *column = new QVBoxLayout(page);
    column->setContentsMargins(20, 20, 20, 20);
    column->setSpacing(14);
    const auto heading = [page](const QString &text) { return plainTextLabel(text, fontPx(14, QFont::Bold), AppColors::text(), page); };

    column->addWidget(heading(QStringLiteral("Traditions")));
    auto *strip = new WrapRow(10, 6);
    // Catholic and Roman Catholic, and Orthodox and Eastern Orthodox, are both listed, so a grab
    // shows how the lookup treats the shorter and the longer form of a name.
    for (const char *name : {"Reformed", "Lutheran", "Anglican", "Catholic", "Roman Catholic", "Patristic", "African American", "Orthodox",
             "Eastern Orthodox", "Methodist"}) {
        strip->add(new TraditionSwatch(QString::fromLatin1(name)));
    }
    column->addWidget(strip);

    column->addWidget(heading(QStringLiteral("Avatars")));
    auto *avatars = new QHBoxLayout;
    avatars->setSpacing(10);
    const Color patristic = traditionColor(QStringLiteral("Patristic"));
    const Color reformed = traditionColor(QStringLiteral("Reformed"));
    // The first three avatars get the portrait and the last three get none, which puts both looks
    // in one grab. The largest size depends on the width: 72 px at 420, 96 px at 1400.
    avatars->addWidget(new LetterAuthorAvatar(portrait, patristic, width < 800 ? 72 : 96, true, nullptr, QStringLiteral("Polycarp")));
    avatars->addWidget(new LetterAuthorAvatar(portrait, patristic, 54, false, nullptr, QStringLiteral("Polycarp")));
    avatars->addWidget(new LetterAuthorAvatar(portrait, reformed, 34, true));
    avatars->addWidget(new LetterAuthorAvatar(std::nullopt, patristic, width < 800 ? 72 : 96, true));
    avatars->addWidget(new LetterAuthorAvatar(std::nullopt, reformed, 54, false));
    avatars->addWidget(new LetterAuthorAvatar(std::nullopt, traditionColor(QStringLiteral("Catholic")), 34, true));
    avatars->addStretch(1);
    column->addLayout(avatars);

    column->addWidget(heading(QStringLiteral("Topic chips")));
    QStringList ids;
    // The second bound covers a topic list with fewer than eight entries. The mid(0, 5) calls
    // below likewise return what there is when the list is shorter.
    for (int i = 0; i < 8 && i < defaultTopics().size(); ++i) {
        ids.append(defaultTopics()[i].id);
    }
    column->addWidget(new LetterTopicChips(ids.mid(0, 5), 2, 4, true));
    column->addWidget(new LetterTopicChips(ids.mid(0, 5), 4, 4, false));
    column->addWidget(new LetterTopicChips(ids, 8, 4, true));
    column->addStretch(1);
    // The narrow page is taller, 820 px against 440, because its swatches and chips wrap onto more
    // lines.
    page->resize(width, width < 800 ? 820 : 440);
    return page;
}

// Fills one section with lines and leaves the other in its empty state, so both appear in the same
// drawer page.
QWidget *drawerPageBody()
{
    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(16);
    auto *lines = new QWidget;
    auto *linesColumn = new QVBoxLayout(lines);
    linesColumn->setContentsMargins(0, 0, 0, 0);
    for (const char *line : {"Ignatius of Antioch — To the Ephesians", "Polycarp — To the Philippians", "Clement of Rome — First Letter"}) {
        // The lines contain a dash outside Latin-1, so they must be read as UTF-8. The plain ASCII
        // names in the gallery above can use fromLatin1.
        linesColumn->addWidget(plainTextLabel(QString::fromUtf8(line), fontPx(14), AppColors::textSecondary(), lines, true));
    }
    column->addWidget(new DrawerUtilitySection(QStringLiteral("Recently viewed"), lines));
    column->addWidget(
        new DrawerUtilitySection(QStringLiteral("Highlights"), new DrawerUtilityEmptyState(QStringLiteral("No highlights yet."))));
    return body;
}

// The parameter is a palette id. The value "default" is not looked up: it stands for the initial
// colours and leaves them untouched.
class LetterKitGallery : public ::testing::TestWithParam<const char *>
{
protected:
    void SetUp() override
    {
        if (QString::fromLatin1(GetParam()) != QLatin1String("default")) {
            AppColors::applyPalette(BibleThemePalette::byId(QString::fromLatin1(GetParam())));
        }
    }
    // The applied palette is shared state and would otherwise carry over into the next test of
    // this program.
    void TearDown() override { AppColors::resetToInitial(); }

    // As a member it is in force before SetUp and until after TearDown, so it covers the portrait
    // file written in the test body.
    TestSupport::ScopedAppPaths paths;
};

} // namespace

TEST_P(LetterKitGallery, GrabsTheKitAndADrawerPageWideAndNarrow)
{
    TestSupport::loadReadingFonts();
    const QString portrait = LetterPortraitFixture::writeDownloadedPortrait(QStringLiteral("gallery"));
    const QString palette = QString::fromLatin1(GetParam());
    for (const int width : {1400, 420}) {
        std::unique_ptr<QWidget> gallery(letterKitGallery(width, portrait));
        gallery->show();
        pumpFrame();
        const QImage image = TestSupport::renderWidget(gallery.get());
        EXPECT_FALSE(image.isNull());
        TestSupport::saveGrab(image, QStringLiteral("letter_kit_%1_%2").arg(palette).arg(width));
        TestSupport::saveScreenGrab(gallery.get(), QStringLiteral("letter_kit_%1_%2").arg(palette).arg(width));

        NavigatorWindow window(QSize(width, 900));
        DrawerUtilityScaffold *scaffold = nullptr;
        // The builder stores the scaffold through a captured reference, so the pointer stays null
        // until the route is built. That is why it is asserted before use.
        window.navigator.push(new PageRoute([&](PageRoute &) -> QWidget * {
            scaffold = new DrawerUtilityScaffold(QStringLiteral("History"), drawerPageBody());
            return new MenuDestinationScope(true, scaffold);
        }));
        // Gives the pushed route time to finish its transition, so the grab does not catch the
        // page halfway in.
        window.frames.advanceInFrames(500ms);
        pumpFrame();
        ASSERT_NE(scaffold, nullptr);
        // Narrow: a menu page with its toggle; on the desktop width the back arrow.
        EXPECT_EQ(scaffold->drawerToggle() != nullptr, width < 1180);
        EXPECT_EQ(scaffold->backButton() != nullptr, width >= 1180);
        TestSupport::saveGrab(TestSupport::renderWidget(&window.navigator), QStringLiteral("drawer_page_%1_%2").arg(palette).arg(width));
        TestSupport::saveScreenGrab(&window.navigator, QStringLiteral("drawer_page_%1_%2").arg(palette).arg(width));
    }
}

// Three palettes at two widths give six gallery grabs and six drawer grabs. Palette and width are
// both part of the file name, so no run overwrites another's image.
INSTANTIATE_TEST_SUITE_P(Palettes, LetterKitGallery, ::testing::Values("default", "light", "cathedral"));
