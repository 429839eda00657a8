/*
 * Draws the two-tab switch and the settings button of the drawer's dock. One outside animation
 * controller, the settings dock's, drives the colours of both: the painting code turns its value
 * into an eased 0 to 1 and blends between the closed and the open look. The switch has a second
 * animation of its own that slides the thumb, and each segment's face has one for its selected
 * colour. A press on a segment only reports the tab; the switch moves when setShown is called.
 */
#include "features/bible/presentation/widgets/drawer/drawer_tab_switch.h"

#include "shared/platform/motion_policy.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/semantic_button.h"
#include "theme/color_conversion.h"
#include "theme/material_icons.h"
#include "utils/animation_controller.h"
#include "utils/curves.h"
#include "utils/ticker.h"

#include <QAccessible>
#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <numbers>

namespace {

// Used for the thumb's slide and for the segments' change of colour, so both end together.
constexpr auto kDrawerTabSlide = std::chrono::milliseconds(240);

// A one-line label's font at `px`, scaled down until the text fits `room`.
QFont drawerFittedFont(const QString &text, double px, QFont::Weight weight, double room)
{
    QFont font = fontPx(px, weight);
    const double wide = QFontMetricsF(font).horizontalAdvance(text);
    // Text that fits, empty text and a missing room all keep the wanted size; this also rules out
    // a division by zero below.
    if (wide <= room || wide <= 0 || room <= 0) {
        return font;
    }
    // Glyph widths do not scale quite linearly with the size: step down until it fits.
    for (double size = px * room / wide; size >= 8.0; size -= 0.25) {
        // The search starts at the proportional size: 14 px text 100 wide in a room of 80 starts
        // at 11.2 and goes down by 0.25. Sizes under 8 are not tried, so callers still elide the
        // text.
        font = fontPx(size, weight);
        if (QFontMetricsF(font).horizontalAdvance(text) <= room) {
            break;
        }
    }
    return font;
}

// The dock's progress as used for painting, 0 closed and 1 open. Closing takes a different curve
// from opening, and a missing controller reads as closed.
double drawerDockT(const AnimationController *dock)
{
    if (!dock) {
        return 0.0;
    }
    const bool closing = dock->status() == AnimationStatus::Reverse;
    return (closing ? Curves::easeInOutCubic() : Curves::easeOutCubic()).transform(std::clamp(dock->value(), 0.0, 1.0));
}

// The thumb under the shown tab.
class DrawerTabThumb : public QWidget
{
public:
    DrawerTabThumb(const DrawerTabSwitch *owner, QWidget *parent)
        : QWidget(parent)
        , m_owner(owner)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setObjectName(QStringLiteral("drawer-tab-thumb"));
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        // Read at each paint and not stored, so the switch has to call update on the thumb when
        // the dock moves. At 0 the thumb is in the primary colour with an invisible border, at 1
        // in the surface colour with a full one.
        const double t = m_owner->dockValue();
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        painter.setPen(QPen(toQColor(AppColors::border().withOpacity(t)), 1));
        painter.setBrush(toQColor(lerpColor(AppColors::primary(), AppColors::surface(), t)));
        painter.drawRoundedRect(box, box.height() / 2, box.height() / 2);
    }

private:
    const DrawerTabSwitch *m_owner;
};

// The dimming layer over the whole switch while the dock is open.
class DrawerTabDim : public QWidget
{
public:
    DrawerTabDim(const DrawerTabSwitch *owner, QWidget *parent)
        : QWidget(parent)
        , m_owner(owner)
    {
        // The layer lies above the segments, so without this it would take their presses.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setObjectName(QStringLiteral("drawer-tab-dim"));
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const double t = m_owner->dockValue();
        if (t <= 0) {
            return;
        }
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        // With the dock fully open the alpha is 255 x 0.35 = 89.25, rounded to 89.
        painter.setBrush(QColor(0, 0, 0, int(std::lround(255 * 0.35 * t))));
        painter.drawRoundedRect(QRectF(rect()), height() / 2.0, height() / 2.0);
    }

private:
    const DrawerTabSwitch *m_owner;
};

// A segment's face: the icon and the label, whose colour follows the selection and the dock.
class DrawerTabSegmentFace : public QWidget
{
public:
    DrawerTabSegmentFace(DrawerTab tab, bool selected, const DrawerTabSwitch *owner, TickerProvider &ticker, QWidget *parent = nullptr)
        : QWidget(parent)
        , m_tab(tab)
        , m_owner(owner)
        , m_selection(ticker, kDrawerTabSlide)
    {
        m_selection.setValue(selected ? 1.0 : 0.0);
        // Covers the selection only. Repaints for the dock's movement come from the switch, which
        // updates each segment's content.
        connect(&m_selection, &AnimationController::valueChanged, this, qOverload<>(&QWidget::update));
    }

