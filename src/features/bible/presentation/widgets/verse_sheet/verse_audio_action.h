#pragma once

#include "utils/task.h"

#include <QWidget>

#include <functional>

class SourceHeaderAction;

// The listen button of a verse sheet's header. It shows nothing until the translation is
// known to have narration; then a speaker ("Listen to this verse"), a spinner while the
// verse's clip loads and a stop symbol while it plays (both "Stop listening"). A tap hands
// the state it was in to the sheet, which plays or stops.
class VerseAudioAction : public QWidget
{
    Q_OBJECT

public:
    enum class State { idle, loading, playing };

    struct Inputs
    {
        QString translationId;
        QString bookId;
        int chapter = 0;
        int verse = 0;
        // Whether the translation can be listened to; asked once.
        std::function<Task<bool>(QString translationId)> hasNarration;
        std::function<void(State)> onTap;
    };

    explicit VerseAudioAction(Inputs inputs, QWidget *parent = nullptr);

    bool offered() const { return m_offered; }
    State state() const { return m_state; }
    void setState(State state);
    // Set once the narration question is answered.
    void setOffered(bool offered);
    SourceHeaderAction *button() const { return m_button; }
    QSize sizeHint() const override;

private:
    void refresh();

    Inputs m_inputs;
    bool m_offered = false;
    State m_state = State::idle;
    SourceHeaderAction *m_button = nullptr;
};
