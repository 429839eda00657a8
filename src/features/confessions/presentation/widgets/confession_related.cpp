/*
 * Builds the blocks that link a document to others: topic chips, rows of related documents and the
 * council backlink. buildConfessionReaderRelated() decides whether the related block exists, takes
 * the topics from the focus section and stacks both lists in one column. The widgets are filled
 * once in their constructors and have no update path, so changed data needs new widgets. Taps
 * leave through the two callbacks, which receive the row's own document.
 */
#include "features/confessions/presentation/widgets/confession_related.h"

#include "features/confessions/application/confession_display_meta.h"
#include "features/confessions/application/confession_topics.h"
#include "features/confessions/domain/confession_reader_extras.h"
#include "features/confessions/presentation/widgets/confession_emblem.h"
#include "shared/state/app_colors.h"
#include "shared/state/card_decoration.h"
#include "shared/widgets/confession_serif.h"
#include "shared/widgets/feature_views/council_views.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/palette_colors.h"
#include "shared/widgets/reader_rail_player.h"
#include "shared/widgets/stained_glass_band.h"
#include "shared/widgets/view_factory.h"
#include "shared/widgets/wrap_row.h"
#include "theme/color_conversion.h"
#include "theme/material_icons.h"
#include "utils/async.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Upper-cases the text here, so callers pass it in normal case. The plain text format keeps any
// markup in it from being interpreted.
QLabel *relatedCaption(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text.toUpper(), parent);
    label->setTextFormat(Qt::PlainText);
    QFont font = fontPx(12, QFont::ExtraBold);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 1.1);
    label->setFont(font);
    setTextColor(label, AppColors::textMuted());
    return label;
}

// A topic chip: the name in the primary colour on a light primary wash.
class RelatedTopicChip : public QLabel
{
public:
    RelatedTopicChip(const QString &topic, QWidget *parent)
        : QLabel(topic, parent)
    {
        setTextFormat(Qt::PlainText);
        setFont(fontPx(13, QFont::DemiBold));
        setContentsMargins(12, 7, 12, 7);
        setTextColor(this, AppColors::primary());
    }

protected:
    // Paints the wash and border first and lets QLabel draw the text over them.
    void paintEvent(QPaintEvent *event) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QColor fill = toQColor(AppColors::primary());
        fill.setAlphaF(0.08);
        QColor border = toQColor(AppColors::primary());
        border.setAlphaF(0.30);
        painter.setPen(QPen(border, 1));
        painter.setBrush(fill);
        // The half-pixel inset keeps the 1-px border inside the widget: for a 100-px wide chip the
        // outline runs from 0.5 to 99.5, so its stroke covers exactly 0 to 100.
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 20, 20);
        // The painter must be finished before QLabel::paintEvent() opens its own, since a widget
        // takes one active painter at a time.
        painter.end();
        QLabel::paintEvent(event);
    }
};

} // namespace