    void setSelected(bool selected) { MotionPolicy::animate(m_selection, selected ? 1.0 : 0.0, kDrawerTabSlide, Curves::easeOutCubic()); }
    QString label() const { return m_tab == DrawerTab::Menu ? QStringLiteral("Menu") : QStringLiteral("Books"); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const double s = m_selection.value();
        const double t = m_owner->dockValue();
        // Two blends in a row: first by selection for the closed and the open look, then between
        // these by the dock. A selected tab goes from a colour legible on primary to the text
        // colour; an unselected one is the secondary text colour at both ends.
        const Color closed = lerpColor(AppColors::textSecondary(), legibleOn(AppColors::primary()), s);
        const Color open = lerpColor(AppColors::textSecondary(), AppColors::text(), s);
        const QColor ink = toQColor(lerpColor(closed, open, t));
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const double icon = 17;
        const double gap = 7;
        // What is left after 10 px on each side, the icon and the gap: 106 in a segment 150 wide.
        const double room = std::max(0.0, width() - 20 - icon - gap);
        const QFont font = drawerFittedFont(label(), 14, QFont::Bold, room);
        const QFontMetricsF metrics(font);
        const double labelWidth = std::min(metrics.horizontalAdvance(label()), room);
        // Icon and label are centred as one group: a label of 40 in a width of 150 makes a group
        // of 64 that starts at 43.
        const double left = (width() - (icon + gap + labelWidth)) / 2.0;
        MaterialIcons::paint(painter, QRectF(left, (height() - icon) / 2.0, icon, icon),
            m_tab == DrawerTab::Menu ? QStringLiteral("grid_view") : QStringLiteral("menu_book"), ink, icon);
        painter.setFont(font);
        painter.setPen(ink);
        painter.drawText(QRectF(left + icon + gap, 0, labelWidth, height()), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
            metrics.elidedText(label(), Qt::ElideRight, labelWidth));
    }

private:
    DrawerTab m_tab;
    const DrawerTabSwitch *m_owner;
    AnimationController m_selection;
};

// The settings button's face.
class DrawerSettingsFace : public QWidget
{
public:
    explicit DrawerSettingsFace(const AnimationController *dock)
        : m_dock(dock)
    {
        setObjectName(QStringLiteral("drawer-settings-button-face"));
        if (dock) {
            connect(dock, &AnimationController::valueChanged, this, qOverload<>(&QWidget::update));
        }
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const double t = drawerDockT(m_dock);
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        paintDrawerDockDress(painter, QRectF(rect()),
            drawerDockDress(
                lerpColor(AppColors::surfaceLight(), AppColors::primary(), t), lerpColor(AppColors::border(), AppColors::primary(), t)));
        const Color onPrimary = legibleOn(AppColors::primary());
        const QColor iconInk = toQColor(lerpColor(AppColors::textSecondary(), onPrimary, t));
        const QColor labelInk = toQColor(lerpColor(AppColors::text(), onPrimary, t));
        const QString label = QStringLiteral("Settings & Account");
        // Takes off 28 of margin, the 20 px icon, its gap of 10, a gap of 8 and the 18 px arrow,
        // so a button 300 wide leaves 216 for the label.
        const double room = std::max(0.0, width() - 28.0 - 20 - 10 - 8 - 18);
        const QFont font = drawerFittedFont(label, 15, QFont::DemiBold, room);
        const QFontMetricsF metrics(font);
        const double labelWidth = std::min(metrics.horizontalAdvance(label), room);
        const double total = 20 + 10 + labelWidth + 8 + 18;
        double x = (width() - total) / 2.0;
        MaterialIcons::paint(painter, QRectF(x, (height() - 20) / 2.0, 20, 20), QStringLiteral("settings"), iconInk, 20);
        x += 30;
        painter.setFont(font);
        painter.setPen(labelInk);
        painter.drawText(QRectF(x, 0, labelWidth, height()), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
            metrics.elidedText(label, Qt::ElideRight, labelWidth));
        x += labelWidth + 8;
        painter.save();
        // The origin moves to the arrow's centre so that it turns in place. At 0 it points up, at
        // 1 it has made half a turn and points down.
        painter.translate(x + 9, height() / 2.0);
        painter.rotate(t * 180.0);
        MaterialIcons::paint(painter, QRectF(-9, -9, 18, 18), QStringLiteral("keyboard_arrow_up"), iconInk, 18);
        painter.restore();
    }

private:
    // Becomes null if the controller is destroyed first, and the face then paints as closed.
    QPointer<const AnimationController> m_dock;
};

} // namespace

// A missing colour falls back to the resting look, which the switch's own background uses as it
// is.
DrawerDockDress drawerDockDress(std::optional<Color> fill, std::optional<Color> edge)
{
    return DrawerDockDress{fill.value_or(AppColors::surfaceLight()), edge.value_or(AppColors::border())};
}

void paintDrawerDockDress(QPainter &painter, const QRectF &box, const DrawerDockDress &dress)
{
    // The half pixel centres the 1 px outline on whole pixels and keeps it inside the box.
    const QRectF pill = box.adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(QPen(toQColor(dress.edge), 1));
    painter.setBrush(toQColor(dress.fill));
    painter.drawRoundedRect(pill, pill.height() / 2, pill.height() / 2);
}

