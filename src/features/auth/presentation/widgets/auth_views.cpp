/*
 * Builds the controls that the account entry pages are assembled from, painting the buttons by
 * hand and leaving the rest to layouts. The three button types hand their callback to the
 * pressable base through setOnTap(), and the base consults their takesTaps(), so a state change
 * has to refresh the cursor and repaint as well as store a flag. Pages push state down through
 * setters such as setBusy(), setActive() and setMessage(). AuthPageColumn supplies the scrolling,
 * width-limited column that pages fill. The title slot works the other way round: it watches its
 * page's events and asks a callback whether going back is possible.
 */
#include "features/auth/presentation/widgets/auth_views.h"

#include "shared/state/app_colors.h"
#include "shared/widgets/auth_text_field.h"
#include "shared/widgets/circular_progress.h"
#include "shared/widgets/elided_text_label.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/opaque_scroll_content.h"
#include "shared/widgets/palette_colors.h"
#include "shared/widgets/plain_scroll_area.h"
#include "shared/widgets/plain_text_label.h"
#include "shared/widgets/round_icon_button.h"
#include "shared/widgets/semantic_button.h"
#include "shared/widgets/shell_window.h"
#include "shared/widgets/social_links_bar.h"
#include "shared/widgets/wrap_row.h"
#include "theme/color_conversion.h"
#include "theme/material_icons.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

// The account area's one red, whatever the palette.
constexpr Color kAuthErrorRed = Color::argb(0xFFC1554E);
constexpr double kAuthCardRadius = 14;

QFrame *authDivider(QWidget *parent)
{
    auto *line = new QFrame(parent);
    line->setFixedHeight(1);
    line->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    fillBackground(line, AppColors::border());
    return line;
}

} // namespace

// ---- AuthProviderButton ----

AuthProviderButton::AuthProviderButton(const QString &icon, const QString &label, std::function<void()> onTap, QWidget *parent)
    : PaintedPressable(parent)
    , m_icon(icon)
    , m_label(label)
{
    setObjectName(label);
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFont(fontPx(16, QFont::Bold));
    setOnTap(std::move(onTap));
    markAsSemanticButton(this, label);
}

QSize AuthProviderButton::sizeHint() const
{
    const QFontMetricsF metrics(font());
    // The sum mirrors the offsets used in paintEvent(), so the two must change together. A label
    // 150 wide asks for 16 + 22 + 12 + 150 + 16 = 216, and with a font no taller than the 22 px
    // icon the height is 32 + 22 = 54.
    return QSize(int(16 + 22 + 12 + metrics.horizontalAdvance(m_label) + 16), int(16 * 2 + std::max(22.0, metrics.height())));
}

void AuthProviderButton::changeEvent(QEvent *event)
{
    // takesTaps() and the painted opacity both depend on isEnabled(), so the cursor and the
    // picture would be stale without this. The base class still gets the event afterwards,
    // whatever its type.
    if (event->type() == QEvent::EnabledChange) {
        refreshCursor();
        update();
    }
    PaintedPressable::changeEvent(event);
}

void AuthProviderButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Set before anything is drawn, so that the card, icon and label fade together.
    if (!isEnabled()) {
        painter.setOpacity(0.5);
    }
    // A 1 px pen is centred on its path. Half a pixel of inset keeps the border inside the widget
    // and on whole pixels: at 300 by 54 the path runs from 0.5 to 299.5 across, and the left
    // stroke covers exactly 0 to 1.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const Color fill = pressed() ? lerpColor(AppColors::surface(), AppColors::text(), 0.06) : AppColors::surface();
    painter.setPen(QPen(toQColor(AppColors::borderLight()), 1));
    painter.setBrush(toQColor(fill));
    painter.drawRoundedRect(box, kAuthCardRadius, kAuthCardRadius);

    const QColor ink = toQColor(AppColors::text());
    // Centred vertically, 16 from the left: a height of 54 gives a top of (54 - 22) / 2 = 16.
    const QRectF iconBox(16, (height() - 22) / 2.0, 22, 22);
    MaterialIcons::paint(painter, iconBox, m_icon, ink, 22);
    painter.setPen(ink);
    painter.setFont(font());
    // The text starts at 16 + 22 + 12 = 50 and stops 16 before the right edge, so a 300 px card
    // leaves it 234. This relies on QRectF, whose right() is x plus width; the integer QRect would
    // give one less.
    painter.drawText(
        QRectF(iconBox.right() + 12, 0, width() - iconBox.right() - 12 - 16, height()), Qt::AlignVCenter | Qt::AlignLeft, m_label);
}

