#pragma once

#include "features/ai_chat/application/assistant_search.h"

#include <QCoroTask>
#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>

class AppRouter;
class DebouncedCall;
class QScrollArea;
class QVBoxLayout;
class Scheduler;

// One line of an excerpt: italic, small and muted, cut with an ellipsis; every match of the
// highlighted query at the start of a word is set in bold in the text colour. The bold
// runs come from match positions in the plain text, never from markup.
class AiChatSnippetLine : public QWidget
{
    Q_OBJECT

public:
    AiChatSnippetLine(QString snippet, std::optional<QString> highlight, QWidget *parent = nullptr);

    // [start, end) of each bold run.
    const QList<std::pair<qsizetype, qsizetype>> &boldRuns() const { return m_bold; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_text;
    QList<std::pair<qsizetype, qsizetype>> m_bold;
};

// A titled box of rows: the small muted glyph and the title in upper case, then one card
// per item (its picture for a hymn or letter, title, subtitle, excerpt and a chevron),
// 6 px apart; a tap on a card selects its item. An empty list shows nothing.
class AiChatSuggestionBox : public QWidget
{
    Q_OBJECT

public:
    AiChatSuggestionBox(const QString &title, const QString &icon, const QList<AssistantSearchItem> &items,
        std::function<void(const AssistantSearchItem &)> select, QWidget *parent = nullptr);

    const QString &title() const { return m_title; }
    const QList<AssistantSearchItem> &items() const { return m_items; }
    // The tappable cards, in item order.
    QList<QWidget *> rows() const { return m_rows; }

private:
    QString m_title;
    QList<AssistantSearchItem> m_items;
    QList<QWidget *> m_rows;
};

struct AiChatSuggestionsOptions
{
    // How the panel's host closes; none pops the root navigator's top route.
    std::function<void()> onClose;
    // The debounce's timers; default Scheduler::system().
    Scheduler *scheduler = nullptr;
    // The search; default assistantSearch over the app's stores and services.
    std::function<QCoro::Task<AssistantSearchResults>(QString query)> search;
    // Loads the catalogues ahead of the first search; default the hymn catalogue, then the
    // full letter catalogue, each failure ignored.
    std::function<QCoro::Task<>()> prewarm;
    // Where items open; default the router that shows the view.
    AppRouter *router = nullptr;
};

// What the library holds for the text being typed, in eight titled boxes above the
// assistant's input: a search 350 ms after the last change of the trimmed, lower-cased
// text; clearing the text hides the boxes at once; an answer to an older query is
// dropped. A tap closes the assistant and opens the item.
class AiChatSuggestions : public QWidget
{
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds kDebounce{350};

    explicit AiChatSuggestions(AiChatSuggestionsOptions options, QWidget *parent = nullptr);
    ~AiChatSuggestions() override;

    // The input's text changed (edited or replaced).
    void setText(const QString &text);
    // Off while a reply streams or a voice capture runs: nothing shows.
    void setSearchEnabled(bool enabled);
    // Filling: the list may take all the height it is given; else it is capped.
    void setFill(bool fill);
    // The on-screen keyboard's height, taken off the cap.
    void setKeyboardInset(double inset);

    const QString &query() const { return m_query; }
    const AssistantSearchResults &results() const { return m_results; }
    // The boxes shown, in their fixed order.
    QList<AiChatSuggestionBox *> boxes() const;
    // Whether anything shows (enabled, a query and results).
    bool hasContent() const;
    // The cap for a window `windowHeight` tall over a keyboard `keyboard` tall: 0.55 × H − K,
    // at least 140, at most 0.55 × H.
    static double heightCap(double windowHeight, double keyboard);

    // Closes the assistant's host and opens the item: reader rows through the landing flash
    // in place of the current location, others above it.
    void select(const AssistantSearchItem &item);

    QSize sizeHint() const override;

private:
    static QCoro::Task<> runSearch(QPointer<AiChatSuggestions> self, int sequence, QString query);
    void run();
    void rebuild();
    void applyHeight();

    AiChatSuggestionsOptions m_options;
    std::unique_ptr<DebouncedCall> m_debounce;
    int m_sequence = 0;
    QString m_query;
    AssistantSearchResults m_results;
    bool m_enabled = true;
    bool m_fill = false;
    double m_keyboardInset = 0;
    QScrollArea *m_scroll;
    QWidget *m_content;
    QVBoxLayout *m_column;
};
