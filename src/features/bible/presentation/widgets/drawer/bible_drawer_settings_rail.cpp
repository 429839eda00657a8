// The drawer's settings rail: in a side column of the shell on the drawer's side, the
// settings links stand as a column of discs with a toggle of name tags beside them, and a
// veil darkens the drawer while the tags show. Every tag and disc runs its link and hides
// the tags with it.

#include "features/bible/presentation/widgets/drawer/bible_drawer_settings_rail.h"

#include "features/bible/domain/reader_chrome/reader_drawer_geometry.h"
#include "features/bible/presentation/widgets/drawer/bible_drawer.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/foldable_scope.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/painted_box.h"
#include "shared/widgets/painted_shadow.h"
#include "shared/widgets/semantic_button.h"
#include "shared/widgets/shell_window.h"
#include "theme/color_conversion.h"
#include "theme/material_icons.h"
#include "utils/animation_controller.h"
#include "utils/ticker.h"

#include <QMouseEvent>
#include <QPainter>

namespace {

// The tags' column and the veil both take this duration, so the two fades last equally long when
// setRailLabelsShown starts them together.
constexpr auto kRailFadeMs = std::chrono::milliseconds(160);
constexpr double kRailVeilOpacity = 0.72;
// Room around the rail's box for its shadow (8 down, blur 18).
constexpr int kRailShadowRoom = 28;

// The one font behind both sizeHint and paintEvent of a tag; if the two used different fonts, the
// measured box would no longer match the drawn text.
QFont railTagFont()
{
    return fontPx(13, QFont::DemiBold);
}

// The rail's rounded body with its shadow; the discs and the toggle are its children,
// placed by the drawer.
class RailFrame : public QWidget
{
public:
    explicit RailFrame(QWidget *parent)
        : QWidget(parent)
    {
        setObjectName(QStringLiteral("duo-settings-rail"));
    }

    // The visible body inside the widget. The widget is 28 larger on each side so that the shadow
    // is not clipped, and placeSettingsRail adds the same room when it sets the geometry: a body
    // 56 wide sits in a widget 112 wide. Both places must use the same constant.
    QRectF body() const { return QRectF(rect()).adjusted(kRailShadowRoom, kRailShadowRoom, -kRailShadowRoom, -kRailShadowRoom); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF shape = body();
        const double radius = shape.width() / 2;
        paintSoftShadow(painter, shape, radius, QColor(0, 0, 0, 34), QPointF(0, 8), 18);
        // The radius shrinks by the same half pixel as the box, so the ends stay half circles.
        paintOutlinedBox(painter, shape.adjusted(0.5, 0.5, -0.5, -0.5), toQColor(AppColors::surface()), radius - 0.5);
    }
    // Presses on the shadow fall through to the drawer.
    void mousePressEvent(QMouseEvent *event) override { event->ignore(); }
};

// The name tags, cross-faded in and out over 160 ms; hidden, they take no presses.
class RailLabelsColumn : public QWidget
{
public:
    RailLabelsColumn(TickerProvider *ticker, QWidget *parent)
        : QWidget(parent)
        , m_fade(new AnimationController(*ticker, kRailFadeMs, this))
    {
        setObjectName(QStringLiteral("duo-settings-rail-tags"));
        connect(m_fade, &AnimationController::valueChanged, this, [this] { follow(); });
        follow();
    }

    // The value can still be 0 right after forward, before the first tick, so follow is called
    // directly as well; its status test then shows the column at once.
    void setShown(bool shown)
    {
        if (shown) {
            m_fade->forward();
        } else {
            m_fade->reverse();
        }
        follow();
    }
    // A rebuilt column starts where the old one was, without a fade.
    void jumpTo(bool shown)
    {
        // The tags are added after the constructor has run, so this call to follow is also what
        // first gives them the column's opacity; until then each stands at its own default of 1.
        m_fade->setValue(shown ? 1.0 : 0.0);
        follow();
    }

private:
    void follow()
    {
        const double t = std::clamp(m_fade->value(), 0.0, 1.0);
        // The tags are looked up by type at each step instead of being kept in a list, so a tag
        // counts as soon as it is made a child of this column.
        for (RailNameTag *tag : findChildren<RailNameTag *>()) {
            tag->setOpacity(t);
        }
        // Fading out, the column stays visible until the value reaches 0. Fading in, the Forward
        // status shows it while the value is still 0.
        setVisible(t > 0 || m_fade->status() == AnimationStatus::Forward);
    }

