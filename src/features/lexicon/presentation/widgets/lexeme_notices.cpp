/*
 * Builds two framed notices, one listing a word's senses and one saying that data for a headword
 * is missing. Their constructors stack labels in a column, under a heading row from
 * noticeHeading(), and nothing is changed afterwards. paintEvent() draws only the background and
 * the rounded frame through paintNoticeFrame(), and the labels appear on top as child widgets.
 */
#include "features/lexicon/presentation/widgets/lexeme_notices.h"

#include "features/lexicon/domain/lexeme_notice_texts.h"
#include "features/lexicon/presentation/widgets/lexeme_insight_controls.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/painted_box.h"
#include "theme/color_conversion.h"
#include "theme/material_icons.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace {

constexpr int kNoticePad = 14;
constexpr double kNoticeRadius = 14;
constexpr int kNoticeIcon = 20;
constexpr int kSenseDotSize = 8;

QLabel *noticeLabel(const QString &text, const QFont &font, const Color &color, QWidget *parent)
{
    return LexemeInsightViews::plainLabel(text, font, color, parent);
}

QLabel *noticeIcon(const QString &name, const Color &color, QWidget *parent)
{
    auto *icon = new QLabel(parent);
    icon->setPixmap(MaterialIcons::icon(name, toQColor(color), kNoticeIcon).pixmap(kNoticeIcon, kNoticeIcon));
    icon->setFixedSize(kNoticeIcon, kNoticeIcon);
    return icon;
}

// The heading row: the icon and the bold heading.
QHBoxLayout *noticeHeading(const QString &iconName, const Color &iconColor, QLabel *heading)
{
    auto *row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    // The icon goes into the heading's parent, so the heading must be created with its parent
    // first. Aligned to the top, the icon stays beside the first line if the heading takes
    // several.
    row->addWidget(noticeIcon(iconName, iconColor, heading->parentWidget()), 0, Qt::AlignTop);
    row->addWidget(heading, 1);
    return row;
}

// May be called only from the notice's own paintEvent(), since a QPainter can open a widget only
// while it is being painted.
void paintNoticeFrame(QWidget *notice, const Color &border)
{
    QPainter painter(notice);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(toQColor(border), 1));
    painter.setBrush(toQColor(AppColors::surface()));
    // The pen is centred on the path, so half a pixel of inset keeps its full width inside: a
    // notice 200 wide is stroked at 0.5 and 199.5 and covers exactly 0 to 200.
    painter.drawRoundedRect(QRectF(notice->rect()).adjusted(0.5, 0.5, -0.5, -0.5), kNoticeRadius, kNoticeRadius);
}

} // namespace

LexemeSenseNotice::LexemeSenseNotice(const LexemeCopyEntry &entry, QWidget *parent)
    : QWidget(parent)
{
    const QList<LexemeNoticeTexts::SenseRow> rows = LexemeNoticeTexts::senseRows(entry);
    // Without senses the notice hides itself and asks for no space. It returns before any layout
    // or label exists, and m_rowTexts stays empty.
    if (rows.isEmpty()) {
        setVisible(false);
        setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
        return;
    }
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(kNoticePad, kNoticePad, kNoticePad, kNoticePad);
    column->setSpacing(8);
    auto *heading = noticeLabel(LexemeNoticeTexts::senseHeading(), fontPx(15, QFont::Bold), AppColors::text(), this);
    column->addLayout(noticeHeading(QStringLiteral("call_split"), AppColors::accent(), heading));
    column->addWidget(noticeLabel(LexemeNoticeTexts::senseExplanation(), fontPx(13), AppColors::textSecondary(), this));
    auto *senses = new QGridLayout;
    senses->setContentsMargins(0, 4, 0, 0);
    senses->setHorizontalSpacing(10);
    senses->setVerticalSpacing(2);
    // The text column takes all spare width, so the dot column stays as narrow as its dots.
    senses->setColumnStretch(1, 1);
    int line = 0;
    for (const LexemeNoticeTexts::SenseRow &row : rows) {
        m_rowTexts.append({row.gloss, row.secondLine});
        auto *gloss = noticeLabel(row.gloss, fontPx(14, row.primary ? QFont::DemiBold : QFont::Normal), AppColors::text(), this);
        // The dot sits on the gloss's first line.
        auto *dotBox = new QWidget(this);
        // The box is one text line high in the gloss's own font, and the dot is centred in it:
        // with a line height of 18 it sits at (18 - 8) / 2 = 5.
        dotBox->setFixedSize(kSenseDotSize, QFontMetrics(gloss->font()).height());
        auto *dot = new ColorDot(row.primary ? AppColors::primary() : AppColors::accent(), kSenseDotSize, dotBox);
        dot->move(0, (dotBox->height() - kSenseDotSize) / 2);
        senses->addWidget(dotBox, line, 0, Qt::AlignTop);
        senses->addWidget(gloss, line, 1);
        ++line;
        if (!row.secondLine.isEmpty()) {
            // Placed in column 1 with nothing in column 0, so the second line starts flush with
            // the gloss above it.
            senses->addWidget(noticeLabel(row.secondLine, fontPx(12), AppColors::textMuted(), this), line, 1);
            ++line;
        }
        // An empty grid line separates one sense from the next, which the small vertical spacing
        // alone would not do clearly. It also follows the last sense.
        senses->setRowMinimumHeight(line, 6);
        ++line;
    }
    column->addLayout(senses);
}

void LexemeSenseNotice::paintEvent(QPaintEvent *)
{
    paintNoticeFrame(this, AppColors::accent());
}

LexemeMissingDataNotice::LexemeMissingDataNotice(const QString &headword, QWidget *parent)
    : QWidget(parent)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(kNoticePad, kNoticePad, kNoticePad, kNoticePad);
    column->setSpacing(8);
    m_heading = noticeLabel(LexemeNoticeTexts::missingDataHeading(), fontPx(15, QFont::Bold), AppColors::text(), this);
    column->addLayout(noticeHeading(QStringLiteral("search_off"), AppColors::textSecondary(), m_heading));
    m_body = noticeLabel(LexemeNoticeTexts::missingDataBody(headword), fontPx(13), AppColors::textSecondary(), this);
    column->addWidget(m_body);
}

void LexemeMissingDataNotice::paintEvent(QPaintEvent *)
{
    paintNoticeFrame(this, AppColors::border());
}
