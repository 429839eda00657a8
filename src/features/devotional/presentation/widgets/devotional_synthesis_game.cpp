/*
 * Runs a matching game: the player gives each sense its colour by tapping a swatch and a row, or
 * by dragging a swatch onto a row. The rules sit in m_state, while the widgets turn pointer events
 * into calls on it and show its answers. Swatches report press, move and release to the game,
 * which decides between tap and drag. Row taps and drops both end in handle(), which calls
 * refresh() to copy the state into the widgets before it reacts to the outcome. A layer on top
 * paints the carried circle.
 */
#include "features/devotional/presentation/widgets/devotional_synthesis_game.h"

#include "features/study/application/highlight_ranges.h"
#include "shared/platform/motion_policy.h"
#include "shared/state/app_colors.h"
#include "shared/state/interpretive_sense_color.h"
#include "shared/widgets/feature_views/study_views.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/plain_text_label.h"
#include "shared/widgets/snack_host.h"
#include "shared/widgets/view_factory.h"
#include "theme/color_conversion.h"
#include "theme/material_icons.h"
#include "utils/animation_controller.h"
#include "utils/async.h"
#include "utils/errors.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QVBoxLayout>

#include <cmath>

namespace {

constexpr int kSynthesisRowHeight = 52;
constexpr int kSynthesisDot = 22;
constexpr std::chrono::milliseconds kSynthesisChange{150};

// Swatches, the selection and a running drag are matched to each other by this packed value and
// not by an index.
bool sameSynthesisColor(Color a, Color b)
{
    return a.toArgb() == b.toArgb();
}

} // namespace

QWidget *devotionalSynthesisHighlightCard(
    const QString &passageRef, const QString &passageText, const QList<ReferenceHighlight> &highlights)
{
    const ReferenceResultKitView::Kit kit = ViewFactory<ReferenceResultKitView>::make();
    // A kit may come without a card builder. The null result then makes the constructor leave the
    // card out of the column.
    if (!kit.highlightCard) {
        return nullptr;
    }
    return kit.highlightCard(
        passageRef, passageText, highlights, [](const QString &key) { return interpretiveSenseColor(key); }, RwOverlap::carve, nullptr);
}

// Size is the outer diameter without the glow. A pen is centred on its outline, so half its width
// is taken off the radius: for size 40 the 3 px white ring is drawn at 18.5 and covers 17 to 20.
// The painter's pen and brush are restored at the end.
void _circle(QPainter &painter, QPointF centre, Color color, double size, bool emphasize)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const double r = size / 2;
    if (emphasize) {
        // A soft glow of the colour: rings fading outwards over the blur's reach.
        for (int i = 10; i > 0; i -= 2) {
            // The alpha grows inwards: ring 10 gets 0 and ring 2 gets 0.5 * 0.8 * 0.35 = 0.14.
            // Larger rings are painted first and smaller ones over them, so the tint adds up
            // towards the circle.
            QColor glow = toQColor(color);
            glow.setAlphaF(0.5 * (1 - i / 10.0) * 0.35);
            painter.setPen(Qt::NoPen);
            painter.setBrush(glow);
            painter.drawEllipse(centre, r + i, r + i);
        }
    }
    painter.setBrush(toQColor(color));
    if (emphasize) {
        painter.setPen(QPen(Qt::white, 3));
        painter.drawEllipse(centre, r - 1.5, r - 1.5);
    } else {
        painter.setPen(QPen(toQColor(AppColors::border()), 1));
        painter.drawEllipse(centre, r - 0.5, r - 0.5);
    }
    painter.restore();
}

