/*
 * Builds a single-row prompt with a mark, two stacked labels and two buttons, and paints its own
 * outlined background beneath them. The constructor creates the children and keeps pointers to the
 * prompt label and the buttons for the accessors. The two callbacks are moved into the click
 * handlers, and a click does nothing beyond running its callback, so hiding or removing the chip
 * is up to whoever supplied them.
 */
#include "features/ai_chat/presentation/widgets/ai_chat_youtube_chip.h"

#include "shared/state/app_colors.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/painted_box.h"
#include "shared/widgets/plain_text_label.h"
#include "theme/color_conversion.h"
#include "theme/material_icons.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The play mark in a small red rounded square.
class YoutubeChipMark : public QWidget
{
public:
    YoutubeChipMark() { setFixedSize(32, 32); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        paintFilledBox(painter, QRectF(rect()), QColor(0xE5, 0x39, 0x35), 8);
        MaterialIcons::paint(painter, QRectF(6, 6, 20, 20), QStringLiteral("play_arrow"), Qt::white, 20);
    }
};

} // namespace

AiChatYoutubeChip::AiChatYoutubeChip(std::function<void()> onSummarize, std::function<void()> onClose, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("AiChatYoutubeChip"));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(14, 8, 8, 8);
    row->setSpacing(10);
    // Created without a parent: the row is already installed on this widget, so adding the mark
    // makes the chip its owner.
    row->addWidget(new YoutubeChipMark);
    auto *column = new QVBoxLayout;
    column->setSpacing(1);
    m_prompt = plainTextLabel(
        QStringLiteral("Summarize this video into your Journal?"), fontPx(13, QFont::DemiBold), AppColors::text(), this, true);
    column->addWidget(m_prompt);
    column->addWidget(plainTextLabel(QStringLiteral("Cited notes, a transcript and topics, saved as a Journal entry."), fontPx(11.5),
        AppColors::textMuted(), this, true));
    // The stretch factor gives the column the spare width, which pushes both buttons to the right
    // end.
    row->addLayout(column, 1);
    auto *summarize = new QPushButton(QStringLiteral("Summarize"), this);
    summarize->setObjectName(QStringLiteral("Summarize"));
    summarize->setCursor(Qt::PointingHandCursor);
    summarize->setFont(fontPx(13, QFont::Bold));
    // The colours are written into the style string once, here, whereas paintEvent asks AppColors
    // again at each repaint.
    summarize->setStyleSheet(
        QStringLiteral("QPushButton { background: %1; color: %2; border: none; border-radius: 15px; padding: 6px 14px; }")
            .arg(toQColor(AppColors::primary()).name(), toQColor(AppColors::background()).name()));
    connect(summarize, &QPushButton::clicked, this, [onSummarize = std::move(onSummarize)] {
        // An empty std::function throws when called, so with no callback the click does nothing.
        if (onSummarize) {
            onSummarize();
        }
    });
    row->addWidget(summarize);
    m_summarize = summarize;
    auto *close = new QToolButton(this);
    close->setObjectName(QStringLiteral("Close"));
    close->setAccessibleName(QStringLiteral("Close"));
    close->setAutoRaise(true);
    close->setCursor(Qt::PointingHandCursor);
    close->setText(QStringLiteral("✕"));
    connect(close, &QToolButton::clicked, this, [onClose = std::move(onClose)] {
        if (onClose) {
            onClose();
        }
    });
    row->addWidget(close);
    m_close = close;
}

QString AiChatYoutubeChip::promptText() const
{
    return m_prompt->text();
}

void AiChatYoutubeChip::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // The half pixels put the box's edges on pixel centres: a 400 × 60 chip gets a box from 8.5 to
    // 391.5 across and 4.5 to 55.5 down.
    paintOutlinedBox(painter, QRectF(rect()).adjusted(8.5, 4.5, -8.5, -4.5), toQColor(AppColors::surfaceLight()), 14);
}
