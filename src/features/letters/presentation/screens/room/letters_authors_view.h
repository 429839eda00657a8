#pragma once

#include "features/letters/domain/letters_authors_grouping.h"
#include "utils/color.h"

#include <QList>
#include <QStringList>
#include <QWidget>

class QVBoxLayout;

// The letters room's Authors view: the shown letters in one block per tradition (the
// room's order first, then the others as they appear), each a header line over one card
// per author. A card opens the author's page; the room scrolls the view.
class LettersAuthorsView : public QWidget
{
    Q_OBJECT

public:
    LettersAuthorsView(const QList<Letter> &letters, const QStringList &traditionOrder, QWidget *parent = nullptr);

    // Builds the blocks again for new letters.
    void setLetters(const QList<Letter> &letters, const QStringList &traditionOrder);
    const QList<LettersTraditionBlock> &blocks() const { return m_blocks; }

private:
    QVBoxLayout *m_column;
    QList<LettersTraditionBlock> m_blocks;
    QList<Letter> m_letters;
    QStringList m_order;
    bool m_built = false;
};

// One tradition's block: a 6 × 14 bar in its colour, the header line, the author cards 8
// apart.
class LettersTraditionAuthorsBlock : public QWidget
{
    Q_OBJECT

public:
    explicit LettersTraditionAuthorsBlock(const LettersTraditionBlock &block, QWidget *parent = nullptr);

    QString headerText() const { return m_header; }

private:
    QString m_header;
};

// One writer: a 4 px bar in the tradition's colour, the name with the number of letters
// in a pill, the first letter's dates and subcategory, a chevron. A tap pushes
// "/letters/author/<slug>".
class LettersAuthorCard : public QWidget
{
    Q_OBJECT

public:
    LettersAuthorCard(const LettersAuthorGroup &author, Color accent, QWidget *parent = nullptr);

    QString author() const { return m_author; }
    QString location() const;
    void open();

private:
    QString m_author;
};
