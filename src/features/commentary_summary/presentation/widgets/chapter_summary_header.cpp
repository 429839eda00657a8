#include "features/commentary_summary/presentation/widgets/chapter_summary_header.h"

#include "features/commentary_summary/presentation/widgets/chapter_reading_nav.h"
#include "services/commentary/catalog_periods.h"
#include "services/navigation/location_navigator.h"
#include "shared/navigation/app_router.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/commentator_portrait.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/plain_text_label.h"
#include "shared/widgets/press_bounce.h"
#include "shared/widgets/semantic_button.h"
#include "theme/color_conversion.h"
#include "theme/material_icons.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>

namespace {

// A round icon button with a tooltip.
class SummaryIconButton : public PressableBase
{
public:
    SummaryIconButton(QString icon, double size, QString tooltip, std::function<void()> onTap, QWidget *parent)
        : PressableBase(parent)
        , m_icon(std::move(icon))
        , m_size(size)
    {
        setOnTap(std::move(onTap));
        setToolTip(tooltip);
        markAsSemanticButton(this, tooltip);
        setFixedSize(40, 40);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        const QRectF box((width() - m_size) / 2, (height() - m_size) / 2, m_size, m_size);
        MaterialIcons::paint(painter, box, m_icon, toQColor(AppColors::text()), m_size);
    }

private:
    QString m_icon;
    double m_size;
};

} // namespace

ChapterSummaryHeader::ChapterSummaryHeader(Inputs inputs, QWidget *parent, LocationNavigator *navigator)
    : QWidget(parent)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto *row = new QHBoxLayout;
    row->setSpacing(0);
    QPointer<ChapterSummaryHeader> self(this);
    row->addWidget(new SummaryIconButton(QStringLiteral("arrow_back"), 20, QStringLiteral("Back"), inputs.onBack, this));
    row->addWidget(new CommentatorPortrait(inputs.commentator.name, inputs.commentator.portrait.value_or(QString()), 36, this));
    row->addSpacing(10);

    auto *identity = new PressableBase(this);
    auto *identityColumn = new QVBoxLayout(identity);
    identityColumn->setContentsMargins(0, 0, 0, 0);
    identityColumn->setSpacing(0);
    QFont eyebrow = fontPx(10.5, QFont::Bold);
    eyebrow.setLetterSpacing(QFont::AbsoluteSpacing, 1.2);
    identityColumn->addWidget(plainTextLabel(inputs.eyebrow, eyebrow, AppColors::textMuted(), identity));
    identityColumn->addWidget(plainTextLabel(inputs.commentator.name, fontPx(14, QFont::Bold), AppColors::text(), identity));
    const QString century = inputs.commentator.century == 0 ? QString() : centuryName(inputs.commentator.century);
    m_identity = century + QStringLiteral(" · ") + inputs.commentator.category;
    identityColumn->addWidget(plainTextLabel(m_identity, fontPx(11.5), AppColors::textMuted(), identity));
    const QString page = commentatorPagePath(inputs.commentator.id, inputs.bookId);
    identity->setOnTap([self, navigator, page] {
        if (self) {
            pushChapterRoute(self, navigator, page);
        }
    });
    markAsSemanticButton(identity, inputs.commentator.name + QStringLiteral(". Open their page."));
    m_link = identity;
    row->addWidget(identity, 1);
    if (inputs.onCopy) {
        m_copy = new SummaryIconButton(QStringLiteral("content_copy"), 18, QStringLiteral("Copy this summary"), inputs.onCopy, this);
        row->addWidget(m_copy);
    }
    column->addLayout(row);

    m_title = inputs.title.value_or(QStringLiteral("on ") + inputs.bookName + QLatin1Char(' ') + QString::number(inputs.chapter));
    m_meta = inputs.meta.value_or(QString());
    auto *titleBlock = new QVBoxLayout;
    titleBlock->setContentsMargins(16, 6, 16, 0);
    titleBlock->setSpacing(0);
    titleBlock->addWidget(plainTextLabel(m_title, fontPx(28, QFont::DemiBold), AppColors::text(), this, true));
    if (!m_meta.isEmpty()) {
        titleBlock->addSpacing(4);
        titleBlock->addWidget(plainTextLabel(m_meta, fontPx(12.5), AppColors::textSecondary(), this, true));
    }
    column->addLayout(titleBlock);
}
