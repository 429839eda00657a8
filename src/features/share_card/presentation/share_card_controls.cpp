/*
 * Builds the share card page's controls from custom-painted buttons, styled labels and small
 * animations. User input flows one way: the carousel, the tile rows and the switch rows emit the
 * wanted change and leave their stored choice alone. The new state comes back through setConfig,
 * setTiles, setState and setBusy, which are what update the stored choice and the display. The
 * painted parts read AppColors at each repaint, while labels get their colour once, in a style
 * sheet, when they are made. Animations run through MotionPolicy, and the fade and the tile
 * borders follow the value of an AnimationController.
 */
#include "features/share_card/presentation/share_card_controls.h"

#include "shared/platform/motion_policy.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/transform_effect.h"
#include "theme/color_conversion.h"
#include "theme/material_icons.h"
#include "utils/animation_controller.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <algorithm>
#include <chrono>
#include <cmath>

using namespace std::chrono_literals;

namespace {

// Tracking is extra space between letters in pixels; zero leaves the font's own spacing as fontPx
// gave it.
QFont trackedFont(double px, QFont::Weight weight, double tracking, bool italic = false)
{
    QFont font = fontPx(px);
    font.setWeight(weight);
    font.setItalic(italic);
    if (tracking > 0) {
        font.setLetterSpacing(QFont::AbsoluteSpacing, tracking);
    }
    return font;
}

// The colour goes into the label's own style sheet in #AARRGGBB form, so a translucent colour
// keeps its alpha, which the default name() format would drop. The parent owns the returned label.
QLabel *label(const QString &text, const QFont &font, Color color, QWidget *parent)
{
    auto *out = new QLabel(text, parent);
    out->setFont(font);
    out->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(toQColor(color).name(QColor::HexArgb)));
    return out;
}

} // namespace

ShareCardIconButton::ShareCardIconButton(QString icon, double side, double iconSize, bool outlined, QWidget *parent)
    : QAbstractButton(parent)
    , m_icon(std::move(icon))
    , m_side(side)
    , m_iconSize(iconSize)
    , m_outlined(outlined)
{
    setCursor(Qt::PointingHandCursor);
    // Within a constructor this call reaches this class's own sizeHint, which reads m_side, so the
    // initialiser list must have set the side first.
    setFixedSize(sizeHint());
}

QSize ShareCardIconButton::sizeHint() const
{
    return QSize(int(m_side), int(m_side));
}

void ShareCardIconButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The half-pixel inset puts the centre of the 1 px outline on pixel centres and keeps the
    // whole stroke inside the widget.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    // Pressed wins over hovered: the disc is drawn at 0.12 opacity while held down and at 0.06
    // under the pointer.
    if (isDown() || underMouse()) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(toQColor(AppColors::text().withOpacity(isDown() ? 0.12 : 0.06)));
        painter.drawEllipse(box);
    }
    if (m_outlined) {
        painter.setPen(QPen(toQColor(AppColors::border()), 1));
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(box);
    }
    MaterialIcons::paint(
        painter, QRectF(rect()), m_icon, toQColor(m_outlined ? AppColors::textSecondary() : AppColors::text()), m_iconSize);
}

