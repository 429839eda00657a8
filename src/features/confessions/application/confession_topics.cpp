#include "features/confessions/application/confession_topics.h"

#include <QList>

namespace {

struct ConfessionTopicRow
{
    QString name;
    QStringList keywords;
};

constexpr qsizetype kMaxConfessionTopics = 6;

const QList<ConfessionTopicRow> &confessionTopicTable()
{
    static const QList<ConfessionTopicRow> table = {
        {QStringLiteral("Trinity"), {"trinity", "triune", "three persons"}},
        {QStringLiteral("God"), {"godhead", "divine", "almighty"}},
        {QStringLiteral("Christ"), {"christ", "jesus", "son of god", "mediator"}},
        {QStringLiteral("Incarnation"), {"incarnate", "incarnation", "made man", "virgin"}},
        {QStringLiteral("Holy Spirit"), {"holy ghost", "holy spirit", "spirit"}},
        {QStringLiteral("Scripture"), {"scripture", "holy writ", "word of god"}},
        {QStringLiteral("Sin"), {"sin", "fall", "corruption", "guilt"}},
        {QStringLiteral("Grace"), {"grace", "gracious"}},
        {QStringLiteral("Justification"), {"justif", "imputed", "righteousness"}},
        {QStringLiteral("Faith"), {"faith", "believe", "believing"}},
        {QStringLiteral("Covenant"), {"covenant"}},
        {QStringLiteral("Atonement"), {"atone", "satisfaction", "propitiation", "sacrifice"}},
        {QStringLiteral("Election"), {"elect", "predestin", "chosen"}},
        {QStringLiteral("Salvation"), {"salvation", "saved", "redeem"}},
        {QStringLiteral("Resurrection"), {"resurrection", "risen", "rose again"}},
        {QStringLiteral("Church"), {"church", "catholic church", "communion of saints"}},
        {QStringLiteral("Sacraments"), {"sacrament", "baptism", "lord's supper", "eucharist"}},
        {QStringLiteral("Repentance"), {"repent"}},
        {QStringLiteral("Providence"), {"providence", "decree", "foreordain"}},
        {QStringLiteral("Judgment"), {"judgment", "judge the", "last day"}},
    };
    return table;
}

} // namespace

QStringList ConfessionTopics::forSection(const ConfessionSection &section)
{
    const QString haystack = (section.title + QLatin1Char(' ') + section.text).toLower();
    QStringList topics;
    for (const ConfessionTopicRow &row : confessionTopicTable()) {
        for (const QString &keyword : row.keywords) {
            if (haystack.contains(keyword)) {
                topics.append(row.name);
                break;
            }
        }
        if (topics.size() == kMaxConfessionTopics)
            break;
    }
    return topics;
}
