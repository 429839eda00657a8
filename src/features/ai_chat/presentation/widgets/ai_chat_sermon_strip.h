#pragma once

#include "features/ai_chat/application/sermon_suggestions.h"
#include "shared/widgets/sermon_thumbnail_fetch.h"
#include "utils/task.h"

#include <QImage>
#include <QList>
#include <QWidget>

#include <functional>
#include <optional>

class QAbstractButton;

// One suggested sermon: its 64 × 36 still (a play-circle until it arrives, or when it
// cannot), "Teaching on <label>", the title in two lines, the byline, "Summarize" and a
// close button.
class AiChatSermonCard : public QWidget
{
    Q_OBJECT

public:
    AiChatSermonCard(SermonSuggestion suggestion, std::function<void()> accept, std::function<void()> dismiss, QWidget *parent = nullptr,
        SermonThumbnailFetch fetch = {});

    bool showsThumbnail() const { return !m_thumbnail.isNull(); }
    QAbstractButton *summarizeButton() const { return m_summarize; }
    QAbstractButton *dismissButton() const { return m_dismiss; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    friend class AiChatSermonThumbnailLoad;

    SermonSuggestion m_suggestion;
    QImage m_thumbnail;
    QAbstractButton *m_summarize;
    QAbstractButton *m_dismiss;
};

// The suggested sermons above the input: pages sideways, 96 high, each page 92 % of the
// width so the next card's edge shows, and with more than one suggestion a row of dots
// (the current one wide). The page index survives new suggestions; the dots clamp it.
class AiChatSermonStrip : public QWidget
{
    Q_OBJECT

public:
    using SuggestionAction = std::function<void(const SermonSuggestion &)>;

    AiChatSermonStrip(SuggestionAction accept, SuggestionAction dismiss, QWidget *parent = nullptr, SermonThumbnailFetch fetch = {});

    void setSuggestions(const QList<SermonSuggestion> &suggestions);
    int pageIndex() const { return m_index; }
    void setPageIndex(int index);
    // The dots shown: none for one suggestion; the current one's index.
    int dotCount() const;
    int currentDot() const;
    QList<AiChatSermonCard *> cards() const { return m_cards; }

    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void place();

    SuggestionAction m_accept;
    SuggestionAction m_dismiss;
    SermonThumbnailFetch m_fetch;
    QList<SermonSuggestion> m_suggestions;
    QList<AiChatSermonCard *> m_cards;
    int m_index = 0;
};