ShareCardStyleCarousel::ShareCardStyleCarousel(QWidget *parent)
    : QWidget(parent)
    , m_previous(new ShareCardIconButton(QStringLiteral("chevron_left"), 46, 22, true, this))
    , m_next(new ShareCardIconButton(QStringLiteral("chevron_right"), 46, 22, true, this))
    , m_position(label(QString(), trackedFont(10, QFont::DemiBold, 2.6), AppColors::textMuted(), this))
    , m_label(label(QString(), fontPx(24), AppColors::text(), this))
    , m_labelFade(new TransformEffect(this))
    , m_fade(std::make_unique<AnimationController>(TickerProvider::system(), 180ms))
{
    m_previous->setAccessibleName(QStringLiteral("Previous style"));
    m_next->setAccessibleName(QStringLiteral("Next style"));
    QFont name = fontPx(24);
    name.setWeight(QFont::Medium);
    m_label->setFont(name);
    m_position->setAlignment(Qt::AlignCenter);
    m_label->setAlignment(Qt::AlignCenter);
    // The label takes ownership of the effect here; m_labelFade stays as a plain pointer for
    // setting the opacity.
    m_label->setGraphicsEffect(m_labelFade);
    m_fade->setValue(1);
    connect(m_fade.get(), &AnimationController::valueChanged, this, [this](double value) { m_labelFade->setOpacity(value); });

    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    auto *centre = new QVBoxLayout;
    centre->setSpacing(6);
    centre->addWidget(m_position);
    centre->addWidget(m_label);
    row->addWidget(m_previous);
    // Only the centre column stretches, so the arrows keep their fixed 46 px at the two ends
    // whatever the width of the style's name.
    row->addLayout(centre, 1);
    row->addWidget(m_next);
    connect(m_previous, &QAbstractButton::clicked, this, [this] { step(-1); });
    connect(m_next, &QAbstractButton::clicked, this, [this] { step(1); });
    // Passing the stored config back in fills both labels without a fade, since the style compares
    // equal to itself.
    setConfig(m_config);
}

// Shows the given design's style and fades its name in when the style differs from the one shown
// before. A change of colour or font alone only refreshes the texts, so the name does not flicker.
void ShareCardStyleCarousel::setConfig(const ShareCardConfig &config)
{
    // Must be worked out before m_config is overwritten on the next line, or the two styles would
    // always match and the fade would never run.
    const bool newStyle = config.style != m_config.style;
    m_config = config;
    const int position = shareCardStyleIndex(config.style);
    m_position->setText(positionText());
    m_label->setText(shareCardStyles()[position].label);
    if (newStyle) {
        m_fade->setValue(0);
        m_labelFade->setOpacity(0);
        MotionPolicy::animate(*m_fade, 1, 180ms);
        // Takes the controller's value once animate has returned, so the label's opacity agrees
        // with it without relying on a change signal.
        m_labelFade->setOpacity(m_fade->value());
    }
}

// Only announces the neighbouring style; the texts and m_config change when setConfig is called
// with the result.
void ShareCardStyleCarousel::step(int delta)
{
    const int count = int(shareCardStyles().size());
    // The remainder of a negative number is negative in C++, hence the added count and second
    // remainder. With 6 styles, stepping back from index 0 gives (-1 % 6 + 6) % 6 = 5, and
    // stepping on from 5 gives 0.
    const int position = ((shareCardStyleIndex(m_config.style) + delta) % count + count) % count;
    Q_EMIT configChanged(m_config.copyWith(std::nullopt, shareCardStyles()[position].style));
}

QString ShareCardStyleCarousel::positionText() const
{
    // The index counts from zero and the text from one, so index 0 of 6 reads "STYLE 1 / 6".
    return QStringLiteral("STYLE ") + QString::number(shareCardStyleIndex(m_config.style) + 1) + QStringLiteral(" / ")
        + QString::number(shareCardStyles().size());
}

QString ShareCardStyleCarousel::labelText() const
{
    return m_label->text();
}

ShareCardTile::ShareCardTile(int index, Painter painter, QWidget *parent)
    : QAbstractButton(parent)
    , m_index(index)
    , m_painter(std::move(painter))
    , m_border(std::make_unique<AnimationController>(TickerProvider::system(), 140ms))
{
    setCheckable(true);
    setCursor(Qt::PointingHandCursor);
    setFixedSize(40, 40);
    connect(m_border.get(), &AnimationController::valueChanged, this, qOverload<>(&QWidget::update));
}

// Defined here because the header only forward-declares AnimationController, and unique_ptr needs
// the complete type to delete it.
ShareCardTile::~ShareCardTile() = default;

// The check flips at once, while the border grows or shrinks towards it over the animation;
// paintEvent uses both.
void ShareCardTile::setSelected(bool selected)
{
    setChecked(selected);
    MotionPolicy::animate(*m_border, selected ? 1 : 0, 140ms);
    update();
}

void ShareCardTile::setPainter(Painter painter)
{
    m_painter = std::move(painter);
    update();
}

