/*
 * Draws a small outlined pill with an icon and the word "Compare", and answers a tap according to
 * whether the voices are still being gathered. That state comes in at construction and decides the
 * tooltip, the colour and the tap together.
 */
#include "features/commentaries/presentation/widgets/commentary_voice_views.h"

#include "features/bible/presentation/widgets/press_surface.h"
#include "services/assets/asset_source.h"
#include "shared/state/app_colors.h"
#include "shared/state/card_decoration.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/semantic_button.h"
#include "shared/widgets/snack_host.h"
#include "theme/color_conversion.h"
#include "theme/material_icons.h"
#include "utils/app_paths.h"
#include "utils/async.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

CommentaryConsensusButton::CommentaryConsensusButton(
    QString label, int voiceCount, std::function<void()> onOpen, bool gathering, QWidget *parent)
    : PressableBase(parent)
    , m_label(std::move(label))
    , m_gathering(gathering)
    , m_onOpen(std::move(onOpen))
{
    setObjectName(QStringLiteral("CommentaryConsensusButton"));
    setFont(fontPx(12, QFont::Bold));
    // The tooltip reads m_label because the label parameter has been moved from. The number of
    // voices is used for this text and is not kept.
    setToolTip(gathering ? QStringLiteral("Compare the commentators on %1: still gathering them").arg(m_label)
                         : QStringLiteral("Compare how %1 commentators read %2: senses of Scripture, agreements and disagreements")
                               .arg(voiceCount)
                               .arg(m_label));
    markAsSemanticButton(this, toolTip());
    // The size is measured with the widget's font, so the font has to be set before this line.
    setFixedSize(sizeHint());
    setOnTap([this] { tap(); });
}

// While gathering, a tap shows a brief message and leaves the callback alone. An empty callback
// makes the tap do nothing.
void CommentaryConsensusButton::tap()
{
    if (m_gathering) {
        fireAndForget(SnackHost::show(this, SnackSpec{QStringLiteral("Still gathering the commentators\u2026"), SnackDuration::brief}),
            QStringLiteral("Commentaries"));
        return;
    }
    if (m_onOpen) {
        m_onOpen();
    }
}

QSize CommentaryConsensusButton::sizeHint() const
{
    // The 40 px are the 26 before the word, which hold the icon, and 14 after it. A word 50 px
    // wide gives a button of 90.
    return QSize(QFontMetrics(font()).horizontalAdvance(QStringLiteral("Compare")) + 40, 28);
}

void CommentaryConsensusButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor ink = toQColor(m_gathering ? AppColors::textMuted() : AppColors::primary());
    QColor outline = ink;
    outline.setAlphaF(0.5);
    // Half a pixel of inset keeps the 1 px outline within the widget; on the edge itself, half of
    // it would be cut off.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(QPen(outline, 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(box, box.height() / 2, box.height() / 2);
    MaterialIcons::paint(painter, QRectF(8, 0, 16, height()), QStringLiteral("donut_large"), ink, 14);
    painter.setFont(font());
    painter.setPen(ink);
    painter.drawText(QRectF(26, 0, width() - 32, height()), Qt::AlignVCenter | Qt::AlignLeft, QStringLiteral("Compare"));
}
