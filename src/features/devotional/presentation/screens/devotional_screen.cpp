#include "features/devotional/presentation/screens/devotional_screen.h"

#include "features/devotional/presentation/screens/devotional_screen_state.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/screen_factory.h"
#include "theme/color_conversion.h"

#include <QEvent>
#include <QVBoxLayout>

DevotionalScreen::DevotionalScreen(DevotionalScreenDeps deps, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("DevotionalScreen"));
    setAutoFillBackground(true);
    QPalette page = palette();
    page.setColor(QPalette::Window, toQColor(AppColors::scaffold()));
    setPalette(page);
    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);
    // The first build waits for the screen's place in its window, whose width decides the
    // layout: it runs when the screen is first sized or shown, before the frame that shows it.
    m_state = new DevotionalScreenState(*this, std::move(deps));
}

DevotionalScreen::~DevotionalScreen()
{
    // The state goes before the views it made, so that nothing they do on the way out
    // reaches a state half taken down.
    delete m_state;
    m_state = nullptr;
}

void DevotionalScreen::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (!m_state) {
        return;
    }
    // A new width class is laid out before the frame that shows it; within a class only the
    // paddings may follow, on the next turn.
    if (m_state->buildCount() == 0 || m_state->shapeChangedForWindow()) {
        m_state->build();
    } else {
        m_state->markNeedsBuild();
    }
}

bool DevotionalScreen::event(QEvent *event)
{
    const QEvent::Type type = event->type();
    const bool handled = QWidget::event(event);
    if (!m_state) {
        return handled;
    }
    if (type == QEvent::Show && m_state->buildCount() == 0) {
        m_state->build();
    } else if (type == QEvent::Show || type == QEvent::ParentChange) {
        // The window it is shown in decides the layout.
        m_state->markNeedsBuild();
    }
    return handled;
}

void registerDevotionalScreens(ScreenFactory &screens, DevotionalScreenDeps deps)
{
    screens.registerScreen(
        QStringLiteral("DevotionalScreen"), [deps](const RouteMatch &, AppRouter &) -> QWidget * { return new DevotionalScreen(deps); });
}
