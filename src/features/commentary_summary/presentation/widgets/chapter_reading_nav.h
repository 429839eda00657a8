#pragma once

#include <QString>

class LocationNavigator;
class QWidget;

// Opens the reader at a verse of the commentator's chapter with the side drawer open on
// its commentaries, through `navigator` or else the router showing `from`.
void openChapterCommentaryAt(const QWidget *from, LocationNavigator *navigator, const QString &bookId, int chapter, int verse);

// Pushes `location` above the page showing `from`, or hands it to `navigator` when given.
void pushChapterRoute(const QWidget *from, LocationNavigator *navigator, const QString &location);
