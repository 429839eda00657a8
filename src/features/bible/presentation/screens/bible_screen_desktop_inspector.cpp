// The desktop inspector beside the reading column and the reading spot it holds while it
// closes.

#include "features/bible/presentation/screens/bible_screen_state.h"

#include "features/bible/presentation/screens/inspector/bible_screen_inspector.h"
#include "features/bible/presentation/screens/words/bible_screen_word_study_sheets.h"
#include "features/bible/presentation/widgets/inspector/desktop_inspector_panel.h"
#include "services/bible_canon.h"
#include "shared/widgets/feature_views/insights_views.h"
#include "shared/widgets/navigator.h"
#include "shared/widgets/popup_result.h"
#include "shared/widgets/reader_scroll_view.h"
#include "shared/widgets/shell_window.h"
#include "shared/widgets/view_factory.h"

#include <algorithm>
#include <cmath>

std::optional<ReadingSpot> BibleScreenState::captureInspectorSpot() const
{
    const std::optional<QString> book = displayBookId();
    if (!book || !m_requestedChapter || !m_list || m_list->viewportHeight() <= 0) {
        return std::nullopt;
    }
    const int chapter = continuousDisplayChapter().value_or(*m_requestedChapter);
    const QList<VerseTop> tops = spotVerseTops(*book, chapter, false);
    const std::optional<SpotCapture> capture
        = captureInspectorSpotIn(tops, m_list->pixels(), m_list->viewportHeight(), continuousDisplayChapter().has_value());
    if (!capture) {
        return std::nullopt;
    }
    ReadingSpot spot;
    spot.bookId = *book;
    spot.chapter = chapter;
    spot.verse = capture->verse;
    spot.into = capture->into;
    spot.span = capture->span;
    // Two verses can start on the line at the top: the place read is the one the header
    // names there.
    const int line = lineOf(*book, chapter).value_or(chapter);
    if (!spot.span && m_topVerse && m_topVerse->first == line && m_topVerse->second != spot.verse) {
        const auto top = [&tops](int verse) {
            const auto found = std::find_if(tops.cbegin(), tops.cend(), [verse](const VerseTop &t) { return t.verse == verse; });
            return found == tops.cend() ? std::optional<double>() : std::optional<double>(found->top);
        };
        const std::optional<double> named = top(m_topVerse->second);
        const std::optional<double> captured = top(spot.verse);
        if (named && captured && std::abs(*named - *captured) < 0.5) {
            spot.verse = m_topVerse->second;
        }
    }
    return spot;
}