void ShareCardTile::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box(rect());
    QPainterPath clip;
    clip.addRoundedRect(box, 10, 10);
    // The save and restore pair confines the rounded clip, and any pen, brush or transform the
    // callback leaves behind, to the tile's content. The border below must be drawn unclipped.
    painter.save();
    painter.setClipPath(clip);
    // An empty painter is allowed and leaves just the border.
    if (m_painter) {
        m_painter(painter, box, m_index, isChecked());
    }
    painter.restore();
    // The border's progress, from 0 for idle to 1 for selected, drives both width and colour: the
    // width goes from 1 to 2 px, and each colour channel moves in a straight line between the two
    // colours. Halfway, the pen is 1.5 px wide.
    const double t = m_border->value();
    const double width = 1 + t;
    const QColor idle = toQColor(AppColors::border().withOpacity(0.7));
    const QColor chosen = toQColor(AppColors::text());
    const QColor colour(int(idle.red() + (chosen.red() - idle.red()) * t), int(idle.green() + (chosen.green() - idle.green()) * t),
        int(idle.blue() + (chosen.blue() - idle.blue()) * t), int(idle.alpha() + (chosen.alpha() - idle.alpha()) * t));
    painter.setPen(QPen(colour, width));
    painter.setBrush(Qt::NoBrush);
    // The stroke is centred on its path, so the path is inset by half the width and its radius
    // reduced by the same amount. The outer edge therefore stays on the tile's edge with a 10 px
    // corner as the border thickens inwards.
    painter.drawRoundedRect(box.adjusted(width / 2, width / 2, -width / 2, -width / 2), 10 - width / 2, 10 - width / 2);
}

ShareCardControlRow::ShareCardControlRow(QString title, QWidget *parent)
    : QWidget(parent)
    , m_title(std::move(title))
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    auto *header = new QHBoxLayout;
    header->setContentsMargins(20, 0, 20, 0);
    m_titleLabel = label(m_title.toUpper(), trackedFont(10, QFont::DemiBold, 2.4), AppColors::textMuted(), this);
    m_value = label(QString(), trackedFont(13, QFont::Normal, 0, true), AppColors::textSecondary(), this);
    header->addWidget(m_titleLabel);
    header->addStretch(1);
    header->addWidget(m_value);
    column->addLayout(header);

    auto *scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    // Room for the 40 px tiles plus the strip's 4 px margins above and below.
    scroll->setFixedHeight(48);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidgetResizable(true);
    scroll->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
    auto *strip = new QWidget(scroll);
    strip->setAttribute(Qt::WA_TranslucentBackground);
    m_strip = new QHBoxLayout(strip);
    m_strip->setContentsMargins(20, 4, 20, 4);
    m_strip->setSpacing(10);
    // This trailing stretch takes the spare width and keeps the tiles to the left; setTiles
    // inserts tiles in front of it.
    m_strip->addStretch(1);
    scroll->setWidget(strip);
    // Has to follow setWidget, which turns the widget's background filling on.
    strip->setAutoFillBackground(false);
    scroll->viewport()->setAutoFillBackground(false);
    // The strip has no scroll bar: a vertical wheel moves it sideways.
    scroll->viewport()->installEventFilter(this);
    m_scroll = scroll;
    column->addWidget(scroll);
}

// Brings the whole row up to date. Tiles are rebuilt only when the count changes; otherwise the
// same widgets are kept, so their borders can animate from the old choice to the new one. A
// selected index outside the range, such as -1, leaves no tile checked.
void ShareCardControlRow::setTiles(int count, int selected, const QString &value, ShareCardTile::Painter painter, const QStringList &labels)
{
    m_value->setText(value);
    if (count != m_tiles.size()) {
        qDeleteAll(m_tiles);
        m_tiles.clear();
        for (int i = 0; i < count; ++i) {
            auto *tile = new ShareCardTile(i, painter, m_strip->parentWidget());
            m_strip->insertWidget(i, tile);
            // The parameter named selected hides the signal of that name, so it is reached through
            // this. A checkable button has already flipped its own check by the time clicked
            // fires; the next setTiles call sets each check from the selected index again.
            connect(tile, &QAbstractButton::clicked, this, [this, i] { Q_EMIT this->selected(i); });
            m_tiles << tile;
        }
    }
    for (int i = 0; i < count; ++i) {
        m_tiles[i]->setPainter(painter);
        // A list shorter than the count is fine: value() gives an empty name for a missing index.
        m_tiles[i]->setAccessibleName(labels.value(i));
        m_tiles[i]->setSelected(i == selected);
    }
    m_selected = selected;
}

