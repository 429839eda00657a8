/*
 * Answers from a book id whether each of the two cards applies to that book. The tests are static,
 * so a caller can ask before making a card.
 */
#include "shared/widgets/chronology_insights_cards.h"

#include <QStringList>

SynchronismCard::SynchronismCard(QWidget *parent)
    : QWidget(parent)
{
    setFixedSize(0, 0);
}

bool SynchronismCard::coversBook(const QString &bookId)
{
    // Built on the first call and then reused. The match is exact and case-sensitive: "1-kings" is
    // covered, "1-Kings" is not.
    static const QStringList books{QStringLiteral("1-kings"), QStringLiteral("2-kings"), QStringLiteral("1-chronicles"),
        QStringLiteral("2-chronicles"), QStringLiteral("isaiah"), QStringLiteral("jeremiah"), QStringLiteral("lamentations"),
        QStringLiteral("ezekiel"), QStringLiteral("daniel"), QStringLiteral("hosea"), QStringLiteral("joel"), QStringLiteral("amos"),
        QStringLiteral("obadiah"), QStringLiteral("jonah"), QStringLiteral("micah"), QStringLiteral("nahum"), QStringLiteral("habakkuk"),
        QStringLiteral("zephaniah")};
    return books.contains(bookId);
}

PatriarchCard::PatriarchCard(QWidget *parent)
    : QWidget(parent)
{
    setFixedSize(0, 0);
}

bool PatriarchCard::coversBook(const QString &bookId)
{
    // "1-chronicles" is in the other card's list too, so both can apply to one book; "genesis" is
    // covered only here.
    return bookId == QLatin1String("genesis") || bookId == QLatin1String("1-chronicles");
}