// ---- AuthProviderSection ----

_OrUseEmailLabel::_OrUseEmailLabel(QWidget *parent)
    : QWidget(parent)
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    // Both dividers have stretch 1 and the label none, so the lines share the leftover width
    // equally and the label stays in the middle.
    row->addWidget(authDivider(this), 1, Qt::AlignVCenter);
    row->addSpacing(12);
    row->addWidget(plainTextLabel(kText, fontPx(13), AppColors::textMuted(), this));
    row->addSpacing(12);
    row->addWidget(authDivider(this), 1, Qt::AlignVCenter);
}

AuthProviderSection::AuthProviderSection(bool showApple, std::function<void()> onApple, std::function<void()> onGoogle, QWidget *parent)
    : QWidget(parent)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // Without Apple neither the button nor its 12 px gap is added, and m_apple keeps its null
    // default, which setBusy() has to allow for.
    if (showApple) {
        m_apple = new AuthProviderButton(QStringLiteral("apple"), QStringLiteral("Continue with Apple"), std::move(onApple), this);
        column->addWidget(m_apple);
        column->addSpacing(12);
    }
    m_google = new AuthProviderButton(QStringLiteral("mail_outline"), QStringLiteral("Continue with Google"), std::move(onGoogle), this);
    column->addWidget(m_google);
    column->addSpacing(24);
    column->addWidget(new _OrUseEmailLabel(this));
}

void AuthProviderSection::setBusy(bool busy)
{
    m_busy = busy;
    for (AuthProviderButton *button : {m_apple, m_google}) {
        if (button) {
            // Disabling is enough here: the button's changeEvent() repaints it and its takesTaps()
            // turns false.
            button->setEnabled(!busy);
        }
    }
}

// ---- AuthEmailFields ----

AuthEmailFields::AuthEmailFields(QWidget *parent)
    : QWidget(parent)
    , m_email(new AuthTextField(QStringLiteral("Email"), {.mode = AuthTextField::Mode::email}, this))
    , m_password(new AuthTextField(QStringLiteral("Password"), {.mode = AuthTextField::Mode::obscured}, this))
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(m_email);
    column->addSpacing(16);
    column->addWidget(m_password);
}

// ---- AuthPrimaryButton ----

AuthPrimaryButton::AuthPrimaryButton(const QString &label, std::function<void()> onPressed, QWidget *parent)
    : PaintedPressable(parent)
    , m_label(label)
    , m_ring(new CircularProgress(20, 2, this))
{
    setObjectName(label);
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFont(fontPx(16, QFont::Bold));
    m_ring->setColor(AppColors::background());
    // The ring is a child lying over the button, so mouse events on it must fall through to the
    // button beneath.
    m_ring->setAttribute(Qt::WA_TransparentForMouseEvents);
    // A child that is not hidden explicitly would appear together with its parent; setBusy() is
    // what shows it.
    m_ring->hide();
    setOnTap(std::move(onPressed));
    markAsSemanticButton(this, label);
}

// The button is not disabled while busy; takesTaps() reads m_busy instead. That is why the cursor
// and the repaint are asked for here, as no enabled-change event will arrive.
void AuthPrimaryButton::setBusy(bool busy)
{
    if (busy == m_busy) {
        return;
    }
    m_busy = busy;
    m_ring->setVisible(busy);
    refreshCursor();
    update();
}

