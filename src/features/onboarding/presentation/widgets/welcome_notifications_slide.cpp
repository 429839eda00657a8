/*
 * Lets the user pick reminders and their times, saving each choice as it is made. A tap on a card
 * runs _toggle, which updates the selection and the card at once, then writes to the store and
 * asks for permission when a reminder was switched on. A selected card carries a time pill;
 * tapping that runs _pickTime, which updates the kept minutes, the pill and the store. Both are
 * coroutines that may outlast the slide, so after a wait they reach it through a QPointer.
 */
#include "features/onboarding/presentation/widgets/welcome_notifications_slide.h"

#include "features/onboarding/presentation/widgets/devotional_setup_views.h"
#include "features/settings/application/reminder_preferences_store.h"
#include "services/daily_surfaces/reminder_scheduler_service.h"
#include "shared/platform/haptics.h"
#include "shared/providers/app_stores.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/bare_layout.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/plain_scroll_area.h"
#include "shared/widgets/time_picker_dialog.h"
#include "shared/widgets/wrap_label.h"
#include "theme/color_conversion.h"
#include "theme/material_icons.h"
#include "utils/async.h"
#include "utils/time_of_day_format.h"

#include <QFontMetricsF>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <cmath>

// ---- NotificationSetupHeader ----

namespace {

// Contrast is worked out against this colour, so it has to be a solid one; the surface colour
// steps in when the theme's background is not opaque.
Color pageBackground()
{
    return AppColors::background().isOpaque() ? AppColors::background() : AppColors::surface();
}

// The bell tile: 72 square, corners 20, the accent at 14 % under the bell in the accent.
class _BellTile : public QWidget
{
public:
    _BellTile() { setFixedSize(72, 72); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // Worked out at each paint, so a repaint after a theme change uses the new colours.
        const Color accent = accentOn(pageBackground());
        painter.setPen(Qt::NoPen);
        painter.setBrush(toQColor(accent.withOpacity(0.14)));
        painter.drawRoundedRect(QRectF(rect()), 20, 20);
        MaterialIcons::paint(painter, QRectF(rect()), QStringLiteral("notifications"), toQColor(accent), 34);
    }
};

// The label is made without a parent; the layout it is added to gives it one.
QLabel *centredLine(const QString &text, double px, int weight, Color color)
{
    QLabel *label = plainLabel(text, px, toQColor(color), nullptr, weight);
    label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    return label;
}

} // namespace

NotificationSetupHeader::NotificationSetupHeader(QWidget *parent)
    : QWidget(parent)
{
    auto *column = bareLayout(this);
    auto *tileRow = new QHBoxLayout;
    tileRow->addStretch();
    tileRow->addWidget(new _BellTile);
    tileRow->addStretch();
    column->addLayout(tileRow);
    column->addSpacing(16);
    // Unlike the tile's accent, the text colours are chosen once, while the header is being built.
    const Color background = pageBackground();
    column->addWidget(centredLine(QStringLiteral("What should we bring you?"), 24, QFont::Bold, legibleOn(background)));
    column->addSpacing(8);
    column->addWidget(centredLine(QStringLiteral("Pick as many as you like — or none. Nothing arrives unless you choose it."), 13.5,
        QFont::Normal, subtitleColorOn(background)));
}

// Keeps the secondary colour while its contrast with the background is at least 4.5; a ratio of
// 4.4 falls back to the legible colour.
Color NotificationSetupHeader::subtitleColorOn(Color background)
{
    const Color secondary = AppColors::textSecondary();
    return contrastRatio(secondary, background) >= 4.5 ? secondary : legibleOn(background);
}

// ---- NotificationSetupTimeRow ----

namespace {
constexpr double kRowTopGap = 12;
constexpr double kPillPadX = 12;
constexpr double kPillPadY = 8;
constexpr double kClockPx = 15;
constexpr double kArrowPx = 16;

// This font and the next serve both measuring in pillRect and drawing in paintEvent. Were the two
// to differ, the text would no longer fit its pill.
QFont timeFont()
{
    return fontPx(13, QFont::Bold);
}

QFont changeFont()
{
    return fontPx(11.5, QFont::DemiBold);
}
} // namespace

