#pragma once

#include "utils/async.h"
#include "utils/task.h"

#include <QList>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>
#include <utility>

class QLabel;
class QVBoxLayout;
class TriviaAnswerReadButton;

// The verses a question rests on, as (verse number, text) pairs.
using TriviaAnswerVerses = QList<std::pair<int, QString>>;
using TriviaAnswerVersesLoader = std::function<Task<TriviaAnswerVerses>()>;

// The inline answer card under a checked trivia question: "Correct" or "Answer: " with the
// answer in green or red, the explanation when there is one, and a "<reference> · Read"
// button that loads the verses once and shows them below it. It never asks for the verses
// again while it lives; a new question gets a new panel.
class TriviaAnswerPanel : public QWidget
{
    Q_OBJECT

public:
    static constexpr std::uint32_t kCorrectColor = 0xFF34C759;
    static constexpr std::uint32_t kWrongColor = 0xFFE5484D;

    TriviaAnswerPanel(bool correct, QString answer, QString explanation, QString reference, TriviaAnswerVersesLoader versesLoader,
        QWidget *parent = nullptr);

    // Whether the verses were asked for.
    bool versesAsked() const { return m_verses.has_value(); }
    // The read button's text ("John 3:16 · Read", then the reference alone).
    QString readButtonText() const;
    // What the verses area shows: none before they were asked for, "" while loading, else the
    // message or the paragraph's plain text.
    std::optional<QString> versesText() const;
    // Asks for the verses, as the button does; nothing once asked.
    void readVerses();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void showVerses();

    bool m_correct;
    QString m_reference;
    TriviaAnswerVersesLoader m_loader;
    std::optional<SharedFuture<TriviaAnswerVerses>> m_verses;
    QVBoxLayout *m_layout = nullptr;
    TriviaAnswerReadButton *m_read = nullptr;
    QWidget *m_versesView = nullptr;
    QString m_versesText;
};
