/*
 * Shows the screen for a failed boot: a title and text, a retry button, an optional fresh-start
 * button and a foldable list of the failures. Both buttons lead to run(), which lets one attempt
 * go at a time, shows the progress ring and hands the callable to the runRetry() coroutine. That
 * coroutine brings the buttons back when the attempt reports false, provided the screen still
 * exists. The failure list is built apart from the rest, so that setDiagnostics() can replace it
 * alone.
 */
#include "app/boot_failure_app.h"

#include "shared/state/app_colors.h"
#include "shared/widgets/circular_progress.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/material_glyph.h"
#include "theme/color_conversion.h"
#include "theme/material_icons.h"
#include "utils/async.h"

#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Alpha comes first in this form: opaque 0xFF5252 gives "#ffff5252", which Qt's style sheets read
// as a colour with alpha.
QString cssColour(Color color)
{
    return toQColor(color).name(QColor::HexArgb);
}

QLabel *textLabel(const QString &text, double px, int weight, Color color, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    QFont font = fontPx(px);
    font.setWeight(QFont::Weight(weight));
    label->setFont(font);
    label->setWordWrap(true);
    label->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(cssColour(color)));
    return label;
}

// The retry outlives neither the screen nor the boot that runs it: the screen may be
// replaced by the application while the retry is still being awaited.
Task<> runRetry(QPointer<BootFailureApp> screen, BootFailureApp::Retry retry)
{
    // `retry` is a by-value parameter and so lives in the coroutine's frame: the callable lasts
    // through the await even if the screen and its own copy are destroyed.
    auto running = retry();
    const bool installed = co_await running;
    // After a success the screen is left in its retrying state, with no button to start a second
    // boot. The QPointer is null once the screen has been deleted.
    if (!installed && screen) {
        screen->setRetrying(false);
    }
}

} // namespace

