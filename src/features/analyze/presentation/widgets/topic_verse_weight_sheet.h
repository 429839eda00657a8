#pragma once

#include "features/study/application/analysis/topic_verse_weight.h"

#include <QCoroTask>

class QWidget;

// The topic-verse weight sheet as far as it is built here: a modal sheet naming the verse
// and the topics it was asked to weigh. Returns at once; the sheet closes itself.
void showTopicVerseWeightSheet(QWidget *context, const TopicVerseWeightRequest &request);
// The same sheet, completing when it has closed.
QCoro::Task<> openTopicVerseWeightSheet(QWidget *context, TopicVerseWeightRequest request);
