/*
 * Draws settings rows, a search clear button, a selection bar, an empty state and a notification
 * notice from hand-painted widgets and small Qt layouts. Pressable parts hand their callback to
 * PressableBase through setOnTap and paint themselves in paintEvent. State stays with the caller:
 * a tap reports the wanted value or action, and the switch changes only when setValue is called.
 * SearchClearButton follows its field's text instead, and ReferenceSelectionBar works out its
 * margins again whenever it is shown or reparented. The notice is built as plain content first and
 * then handed to DialogHost, which the coroutine waits on.
 */
#include "shared/widgets/settings_switch_row.h"

#include "shared/state/app_colors.h"
#include "shared/state/gradient_ring_colors.h"
#include "shared/widgets/animated_gradient_border.h"
#include "shared/widgets/dialog_host.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/icon_label_painter.h"
#include "shared/widgets/navigator.h"
#include "shared/widgets/painted_box.h"
#include "shared/widgets/palette_colors.h"
#include "shared/widgets/safe_area.h"
#include "shared/widgets/semantic_button.h"
#include "theme/color_conversion.h"
#include "theme/material_icons.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

using namespace std::chrono_literals;

namespace {

// Returns a label without a parent, so the caller must add it to a layout or otherwise take it
// over.
QLabel *switchRowLabel(const QString &content, double px, int weight, Color color)
{
    auto *label = new QLabel(content);
    QFont font = fontPx(px);
    font.setWeight(QFont::Weight(weight));
    label->setFont(font);
    setTextColor(label, color);
    return label;
}

// The hairline bottom border, over a faint primary tint while hovered.
void paintRowBackground(QWidget *widget, bool hovered)
{
    QPainter painter(widget);
    if (hovered) {
        painter.fillRect(widget->rect(), toQColor(AppColors::primary().withOpacity(0.05)));
    }
    // Painted after the tint so that the line stays on top of it. In a row 48 px high it covers
    // 47.5 to 48.
    painter.fillRect(QRectF(0, widget->height() - 0.5, widget->width(), 0.5), toQColor(AppColors::border()));
}

// Measuring and drawing the title both go through this one font; a different font in either place
// would put the elision and the size hint out of step with the painted text.
QFont rowTitleFont()
{
    return fontPx(15);
}

// A filled stadium button with a label, dimmed to the light surface without an action.
class StadiumButton : public PressableBase
{
public:
    StadiumButton(const QString &label, std::function<void()> onTap)
        : m_label(label)
    {
        setOnTap(std::move(onTap));
        markAsSemanticButton(this, label);
        // Has to follow setOnTap, because hasAction() is what decides whether the button is
        // enabled, and paintEvent asks it again for the colours.
        setEnabled(hasAction());
        setFixedHeight(40);
    }
    // The text width is rounded up before the 36 px of side room is added, so a fraction is never
    // cut off: 80.2 px of text gives 81 + 36 = 117.
    QSize sizeHint() const override { return QSize(int(std::ceil(QFontMetricsF(labelFont()).horizontalAdvance(m_label))) + 36, 40); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        const QRectF box(rect());
        const Color fill = hasAction() ? AppColors::primary() : AppColors::surfaceLight();
        // A radius of half the height, 20 px at the fixed height of 40, turns both ends into half
        // circles.
        paintFilledBox(painter, box, toQColor(fill), box.height() / 2);
        painter.setFont(labelFont());
        painter.setPen(toQColor(hasAction() ? legibleOn(fill) : AppColors::textMuted()));
        painter.drawText(box, Qt::AlignCenter, m_label);
    }

private:
    static QFont labelFont()
    {
        QFont font = fontPx(14);
        font.setWeight(QFont::Bold);
        return font;
    }
    QString m_label;
};

// A raised button with a download icon in the primary colour, its label in the
// background colour.
class RaisedIconButton : public PressableBase
{
public:
    RaisedIconButton(const QString &icon, const QString &label, std::function<void()> onTap)
        : m_icon(icon)
        , m_label(label)
    {
        setOnTap(std::move(onTap));
        markAsSemanticButton(this, label);
        setFixedHeight(44);
    }
    QSize sizeHint() const override { return QSize(int(std::ceil(centredIconLabelWidth(m_label, labelFont()))) + 40, 44); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // The inset leaves room for the shadow inside the widget, which clips what is painted
        // beyond it. At 44 px high the face spans 2 to 40 and the shadow, 2 px lower, spans 4 to
        // 42.
        const QRectF box = QRectF(rect()).adjusted(2, 2, -2, -4);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(0, 0, 0, 50));
        // The shadow goes down first; the face then covers all of it but the strip below.
        painter.drawRoundedRect(box.translated(0, 2), 12, 12);
        painter.setBrush(toQColor(AppColors::primary()));
        painter.drawRoundedRect(box, 12, 12);
        paintCentredIconLabel(painter, box, m_icon, m_label, labelFont(), toQColor(AppColors::background()));
    }

private:
    static QFont labelFont()
    {
        QFont font = fontPx(14);
        font.setWeight(QFont::DemiBold);
        return font;
    }
    QString m_icon;
    QString m_label;
};

} // namespace

