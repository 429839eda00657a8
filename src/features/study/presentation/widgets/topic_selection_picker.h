#pragma once

#include <QCoroTask>

#include <memory>

class BibleStudyStore;
class QWidget;
class TopicIdSet;

// Stand-in: the study workspace's topic picker over a set of ids. A sheet lists the
// store's topics with tick boxes; each tick adds the topic's id to `ids` and each untick
// removes it, the store unchanged; completes when the sheet closes. The workspace's own
// picker (its search, colours and new topics) replaces it.
QCoro::Task<> openTopicSelectionPicker(QWidget *context, std::shared_ptr<TopicIdSet> ids, BibleStudyStore &store);
