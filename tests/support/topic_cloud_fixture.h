#pragma once

// Small topic clouds for the camera, painter, label and view tests: topics at given
// positions with given counts and neighbours.

#include "features/topic_orbit/domain/topic_cloud.h"

#include <memory>
#include <vector>

namespace TopicCloudFixture {

struct Topic
{
    const char *id;
    Vec3 position;
    int verses = 10;
    int cited = 10;
    // (neighbour id, shared, cited)
    std::vector<std::tuple<const char *, int, int>> links = {};
};

inline std::shared_ptr<const TopicCloud> make(const std::vector<Topic> &topics)
{
    Json list = Json::array();
    QHash<QString, QString> names;
    for (const Topic &t : topics) {
        Json nb = Json::array();
        for (const auto &[id, shared, cited] : t.links) {
            nb.push_back(Json{id, shared, cited, Json::array({"0:1:1"})});
        }
        list.push_back(Json{{"id", t.id}, {"n", t.verses}, {"g", t.cited}, {"p", {t.position.x, t.position.y, t.position.z}}, {"nb", nb}});
        QString name = QString::fromLatin1(t.id);
        name[0] = name[0].toUpper();
        names.insert(QString::fromLatin1(t.id), name);
    }
    return TopicCloud::fromJson(Json{{"topics", list}, {"books", Json::array({Json::array({"genesis", "Genesis"})})}}, names);
}

} // namespace TopicCloudFixture
