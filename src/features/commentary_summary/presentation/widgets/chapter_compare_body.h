#pragma once

#include "features/commentary_summary/application/chapter_compare_model.h"

#include <QWidget>

#include <functional>

class LocationNavigator;
class TickerProvider;

// Everything of the compare screen below its header, drawn from the screen's state: the
// voice chips and their counts, the compare button, the message of a failure, and the
// comparison (where each voice dwells, the chapter in one line, where they agree and where
// they differ).
class ChapterCompareBody : public QWidget
{
    Q_OBJECT

public:
    static inline const QString kDwell = QStringLiteral("WHERE THEY DWELL");
    static inline const QString kOneLine = QStringLiteral("IN ONE LINE");
    static inline const QString kAgree = QStringLiteral("WHERE THEY AGREE");
    static inline const QString kDiffer = QStringLiteral("WHERE THEY DIFFER");

    struct Actions
    {
        std::function<void(const QString &commentatorId)> toggle;
        std::function<void(const ChapterQuoteItem &item)> summarize;
        std::function<void()> compare;
        std::function<void()> retry;
    };

    ChapterCompareBody(const ChapterCompareModel &model, const CommentatorDirectory &directory, Actions actions, QWidget *parent = nullptr,
        LocationNavigator *navigator = nullptr, TickerProvider *ticker = nullptr);

    QWidget *chips() const { return m_chips; }
    // The ringed button; null while a comparison is on show or the voices load.
    QWidget *compareButton() const { return m_button; }
    QWidget *retryButton() const { return m_retry; }
    QList<QWidget *> cards() const { return m_cards; }

private:
    QWidget *m_chips = nullptr;
    QWidget *m_button = nullptr;
    QWidget *m_retry = nullptr;
    QList<QWidget *> m_cards;
};