// Turns wheel movement over the strip into sideways scrolling, preferring a horizontal delta when
// there is one. A usual notch of 120 moves the strip 60 px, and turning the wheel up moves it
// towards the start.
bool ShareCardControlRow::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Wheel && watched == m_scroll->viewport()) {
        auto *wheel = static_cast<QWheelEvent *>(event);
        const int delta = wheel->angleDelta().x() != 0 ? wheel->angleDelta().x() : wheel->angleDelta().y();
        QScrollBar *bar = m_scroll->horizontalScrollBar();
        // The hidden bar still holds the scroll range, and setValue clamps to it, so the strip
        // stops at either end.
        bar->setValue(bar->value() - delta / 2);
        // The event is consumed even when the strip cannot move further, so it does not go on to
        // scroll something outside.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void ShareCardControlRow::setTitle(const QString &title)
{
    m_title = title;
    m_titleLabel->setText(title.toUpper());
}

// Gives the upper-cased text on screen, not the title as it was passed in.
QString ShareCardControlRow::titleText() const
{
    return m_titleLabel->text();
}

QString ShareCardControlRow::valueText() const
{
    return m_value->text();
}

ShareCardSwitch::ShareCardSwitch(QWidget *parent)
    : QAbstractButton(parent)
{
    setCheckable(true);
    setCursor(Qt::PointingHandCursor);
    setFixedSize(sizeHint());
}

void ShareCardSwitch::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF track = QRectF(rect()).adjusted(1, 1, -1, -1);
    painter.setPen(isChecked() ? Qt::NoPen : QPen(toQColor(AppColors::border()), 1.5));
    painter.setBrush(isChecked() ? toQColor(AppColors::primary()) : toQColor(AppColors::surfaceLight()));
    painter.drawRoundedRect(track, track.height() / 2, track.height() / 2);
    // At the fixed 44 × 26 size the track is 42 × 24 and the knob 18 wide, with 3 px around it.
    // Its left edge is then at 1 + 3 = 4 when off and at 43 - 3 - 18 = 22 when on.
    const double knob = track.height() - 6;
    const double x = isChecked() ? track.right() - 3 - knob : track.left() + 3;
    painter.setPen(Qt::NoPen);
    painter.setBrush(isChecked() ? toQColor(AppColors::background()) : toQColor(AppColors::textSecondary()));
    painter.drawEllipse(QRectF(x, track.top() + 3, knob, knob));
}

ShareCardSwitchRow::ShareCardSwitchRow(QString icon, QString caption, QString accessibleLabel, QWidget *parent)
    : QWidget(parent)
    , m_icon(std::move(icon))
    , m_switch(new ShareCardSwitch(this))
{
    setCursor(Qt::PointingHandCursor);
    m_switch->setAccessibleName(accessibleLabel);
    auto *row = new QHBoxLayout(this);
    // The left margin leaves space for the icon that paintEvent draws itself: 20 px of inset, 18
    // of icon and 12 of gap.
    row->setContentsMargins(20 + 18 + 12, 8, 20, 8);
    auto *text = new QVBoxLayout;
    text->setSpacing(2);
    text->addWidget(label(caption, trackedFont(10, QFont::DemiBold, 2.4), AppColors::textMuted(), this));
    m_detail = label(QString(), trackedFont(13, QFont::Normal, 0, true), AppColors::textSecondary(), this);
    text->addWidget(m_detail);
    row->addLayout(text, 1);
    row->addWidget(m_switch);
    // The row listens to clicked, which setChecked does not emit, so neither the reset here nor
    // setState can set off another request.
    connect(m_switch, &QAbstractButton::clicked, this, [this] {
        // The click already flipped the switch; the composer sets it from its state.
        m_switch->setChecked(!m_switch->isChecked());
        // With the flip undone, isChecked() is the old value again and its opposite is what the
        // user asked for. From off, the click turns the switch on, the line above turns it off,
        // and toggled(true) goes out.
        Q_EMIT toggled(!m_switch->isChecked());
    });
}

