#pragma once

#include "features/ai_chat/application/assistant_search.h"
#include "utils/task.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <memory>

class AppRouter;
class DebouncedCall;
class LazyRowList;
class Scheduler;

// The face of one suggestion row, painted whole (a list of 48 such rows is built at
// every answer): the stained-glass card with its border, the picture of a hymn or letter,
// the title, the subtitle, the excerpt on one italic muted line whose matches of the
// highlighted query at the start of a word are bold in the text colour, and a chevron.
// The bold runs come from match positions in the plain text, never from markup.
class AiChatSuggestionRow : public QWidget
{
    Q_OBJECT

public:
    explicit AiChatSuggestionRow(AssistantSearchItem item, QWidget *parent = nullptr);

    const AssistantSearchItem &item() const { return m_item; }
    // [start, end) of each bold run of the excerpt.
    const QList<std::pair<qsizetype, qsizetype>> &boldRuns() const { return m_bold; }
    // The picture at its start; null for kinds without one.
    QWidget *leading() const { return m_leading; }

    // Its height, known without making it.
    static int heightFor(const AssistantSearchItem &item);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return QSize(120, sizeHint().height()); }

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    double textLeft() const;

    AssistantSearchItem m_item;
    QList<std::pair<qsizetype, qsizetype>> m_bold;
    QWidget *m_leading = nullptr;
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
    // The height a box of these items takes, without making it.
    static int heightFor(const QList<AssistantSearchItem> &items);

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
    std::function<Task<AssistantSearchResults>(QString query)> search;
    // Loads the catalogues ahead of the first search; default the hymn catalogue, then the
    // full letter catalogue, each failure ignored.
    std::function<Task<>()> prewarm;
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
    // The titles of the boxes shown, in their fixed order.
    QStringList boxTitles() const;
    // The boxes made so far (a box is made once it comes within reach of the view).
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
    static Task<> runSearch(QPointer<AiChatSuggestions> self, int sequence, QString query);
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
    struct Box
    {
        QString title;
        QString icon;
        QList<AssistantSearchItem> items;
    };
    QList<Box> shownBoxes() const;

    LazyRowList *m_list;
    // The boxes' own height with the list's margins and gaps.
    int m_contentHeight = 0;
};