// The circle the pointer carries while a colour is dragged, drawn above every part of the
// game without taking its events.
class DevotionalSynthesisGame::CarryLayer : public QWidget
{
public:
    explicit CarryLayer(DevotionalSynthesisGame *game)
        : QWidget(game)
        , m_game(game)
    {
        // The layer covers the whole game, so without this it would catch the presses meant for
        // swatches and rows.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        if (!m_game->m_drag) {
            return;
        }
        // The circle and its glow, drawn once per colour and pixel ratio: a drag repaints
        // it on every move.
        const qreal ratio = devicePixelRatioF();
        const Color color = m_game->m_drag->color;
        // The glow reaches 10 px past the circle, and 2 px are spare. carriedRect() uses the same
        // reach, and it has to, since it bounds the area that is repainted.
        const double reach = kCarriedSize / 2.0 + 12;
        if (m_circle.isNull() || !(m_circleColor == color) || m_circle.devicePixelRatio() != ratio) {
            // The side is in device pixels while the drawing below stays in logical ones: a reach
            // of 40 at ratio 1.5 needs 2 * 40 * 1.5 = 120. Rounding up keeps a partly covered last
            // pixel.
            const int side = int(std::ceil(2 * reach * ratio));
            m_circle = QPixmap(side, side);
            m_circle.setDevicePixelRatio(ratio);
            m_circle.fill(Qt::transparent);
            m_circleColor = color;
            QPainter drawing(&m_circle);
            _circle(drawing, QPointF(reach, reach), color, kCarriedSize, true);
        }
        QPainter painter(this);
        painter.drawPixmap(m_game->carriedCentre() - QPointF(reach, reach), m_circle);
    }

private:
    DevotionalSynthesisGame *m_game;
    QPixmap m_circle;
    Color m_circleColor;
};

// One colour of the palette. It holds only its look and leaves the meaning of a gesture to the
// game. A used swatch starts no gesture; its moves and releases are still passed on, and the game
// ignores them because no press was noted.
class DevotionalSynthesisGame::_PaletteSwatch : public QWidget
{
public:
    _PaletteSwatch(DevotionalSynthesisGame *game, Color color, TickerProvider &ticker)
        : QWidget(game)
        , m_game(game)
        , m_color(color)
        , m_fade(new AnimationController(ticker, kSynthesisChange, AnimationController::Options{{}, 0, 1, 1.0}, this))
    {
        setObjectName(QStringLiteral("SynthesisSwatch"));
        // The extra 16 px leave 8 on each side for the glow, whose outermost visible ring ends 8
        // px past the circle. carriedCentre() computes the swatch's middle from the same size.
        setFixedSize(kSwatchSize + 16, kSwatchSize + 16);
        setCursor(Qt::OpenHandCursor);
        connect(m_fade, &AnimationController::valueChanged, this, qOverload<>(&QWidget::update));
    }

    Color color() const { return m_color; }
    bool isUsed() const { return m_used; }
    bool isSelected() const { return m_selected; }
    double opacity() const { return m_fade->value(); }
    bool carried() const { return m_carried; }

    void setLook(bool used, bool selected, bool carried)
    {
        // Taken before m_used is overwritten, because the test further down still needs to know
        // whether it changed.
        const bool usedChanged = used != m_used;
        if (usedChanged) {
            m_used = used;
            MotionPolicy::animate(*m_fade, used ? 0.22 : 1.0, kSynthesisChange);
            setCursor(used ? Qt::ArrowCursor : Qt::OpenHandCursor);
        }
        // Repainted only when its look changed: a drag's start refreshes every swatch.
        if (!usedChanged && selected == m_selected && carried == m_carried) {
            return;
        }
        m_selected = selected;
        m_carried = carried;
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        // While its colour is being dragged the swatch is drawn at a flat 0.3, which replaces the
        // fade's value and is not multiplied with it.
        painter.setOpacity(m_carried ? 0.3 : opacity());
        _circle(painter, QRectF(rect()).center(), m_color, kSwatchSize, m_selected && !m_used);
    }
    void mousePressEvent(QMouseEvent *event) override
    {
        if (event->button() == Qt::LeftButton && !m_used) {
            m_game->swatchPressed(this, event->globalPosition().toPoint(), event->position());
        }
        // Accepted even when no gesture starts, so the press does not travel on to the parent
        // widget.
        event->accept();
    }
    void mouseMoveEvent(QMouseEvent *event) override
    {
        // The swatch that took the press keeps receiving moves and the release after the pointer
        // has left it, which is why positions are passed on in global coordinates.
        m_game->swatchMoved(event->globalPosition().toPoint());
        event->accept();
    }
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        if (event->button() == Qt::LeftButton) {
            m_game->swatchReleased(this, event->globalPosition().toPoint());
        }
        event->accept();
    }

