#include "features/commentary_summary/presentation/widgets/chapter_voice_row.h"

#include "features/bible/presentation/widgets/commentary/consensus_points.h"
#include "features/commentary_summary/domain/chapter_summary_text.h"
#include "features/commentary_summary/presentation/widgets/chapter_reading_nav.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/semantic_button.h"
#include "theme/color_conversion.h"
#include "theme/material_icons.h"
#include "utils/async.h"

#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>

namespace {

constexpr int kVoiceRowHeight = 36 + 20;

} // namespace

ChapterVoiceRow::ChapterVoiceRow(
    const CommentaryVoice &voice, QString name, ChapterSummaryStanding standing, std::function<void()> onTap, QWidget *parent)
    : QWidget(parent)
    , m_detail(standing.detailLine())
    , m_tag(standing.tag())
    , m_standing(std::move(standing))
    , m_onTap(std::move(onTap))
{
    setFixedHeight(kVoiceRowHeight);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 10, 0, 10);
    auto *avatar = new ConsensusAvatar(voice, std::nullopt, 36, this);
    if (m_standing.standing == ChapterStanding::none) {
        auto *dim = new QGraphicsOpacityEffect(avatar);
        dim->setOpacity(0.5);
        avatar->setGraphicsEffect(dim);
    }
    row->addWidget(avatar, 0, Qt::AlignVCenter);
    row->addStretch(1);
    setProperty("chapterVoiceName", name);
    markAsSemanticButton(this, m_standing.spoken(name));
    setEnabled(m_standing.standing != ChapterStanding::none);
    if (isEnabled()) {
        setCursor(Qt::PointingHandCursor);
    }
}

void ChapterVoiceRow::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(QRectF(0, height() - 1, width(), 1), toQColor(AppColors::border()));
    const double left = 36 + 12;
    double right = width();
    const bool strong = m_standing.standing == ChapterStanding::ready || m_standing.standing == ChapterStanding::onDevice;
    if (!m_tag.isEmpty()) {
        const QFont tagFont = fontPx(12, QFont::Bold);
        const double tagWidth = QFontMetricsF(tagFont).horizontalAdvance(m_tag);
        painter.setFont(tagFont);
        painter.setPen(toQColor(strong ? AppColors::primary() : AppColors::textSecondary()));
        painter.drawText(QRectF(right - tagWidth, 0, tagWidth, height()), Qt::AlignVCenter | Qt::AlignRight, m_tag);
        right -= tagWidth;
        if (m_standing.standing == ChapterStanding::onDevice) {
            right -= 4 + 14;
            MaterialIcons::paint(
                painter, QRectF(right, (height() - 14) / 2.0, 14, 14), QStringLiteral("check_circle"), toQColor(AppColors::primary()), 14);
        }
        right -= 8;
    }
    const QFont nameFont = fontPx(13.5, QFont::DemiBold);
    const QFont detailFont = fontPx(12);
    const double width = std::max(0.0, right - left);
    painter.setFont(nameFont);
    painter.setPen(toQColor(AppColors::text()));
    const QString name = property("chapterVoiceName").toString();
    painter.drawText(
        QRectF(left, 10, width, 20), Qt::AlignLeft | Qt::AlignVCenter, QFontMetricsF(nameFont).elidedText(name, Qt::ElideRight, width));
    painter.setFont(detailFont);
    painter.setPen(toQColor(AppColors::textMuted()));
    painter.drawText(QRectF(left, 30, width, 18), Qt::AlignLeft | Qt::AlignVCenter,
        QFontMetricsF(detailFont).elidedText(m_detail, Qt::ElideRight, width));
}

void ChapterVoiceRow::mouseReleaseEvent(QMouseEvent *event)
{
    QWidget::mouseReleaseEvent(event);
    if (isEnabled() && m_onTap && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        m_onTap();
    }
}

Task<bool> openChapterRow(QWidget *context, QString bookId, int chapter, QString commentatorId, std::function<void()> onStarted,
    ChapterSummaryService *service, LocationNavigator *navigator)
{
    ChapterSummaryService &summaries = service ? *service : ChapterSummaryService::instance();
    QPointer<QWidget> from(context);
    const QString path = chapterSummaryPath(commentatorId, bookId, chapter);
    if (chapterSummaryOnDevice(summaries, commentatorId, bookId, chapter) || summaries.runFor(commentatorId, bookId, chapter)) {
        pushChapterRoute(from, navigator, path);
        co_return false;
    }
    const std::shared_ptr<ChapterSummaryRun> run = summaries.start(bookId, chapter, commentatorId);
    pushChapterRoute(from, navigator, path);
    if (onStarted) {
        onStarted();
    }
    try {
        co_await run->result();
    } catch (const std::exception &) {
        // The summary page shows why; the list only refreshes.
    }
    co_return true;
}

void openChapterSummary(QWidget *context, const QString &bookId, int chapter, const QString &commentatorId, ChapterSummaryService *service,
    LocationNavigator *navigator)
{
    fireAndForget(openChapterRow(context, bookId, chapter, commentatorId, {}, service, navigator), QStringLiteral("[ChapterSummary] open"));
}
