/*
 * Shows the translation picker as a popup attached to an anchor widget and gives back the choice
 * as a string. showTranslationDropdown pushes a route that holds the panel; the route's placement
 * calls place, which sets position, width, caret and height limit, and fitHeight then sizes the
 * panel to its rows. The rows are built when the panel is made and again after a parallel toggle.
 * A pick goes through finish, which closes the popup and so ends the wait. With a parallel config
 * the picks are encoded by TranslationChoice; without one a picked row answers with its plain id.
 */
#include "features/bible/presentation/widgets/translation/translation_dropdown.h"

#include "constants/bible_translations.h"
#include "features/bible/application/translation/translation_choice.h"
#include "features/bible/domain/reader_chrome/translation_dropdown_geometry.h"
#include "features/bible/presentation/widgets/translation/translation_picker_list.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/navigator.h"
#include "shared/widgets/palette_colors.h"
#include "shared/widgets/plain_scroll_area.h"
#include "shared/widgets/popup_result.h"
#include "shared/widgets/scroll_more_hint.h"
#include "theme/color_conversion.h"
#include "theme/material_icons.h"
#include "utils/log.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr int kDropdownTransitionMs = 140;

// An id with no known translation is shown in capitals, so "abc" reads "ABC" and the chip is never
// left blank for it.
QString pairAbbreviation(const QString &id)
{
    const BibleTranslation *translation = translationById(id);
    return translation ? translation->abbreviation : id.toUpper();
}

QColor withOpacity(QColor colour, double alpha)
{
    colour.setAlphaF(alpha);
    return colour;
}

