/*
 * Builds the email sign-up form and keeps its feedback in step with what is typed. A text change
 * in one of the three fields runs rebuild(), which derives a fresh form state and pushes it to the
 * strength meter, the requirement rows and the create button. Those widgets hold only what they
 * paint, and the meter and rows drop an update that changes nothing. Submitting goes through
 * _submit(), whether it comes from the button or from a field, and the caller reports progress
 * back with setBusy().
 */
#include "features/onboarding/presentation/widgets/email_password_section.h"

#include "shared/state/app_colors.h"
#include "shared/widgets/auth_text_field.h"
#include "shared/widgets/circular_progress.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/semantic_button.h"
#include "theme/color_conversion.h"
#include "theme/material_icons.h"
#include "utils/animation_controller.h"
#include "utils/ticker.h"

#include <QFontMetricsF>
#include <QGridLayout>
#include <QLineEdit>
#include <QPainter>
#include <QVBoxLayout>

#include <cmath>

namespace {

constexpr int kMeterBars = 5;
constexpr double kMeterBarHeight = 6;
constexpr double kMeterBarGap = 4;
constexpr double kMeterLabelGap = 12;
// Reserved even while the label is empty, so the bars keep their width when a label appears or
// changes.
constexpr double kMeterLabelWidth = 52;
constexpr double kRequirementIcon = 15;
constexpr double kRequirementGap = 8;
constexpr double kRequirementPadY = 2;
// Start value, lower bound and fade-out target of the button's opacity, so the controller rests
// exactly at its bound while the form is invalid.
constexpr double kInvalidButtonOpacity = 0.4;

QFont meterLabelFont()
{
    return fontPx(11.5, QFont::DemiBold);
}

QFont requirementFont()
{
    return fontPx(12);
}

} // namespace

// ---- _StrengthMeter ----