// --- Switch ----------------------------------------------------------------------

SettingsSwitch::SettingsSwitch(bool value, std::function<void(bool)> onChanged, QWidget *parent)
    : PressableBase(parent)
    , m_value(value)
{
    // A tap only asks for the opposite value and leaves m_value alone, so the knob stays put until
    // the caller answers with setValue. m_value is read at the time of the tap, so later taps
    // follow the value now shown.
    setOnTap([this, onChanged] {
        if (onChanged) {
            onChanged(!m_value);
        }
    });
    setFixedSize(sizeHint());
}

// Does not run onChanged, so a caller can set the value from inside its own change handler without
// starting a loop. An unchanged value costs no repaint.
void SettingsSwitch::setValue(bool value)
{
    if (value == m_value) {
        return;
    }
    m_value = value;
    update();
}

void SettingsSwitch::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF track = QRectF(rect()).adjusted(1, 2, -1, -2);
    painter.setPen(Qt::NoPen);
    painter.setBrush(toQColor(m_value ? AppColors::primary() : AppColors::border()));
    painter.drawRoundedRect(track, track.height() / 2, track.height() / 2);
    // The knob keeps 2 px of track around it. At 44 × 26 the track spans 1 to 43 across and is 22
    // high, so the knob is 18 wide and starts at x = 3 when off and at 43 - 2 - 18 = 23 when on.
    const double knob = track.height() - 4;
    const double x = m_value ? track.right() - 2 - knob : track.left() + 2;
    painter.setBrush(QColor(255, 255, 255));
    painter.drawEllipse(QRectF(x, track.top() + 2, knob, knob));
}

// --- Switch row ------------------------------------------------------------------

SettingsSwitchRow::SettingsSwitchRow(const QString &title, bool value, std::function<void(bool)> onChanged, QWidget *parent)
    : PressableBase(parent)
{
    setOnTap([onChanged, value] {
        if (onChanged) {
            onChanged(!value);
        }
    });
    markAsSemanticButton(this, title + (value ? QStringLiteral(", on") : QStringLiteral(", off")));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(16, 12, 16, 12);
    auto *label = switchRowLabel(title, 15, QFont::Normal, AppColors::text());
    // The label takes no mouse events of its own, so a press on the title lands on the row itself.
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_title = label;
    // The stretch gives the title all the spare width and so holds the switch at the row's end.
    row->addWidget(label, 1);
    // The switch gets its own copy of onChanged and runs it from its own tap handler, not through
    // the row's.
    m_switch = new SettingsSwitch(value, onChanged);
    row->addWidget(m_switch);
}

void SettingsSwitchRow::hoverChanged(bool hovered)
{
    m_hovered = hovered;
    update();
}

void SettingsSwitchRow::paintEvent(QPaintEvent *)
{
    paintRowBackground(this, m_hovered);
}

// --- Choice row ------------------------------------------------------------------