// The parallel switch with its row: a tap anywhere on the row flips it.
class ParallelRow : public QAbstractButton
{
public:
    ParallelRow(bool on, QWidget *parent)
        : QAbstractButton(parent)
    {
        setCheckable(true);
        // Runs before rebuild connects to toggled, so the starting state does not call onToggle.
        setChecked(on);
        setFocusPolicy(Qt::StrongFocus);
        setCursor(Qt::PointingHandCursor);
        setAccessibleName(QStringLiteral("Parallel reading"));
        // Room for the three text lines that paintEvent places by hand: 20 high from 8, then 15
        // each from 28 and 43. They end at 58, above the rule at 61.
        setFixedHeight(62);
    }
    QSize sizeHint() const override { return {260, 62}; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const bool on = isChecked();
        const QColor primary = toQColor(AppColors::primary());
        const QColor background = toQColor(AppColors::background());
        painter.fillRect(rect(), withOpacity(background, 0.6));
        if (hasFocus()) {
            painter.fillRect(rect(), withOpacity(primary, 0.10));
        }
        painter.fillRect(QRectF(0, height() - 1, width(), 1), toQColor(AppColors::border()));
        const QRectF square(14, (height() - 30) / 2.0, 30, 30);
        QPainterPath path;
        path.addRoundedRect(square, 9, 9);
        painter.fillPath(path, on ? primary : toQColor(AppColors::surface()));
        if (!on) {
            painter.setPen(QPen(toQColor(AppColors::border()), 1));
            painter.drawPath(path);
        }
        // The inset of 6.5 on each side leaves 30 - 13 = 17, the icon's size.
        MaterialIcons::paint(painter, square.adjusted(6.5, 6.5, -6.5, -6.5), QStringLiteral("view_agenda"),
            on ? background : toQColor(AppColors::textMuted()), 17);
        QFont title = fontPx(15);
        title.setWeight(QFont::Bold);
        painter.setFont(title);
        painter.setPen(toQColor(AppColors::text()));
        const double textLeft = square.right() + 12;
        // Keeps the text clear of the switch: margin 14, switch 40, gap 8. In a row 260 wide the
        // text runs from 14 + 30 + 12 = 56 to 198.
        const double textRight = width() - 14 - 40 - 8;
        painter.drawText(QRectF(textLeft, 8, textRight - textLeft, 20), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Parallel"));
        painter.setFont(fontPx(12));
        painter.setPen(toQColor(AppColors::textMuted()));
        const QString first = on ? QStringLiteral("Tap a text to read it") : QStringLiteral("A second text");
        painter.drawText(QRectF(textLeft, 28, textRight - textLeft, 15), Qt::AlignLeft | Qt::AlignVCenter, first);
        painter.drawText(
            QRectF(textLeft, 43, textRight - textLeft, 15), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("beneath each verse"));
        // The switch.
        const QRectF track(width() - 14 - 40, (height() - 22) / 2.0, 40, 22);
        QPainterPath trackPath;
        trackPath.addRoundedRect(track, 11, 11);
        painter.fillPath(trackPath, on ? primary : withOpacity(toQColor(AppColors::textMuted()), 0.35));
        // The knob is 18 wide and keeps 2 pixels from the track's end: it starts 2 from the left
        // when off, and 40 - 20 = 20 when on.
        const double knobX = on ? track.right() - 20 : track.left() + 2;
        painter.setBrush(Qt::white);
        painter.setPen(Qt::NoPen);
        painter.drawEllipse(QRectF(knobX, track.top() + 2, 18, 18));
    }
};

// A recent pair as a rounded chip. Its colours follow m_current, fixed at construction, and not
// isChecked(), so the check state that a click flips does not recolour it while the popup closes.
class PairChip : public QAbstractButton
{
public:
    PairChip(const TranslationPair &pair, bool current, QWidget *parent)
        : QAbstractButton(parent)
        , m_current(current)
    {
        setText(pairAbbreviation(pair.primary) + QStringLiteral(" + ") + pairAbbreviation(pair.second));
        setAccessibleName(QStringLiteral("Read ") + text());
        setCheckable(true);
        setChecked(current);
        setFocusPolicy(Qt::StrongFocus);
        setCursor(Qt::PointingHandCursor);
        setFont(fontPx(12.5, [] {
            QFont font;
            font.setWeight(QFont::DemiBold);
            return font;
        }()));
    }
    // The text is centred, so the extra 24 leave about 12 on either side. The height of 28 is
    // twice the corner radius of 14, which makes the ends half circles.
    QSize sizeHint() const override { return {int(QFontMetricsF(font()).horizontalAdvance(text())) + 24, 28}; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        QPainterPath path;
        path.addRoundedRect(box, 14, 14);
        const QColor primary = toQColor(AppColors::primary());
        painter.fillPath(path, m_current ? primary : toQColor(AppColors::surface()));
        painter.setPen(QPen(hasFocus() ? primary : toQColor(AppColors::border()), hasFocus() ? 2 : 1));
        // The current chip stands out by its fill and gets an outline only with the focus.
        if (!m_current || hasFocus()) {
            painter.drawPath(path);
        }
        painter.setFont(font());
        painter.setPen(m_current ? toQColor(AppColors::background()) : toQColor(AppColors::text()));
        painter.drawText(rect(), Qt::AlignCenter, text());
    }

private:
    bool m_current;
};

} // namespace

// m_parallelOn is read from the member m_parallel, because the parameter has been moved from by
// then. The body and its column must exist before rebuild, which puts the rows into them.
TranslationDropdownPanel::TranslationDropdownPanel(
    const QString &currentId, std::optional<TranslationParallelConfig> parallel, bool wholeCanonOnly, QWidget *parent)
    : QWidget(parent)
    , m_currentId(currentId)
    , m_parallel(std::move(parallel))
    , m_wholeCanonOnly(wholeCanonOnly)
    , m_parallelOn(m_parallel && m_parallel->enabled)
{
    setAccessibleName(QStringLiteral("Translations"));
    m_body = new QWidget(this);
    m_bodyColumn = new QVBoxLayout(m_body);
    m_bodyColumn->setContentsMargins(0, 0, 0, 0);
    m_bodyColumn->setSpacing(0);
    rebuild();
}

// The visible body is smaller than the widget, which also holds the shadow at the sides and below
// and the caret on top. The body starts 1 pixel inside the caret's height, so no gap shows between
// them. fitHeight adds up the same parts, so the two must change together.
QRectF TranslationDropdownPanel::bodyBox() const
{
    return QRectF(kShadowSide, TranslationDropdownGeometry::kCaretHeight - 1, width() - 2 * kShadowSide,
        height() - (TranslationDropdownGeometry::kCaretHeight - 1) - kShadowBottom);
}