_StrengthMeter::_StrengthMeter(QWidget *parent)
    : QWidget(parent)
    , m_strength(_strength(QString(), AppColors::textMuted()))
{
    setObjectName(QStringLiteral("StrengthMeter"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void _StrengthMeter::setPassword(const QString &password)
{
    // An empty password lights no bar, without asking passwordRulesMet().
    const int lit = password.isEmpty() ? 0 : passwordRulesMet(password);
    const _Strength strength = _strength(password, AppColors::textMuted());
    // Both are compared because each shows: the count sets how many bars light, the strength sets
    // their colour and the label.
    if (lit == m_lit && strength == m_strength) {
        return;
    }
    m_lit = lit;
    m_strength = strength;
    setAccessibleName(strength.label);
    update();
}

QSize _StrengthMeter::sizeHint() const
{
    // The taller of bar and label line, rounded up so that a fractional font height is not cut
    // off. The width is only a hint, as the size policy lets the meter expand.
    return QSize(200, int(std::ceil(std::max(kMeterBarHeight, QFontMetricsF(meterLabelFont()).height()))));
}

void _StrengthMeter::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // At a width of 300 the bars share 300 - 12 - 52 = 236. Less four gaps of 4 that leaves 220,
    // so each bar is 44 wide and they start at 0, 48, 96, 144 and 192. The clamps keep both widths
    // from going negative in a very narrow widget.
    const double barsWidth = std::max(0.0, width() - kMeterLabelGap - kMeterLabelWidth);
    const double barWidth = std::max(0.0, (barsWidth - kMeterBarGap * (kMeterBars - 1)) / kMeterBars);
    const double top = (height() - kMeterBarHeight) / 2.0;
    painter.setPen(Qt::NoPen);
    for (int i = 0; i < kMeterBars; ++i) {
        painter.setBrush(toQColor(i < m_lit ? m_strength.color : AppColors::border()));
        painter.drawRoundedRect(QRectF(i * (barWidth + kMeterBarGap), top, barWidth, kMeterBarHeight), 3, 3);
    }
    if (!m_strength.label.isEmpty()) {
        painter.setPen(toQColor(m_strength.color));
        painter.setFont(meterLabelFont());
        painter.drawText(
            QRectF(width() - kMeterLabelWidth, 0, kMeterLabelWidth, height()), Qt::AlignRight | Qt::AlignVCenter, m_strength.label);
    }
}

// ---- _RequirementRow ----

_RequirementRow::_RequirementRow(PasswordRequirement requirement, QWidget *parent)
    : QWidget(parent)
    , m_requirement(std::move(requirement))
{
    // Ignored horizontally, so a long label cannot push its grid column wider; paintEvent() elides
    // the text to the width the row is given.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    setAccessibleName(m_requirement.label);
}

void _RequirementRow::setRequirement(const PasswordRequirement &requirement)
{
    if (requirement == m_requirement) {
        return;
    }
    m_requirement = requirement;
    setAccessibleName(requirement.label);
    update();
}

QSize _RequirementRow::sizeHint() const
{
    const QFontMetricsF metrics(requirementFont());
    return QSize(int(kRequirementIcon + kRequirementGap + metrics.horizontalAdvance(m_requirement.label)),
        int(std::ceil(std::max(kRequirementIcon, metrics.height()) + 2 * kRequirementPadY)));
}

void _RequirementRow::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const bool met = m_requirement.met;
    const QRectF icon(0, (height() - kRequirementIcon) / 2.0, kRequirementIcon, kRequirementIcon);
    MaterialIcons::paint(painter, icon, met ? QStringLiteral("check_circle") : QStringLiteral("radio_button_unchecked"),
        toQColor(met ? AppColors::primary() : AppColors::textMuted()), kRequirementIcon);
    const QFont font = requirementFont();
    // QRectF::right() is x plus width, without the off-by-one of QRect, so the text starts at 15 +
    // 8 = 23. A row 150 wide leaves 127 for it.
    const QRectF text(icon.right() + kRequirementGap, 0, std::max(0.0, width() - icon.right() - kRequirementGap), height());
    painter.setFont(font);
    painter.setPen(toQColor(met ? AppColors::textSecondary() : AppColors::textMuted()));
    painter.drawText(
        text, Qt::AlignLeft | Qt::AlignVCenter, QFontMetricsF(font).elidedText(m_requirement.label, Qt::ElideRight, text.width()));
}

// ---- PasswordRequirements ----

PasswordRequirements::PasswordRequirements(QList<PasswordRequirement> requirements, QWidget *parent)
    : QWidget(parent)
    , m_grid(new QGridLayout(this))
{
    m_grid->setContentsMargins(0, 0, 0, 0);
    m_grid->setHorizontalSpacing(12);
    m_grid->setVerticalSpacing(0);
    // Equal stretch, together with the rows' ignored width, splits the space evenly between the
    // columns.
    m_grid->setColumnStretch(0, 1);
    m_grid->setColumnStretch(1, 1);
    setRequirements(requirements);
}

void PasswordRequirements::setRequirements(const QList<PasswordRequirement> &requirements)
{
    // Only a different count rebuilds the rows. With the same count they are updated in place by
    // index, so typing does not recreate widgets and only a changed row repaints.
    if (requirements.size() != m_rows.size()) {
        // Deleting a row also takes it out of the grid, so the cells are free for the new ones.
        // The list must be cleared at once, as its pointers are dangling.
        qDeleteAll(m_rows);
        m_rows.clear();
        for (qsizetype i = 0; i < requirements.size(); ++i) {
            auto *row = new _RequirementRow(requirements[i], this);
            // Fills left to right, then down: index 0 goes to row 0, column 0, index 1 to row 0,
            // column 1, and index 3 to row 1, column 1.
            m_grid->addWidget(row, int(i / 2), int(i % 2), Qt::AlignTop);
            m_rows.append(row);
        }
        return;
    }
    for (qsizetype i = 0; i < requirements.size(); ++i) {
        m_rows[i]->setRequirement(requirements[i]);
    }
}

// ---- _CreateAccountButton ----

_CreateAccountButton::_CreateAccountButton(std::function<void()> onPressed, QWidget *parent, TickerProvider *ticker)
    : PaintedPressable(parent)
    , m_ring(new CircularProgress(18, 2, this))
    , m_fade(new AnimationController(ticker ? *ticker : TickerProvider::system(), std::chrono::milliseconds(200),
          AnimationController::Options{.lowerBound = kInvalidButtonOpacity, .upperBound = 1.0, .value = kInvalidButtonOpacity}, this))
{
    setObjectName(kLabel);
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFont(fontPx(16, QFont::Bold));
    m_ring->setColor(legibleOn(AppColors::primary()));
    // The ring lies over the middle of the button; clicks there must reach the button instead of
    // the ring.
    m_ring->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_ring->hide();
    setOnTap(std::move(onPressed));
    markAsSemanticButton(this, kLabel);
    // paintEvent() reads the fade's value, so each step of the animation needs a repaint.
    connect(m_fade, &AnimationController::valueChanged, this, qOverload<>(&QWidget::update));
}

void _CreateAccountButton::setState(bool formValid, bool busy)
{
    // The fade starts only when validity flips. This runs on each text change, and a further
    // keystroke in a still valid form must not start it again.
    if (formValid != m_valid) {
        m_valid = formValid;
        if (formValid) {
            m_fade->animateTo(1.0);
        } else {
            m_fade->animateBack(kInvalidButtonOpacity);
        }
    }
    if (busy != m_busy) {
        m_busy = busy;
        m_ring->setVisible(busy);
    }
    refreshCursor();
    update();
}

double _CreateAccountButton::opacity() const
{
    return m_fade->value();
}

QSize _CreateAccountButton::sizeHint() const
{
    const QFontMetricsF metrics(font());
    // The 18 keeps room for the ring even with a smaller font, and the height does not depend on
    // the busy state. A text height of 20 gives 28 + 20 = 48.
    return QSize(int(metrics.horizontalAdvance(kLabel) + 48), int(std::ceil(14 * 2 + std::max(18.0, metrics.height()))));
}

void _CreateAccountButton::resizeEvent(QResizeEvent *)
{
    const QSize ring = m_ring->sizeHint();
    // The ring is in no layout, so it is centred by hand on each resize.
    m_ring->setGeometry((width() - ring.width()) / 2, (height() - ring.height()) / 2, ring.width(), ring.height());
}

void _CreateAccountButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Fades the fill and the label together. The ring is a child widget that paints itself, so
    // this opacity does not reach it.
    painter.setOpacity(m_fade->value());
    const Color primary = AppColors::primary();
    // The same colours while disabled: only the opacity tells.
    const Color fill = pressed() && takesTaps() ? lerpColor(primary, AppColors::text(), 0.12) : primary;
    painter.setPen(Qt::NoPen);
    painter.setBrush(toQColor(fill));
    painter.drawRoundedRect(QRectF(rect()), 12, 12);
    // The ring takes the label's place while busy; the fill stays.
    if (m_busy) {
        return;
    }
    painter.setPen(toQColor(legibleOn(primary)));
    painter.setFont(font());
    painter.drawText(rect(), Qt::AlignCenter, kLabel);
}