SettingsChoiceRow::SettingsChoiceRow(const QString &title, const QString &choice, std::function<void()> onTap, QWidget *parent)
    : PressableBase(parent)
    , m_title(title)
    , m_choice(choice)
{
    setOnTap(std::move(onTap));
    markAsSemanticButton(this, title + QStringLiteral(", ") + choice);
    setMinimumHeight(48);
    // Takes whatever width the layout offers, while the height stays at the 48 px of sizeHint. The
    // row has no child widgets: title, choice and chevron are all painted, so their positions
    // exist only in paintEvent.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

// The text's natural width rounded up and capped at kChoiceWidth: 95.3 px gives 96, and 240 px
// gives 180. Must use the same 14 px font as shownChoice and paintEvent.
double SettingsChoiceRow::choiceWidth() const
{
    return std::min<double>(kChoiceWidth, std::ceil(QFontMetricsF(fontPx(14)).horizontalAdvance(m_choice)));
}

QString SettingsChoiceRow::shownChoice() const
{
    // The cut is made against the fixed cap, so a choice that fits in 180 px comes back whole.
    return QFontMetricsF(fontPx(14)).elidedText(m_choice, Qt::ElideRight, kChoiceWidth);
}

QSize SettingsChoiceRow::sizeHint() const
{
    // Adds up the same pieces that paintEvent lays out: left margin, title, gap, choice, gap,
    // chevron, right margin. A 100 px title and a 60 px choice need 16 + 100 + 12 + 60 + 4 + 20 +
    // 16 = 228. Change the numbers in both places together.
    return QSize(int(16 + QFontMetricsF(rowTitleFont()).horizontalAdvance(m_title) + 12 + choiceWidth() + 4 + 20 + 16), 48);
}

void SettingsChoiceRow::hoverChanged(bool hovered)
{
    m_hovered = hovered;
    update();
}

void SettingsChoiceRow::paintEvent(QPaintEvent *)
{
    // The background uses a painter of its own that ends when the call returns. It has to end
    // before the next one begins, since a widget takes only one active painter at a time.
    paintRowBackground(this, m_hovered);
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // Positions are worked out from the right edge, and the title gets what is left. In a row
        // 400 px wide the chevron starts at 364, a 60 px choice at 300, and the title has 300 - 12
        // - 16 = 272 px from x = 16.
        const double chevronLeft = width() - 16 - 20;
        MaterialIcons::paint(painter, QRectF(chevronLeft, (height() - 20) / 2.0, 20, 20), QStringLiteral("chevron_right"),
            toQColor(AppColors::textMuted()), 20);
        const double choiceLeft = chevronLeft - 4 - choiceWidth();
        painter.setFont(fontPx(14));
        painter.setPen(toQColor(AppColors::textSecondary()));
        // The extra pixel of width keeps rounding in the text layout from clipping a glyph.
        painter.drawText(QRectF(choiceLeft, 0, choiceWidth() + 1, height()), Qt::AlignRight | Qt::AlignVCenter, shownChoice());
        const QFontMetricsF metrics(rowTitleFont());
        painter.setFont(rowTitleFont());
        painter.setPen(toQColor(AppColors::text()));
        // Held at zero for rows too narrow for the choice and chevron, where the difference would
        // go negative.
        const double titleWidth = std::max(0.0, choiceLeft - 12 - 16);
        painter.drawText(
            QRectF(16, 0, titleWidth, height()), Qt::AlignLeft | Qt::AlignVCenter, metrics.elidedText(m_title, Qt::ElideRight, titleWidth));
    }
}

// --- Search clear button ---------------------------------------------------------

SearchClearButton::SearchClearButton(QLineEdit *field, std::function<void()> onCleared, double iconSize, QWidget *parent)
    : QWidget(parent)
    , m_field(field)
    , m_onCleared(std::move(onCleared))
    , m_iconSize(iconSize)
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // Without text the widget takes up no room at all; rebuild() switches between this and 40 ×
    // 40.
    setFixedSize(0, 0);
    if (field) {
        connect(field, &QLineEdit::textChanged, this, &SearchClearButton::rebuild);
    }
    // textChanged reports only later edits, so a field that already holds text needs this first
    // call to get its button.
    rebuild();
}