// `minutes` counts from midnight and should lie in 0 to 1439. Strong focus lets the row be reached
// by Tab as well as by click, which keyPressEvent depends on.
NotificationSetupTimeRow::NotificationSetupTimeRow(int minutes, Color accent, std::function<void()> onTap, QLocale locale, QWidget *parent)
    : QWidget(parent)
    , m_minutes(minutes)
    , m_accent(accent)
    , m_onTap(std::move(onTap))
    , m_locale(std::move(locale))
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setAccessibleName(timeText() + QStringLiteral(" · Change"));
}

// The spoken name contains the time and the width depends on its text, so both are renewed along
// with the picture. The tap handler is not called.
void NotificationSetupTimeRow::setMinutes(int minutes)
{
    m_minutes = minutes;
    setAccessibleName(timeText() + QStringLiteral(" · Change"));
    updateGeometry();
    update();
}

QString NotificationSetupTimeRow::timeText() const
{
    // Splits the minutes into hours and minutes: 450 becomes 7 and 30, then shown in the locale's
    // own style.
    return m_locale.toString(QTime(m_minutes / 60, m_minutes % 60), hourMinuteFormat(m_locale));
}

// Adds up the pieces from left to right: paddings, gaps and icons take 70 px, so a time 50 px wide
// and a "Change" of 40 px make a pill of 160. paintEvent steps through the same widths and gaps; a
// change in one needs the same change in the other.
QRectF NotificationSetupTimeRow::pillRect() const
{
    const double time = QFontMetricsF(timeFont()).horizontalAdvance(timeText());
    const double change = QFontMetricsF(changeFont()).horizontalAdvance(QStringLiteral("Change"));
    const double inner = std::max({kClockPx, kArrowPx, QFontMetricsF(timeFont()).height()});
    const double w = kPillPadX * 2 + kClockPx + 7 + time + 6 + change + 2 + kArrowPx;
    return QRectF(0, kRowTopGap, std::ceil(w), std::ceil(inner + 2 * kPillPadY));
}

QSize NotificationSetupTimeRow::sizeHint() const
{
    const QRectF pill = pillRect();
    return {int(std::ceil(pill.right() + 1)), int(std::ceil(pill.bottom() + 1))};
}

QSize NotificationSetupTimeRow::minimumSizeHint() const
{
    // Equal to the preferred size, so a layout does not squeeze the text.
    return sizeHint();
}

void NotificationSetupTimeRow::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Moving the edges in by half a pixel centres the 1 px outline on whole pixels and keeps it
    // inside the pill's box.
    const QRectF pill = pillRect().adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(QPen(toQColor(m_accent.withOpacity(0.45)), 1));
    painter.setBrush(toQColor(m_accent.withOpacity(m_pressed ? 0.20 : 0.12)));
    painter.drawRoundedRect(pill, pill.height() / 2, pill.height() / 2);
    double x = pill.left() + kPillPadX;
    const double midY = pill.center().y();
    MaterialIcons::paint(
        painter, QRectF(x, midY - kClockPx / 2, kClockPx, kClockPx), QStringLiteral("schedule"), toQColor(m_accent), kClockPx);
    x += kClockPx + 7;
    painter.setFont(timeFont());
    painter.setPen(toQColor(AppColors::text()));
    const double time = QFontMetricsF(timeFont()).horizontalAdvance(timeText());
    // The extra pixel of width keeps rounding from cutting off the last character.
    painter.drawText(QRectF(x, pill.top(), time + 1, pill.height()), Qt::AlignLeft | Qt::AlignVCenter, timeText());
    x += time + 6;
    painter.setFont(changeFont());
    painter.setPen(toQColor(AppColors::textMuted()));
    const double change = QFontMetricsF(changeFont()).horizontalAdvance(QStringLiteral("Change"));
    painter.drawText(QRectF(x, pill.top(), change + 1, pill.height()), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Change"));
    x += change + 2;
    MaterialIcons::paint(painter, QRectF(x, midY - kArrowPx / 2, kArrowPx, kArrowPx), QStringLiteral("keyboard_arrow_down"),
        toQColor(AppColors::textMuted()), kArrowPx);
}

