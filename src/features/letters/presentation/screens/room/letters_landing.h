#pragma once

#include "models/letters/letter.h"
#include "models/letters/letter_library.h"
#include "utils/color.h"

#include <QList>
#include <QMargins>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <optional>

class LetterAuthorAvatar;
class LettersDownloadsCard;
class LettersTopicsRail;

// What the landing page is handed by the room.
struct LettersLandingInput
{
    LetterLibrary library;
    std::optional<Letter> letterOfTheDay;
    bool hasRecent = false;
    // The recently viewed letters, or the first letters of the library.
    QList<Letter> recentOrFeatured;
    bool desktopShell = false;
};

// The letters room's landing page: the topics rail when the library has topics (with 16
// px under it), the letter of the day beside the recent letters on the desktop or above
// them otherwise, a row of letters per tradition when there are two or more, and the
// downloads card. Nothing at all without a letter of the day or a letter to feature.
class LettersLandingHeader : public QWidget
{
    Q_OBJECT

public:
    LettersLandingHeader(LettersLandingInput input, std::function<void(const QString &topicId)> focusTopic,
        std::function<void(const QString &tradition)> toggleTradition, QWidget *parent = nullptr);

    bool isEmpty() const { return m_empty; }
    LettersTopicsRail *rail() const { return m_rail; }
    // Whether the hero stands in one row.
    bool heroInRow() const { return m_heroInRow; }
    QWidget *heroCard() const { return m_heroCard; }
    QWidget *recentBlock() const { return m_recent; }

private:
    bool m_empty = true;
    bool m_heroInRow = false;
    LettersTopicsRail *m_rail = nullptr;
    QWidget *m_heroCard = nullptr;
    QWidget *m_recent = nullptr;
};

// The day's letter: the eyebrow "LETTER OF THE DAY", the round portrait, title, author,
// year, description and up to four topic chips; a tap opens it.
class LetterOfTheDayCard : public QWidget
{
    Q_OBJECT

public:
    LetterOfTheDayCard(
        Letter letter, std::optional<QString> portrait, QStringList topicIds, QMargins outerPadding, QWidget *parent = nullptr);

    bool showsYear() const { return m_year; }
    bool showsDescription() const { return m_description; }
    bool showsChips() const { return m_chips; }
    void open();

private:
    Letter m_letter;
    std::optional<QString> m_portrait;
    LetterAuthorAvatar *m_avatar = nullptr;
    bool m_year = false;
    bool m_description = false;
    bool m_chips = false;
};

// A letter on the tradition's colour: large (46 px portrait, four lines of title, two
// chips) or small (30 px, two lines); a tap opens it.
class LettersLetterCard : public QWidget
{
    Q_OBJECT

public:
    LettersLetterCard(Letter letter, std::optional<QString> portrait, QStringList topicIds, bool large, QWidget *parent = nullptr);

    bool isLarge() const { return m_large; }
    const Letter &letter() const { return m_letter; }
    void open();

private:
    Letter m_letter;
    std::optional<QString> m_portrait;
    bool m_large;
    LetterAuthorAvatar *m_avatar = nullptr;
};

// Narrow layouts: "Recently Viewed" or "Featured" over a 204 px block of one large card,
// with the next one or two as small cards beside it.
class RecentlyViewedLettersGrid : public QWidget
{
    Q_OBJECT

public:
    RecentlyViewedLettersGrid(const QList<Letter> &letters, const LetterLibrary &library, bool isRecent, QWidget *parent = nullptr);

    QString heading() const { return m_heading; }
    QList<LettersLetterCard *> cards() const;

private:
    QString m_heading;
};

// The desktop's list beside the letter of the day: the heading, then one row per letter
// sharing the height.
class RecentlyViewedLettersList : public QWidget
{
    Q_OBJECT

public:
    RecentlyViewedLettersList(const QList<Letter> &letters, const LetterLibrary &library, bool isRecent, QWidget *parent = nullptr);

    QString heading() const { return m_heading; }
    int rows() const { return m_rows; }

private:
    QString m_heading;
    int m_rows = 0;
};

// One row per church tradition (none with fewer than two): its header with the count of
// the whole group and "See All", then up to ten cards in a horizontal strip.
class LettersTraditionRows : public QWidget
{
    Q_OBJECT

public:
    LettersTraditionRows(const LetterLibrary &library, std::function<void(const QString &)> onSeeAll, QWidget *parent = nullptr);

    int rowCount() const { return m_rows; }

private:
    int m_rows = 0;
};

// One tradition's row.
class LettersTraditionRowView : public QWidget
{
    Q_OBJECT

public:
    LettersTraditionRowView(const QString &tradition, const QList<Letter> &letters, const LetterLibrary &library,
        std::function<void()> onSeeAll, QWidget *parent = nullptr);

    QString countText() const { return m_count; }
    int cardCount() const { return m_cards; }
    void seeAll();

private:
    QString m_count;
    int m_cards = 0;
    std::function<void()> m_onSeeAll;
};

// A tradition row's card, 150 wide: the portrait, the "Theology" or "Devotional" pill,
// the title at the bottom and the author; a tap opens it.
class LettersTraditionCard : public QWidget
{
    Q_OBJECT

public:
    LettersTraditionCard(Letter letter, std::optional<QString> portrait, LetterKind kind, QWidget *parent = nullptr);

    QString kindLabel() const;
    void open();

private:
    Letter m_letter;
    std::optional<QString> m_portrait;
    LetterKind m_kind;
    LetterAuthorAvatar *m_avatar = nullptr;
};