void BibleScreenState::initDesktopInspector()
{
    QPointer<BibleScreenState> self(this);
    InspectorSpotHoldEnv env;
    env.desktopShell = [self] { return self && useDesktopShell(&self->m_screen); };
    env.capture = [self]() -> std::optional<ReadingSpot> {
        if (!self || self->m_leavingPlace) {
            return std::nullopt;
        }
        // The panel moves the verses: the spot, not the saved offset, is kept from here on.
        self->dropSavedOffset();
        return self->captureInspectorSpot();
    };
    env.mounted = [self] { return self && self->mounted(); };
    env.metrics = [self]() -> std::optional<InspectorSpotHoldEnv::Metrics> {
        if (!self || !self->m_list || self->m_list->viewportHeight() <= 0) {
            return std::nullopt;
        }
        return InspectorSpotHoldEnv::Metrics{self->m_list->pixels(), self->m_list->minScrollExtent(), self->m_list->maxScrollExtent()};
    };
    env.verseTops = [self](const QString &bookId, int chapter) {
        if (!self || !self->m_list) {
            return QList<VerseTop>();
        }
        // A width step has just resized the list: its rows take the new width first.
        self->m_list->ensureLayout();
        return self->spotVerseTops(bookId, chapter, false);
    };
    env.estimate = [self](const ReadingSpot &spot) -> std::optional<double> {
        if (!self) {
            return std::nullopt;
        }
        // The verse's row, measured where it is now: the next attempt finds the verse built
        // there. An estimate goes by what was laid out around it, which a new width moves.
        const int line = self->lineOf(spot.bookId, spot.chapter).value_or(spot.chapter);
        if (const std::optional<double> top = self->measuredVerseRowTop(line, spot.verse)) {
            return top;
        }
        return self->estimatedAudioFollowOffset(line, spot.verse);
    };
    env.moreChaptersComing = [self] { return self && self->moreChaptersComing(); };
    env.jumpTo = [self](double offset) {
        if (self && self->m_list) {
            self->m_list->jumpTo(offset);
        }
    };
    env.placed = [self](const ReadingSpot &spot) {
        if (!self || !self->m_list) {
            return;
        }
        // Held at its start: the verse stands on the top line, as it did before.
        const int line = self->lineOf(spot.bookId, spot.chapter).value_or(spot.chapter);
        const std::optional<double> top = self->verseReveal(line, spot.verse);
        if (top && std::abs(*top - self->m_list->pixels()) <= kTopVerseLineOffset) {
            self->pinTopVerse(line, spot.verse);
            self->restTopVersePin();
        }
    };
    env.finished = [self] {
        if (self) {
            self->updateContinuousDisplayChapter();
            self->saveScrollLocation();
            // The last width steps may have moved the verses under an unchanged offset.
            self->refreshTopVerse();
        }
    };
    // Counted in animation frames: the hold must outlast the panel's width animation.
    env.afterFrame = [self](std::function<void()> fn) {
        if (self) {
            self->scheduleRetryFrame(std::move(fn));
        }
    };
    m_inspectorSpot = std::make_unique<InspectorSpotHold>(std::move(env));

    auto *side = static_cast<DesktopInspectorSide *>(m_inspector);
    // The column reflows on every width step: the held verse is put back in the same step,
    // and the per-frame attempts remain for verses laid out later.
    side->onStep = [self] {
        if (self) {
            self->dropSavedOffset();
        }
        if (self && self->m_inspectorSpot->isHolding()) {
            self->m_inspectorSpot->restoreNow();
        }
    };
    side->onResized = [self] {
        if (self) {
            self->m_inspectorSpot->onPanelResized();
        }
    };

    BibleScreenInspectorDeps deps;
    deps.side = side;
    deps.usePanel = [self] { return self && self->useInspectorPanel(); };
    deps.closeWordStudy = [self] {
        if (self) {
            self->m_wordStudySheets->resetWordStudyState();
            self->m_wordStudySheets->closeWordStudySheet();
        }
    };
    deps.dismissSources = [self] {
        if (self) {
            self->dismissSourcesSheet();
        }
    };
    deps.displayedBookId = [self] { return self ? self->displayBookId() : std::nullopt; };
    deps.displayedChapter = [self]() -> std::optional<int> {
        if (!self) {
            return std::nullopt;
        }
        return self->continuousDisplayChapter() ? self->continuousDisplayChapter() : self->m_requestedChapter;
    };
    deps.buildInsights = [](const QString &bookId, std::optional<int> chapter, std::function<void()> close) -> QWidget * {
        QWidget *page = ViewFactory<EmbeddedInsightsPageView>::make(bookId, chapter, std::move(close));
        if (!page) {
            return nullptr;
        }
        // A new book or chapter is a fresh page.
        page->setObjectName(QStringLiteral("inspector-insights:") + bookId + QLatin1Char(':')
            + (chapter ? QString::number(*chapter) : QStringLiteral("book")));
        return page;
    };
    deps.afterFrame = [self](std::function<void()> fn) {
        if (self) {
            self->scheduleAfterFrame(std::move(fn));
        }
    };
    deps.hold = m_inspectorSpot.get();
    m_desktopInspector = std::make_unique<BibleScreenInspector>(std::move(deps));
    connect(m_desktopInspector.get(), &BibleScreenInspector::changed, this, [this] { buildLayout(); });
}