QSize AuthPrimaryButton::sizeHint() const
{
    const QFontMetricsF metrics(font());
    // The larger of 20 and the font height counts, plus 14 above and below: a label 60 wide in a
    // 19 px high font gives 108 by 48.
    return QSize(int(metrics.horizontalAdvance(m_label) + 48), int(14 * 2 + std::max(20.0, metrics.height())));
}

void AuthPrimaryButton::resizeEvent(QResizeEvent *)
{
    const QSize ring = m_ring->sizeHint();
    // The ring is in no layout, so it is centred by hand on each resize, hidden or not. A 20 by 20
    // ring in a 300 by 48 button lands at (140, 14).
    m_ring->setGeometry((width() - ring.width()) / 2, (height() - ring.height()) / 2, ring.width(), ring.height());
}

void AuthPrimaryButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    Color fill = AppColors::primary();
    // Tested before pressed(), so a press never tints the faded fill. Alpha 128 of 255 is about
    // half.
    if (m_busy || !isEnabled()) {
        fill = fill.withAlpha(128);
    } else if (pressed()) {
        fill = lerpColor(fill, AppColors::text(), 0.12);
    }
    painter.setPen(Qt::NoPen);
    painter.setBrush(toQColor(fill));
    painter.drawRoundedRect(QRectF(rect()), 12, 12);
    if (m_busy) {
        return;
    }
    painter.setPen(toQColor(AppColors::background()));
    painter.setFont(font());
    painter.drawText(rect(), Qt::AlignCenter, m_label);
}

// ---- AuthTextButton ----

AuthTextButton::AuthTextButton(const QString &text, std::function<void()> onTap, QWidget *parent)
    : PaintedPressable(parent)
    , m_text(text)
{
    setObjectName(text);
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setFont(fontPx(14, QFont::DemiBold));
    setOnTap(std::move(onTap));
    markAsSemanticButton(this, text);
}

void AuthTextButton::setText(const QString &text)
{
    if (text == m_text) {
        return;
    }
    m_text = text;
    // Keeps assistive technology in step with the painted text. The object name is left alone, so
    // it still holds the text given to the constructor.
    setAccessibleName(text);
    // The size policy is fixed, so the button's size comes from sizeHint(); the layout has to be
    // told that the hint changed.
    updateGeometry();
    update();
}

void AuthTextButton::setActive(bool active)
{
    // Separate from setEnabled(): an inactive button stays enabled and can still hold the focus,
    // but takesTaps() refuses presses.
    if (active == m_active) {
        return;
    }
    m_active = active;
    refreshCursor();
    update();
}

QSize AuthTextButton::sizeHint() const
{
    // A tight target: the text with 8 either side and a few pixels above and below.
    const QFontMetricsF metrics(font());
    // Rounded up so the last fraction of a glyph is not cut off: text measuring 80.3 by 16.4 gives
    // 81 + 16 = 97 by 17 + 8 = 25.
    return QSize(int(std::ceil(metrics.horizontalAdvance(m_text))) + 16, int(std::ceil(metrics.height())) + 8);
}

void AuthTextButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::TextAntialiasing);
    Color ink = m_active ? AppColors::primary() : AppColors::textMuted();
    if (m_active && pressed()) {
        ink = ink.withOpacity(0.7);
    }
    painter.setPen(toQColor(ink));
    painter.setFont(font());
    painter.drawText(rect(), Qt::AlignCenter, m_text);
}

// ---- AuthErrorText ----

AuthErrorText::AuthErrorText(QWidget *parent)
    : QWidget(parent)
    , m_text(new ElidedTextLabel(QString(), fontPx(13), toQColor(kAuthErrorRed), 12, 1.3, this))
{
    auto *column = new QVBoxLayout(this);
    // The 14 px gap belongs to this widget rather than to the parent's column, so it disappears
    // along with the hidden message.
    column->setContentsMargins(0, 14, 0, 0);
    column->setSpacing(0);
    m_text->setCentred(true);
    column->addWidget(m_text);
    hide();
}

