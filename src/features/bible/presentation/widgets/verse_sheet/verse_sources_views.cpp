/*
 * Supplies the parts a verse-sheet tab is put together from: labels, notices, loading rings,
 * scrolling columns, a painted pill and the ways to move on to another route. A column is either
 * ready at once or opened, filled and then closed, in that order. The pill measures and paints
 * itself from one look through the same font, icon and text helpers, so a change to its drawing
 * has to be matched in its size hint. Navigation either closes the sheet or popup first or leaves
 * it open underneath.
 */
#include "features/bible/presentation/widgets/verse_sheet/verse_sources_views.h"

#include "shared/navigation/app_router.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/circular_progress.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/material_glyph.h"
#include "shared/widgets/painted_shadow.h"
#include "shared/widgets/persistent_sheet.h"
#include "shared/widgets/plain_scroll_area.h"
#include "shared/widgets/plain_text_label.h"
#include "shared/widgets/popup_result.h"
#include "shared/widgets/route.h"
#include "shared/widgets/router_scope.h"
#include "theme/color_conversion.h"
#include "theme/material_icons.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

#include <cmath>

namespace {

constexpr double kSourcePillIconGap = 4;

QFont sourcePillFont(const SourcePill::Look &look)
{
    QFont font = fontPx(look.px, QFont::Weight(look.weight));
    if (look.letterSpacing != 0) {
        font.setLetterSpacing(QFont::AbsoluteSpacing, look.letterSpacing);
    }
    return font;
}

double sourcePillIconPx(const SourcePill::Look &look)
{
    // Text at 11 px goes with an icon at 14; the trailing icon is drawn 2 px smaller than that, at
    // 12.
    return look.px + 3;
}

} // namespace

QWidget *sourcesIcon(const QString &name, Color color, double px, QWidget *parent)
{
    return new MaterialGlyph(name, color, px, parent);
}

QLabel *sourcesLabel(const QString &text, double px, int weight, Color color, QWidget *parent, bool wrap)
{
    QLabel *label = plainTextLabel(text, fontPx(px, QFont::Weight(weight)), color, parent, wrap);
    if (!wrap) {
        // An unwrapped label would otherwise insist on its full text width and push its row wider;
        // ignoring the hint lets the layout narrow it.
        label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    }
    return label;
}

QWidget *sourcesNotice(const QString &icon, const QString &text, double px, int weight, QWidget *parent)
{
    auto *notice = new QWidget(parent);
    auto *row = new QHBoxLayout(notice);
    row->setContentsMargins(0, 8, 0, 8);
    row->setSpacing(8);
    row->addWidget(sourcesIcon(icon, AppColors::textMuted(), 18, notice), 0, Qt::AlignTop);
    QLabel *label = sourcesLabel(text, px, weight, AppColors::textMuted(), notice, true);
    label->setObjectName(QStringLiteral("SourcesNoticeText"));
    row->addWidget(label, 1);
    return notice;
}

QWidget *onlineSectionLoader(QWidget *parent, TickerProvider *ticker)
{
    auto *box = new QWidget(parent);
    box->setObjectName(QStringLiteral("OnlineSectionLoader"));
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 16, 0, 16);
    auto *ring = new CircularProgress(22.0, 2.0, box, ticker);
    column->addWidget(ring, 0, Qt::AlignHCenter);
    return box;
}

QVBoxLayout *verseTabScrollColumn(QWidget *tab)
{
    auto *outer = new QVBoxLayout(tab);
    outer->setContentsMargins(0, 0, 0, 0);
    QScrollArea *scroll = plainScrollArea(tab);
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 24);
    column->setSpacing(0);
    setPlainScrollContent(scroll, content);
    outer->addWidget(scroll);
    return column;
}