DrawerTabSwitch::DrawerTabSwitch(
    DrawerTab shown, std::function<void(DrawerTab)> onSelect, const AnimationController *dock, TickerProvider *ticker, QWidget *parent)
    : QWidget(parent)
    , m_shown(shown)
    , m_onSelect(std::move(onSelect))
    , m_dock(dock)
{
    TickerProvider &frames = ticker ? *ticker : TickerProvider::system();
    setFixedHeight(48);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_slide = new AnimationController(frames, kDrawerTabSlide, this);
    // Set before the signal is connected, because relayout uses the thumb and the dimming layer,
    // which do not exist yet.
    m_slide->setValue(shown == DrawerTab::Books ? 1.0 : 0.0);
    connect(m_slide, &AnimationController::valueChanged, this, [this] { relayout(); });
    m_thumb = new DrawerTabThumb(this, this);
    // The order fixes the indexes, menu 0 and books 1, on which segment, setShown and relayout
    // depend.
    for (DrawerTab tab : {DrawerTab::Menu, DrawerTab::Books}) {
        auto *face = new DrawerTabSegmentFace(tab, tab == shown, this, frames);
        PressBounce::Options options;
        options.pressedScale = 0.94;
        options.hoverScale = 1.03;
        options.haptics = true;
        // The press passes the tab on and leaves the switch as it is, so the owner decides whether
        // the tab changes.
        auto *segment = new PressBounce(
            face,
            [this, tab] {
                if (m_onSelect) {
                    m_onSelect(tab);
                }
            },
            options, this, &frames);
        segment->setObjectName(tab == DrawerTab::Menu ? QStringLiteral("drawer-tab-menu") : QStringLiteral("drawer-tab-books"));
        segment->setAccessibleName(face->label());
        markAsSemanticButton(segment, face->label());
        m_segments.append(segment);
    }
    m_dim = new DrawerTabDim(this, this);
    if (dock) {
        // The thumb, the dimming layer and the faces read the dock's value while painting but do
        // not listen to it, so they are repainted from here.
        connect(dock, &AnimationController::valueChanged, this, [this] {
            m_thumb->update();
            m_dim->update();
            for (PressBounce *segment : m_segments) {
                segment->content()->update();
            }
        });
    }
    relayout();
}

DrawerTabSwitch::~DrawerTabSwitch() = default;

double DrawerTabSwitch::dockValue() const
{
    return drawerDockT(m_dock);
}

// Starts the thumb's slide and both faces' colour change together. A call with the tab already
// shown returns early, so it cannot restart a running slide.
void DrawerTabSwitch::setShown(DrawerTab shown)
{
    if (shown == m_shown) {
        return;
    }
    m_shown = shown;
    MotionPolicy::animate(*m_slide, shown == DrawerTab::Books ? 1.0 : 0.0, kDrawerTabSlide, Curves::easeOutCubic());
    for (int i = 0; i < m_segments.size(); ++i) {
        // True for exactly one segment: with the menu shown, index 0 compares false with false and
        // is selected, while index 1 compares true with false and is not.
        static_cast<DrawerTabSegmentFace *>(m_segments[i]->content())->setSelected((i == 1) == (shown == DrawerTab::Books));
    }
}

// 0 under the menu, 1 under the books, and values between them during the slide.
double DrawerTabSwitch::thumbPosition() const
{
    return m_slide->value();
}

QWidget *DrawerTabSwitch::segment(DrawerTab tab) const
{
    return m_segments[tab == DrawerTab::Menu ? 0 : 1];
}

void DrawerTabSwitch::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    relayout();
}

// Runs on each step of the slide as well as on a resize. With a width of 200 the thumb is 92 wide
// and moves from 4 to 104, which leaves 4 px free at either end.
void DrawerTabSwitch::relayout()
{
    const double half = width() / 2.0;
    const QRectF thumb(4 + m_slide->value() * half, 4, half - 8, height() - 8);
    m_thumb->setGeometry(thumb.toRect());
    for (int i = 0; i < m_segments.size(); ++i) {
        m_segments[i]->setGeometry(QRectF(i * half, 0, half, height()).toRect());
    }
    m_dim->setGeometry(rect());
    // Keeps the stacking: the thumb under the segments so that their icons and labels stay
    // readable, the dimming layer over everything.
    m_thumb->lower();
    m_dim->raise();
}

void DrawerTabSwitch::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    paintDrawerDockDress(painter, QRectF(rect()), drawerDockDress());
}

// The face's look follows the controller alone; the open flag is only recorded in the "expanded"
// property and does not change the painting.
DrawerSettingsButton::DrawerSettingsButton(
    const AnimationController *dock, bool open, std::function<void()> onTap, QWidget *parent, TickerProvider *ticker)
    : PressBounce(new DrawerSettingsFace(dock), std::move(onTap), Options{0.94, 1.03, {0.5, 0.5}, false}, parent, ticker)
{
    setFixedHeight(48);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    markAsSemanticButton(this, QStringLiteral("Settings & Account"));
    setProperty("expanded", open);
    setObjectName(QStringLiteral("drawer-settings-button"));
}