// m_button doubles as the state: null means hidden. Work is done only when the text turns from
// empty to non-empty or back, so typing further letters returns early. A null or destroyed field
// counts as empty, because m_field is a QPointer.
void SearchClearButton::rebuild()
{
    const bool show = m_field && !m_field->text().isEmpty();
    if (show == isShown()) {
        return;
    }
    if (!show) {
        m_button->hide();
        m_button->setParent(nullptr);
        // Deletion has to wait for the event loop: a click clears the field, which emits
        // textChanged and comes back here while the button is still emitting clicked. Deleting it
        // at once would destroy the sender in the middle of its own signal.
        m_button->deleteLater();
        m_button = nullptr;
        setFixedSize(0, 0);
        return;
    }
    m_button = new QToolButton;
    m_button->setFixedSize(40, 40);
    m_button->setAutoRaise(true);
    m_button->setIcon(MaterialIcons::icon(QStringLiteral("close"), toQColor(AppColors::textMuted()), m_iconSize));
    m_button->setIconSize(QSize(int(m_iconSize), int(m_iconSize)));
    m_button->setToolTip(QStringLiteral("Clear"));
    m_button->setAccessibleName(QStringLiteral("Clear"));
    m_button->setCursor(Qt::PointingHandCursor);
    connect(m_button, &QToolButton::clicked, this, [this] {
        if (m_field) {
            // Clearing comes before the callback, so m_onCleared already finds the field empty.
            // This call also runs rebuild() through textChanged, and m_button is null by the time
            // it returns.
            m_field->clear();
        }
        if (m_onCleared) {
            m_onCleared();
        }
    });
    layout()->addWidget(m_button);
    setFixedSize(40, 40);
}

// --- Selection bar ---------------------------------------------------------------

ReferenceSelectionBar::ReferenceSelectionBar(Options options, QWidget *parent, TickerProvider *ticker)
    : QWidget(parent)
    , m_options(std::move(options))
{
    m_row = new QHBoxLayout(this);
    m_row->setSpacing(10);
    m_cancel = new QToolButton;
    m_cancel->setAutoRaise(true);
    m_cancel->setFixedSize(40, 40);
    m_cancel->setIcon(MaterialIcons::icon(QStringLiteral("close"), toQColor(AppColors::textSecondary()), 22));
    m_cancel->setIconSize(QSize(22, 22));
    m_cancel->setToolTip(QStringLiteral("Cancel"));
    m_cancel->setAccessibleName(QStringLiteral("Cancel"));
    // The handler holds a copy of onCancel and touches no member of the bar when it runs.
    connect(m_cancel, &QToolButton::clicked, this, [onCancel = m_options.onCancel] {
        if (onCancel) {
            onCancel();
        }
    });
    m_row->addWidget(m_cancel);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    // The count is written into the label once and the class has no setter for it, so a new count
    // needs a new bar.
    texts->addWidget(switchRowLabel(countText(), 15, QFont::Bold, AppColors::text()));
    auto *hint = switchRowLabel(m_options.hint, 12, QFont::Normal, AppColors::textMuted());
    hint->setWordWrap(true);
    texts->addWidget(hint);
    m_row->addLayout(texts, 1);
    // onAction is copied, not moved, because the highlight branch below still tests it to decide
    // whether the ring turns.
    m_action = new StadiumButton(m_options.actionLabel, m_options.onAction);
    if (m_options.highlight) {
        AnimatedGradientBorder::Options ring;
        ring.radius = 100;
        ring.width = 2;
        ring.glow = 0;
        ring.colors = aiColors();
        ring.period = 3600ms;
        ring.animate = bool(m_options.onAction);
        // The ring is built around the button and takes its place in the row; m_action still
        // points to the button inside.
        m_ring = new AnimatedGradientBorder(m_action, ring, nullptr, ticker);
        m_row->addWidget(m_ring);
    } else {
        m_row->addWidget(m_action);
    }
    applyPadding();
}

QString ReferenceSelectionBar::countText() const
{
    return QString::number(m_options.selectedCount) + QStringLiteral(" selected");
}

int ReferenceSelectionBar::contentBottomPadding() const
{
    // Padding and inset are added before rounding, so the result is rounded only once: 16 + 34
    // gives 50 with the safe area on, and 16 with it off.
    return int(std::round(m_options.bottomPadding + (m_options.bottomSafeArea ? safeAreaInsets(this).bottom() : 0)));
}

void ReferenceSelectionBar::applyPadding()
{
    // A fractional border is rounded up so the content never overlaps it: 0.5 px counts as 1 and
    // gives a top margin of 13.
    const int border = int(std::ceil(m_options.topBorderWidth));
    m_row->setContentsMargins(14, 12 + border, 14, contentBottomPadding());
}