// Starts a column that closeVerseTabColumn must finish for the same tab: until then the content
// has no parent and is not in the scroll area. The tab must not have a layout yet, as this
// installs one.
VerseTabColumn openVerseTabColumn(QWidget *tab)
{
    auto *outer = new QVBoxLayout(tab);
    outer->setContentsMargins(0, 0, 0, 0);
    VerseTabColumn frame;
    frame.scroll = plainScrollArea(tab);
    frame.content = new QWidget;
    frame.column = new QVBoxLayout(frame.content);
    frame.column->setContentsMargins(0, 0, 0, 0);
    frame.column->setSpacing(0);
    // An empty first row that holds the place of the tab's head, so replaceVerseTabTop can swap
    // the real one in at the same position.
    frame.top = new QWidget(frame.content);
    frame.column->addWidget(frame.top);
    return frame;
}

void closeVerseTabColumn(QWidget *tab, const VerseTabColumn &frame)
{
    // Takes up spare height so that short content stays at the top; rows appended after this would
    // land below the stretch.
    frame.column->addStretch(1);
    setPlainScrollContent(frame.scroll, frame.content);
    tab->layout()->addWidget(frame.scroll);
}

void replaceVerseTabTop(QVBoxLayout *column, QWidget *&top, QWidget *next)
{
    // replaceWidget hands back the old layout item, which the caller must delete; the old widget
    // is separate and goes on the next line. Since it is destroyed at once, a handler running
    // inside the old top should come here through verseTabLater.
    delete column->replaceWidget(top, next);
    delete top;
    // The pointer is taken by reference, so the caller's own variable follows the swap and the
    // next replacement finds the right widget.
    top = next;
    top->show();
}

QWidget *verseTabLoadingRing(TickerProvider *ticker)
{
    auto *progress = new QWidget;
    auto *column = new QVBoxLayout(progress);
    column->setContentsMargins(0, 40, 0, 40);
    column->addWidget(new CircularProgress(28.0, 3.0, progress, ticker), 0, Qt::AlignHCenter);
    return progress;
}

SourcePill::SourcePill(Look look, std::function<void()> onTap, QWidget *parent)
    : PressableBase(parent)
    , m_look(std::move(look))
{
    setOnTap(std::move(onTap));
    // The layout then gives the pill exactly its hint, which the painting counts on as it places
    // everything from the left edge.
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setAccessibleName(m_look.text);
}

void SourcePill::setLook(Look look)
{
    m_look = std::move(look);
    // The text, icons and padding all feed the size hint, so a repaint alone would leave the old
    // width.
    updateGeometry();
    update();
}

QString SourcePill::shownText() const
{
    if (!m_look.maxTextWidth) {
        return m_look.text;
    }
    // The limit covers the text alone; icons and padding come on top of it.
    return QFontMetricsF(sourcePillFont(m_look)).elidedText(m_look.text, Qt::ElideRight, *m_look.maxTextWidth);
}

QSize SourcePill::sizeHint() const
{
    const QFontMetricsF metrics(sourcePillFont(m_look));
    const double iconPx = sourcePillIconPx(m_look);
    double width = m_look.padX * 2;
    const QString text = shownText();
    if (!m_look.icon.isEmpty()) {
        // An icon-only pill drops the gap: at 11 px with padX 8 it is 16 + 14 = 30 wide.
        width += iconPx + (text.isEmpty() ? 0 : kSourcePillIconGap);
    }
    width += metrics.horizontalAdvance(text);
    if (!m_look.trailingIcon.isEmpty()) {
        width += kSourcePillIconGap + iconPx - 2;
    }
    const double height = std::max(metrics.height(), iconPx) + m_look.padY * 2;
    // Rounded up, so that a fraction of a pixel does not cut the text.
    return QSize(int(std::ceil(width)), int(std::ceil(height)));
}