void AuthErrorText::setMessage(const std::optional<QString> &message)
{
    m_message = message;
    m_text->setText(message.value_or(QString()));
    setAccessibleName(message.value_or(QString()));
    // Visibility follows whether a message is present, not its length: nullopt hides the line,
    // while an empty string still shows it.
    setVisible(message.has_value());
}

// ---- SignInFooter ----

SignInFooter::SignInFooter(
    std::function<void()> onForgotPassword, std::function<void()> onSignUp, std::function<void()> onGuest, QWidget *parent)
    : QWidget(parent)
    , m_forgot(new AuthTextButton(QStringLiteral("Forgot password?"), std::move(onForgotPassword), this))
    , m_error(new AuthErrorText(this))
    , m_signUp(new AuthTextButton(QStringLiteral("Sign Up"), std::move(onSignUp), nullptr))
    , m_guest(new AuthTextButton(QStringLiteral("Continue as guest"), std::move(onGuest), nullptr))
{
    // No vertical alignment on this column: the wrapping row below must get its height
    // for the width.
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // The link has a fixed size and needs the alignment to sit in the middle. The error line below
    // gets none, so it receives the full width to wrap in.
    column->addWidget(m_forgot, 0, Qt::AlignHCenter);
    column->addWidget(m_error);
    // This gap stays when the message is hidden: the links then sit 16 below "Forgot password?",
    // otherwise 16 below the message.
    column->addSpacing(16);

    auto *links = new WrapRow(0, 4, this);
    links->setCentred(true);
    links->setLineAlignment(Qt::AlignVCenter);
    links->add(plainTextLabel(QStringLiteral("No account?"), fontPx(14), AppColors::textSecondary(), nullptr));
    links->add(m_signUp);
    links->add(plainTextLabel(QStringLiteral("·"), fontPx(14), AppColors::textMuted(), nullptr));
    links->add(m_guest);
    column->addWidget(links);
    column->addSpacing(24);
    column->addWidget(new SocialLinksBar(false, false, this));
    column->addSpacing(16);
}

void SignInFooter::setMessage(const std::optional<QString> &message)
{
    m_error->setMessage(message);
}

std::optional<QString> SignInFooter::message() const
{
    return m_error->message();
}

// ---- AuthPageColumn ----

AuthPageColumn *AuthPageColumn::fill(QWidget *screen)
{
    // `screen` must not have a layout yet, because Qt refuses to install a second one on a widget.
    auto *outer = new QVBoxLayout(screen);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *page = new AuthPageColumn(screen);
    outer->addWidget(page);
    return page;
}

AuthPageColumn::AuthPageColumn(QWidget *parent)
    : QWidget(parent)
{
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    QScrollArea *scroll = plainScrollArea(this);
    // Only a holder of controls: the keys go on to the first field.
    scroll->setFocusPolicy(Qt::NoFocus);
    auto *content = new OpaqueScrollContent;
    m_centring = new QHBoxLayout(content);
    // Starting values only; resizeEvent() replaces them when the shell asks for different padding.
    m_centring->setContentsMargins(20, 20, 20, 20);
    auto *box = new QWidget(content);
    // A layout centres a widget that cannot grow to fill its cell. With content 800 wide and 20 px
    // margins, 760 is available, so the 480 box gets 140 of slack on either side and starts at
    // 160.
    box->setMaximumWidth(kMaxWidth);
    m_centring->addWidget(box);
    m_column = new QVBoxLayout(box);
    m_column->setContentsMargins(0, 0, 0, 0);
    // No automatic spacing: pages insert the gaps between their rows themselves.
    m_column->setSpacing(0);
    setPlainScrollContent(scroll, content);
    outer->addWidget(scroll, 1);
}

