/*
 * Takes the user's question in a growing text field and sends it, or stops listening, with a round
 * button. Enter in the field and a click on the button reach the same send function by separate
 * paths, and the click tests canSend() first. Text, enabled and listening changes all end in
 * refreshButton(), which sets the glyph and then moves the button beside the pill. The pill is no
 * widget: pillRect() computes it for both painting and placing, and the layout margins leave room
 * for it.
 */
#include "features/ai_chat/presentation/widgets/ai_chat_input.h"

#include "shared/state/app_colors.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/palette_colors.h"
#include "theme/color_conversion.h"
#include "theme/material_icons.h"

#include <QAbstractButton>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>

#include <cmath>

namespace {

constexpr int kPillRadius = 20;
constexpr int kButtonSize = 40;
constexpr QMargins kPillPadding(14, 8, 14, 8);

// The round send or stop button: a 20 px glyph in the background colour on a primary
// disc, at 40 % opacity while it does nothing.
class AiChatCircleButton final : public QAbstractButton
{
public:
    explicit AiChatCircleButton(QWidget *parent)
        : QAbstractButton(parent)
    {
        setFixedSize(kButtonSize, kButtonSize);
        setCursor(Qt::PointingHandCursor);
        // A click must not take the keyboard from the text field, so the user can go on typing.
        setFocusPolicy(Qt::NoFocus);
    }

    // `active` drives both the opacity and the enabled state, so a faded button cannot be clicked
    // either.
    void setGlyph(const QString &icon, bool active)
    {
        m_icon = icon;
        m_active = active;
        setEnabled(active);
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setOpacity(m_active ? 1.0 : 0.4);
        painter.setPen(Qt::NoPen);
        painter.setBrush(toQColor(AppColors::primary()));
        painter.drawEllipse(QRectF(rect()));
        MaterialIcons::paint(painter, QRectF(rect()), m_icon, toQColor(AppColors::background()), 20);
    }

private:
    QString m_icon;
    bool m_active = false;
};

} // namespace

AiChatInputField::AiChatInputField(std::function<void()> send, QWidget *parent)
    : QPlainTextEdit(parent)
    , m_send(std::move(send))
{
    setFrameShape(QFrame::NoFrame);
    setFont(fontPx(14));
    setTabChangesFocus(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setAutoFillBackground(false);
    viewport()->setAutoFillBackground(false);
    document()->setDocumentMargin(0);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Text, toQColor(AppColors::text()));
    palette.setColor(QPalette::PlaceholderText, toQColor(AppColors::textMuted()));
    setPalette(palette);
    // The pill around it is the field's look; the app's bordered text-field look is not.
    setStyleSheet(QStringLiteral("QPlainTextEdit { background: transparent; border: none; padding: 0; color: %1; }")
                      .arg(toQColor(AppColors::text()).name()));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // The field's height follows its text through sizeHint(), so each change has to make the
    // layout ask again.
    connect(document(), &QTextDocument::contentsChanged, this, &QWidget::updateGeometry);
}

QSize AiChatInputField::sizeHint() const
{
    const QFontMetricsF metrics(font());
    // QPlainTextEdit's document layout reports its height in lines, not pixels, so the value can
    // be used as a count. Empty text still gets one line. With a line spacing of 17 and no frame
    // or margins, one line gives 17 + 6 = 23 px and four or more give 68 + 6 = 74.
    const int lines = std::clamp(int(document()->size().height()), 1, kMaxLines);
    const QMargins frame = contentsMargins();
    return QSize(200, int(std::ceil(lines * metrics.lineSpacing())) + frame.top() + frame.bottom() + 2 * frameWidth() + 6);
}