bool ReferenceSelectionBar::event(QEvent *event)
{
    // The type is read first and alone decides whether the bar is read after: a deferred
    // delete ends the bar inside QWidget::event.
    const QEvent::Type type = event->type();
    const bool handled = QWidget::event(event);
    // The inset is read through this widget, so the margins set in the constructor may no longer
    // fit once the bar has a new parent or appears on screen.
    if ((type == QEvent::ParentChange || type == QEvent::Show) && m_row) {
        applyPadding();
    }
    return handled;
}

void ReferenceSelectionBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), toQColor(AppColors::surface()));
    painter.fillRect(QRectF(0, 0, width(), m_options.topBorderWidth), toQColor(AppColors::border()));
}

// --- Empty state -----------------------------------------------------------------

namespace {

// The rounded square behind the empty state's icon: a 32 px mark in a 64 px tile.
class IconTile : public QWidget
{
public:
    explicit IconTile(QString icon)
        : m_icon(std::move(icon))
    {
        setFixedSize(64, 64);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        paintFilledBox(painter, QRectF(rect()), toQColor(AppColors::surfaceLight()), 18);
        MaterialIcons::paint(painter, QRectF(rect()), m_icon, toQColor(AppColors::primary()), 32);
    }

private:
    QString m_icon;
};

} // namespace

InstallRequiredEmptyState::InstallRequiredEmptyState(const QString &icon, const QString &title, const QString &message,
    const QString &buttonLabel, std::function<void()> onOpenLibrary, QWidget *parent)
    : QWidget(parent)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(32, 32, 32, 32);
    column->setSpacing(14);
    // Equal stretches here and after the button keep the group centred vertically at any height.
    column->addStretch(1);
    column->addWidget(new IconTile(icon), 0, Qt::AlignHCenter);
    auto *heading = switchRowLabel(title, 20, QFont::Bold, AppColors::text());
    heading->setAlignment(Qt::AlignHCenter);
    heading->setWordWrap(true);
    column->addWidget(heading);
    auto *body = switchRowLabel(message, 14, QFont::Normal, AppColors::textSecondary());
    body->setAlignment(Qt::AlignHCenter);
    body->setWordWrap(true);
    column->addWidget(body);
    m_open = new RaisedIconButton(QStringLiteral("file_download"), buttonLabel, std::move(onOpenLibrary));
    column->addWidget(m_open, 0, Qt::AlignHCenter);
    column->addStretch(1);
}

// --- Notification notice ---------------------------------------------------------

QWidget *notificationPermissionNoticeContent()
{
    // Built without a parent: whoever calls this must take the widget over, as the dialog host
    // does below.
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(24, 22, 24, 14);
    column->setSpacing(12);
    column->addWidget(switchRowLabel(QStringLiteral("Notifications are off"), 18, QFont::Bold, AppColors::text()));
    auto *body = switchRowLabel(
        QStringLiteral("Your device has notifications turned off for Vellumar, and it only offers to ask once. Your choices are "
                       "saved \u2014 turn notifications on in system settings and they will start arriving."),
        14, QFont::Normal, AppColors::textSecondary());
    body->setWordWrap(true);
    // A wrapping label can shrink to a narrow column; the minimum keeps the lines at a readable
    // length.
    body->setMinimumWidth(300);
    column->addWidget(body);
    auto *actions = new QHBoxLayout;
    // The leading stretch pushes the button to the right edge.
    actions->addStretch(1);
    auto *notNow = new QToolButton;
    notNow->setText(QStringLiteral("Not now"));
    notNow->setAutoRaise(true);
    notNow->setCursor(Qt::PointingHandCursor);
    QFont font = fontPx(14);
    font.setWeight(QFont::DemiBold);
    notNow->setFont(font);
    QPalette palette = notNow->palette();
    palette.setColor(QPalette::ButtonText, toQColor(AppColors::primary()));
    notNow->setPalette(palette);
    // Content is also the connection's context, so the connection ends with the widget that the
    // handler captures.
    QObject::connect(notNow, &QToolButton::clicked, content, [content] { closePopup(content); });
    actions->addWidget(notNow);
    column->addLayout(actions);
    return content;
}

// The awaited result is dropped, so closing the dialog in any way simply ends the task. The
// context widget is used only to open the dialog and is not touched after the wait.
Task<> showNotificationPermissionNotice(QWidget *context)
{
    QWidget *content = notificationPermissionNoticeContent();
    auto waiting = DialogHost::show<bool>(context, content);
    co_await waiting;
}
