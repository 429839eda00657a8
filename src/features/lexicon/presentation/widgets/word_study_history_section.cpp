#include "features/lexicon/presentation/widgets/word_study_history_section.h"

#include "constants/bible_books.h"
#include "features/bible/presentation/widgets/word_study/word_study_views.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/font_px.h"
#include "theme/color_conversion.h"
#include "utils/async.h"

#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>

#include <algorithm>

namespace {

QString bookName(const QString &bookId)
{
    const BibleBookEntry *entry = bibleBookEntry(bookId);
    return entry ? entry->englishName : bookId;
}

QCoro::Task<> loadIndex(
    QPointer<QObject> guard, WordStudyHistorySection::IndexLoad load, std::function<void(const std::shared_ptr<const LexemeIndex> &)> apply)
{
    std::shared_ptr<const LexemeIndex> index;
    try {
        auto loading = load ? load() : LexemeIndex::load();
        index = co_await loading;
    } catch (...) { }
    if (guard) {
        apply(index);
    }
}

} // namespace

WordStudyCanonBars::WordStudyCanonBars(LexemeStats stats, QWidget *parent)
    : QWidget(parent)
    , m_stats(std::move(stats))
{
    setMinimumHeight(sizeHint().height());
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    if (const auto first = m_stats.books.isEmpty() ? std::nullopt : std::optional<LexemeBookStat>(m_stats.books.first())) {
        setAccessibleName(
            QStringLiteral("Uses by book, ") + bookName(first->bookId) + QStringLiteral(" to ") + bookName(m_stats.books.last().bookId));
    }
}

QSize WordStudyCanonBars::sizeHint() const
{
    return QSize(280, 34 + 18);
}

void WordStudyCanonBars::paintEvent(QPaintEvent *)
{
    if (m_stats.books.isEmpty()) {
        return;
    }
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const double most = m_stats.maxValueRate();
    const double barsHeight = 34;
    const double slot = double(width()) / m_stats.books.size();
    const double barWidth = std::max(1.5, slot * 0.7);
    for (qsizetype i = 0; i < m_stats.books.size(); ++i) {
        const LexemeBookStat &book = m_stats.books[i];
        const double x = i * slot + (slot - barWidth) / 2;
        if (book.count > 0 && most > 0) {
            const double h = std::max(3.0, barsHeight * book.ratePerThousand() / most);
            painter.setPen(Qt::NoPen);
            painter.setBrush(toQColor(AppColors::primary()));
            painter.drawRoundedRect(QRectF(x, barsHeight - h, barWidth, h), 1, 1);
        } else {
            painter.setPen(Qt::NoPen);
            painter.setBrush(toQColor(AppColors::borderLight()));
            painter.drawRect(QRectF(x, barsHeight - 1.5, barWidth, 1.5));
        }
    }
    painter.setFont(fontPx(10.5));
    painter.setPen(toQColor(AppColors::textMuted()));
    const QRectF labels(0, barsHeight + 2, width(), 16);
    painter.drawText(labels, Qt::AlignLeft | Qt::AlignVCenter, bookName(m_stats.books.first().bookId));
    painter.drawText(labels, Qt::AlignRight | Qt::AlignVCenter, bookName(m_stats.books.last().bookId));
}

WordStudyHistorySection::WordStudyHistorySection(QString strongId, QString label, IndexLoad load, QWidget *parent)
    : QWidget(parent)
    , m_strongId(std::move(strongId))
    , m_label(std::move(label))
{
    setObjectName(QStringLiteral("wsh-") + m_strongId);
    setVisible(false);
    std::function<void(const std::shared_ptr<const LexemeIndex> &)> apply
        = [this](const std::shared_ptr<const LexemeIndex> &index) { showIndex(index); };
    fireAndForget(loadIndex(QPointer<QObject>(this), std::move(load), std::move(apply)), QStringLiteral("WordStudy"));
}

void WordStudyHistorySection::showIndex(const std::shared_ptr<const LexemeIndex> &index)
{
    const LexemeCorpus *corpus = index ? index->corpusFor(m_strongId) : nullptr;
    const std::optional<LexemeRecord> record = corpus ? corpus->record(m_strongId) : std::nullopt;
    if (!record) {
        return;
    }
    m_stats = LexemeStats::from(*corpus, *record);
    revealWithContent(*this, [this] { fill(); });
    setAccessibleName(m_label + QStringLiteral(": ") + lexemeSpreadLine(*m_stats));
    if (parentWidget()) {
        parentWidget()->updateGeometry();
    }
}

void WordStudyHistorySection::fill()
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    QLabel *kicker = plainLabel(QStringLiteral("WORD HISTORY"), 10, toQColor(AppColors::textMuted()), this, 700);
    QFont font = kicker->font();
    font.setLetterSpacing(QFont::AbsoluteSpacing, 0.6);
    kicker->setFont(font);
    column->addWidget(kicker);
    QLabel *spread = plainLabel(lexemeSpreadLine(*m_stats), 13, toQColor(AppColors::textSecondary()), this);
    spread->setWordWrap(true);
    column->addWidget(spread);
    column->addWidget(new WordStudyCanonBars(*m_stats, this));
    const QString densest = lexemeDensestLine(*m_stats, bookName);
    if (!densest.isEmpty()) {
        QLabel *line = plainLabel(densest, 12, toQColor(AppColors::textMuted()), this);
        line->setWordWrap(true);
        column->addWidget(line);
    }
}
