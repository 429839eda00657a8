#pragma once

#include "features/bible/application/commentary/commentary_card_content.h"
#include "features/bible/presentation/widgets/commentary/commentary_consensus_view.h"
#include "services/commentary/commentary_voice.h"
#include "shared/widgets/page_view.h"
#include "shared/widgets/scroll_more_hint.h"
#include "utils/task.h"

#include <QPointer>
#include <QUrl>
#include <QWidget>

#include <functional>
#include <optional>

class AnimationController;
class AppRouter;
class PagerNavFooter;
class TickerProvider;
class VerseTabHeader;

// Everything the commentary tab is built from; the state belongs to the verse sheet.
struct CommentaryTabInputs
{
    QList<CommentaryEntry> entries;
    QString bookName;
    QString bookId;
    int chapter = 0;
    int verse = 0;
    bool expanded = false;
    bool consensusOpen = false;
    int page = 0;
    bool loading = false;
    bool onlineFailed = false;
    std::function<void(int)> onPageChanged;
    std::function<void()> onRetry;
    std::function<void()> onToggleExpanded;
    // The inspector's inline comparison; none on the bottom sheet.
    std::function<void()> onToggleComparison;
    PageController *pageController = nullptr;
    // The wording and open introductions of the card in view, kept by the sheet across
    // the rebuilds of its content; none keeps them in the card alone.
    CommentaryVoiceBodyMemory *bodyMemory = nullptr;
    // Where a commentator's page opens; default the router showing the tab.
    AppRouter *router = nullptr;
    // The range sheet's: the label the comparison names, the text when nobody comments, and
    // a line over the pager; left empty, the verse's label and text and no line.
    QString reference;
    QString emptyText;
    QString noteLine;
    // The notes site's opener (tests); default the platform's.
    std::function<Task<bool>(QUrl)> launch;
    TickerProvider *ticker = nullptr;
};

// The commentator pager: one card per voice and the translation notes last, with the
// footer under it.
class CommentaryVoicePager : public QWidget
{
    Q_OBJECT

public:
    CommentaryVoicePager(const CommentaryTabInputs &inputs, const QList<CommentaryVoice> &voices, QWidget *parent = nullptr);

    PageView *pages() const { return m_pages; }
    PagerNavFooter *footer() const { return m_footer; }
    int voiceCount() const { return m_voiceCount; }

private:
    void follow(int page);

    PageView *m_pages;
    PagerNavFooter *m_footer;
    int m_voiceCount;
    bool m_loading;
};

// "Couldn't reach the online commentators." with its retry.
class OnlineVoicesNotice : public QWidget
{
    Q_OBJECT

public:
    explicit OnlineVoicesNotice(std::function<void()> onRetry, QWidget *parent = nullptr);
    QWidget *retryButton() const { return m_retry; }

private:
    QWidget *m_retry;
};

// The pill that leaves the comparison for the commentaries.
class ConsensusBackPill;

// The commentary tab's content in its states: the header and pager with voices, the
// header and a progress indicator while loading, or "No commentaries found for this
// verse." with the translation notes alone; on the inspector the inline comparison.
class CommentaryTabContent : public QWidget
{
    Q_OBJECT

public:
    explicit CommentaryTabContent(CommentaryTabInputs inputs, QWidget *parent = nullptr);

    VerseTabHeader *header() const { return m_header; }
    CommentaryVoicePager *pager() const { return m_pager; }
    OnlineVoicesNotice *notice() const { return m_notice; }
    QWidget *emptyText() const { return m_empty; }
    QWidget *noteLine() const { return m_note; }
    QWidget *progress() const { return m_progress; }
    QWidget *comparison() const { return m_comparison; }
    QWidget *compareButton() const { return m_compare; }
    QWidget *backPill() const { return m_back; }

private:
    QWidget *compareView(const QList<CommentaryVoice> &voices);
    // The comparison of the tab's verse: its chapter for the doors, nothing run by itself.
    CommentaryConsensusView::Config consensusConfig(const QList<CommentaryVoice> &voices) const;

    CommentaryTabInputs m_inputs;
    QString m_reference;
    VerseTabHeader *m_header = nullptr;
    CommentaryVoicePager *m_pager = nullptr;
    OnlineVoicesNotice *m_notice = nullptr;
    QWidget *m_empty = nullptr;
    QWidget *m_note = nullptr;
    QWidget *m_progress = nullptr;
    QWidget *m_comparison = nullptr;
    QWidget *m_compare = nullptr;
    QWidget *m_back = nullptr;
};

// Copies the voice's text with its attribution and, once the clipboard has it, shows
// "Copied <author> on <reference>" for 2 seconds.
Task<> copyCommentaryVoice(QPointer<QWidget> context, CommentaryVoice voice);