void NotificationSetupTimeRow::mousePressEvent(QMouseEvent *event)
{
    // The pill's presses are its own, never the card's under it.
    event->accept();
    // The 12 px gap above the pill belongs to the widget but not to the pill, so a press there
    // starts nothing.
    if (event->button() == Qt::LeftButton && pillRect().contains(event->position())) {
        m_pressed = true;
        update();
    }
}

void NotificationSetupTimeRow::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
    // The pressed look is cleared before tap() runs, so it does not linger while the handler
    // works. Releasing outside the pill cancels the tap.
    const bool wasPressed = m_pressed;
    m_pressed = false;
    update();
    if (wasPressed && event->button() == Qt::LeftButton && pillRect().contains(event->position())) {
        tap();
    }
}

void NotificationSetupTimeRow::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Space || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        tap();
        return;
    }
    // Other keys go to the base class, so they can still reach the parent widgets.
    QWidget::keyPressEvent(event);
}

void NotificationSetupTimeRow::tap()
{
    Haptics::selectionClick();
    if (m_onTap) {
        // Calls a copy, because the handler may lead to this row being replaced, and the member
        // function object would then be destroyed while running.
        auto onTap = m_onTap;
        onTap();
    }
}

// ---- WelcomeNotificationsSlide ----

namespace {

// Fills in only what the caller left empty. Afterwards the store, the permission request and the
// time picker are set, and the slide uses them without testing for null.
WelcomeNotificationsSlideDeps withAppDefaults(WelcomeNotificationsSlideDeps deps)
{
    if (!deps.store) {
        deps.store = &AppStores::instance().reminderPreferences();
    }
    if (!deps.requestPermission) {
        deps.requestPermission = [] { return ReminderSchedulerService::instance().requestPermission(); };
    }
    if (!deps.pickTime) {
        deps.pickTime = [](QWidget *context, QTime time, QString helpText) { return showTimePicker(context, time, std::move(helpText)); };
    }
    return deps;
}

} // namespace

// Builds one card per reminder choice in list order, none selected. Stored times are not read here
// but when one is first needed.
WelcomeNotificationsSlide::WelcomeNotificationsSlide(WelcomeNotificationsSlideDeps deps, QWidget *parent)
    : QWidget(parent)
    , m_deps(withAppDefaults(std::move(deps)))
{
    setObjectName(QStringLiteral("WelcomeNotificationsSlide"));
    QVBoxLayout *scroll = plainScrollColumn(this);
    scroll->setContentsMargins(24, 24, 24, 8);
    auto *holder = new QWidget;
    scroll->addWidget(holder);
    // Takes up spare height below the content, so the cards stay at the top of a tall window.
    scroll->addStretch();
    QWidget *page = centredPageColumn(holder, 480);
    auto *column = bareLayout(page);
    column->addWidget(new NotificationSetupHeader);
    column->addSpacing(20);
    for (const ReminderChoice &choice : reminderChoices()) {
        column->addWidget(_choiceCard(choice));
        column->addSpacing(10);
    }
    column->addSpacing(4);
    QLabel *footnote = plainLabel(kFootnote, 12, toQColor(AppColors::textMuted()), nullptr);
    footnote->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    column->addWidget(footnote);
}

WelcomeNotificationsSlide::~WelcomeNotificationsSlide() = default;

DevotionalSetupOptionCard *WelcomeNotificationsSlide::card(const QString &id) const
{
    // An unknown id gives null, as the map answers with a default pointer.
    return m_cards.value(id);
}

// Null both for an unknown id and for a card that is switched off, since such a card has no
// detail.
NotificationSetupTimeRow *WelcomeNotificationsSlide::timeRow(const QString &id) const
{
    DevotionalSetupOptionCard *found = card(id);
    return found ? qobject_cast<NotificationSetupTimeRow *>(found->detail()) : nullptr;
}

// Reads the stored times once. Later reads would overwrite a time picked for a card that has since
// been switched off, which is kept only in m_minutes.
void WelcomeNotificationsSlide::ensureMinutes()
{
    if (m_minutesRead) {
        return;
    }
    m_minutesRead = true;
    for (const ReminderChoice &choice : reminderChoices()) {
        m_minutes.insert(choice.id, choice.readMinutes(*m_deps.store));
    }
}

