/*
 * Builds the analytics start page, a scrolling column of heading, three totals, one tappable card
 * per lens and a guide, and registers it and the focus screen with the screen factory. The widgets
 * are created once in the constructor; afterwards this code changes only the text of the totals
 * and the margins of the column. Store changes reach rebuild() through m_rebuild, while resize and
 * show events lead to applyPadding(). Tapping a lens card pushes its location onto the router.
 */
#include "features/analytics/presentation/screens/analytics_screen.h"

#include "data/bible_study_snapshot.h"
#include "features/analytics/application/analytics_lenses.h"
#include "features/analytics/presentation/screens/analytics_focus_screen.h"
#include "features/analytics/presentation/widgets/analytics_card.h"
#include "services/study/bible_study_store.h"
#include "shared/navigation/app_router.h"
#include "shared/providers/app_stores.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/material_glyph.h"
#include "shared/widgets/page_header.h"
#include "shared/widgets/painted_box.h"
#include "shared/widgets/palette_colors.h"
#include "shared/widgets/plain_scroll_area.h"
#include "shared/widgets/press_bounce.h"
#include "shared/widgets/router_scope.h"
#include "shared/widgets/screen_factory.h"
#include "shared/widgets/semantic_button.h"
#include "shared/widgets/shell_window.h"
#include "shared/widgets/stained_glass_band.h"
#include "theme/color_conversion.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

constexpr double kHubSide = 16;
constexpr double kHubTop = 8;
constexpr double kHubBottom = 24;
constexpr int kHubGap = 12;

// A tappable lens card: the card frame fills it, the whole face answers the tap.
class AnalyticsLensCardView : public PressableBase
{
public:
    AnalyticsLensCardView(const AnalyticsLensCard &lens, std::function<void()> onTap, QWidget *parent)
        : PressableBase(parent)
    {
        setObjectName(QStringLiteral("AnalyticsLensCard"));
        // Kept as a dynamic property so the target can be read from the widget itself; the tap
        // does not use it, as onTap carries its own copy.
        setProperty("location", lens.location);
        auto *outer = new QVBoxLayout(this);
        outer->setContentsMargins(0, 0, 0, 0);
        DecoratedBox *card = analyticsCardFrame(this);
        outer->addWidget(card);
        auto *row = new QHBoxLayout(card);
        row->setContentsMargins(kAnalyticsCardPadding, 14, 12, 14);
        row->setSpacing(14);
        auto *tile = new OutlinedPanel([] { return AppColors::primary().withOpacity(0.14); }, 10, card);
        tile->setFixedSize(44, 44);
        auto *tileLayout = new QVBoxLayout(tile);
        tileLayout->setContentsMargins(0, 0, 0, 0);
        tileLayout->addWidget(new MaterialGlyph(lens.icon, AppColors::primary(), 24, tile), 0, Qt::AlignCenter);
        row->addWidget(tile, 0, Qt::AlignVCenter);
        auto *texts = new QVBoxLayout;
        texts->setSpacing(3);
        auto *title = new QLabel(lens.title, card);
        title->setFont(fontPx(15, QFont::Bold));
        setTextColor(title, AppColors::text());
        texts->addWidget(title);
        QLabel *description = analyticsMutedText(lens.description, card);
        texts->addWidget(description);
        // The stretch gives the texts all the remaining width, which keeps the chevron at the
        // right edge.
        row->addLayout(texts, 1);
        row->addWidget(new MaterialGlyph(QStringLiteral("chevron_right"), AppColors::textMuted(), 22, card), 0, Qt::AlignVCenter);
        setOnTap(std::move(onTap));
        markAsSemanticButton(this, lens.title);
    }
};

