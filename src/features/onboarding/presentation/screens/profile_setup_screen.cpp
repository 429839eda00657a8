/*
 * Builds the step that asks for a name: a scrolling page with an editable name, the account's
 * address drawn read-only, and a button that saves and moves on. Edits run through nameChanged(),
 * which sets the error line and the button from the field's text. A press goes to _continue(),
 * which checks canContinue(), raises m_saving and starts the _persistName() coroutine; that one
 * saves through the AuthStore and then leaves for "/welcome". The coroutine can outlive the
 * screen, so it works through guarded pointers.
 */
#include "features/onboarding/presentation/screens/profile_setup_screen.h"

#include "features/auth/application/auth_store.h"
#include "features/onboarding/domain/profile_name_rules.h"
#include "features/onboarding/presentation/screens/setup_step_exit.h"
#include "services/onboarding/onboarding_telemetry.h"
#include "shared/providers/app_stores.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/auth_text_field.h"
#include "shared/widgets/bare_layout.h"
#include "shared/widgets/circular_progress.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/painted_pressable.h"
#include "shared/widgets/plain_scroll_area.h"
#include "shared/widgets/wrap_label.h"
#include "theme/color_conversion.h"
#include "theme/material_icons.h"
#include "utils/async.h"

#include <QFontMetricsF>
#include <QLineEdit>
#include <QPainter>

namespace {

constexpr Color kErrorRed = Color::argb(0xFFC1554E);

// Text in a see-through background colour would not show on the primary fill, so the surface
// colour takes over when the background is not opaque.
Color inkOnPrimary()
{
    return AppColors::background().isOpaque() ? AppColors::background() : AppColors::surface();
}

// "Continue": the primary fill with the label in the background colour, faded while it
// takes no press, the ring in place of the label while saving.
class _ContinueButton : public PaintedPressable
{
public:
    _ContinueButton(std::function<void()> onTap, QWidget *parent)
        : PaintedPressable(parent)
        , m_ring(new CircularProgress(20, 2, this))
    {
        setOnTap(std::move(onTap));
        setAccessibleName(QStringLiteral("Continue"));
        setFocusPolicy(Qt::StrongFocus);
        // The height follows the font: the label's height rounded up, plus 32. A label 18 px high
        // gives a 50 px button.
        setFixedHeight(int(std::ceil(QFontMetricsF(fontPx(15, QFont::DemiBold)).height())) + 32);
        m_ring->setColor(inkOnPrimary());
        m_ring->hide();
    }

    // The flags are stored before refreshCursor() and update(), because takesTaps() and
    // paintEvent() read them through takesPresses().
    void setState(bool enabled, bool busy)
    {
        m_enabled = enabled;
        m_busy = busy;
        m_ring->setVisible(busy);
        refreshCursor();
        update();
    }
    bool takesPresses() const { return m_enabled && !m_busy; }

protected:
    // A button that is disabled or saving refuses the tap even though its action is still set.
    bool takesTaps() const override { return hasAction() && takesPresses(); }
    void resizeEvent(QResizeEvent *) override { m_ring->move((width() - m_ring->width()) / 2, (height() - m_ring->height()) / 2); }
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        // Saving counts as not live, so the fill drops to 40 % then too, even with a valid name.
        const bool live = takesPresses();
        QColor fill = toQColor(live ? AppColors::primary() : AppColors::primary().withOpacity(0.40));
        if (live && pressed()) {
            fill = fill.darker(110);
        }
        painter.setBrush(fill);
        painter.drawRoundedRect(QRectF(rect()), 12, 12);
        // The ring is a child centred over this same spot, so the label is left out while it
        // shows.
        if (!m_busy) {
            painter.setFont(fontPx(15, QFont::DemiBold));
            painter.setPen(toQColor(live ? inkOnPrimary() : inkOnPrimary().withOpacity(0.70)));
            painter.drawText(rect(), Qt::AlignCenter, QStringLiteral("Continue"));
        }
    }

private:
    CircularProgress *m_ring;
    bool m_enabled = false;
    bool m_busy = false;
};

} // namespace

// ---- ReadOnlyEmail ----