    AnimationController *m_fade;
};

} // namespace

// The disc draws only an icon, so the label serves as its accessible name and as part of its
// object name.
RailDisc::RailDisc(const QString &icon, const QString &label, bool accented, std::function<void()> onTap, QWidget *parent)
    : PressableBase(parent)
    , m_icon(icon)
    , m_label(label)
    , m_accented(accented)
{
    setObjectName(QStringLiteral("dock-disc-") + label);
    setOnTap(std::move(onTap));
    markAsSemanticButton(this, label);
}

void RailDisc::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Rounding in the rail's layout can leave the box a pixel off square; the circle takes the
    // shorter side and is centred. A box of 40 x 39 gives a circle of 39 that starts half a pixel
    // in.
    const double d = std::min(width(), height());
    const QRectF circle((width() - d) / 2, (height() - d) / 2, d, d);
    painter.setPen(QPen(toQColor(AppColors::borderLight()), 1.5));
    painter.setBrush(toQColor(AppColors::background()));
    // The inset is half the 1.5 px pen, which keeps the whole ring inside the widget.
    painter.drawEllipse(circle.adjusted(0.75, 0.75, -0.75, -0.75));
    // The icon keeps its 26 px until the disc is smaller than 30, then stays 2 px clear of the
    // edge all round: a disc of 20 holds an icon of 16.
    const double icon = std::min(26.0, d - 4);
    MaterialIcons::paint(painter, QRectF(circle.center().x() - icon / 2, circle.center().y() - icon / 2, icon, icon), m_icon,
        toQColor(m_accented ? AppColors::primary() : AppColors::textSecondary()), icon);
}

// The action comes before the accent flag here, the other way round from RailDisc.
RailNameTag::RailNameTag(const QString &label, std::function<void()> onTap, bool accented, QWidget *parent)
    : PressableBase(parent)
    , m_label(label)
    , m_accented(accented)
{
    setObjectName(QStringLiteral("dock-label-") + label);
    setOnTap(std::move(onTap));
    markAsSemanticButton(this, label);
}

QSize RailNameTag::sizeHint() const
{
    const QFontMetricsF metrics(railTagFont());
    // The 24 is the 12 px text inset on each side that paintEvent uses, and the 14 is 7 above and
    // below. Rounding up keeps the last glyph from being cut: a text 61.3 wide gives 86.
    return QSize(int(std::ceil(metrics.horizontalAdvance(m_label) + 24)), int(std::ceil(metrics.height() + 14)));
}

void RailNameTag::setOpacity(double opacity)
{
    // The column calls this on every animation step and again on direct calls, so an unchanged
    // opacity must not cost a repaint.
    if (m_opacity != opacity) {
        m_opacity = opacity;
        update();
    }
}

void RailNameTag::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setOpacity(m_opacity);
    const QRectF shape = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    paintOutlinedBox(painter, shape, toQColor(AppColors::surface()), shape.height() / 2);
    painter.setFont(railTagFont());
    painter.setPen(toQColor(m_accented ? AppColors::primary() : AppColors::text()));
    painter.drawText(QRectF(rect()).adjusted(12, 0, -12, 0), Qt::AlignCenter | Qt::TextSingleLine, m_label);
}

// The state starts as the opposite of the wanted one so that setLabelsShown does not return early:
// that first call is what gives the button its accessible name.
RailLabelsToggle::RailLabelsToggle(bool shown, std::function<void()> onToggle, QWidget *parent)
    : PressableBase(parent)
    , m_shown(!shown)
{
    setObjectName(QStringLiteral("duo-settings-rail-labels"));
    setOnTap(std::move(onToggle));
    setLabelsShown(shown);
}

void RailLabelsToggle::setLabelsShown(bool shown)
{
    if (m_shown == shown) {
        return;
    }
    m_shown = shown;
    // The accessible name states what a press will do, so it has to be renewed with each change of
    // state.
    markAsSemanticButton(this, shown ? QStringLiteral("Hide labels") : QStringLiteral("Show labels"));
    update();
}