private:
    DevotionalSynthesisGame *m_game;
    Color m_color;
    AnimationController *m_fade;
    bool m_used = false;
    bool m_selected = false;
    bool m_carried = false;
};

// One sense with its weight. The row looks different when open, hovered, assigned or locked, and a
// locked one takes no drop and ignores hovering in its painting.
class DevotionalSynthesisGame::_LabelRow : public QWidget
{
public:
    _LabelRow(DevotionalSynthesisGame *game, DevotionalSenseItem sense)
        : QWidget(game)
        , m_game(game)
        , m_sense(std::move(sense))
    {
        setObjectName(QStringLiteral("SynthesisRow"));
        setFixedHeight(kSynthesisRowHeight);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        setCursor(Qt::PointingHandCursor);
    }

    const DevotionalSenseItem &sense() const { return m_sense; }
    bool isLocked() const { return m_locked; }
    bool isHovered() const { return m_hovered; }
    std::optional<Color> assigned() const { return m_assigned; }
    // A row takes a dropped colour only while it is open.
    bool acceptsDrop() const { return !m_locked; }

    void setLook(bool locked, std::optional<Color> assigned)
    {
        // refresh() calls this for each row whatever has changed, so equal values must not cause a
        // repaint.
        if (locked == m_locked && assigned == m_assigned) {
            return;
        }
        m_locked = locked;
        m_assigned = assigned;
        setCursor(locked ? Qt::ArrowCursor : Qt::PointingHandCursor);
        update();
    }
    void setHovered(bool hovered)
    {
        if (hovered != m_hovered) {
            m_hovered = hovered;
            update();
        }
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // The sense's own colour is painted only in the locked branches. An open row shows just
        // the colour the player has assigned, so the answer is not given away.
        const Color own = DevotionalSynthesisGameState::senseColor(m_sense);
        QPainterPath box;
        box.addRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 14, 14);
        if (m_hovered && !m_locked) {
            painter.fillPath(box, toQColor(AppColors::primary().withOpacity(0.14)));
            painter.setPen(QPen(toQColor(AppColors::primary()), 1.8));
        } else if (m_locked) {
            painter.fillPath(box, toQColor(AppColors::surface()));
            painter.setPen(QPen(toQColor(own), 1.8));
        } else {
            painter.fillPath(box, toQColor(AppColors::surface()));
            painter.setPen(QPen(toQColor(AppColors::border()), 1));
        }
        painter.drawPath(box);

        const QPointF dot(16 + kSynthesisDot / 2.0, height() / 2.0);
        if (m_locked) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(toQColor(own));
            painter.drawEllipse(dot, kSynthesisDot / 2.0, kSynthesisDot / 2.0);
            MaterialIcons::paint(painter, QRectF(dot.x() - 8, dot.y() - 8, 16, 16), QStringLiteral("check"), Qt::white, 16);
        } else if (m_assigned) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(toQColor(*m_assigned));
            painter.drawEllipse(dot, kSynthesisDot / 2.0, kSynthesisDot / 2.0);
        } else {
            // Half of the 1.5 px pen comes off the radius, 11 - 0.75 = 10.25, so the empty ring is
            // as wide as the filled 22 px dots.
            painter.setBrush(Qt::NoBrush);
            painter.setPen(QPen(toQColor(AppColors::textMuted()), 1.5));
            painter.drawEllipse(dot, kSynthesisDot / 2.0 - 0.75, kSynthesisDot / 2.0 - 0.75);
        }

        const QString weight = QString::number(m_sense.weight) + QLatin1Char('%');
        const QFont weightFont = fontPx(14, QFont::Bold);
        const double weightWidth = QFontMetricsF(weightFont).horizontalAdvance(weight);
        const double labelLeft = 16 + kSynthesisDot + 12;
        const QFont labelFont = fontPx(15, QFont::DemiBold);
        painter.setFont(labelFont);
        painter.setPen(toQColor(AppColors::text()));
        // The 28 stands for the 16 px right margin and a 12 px gap before the weight. In a 300 px
        // row with a 30 px weight the label gets 300 - 50 - 30 - 28 = 192 and ends at 242, and the
        // weight starts at 254. A longer label is elided.
        const double labelWidth = width() - labelLeft - weightWidth - 28;
        painter.drawText(QRectF(labelLeft, 0, labelWidth, height()), Qt::AlignVCenter | Qt::AlignLeft,
            QFontMetrics(labelFont).elidedText(m_sense.label, Qt::ElideRight, int(labelWidth)));
        painter.setFont(weightFont);
        painter.setPen(toQColor(AppColors::textMuted()));
        painter.drawText(QRectF(width() - 16 - weightWidth, 0, weightWidth + 1, height()), Qt::AlignVCenter | Qt::AlignRight, weight);
    }
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        // The release counts only inside the row, so sliding off before letting go cancels the
        // tap.
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
            m_game->rowTapped(m_sense.key);
        }
        event->accept();
    }
    // By default a widget ignores a press, which would then go to the parent together with the
    // release that rowTapped() depends on.
    void mousePressEvent(QMouseEvent *event) override { event->accept(); }

