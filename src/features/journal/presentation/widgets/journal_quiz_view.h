#pragma once

#include "features/journal/application/journal_entry_page_rules.h"
#include "features/journal/domain/journal_entry.h"
#include "features/journal/domain/journal_quiz.h"
#include "utils/task.h"

#include <QPointer>
#include <QWidget>

#include <functional>

class JournalIngestService;
class JournalStore;
class QLabel;
class QPushButton;
class QVBoxLayout;

// One option of a question: its shown place and text on a rounded tile, wrapped to the
// width; its text and border in the tone a pick gave it.
class JournalQuizTile : public QWidget
{
    Q_OBJECT

public:
    JournalQuizTile(const QString &text, Color ink, Color border, bool takesTaps, QWidget *parent = nullptr);

    QString text() const { return m_text; }
    // What a click, or Space or Enter with the focus, does.
    void click();

Q_SIGNALS:
    void clicked();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    QString m_text;
    Color m_border;
    bool m_takesTaps;
};

// Below the tiles once a pick is made: "Correct" or "Not quite", the explanation and the
// reference, bordered green or red.
class JournalQuizWhyPanel : public QWidget
{
    Q_OBJECT

public:
    static constexpr std::uint32_t kRight = 0xFF34C759;
    static constexpr std::uint32_t kWrong = 0xFFE5484D;

    JournalQuizWhyPanel(const JournalQuizQuestion &question, bool right, QWidget *parent = nullptr);

    QLabel *verdictLabel() const { return m_verdict; }

private:
    QLabel *m_verdict;
};

// The end of a round: "score / questions" large, its verdict and "Retake quiz".
class JournalQuizResults : public QWidget
{
    Q_OBJECT

public:
    JournalQuizResults(int score, int questions, std::function<void()> onRetake, QWidget *parent = nullptr);

    QLabel *scoreLabel() const { return m_score; }
    QLabel *verdictLabel() const { return m_verdict; }
    QPushButton *retakeButton() const { return m_retake; }

private:
    QLabel *m_score;
    QLabel *m_verdict;
    QPushButton *m_retake;
};

// Plays a quiz one question at a time with shuffled options, the why panel after each pick,
// the results at the end and retakes. Nothing of a round is stored.
class JournalQuizPlayer : public QWidget
{
    Q_OBJECT

public:
    explicit JournalQuizPlayer(JournalQuiz quiz, QWidget *parent = nullptr);

    const JournalQuizPlayerState &state() const { return m_state; }
    QLabel *headerLabel() const { return m_header; }
    QList<JournalQuizTile *> tiles() const { return m_tiles; }
    JournalQuizWhyPanel *whyPanel() const { return m_why; }
    QPushButton *nextButton() const { return m_next; }
    JournalQuizResults *results() const { return m_results; }

    void pick(int place);
    void next();
    void retake();

private:
    void rebuild();
    QWidget *questionColumn();

    JournalQuizPlayerState m_state;
    QVBoxLayout *m_root;
    QWidget *m_body = nullptr;
    QLabel *m_header = nullptr;
    QList<JournalQuizTile *> m_tiles;
    JournalQuizWhyPanel *m_why = nullptr;
    QPushButton *m_next = nullptr;
    JournalQuizResults *m_results = nullptr;
};

// The quiz tab: the player of the entry's stored quiz, else the centred offer to write one
// (or why none can be written here), the spinner while it is written and the last error.
class JournalQuizView : public QWidget
{
    Q_OBJECT

public:
    static constexpr std::uint32_t kErrorColor = 0xFFE5484D;

    // `service` null: the app's.
    JournalQuizView(JournalStore &store, JournalEntry entry, JournalIngestService *service = nullptr, QWidget *parent = nullptr);

    // The entry as the page last read it; a player for the same entry and quiz stays.
    void setEntry(JournalEntry entry);

    JournalQuizTabState state() const { return journalQuizTabState(m_entry, m_generating); }
    bool isGenerating() const { return m_generating; }
    QString errorText() const { return m_error; }
    // The player while one is shown, else null.
    JournalQuizPlayer *player() const { return m_player; }
    QString playerKey() const { return m_playerKey; }
    QLabel *titleLabel() const { return m_title; }
    QLabel *errorLabel() const { return m_errorLabel; }
    QPushButton *generateButton() const { return m_generate; }

    // Writes a quiz from the transcript through the backend and stores it on the entry.
    Task<> _generate();

private:
    void rebuild();

    QPointer<JournalStore> m_store;
    JournalEntry m_entry;
    JournalIngestService *m_service;
    bool m_generating = false;
    QString m_error;
    QVBoxLayout *m_root;
    QWidget *m_body = nullptr;
    JournalQuizPlayer *m_player = nullptr;
    QString m_playerKey;
    std::optional<JournalQuiz> m_playerQuiz;
    QLabel *m_title = nullptr;
    QLabel *m_errorLabel = nullptr;
    QPushButton *m_generate = nullptr;
};