// Builds one total's card and hands its number label back through `value`. The card owns that
// label, so the pointer is good only as long as the card lives. The label reads 0 until rebuild()
// sets the figure.
QWidget *analyticsSummaryCard(const QString &label, const QString &caption, QLabel *&value, QWidget *parent)
{
    DecoratedBox *card = analyticsCardFrame(parent);
    auto *column = new QVBoxLayout(card);
    column->setContentsMargins(14, 12, 14, 12);
    column->setSpacing(2);
    auto *name = new QLabel(label, card);
    name->setFont(fontPx(11, QFont::Bold));
    setTextColor(name, AppColors::textMuted());
    column->addWidget(name);
    value = new QLabel(QStringLiteral("0"), card);
    value->setObjectName(QStringLiteral("AnalyticsSummaryValue"));
    value->setFont(fontPx(26, QFont::Bold));
    setTextColor(value, AppColors::text());
    column->addWidget(value);
    auto *under = new QLabel(caption, card);
    under->setFont(fontPx(12));
    setTextColor(under, AppColors::textSecondary());
    column->addWidget(under);
    return card;
}

// Builds the guide from analyticsGuideBullets(), one row per bullet with a dot beside a wrapping
// paragraph.
QWidget *analyticsGuideCard(QWidget *parent)
{
    DecoratedBox *card = analyticsCardFrame(parent);
    card->setObjectName(QStringLiteral("AnalyticsGuideCard"));
    auto *column = new QVBoxLayout(card);
    column->setContentsMargins(kAnalyticsCardPadding, kAnalyticsCardPadding, kAnalyticsCardPadding, kAnalyticsCardPadding);
    column->setSpacing(10);
    column->addWidget(analyticsCardHeading(QString::fromLatin1(kAnalyticsGuideHeading), card));
    for (const AnalyticsGuideBullet &bullet : analyticsGuideBullets()) {
        auto *row = new QHBoxLayout;
        row->setSpacing(10);
        auto *dotBox = new QWidget(card);
        // The box is aligned to the top of the row, so the dot stays beside the first line however
        // far the paragraph wraps. A 6 pixel dot at x 1 leaves 1 pixel on either side of the 8,
        // and at y 7 its centre lies 10 pixels down.
        dotBox->setFixedSize(8, 18);
        auto *dot = new ColorDot(AppColors::primary(), 6, dotBox);
        dot->move(1, 7);
        row->addWidget(dotBox, 0, Qt::AlignTop);
        auto *paragraph = new QLabel(card);
        paragraph->setObjectName(QStringLiteral("AnalyticsGuideBullet"));
        paragraph->setTextFormat(Qt::RichText);
        paragraph->setWordWrap(true);
        paragraph->setFont(fontPx(13));
        setTextColor(paragraph, AppColors::textSecondary());
        // Rich text is needed for the bold title in its own colour, so title and body must be
        // escaped or a < or & in them would be read as markup. Passing all three values to one arg
        // call fills the places in a single pass, so a %1 inside a title is not replaced in turn.
        paragraph->setText(QStringLiteral("<b style=\"color:%1\">%2. </b>%3")
                               .arg(cssColor(AppColors::text()), bullet.title.toHtmlEscaped(), bullet.body.toHtmlEscaped()));
        row->addWidget(paragraph, 1);
        column->addLayout(row);
    }
    return card;
}

} // namespace