private:
    DevotionalSynthesisGame *m_game;
    DevotionalSenseItem m_sense;
    bool m_locked = false;
    bool m_hovered = false;
    std::optional<Color> m_assigned;
};

// The factory goes to DevotionalChime itself and not to this game's m_chime.
void DevotionalSynthesisGame::installPlayer(PlayerFactory factory)
{
    DevotionalChime::installPlayer(std::move(factory));
}

DevotionalSynthesisGame::DevotionalSynthesisGame(QList<DevotionalSenseItem> senses, QString passageRef, QString passageText,
    QList<ReferenceHighlight> highlights, std::function<void()> onSolved, bool showHint, QWidget *parent, TickerProvider *ticker)
    : QWidget(parent)
    , m_state(std::move(senses), passageRef)
    , m_onSolved(std::move(onSolved))
    , m_showHint(showHint)
    , m_ticker(ticker)
    , m_hint(plainTextLabel(DevotionalSynthesisGameState::kHint, fontPx(13), AppColors::textMuted(), this, true))
    , m_carry(nullptr)
{
    setObjectName(QStringLiteral("DevotionalSynthesisGame"));
    TickerProvider &frames = ticker ? *ticker : TickerProvider::system();
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 4, 0, 12);
    column->setSpacing(12);
    column->addWidget(plainTextLabel(kIntro, fontPx(14), AppColors::textMuted(), this, true));
    // The card is optional and is built without a parent here; adding it to the column makes it a
    // child of the game.
    if (QWidget *card = devotionalSynthesisHighlightCard(passageRef, passageText, highlights)) {
        column->addWidget(card);
    }
    QLabel *caption = plainTextLabel(kPaletteCaption, fontPx(11, QFont::Bold), AppColors::textMuted(), this);
    QFont spaced = caption->font();
    spaced.setLetterSpacing(QFont::AbsoluteSpacing, 1.2);
    caption->setFont(spaced);
    column->addWidget(caption);
    auto *palette = new QWidget(this);
    // Two or three swatches: one row holds them at any width.
    auto *flow = new QHBoxLayout(palette);
    flow->setContentsMargins(0, 0, 0, 0);
    flow->setSpacing(6);
    for (const Color &color : m_state.palette()) {
        auto *swatch = new _PaletteSwatch(this, color, frames);
        flow->addWidget(swatch);
        m_swatches.append(swatch);
    }
    flow->addStretch(1);
    column->addWidget(palette);
    // Rows are built from m_state, because the senses parameter was moved into it in the
    // initialiser list.
    for (const DevotionalSenseItem &sense : m_state.senses()) {
        auto *row = new _LabelRow(this, sense);
        column->addWidget(row);
        m_rows.append(row);
    }
    column->addWidget(m_hint);
    column->addStretch(1);
    // Created after its siblings, so it is stacked above them. The refresh that follows gives
    // swatches, rows and hint their first look from the state.
    m_carry = new CarryLayer(this);
    refresh();
}