void RailLabelsToggle::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The toggle shrinks with the rail. At half scale its box is 18 px and the icon is limited to
    // 18 instead of 24.
    const double icon = std::min({24.0, double(width()), double(height())});
    MaterialIcons::paint(painter, QRectF((width() - icon) / 2, (height() - icon) / 2, icon, icon), QStringLiteral("more_horiz"),
        toQColor(m_shown ? AppColors::primary() : AppColors::textMuted()), icon);
}

RailVeil::RailVeil(bool shown, std::function<void()> onDismiss, TickerProvider *ticker, QWidget *parent)
    : QWidget(parent)
    , m_shown(shown)
    , m_onDismiss(std::move(onDismiss))
    , m_fade(new AnimationController(*ticker, kRailFadeMs, this))
{
    setObjectName(QStringLiteral("duo-settings-rail-veil"));
    // Set before the signal is connected: the veil starts at its end state without a fade, and the
    // call to follow below does the first update.
    m_fade->setValue(shown ? 1.0 : 0.0);
    connect(m_fade, &AnimationController::valueChanged, this, [this] { follow(); });
    follow();
}

void RailVeil::setShown(bool shown)
{
    if (m_shown == shown) {
        return;
    }
    // Must change before follow runs, since follow decides from it whether the veil takes presses.
    m_shown = shown;
    if (shown) {
        m_fade->forward();
    } else {
        m_fade->reverse();
    }
    follow();
}

double RailVeil::opacity() const
{
    // The clamp holds the result between 0 and 0.72; a fade at its middle value of 0.5 gives 0.36.
    return kRailVeilOpacity * std::clamp(m_fade->value(), 0.0, 1.0);
}

void RailVeil::follow()
{
    // A hidden veil must not stand between the pointer and the drawer, even while it fades.
    setAttribute(Qt::WA_TransparentForMouseEvents, !m_shown);
    // Visibility outlasts the shown state: a veil fading out is still drawn until its value is 0,
    // though presses already pass through it. A veil being shown is visible from the start, even
    // at value 0.
    setVisible(m_shown || m_fade->value() > 0);
    update();
}

void RailVeil::paintEvent(QPaintEvent *)
{
    // Full strength is 255 x 0.72 = 183.6, so an alpha of 184.
    QPainter(this).fillRect(rect(), QColor(0, 0, 0, int(std::lround(255 * opacity()))));
}

void RailVeil::mousePressEvent(QMouseEvent *event)
{
    // Accepting the press keeps it from the drawer beneath and makes the veil the receiver of the
    // matching release.
    event->accept();
}

void RailVeil::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
    // Letting go outside the veil cancels the tap. The shown state is tested again because the
    // veil may have been hidden between press and release.
    if (m_shown && rect().contains(event->position().toPoint()) && m_onDismiss) {
        m_onDismiss();
    }
}

// Decides between the two layouts: a value means the rail, none means the settings dock at the
// foot. buildSettingsRail, placeSettingsRail and placeDock all ask here, so they agree on the
// mode. A docked drawer gets no rail.
std::optional<ShellSideColumn> BibleDrawer::columnUnderDrawer() const
{
    if (m_options.docked) {
        return std::nullopt;
    }
    // A sideColumn option takes the place of the shell's own answer.
    const std::optional<ShellSideColumn> column = m_options.sideColumn ? m_options.sideColumn() : shellSideColumn(windowMetrics());
    const ShellSideColumn drawerSide = m_options.onRight ? ShellSideColumn::Right : ShellSideColumn::Left;
    // An empty optional also differs from the drawer's side, so this one test covers both no
    // column and a column on the other side. With the column on the left and the drawer on the
    // right, the result is none.
    if (column != drawerSide) {
        return std::nullopt;
    }
    return column;
}

ShellWindowMetrics BibleDrawer::windowMetrics() const
{
    if (m_options.windowMetrics) {
        return m_options.windowMetrics();
    }
    // Without the option, only the window's size is filled in; the other metrics keep their
    // defaults.
    ShellWindowMetrics metrics;
    metrics.size = QSizeF(window()->size());
    return metrics;
}

