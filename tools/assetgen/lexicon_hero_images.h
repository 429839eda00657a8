#pragma once

#include "lexeme_index.h"

#include <QByteArray>
#include <QList>
#include <QSize>
#include <QString>

#include <optional>

// The lexicon landing page's hero pictures, drawn from the tagged text itself: John 1:1 of
// the Greek New Testament over Genesis 1:1 of the Hebrew Bible, light on a dark ground that
// runs from the Greek blue to the Hebrew green. Drawing text needs a GUI application (the
// offscreen platform serves); the same input gives the same bytes.
namespace LexiconHeroImages {

inline constexpr QSize kDesktop{2720, 520};
inline constexpr QSize kMobile{1200, 520};
inline const QString kDesktopPath = QStringLiteral("assets/lexicon/hero.jpg");
inline const QString kMobilePath = QStringLiteral("assets/lexicon/hero_mobile.jpg");

struct Verses
{
    QString greek;
    QString hebrew;
};

// One tagged verse as shown: the words' display forms joined by spaces; empty when the
// book does not hold it.
QString verseText(const QByteArray &bookJson, int chapter, int verse);
// John 1:1 of TAGNT and Genesis 1:1 of TAHOT; none without either.
std::optional<Verses> openingVerses(const QList<LexemeIndexBuilder::TaggedBook> &books);
// False when the two fonts cannot be registered (no GUI application, fonts absent).
bool fontsReady();
// A JPEG of `size`.
QByteArray render(const Verses &verses, QSize size);

} // namespace LexiconHeroImages