ConfessionRelatedConfessions::ConfessionRelatedConfessions(
    QList<ConfessionDocument> documents, Action onOpen, Action onCompare, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("confession-related-confessions"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    if (documents.isEmpty()) {
        // An empty list leaves a widget of zero height without a caption, and both button lists
        // stay empty. Spacing that a parent layout puts around it remains.
        setFixedHeight(0);
        return;
    }
    column->addWidget(relatedCaption(QStringLiteral("Related Confessions"), this));
    column->addSpacing(12);
    for (const ConfessionDocument &document : documents) {
        // One related document on the stained-glass card background.
        auto *card = new DecorationPanel([] { return stainedGlassSurfaceDecoration(14); }, this);
        auto *row = new QHBoxLayout(card);
        row->setContentsMargins(12, 8, 6, 8);
        row->setSpacing(12);
        row->addWidget(new ConfessionEmblem(document.meta, 40, card), 0, Qt::AlignVCenter);
        auto *texts = new QVBoxLayout;
        texts->setSpacing(2);
        // This stretch and the one after the texts centre them vertically against the emblem,
        // whether there are two lines or the title alone.
        texts->addStretch();
        ConfessionSerifOptions serif;
        serif.fontWeight = QFont::DemiBold;
        auto *title = new RailTitleText(confessionSerif(15, serif).font, 1, Qt::AlignLeft, false, card);
        title->setText(document.meta.title);
        texts->addWidget(title);
        const QString date = ConfessionDisplayMeta::forMeta(document.meta).dateLabel;
        // Without a date label no second line is added, so it leaves no blank space under the
        // title.
        if (!date.isEmpty()) {
            auto *dateText = new RailTitleText(fontPx(12, QFont::Medium), 1, Qt::AlignLeft, true, card);
            dateText->setText(date);
            texts->addWidget(dateText);
        }
        texts->addStretch();
        row->addLayout(texts, 1);
        auto *compare = new QToolButton(card);
        compare->setAutoRaise(true);
        compare->setCursor(Qt::PointingHandCursor);
        compare->setIconSize(QSize(22, 22));
        compare->setIcon(MaterialIcons::icon(QStringLiteral("compare_arrows"), toQColor(AppColors::primary()), 22));
        compare->setToolTip(QStringLiteral("Compare"));
        compare->setAccessibleName(QStringLiteral("Compare"));
        // The callback and the document are captured by value, because the constructor's arguments
        // are gone by the time of a click. An empty callback makes the click do nothing.
        connect(compare, &QAbstractButton::clicked, this, [onCompare, document] {
            runGuarded(
                [&] {
                    if (onCompare)
                        onCompare(document);
                },
                QStringLiteral("[ConfessionRelated] compare"));
        });
        auto *open = new RailIconButton(QStringLiteral("chevron_right"), 36, false, card);
        // The button shows just a chevron, so the document's title serves as its accessible name.
        open->setAccessibleName(document.meta.title);
        connect(open, &QAbstractButton::clicked, this, [onOpen, document] {
            runGuarded(
                [&] {
                    if (onOpen)
                        onOpen(document);
                },
                QStringLiteral("[ConfessionRelated] open"));
        });
        row->addWidget(compare, 0, Qt::AlignVCenter);
        row->addWidget(open, 0, Qt::AlignVCenter);
        // Both lists grow once per row, so index i in either one belongs to the i-th document
        // passed in. The buttons are owned by their card, not by the lists.
        m_compare.append(compare);
        m_open.append(open);
        column->addWidget(card);
        column->addSpacing(10);
    }
}

ConfessionRelatedTopics::ConfessionRelatedTopics(QStringList topics, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("confession-related-topics"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    if (topics.isEmpty()) {
        // As with the related documents, no topics means no caption and zero height.
        setFixedHeight(0);
        return;
    }
    column->addWidget(relatedCaption(QStringLiteral("Related Topics"), this));
    column->addSpacing(10);
    auto *wrap = new WrapRow(8, 8, this);
    for (const QString &topic : topics)
        wrap->add(new RelatedTopicChip(topic, wrap));
    column->addWidget(wrap);
}

// Takes onCompare before onOpen, while the ConfessionRelatedConfessions constructor takes onOpen
// first. Both have the same type, so swapping them would still compile and make the buttons trade
// actions. The result may be null, which the caller has to expect before adding it to a layout.
QWidget *buildConfessionReaderRelated(ConfessionRelatedConfessions::Action onCompare, ConfessionRelatedConfessions::Action onOpen,
    const QString &query, QList<ConfessionDocument> related, const std::optional<ConfessionSection> &focusSection, QWidget *parent)
{
    // This check also guards the dereference of focusSection below, so confessionShowsRelated()
    // must keep returning false when there is no section.
    if (!confessionShowsRelated(query, focusSection))
        return nullptr;
    auto *block = new QWidget(parent);
    auto *column = new QVBoxLayout(block);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addSpacing(24);
    column->addWidget(new ConfessionRelatedTopics(ConfessionTopics::forSection(*focusSection), block));
    // The gaps are fixed parts of the column: with no topics, both 24-px gaps still stand above
    // the related documents.
    column->addSpacing(24);
    column->addWidget(new ConfessionRelatedConfessions(std::move(related), std::move(onOpen), std::move(onCompare), block));
    return block;
}

ConfessionBacklinks::ConfessionBacklinks(const QString &documentId, QWidget *parent)
    : QWidget(parent)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // The factory may return null, in which case the column stays empty and takes no room.
    if (QWidget *council = ViewFactory<CouncilBacklinkView>::make(documentId, QString(), this))
        column->addWidget(council);
}
