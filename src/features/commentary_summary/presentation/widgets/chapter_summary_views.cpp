#include "features/commentary_summary/presentation/widgets/chapter_summary_views.h"

#include "features/commentary_summary/domain/chapter_reading_rules.h"
#include "features/commentary_summary/presentation/widgets/chapter_dwell_bar.h"
#include "features/commentary_summary/presentation/widgets/chapter_movement_card.h"
#include "features/commentary_summary/presentation/widgets/chapter_presses.h"
#include "features/commentary_summary/presentation/widgets/chapter_reading_nav.h"
#include "shared/state/app_colors.h"
#include "shared/state/card_decoration.h"
#include "shared/state/gradient_ring_colors.h"
#include "shared/widgets/animated_gradient_border.h"
#include "shared/widgets/asset_pack_progress_card.h"
#include "shared/widgets/bare_layout.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/material_glyph.h"
#include "shared/widgets/painted_box.h"
#include "shared/widgets/plain_text_label.h"
#include "shared/widgets/press_bounce.h"
#include "shared/widgets/semantic_button.h"
#include "theme/color_conversion.h"
#include "theme/material_icons.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

namespace {

QLabel *summaryGist(const QString &headline, QWidget *parent)
{
    QFont font = fontPx(17);
    font.setItalic(true);
    return plainTextLabel(headline, font, AppColors::text(), parent, true);
}

QLabel *summaryNote(const QString &text, double px, QWidget *parent, bool centred = false)
{
    QLabel *label = plainTextLabel(text, fontPx(px), AppColors::textMuted(), parent, true);
    if (centred) {
        label->setAlignment(Qt::AlignHCenter);
    }
    return label;
}

// The progress card: title, word count, an indeterminate bar and the checking note.
QWidget *summaryProgressCard(const QString &title, const QString &words, TickerProvider *ticker)
{
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(2, 2, 2, 2);
    column->setSpacing(0);
    auto *top = new QHBoxLayout;
    top->addWidget(plainTextLabel(title, fontPx(14, QFont::Bold), AppColors::text(), content), 1);
    if (!words.isEmpty()) {
        top->addWidget(plainTextLabel(words, fontPx(12), AppColors::textSecondary(), content), 0);
    }
    column->addLayout(top);
    column->addSpacing(10);
    auto *bar = new LinearProgressBar(content, ticker);
    bar->setFixedHeight(6);
    column->addWidget(bar);
    column->addSpacing(10);
    column->addWidget(summaryNote(ChapterSummaryGathering::kCheckedNote, 12, content));
    return chapterPlainCard(content);
}

QWidget *summarySketchCard()
{
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(new ChapterSketchBar(0.30, 8));
    column->addSpacing(8);
    column->addWidget(new ChapterSketchBar(0.55, 14));
    column->addSpacing(8);
    column->addWidget(new ChapterSketchBar(0.96, 10));
    column->addSpacing(6);
    column->addWidget(new ChapterSketchBar(0.88, 10));
    return chapterPlainCard(content);
}

// A pill with an icon and a label, pressed as one button.
class SummaryComparePill : public QWidget
{
public:
    explicit SummaryComparePill(QWidget *parent = nullptr)
        : QWidget(parent)
    {
        auto *row = new QHBoxLayout(this);
        row->setContentsMargins(18, 14, 18, 14);
        row->setSpacing(8);
        row->addStretch(1);
        row->addWidget(new MaterialGlyph(QStringLiteral("compare_arrows"), AppColors::primary(), 18));
        row->addWidget(plainTextLabel(ChapterSummaryResult::kCompareLabel, fontPx(15, QFont::Bold), AppColors::text(), this));
        row->addStretch(1);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        paintFilledBox(painter, QRectF(rect()), toQColor(AppColors::surface()), height() / 2.0);
    }
};

// The open-book text button: "Read <name> verse by verse".
class SummaryReadButton : public PressableBase
{
public:
    SummaryReadButton(const QString &label, std::function<void()> onTap, QWidget *parent = nullptr)
        : PressableBase(parent)
        , m_label(label)
    {
        setOnTap(std::move(onTap));
        markAsSemanticButton(this, label);
        const QFontMetricsF metrics(fontPx(14, QFont::DemiBold));
        setFixedSize(int(std::ceil(8 + 18 + 6 + metrics.horizontalAdvance(label) + 8)), 36);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        const QColor primary = toQColor(AppColors::primary());
        MaterialIcons::paint(painter, QRectF(8, 9, 18, 18), QStringLiteral("menu_book"), primary, 18);
        painter.setFont(fontPx(14, QFont::DemiBold));
        painter.setPen(primary);
        painter.drawText(QRectF(32, 0, width() - 32, height()), Qt::AlignLeft | Qt::AlignVCenter, m_label);
    }

private:
    QString m_label;
};

} // namespace

ChapterSummaryGathering::ChapterSummaryGathering(
    std::shared_ptr<ChapterSummaryRun> run, QString bookId, int chapter, QWidget *parent, TickerProvider *ticker)
    : QWidget(parent)
    , m_run(std::move(run))
    , m_bookId(std::move(bookId))
    , m_chapter(chapter)
    , m_ticker(ticker)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    connect(&m_run->status(), &ChapterSummaryStatusNotifier::changed, this, &ChapterSummaryGathering::scheduleBuild);
    connect(&m_run->preview(), &ChapterSummaryPreviewNotifier::changed, this, &ChapterSummaryGathering::scheduleBuild);
    build();
}