DevotionalSynthesisGame::~DevotionalSynthesisGame() = default;

void DevotionalSynthesisGame::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The layer is not in the layout, so its size has to be kept by hand. Since it starts at the
    // game's origin, a point in the game is the same point in the layer.
    m_carry->setGeometry(rect());
}

QList<QWidget *> DevotionalSynthesisGame::swatches() const
{
    return QList<QWidget *>(m_swatches.begin(), m_swatches.end());
}

QList<QWidget *> DevotionalSynthesisGame::rows() const
{
    return QList<QWidget *>(m_rows.begin(), m_rows.end());
}

QWidget *DevotionalSynthesisGame::rowFor(const QString &senseKey) const
{
    for (_LabelRow *row : m_rows) {
        if (row->sense().key == senseKey) {
            return row;
        }
    }
    return nullptr;
}

QWidget *DevotionalSynthesisGame::swatchFor(Color color) const
{
    for (_PaletteSwatch *swatch : m_swatches) {
        if (sameSynthesisColor(swatch->color(), color)) {
            return swatch;
        }
    }
    return nullptr;
}

QPointF DevotionalSynthesisGame::carriedCentre() const
{
    if (!m_drag) {
        return {};
    }
    // The grip keeps its place under the pointer, scaled from the swatch to the carried size.
    const QPointF pointer = mapFromGlobal(m_drag->pointer);
    // The grip is measured from the swatch's middle. A press exactly there puts the circle's
    // centre on the pointer; a press 5 px to its right, with a carried size twice the swatch's,
    // puts the centre 10 px left of the pointer.
    const QPointF fromCentre
        = (m_drag->grip - QPointF((kSwatchSize + 16) / 2.0, (kSwatchSize + 16) / 2.0)) * (double(kCarriedSize) / kSwatchSize);
    return pointer - fromCentre;
}

QRect DevotionalSynthesisGame::carriedRect() const
{
    if (!m_drag) {
        return {};
    }
    // The circle, its white border and its glow.
    const double reach = kCarriedSize / 2.0 + 12;
    const QPointF centre = carriedCentre();
    // Rounded outwards to whole pixels, so a fractional position leaves no edge of the circle
    // unpainted or left behind.
    return QRectF(centre.x() - reach, centre.y() - reach, 2 * reach, 2 * reach).toAlignedRect();
}

// Only notes where the gesture began. m_drag stays empty until the pointer has gone far enough,
// and if it is still empty at release the gesture was a tap.
void DevotionalSynthesisGame::swatchPressed(_PaletteSwatch *swatch, QPoint globalPos, QPointF local)
{
    m_pressed = true;
    m_pressAt = globalPos;
    m_drag.reset();
    m_dragGrip = local;
    m_pressedColor = swatch->color();
}

void DevotionalSynthesisGame::swatchMoved(QPoint globalPos)
{
    if (!m_pressed) {
        return;
    }
    // The distance is the horizontal plus the vertical way. With a drag distance of 10, a move of
    // 4 across and 5 down makes 9 and may still be a tap. Once a drag runs the test is skipped, so
    // coming back to the start does not end it.
    if (!m_drag && (globalPos - m_pressAt).manhattanLength() < QApplication::startDragDistance()) {
        return;
    }
    const bool startedNow = !m_drag;
    if (!m_drag) {
        m_drag = Drag{m_pressedColor, m_dragGrip, globalPos};
        // The layer already covers the game (resizeEvent); raising it again, or giving it
        // its place only now, would repaint the whole game under it on the drag's first
        // frame.
        if (children().constLast() != m_carry) {
            m_carry->raise();
        }
    }
    // Only what the circle leaves and reaches is painted again.
    const QRect before = carriedRect();
    m_drag->pointer = globalPos;
    m_carry->update(before.united(carriedRect()));
    _LabelRow *over = rowAt(globalPos);
    // A locked row counts as no row, so it never lights up as a target.
    if (over && !over->acceptsDrop()) {
        over = nullptr;
    }
    if (m_hovered != over) {
        if (m_hovered) {
            m_hovered->setHovered(false);
        }
        m_hovered = over;
        if (over) {
            over->setHovered(true);
        }
    }
    // Which swatch is carried changes at the start of a drag and not during it, so later moves
    // skip the refresh.
    if (startedNow) {
        refresh();
    }
}