void AuthPageColumn::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const QMargins padding = shellContentPadding(this, 20, 20, 20, 20).toMargins();
    // Setting margins triggers another layout pass, so it is done only when the padding really
    // differs. The margins sit inside the scrolled content, which leaves the scroll area itself at
    // full size.
    if (m_centring->contentsMargins() != padding) {
        m_centring->setContentsMargins(padding);
    }
}

void AuthPageColumn::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), toQColor(AppColors::background()));
}

// ---- Title rows and text ----

QWidget *authTitleRow(const QString &title, double fontSize, bool canPop, std::function<void()> onBack, QWidget *parent)
{
    auto *row = new QWidget(parent);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    if (canPop) {
        layout->addWidget(
            new RoundIconButton(QStringLiteral("arrow_back"), QStringLiteral("Back"), 24, AppColors::text(), std::move(onBack), row));
        layout->addSpacing(8);
    }
    QLabel *label = plainTextLabel(title, fontPx(fontSize, QFont::Bold), AppColors::text(), row, true);
    label->setObjectName(QStringLiteral("AuthPageTitle"));
    layout->addWidget(label, 1);
    return row;
}

QWidget *authCloseOrBackRow(const QString &title, bool canPop, std::function<void()> onPress, QPointer<QWidget> &button)
{
    // Created without a parent, so the caller has to put it into a layout or otherwise own it.
    auto *header = new QWidget;
    auto *row = new QHBoxLayout(header);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    // The same `onPress` serves both looks, so the callback itself must tell going back from
    // closing. The caller's QPointer becomes null once the button is destroyed.
    button = new RoundIconButton(canPop ? QStringLiteral("arrow_back") : QStringLiteral("close"),
        canPop ? QStringLiteral("Back") : QStringLiteral("Close"), 24, AppColors::text(), std::move(onPress), header);
    row->addWidget(button);
    row->addSpacing(8);
    QLabel *label = plainTextLabel(title, fontPx(28, QFont::Bold), AppColors::text(), header);
    label->setObjectName(QStringLiteral("AuthPageTitle"));
    row->addWidget(label, 1);
    return header;
}

AuthTitleSlot::AuthTitleSlot(QWidget *page, QString title, double fontSize, std::function<bool()> canPop, std::function<void()> onBack)
    : QObject(page)
    , m_page(page)
    , m_title(std::move(title))
    , m_fontSize(fontSize)
    , m_canPop(std::move(canPop))
    , m_onBack(std::move(onBack))
    , m_slot(new QVBoxLayout())
{
    // The slot belongs to no layout yet; the page takes it over by adding layout() to its own.
    m_slot->setContentsMargins(0, 0, 0, 0);
    page->installEventFilter(this);
}

void AuthTitleSlot::rebuild()
{
    // The answer is kept as 0 or 1 so that -1 can mean "nothing built". The first call therefore
    // always builds a row; a later one does so only if, say, 0 has become 1.
    const int canPop = m_canPop() ? 1 : 0;
    if (canPop == m_builtFor) {
        return;
    }
    m_builtFor = canPop;
    if (m_row) {
        // Deletion waits for the event loop, so a row whose button is still handling a press is
        // not destroyed under it. Hiding takes it out of sight and out of the layout's space at
        // once.
        m_row->hide();
        m_row->deleteLater();
    }
    // `m_onBack` is copied, not moved, because a later rebuild needs it again.
    m_row = authTitleRow(m_title, m_fontSize, canPop == 1, m_onBack, nullptr);
    m_slot->addWidget(m_row);
}

bool AuthTitleSlot::eventFilter(QObject *watched, QEvent *event)
{
    // The filter runs before the page handles the event, so the row is ready by the page's own
    // show handling. The event is not consumed and still reaches the page.
    if (watched == m_page && (event->type() == QEvent::Show || event->type() == QEvent::ParentChange)) {
        rebuild();
    }
    return QObject::eventFilter(watched, event);
}

ElidedTextLabel *authExplanation(const QString &text, double px, QWidget *parent)
{
    return new ElidedTextLabel(text, fontPx(px), toQColor(AppColors::textSecondary()), 20, 1.45, parent);
}
