/*
 * Opens a journal video outside the app and draws the bar that does so on a tap. The tap starts
 * openJournalYoutube without waiting for it; that coroutine checks the address, tries the browser
 * and falls back to a message. Hovering only switches the background colour, and the bar paints
 * its square, texts and icons itself.
 */
#include "features/journal/presentation/widgets/journal_youtube_link_bar.h"

#include "features/journal/application/journal_video_links.h"
#include "features/journal/domain/youtube_links.h"
#include "shared/platform/external_link.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/painted_box.h"
#include "shared/widgets/semantic_button.h"
#include "shared/widgets/snack_host.h"
#include "theme/color_conversion.h"
#include "theme/material_icons.h"
#include "utils/async.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

namespace {

constexpr int kLinkBarHeight = 62;
constexpr double kLinkBarRadius = 14;
constexpr Color kLinkBarRed = Color::rgb(0xFF0000);

} // namespace

// The parameters are taken by value because the coroutine can suspend while the message shows, and
// references to a caller's objects could dangle by then.
Task<> openJournalYoutube(QPointer<QWidget> context, QString link, std::optional<int> atSeconds)
{
    // This tests whether a second was given, not its value, so 0 still goes through youtubeUrlAt.
    const QString target = atSeconds ? youtubeUrlAt(link, *atSeconds) : link;
    bool opened = false;
    // A link without a usable web address skips the browser, leaves `opened` false and so ends in
    // the same message as a failed launch.
    if (const std::optional<QUrl> address = webLinkAddress(target)) {
        try {
            opened = openExternalLinkReporting(*address);
        } catch (const std::exception &) {
            opened = false;
        }
    }
    // The QPointer turns null when its widget is destroyed, so a failure after that ends silently.
    if (!opened && context) {
        auto showing = SnackHost::show(context, SnackSpec{JournalVideoLinks::kOpenFailed, SnackDuration::standard});
        co_await showing;
    }
}

JournalYoutubeLinkBar::JournalYoutubeLinkBar(QString link, QWidget *parent)
    : PressableBase(parent)
    , m_link(std::move(link))
{
    setObjectName(QStringLiteral("JournalYoutubeLinkBar"));
    setFixedHeight(kLinkBarHeight);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    markAsSemanticButton(this, QStringLiteral("Watch on YouTube"));
    // The tap passes copies of the link and a guarded pointer, so the running task does not depend
    // on the bar staying alive.
    setOnTap([this] { fireAndForget(openJournalYoutube(QPointer<QWidget>(this), m_link), QStringLiteral("JournalYoutubeLinkBar")); });
}

QString JournalYoutubeLinkBar::shownLink() const
{
    return _displayUrl(m_link);
}

QSize JournalYoutubeLinkBar::sizeHint() const
{
    return QSize(360, kLinkBarHeight);
}

QSize JournalYoutubeLinkBar::minimumSizeHint() const
{
    return QSize(160, kLinkBarHeight);
}

void JournalYoutubeLinkBar::hoverChanged(bool hovered)
{
    m_hovered = hovered;
    update();
}

void JournalYoutubeLinkBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    paintOutlinedBox(painter, box, toQColor(m_hovered ? AppColors::surfaceLight() : AppColors::surface()), kLinkBarRadius);

    // With the height of 62 the square's top is (62 - 38) / 2 = 12, the same as its left margin.
    const QRectF square(12, (height() - 38) / 2.0, 38, 38);
    painter.setPen(Qt::NoPen);
    painter.setBrush(toQColor(kLinkBarRed));
    painter.drawRoundedRect(square, 9, 9);
    MaterialIcons::paint(painter, square.adjusted(7, 7, -7, -7), QStringLiteral("play_arrow_rounded"), Qt::white, 24);

    // The text starts at 12 + 38 + 12 = 62 and ends 40 px before the right edge, 8 px short of the
    // icon. At the minimum hint of 160 px that leaves 58 px, hence the eliding below.
    const double left = square.right() + 12;
    const double right = width() - 40;
    const QFont titleFont = fontPx(15, QFont::Bold);
    const QFont linkFont = fontPx(12);
    const QFontMetricsF titleMetrics(titleFont);
    const QFontMetricsF linkMetrics(linkFont);
    // Centres the two lines and their 2 px gap as one block: line heights of 20 and 16 would give
    // (62 - 20 - 16 - 2) / 2 = 12.
    const double top = (height() - titleMetrics.height() - linkMetrics.height() - 2) / 2;
    painter.setFont(titleFont);
    painter.setPen(toQColor(AppColors::text()));
    painter.drawText(QRectF(left, top, right - left, titleMetrics.height()), Qt::AlignLeft | Qt::AlignVCenter,
        titleMetrics.elidedText(QStringLiteral("Watch on YouTube"), Qt::ElideRight, right - left));
    painter.setFont(linkFont);
    painter.setPen(toQColor(AppColors::textMuted()));
    painter.drawText(QRectF(left, top + titleMetrics.height() + 2, right - left, linkMetrics.height()), Qt::AlignLeft | Qt::AlignVCenter,
        linkMetrics.elidedText(shownLink(), Qt::ElideRight, right - left));
    MaterialIcons::paint(painter, QRectF(width() - 32, (height() - 20) / 2.0, 20, 20), QStringLiteral("open_in_new"),
        toQColor(AppColors::textSecondary()), 20);
}