void DevotionalSynthesisGame::swatchReleased(_PaletteSwatch *swatch, QPoint globalPos)
{
    if (!m_pressed) {
        return;
    }
    m_pressed = false;
    if (m_hovered) {
        m_hovered->setHovered(false);
        m_hovered = nullptr;
    }
    // No drag began, so this is a tap. It changes just the state's selection, and there is no
    // outcome to handle.
    if (!m_drag) {
        m_state._tapSwatch(swatch->color());
        refresh();
        return;
    }
    const Color color = m_drag->color;
    // The colour and the circle's area are both taken before the reset: without a drag
    // carriedRect() is empty, and the circle would stay on screen.
    m_carry->update(carriedRect());
    m_drag.reset();
    // The target is looked up again at the release point, since the hovered row was cleared above.
    // Both branches end in a refresh, which gives the swatch its normal look back; dropOn() gets
    // there through handle().
    _LabelRow *target = rowAt(globalPos);
    if (target && target->acceptsDrop()) {
        dropOn(target->sense().key, color);
    } else {
        refresh();
    }
}

void DevotionalSynthesisGame::rowTapped(const QString &senseKey)
{
    handle(m_state._tapLabel(senseKey));
}

void DevotionalSynthesisGame::dropOn(const QString &senseKey, Color color)
{
    handle(m_state._assign(senseKey, color));
}

void DevotionalSynthesisGame::handle(const std::optional<DevotionalSynthesisGameState::Outcome> &outcome)
{
    // Comes first, and also when there is no outcome, so the board already shows the new state
    // when a message appears or m_onSolved runs.
    refresh();
    if (!outcome) {
        return;
    }
    if (outcome->snack) {
        // The message on show is hidden first, so the new one takes its place. Nothing here waits
        // for the snack to end, and an outcome with a snack goes no further.
        SnackHost::hideCurrent(this);
        fireAndForget(SnackHost::show(this, SnackSpec{*outcome->snack}), QStringLiteral("DevotionalSynthesisGame"));
        return;
    }
    if (outcome->solved) {
        _playSolved();
        // The callback may be empty. It is the last thing done here, after the chime has been
        // started.
        if (m_onSolved) {
            m_onSolved();
        }
    }
}

void DevotionalSynthesisGame::_playSolved()
{
    m_chime.play();
}

// Reads all it needs from m_state and m_drag, so it can be called after any change to either, in
// any number; the setLook calls filter out what stayed the same.
void DevotionalSynthesisGame::refresh()
{
    for (_PaletteSwatch *swatch : m_swatches) {
        // There may be no selected colour, so that is tested before the value is read.
        const bool selected = m_state.selectedColor() && sameSynthesisColor(*m_state.selectedColor(), swatch->color());
        const bool carried = m_drag && sameSynthesisColor(m_drag->color, swatch->color());
        swatch->setLook(m_state.isUsed(swatch->color()), selected, carried);
    }
    for (_LabelRow *row : m_rows) {
        row->setLook(m_state.isLocked(row->sense().key), m_state.assignment(row->sense().key));
    }
    m_hint->setVisible(m_state.showsHint(m_showHint));
}

DevotionalSynthesisGame::_LabelRow *DevotionalSynthesisGame::rowAt(QPoint globalPos) const
{
    for (_LabelRow *row : m_rows) {
        // Global positions are needed because the swatch holds the mouse during a drag and the
        // rows get no events of their own. A point in the 12 px gap between two rows hits neither.
        if (row->rect().contains(row->mapFromGlobal(globalPos))) {
            return row;
        }
    }
    return nullptr;
}