// ---- EmailPasswordSection ----

EmailPasswordSection::EmailPasswordSection(Submit onSubmit, QWidget *parent, TickerProvider *ticker)
    : QWidget(parent)
    , m_onSubmit(std::move(onSubmit))
    , m_email(new AuthTextField(QStringLiteral("Email"), {.mode = AuthTextField::Mode::email}, this))
    , m_password(new AuthTextField(QStringLiteral("Password"), {.mode = AuthTextField::Mode::obscured}, this))
    , m_confirmation(new AuthTextField(QStringLiteral("Confirm password"), {.mode = AuthTextField::Mode::obscured}, this))
    , m_meter(new _StrengthMeter(this))
    , m_requirements(new PasswordRequirements(signUpFormState(QString(), QString(), QString()).requirements, this))
    , m_create(new _CreateAccountButton([this] { _submit(); }, this, ticker))
{
    setObjectName(QStringLiteral("EmailPasswordSection"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(m_email);
    column->addSpacing(10);
    column->addWidget(m_password);
    column->addSpacing(10);
    column->addWidget(m_confirmation);
    column->addSpacing(12);
    column->addWidget(m_meter);
    column->addSpacing(12);
    column->addWidget(m_requirements);
    column->addSpacing(14);
    column->addWidget(m_create);

    for (AuthTextField *field : {m_email, m_password, m_confirmation}) {
        // textChanged also fires when the text is set from code, so a prefilled field updates the
        // form as well.
        connect(field->edit(), &QLineEdit::textChanged, this, &EmailPasswordSection::rebuild);
        connect(field, &AuthTextField::submitted, this, &EmailPasswordSection::_submit);
    }
    // No text change has fired yet, so the first state is pushed by hand.
    rebuild();
}

void EmailPasswordSection::setBusy(bool busy)
{
    if (busy == m_busy) {
        return;
    }
    m_busy = busy;
    rebuild();
}

SignUpFormState EmailPasswordSection::formState() const
{
    // Worked out from the fields on each call and never cached, so _submit() judges the text as it
    // is at that moment.
    return signUpFormState(m_email->text(), m_password->text(), m_confirmation->text());
}

void EmailPasswordSection::rebuild()
{
    const SignUpFormState state = formState();
    m_meter->setPassword(m_password->text());
    m_requirements->setRequirements(state.requirements);
    m_create->setState(state.formValid(), m_busy);
}

void EmailPasswordSection::_submit()
{
    // A field's submitted signal does not pass through the button, so the conditions are checked
    // again here. An invalid form is dropped silently, and an empty callback is skipped because
    // calling an empty std::function throws.
    if (m_busy || !formState().formValid() || !m_onSubmit) {
        return;
    }
    // The email loses surrounding whitespace, while the password goes out exactly as typed, since
    // spaces can be part of it. The busy flag is not set here: the caller turns it on through
    // setBusy(), and that is what holds off a second submit.
    m_onSubmit(m_email->text().trimmed(), m_password->text());
}