void ShareCardSwitchRow::setState(bool value, const QString &detail)
{
    m_switch->setChecked(value);
    m_detail->setText(detail);
}

bool ShareCardSwitchRow::value() const
{
    return m_switch->isChecked();
}

QString ShareCardSwitchRow::detailText() const
{
    return m_detail->text();
}

// Handles clicks on the icon, the texts and the empty space; an ordinary click on the switch is
// accepted by that button and handled by its own connection. Releasing outside the row cancels the
// click. The switch itself does not move until setState is called.
void ShareCardSwitchRow::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        Q_EMIT toggled(!m_switch->isChecked());
    }
}

void ShareCardSwitchRow::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    MaterialIcons::paint(painter, QRectF(20, 0, 18, height()), m_icon, toQColor(AppColors::textSecondary()), 18);
}

ShareCardPillButton::ShareCardPillButton(QString label, bool filled, QWidget *parent)
    : QAbstractButton(parent)
    , m_filled(filled)
{
    setText(label);
    setAccessibleName(label);
    setCursor(Qt::PointingHandCursor);
    setFont(trackedFont(12, QFont::DemiBold, 1.8));
}

QSize ShareCardPillButton::sizeHint() const
{
    const QFontMetricsF metrics(font());
    // Adds 20 px on each side of the text and 16 above and below. Rounding up keeps a fractional
    // text width from being cut short.
    return QSize(int(std::ceil(metrics.horizontalAdvance(text()))) + 40, int(std::ceil(metrics.height())) + 32);
}

// Being busy also disables the button, so it takes no clicks until setBusy(false), which enables
// it again.
void ShareCardPillButton::setBusy(bool busy)
{
    m_busy = busy;
    setEnabled(!busy);
    update();
}

void ShareCardPillButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    // Half the height as the radius makes the two ends full semicircles.
    const double radius = box.height() / 2;
    // When disabled, a filled button fades both its fill and its label, and an outlined one fades
    // its label but not its border.
    const double dim = isEnabled() ? 1.0 : 0.55;
    if (m_filled) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(toQColor(AppColors::primary().withOpacity(dim)));
    } else {
        painter.setPen(QPen(toQColor(AppColors::border()), 1));
        painter.setBrush(Qt::NoBrush);
    }
    painter.drawRoundedRect(box, radius, radius);
    if (m_filled && m_busy) {
        const QRectF ring(box.center().x() - 8, box.center().y() - 8, 16, 16);
        painter.setPen(QPen(toQColor(AppColors::background()), 2, Qt::SolidLine, Qt::RoundCap));
        painter.setBrush(Qt::NoBrush);
        // Qt measures arcs in sixteenths of a degree, anticlockwise from three o'clock. This one
        // starts at 90 degrees, the top, and runs 270 degrees clockwise to end at nine o'clock.
        // The 1 px inset keeps the 2 px pen within the 16 px ring.
        painter.drawArc(ring.adjusted(1, 1, -1, -1), 90 * 16, -270 * 16);
        return;
    }
    painter.setFont(font());
    painter.setPen(toQColor((m_filled ? AppColors::background() : AppColors::textSecondary()).withOpacity(dim)));
    painter.drawText(box, Qt::AlignCenter, text());
}

ShareCardActions::ShareCardActions(QWidget *parent)
    : QWidget(parent)
    , m_copy(new ShareCardPillButton(QStringLiteral("COPY TEXT"), false, this))
    , m_share(new ShareCardPillButton(QStringLiteral("SHARE"), true, this))
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(20, 12, 20, 12);
    row->setSpacing(10);
    row->addWidget(m_copy, 1);
    row->addWidget(m_share, 1);
    connect(m_copy, &QAbstractButton::clicked, this, &ShareCardActions::copyRequested);
    connect(m_share, &QAbstractButton::clicked, this, &ShareCardActions::shareRequested);
}