// No answer becomes an invalid QVariant, which keeps it apart from an empty string.
void TranslationDropdownPanel::finish(const std::optional<QString> &answer)
{
    closePopup(this, answer ? QVariant(*answer) : QVariant());
}

void TranslationDropdownPanel::rebuild()
{
    // Must be read before the old rows are hidden, since hiding them takes their focus away. On
    // the first build there are no old rows, so the focus goes to the list instead.
    QWidget *focused = QApplication::focusWidget();
    const bool refocusSwitch = focused && m_rows && m_rows->isAncestorOf(focused);
    if (m_rows) {
        // Deleted later because events for the old rows may still be pending, and hidden now so
        // that old and new rows do not share the body until then.
        m_rows->deleteLater();
        m_rows->hide();
    }
    m_rows = new QWidget(m_body);
    auto *column = new QVBoxLayout(m_rows);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    if (m_parallel) {
        auto *row = new ParallelRow(m_parallelOn, m_rows);
        connect(row, &QAbstractButton::toggled, this, [this](bool on) {
            // m_parallel->enabled keeps its starting value; from here on m_parallelOn is the live
            // state that rebuild reads.
            m_parallelOn = on;
            if (m_parallel->onToggle) {
                m_parallel->onToggle(on);
            }
            // Queued, so that the row finishes handling its own click before rebuild hides it and
            // marks it for deletion. With `this` as context, the call is dropped if the panel goes
            // first.
            QMetaObject::invokeMethod(
                this, [this] { rebuild(); }, Qt::QueuedConnection);
        });
        column->addWidget(row);
        if (refocusSwitch) {
            row->setFocus(Qt::OtherFocusReason);
        }
        // A caption without chips would say nothing, so the section needs both the switch on and
        // at least one pair.
        if (m_parallelOn && !m_parallel->recentPairs.isEmpty()) {
            auto *pairs = new QWidget(m_rows);
            auto *pairsColumn = new QVBoxLayout(pairs);
            pairsColumn->setContentsMargins(14, 10, 14, 10);
            pairsColumn->setSpacing(6);
            auto *caption = new QLabel(QStringLiteral("RECENT PAIRS"), pairs);
            QFont font = fontPx(10.5);
            font.setWeight(QFont::Bold);
            font.setLetterSpacing(QFont::AbsoluteSpacing, 0.8);
            caption->setFont(font);
            setTextColor(caption, AppColors::textMuted());
            pairsColumn->addWidget(caption);
            auto *chips = new QHBoxLayout;
            chips->setSpacing(6);
            const TranslationPair current{m_currentId, m_parallel->secondId};
            for (const TranslationPair &pair : m_parallel->recentPairs) {
                auto *chip = new PairChip(pair, pair == current, pairs);
                // The pair is captured by value, so the handler does not depend on the loop's
                // reference.
                connect(
                    chip, &QAbstractButton::clicked, this, [this, pair] { finish(TranslationChoice::pair(pair.primary, pair.second)); });
                chips->addWidget(chip);
            }
            chips->addStretch(1);
            pairsColumn->addLayout(chips);
            pairs->setAutoFillBackground(false);
            column->addWidget(pairs);
            auto *rule = new QWidget(m_rows);
            rule->setFixedHeight(1);
            fillBackground(rule, AppColors::border());
            column->addWidget(rule);
        }
    }

    TranslationPickerList::Options options;
    options.currentId = m_currentId;
    const bool parallelOn = m_parallel && m_parallelOn;
    // Capturing the switch's state by value is enough, because a toggle builds a new list with new
    // options.
    options.onSelect = [this, parallelOn](const QString &id) {
        // With a parallel config the answer also depends on the current id and the switch, so it
        // is encoded; without one the caller gets the id as it is.
        if (m_parallel) {
            finish(TranslationChoice::forSelection(id, m_currentId, parallelOn));
        } else {
            finish(id);
        }
    };
    // Choosing a second text is offered only while the switch is on.
    if (parallelOn) {
        options.secondId = m_parallel->secondId;
        options.onSelectSecond = [this](const QString &id) { finish(TranslationChoice::second(id)); };
    }
    options.onCopyrights = [this] { finish(TranslationChoice::kCopyrights); };
    options.wholeCanonOnly = m_wholeCanonOnly;

    m_scroll = plainScrollArea(m_rows);
    // Made without a parent; setWidget below hands it to the scroll area, which then owns it.
    m_list = new TranslationPickerList(options);
    m_list->setAutoFillBackground(false);
    m_scroll->setWidget(m_list);
    m_hint = new ScrollMoreHint(m_scroll, kTranslationListHintHeight, m_rows);
    // The popup floats over the reader: its fade goes into its own surface, never clear.
    m_hint->setFadeColour(toQColor(AppColors::surface()));
    // Only this item stretches. When the height is capped, the list gives way and scrolls, while
    // the switch and the pairs above keep their size.
    column->addWidget(m_hint, 1);
    // Keep the focused row in view as the keyboard moves through the list.
    connect(qApp, &QApplication::focusChanged, m_scroll, [scroll = m_scroll, list = m_list](QWidget *, QWidget *now) {
        if (now && list->isAncestorOf(now)) {
            scroll->ensureWidgetVisible(now, 0, 8);
        }
    });

    m_bodyColumn->addWidget(m_rows);
    m_rows->show();
    // After a toggle the focus is already on the new switch, so keyboard users can flip it again;
    // otherwise it goes to the current row, or to the first one, or nowhere in an empty list.
    if (!refocusSwitch) {
        QAbstractButton *current = m_list->rowFor(m_currentId);
        QAbstractButton *first = current ? current : (m_list->focusChain().isEmpty() ? nullptr : m_list->focusChain().first());
        if (first) {
            // Queued, because the panel is still being built here and is not yet on screen. With
            // the row itself as context, the call is dropped if the row is deleted first.
            QMetaObject::invokeMethod(
                first, [first] { first->setFocus(Qt::OtherFocusReason); }, Qt::QueuedConnection);
        }
    }
    fitHeight();
}

