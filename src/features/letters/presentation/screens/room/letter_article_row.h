#pragma once

#include "models/letters/letter.h"

#include <QString>
#include <QStringList>
#include <QWidget>

#include <optional>

class ElidedTextLabel;
class InteractiveCard;
class LetterAuthorAvatar;
class LetterTopicChips;

// One letter of the room's lists as a card: the author's portrait as a 54 px rounded
// square in the tradition's colour, the tradition upper-cased in that colour, the full
// title on up to two lines, the author with the year, and up to `maxChips` of its built-in
// topics (no overflow chip). Every text is shown as plain text. A tap opens the letter with
// its portrait flying from the square into the reader.
class LetterArticleRow : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kAvatarSize = 54;
    static constexpr double kRadius = 12;
    static constexpr int kMaxChips = 2;

    LetterArticleRow(
        Letter letter, std::optional<QString> portrait, QStringList topicIds, int maxChips = kMaxChips, QWidget *parent = nullptr);

    const Letter &letter() const { return m_letter; }
    LetterAuthorAvatar *avatar() const { return m_avatar; }
    InteractiveCard *card() const { return m_card; }
    QString traditionText() const;
    QString titleText() const;
    QString authorLine() const;
    // Null when the letter has no built-in topic.
    LetterTopicChips *chips() const { return m_chips; }

    // Pushes the reader with the flight, as a tap does.
    void open();

private:
    Letter m_letter;
    std::optional<QString> m_portrait;
    InteractiveCard *m_card = nullptr;
    LetterAuthorAvatar *m_avatar = nullptr;
    ElidedTextLabel *m_tradition = nullptr;
    ElidedTextLabel *m_title = nullptr;
    ElidedTextLabel *m_author = nullptr;
    LetterTopicChips *m_chips = nullptr;
};