void ChapterSummaryGathering::scheduleBuild()
{
    m_buildQueue.request();
}

void ChapterSummaryGathering::build()
{
    m_buildQueue.ran();
    ++m_builds;
    const std::optional<ChapterSummaryStatus> &status = m_run->status().value();
    const std::optional<ChapterSummary> &preview = m_run->preview().value();
    m_title = ChapterReadingRules::progressTitle(status, preview.has_value());
    m_words = ChapterReadingRules::progressWords(status).value_or(QString());

    auto *content = new QWidget(this);
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(summaryProgressCard(m_title, m_words, m_ticker));
    column->addSpacing(16);
    column->addWidget(chapterEyebrow(QStringLiteral("IN ONE LINE"), content));
    column->addSpacing(8);
    const QString headline = preview ? preview->headline.trimmed() : QString();
    if (!headline.isEmpty()) {
        column->addWidget(summaryGist(headline, content));
    } else {
        column->addWidget(new ChapterSketchBar(0.92, 10));
        column->addSpacing(6);
        column->addWidget(new ChapterSketchBar(0.78, 10));
    }
    column->addSpacing(16);
    m_movementCards = preview ? int(preview->movements.size()) : 0;
    if (preview) {
        for (const ChapterMovement &movement : preview->movements) {
            column->addWidget(new ChapterMovementCard(movement, m_bookId, m_chapter, true, content));
        }
    }
    m_placeholderCards = ChapterReadingRules::placeholderCards(m_movementCards);
    for (int k = 0; k < m_placeholderCards; ++k) {
        column->addWidget(summarySketchCard());
    }
    column->addSpacing(8);
    column->addWidget(summaryNote(kLeaveNote, 12, content, true));

    replaceLaidContent(layout(), m_content, content);
}

ChapterSummaryResult::ChapterSummaryResult(const ChapterSummary &summary, const Commentator &commentator, QString bookId, QString bookName,
    std::function<void()> onCompare, QWidget *parent, LocationNavigator *navigator, TickerProvider *ticker)
    : QWidget(parent)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    const QString headline = summary.headline.trimmed();
    if (!headline.isEmpty()) {
        m_sections.append(QStringLiteral("IN ONE LINE"));
        column->addWidget(chapterEyebrow(QStringLiteral("IN ONE LINE"), this));
        column->addSpacing(8);
        column->addWidget(summaryGist(headline, this));
        column->addSpacing(18);
    }
    for (const ChapterMovement &movement : summary.movements) {
        column->addWidget(new ChapterMovementCard(movement, bookId, summary.chapter, false, this, navigator, ticker));
    }
    if (!summary.presses.isEmpty()) {
        m_sections.append(QStringLiteral("WHAT THEY PRESS"));
        column->addSpacing(10);
        column->addWidget(chapterEyebrow(QStringLiteral("WHAT THEY PRESS"), this));
        column->addSpacing(8);
        column->addWidget(new ChapterPresses(summary.presses, bookId, summary.chapter, this, navigator));
    }
    if (summary.movements.size() > 1) {
        m_sections.append(QStringLiteral("WHERE THEY DWELL"));
        QList<double> shares;
        QStringList labels;
        for (const ChapterMovement &movement : summary.movements) {
            shares.append(movement.share);
            labels.append(movement.rangeLabel());
        }
        column->addSpacing(18);
        column->addWidget(chapterEyebrow(QStringLiteral("WHERE THEY DWELL"), this));
        column->addSpacing(8);
        column->addWidget(new ChapterDwellBar(shares, labels, 10, true, this));
        column->addSpacing(4);
        column->addWidget(summaryNote(kDwellCaption, 11.5, this));
    }
    column->addSpacing(22);
    const AnimatedGradientBorder::Options ring = AnimatedGradientBorder::Options::rainbow(999, 1.5, 0, AppColors::text().withOpacity(0.15));
    auto *border = new AnimatedGradientBorder(new SummaryComparePill, ring, nullptr, ticker);
    PressBounce::Options press;
    auto *compare = new PressBounce(border, std::move(onCompare), press, this, ticker);
    markAsSemanticButton(compare, kCompareLabel);
    m_compare = compare;
    column->addWidget(compare);
    column->addSpacing(6);
    const int firstVerse = summary.movements.isEmpty() ? 1 : summary.movements.first().from;
    QPointer<ChapterSummaryResult> self(this);
    const int chapter = summary.chapter;
    m_read = new SummaryReadButton(
        QStringLiteral("Read ") + commentator.name + QStringLiteral(" verse by verse"),
        [self, navigator, bookId, chapter, firstVerse] {
            if (self) {
                openChapterCommentaryAt(self, navigator, bookId, chapter, firstVerse);
            }
        },
        this);
    column->addWidget(m_read, 0, Qt::AlignLeft);
    column->addSpacing(10);
    m_note = QStringLiteral("Quoted lines are ") + commentator.name + QStringLiteral("'s own words from their commentary on ") + bookName
        + QLatin1Char(' ') + QString::number(summary.chapter)
        + QStringLiteral(". The summary is written by the Study Assistant from that text alone.");
    column->addWidget(summaryNote(m_note, 11, this));
}
