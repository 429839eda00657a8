/*
 * Shows a single analytics view as a title bar over a scrolling column of cards. The view string
 * is resolved to a configuration holding the title and the list of section kinds, and the
 * constructor builds one widget per kind in that order. The screen connects to no store signal
 * itself and only hands the store and the index on to the cards. The back button is wired in one
 * of two ways, depending on whether the router yields a navigation state.
 */
#include "features/analytics/presentation/screens/analytics_focus_screen.h"

#include "features/analytics/presentation/widgets/reference_insights.h"
#include "features/analytics/presentation/widgets/reference_type_radar.h"
#include "features/analytics/presentation/widgets/topic_circular_network.h"
#include "features/analytics/presentation/widgets/topic_heatmap.h"
#include "features/analytics/presentation/widgets/topic_reference_heatmap.h"
#include "features/analytics/presentation/widgets/topic_testament_radar.h"
#include "services/study/bible_study_store.h"
#include "shared/navigation/app_router.h"
#include "shared/providers/app_stores.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/back_icon_button.h"
#include "shared/widgets/back_swipe_views.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/navigator.h"
#include "shared/widgets/palette_colors.h"
#include "shared/widgets/plain_scroll_area.h"
#include "theme/color_conversion.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

constexpr int kFocusSide = 16;
constexpr int kFocusTop = 12;
constexpr int kFocusBottom = 32;
constexpr int kFocusGap = 16;

// Creates the card for one section kind, owned by the given parent. The switch has no default, so
// a compiler that warns about unhandled enumerators points here when a kind is added; such a kind
// yields nullptr, which the caller skips.
QWidget *analyticsFocusSection(
    AnalyticsSectionKind kind, BibleStudyStore *study, const std::shared_ptr<KjvIndexReadiness> &bibleIndex, QWidget *parent)
{
    switch (kind) {
    case AnalyticsSectionKind::referenceInsights:
        return new ReferenceInsights(study, parent);
    case AnalyticsSectionKind::referenceTypeRadar:
        return new ReferenceTypeRadar(study, parent);
    case AnalyticsSectionKind::topicCircularNetwork:
        return new TopicCircularNetwork(TopicCircularNetwork::Settings{1, 12, 380}, study, parent);
    case AnalyticsSectionKind::topicTestamentRadar:
        return new TopicTestamentRadar(study, bibleIndex, parent);
    case AnalyticsSectionKind::topicHeatmap:
        return new TopicHeatmap(study, bibleIndex, parent);
    case AnalyticsSectionKind::topicReferenceHeatmap:
        return new TopicReferenceHeatmap(study, parent);
    }
    return nullptr;
}

} // namespace

// The configuration is read from m_view, not from the parameter, which has been moved from by
// then. This needs m_view to stay declared before m_config, as members are initialised in
// declaration order.
AnalyticsFocusScreen::AnalyticsFocusScreen(
    QString view, AppRouter *router, BibleStudyStore *study, std::shared_ptr<KjvIndexReadiness> bibleIndex, QWidget *parent)
    : QWidget(parent)
    , m_view(std::move(view))
    , m_config(analyticsFocusConfig(m_view))
{
    setObjectName(QStringLiteral("AnalyticsFocusScreen"));
    // The fallback has to be settled before the cards are built, because they receive this
    // pointer.
    if (!study) {
        study = &AppStores::instance().study();
    }
    fillBackground(this, AppColors::background());
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);

    auto *bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("AnalyticsFocusTitleBar"));
    auto *row = new QHBoxLayout(bar);
    row->setContentsMargins(6, 6, 16, 6);
    row->setSpacing(6);
    auto *back = new BackIconButton(bar);
    back->setObjectName(QStringLiteral("AnalyticsFocusBack"));
    back->setToolTip(QStringLiteral("Back"));
    back->setAccessibleName(QStringLiteral("Back"));
    m_back = back;
    if (NavigationState *state = navigationStateOf(router)) {
        row->addWidget(new BackOrGo(
                           *state, *router, QStringLiteral("/analytics"),
                           [back](std::function<void()> action) -> QWidget * {
                               // The action is copied into the handler because the builder's
                               // parameter is gone by the time of a click. With the button as
                               // context, the connection ends when the button is destroyed.
                               QObject::connect(back, &QToolButton::clicked, back, [action] { action(); });
                               return back;
                           },
                           bar),
            0, Qt::AlignVCenter);
    } else {
        // The navigator is looked up at the click, not now, since the screen may not be placed
        // inside one while it is being constructed. Without a navigator the click does nothing.
        connect(back, &QToolButton::clicked, this, [this] {
            if (Navigator *navigator = Navigator::of(this)) {
                navigator->maybePop();
            }
        });
        row->addWidget(back, 0, Qt::AlignVCenter);
    }
    auto *title = new QLabel(m_config.title, bar);
    title->setObjectName(QStringLiteral("AnalyticsFocusTitle"));
    title->setFont(fontPx(20, QFont::Bold));
    setTextColor(title, AppColors::text());
    row->addWidget(title, 1, Qt::AlignVCenter);
    outer->addWidget(bar);

    m_scroll = plainScrollArea(this);
    outer->addWidget(m_scroll, 1);
    // Created without a parent and handed to the scroll area at the end, once the column is
    // filled.
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(kFocusSide, kFocusTop, kFocusSide, kFocusBottom);
    column->setSpacing(kFocusGap);
    for (AnalyticsSectionKind kind : std::as_const(m_config.sections)) {
        // A kind without a card adds neither a layout item nor an entry in m_sections, so that
        // list can be shorter than the configured one.
        if (QWidget *section = analyticsFocusSection(kind, study, bibleIndex, content)) {
            column->addWidget(section);
            m_sections.append(section);
        }
    }
    // Takes up the spare height, so a few short cards stay at the top instead of spreading over
    // the page.
    column->addStretch(1);
    setPlainScrollContent(m_scroll, content);
}