void SourcePill::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    // Without a set radius the ends are half circles: a pill 24 high has a 23 high box and a
    // radius of 11.5.
    const double radius = m_look.radius.value_or(box.height() / 2);
    if (m_look.shadow) {
        paintSoftShadow(painter, box, radius, toQColor(m_look.shadow->withOpacity(0.5)), QPointF(0, 1), 3);
    }
    QPainterPath path;
    path.addRoundedRect(box, radius, radius);
    painter.fillPath(path, toQColor(m_look.fill));
    if (m_look.border) {
        painter.setPen(QPen(toQColor(*m_look.border), m_look.borderWidth));
        // Moves the stroke inside the fill's edge: at border width 1 the path runs at 1.0 and the
        // stroke covers 0.5 to 1.5.
        const double inset = m_look.borderWidth / 2;
        painter.drawRoundedRect(box.adjusted(inset, inset, -inset, -inset), radius, radius);
    }
    const QColor foreground = toQColor(m_look.foreground);
    const double iconPx = sourcePillIconPx(m_look);
    double x = m_look.padX;
    if (!m_look.icon.isEmpty()) {
        MaterialIcons::paint(painter, QRectF(x, (height() - iconPx) / 2, iconPx, iconPx), m_look.icon, foreground, iconPx);
        x += iconPx + kSourcePillIconGap;
    }
    const QString text = shownText();
    painter.setFont(sourcePillFont(m_look));
    painter.setPen(foreground);
    const double textWidth = QFontMetricsF(painter.font()).horizontalAdvance(text);
    // The extra pixel keeps rounding from clipping the last glyph.
    painter.drawText(QRectF(x, 0, textWidth + 1, height()), Qt::AlignVCenter | Qt::AlignLeft, text);
    x += textWidth;
    if (!m_look.trailingIcon.isEmpty()) {
        QColor faded = foreground;
        // Scales the alpha the foreground already has: 0.8 at opacity 0.5 gives 0.4.
        faded.setAlphaF(faded.alphaF() * m_look.trailingOpacity);
        const double small = iconPx - 2;
        MaterialIcons::paint(
            painter, QRectF(x + kSourcePillIconGap, (height() - small) / 2, small, small), m_look.trailingIcon, faded, small);
    }
}

Color sourcesForegroundOn(Color fill)
{
    // A light fill gets near-black text and a dark one white; a luminance of exactly 0.4 still
    // gets white.
    return fill.relativeLuminance() > 0.4 ? Color::rgb(0x11100F) : Color::rgb(0xFFFFFF);
}

QString hymnFirstLineHtml(const std::optional<QString> &firstLine, const std::optional<QString> &author)
{
    // Text of nothing but spaces counts as missing, and with both parts missing the result is
    // empty.
    const bool hasLine = firstLine && !firstLine->trimmed().isEmpty();
    const bool hasAuthor = author && !author->trimmed().isEmpty();
    QString html;
    if (hasLine) {
        html += QStringLiteral("<span style=\"font-style:italic; color:%1\">“%2…”</span>")
                    .arg(toQColor(AppColors::textSecondary()).name(), firstLine->toHtmlEscaped());
    }
    if (hasLine && hasAuthor) {
        html += QStringLiteral("<span style=\"color:%1\">&nbsp;&nbsp;—&nbsp;&nbsp;</span>").arg(toQColor(AppColors::textMuted()).name());
    }
    if (hasAuthor) {
        html += QStringLiteral("<span style=\"color:%1\">%2</span>").arg(toQColor(AppColors::textMuted()).name(), author->toHtmlEscaped());
    }
    return html;
}

void pushFromVerseSheet(QWidget *from, AppRouter *router, const QString &location)
{
    // The router is found before anything closes, while `from` is still in place, and held weakly
    // because closing may take it away.
    QPointer<AppRouter> target(router ? router : routerOf(from));
    if (auto *popup = qobject_cast<PopupRoute *>(Route::of(from))) {
        // A popup that is no longer the current route is left as it is, and the push still goes
        // ahead.
        if (popup->isCurrent()) {
            closePopup(from);
        }
    } else if (PersistentSheetController *sheet = PersistentSheetController::enclosing(from)) {
        sheet->close();
    }
    if (target) {
        target->push(location);
    }
}

void pushOverVerseSheet(QWidget *from, AppRouter *router, const QString &location)
{
    if (AppRouter *target = router ? router : routerOf(from)) {
        target->push(location);
    }
}

void verseTabLater(QObject *context, std::function<void()> action)
{
    // Queued, so the action runs after the present handler has returned and may then delete the
    // widget that was tapped. If `context` is destroyed first, Qt drops the call.
    QMetaObject::invokeMethod(
        context, [action = std::move(action)] { action(); }, Qt::QueuedConnection);
}
