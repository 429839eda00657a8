#include "features/commentary_summary/presentation/screens/chapter_compare_screen.h"

#include "features/bible/application/commentary/consensus_passage.h"
#include "features/commentary_summary/domain/commentator_lookup.h"
#include "features/commentary_summary/presentation/widgets/chapter_compare_body.h"
#include "features/commentary_summary/presentation/widgets/chapter_reading_nav.h"
#include "features/commentary_summary/presentation/widgets/chapter_summary_header.h"
#include "features/insights/application/commentator_directory_provider.h"
#include "features/insights/data/book_insights_index.h"
#include "routes/router.h"
#include "routes/screen_factory.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/back_swipe_views.h"
#include "theme/color_conversion.h"
#include "utils/async.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

namespace {

constexpr int kCompareColumnWidth = 760;
const QString kChapterCompareScreenTag = QStringLiteral("[ChapterCompareScreen]");

const CommentatorDirectory &compareDirectory()
{
    return CommentatorDirectoryProvider::instance().current();
}

} // namespace

ChapterCompareScreen::ChapterCompareScreen(Deps deps, QWidget *parent)
    : QWidget(parent)
    , m_deps(std::move(deps))
    , m_model(std::make_unique<ChapterCompareModel>(
          m_deps.bookId, m_deps.chapter, m_deps.lead, consensusBookName(m_deps.bookId), m_deps.service))
{
    setAutoFillBackground(true);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, toQColor(AppColors::scaffold()));
    setPalette(colours);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto *page = new QWidget;
    auto *centre = new QHBoxLayout(page);
    centre->setContentsMargins(0, 4, 0, 40);
    m_column = new QWidget(page);
    m_column->setMaximumWidth(kCompareColumnWidth);
    auto *column = new QVBoxLayout(m_column);
    column->setContentsMargins(16, 16, 16, 0);
    column->setSpacing(16);
    centre->addWidget(m_column, 1, Qt::AlignTop);
    scroll->setWidget(page);
    outer->addWidget(scroll);
    connect(m_model.get(), &ChapterCompareModel::changed, this, &ChapterCompareScreen::rebuild);
    connect(&CommentatorDirectoryProvider::instance(), &CommentatorDirectoryProvider::changed, this, &ChapterCompareScreen::rebuild);
}

ChapterCompareScreen::~ChapterCompareScreen()
{
    m_model->dispose();
}

void ChapterCompareScreen::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!m_shown) {
        m_shown = true;
        rebuild();
        fireAndForget(settleVoices(), kChapterCompareScreenTag);
    }
}

QCoro::Task<> ChapterCompareScreen::settleVoices()
{
    QPointer<ChapterCompareScreen> self(this);
    const QString bookId = m_deps.bookId;
    BookInsightsIndex::Ptr index;
    try {
        index = co_await BookInsightsIndex::load(bookId);
    } catch (const std::exception &) {
        // A failed index lists the lead alone.
    }
    if (!self) {
        co_return;
    }
    const BookCommentary &commentary = index ? index->commentary() : BookCommentary::empty();
    if (self->m_model->settleVoices(ChapterCompareModel::chapterCommentators(commentary, self->m_deps.chapter))) {
        // The voices are asked after the frame that first lists them.
        QTimer::singleShot(0, self, [self] {
            if (self) {
                self->m_model->quote();
            }
        });
    }
}

void ChapterCompareScreen::summarize(const ChapterQuoteItem &item)
{
    // Only a voice the directory knows is written from here.
    if (!compareDirectory()[item.commentatorId]) {
        return;
    }
    QPointer<ChapterCompareScreen> self(this);
    LocationNavigator *navigator = m_deps.navigator;
    m_model->summarize(item.commentatorId, [self, navigator](const QString &path) {
        if (self) {
            pushChapterRoute(self, navigator, path);
        }
    });
}

void ChapterCompareScreen::rebuild()
{
    auto *column = static_cast<QVBoxLayout *>(m_column->layout());
    for (QWidget *old : {m_header, static_cast<QWidget *>(m_body)}) {
        if (old) {
            column->removeWidget(old);
            old->hide();
            old->deleteLater();
        }
    }
    const CommentatorDirectory &directory = compareDirectory();
    ChapterSummaryHeader::Inputs inputs;
    inputs.commentator = directory[m_deps.lead].value_or(placeholderCommentator(m_deps.lead));
    inputs.bookId = m_deps.bookId;
    inputs.bookName = consensusBookName(m_deps.bookId);
    inputs.chapter = m_deps.chapter;
    inputs.eyebrow = m_model->eyebrow();
    inputs.title = m_model->title();
    QPointer<ChapterCompareScreen> self(this);
    inputs.onBack = [self] {
        if (!self) {
            return;
        }
        if (self->m_deps.navigation && popTopPage(*self->m_deps.navigation)) {
            return;
        }
        if (Router *router = Router::of(self); router && popTopPage(*router)) {
            return;
        }
        pushChapterRoute(self, self->m_deps.navigator, QStringLiteral("/bible"));
    };
    m_header = new ChapterSummaryHeader(std::move(inputs), m_column, m_deps.navigator);

    ChapterCompareBody::Actions actions;
    actions.toggle = [self](const QString &id) {
        if (self) {
            self->m_model->toggle(id);
        }
    };
    actions.summarize = [self](const ChapterQuoteItem &item) {
        if (self) {
            self->summarize(item);
        }
    };
    actions.compare = [self] {
        if (self) {
            self->m_model->compare();
        }
    };
    actions.retry = [self] {
        if (self) {
            self->m_model->quote();
        }
    };
    m_body = new ChapterCompareBody(*m_model, directory, std::move(actions), m_column, m_deps.navigator, m_deps.ticker);
    column->addWidget(m_header);
    column->addWidget(m_body);
    m_header->show();
    m_body->show();
}

void registerChapterCompareScreen(ScreenFactory &screens)
{
    screens.registerScreen(QStringLiteral("ChapterCompareScreen"), [](const RouteMatch &match, Router &router) -> QWidget * {
        ChapterCompareScreen::Deps deps;
        const auto text = [&](const char *name) {
            const RouteArgument *argument = match.argument(QString::fromLatin1(name));
            return argument ? argument->value.toString() : QString();
        };
        deps.bookId = text("bookId");
        deps.lead = text("lead");
        const RouteArgument *chapter = match.argument(QStringLiteral("chapter"));
        deps.chapter = chapter ? chapter->value.toInt() : 1;
        deps.navigation = &router;
        return new ChapterCompareScreen(deps);
    });
}