// The order matters: the column and the three value labels must exist before applyPadding() and
// rebuild() run at the end, since both use them without checking.
AnalyticsScreen::AnalyticsScreen(AnalyticsScreenDeps deps, QWidget *parent)
    : QWidget(parent)
    , m_deps(deps)
    , m_rebuild(this, [this] { rebuild(); })
{
    setObjectName(QStringLiteral("AnalyticsScreen"));
    // Settled before anything else because the signal connection and rebuild() both dereference
    // the store.
    if (!m_deps.study) {
        m_deps.study = &AppStores::instance().study();
    }
    fillBackground(this, AppColors::background());
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    m_scroll = plainScrollArea(this);
    outer->addWidget(m_scroll);
    auto *content = new QWidget;
    m_column = new QVBoxLayout(content);
    m_column->setSpacing(kHubGap);

    m_column->addWidget(new PageHeader(QStringLiteral("Analytics"), 24, nullptr, nullptr, content));

    auto *summary = new QHBoxLayout;
    summary->setSpacing(kHubGap);
    // The order here fixes the indexes of m_values: 0 topics, 1 references, 2 passages. rebuild()
    // writes by those indexes, so a reordered label needs the same change there.
    const QString labels[] = {QStringLiteral("Topics"), QStringLiteral("References"), QStringLiteral("Passages")};
    const QString captions[] = {QStringLiteral("tracked"), QStringLiteral("linked"), QStringLiteral("in study")};
    for (int i = 0; i < 3; ++i) {
        QLabel *value = nullptr;
        summary->addWidget(analyticsSummaryCard(labels[i], captions[i], value, content), 1);
        m_values.append(value);
    }
    m_column->addLayout(summary);

    for (const AnalyticsLensCard &lens : analyticsLensCards()) {
        // The tap handler outlives this loop, so it captures its own copy of the location rather
        // than a reference to the lens.
        const QString location = lens.location;
        auto *card = new AnalyticsLensCardView(
            lens,
            [this, location] {
                // The router is looked up at each tap, because the screen need not be under one
                // yet while it is built. Without a router the tap has no effect.
                if (AppRouter *router = routerOf(this)) {
                    router->push(location);
                }
            },
            content);
        m_column->addWidget(card);
        m_lensCards.append(card);
    }
    m_column->addWidget(analyticsGuideCard(content));
    m_column->addStretch(1);
    setPlainScrollContent(m_scroll, content);

    // A change only files a request, and m_rebuild calls rebuild() through the function given to
    // it in the initialiser list. With this screen as context the connection ends when the screen
    // is destroyed.
    connect(m_deps.study, &BibleStudyStore::changed, this, [this] { m_rebuild.request(); });
    applyPadding();
    rebuild();
}

// Reads the texts back from the labels, so it returns what is on display, in the order topics,
// references, passages, and not a fresh count.
QStringList AnalyticsScreen::totals() const
{
    QStringList shown;
    for (QLabel *value : m_values) {
        shown << value->text();
    }
    return shown;
}

// The insets live only in the column's margins, so this gives the rounded values last set by
// applyPadding().
QMargins AnalyticsScreen::listInsets() const
{
    return m_column->contentsMargins();
}

void AnalyticsScreen::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    applyPadding();
}

// The padding is worked out from this widget, and the constructor's call may come before it sits
// in its final window, so it is worked out again on showing.
void AnalyticsScreen::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    applyPadding();
}

// Takes all three totals from a single snapshot, so they agree with each other. It runs directly
// from the constructor and later by way of m_rebuild, and tells m_rebuild of the run in both
// cases.
void AnalyticsScreen::rebuild()
{
    m_rebuild.ran();
    const AnalyticsTotals totals = analyticsTotals(m_deps.study->currentSnapshot());
    m_values.at(0)->setText(QString::number(totals.topics));
    m_values.at(1)->setText(QString::number(totals.references));
    m_values.at(2)->setText(QString::number(totals.passages));
}

void AnalyticsScreen::applyPadding()
{
    const QMarginsF padding = shellContentPadding(this, kHubSide, kHubTop, kHubSide, kHubBottom);
    const QMargins margins = padding.toMargins();
    // Compared after rounding to whole pixels, so a padding that moves from 15.8 to 16.2 stays 16
    // and causes no new layout. This keeps repeated resize events cheap.
    if (m_column->contentsMargins() != margins) {
        m_column->setContentsMargins(margins);
    }
}

// Both factories hold their own copy of deps, so the caller's object need not outlive this call. A
// null study is passed on as it is, and each screen replaces it with the app's store when it is
// created.
void registerAnalyticsScreens(ScreenFactory &screens, AnalyticsScreenDeps deps)
{
    screens.registerScreen(
        QStringLiteral("AnalyticsScreen"), [deps](const RouteMatch &, AppRouter &) -> QWidget * { return new AnalyticsScreen(deps); });
    screens.registerScreen(QStringLiteral("AnalyticsFocusScreen"), [deps](const RouteMatch &match, AppRouter &router) -> QWidget * {
        // A route without a view argument opens the references view.
        const auto view = match.argument(QStringLiteral("view"));
        return new AnalyticsFocusScreen(view ? view->value.toString() : QStringLiteral("references"), &router, deps.study, deps.bibleIndex);
    });
}
