/*
 * Lays out the page and keeps the backdrop behind it. buildPage() runs once and creates the
 * holders for top row, body and footer; rebuild() then refills them from m_state whenever the
 * state or the language changes. The scene and the content are siblings without a layout between
 * them, so resizeEvent() sizes both by hand.
 */
#include "features/living_scene/application/living_scene_view_params.h"
#include "features/paths/application/paths_settings.h"
#include "features/paths/presentation/screens/trivia_session_screen.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/safe_area.h"
#include "shared/widgets/study_language_scope.h"
#include "shared/widgets/view_factory.h"
#include "theme/color_conversion.h"

#include <QHBoxLayout>
#include <QResizeEvent>
#include <QVBoxLayout>

// The top row and the footer take the height they need, and the body, with stretch 1, gets the
// rest.
void TriviaSessionScreen::buildPage()
{
    m_content = new QWidget(this);
    m_content->setObjectName(QStringLiteral("TriviaSessionContent"));
    auto *centre = new QHBoxLayout(m_content);
    centre->setContentsMargins(0, 0, 0, 0);
    centre->setSpacing(0);
    auto *column = new QWidget;
    column->setMaximumWidth(kMaxContentWidth);
    column->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // The column takes the width up to its limit; the sides share what is left.
    centre->addStretch(1);
    // At 400 px the column gets nearly the full width. At 1000 px it stops at 720 and the two
    // sides get 140 each.
    centre->addWidget(column, 1000);
    centre->addStretch(1);
    m_column = new QVBoxLayout(column);
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(0);
    m_topHolder = new QVBoxLayout;
    m_topHolder->setContentsMargins(0, 0, 0, 0);
    m_column->addLayout(m_topHolder);
    m_bodyHolder = new QVBoxLayout;
    m_bodyHolder->setContentsMargins(0, 0, 0, 0);
    m_column->addLayout(m_bodyHolder, 1);
    m_footerHolder = new QVBoxLayout;
    m_footerHolder->setContentsMargins(0, 0, 0, 0);
    m_column->addLayout(m_footerHolder);
}

void TriviaSessionScreen::rebuild()
{
    // Set before the parts are rebuilt, so widgets that look up the scope find the current
    // language.
    StudyLanguageScope::set(this, language());
    refreshScene();
    const double bottomInset = safeAreaInsets(this).bottom();
    // The footer brings its own bottom space; without it the body keeps clear of the edge.
    m_bodyHolder->setContentsMargins(0, 0, 0, m_state.showsFooter() ? 0 : int(bottomInset + 8));
    rebuildTopRow();
    rebuildBody();
    rebuildFooter();
}

// Without a scene for the palette the old backdrop is removed and the page painted in the scaffold
// colour; otherwise the backdrop is updated or created.
void TriviaSessionScreen::refreshScene()
{
    const std::optional<SceneSpec> &shown = m_state.shownScene(darkPalette());
    if (!shown) {
        if (m_scene.widget) {
            m_scene.widget->hide();
            m_scene.widget->deleteLater();
            // Clears the update function along with the widget, so a later scene is created anew.
            m_scene = {};
        }
        setAutoFillBackground(true);
        QPalette page = palette();
        page.setColor(QPalette::Window, toQColor(AppColors::scaffold()));
        setPalette(page);
        return;
    }
    LivingSceneViewParams params;
    params.spec = *shown;
    params.beat = m_state.sceneState.beat;
    params.missed = m_state.sceneState.missed;
    params.pulse = m_state.pulse;
    params.showWord = false;
    params.lift = 24;
    params.maxFps = 60;
    // Updating in place keeps the same widget from one beat to the next.
    if (m_scene.widget && m_scene.update) {
        m_scene.update(params);
    } else {
        m_scene = ViewFactory<LivingSceneBackdropView>::make(params, m_deps.ticker, this);
        if (m_scene.widget) {
            // No resize event may follow, so the size is set here. lower() puts the backdrop under
            // the content made before it, and show() is needed because a child added to a visible
            // parent starts hidden.
            m_scene.widget->setGeometry(rect());
            m_scene.widget->lower();
            m_scene.widget->show();
        }
    }
    // The page is clear over the painted scene.
    setAutoFillBackground(!m_scene.widget);
}

void TriviaSessionScreen::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    m_content->setGeometry(rect());
    if (m_scene.widget) {
        m_scene.widget->setGeometry(rect());
    }
}
