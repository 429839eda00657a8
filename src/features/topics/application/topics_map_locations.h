#pragma once

#include <QString>

// Where the topic map's views send the user: a topic's page, its id one path segment,
// and a verse in the reader with the landing flash, the book id a query value.
QString topicsMapTopicLocation(const QString &topicId);
QString topicsMapVerseLocation(const QString &bookId, int chapter, int verse);
