/*
 * Opens locations and builds the scrolling column of a grammar page. Widgets go in from top to
 * bottom through add() and text(); finish() then puts the content into the scroll area and returns
 * it, so it is called once, after the last widget.
 */
#include "features/lexicon/presentation/screens/grammar_page_parts.h"

#include "shared/navigation/app_router.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/router_scope.h"
#include "theme/color_conversion.h"

#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

void grammarOpen(QWidget *from, AppRouter *router, const QString &location)
{
    // The router passed in wins over the one found from the widget; with neither, nothing opens.
    AppRouter *target = router ? router : routerOf(from);
    if (target) {
        target->push(location);
    }
}

GrammarPageColumn::GrammarPageColumn()
    : m_scroll(new QScrollArea)
    , m_content(new QWidget)
{
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->viewport()->setAutoFillBackground(false);
    m_scroll->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
    m_content->setAutoFillBackground(false);
    m_column = new QVBoxLayout(m_content);
    m_column->setContentsMargins(20, 8, 20, 32);
    // No spacing of its own, so the gap under a widget is exactly the one given to add().
    m_column->setSpacing(0);
}

void GrammarPageColumn::add(QWidget *widget, int gapAfter)
{
    widget->setParent(m_content);
    m_column->addWidget(widget);
    if (gapAfter > 0) {
        m_column->addSpacing(gapAfter);
    }
}

QLabel *GrammarPageColumn::text(const QString &text, TextKind kind, int gapAfter)
{
    auto *label = new QLabel;
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    // Every kind other than body and note gets the smallest size and the muted colour.
    const double px = kind == body ? 15 : kind == note ? 14 : 12;
    label->setFont(fontPx(px));
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText,
        toQColor(kind == body  ? AppColors::text()
                : kind == note ? AppColors::textSecondary()
                               : AppColors::textMuted()));
    label->setPalette(palette);
    label->setText(text);
    add(label, gapAfter);
    return label;
}

QWidget *GrammarPageColumn::finish()
{
    // Takes up the spare height of a short page, which keeps the widgets together at the top.
    m_column->addStretch(1);
    m_scroll->setWidget(m_content);
    // The page's scaffold shows through: setWidget fills the content with the window colour.
    m_content->setAutoFillBackground(false);
    m_scroll->viewport()->setAutoFillBackground(false);
    return m_scroll;
}