// Takes the anchor in the coordinates of `area`. The height limit has to be stored before
// fitHeight runs, since that caps the height by it; setGeometry only keeps the old height until
// then.
void TranslationDropdownPanel::place(const QSize &area, const QRectF &anchor)
{
    const TranslationDropdownGeometry geometry = translationDropdownGeometry(QSizeF(area), anchor);
    m_maxHeight = geometry.maxHeight;
    // Turns the caret from area into panel coordinates, with its top at 0. Say the side shadow is
    // 20, geometry.x is 100 and the caret's left is 150: the panel starts at 80, so the caret lies
    // at 70 inside it.
    m_caret = geometry.caret.translated(-(geometry.x - kShadowSide), -geometry.caret.top());
    setGeometry(int(geometry.x - kShadowSide), int(geometry.caret.top()), int(geometry.width + 2 * kShadowSide), height());
    fitHeight();
}

void TranslationDropdownPanel::fitHeight()
{
    if (!m_list) {
        return;
    }
    // Adds up the rows above the list. The scroll area and its hint are left out, because the
    // list's own height stands for them below.
    int rowsHeight = 0;
    for (QWidget *child : m_rows->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        if (child != m_scroll && child != m_hint) {
            rowsHeight += child->sizeHint().height();
        }
    }
    // The 2 make up for the 1 pixel that resizeEvent takes off at top and bottom. A row of 62 and
    // a list of 400 want 464; with a limit of 380 the body gets 380 and the list scrolls in the
    // remaining 316.
    const double wanted = rowsHeight + m_list->sizeHint().height() + 2;
    const double bodyHeight = std::min(wanted, m_maxHeight);
    resize(width(), int(TranslationDropdownGeometry::kCaretHeight - 1 + bodyHeight + kShadowBottom));
}

void TranslationDropdownPanel::resizeEvent(QResizeEvent *)
{
    // One pixel in on each side, so the rows do not cover the outline that paintEvent draws.
    m_body->setGeometry(bodyBox().adjusted(1, 1, -1, -1).toAlignedRect());
    QPainterPath clip;
    clip.addRoundedRect(QRectF(m_body->rect()), kRadius - 1, kRadius - 1);
    // The rows paint square corners, so the mask cuts them to the rounded body. Its radius is 1
    // less because the body lies 1 pixel further in.
    m_body->setMask(QRegion(clip.toFillPolygon().toPolygon()));
}