BootFailureApp::BootFailureApp(BootDiagnostics diagnostics, Retry retry, QWidget *parent)
    : QWidget(parent)
    , m_diagnostics(std::move(diagnostics))
    , m_retry(std::move(retry))
{
    setObjectName(QStringLiteral("BootFailureApp"));
    setAutoFillBackground(false);

    auto *scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    // The second selector reaches the page, a child of the viewport, so that the colour painted in
    // `paintEvent` shows through.
    scroll->setStyleSheet(
        QStringLiteral("QScrollArea { background: transparent; } QScrollArea > QWidget > QWidget { background: transparent; }"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(scroll);

    auto *page = new QWidget;
    auto *centre = new QVBoxLayout(page);
    centre->addStretch(1);
    auto *column = new QWidget(page);
    column->setMaximumWidth(560);
    auto *layout = new QVBoxLayout(column);
    layout->setContentsMargins(32, 24, 32, 24);
    layout->setSpacing(0);

    auto *icon = new MaterialGlyph(QStringLiteral("error_outline"), AppColors::primary(), 48, column);
    layout->addWidget(icon, 0, Qt::AlignHCenter);
    layout->addSpacing(20);
    QLabel *title = textLabel(kTitle, 20, 600, AppColors::text(), column);
    title->setAlignment(Qt::AlignHCenter);
    layout->addWidget(title);
    layout->addSpacing(12);
    QLabel *body = textLabel(kBody, 14, 400, AppColors::textSecondary(), column);
    body->setAlignment(Qt::AlignHCenter);
    layout->addWidget(body);
    layout->addSpacing(28);

    m_button = new QPushButton(kRetry, column);
    m_button->setCursor(Qt::PointingHandCursor);
    m_button->setDefault(true);
    m_button->setFont(fontPx(14));
    m_button->setStyleSheet(
        QStringLiteral("QPushButton { background: %1; color: %2; border: none; border-radius: 20px; padding: 14px 32px; }"
                       "QPushButton:focus { outline: none; border: 2px solid %3; }")
            .arg(cssColour(AppColors::primary()), cssColour(legibleOn(AppColors::primary())), cssColour(AppColors::text())));
    // `this->` is needed: a bare `retry` would name the constructor's parameter, which has already
    // been moved into `m_retry`.
    connect(m_button, &QPushButton::clicked, this, [this] { runGuarded([this] { this->retry(); }, QStringLiteral("boot retry")); });
    layout->addWidget(m_button, 0, Qt::AlignHCenter);
    m_freshButton = new QPushButton(kFreshProfile, column);
    m_freshButton->setCursor(Qt::PointingHandCursor);
    m_freshButton->setFont(fontPx(13));
    m_freshButton->setStyleSheet(
        QStringLiteral("QPushButton { background: transparent; color: %1; border: 1px solid %1; border-radius: 18px; "
                       "padding: 10px 20px; margin-top: 12px; }"
                       "QPushButton:focus { outline: none; border: 2px solid %2; }")
            .arg(cssColour(AppColors::primary()), cssColour(AppColors::text())));
    connect(
        m_freshButton, &QPushButton::clicked, this, [this] { runGuarded([this] { startFresh(); }, QStringLiteral("boot fresh start")); });
    // Hidden explicitly, or it would appear together with the screen; `setFreshStart` shows it
    // once there is something to run.
    m_freshButton->hide();
    layout->addWidget(m_freshButton, 0, Qt::AlignHCenter);
    m_progress = new CircularProgress(24, 2, column);
    m_progress->hide();
    layout->addWidget(m_progress, 0, Qt::AlignHCenter);
    layout->addSpacing(32);

    m_detailsHost = new QVBoxLayout;
    m_detailsHost->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(m_detailsHost);

    auto *row = new QHBoxLayout;
    row->addStretch(1);
    // The column has four of six parts of the row, up to its maximum of 560 px. In a row of 1200
    // px its share would be 800, so it stops at 560 and the stretches take 320 on either side.
    row->addWidget(column, 4);
    row->addStretch(1);
    centre->addLayout(row);
    centre->addStretch(1);
    // The page was made without a parent; the scroll area takes ownership here, after the page has
    // its layout.
    scroll->setWidget(page);

    buildDetails();
    m_button->setFocus();
}

void BootFailureApp::setDiagnostics(BootDiagnostics diagnostics)
{
    m_diagnostics = std::move(diagnostics);
    buildDetails();
}

void BootFailureApp::setRetrying(bool retrying)
{
    m_retrying = retrying;
    m_button->setVisible(!retrying);
    m_freshButton->setVisible(!retrying && m_freshStart);
    m_progress->setVisible(retrying);
    if (!retrying) {
        // The button lost the focus when it was hidden, so the keyboard is given it back for
        // another try.
        m_button->setFocus();
    }
}

void BootFailureApp::retry()
{
    // Passes a copy, so `m_retry` is still there for the next attempt.
    run(m_retry);
}

void BootFailureApp::setFreshStart(Retry freshStart)
{
    m_freshStart = std::move(freshStart);
    // May be called during an attempt: the button then stays hidden until `setRetrying(false)`
    // finds the callable set. An empty callable hides it.
    m_freshButton->setVisible(!m_retrying && m_freshStart);
}

void BootFailureApp::startFresh()
{
    run(m_freshStart);
}

void BootFailureApp::run(Retry attempt)
{
    if (m_retrying || !attempt) {
        return;
    }
    // Set before the coroutine starts: if the attempt ended at once, its `setRetrying(false)`
    // would otherwise come first and the ring would stay.
    setRetrying(true);
    fireAndForget(runRetry(QPointer<BootFailureApp>(this), std::move(attempt)), QStringLiteral("boot retry"));
}

void BootFailureApp::buildDetails()
{
    // Deleting the host widget takes the toggle, the body and the lines with it and removes it
    // from the layout, so the pointers to them are reset before the early return below.
    delete m_details;
    m_details = nullptr;
    m_detailsToggle = nullptr;
    m_detailsBody = nullptr;
    m_lines.clear();
    if (m_diagnostics.failures().isEmpty()) {
        return;
    }
    m_details = new QWidget;
    auto *layout = new QVBoxLayout(m_details);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_detailsToggle = new QToolButton(m_details);
    m_detailsToggle->setText(kDetails);
    m_detailsToggle->setCheckable(true);
    m_detailsToggle->setFont(fontPx(13));
    m_detailsToggle->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    // Puts the arrow after the text. The same direction would mirror a plain AlignLeft, hence the
    // AlignAbsolute where the toggle is added.
    m_detailsToggle->setLayoutDirection(Qt::RightToLeft);
    m_detailsToggle->setIcon(MaterialIcons::icon(QStringLiteral("expand_more"), toQColor(AppColors::textMuted()), 18));
    m_detailsToggle->setStyleSheet(QStringLiteral("QToolButton { color: %1; background: transparent; border: none; padding: 0; }"
                                                  "QToolButton:focus { text-decoration: underline; }")
                                       .arg(cssColour(AppColors::textMuted())));
    m_detailsToggle->setCursor(Qt::PointingHandCursor);
    layout->addWidget(m_detailsToggle, 0, Qt::AlignAbsolute | Qt::AlignLeft);

    m_detailsBody = new QWidget(m_details);
    auto *lines = new QVBoxLayout(m_detailsBody);
    lines->setContentsMargins(0, 8, 0, 0);
    lines->setSpacing(6);
    for (const BootFailure &failure : m_diagnostics.failures()) {
        QLabel *line
            = textLabel(failure.describe(), 12, 400, failure.critical ? AppColors::textSecondary() : AppColors::textMuted(), m_detailsBody);
        line->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
        // Without this the label would guess the format, and a failure text that looks like markup
        // would not show as written.
        line->setTextFormat(Qt::PlainText);
        lines->addWidget(line);
        m_lines.append(line);
    }
    m_detailsBody->hide();
    layout->addWidget(m_detailsBody);
    // The connection ends with the toggle, so after a rebuild only the new toggle acts on the new
    // body.
    connect(m_detailsToggle, &QToolButton::toggled, this, [this](bool open) {
        m_detailsBody->setVisible(open);
        m_detailsToggle->setIcon(MaterialIcons::icon(
            open ? QStringLiteral("expand_less") : QStringLiteral("expand_more"), toQColor(AppColors::textMuted()), 18));
    });
    m_detailsHost->addWidget(m_details);
}

void BootFailureApp::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), toQColor(AppColors::background()));
}