// The single way to change the tags' state; the toggle and the veil's dismissal both come through
// it. The flag is stored first because placeSettingsRail reads it, and placing is needed since
// shown tags count towards the row's width and can change its scale.
void BibleDrawer::setRailLabelsShown(bool shown)
{
    m_railLabelsShown = shown;
    if (m_railVeil) {
        m_railVeil->setShown(shown);
    }
    if (m_railToggle) {
        m_railToggle->setLabelsShown(shown);
    }
    if (m_railTags) {
        // The cast holds because buildSettingsRail stores nothing but a RailLabelsColumn or null
        // in this pointer.
        static_cast<RailLabelsColumn *>(m_railTags)->setShown(shown);
    }
    placeSettingsRail();
}

// Replaces the rail, its toggle and its tags, but keeps an existing veil as long as there is a
// column, so a fade in progress goes on. The shown state lives in the drawer and carries over to
// the new pieces.
void BibleDrawer::buildSettingsRail()
{
    // Later, not at once: the rail is rebuilt when a link of its own signs out.
    for (QWidget *old : {m_rail, m_railTags}) {
        if (old) {
            // Deletion waits for the event loop, so the old pieces are hidden now to keep them
            // from showing beside the new ones.
            old->hide();
            old->deleteLater();
        }
    }
    // The toggle, discs and tags are children of the two old widgets and go with them, so every
    // pointer and list to them is cleared before anything can use it again.
    m_rail = nullptr;
    m_railTags = nullptr;
    m_railToggle = nullptr;
    m_railDiscs.clear();
    m_railTagList.clear();
    if (!columnUnderDrawer()) {
        delete m_railVeil;
        m_railVeil = nullptr;
        return;
    }
    // The veil's and the toggle's actions hold this guarded pointer and do nothing once the drawer
    // is gone.
    const QPointer<BibleDrawer> self(this);
    if (!m_railVeil) {
        m_railVeil = new RailVeil(
            m_railLabelsShown,
            [self] {
                if (self) {
                    self->setRailLabelsShown(false);
                }
            },
            m_ticker, this);
    }
    m_rail = new RailFrame(this);
    m_railTags = new RailLabelsColumn(m_ticker, this);
    // Both lists are filled in the same order, so entry i of each belongs to the same link; the
    // placing relies on this to put a tag beside its disc.
    for (const SettingsLink &link : settingsLinks()) {
        // The disc's size is set when the rail is placed.
        m_railDiscs.append(new RailDisc(link.icon, link.label, link.accented, link.tap, m_rail));
        m_railTagList.append(new RailNameTag(link.label, link.tap, link.accented, m_railTags));
    }
    m_railToggle = new RailLabelsToggle(
        m_railLabelsShown,
        [self] {
            if (self) {
                self->setRailLabelsShown(!self->m_railLabelsShown);
            }
        },
        m_rail);
    // Has to follow the loop above, so that the new tags get their opacity.
    static_cast<RailLabelsColumn *>(m_railTags)->jumpTo(m_railLabelsShown);
    // A child made after its parent is already on screen stays hidden until it is shown. The tags'
    // column sets its own visibility instead.
    m_rail->show();
    placeSettingsRail();
}

