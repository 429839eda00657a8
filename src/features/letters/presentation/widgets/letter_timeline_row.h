#pragma once

#include "models/letters/letter.h"

#include <QString>
#include <QStringList>
#include <QWidget>

#include <optional>

class LetterAuthorAvatar;
class LetterTopicChips;

// One letter of a timeline: on the gradient card without shadow (radius 8), the author's
// round portrait (34 px) or the letter mark in the tradition's colour, the title on up to
// three lines, the author, up to `maxChips` built-in topics with "+k" for the rest, and
// the year at the trailing edge. A tap opens the letter with its portrait flying.
class LetterTimelineRow : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kAvatarSize = 34;
    static constexpr int kMaxChips = 3;

    LetterTimelineRow(Letter letter, QStringList topicIds, int maxChips, std::optional<QString> portrait, QWidget *parent = nullptr);

    const Letter &letter() const { return m_letter; }
    // Null without a portrait.
    LetterAuthorAvatar *avatar() const { return m_avatar; }
    // Null when no topic resolves.
    LetterTopicChips *chips() const { return m_chips; }

    void open();

private:
    Letter m_letter;
    std::optional<QString> m_portrait;
    LetterAuthorAvatar *m_avatar = nullptr;
    LetterTopicChips *m_chips = nullptr;
};