namespace {
constexpr double kEmailLabelPx = 12;
constexpr double kEmailTextPx = 15;
constexpr double kEmailPadding = 14;
constexpr double kLabelGap = 6;
} // namespace

ReadOnlyEmail::ReadOnlyEmail(const QString &email, QWidget *parent)
    : QWidget(parent)
    , m_email(email)
{
    setFocusPolicy(Qt::NoFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setAccessibleName(QStringLiteral("Email"));
    // The address is painted rather than held in a child label, so assistive tools get it from
    // this description; setEmail() has to keep it in step.
    setAccessibleDescription(shownText());
}

void ReadOnlyEmail::setEmail(const QString &email)
{
    // The screen calls this on each change signal of the store, so an unchanged address returns
    // before any repaint.
    if (email == m_email) {
        return;
    }
    m_email = email;
    setAccessibleDescription(shownText());
    update();
}

QString ReadOnlyEmail::shownText() const
{
    return m_email.isEmpty() ? QStringLiteral("—") : m_email;
}

QSize ReadOnlyEmail::sizeHint() const
{
    // The height adds the label, the 6 px gap, 14 px padding above and below, and a text line at
    // least as high as the 16 px lock. A label of 15 and a text of 18 give 15 + 6 + 28 + 18 = 67.
    const double label = QFontMetricsF(fontPx(kEmailLabelPx)).height();
    const double text = std::max(QFontMetricsF(fontPx(kEmailTextPx)).height(), 16.0);
    return {320, int(std::ceil(label + kLabelGap + 2 * kEmailPadding + text))};
}

QSize ReadOnlyEmail::minimumSizeHint() const
{
    return {120, sizeHint().height()};
}

void ReadOnlyEmail::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QFont labelFont = fontPx(kEmailLabelPx);
    const double labelHeight = QFontMetricsF(labelFont).height();
    painter.setFont(labelFont);
    painter.setPen(toQColor(AppColors::textMuted()));
    painter.drawText(QRectF(2, 0, width() - 2, labelHeight), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Email"));

    // The half-pixel inset centres the 1 px border inside the widget, so no side of it is clipped.
    const QRectF box = QRectF(0, labelHeight + kLabelGap, width(), height() - labelHeight - kLabelGap).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(QPen(toQColor(AppColors::border()), 1));
    painter.setBrush(toQColor(AppColors::surface()));
    painter.drawRoundedRect(box, 8, 8);
    const QRectF inside = box.adjusted(kEmailPadding, 0, -kEmailPadding, 0);
    const QRectF lock(inside.right() - 16, inside.center().y() - 8, 16, 16);
    MaterialIcons::paint(painter, lock, QStringLiteral("lock_outline"), toQColor(AppColors::textMuted()), 16);
    const QFont textFont = fontPx(kEmailTextPx);
    painter.setFont(textFont);
    painter.setPen(toQColor(AppColors::textSecondary()));
    // The text stops 8 px short of the 16 px lock: 300 px inside the padding leave 276 for the
    // address, and the same width decides where it is elided.
    const QRectF textBox(inside.left(), inside.top(), inside.width() - 16 - 8, inside.height());
    painter.drawText(
        textBox, Qt::AlignLeft | Qt::AlignVCenter, QFontMetricsF(textFont).elidedText(shownText(), Qt::ElideRight, textBox.width()));
}

// ---- ProfileSetupScreen ----

ProfileSetupScreen::ProfileSetupScreen(ProfileSetupScreenDeps deps, QWidget *parent)
    : QWidget(parent)
    , m_deps(std::move(deps))
{
    setObjectName(QStringLiteral("ProfileSetupScreen"));
    // Filled in before anything else, since the code below uses the store and the step report
    // without testing them. An empty `go` stays empty here: leaveSetupStep() falls back to the
    // router.
    if (!m_deps.auth) {
        m_deps.auth = &AppStores::instance().auth();
    }
    if (!m_deps.stepReached) {
        m_deps.stepReached = [](const QString &step) { OnboardingTelemetry::instance().stepReached(step); };
    }
    m_deps.stepReached(QStringLiteral("profile"));

    QVBoxLayout *scroll = plainScrollColumn(this);
    scroll->setContentsMargins(24, 24, 24, 24);
    auto *holder = new QWidget;
    scroll->addWidget(holder);
    scroll->addStretch();
    QWidget *page = centredPageColumn(holder, 480);
    auto *column = bareLayout(page);

    column->addWidget(plainLabel(QStringLiteral("Set up your profile"), 26, toQColor(AppColors::text()), nullptr, QFont::Bold));
    column->addSpacing(8);
    QLabel *lead
        = plainLabel(QStringLiteral("Add your name to personalize your account."), 13.5, toQColor(AppColors::textSecondary()), nullptr);
    column->addWidget(lead);
    column->addSpacing(24);

    m_name = new AuthTextField(QStringLiteral("Name"), AuthTextField::Options{});
    // QLineEdit holds text set from code to this limit as well as typed text.
    m_name->edit()->setMaxLength(kProfileNameMaxLength);
    column->addWidget(m_name);
    m_error = plainLabel(QString(), 12, toQColor(kErrorRed), nullptr);
    m_error->setContentsMargins(2, 6, 0, 0);
    m_error->hide();
    column->addWidget(m_error);
    column->addSpacing(16);

    m_email = new ReadOnlyEmail(userEmail());
    // The e-mail view is the connection's context object, so the connection ends with the view it
    // updates.
    connect(m_deps.auth, &AuthStore::changed, m_email, [this] { m_email->setEmail(userEmail()); });
    column->addWidget(m_email);
    column->addSpacing(24);

    m_continue = new _ContinueButton([this] { _continue(); }, nullptr);
    column->addWidget(m_continue);

    // The provider's name goes in before textChanged is connected, so the error line and the
    // button get their first state from the direct nameChanged() call below.
    if (const std::optional<QString> provided = m_deps.auth->providerDisplayName()) {
        m_name->setText(*provided);
    }
    // Return in the field ends the typing, not the step.
    connect(m_name->edit(), &QLineEdit::textChanged, this, [this] { nameChanged(); });
    nameChanged();
}

ProfileSetupScreen::~ProfileSetupScreen() = default;

QString ProfileSetupScreen::userEmail() const
{
    const std::optional<AuthUser> &user = m_deps.auth->user();
    // No user and a user without an address both give an empty string, which the view shows as a
    // dash.
    return user && user->email ? *user->email : QString();
}

bool ProfileSetupScreen::canContinue() const
{
    return !m_saving && isProfileNameValid(m_name->text());
}

// Also called when the text is the same but m_saving has changed, as _continue() does. The cast
// holds because the constructor makes m_continue a _ContinueButton.
void ProfileSetupScreen::nameChanged()
{
    const std::optional<QString> error = profileNameError(m_name->text());
    m_error->setText(error.value_or(QString()));
    m_error->setVisible(error.has_value());
    static_cast<_ContinueButton *>(m_continue)->setState(isProfileNameValid(m_name->text()), m_saving);
}

void ProfileSetupScreen::_continue()
{
    // Asked again here although the button refuses such presses, because this method is public and
    // can be called without the button.
    if (!canContinue()) {
        return;
    }
    // The flag goes up before the save starts, and nameChanged() passes it on to the button; a
    // second call then stops at canContinue().
    m_saving = true;
    nameChanged();
    fireAndForget(_persistName(m_name->text()), QStringLiteral("ProfileSetupScreen"));
}

// The name is taken by value, so the coroutine keeps its own copy while it is suspended.
Task<> ProfileSetupScreen::_persistName(QString name)
{
    // The screen and the store may both be destroyed during the save. After the co_await no member
    // may be touched until `self` has been tested; a store that is already gone skips the save but
    // not the way out.
    QPointer<ProfileSetupScreen> self(this);
    QPointer<AuthStore> auth(m_deps.auth);
    if (auth) {
        co_await auth->saveDisplayName(name);
    }
    if (!self) {
        co_return;
    }
    // The saving flag stays: the step is left.
    leaveSetupStep(self, self->m_deps.go, QStringLiteral("/welcome"));
}

void ProfileSetupScreen::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), toQColor(AppColors::background()));
}