void ShareCardActions::setBusy(bool busy)
{
    // The copy button is only disabled and dimmed; the share button goes through its own setBusy
    // because it also shows the ring.
    m_copy->setEnabled(!busy);
    m_share->setBusy(busy);
}

ShareCardTextPreview::ShareCardTextPreview(const ShareCardContent &content, std::optional<QString> notice, QWidget *parent)
    : QWidget(parent)
    , m_content(content)
{
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->viewport()->setAutoFillBackground(false);
    scroll->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
    auto *holder = new QWidget(scroll);
    holder->setAttribute(Qt::WA_TranslucentBackground);
    auto *centring = new QHBoxLayout(holder);
    centring->setContentsMargins(24, 8, 24, 12);
    auto *column = new QWidget(holder);
    column->setMaximumWidth(520);
    auto *layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);
    layout->addWidget(label(QStringLiteral("PREVIEW"), trackedFont(10, QFont::DemiBold, 2.4), AppColors::textMuted(), column));
    auto *bubble = new QFrame(column);
    bubble->setObjectName(QStringLiteral("shareCardBubble"));
    // The selector by object name limits the border and background to the bubble. Without a
    // selector, the rules would pass down to the labels inside it as well.
    bubble->setStyleSheet(QStringLiteral("#shareCardBubble { background: %1; border: 1px solid %2; border-radius: 14px; }")
                              .arg(toQColor(AppColors::surface()).name(), toQColor(AppColors::border()).name()));
    auto *inside = new QVBoxLayout(bubble);
    inside->setContentsMargins(18, 18, 18, 18);
    inside->setSpacing(12);
    m_text = label(QString(), fontPx(16), AppColors::text(), bubble);
    m_text->setWordWrap(true);
    m_text->setTextFormat(Qt::RichText);
    m_text->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // Rich text is needed for the line height. The words are escaped before line breaks become
    // tags, because the other order would escape the tags too and show them as text: "a < b", a
    // line break and "c" become "a &lt; b<br/>c".
    m_text->setText(QStringLiteral("<div style=\"line-height:150%\">")
        + m_content.plainText().toHtmlEscaped().replace(QLatin1Char('\n'), QStringLiteral("<br/>")) + QStringLiteral("</div>"));
    m_link = label(m_content.link, fontPx(13), AppColors::primary(), bubble);
    m_link->setWordWrap(true);
    // Caps the link at about two lines, with 1.4 times the font's line spacing allowed for each. A
    // spacing of 17 px gives 47.6, rounded up to 48.
    m_link->setMaximumHeight(int(std::ceil(QFontMetricsF(fontPx(13)).lineSpacing() * 1.4 * 2)));
    inside->addWidget(m_text);
    inside->addWidget(m_link);
    layout->addWidget(bubble);
    layout->addStretch(1);
    centring->addStretch(1);
    // The heavy stretch gives the column nearly all the width on a narrow page; on a wide one it
    // stops at 520 px and the side stretches centre it.
    centring->addWidget(column, 100);
    centring->addStretch(1);
    scroll->setWidget(holder);
    holder->setAutoFillBackground(false);
    outer->addWidget(scroll, 1);
    // The notice goes in the outer layout below the scroll area, so it stays in view while the
    // preview scrolls.
    if (notice) {
        QLabel *note = label(*notice, fontPx(12), AppColors::textMuted(), this);
        note->setWordWrap(true);
        note->setAlignment(Qt::AlignCenter);
        note->setContentsMargins(28, 0, 28, 10);
        outer->addWidget(note);
    }
}

void ShareCardTextPreview::setIncludeLink(bool includeLink)
{
    // An empty link stays hidden even when links are switched on, which avoids an empty gap in the
    // bubble.
    m_link->setVisible(includeLink && !m_content.link.isEmpty());
}

QString ShareCardTextPreview::previewText() const
{
    // Reads the content rather than the label, whose text is escaped HTML.
    return m_content.plainText();
}

bool ShareCardTextPreview::showsLink() const
{
    // isHidden() looks at the label's own flag, so the answer holds even while the preview itself
    // is off screen, where isVisible() would be false.
    return !m_link->isHidden();
}