void TranslationDropdownPanel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF body = bodyBox();
    // A soft shadow, black at 30 % shifted 8 down, spread over about 20 pixels.
    for (int step = 10; step >= 1; --step) {
        // Ten faint shapes lie over one another, from 10 pixels out on each side down to 1, so the
        // dark builds up towards the body. Step 5 has an alpha of 4 out of 255, step 1 one of 6.
        const double spread = step * 2.0;
        QPainterPath shade;
        shade.addRoundedRect(
            body.translated(0, 8).adjusted(-spread / 2, -spread / 2, spread / 2, spread / 2), kRadius + spread / 2, kRadius + spread / 2);
        painter.fillPath(shade, QColor(0, 0, 0, int(255 * 0.30 / 10 * (1.0 - step / 11.0))));
    }
    QPainterPath path;
    path.addRoundedRect(body.adjusted(0.5, 0.5, -0.5, -0.5), kRadius, kRadius);
    painter.fillPath(path, toQColor(AppColors::surface()));
    painter.setPen(QPen(toQColor(AppColors::border()), 1));
    painter.drawPath(path);
    // The caret, apex up, outlined along its two upper sides only.
    const QPointF left(m_caret.left(), m_caret.bottom());
    const QPointF apex(m_caret.center().x(), m_caret.top());
    const QPointF right(m_caret.right(), m_caret.bottom());
    QPainterPath caret;
    caret.moveTo(left);
    caret.lineTo(apex);
    caret.lineTo(right);
    // Runs 1.5 pixels on into the body, so that the fill hides the body's outline under the caret
    // and the two look like one shape. That is why the caret is painted after the body.
    caret.lineTo(right.x(), right.y() + 1.5);
    caret.lineTo(left.x(), left.y() + 1.5);
    caret.closeSubpath();
    painter.setPen(Qt::NoPen);
    painter.fillPath(caret, toQColor(AppColors::surface()));
    painter.setPen(QPen(toQColor(AppColors::border()), 1));
    painter.drawLine(left, apex);
    painter.drawLine(apex, right);
}

Task<std::optional<QString>> showTranslationDropdown(
    QWidget *anchor, QString currentId, std::optional<TranslationParallelConfig> parallel, bool wholeCanonOnly)
{
    Navigator *navigator = anchor ? popupNavigator(anchor) : nullptr;
    // Without a visible anchor of some size there is nothing to attach to, so the answer is the
    // same as for no choice.
    if (!anchor || !navigator || !anchor->isVisible() || anchor->width() <= 0 || anchor->height() <= 0) {
        co_return std::nullopt;
    }
    // The placement can run after the anchor has been deleted, so it holds a guarded pointer.
    QPointer<QWidget> anchorRef(anchor);
    PopupRoute::Options options;
    options.barrierColor = QColor(0, 0, 0, int(std::lround(255 * 0.18)));
    options.barrierLabel = QStringLiteral("Select translation");
    options.barrierDismissible = true;
    options.transitionDuration = std::chrono::milliseconds(kDropdownTransitionMs);
    auto *route = new PopupRoute(
        [currentId, parallel, wholeCanonOnly](PopupRoute &) { return new TranslationDropdownPanel(currentId, parallel, wholeCanonOnly); },
        withMotion(options));
    route->setPlacement([anchorRef](PopupRoute &, QWidget *content, const QSize &area) {
        auto *panel = static_cast<TranslationDropdownPanel *>(content);
        // With the anchor gone the panel stays where it was placed last.
        if (!anchorRef || !content->parentWidget()) {
            return;
        }
        // Anchor and popup area have different parents, so both are mapped to the window and
        // subtracted. An anchor at (300, 60) and an area starting at (0, 20) give (300, 40). This
        // holds only while both are in the same window.
        const QPoint topLeft = anchorRef->mapTo(anchorRef->window(), QPoint(0, 0));
        const QPoint areaTopLeft = content->parentWidget()->mapTo(content->parentWidget()->window(), QPoint(0, 0));
        panel->place(area, QRectF(QPointF(topLeft - areaTopLeft), QSizeF(anchorRef->size())));
    });
    navigator->push(route);
    co_return co_await awaitPopup<QString>(route);
}