// Works out the row at its natural size, finds one scale that makes it fit, then sets every
// geometry from that scale. Does nothing when there is no rail or no column on the drawer's side.
void BibleDrawer::placeSettingsRail()
{
    const std::optional<ShellSideColumn> column = columnUnderDrawer();
    if (!m_rail || !column) {
        return;
    }
    const ShellWindowMetrics metrics = windowMetrics();
    const FoldableState state = FoldableScope::of(this);
    const bool right = *column == ShellSideColumn::Right;
    const double inset = right ? metrics.viewInsets.right() : metrics.viewInsets.left();
    const ReaderDrawerGeometry::SettingsRailPlacement placement = ReaderDrawerGeometry::settingsRailPlacement(inset,
        shellSideColumnGlyphAxis(metrics, *column), shellSideColumnActionTop(metrics, state, *column), shellBottomDockInset(this),
        shellSideColumnClearance(metrics, state, *column).bottom);

    const int count = int(m_railDiscs.size());
    const double gap = 8;
    // Padding, discs, the gaps between them, one more gap, the 36 px toggle and padding. Four
    // discs of 44 give 14 + 176 + 24 + 8 + 36 + 14 = 272. With no discs the maximum keeps the gap
    // count from going to -1, and the height is 72.
    const double naturalHeight = 14 + count * placement.disc + std::max(0, count - 1) * gap + gap + 36 + 14;
    double tagsWidth = 0;
    for (RailNameTag *tag : std::as_const(m_railTagList)) {
        tagsWidth = std::max(tagsWidth, double(tag->sizeHint().width()));
    }
    // Hidden tags take no part, so they cannot make the rail smaller.
    const double naturalWidth = placement.width + (m_railLabelsShown ? gap + tagsWidth : 0);
    // The row is scaled down to fit between its top and its bottom limit (and the drawer's
    // far side); the tags' text keeps its size.
    const double roomHeight = height() - placement.top - placement.bottomLimit;
    const double roomWidth = width() - placement.edge;
    // The tighter direction decides. With 204 of height for a natural 272 and enough width, the
    // scale is 0.75 and a disc of 44 becomes 33. The row is never enlarged, and negative room
    // gives 0.
    const double scale = std::clamp(std::min(roomHeight / naturalHeight, roomWidth / naturalWidth), 0.0, 1.0);

    const double w = placement.width * scale;
    const double d = placement.disc * scale;
    const double step = gap * scale;
    const double railLeft = right ? width() - placement.edge - w : placement.edge;
    const QRectF body(railLeft, placement.top, w, naturalHeight * scale);
    m_rail->setGeometry(body.toAlignedRect().adjusted(-kRailShadowRoom, -kRailShadowRoom, kRailShadowRoom, kRailShadowRoom));
    // The discs and the toggle are children of the rail, so they need its coordinates. Subtracting
    // the rounded position keeps the fraction that rounding took: a body at 12.5 puts the widget
    // at -16 and the origin at 28.5.
    const QPointF origin = body.topLeft() - QPointF(m_rail->geometry().topLeft());
    double y = 14 * scale;
    for (RailDisc *disc : std::as_const(m_railDiscs)) {
        disc->setGeometry(QRectF(origin.x() + (w - d) / 2, origin.y() + y, d, d).toRect());
        // The last pass leaves one step behind it, which is the gap before the toggle in the
        // natural height.
        y += d + step;
    }
    const double toggle = 36 * scale;
    m_railToggle->setGeometry(QRectF(origin.x() + (w - toggle) / 2, origin.y() + y, toggle, toggle).toRect());

    // The tags face the rail: right-aligned left of a right-hand rail, left-aligned right of
    // a left-hand one, each level with its disc.
    const double tagsTop = placement.top + 15 * scale;
    const double tagsHeight = count * d + std::max(0, count - 1) * step;
    const double tagsLeft = right ? railLeft - step - tagsWidth : railLeft + w + step;
    m_railTags->setGeometry(QRectF(tagsLeft, tagsTop, tagsWidth, tagsHeight).toAlignedRect());
    double tagY = 0;
    for (RailNameTag *tag : std::as_const(m_railTagList)) {
        const QSize size = tag->sizeHint();
        // On the right, each tag ends at the column's right edge: with the widest tag at 120, one
        // of 80 starts at 40.
        const double x = right ? tagsWidth - size.width() : 0;
        // A tag keeps its unscaled size and is centred on its disc's height: a tag of 31 beside a
        // disc of 44 starts 6.5 lower.
        tag->setGeometry(QRectF(x, tagY + (d - size.height()) / 2, size.width(), size.height()).toRect());
        tagY += d + step;
    }

    if (m_railVeil) {
        m_railVeil->setGeometry(rect());
        // The order of the raises matters: the veil goes over the drawer's content, then the tags
        // and the rail go over the veil, so both stay bright and pressable while it is shown.
        m_railVeil->raise();
    }
    m_railTags->raise();
    m_rail->raise();
}

QList<RailDisc *> BibleDrawer::railDiscs() const
{
    return m_railDiscs;
}

QList<RailNameTag *> BibleDrawer::railTags() const
{
    return m_railTagList;
}

bool BibleDrawer::railTagsVisible() const
{
    // Stays true during the fade-out, until the column hides itself.
    return m_railTags && m_railTags->isVisible();
}