int WelcomeNotificationsSlide::minutesOf(const QString &id)
{
    ensureMinutes();
    return m_minutes.value(id, ReminderPreferencesStore::kDefaultMinutes);
}

// The handler holds its own copy of the choice, so it does not depend on the constructor's loop.
DevotionalSetupOptionCard *WelcomeNotificationsSlide::_choiceCard(const ReminderChoice &choice)
{
    auto *card = new DevotionalSetupOptionCard(
        choice.label, AppColors::primary(), false,
        [this, choice] { fireAndForget(_toggle(choice), QStringLiteral("WelcomeNotificationsSlide")); }, nullptr, nullptr, m_deps.ticker);
    m_cards.insert(choice.id, card);
    return card;
}

// Brings a card in line with m_selected. Switching on builds a new time row from the kept minutes,
// so a time picked earlier returns after the card was off.
void WelcomeNotificationsSlide::syncCard(const ReminderChoice &choice)
{
    DevotionalSetupOptionCard *target = card(choice.id);
    if (!target) {
        return;
    }
    const bool on = m_selected.contains(choice.id);
    target->setSelected(on);
    if (on) {
        target->setDetail(new NotificationSetupTimeRow(
            minutesOf(choice.id), AppColors::primary(),
            [this, choice] { fireAndForget(_pickTime(choice), QStringLiteral("WelcomeNotificationsSlide")); }, m_deps.locale));
    } else {
        target->setDetail(nullptr);
    }
}

// Everything the user sees changes before the first wait, so quick taps alternate properly. The
// store pointer, the new state and the minutes are copied to locals because the slide may be gone
// when the coroutine resumes.
Task<> WelcomeNotificationsSlide::_toggle(ReminderChoice choice)
{
    QPointer<WelcomeNotificationsSlide> self(this);
    ReminderPreferencesStore *store = m_deps.store;
    const bool on = !m_selected.contains(choice.id);
    if (on) {
        m_selected.insert(choice.id);
    } else {
        m_selected.remove(choice.id);
    }
    const int minutes = minutesOf(choice.id);
    syncCard(choice);
    co_await choice.apply(*store, on);
    if (on) {
        co_await choice.applyMinutes(*store, minutes);
        // One permission request is open at a time. A second card switched on meanwhile has its
        // choice and time saved and stops here; the answer to the first request covers both.
        if (!self || self->m_askingPermission) {
            co_return;
        }
        self->m_askingPermission = true;
        auto request = self->m_deps.requestPermission;
        const bool granted = co_await request();
        if (self) {
            self->m_askingPermission = false;
        }
        // Goes through the local pointer, so the answer is stored even if the slide has closed.
        // After a refusal the card stays selected and its choice saved, but reminders are set as
        // not enabled.
        co_await store->setEnabled(granted);
    } else if (self && self->m_selected.isEmpty()) {
        co_await store->setEnabled(false);
    }
}

// Opens the picker at the current time and stores the answer as minutes from midnight: 18:05
// becomes 18 × 60 + 5 = 1085. A cancelled picker changes nothing.
Task<> WelcomeNotificationsSlide::_pickTime(ReminderChoice choice)
{
    QPointer<WelcomeNotificationsSlide> self(this);
    const int current = minutesOf(choice.id);
    auto pick = m_deps.pickTime;
    const std::optional<QTime> picked = co_await pick(this, QTime(current / 60, current % 60), reminderTimeHelpText(choice));
    if (!picked || !self) {
        co_return;
    }
    const int minutes = picked->hour() * 60 + picked->minute();
    self->m_minutes.insert(choice.id, minutes);
    // Looked up again after the wait, because the card may have been switched off or given a new
    // row while the picker was open.
    if (NotificationSetupTimeRow *row = self->timeRow(choice.id)) {
        row->setMinutes(minutes);
    }
    // For a card no longer selected the time stays in m_minutes only; _toggle writes it to the
    // store when the card is next switched on.
    if (self->m_selected.contains(choice.id)) {
        co_await choice.applyMinutes(*self->m_deps.store, minutes);
    }
}