void AiChatInputField::keyPressEvent(QKeyEvent *event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && !(event->modifiers() & Qt::ShiftModifier)) {
        if (isEnabled() && m_send) {
            m_send();
        }
        // Plain Enter is used up even when nothing is sent, so it adds no line break. With Shift
        // it falls through to the editor, which adds one.
        event->accept();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

AiChatInput::AiChatInput(const QString &hint, std::function<void()> send, std::function<void()> stop, QWidget *parent)
    : QWidget(parent)
    , m_field(new AiChatInputField(send, this))
    , m_listeningLabel(new QLabel(QStringLiteral("Listening…"), this))
    , m_button(new AiChatCircleButton(this))
{
    auto *row = new QHBoxLayout(this);
    // The margins cover the space around the pill, the padding inside it and, at the right, the
    // gap and the button: 26, 16, 74 and 22 px. The same 12, 8 and 14 appear in pillRect(), so
    // change them together.
    row->setContentsMargins(
        12 + kPillPadding.left(), 8 + kPillPadding.top(), 12 + 8 + kButtonSize + kPillPadding.right(), 14 + kPillPadding.bottom());
    row->setSpacing(0);
    row->addWidget(m_field, 1, Qt::AlignBottom);
    row->addWidget(m_listeningLabel, 1, Qt::AlignVCenter);
    m_field->setPlaceholderText(hint);
    m_listeningLabel->setFont(fontPx(14, QFont::DemiBold));
    setTextColor(m_listeningLabel, AppColors::textSecondary());
    m_listeningLabel->hide();
    connect(m_field, &QPlainTextEdit::textChanged, this, [this] {
        refreshButton();
        Q_EMIT textEdited(text());
    });
    // While listening the button only stops, whatever the text or the enabled state. `send` can be
    // moved here because the field was given its own copy in the initialiser list.
    connect(m_button, &QAbstractButton::clicked, this, [this, send = std::move(send), stop = std::move(stop)] {
        if (m_listening) {
            if (stop) {
                stop();
            }
        } else if (canSend() && send) {
            send();
        }
    });
    refreshButton();
}

QString AiChatInput::text() const
{
    return m_field->toPlainText();
}

void AiChatInput::setText(const QString &text)
{
    if (text == m_field->toPlainText()) {
        return;
    }
    // Blocking the field's signals suppresses textEdited(), but also the refresh tied to
    // textChanged, hence the explicit refreshButton() below. The early return for equal text
    // leaves the user's cursor where it is.
    const QSignalBlocker quiet(m_field);
    m_field->setPlainText(text);
    m_field->moveCursor(QTextCursor::End);
    refreshButton();
}

void AiChatInput::setInputEnabled(bool enabled)
{
    if (enabled == m_enabled) {
        refreshButton();
        return;
    }
    m_enabled = enabled;
    // Disabling the focused field would hand the keyboard to the next control as if Tab
    // had been pressed (with its focus ring, on a message or a header button). The bar
    // keeps the focus meanwhile and gives it back to the field once the turn is over.
    if (!enabled && m_field->hasFocus()) {
        m_restoreFocus = true;
        setFocus(Qt::OtherFocusReason);
    }
    m_field->setEnabled(enabled);
    if (enabled && m_restoreFocus) {
        m_restoreFocus = false;
        // The focus returns only if the bar still holds it. If the user has moved elsewhere
        // meanwhile, it stays there, and the request is dropped either way.
        if (hasFocus()) {
            m_field->setFocus(Qt::OtherFocusReason);
        }
    }
    refreshButton();
}

void AiChatInput::setListening(bool listening)
{
    // Set before refreshButton(), because both the glyph and the pill's height depend on it.
    m_listening = listening;
    m_field->setVisible(!listening);
    m_listeningLabel->setVisible(listening);
    refreshButton();
    update();
}

bool AiChatInput::canSend() const
{
    return m_enabled && !text().trimmed().isEmpty();
}

void AiChatInput::refreshButton()
{
    // The header knows only QAbstractButton, as the circle class is local here. The cast holds
    // because the constructor creates exactly that class.
    auto *button = static_cast<AiChatCircleButton *>(m_button);
    button->setGlyph(m_listening ? QStringLiteral("stop") : QStringLiteral("arrow_upward"), m_listening || canSend());
    placeButton();
}

QRect AiChatInput::pillRect() const
{
    const int height = m_listening ? 48 : std::max(kButtonSize, m_field->sizeHint().height() + kPillPadding.top() + kPillPadding.bottom());
    const int bottom = this->height() - 14;
    return QRect(12, bottom - height, std::max(0, width() - 12 - 8 - kButtonSize - 12), height);
}

void AiChatInput::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    placeButton();
}

void AiChatInput::placeButton()
{
    const QRect pill = pillRect();
    // QRect's right() and bottom() are the last pixels inside, hence the + 1. In a 400 px bar the
    // pill is 328 wide and ends at 339, so the button starts at 348 and leaves 12 px free. Its
    // bottom lines up with the pill's.
    m_button->move(pill.right() + 1 + 8, pill.bottom() + 1 - kButtonSize);
}

void AiChatInput::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(toQColor(m_listening ? AppColors::primary() : AppColors::border()), 1));
    painter.setBrush(toQColor(AppColors::surface()));
    const QRectF pill = QRectF(pillRect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.drawRoundedRect(pill, kPillRadius, kPillRadius);
}
