/*
 * Shows one word's heading row: headword, meta line and depth switch, painted or placed by hand
 * without a layout. The texts are taken from the dossier at construction and do not change
 * afterwards. resizeEvent() places the switch at the right edge, textRect() derives the room left
 * over from the switch's position, and paintEvent() gives that room to the headword first and the
 * meta line second.
 */
#include "features/lexicon/presentation/screens/lexeme_screen_word_bar.h"

#include "features/lexicon/domain/lexeme_dossier_texts.h"
#include "features/lexicon/presentation/widgets/lexicon_toggles.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/font_px.h"
#include "theme/color_conversion.h"

#include <QPainter>
#include <QTextOption>

#include <algorithm>

namespace {

constexpr int kWordBarHeight = 48;
constexpr int kWordBarPad = 16;

QFont wordBarHeadwordFont()
{
    return fontPx(17, QFont::DemiBold);
}

QFont wordBarMetaFont()
{
    return fontPx(12.5);
}

} // namespace

LexemeWordBar::LexemeWordBar(const LexemeDossier &dossier, LexiconDepth depth, std::function<void(LexiconDepth)> onDepth, QWidget *parent)
    : QWidget(parent)
    , m_headword(dossier.headword())
    , m_meta(LexemeDossierTexts::wordBarMeta(dossier))
    , m_rightToLeft(dossier.isHebrew())
    , m_depth(new LexiconDepthToggle(depth, std::move(onDepth), true, this))
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    setFixedHeight(kWordBarHeight);
    setAccessibleName(m_headword + QStringLiteral(" · ") + m_meta);
}

QSize LexemeWordBar::sizeHint() const
{
    return QSize(320, kWordBarHeight);
}

void LexemeWordBar::resizeEvent(QResizeEvent *)
{
    const QSize toggle = m_depth->sizeHint();
    // With a width of 400 and a switch 100 wide, the switch starts at 400 - 16 - 100 = 284.
    m_depth->setGeometry(width() - kWordBarPad - toggle.width(), (height() - toggle.height()) / 2, toggle.width(), toggle.height());
}

QRectF LexemeWordBar::textRect() const
{
    // Depends on the switch having been placed by resizeEvent(). With the switch at 284 the room
    // is 284 - 12 - 16 = 256 wide, from 16 to 272; a bar too narrow for any text gives 0, not a
    // negative width.
    return QRectF(kWordBarPad, 0, std::max(0, m_depth->x() - 12 - kWordBarPad), height());
}

void LexemeWordBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(rect(), toQColor(AppColors::surface()));
    painter.fillRect(QRectF(0, height() - 1, width(), 1), toQColor(AppColors::border()));

    const QRectF room = textRect();
    const QFont headFont = wordBarHeadwordFont();
    const QFontMetricsF headMetrics(headFont);
    // The 2 extra pixels keep rounding from eliding a headword that fits. The box is no wider than
    // the headword needs, so a Hebrew word also stays at the left, next to its meta line.
    const double headWidth = std::min(room.width(), headMetrics.horizontalAdvance(m_headword) + 2);
    const QString head = headMetrics.elidedText(m_headword, Qt::ElideRight, headWidth);
    painter.setFont(headFont);
    painter.setPen(toQColor(AppColors::text()));
    QTextOption headOption(Qt::AlignVCenter | (m_rightToLeft ? Qt::AlignRight : Qt::AlignLeft));
    headOption.setTextDirection(m_rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
    headOption.setWrapMode(QTextOption::NoWrap);
    painter.drawText(QRectF(room.left(), room.top(), headWidth, room.height()), head, headOption);

    const double metaLeft = room.left() + headWidth + 10;
    const double metaWidth = room.right() - metaLeft;
    // In a room ending at 272, a headword 90 wide puts the meta line at 16 + 90 + 10 = 116 with
    // 156 to fill. A headword that takes the whole room leaves -10, and the meta line is dropped.
    if (metaWidth > 12) {
        const QFont metaFont = wordBarMetaFont();
        painter.setFont(metaFont);
        painter.setPen(toQColor(AppColors::textMuted()));
        QTextOption metaOption(Qt::AlignVCenter | Qt::AlignLeft);
        metaOption.setTextDirection(Qt::LeftToRight);
        metaOption.setWrapMode(QTextOption::NoWrap);
        painter.drawText(QRectF(metaLeft, room.top(), metaWidth, room.height()),
            QFontMetricsF(metaFont).elidedText(m_meta, Qt::ElideRight, metaWidth), metaOption);
    }
}
