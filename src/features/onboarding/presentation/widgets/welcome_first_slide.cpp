/*
 * Lays out the greeting slide as one column inside a scroll area: the orbit, the title and line,
 * then the links bar. The column carries a minimum height that depends on the text scale, and the
 * scroll area takes over when the window is shorter than that.
 */
#include "features/onboarding/presentation/widgets/welcome_first_slide.h"

#include "features/onboarding/presentation/widgets/welcome_orbit.h"
#include "shared/widgets/bare_layout.h"
#include "shared/widgets/elided_text_label.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/plain_scroll_area.h"
#include "shared/widgets/social_links_bar.h"

#include <QScrollArea>
#include <QVBoxLayout>

#include <cmath>

// The column has to exist before the orbit and the links, which take it as parent; the members are
// declared in that order.
WelcomeFirstSlide::WelcomeFirstSlide(QWidget *parent, TickerProvider *ticker)
    : QWidget(parent)
    , m_scroll(plainScrollArea(this))
    , m_column(new QWidget)
    , m_orbit(new WelcomeOrbit(m_column, ticker))
    , m_links(new SocialLinksBar(true, true, m_column))
{
    setObjectName(QStringLiteral("WelcomeFirstSlide"));
    bareLayout(this)->addWidget(m_scroll);
    setPlainScrollContent(m_scroll, m_column);

    auto *column = bareLayout(m_column);
    // The orbit alone has a stretch factor, so it takes the height the text and links leave over.
    column->addWidget(m_orbit, 1);

    auto *copy = new QWidget(m_column);
    auto *copyColumn = bareLayout(copy);
    copyColumn->setContentsMargins(32, 0, 32, 0);
    auto *title = new ElidedTextLabel(QStringLiteral("Welcome to Vellumar"), fontPx(28, QFont::Bold), QColor(Qt::white), 3, 1.2, copy);
    title->setCentred(true);
    title->setObjectName(QStringLiteral("WelcomeTitle"));
    auto *line = new ElidedTextLabel(QStringLiteral("Deep Bible study grounded in exegetical teaching and the magisterial tradition."),
        fontPx(16), QColor(255, 255, 255, int(std::lround(255 * 0.85))), 6, 1.5, copy);
    line->setCentred(true);
    line->setObjectName(QStringLiteral("WelcomeLine"));
    copyColumn->addWidget(title);
    copyColumn->addSpacing(10);
    copyColumn->addWidget(line);
    column->addWidget(copy);
    column->addSpacing(18);
    column->addWidget(m_links);
    column->addSpacing(12);
    m_column->setMinimumHeight(minimumColumnHeight());
}

void WelcomeFirstSlide::setTextScale(double scale)
{
    // Stored first, because minimumColumnHeight() reads it.
    m_textScale = scale;
    m_column->setMinimumHeight(minimumColumnHeight());
}

int WelcomeFirstSlide::minimumColumnHeight() const
{
    // Rounded up so a fraction is never lost: scale 1 gives 430, 1.25 gives 477.5 and so 478.
    return int(std::ceil(240 + 190 * m_textScale));
}
